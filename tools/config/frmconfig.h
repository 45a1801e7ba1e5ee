// The configuration window, the utility's only main window: the configurations of the store
// (list, copy, delete, save), their values on the General, Security and Database tabs, the
// alert service on the fourth tab, and the utility's own language.
#pragma once

#include <QDialog>
#include <QStringList>
#include <map>
#include <memory>

#include "tools/config/alertservice.h"
#include "tools/config/global.h"

class QAction;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QRadioButton;
class QTabWidget;

class frmConfig : public QDialog {
  Q_OBJECT

 public:
  // The window of the utility started from programDir (its installation's folders follow from
  // it). The window loads at once.
  explicit frmConfig(const QString& programDir, QWidget* parent = nullptr);
  ~frmConfig() override;

  // The alert service the fourth tab controls; the systemd unit unless a caller gives another.
  void setAlertService(std::unique_ptr<alertservice::Service> service);

  // What the window and the dialogs it opens share.
  const GLOBAL::ConfigSession& session() const { return session_; }

  // The name of the configuration the store keeps when it has none at all.
  static const QString kOriginalConfiguration;

  Q_INVOKABLE void Form_Load();
  Q_INVOKABLE void mprocSetLabels();
  // Lists the configurations in the store's order and selects the one whose name equals the
  // given one exactly; none when there is no such one. A store without configurations gets
  // the original configuration first.
  Q_INVOKABLE void mprocPopulateConfigurationList(const QString& sNameToSelect);
  Q_INVOKABLE void mprocAddOriginalConfiguration();
  // Shows the selected configuration.
  Q_INVOKABLE void mprocUpdateControls();
  // Saves what the window holds: the configurations deleted and made since the last save, then
  // what the window shows as the selected configuration, which becomes the active one; false
  // (and nothing written) for an alert interval that is not a whole number above 0, or a store
  // that cannot be written. Until a save, New and Delete change the window's list alone.
  Q_INVOKABLE bool mprocSaveConfiguration();
  // Whether a save may go ahead (the alert interval, a store that can be written); says why
  // not. Writes nothing.
  Q_INVOKABLE bool mbfuncMaySave();
  Q_INVOKABLE void mprocEnableRunAsControls();
  Q_INVOKABLE void mprocUpdateDatabaseControls();
  Q_INVOKABLE void mprocUpdateWizardButton();
  // The database wizard may open: the server engine chosen and a server named.
  Q_INVOKABLE bool mbfuncWizardUsable() const;
  Q_INVOKABLE void mprocUpdateServiceStatus();
  Q_INVOKABLE void mprocStartService();
  Q_INVOKABLE void mprocStopService();

  Q_INVOKABLE void cboConfiguration_Click();
  Q_INVOKABLE void cmdNew_Click();
  Q_INVOKABLE void cmdDelete_Click();
  Q_INVOKABLE void cmdApply_Click();
  Q_INVOKABLE void cmdOk_Click();
  Q_INVOKABLE void cmdCancel_Click();
  Q_INVOKABLE void cmdLanguage_Click();
  Q_INVOKABLE void mnuLanguage_Click(int index);
  Q_INVOKABLE void cmdSystemDirectory_Click();
  Q_INVOKABLE void cmdDatabaseDirectory_Click();
  Q_INVOKABLE void tabConfig_Click(int tab);
  Q_INVOKABLE void cmdCreateDatabases_Click();
  Q_INVOKABLE void cmdChangePassword_Click();

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void buildWindow();
  QWidget* buildGeneralTab();
  QWidget* buildSecurityTab();
  QWidget* buildDatabaseTab();
  QWidget* buildAlertServiceTab();
  void populate(const QString& nameToSelect, bool mayCreateOriginal);
  QString selectedKey() const;
  // A value of the configuration as the window holds it: a new one's from the window, one
  // deleted in the window none, any other as stored.
  QString storedValue(const QString& configuration, const QString& value) const;
  qsizetype addedIndex(const QString& configuration) const;
  QStringList listedNames() const;
  void browseInto(QLineEdit* box);
  void runService(QPushButton* button, void (alertservice::Service::*call)());

  // The text numbered n in the utility's language.
  QString tx(int n) const { return session_.text(n); }

  QString programDir_;
  GLOBAL::ConfigSession session_;
  // What New and Delete did since the last save: configurations made (name and values in the
  // store's text form) and configurations of the store deleted.
  struct Added {
    QString name;
    std::map<QString, QString> values;
  };
  QList<Added> added_;
  QStringList removed_;
  std::unique_ptr<alertservice::Service> service_;

  QLabel* lblConfiguration;
  QComboBox* cboConfiguration;
  QPushButton* cmdNew;
  QPushButton* cmdDelete;
  QPushButton* cmdLanguage;
  QMenu* mnuLanguages;
  QList<QAction*> mnuLanguage;
  QLabel* lblVersion;
  QPushButton* cmdOk;
  QPushButton* cmdCancel;
  QPushButton* cmdApply;
  QTabWidget* tabConfig;
  QGroupBox* frContainer[3];

  // General
  QLabel* lblUser;
  QLineEdit* txtUserId;
  QLabel* lblSystemDir;
  QLineEdit* txtSystemDir;
  QPushButton* cmdSystemDirectory;
  QLabel* lblServerDir;
  QLineEdit* txtDatabaseDir;
  QPushButton* cmdDatabaseDirectory;
  QLabel* lblLanguage;
  QComboBox* cboLanguage;
  QLabel* lblDatabase;
  QLineEdit* txtDatabase;
  QLabel* lblStartupCommand;
  QLineEdit* txtStartupCommand;
  QLabel* lblStartupMessage;
  QLineEdit* txtStartupMessage;
  QLabel* lblAdvanced;
  QLineEdit* txtAdvanced;
  QLabel* lblUINavigationStyle;
  QComboBox* cboUINavigationStyle;
  QLabel* lblWebApplication;
  QComboBox* cboWebApplication;

  // Security
  QLabel* lblHelp;
  QRadioButton* optCurrent;
  QRadioButton* optThis;
  QLabel* imgUser;
  QLabel* lblUserName;
  QLineEdit* txtUserName;
  QLabel* lblPassword;
  QLineEdit* txtPassword;

  // Database
  QRadioButton* optAccess;
  QRadioButton* optSQLServer;
  QLabel* lblServer;
  QLineEdit* txtServer;
  QGroupBox* frJXUser;
  QLabel* lblSQLUserName;
  QLineEdit* txtSQLUserName;
  QLabel* lblSQLUserPassword;
  QLineEdit* txtSQLUserPassword;
  QPushButton* cmdChangePassword;
  QPushButton* cmdCreateDatabases;

  // Alert service
  QLabel* picService;
  QLabel* lblDescription;
  QPushButton* cmdStart;
  QPushButton* cmdStop;
  QLabel* lblInterval;
  QLabel* lblEvery;
  QLineEdit* txtInterval;
  QLabel* lblMinute;
  QLabel* lblJXAlertServiceStatus;
  QLabel* lblJXAlertServiceStatusValue;
};
