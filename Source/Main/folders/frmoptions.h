// The modal dialog of the logged-on user's own settings: tool tips, warnings, the language and
// the database the next log-on opens.
#pragma once

#include <QDialog>

class CommandHost;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QTabWidget;

class frmOptions : public QDialog {
  Q_OBJECT
 public:
  // host: the main window whose tool tips follow the new setting at once (none: the next start).
  explicit frmOptions(QWidget* parent = nullptr, CommandHost* host = nullptr);

  // The hidden start-module list: every program but the settings pages, by caption.
  Q_INVOKABLE void mprocPopulateObjectFolderList();
  // Stores the settings when anything differs from what the client runs with, and closes.
  Q_INVOKABLE void cmdOK_Click();
  Q_INVOKABLE void cmdCancel_Click() { reject(); }

  QTabWidget* ssOptions() const { return ssOptions_; }

 private:
  QCheckBox* check(const char* name, int text);
  // The pages and the buttons, each with its controls.
  QWidget* buildGeneralPage();
  QWidget* buildEditorPage();
  QWidget* buildStartupPage();
  QDialogButtonBox* buildButtons();
  void loadSettings();
  bool changed() const;

  CommandHost* host_;
  QTabWidget* ssOptions_;
  QCheckBox *chkToolTip_, *chkLargeToolbarIcons_, *ckhWarnBeforeDelete_, *chkDontShowAlreadyLoggedOn_,
      *chkShowStartUpTip_, *chkExpandFavorites_;
  QComboBox *cboLanguage_, *cboStartupDatabase_, *cboEditor_, *cboObjectFolders_;
  bool dontShowAlreadyLoggedOn_ = false;  // as stored; the client keeps no copy of it
  QString startupDatabase_;               // the database the next log-on opens, as stored
};
