// The user options: the check boxes and lists filled from the client's settings, stored through
// the user-settings component only when something changed.
#include "Source/Main/folders/frmoptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;
namespace Settings = members::TOVCApplication::UserSettings;

namespace {

// The user's settings as stored, loaded through the component.
TOV::Obj loadedSettings() {
  // The connection strings and the user say whose settings are read and from where, so they are
  // put before LoadUserSettings. A com::Error goes to the caller; both callers show it as a
  // message.
  TOV::Obj user = TOV::Obj::create(QLatin1String(Settings::kProgId));
  user.put(Settings::AppConnectionString, TOV::installation().AppConnectionString);
  user.put(Settings::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
  user.put(Settings::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
  user.put(Settings::TOVUser, TOV::logOn().CurrentUser);
  user.call(Settings::LoadUserSettings);
  return user;
}

QGroupBox* frame(const char* name, const QString& caption, QWidget* parent) {
  auto* f = new QGroupBox(caption, parent);
  f->setObjectName(QLatin1String(name));
  return f;
}

}  // namespace

// Runs inside the constructor's initializer list, where the QDialog base is ready but members may
// not be; it must therefore use no member of this class. The dialog is the first parent, and the
// page layouts later move the box into their group.
QCheckBox* frmOptions::check(const char* name, int text) {
  auto* c = new QCheckBox(gfuncGetText(text), this);
  c->setObjectName(QLatin1String(name));
  return c;
}

// Order matters: the initializer list makes the boxes and lists, the build functions put them into
// pages, and loadSettings() fills them last. The builders use the member pointers directly, so a
// widget placed on a page must already exist.
frmOptions::frmOptions(QWidget* parent, CommandHost* host)
    : QDialog(parent),
      host_(host),
      ssOptions_(new QTabWidget(this)),
      chkToolTip_(check("chkToolTip", 447)),
      chkLargeToolbarIcons_(check("chkLargeToolbarIcons", 449)),
      ckhWarnBeforeDelete_(check("ckhWarnBeforeDelete", 448)),
      chkDontShowAlreadyLoggedOn_(check("chkDontShowAlreadyLoggedOn", 1356)),
      chkShowStartUpTip_(check("chkShowStartUpTip", 453)),
      chkExpandFavorites_(check("chkExpandFavorites", 1442)),
      cboLanguage_(new QComboBox(this)),
      cboStartupDatabase_(new QComboBox(this)),
      cboEditor_(new QComboBox(this)),
      cboObjectFolders_(new QComboBox(this)) {
  setObjectName(QStringLiteral("frmOptions"));
  setWindowTitle(gfuncGetText(609));
  ssOptions_->setObjectName(QStringLiteral("ssOptions"));
  cboLanguage_->setObjectName(QStringLiteral("cboLanguage"));
  cboStartupDatabase_->setObjectName(QStringLiteral("cboStartupDatabase"));
  cboEditor_->setObjectName(QStringLiteral("cboEditor"));
  cboObjectFolders_->setObjectName(QStringLiteral("cboObjectFolders"));
  // The icon size follows the installation: shown, not changeable.
  chkLargeToolbarIcons_->setEnabled(false);

  ssOptions_->addTab(buildGeneralPage(), gfuncGetText(23));
  // Tabs 1 and 2 are kept hidden: the editor choice and an empty page.
  ssOptions_->addTab(buildEditorPage(), gfuncGetText(425));
  // The empty page keeps index 2 taken, so the start-up page stays tab 3; the setTabVisible calls
  // below go by index and would hide the wrong page if the order changed.
  ssOptions_->addTab(new QWidget, QString());
  ssOptions_->addTab(buildStartupPage(), gfuncGetText(445));
  ssOptions_->setTabVisible(1, false);
  ssOptions_->setTabVisible(2, false);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(ssOptions_);
  layout->addWidget(buildButtons());
  resize(440, 360);
  loadSettings();
}

// Tab 0: general settings and the language.
QWidget* frmOptions::buildGeneralPage() {
  auto* general = new QWidget;
  auto* generalLayout = new QVBoxLayout(general);
  QGroupBox* settings = frame("fr3GeneralSettings", QStringLiteral("General settings"), general);
  auto* settingsLayout = new QVBoxLayout(settings);
  // Adding a box to this layout makes the group its parent in place of the dialog, so it shows and
  // hides with the tab.
  for (QCheckBox* c : {chkToolTip_, chkLargeToolbarIcons_, ckhWarnBeforeDelete_, chkDontShowAlreadyLoggedOn_})
    settingsLayout->addWidget(c);
  QGroupBox* language = frame("frLanguage", gfuncGetText(444), general);
  auto* languageLayout = new QFormLayout(language);
  languageLayout->addRow(gfuncGetText(328), cboLanguage_);
  generalLayout->addWidget(settings);
  generalLayout->addWidget(language);
  generalLayout->addStretch();
  return general;
}

// Tab 1: the editor choice.
QWidget* frmOptions::buildEditorPage() {
  auto* editorPage = new QWidget;
  auto* editorLayout = new QVBoxLayout(editorPage);
  QGroupBox* editor = frame("frEditor", QString(), editorPage);
  (new QVBoxLayout(editor))->addWidget(cboEditor_);
  editorLayout->addWidget(editor);
  cboEditor_->addItems({QStringLiteral("HTML Editor"), QStringLiteral("RTF Editor")});
  cboEditor_->setCurrentIndex(0);
  return editorPage;
}

// Tab 3: start-up.
QWidget* frmOptions::buildStartupPage() {
  auto* startup = new QWidget;
  auto* startupLayout = new QVBoxLayout(startup);
  QGroupBox* setup = frame("fr3StartupSettings", gfuncGetText(12), startup);
  auto* setupLayout = new QFormLayout(setup);
  setupLayout->addRow(gfuncGetText(451), cboStartupDatabase_);
  auto* lblStartModule = new QLabel(gfuncGetText(452), setup);
  lblStartModule->setObjectName(QStringLiteral("lblStartModule"));
  setupLayout->addRow(lblStartModule, cboObjectFolders_);
  lblStartModule->hide();
  cboObjectFolders_->hide();
  setupLayout->addRow(chkShowStartUpTip_);
  setupLayout->addRow(chkExpandFavorites_);
  startupLayout->addWidget(setup);
  startupLayout->addStretch();
  return startup;
}

QDialogButtonBox* frmOptions::buildButtons() {
  QDialogButtonBox* buttons = GPROC::okCancelButtons(this, &frmOptions::cmdOK_Click, &frmOptions::cmdCancel_Click).box;
  QPushButton* help = buttons->addButton(gfuncGetText(40), QDialogButtonBox::HelpRole);
  help->setObjectName(QStringLiteral("cmdHelp"));
  help->hide();
  return buttons;
}

// The boxes as the client's settings and the stored user settings have them.
void frmOptions::loadSettings() {
  // These five come from the settings the client already holds in memory. They are set outside the
  // try, so they are right even when the stored settings cannot be loaded.
  chkToolTip_->setChecked(TOV::userSettings().ShowToolTip);
  chkLargeToolbarIcons_->setChecked(TOV::userSettings().LargeButtons);
  ckhWarnBeforeDelete_->setChecked(TOV::userSettings().WarnBeforeDelete);
  chkShowStartUpTip_->setChecked(TOV::userSettings().ShowTipOfTheDay);
  chkExpandFavorites_->setChecked(TOV::userSettings().FavoritesExpanded);
  try {
    const TOV::Obj user = loadedSettings();
    // Kept in a member because changed() needs the stored value to compare with; this option is
    // not taken from the client's settings in memory like the five above.
    dontShowAlreadyLoggedOn_ = user.get(Settings::DontShowAlreadyLoggedOn).toBool();
    startupDatabase_ = user.get(Settings::DatabaseName).toString();
    // Example: with no stored name and a current database called Sales, the baseline becomes
    // Sales. changed() compares with this filled-in name, so leaving Sales selected does not count
    // as a change.
    if (startupDatabase_.isEmpty()) startupDatabase_ = TOV::logOn().CurrentDatabaseName;
    chkDontShowAlreadyLoggedOn_->setChecked(dontShowAlreadyLoggedOn_);
    GFUNC::gprocPopulateLanguageList(cboLanguage_, TOV::logOn().LanguageName);
    GFUNC::gprocPopulateDatabaseList(cboStartupDatabase_, startupDatabase_, false);
    mprocPopulateObjectFolderList();
  } catch (const com::Error& e) {
    // A failure skips the steps after it, so a list may stay empty with index -1. The dialog still
    // opens, and cmdOK_Click() leaves the value of an empty list out when it saves.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// Each entry shows the text whose number is in Caption and carries SeqNumber as its item data. A
// failed query is caught in loadSettings(), where this is the last step, so the other boxes are
// already filled by then.
void frmOptions::mprocPopulateObjectFolderList() {
  cboObjectFolders_->clear();
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVProgram WHERE ProgramType <> 5 ORDER BY ProgramGroup, Entry"), TOV::installation().AppConnectionString);
  for (; !rs.Eof(); rs.MoveNext())
    cboObjectFolders_->addItem(gfuncGetText(rs.value(QStringLiteral("Caption")).toInt()), rs.value(QStringLiteral("SeqNumber")));
  rs.Close();
  // An empty result must give -1, since index 0 would name an entry that does not exist.
  cboObjectFolders_->setCurrentIndex(cboObjectFolders_->count() > 0 ? 0 : -1);
}

// Compares the boxes with three sources: the client's settings in memory, the two values kept by
// loadSettings(), and the language of the log-on. The lists are compared by their text, not by
// index, so their order has no effect. A box switched on and off again counts as unchanged.
bool frmOptions::changed() const {
  return chkToolTip_->isChecked() != TOV::userSettings().ShowToolTip || chkLargeToolbarIcons_->isChecked() != TOV::userSettings().LargeButtons ||
         ckhWarnBeforeDelete_->isChecked() != TOV::userSettings().WarnBeforeDelete ||
         chkDontShowAlreadyLoggedOn_->isChecked() != dontShowAlreadyLoggedOn_ ||
         chkShowStartUpTip_->isChecked() != TOV::userSettings().ShowTipOfTheDay ||
         chkExpandFavorites_->isChecked() != TOV::userSettings().FavoritesExpanded ||
         cboStartupDatabase_->currentText() != startupDatabase_ || cboLanguage_->currentText() != TOV::logOn().LanguageName;
}

void frmOptions::cmdOK_Click() {
  // With nothing changed, OK closes the dialog without loading or writing the user's settings.
  if (!changed()) {
    accept();
    return;
  }
  // An empty language list has index -1 and an empty text, which would differ from any language
  // name; the index test keeps that from raising the notice about a new language.
  const bool languageChanged = cboLanguage_->currentIndex() >= 0 && cboLanguage_->currentText() != TOV::logOn().LanguageName;
  try {
    // Loaded afresh rather than created empty, so a setting that is not put below goes into the
    // update with its stored value.
    TOV::Obj user = loadedSettings();
    user.put(Settings::ShowToolTip, chkToolTip_->isChecked());
    user.put(Settings::LargeButtons, chkLargeToolbarIcons_->isChecked());
    user.put(Settings::WarnBeforeDelete, ckhWarnBeforeDelete_->isChecked());
    user.put(Settings::DontShowAlreadyLoggedOn, chkDontShowAlreadyLoggedOn_->isChecked());
    user.put(Settings::ShowTipOfTheDay, chkShowStartUpTip_->isChecked());
    user.put(Settings::FavoritesExpanded, chkExpandFavorites_->isChecked());
    // Without a selection the language is not put, and the object keeps the name it was loaded
    // with instead of getting an empty one. The start-up database follows the same rule.
    if (cboLanguage_->currentIndex() >= 0) user.put(Settings::LanguageName, cboLanguage_->currentText());
    // The start-up database is only what the next log-on opens; the client stays where it is.
    if (cboStartupDatabase_->currentIndex() >= 0) user.put(Settings::DatabaseName, cboStartupDatabase_->currentText());
    // The puts above only fill the object; this call stores them, so it has to come after the last
    // of them.
    user.call(Settings::UpdateUserSettings);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    // The dialog stays open with the user's choices, and the client's settings in memory are not
    // touched, so memory does not run ahead of what was stored.
    return;
  }
  // A notice, not a failure.
  if (languageChanged) GFUNC::gfuncMessageBox(gfuncGetText(446), GFUNC::Ok, {}, GFUNC::Information);
  // The new values take effect at once, the language at the next start.
  TOV::UserSettings saved = TOV::userSettings();
  // saved is a copy of the current settings, so fields this dialog does not show pass through
  // unchanged. Only the five values that loadSettings() took from memory are replaced; the
  // language, the start-up database and the logged-on notice are left out.
  saved.ShowToolTip = chkToolTip_->isChecked();
  saved.LargeButtons = chkLargeToolbarIcons_->isChecked();
  saved.WarnBeforeDelete = ckhWarnBeforeDelete_->isChecked();
  saved.ShowTipOfTheDay = chkShowStartUpTip_->isChecked();
  saved.FavoritesExpanded = chkExpandFavorites_->isChecked();
  // Comes after the successful update, and before the command bar below, which reads its tool tip
  // setting back from TOV::userSettings().
  TOV::gprocTakeUserSettings(saved);
  // The dialog may run without a host, or with a host that has no command bar; the setting is then
  // still stored and taken over, and just this step is left out.
  if (host_ && host_->commandBar()) host_->commandBar()->setOwnToolTips(TOV::userSettings().ShowToolTip);
  accept();
}
