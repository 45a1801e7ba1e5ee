// The database wizard: on the server engine it makes or updates the system's own log-in, makes
// the databases "Standard" and "Demo" and, when asked, every other database of the catalogue
// from the installation's script files, and then runs the upgrade program.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>
#include <vector>

#include "tools/config/global.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QTimer;

class frmDatabaseWizard : public QDialog {
  Q_OBJECT
  // The system's own log-in as the Database tab shows it; the configuration window sets both
  // before it shows the wizard.
  Q_PROPERTY(QString JXUserName READ JXUserName WRITE setJXUserName)
  Q_PROPERTY(QString JXUserPassword READ JXUserPassword WRITE setJXUserPassword)

 public:
  // The wizard for the session's server, in the session's language, on its installation's script
  // files and catalogue.
  explicit frmDatabaseWizard(const GLOBAL::ConfigSession& session, QWidget* parent = nullptr);

  QString JXUserName() const { return msJXUserName; }
  void setJXUserName(const QString& v) { msJXUserName = v; }
  QString JXUserPassword() const { return msJXUserPassword; }
  void setJXUserPassword(const QString& v) { msJXUserPassword = v; }

  // What is done once the log-on and the scripts have passed, before anything is made (the
  // configuration window saves itself here, so that a wizard cancelled before its run changes
  // nothing); false stops there, on the log-on page.
  void setBeforeRun(std::function<bool()> f) { beforeRun_ = std::move(f); }

  // What the progress box holds, line breaks as CR LF.
  const QString& progressText() const { return msProgress; }
  // The page showing, 1 to 3.
  int page() const;
  // How long the wizard waits for the upgrade program.
  int miUpgradeTimeout = 300;

  Q_INVOKABLE void Form_Load();
  Q_INVOKABLE void cmdNext_Click();
  Q_INVOKABLE void cmdBack_Click();
  Q_INVOKABLE void cmdCancel_Click();
  Q_INVOKABLE void cmdFinish_Click();
  Q_INVOKABLE void Timer1_Timer();
  // True when the eight files the run needs exist in the session's SQLScripts folder, tested in
  // order; the first missing one is named (text 738) and the test stops there.
  Q_INVOKABLE bool mbfuncCheckScripts();
  Q_INVOKABLE bool mbfuncCheckScript(const QString& sScriptName);
  // Adds CR LF and the text to the progress box; with bFinished, also CR LF and 100 hyphens.
  Q_INVOKABLE void mprocUpdateProgress(const QString& sText, bool bFinished);
  Q_INVOKABLE bool mbfuncCreateUserAccount();
  Q_INVOKABLE bool mbfuncCreateDatabases();
  Q_INVOKABLE bool mbfuncCreateDatabase(const QString& sDatabaseName);
  Q_INVOKABLE bool mbfuncSetDatabaseOptions(const QString& sDatabaseName);

  // The values of the text placeholders of TOVCreateData in the session's language, and of the
  // wizard's own (the time of creation, the first administrator's password hash, the welcome
  // news' language and HTML body), each quoted as the value it stands for.
  static std::vector<std::pair<QString, QString>> gfuncDataPlaceholders(const GLOBAL::ConfigSession& session);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void reject() override;

 private:
  enum class State { Start, Login, Checking, Running, FailedRun, Done };
  void setState(State state);
  void showPage(int page);
  // Reads, fills in and runs one script for the database; false after the failure was shown.
  bool runScript(const char* script, const QString& databaseName);
  // Reads a script whole; false after text 1733 named it.
  bool readScript(const QString& name, QString& text);
  // The database's steps: the scripts, its options, its entry in the catalogue, the lines.
  bool createOne(const QString& name);
  void endRun(State state);
  QString tx(int n) const { return session_.text(n); }
  // The text with its "%" replaced by the path.
  QString withPath(int text, const QString& path) const { return tx(text).replace(u'%', path); }

  const GLOBAL::ConfigSession& session_;
  // The server's administrator, as page 2 was given it.
  GLOBAL::ServerLogin admin_;

  State state_ = State::Start;
  std::function<bool()> beforeRun_;
  bool stopRequested_ = false;
  QString msJXUserName;
  QString msJXUserPassword;
  QString msProgress;

  QStackedWidget* ssWizard;
  QWidget* ssButtons;
  QLabel* lblIntro;
  QLabel* lblNote;
  QCheckBox* chkIncludeAllDatabases;
  QLabel* lblLogon;
  QLabel* lblSQLUserName;
  QLineEdit* txtSQLUserName;
  QLabel* lblSQLUserPassword;
  QLineEdit* txtSQLUserPassword;
  QLabel* lblFinish;
  QPlainTextEdit* txtProgress;
  QPushButton* cmdCancel;
  QPushButton* cmdBack;
  QPushButton* cmdNext;
  QPushButton* cmdFinish;
  QTimer* Timer1;
};
