// The progress window of the upgrade program, in which the whole run takes place: the system
// databases, every catalogued data database, the registration export template; what was not
// upgraded is listed, and every status text goes to logs/jxupgrade.log.
#pragma once

#include <QDialog>
#include <QStringList>

#include "tools/upgrade/gupgrade.h"

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

class frmProgress : public QDialog {
  Q_OBJECT

 public:
  explicit frmProgress(QWidget* parent = nullptr);

  // The program ends without a run: the window loaded with nothing to do (a workstation's
  // configuration) or without an installation folder.
  bool endedAtLoad() const { return endedAtLoad_; }
  // 0 when every step succeeded, else 1.
  int exitCode() const { return failures_ == 0 && !fatal_ ? 0 : 1; }
  bool upgradeDone() const { return mbUpgradeDone; }
  // The configuration's server engine mode and the names of the catalogue, as the load read them.
  bool serverMode() const { return mbSQLServer; }
  const QStringList& databaseNames() const { return masDatabaseNames; }
  // What was listed in the window: the databases not upgraded and the missing files.
  QStringList listed() const;

  Q_INVOKABLE void Form_Load();
  // The run; it starts once, after the window is first shown.
  Q_INVOKABLE void Form_Paint();
  Q_INVOKABLE void cmdClose_Click();
  Q_INVOKABLE void mprocSetStatusText(const QString& sText);
  // The pass over the configuration's server databases; false when it ended the program (no
  // server of the release that takes the log-in: text 6; a script that the server refused).
  Q_INVOKABLE bool mprocUpgradeServerDatabases();

 protected:
  void showEvent(QShowEvent* event) override;
  void reject() override;

 private:
  void endAtLoad(const QString& message);
  void list(const QString& line);
  void record(const QString& what, const gUpgrade::StepResult& r);
  void log(const QString& line);
  void endRun(const QString& message);

  bool mbUpgradeDone = false;
  bool runStarted_ = false;
  bool endedAtLoad_ = false;
  bool mbSQLServer = false;
  bool fatal_ = false;
  bool serverPasswordReadable_ = true;
  int failures_ = 0;
  QString msConfigKey;
  QStringList masDatabaseNames;
  QStringList pending_;  // what the load found, listed when the run starts
  QString installNote_;  // the settings' InstallDir, when it names another installation
  gUpgrade::UpgradeRun run_;

  QLabel* lblHelpText;
  QLabel* lblInstallation;
  QLabel* lblStatus;
  QProgressBar* prgUpgradeDatabases;
  QListWidget* lstNotUpgraded;
  QPushButton* cmdClose;
};

namespace JXUpgrade {
// The exit code of a run that could not begin because the program's texts cannot be read (an
// installation without resources/text/jxupgrade).
inline constexpr int kExitNoTexts = 3;
// The installation the program upgrades is the one it runs from (programDir its bin/ folder),
// with that installation's own settings; a program in no installation's bin/ (a build folder)
// upgrades the one that the settings' InstallDir names.
void gprocTakeInstallation(const QString& programDir);
// The start procedure: with a configuration that names a server folder nothing is shown or
// changed; otherwise the progress window runs the upgrade. Returns the program's exit code;
// a failure before the run (no texts, an error nothing else caught) is shown and logged, and
// ends it with a code other than 0.
int Main();
}  // namespace JXUpgrade
