// The settings pages of a new installation through the navigation pane of a logged-in main
// window: every application setting of the applications table is on exactly one page, in the
// programs' node order; the mail page keeps the SMTP password out of sight and out of the log;
// the start-up page saves its user settings and its application setting; a value outside its
// range saves nothing of its page; what another window saved is what the next showing reads.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QSet>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "platform/ado/connection.h"

using desktoptest::Installation;

namespace {

namespace App = members::TOVCApplication::Application;

// Every test gets its own installation and a main window logged in to it. open() drives the window
// by mouse, page() and field() look at whatever page is showing at that moment, and application()
// reads the stored values through an object of its own. A pointer from field() belongs to the page
// that was showing when it was fetched, so the tests fetch again after going to another page.
class SettingsPages : public ::testing::Test {
 protected:
  // A fatal failure here makes googletest skip the test body, so the tests may use w_ without
  // checking it.
  void SetUp() override {
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
  }
  // Finds the program's root node by making one navigation group after another current until a
  // group's panel knows the program. The search has side effects that open() depends on: the group
  // found stays current and panel_ points to its panel. With no match it returns nullptr and the
  // last group stays current.
  QTreeWidgetItem* root(int programId) {
    for (int g = 0; g < w_->navigationGroups()->count(); ++g) {
      w_->navigationGroups()->setCurrentIndex(g);
      // The window's reaction to the new group has to be finished before mfrmCurrentFolders is
      // read, or the panel of the previous group could be searched again.
      QApplication::processEvents();
      panel_ = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
      // The cast gives nullptr when the current panel is of another type; such a group is passed
      // over.
      if (QTreeWidgetItem* r = panel_ ? panel_->rootNode(static_cast<std::uint8_t>(programId)) : nullptr) return r;
    }
    return nullptr;
  }
  // Clicks the settings node of that key under the program's root.
  void open(const QString& key, int programId = 31) {
    // root() comes first because it also sets panel_, used below. The ASSERT macros leave only
    // open() itself, not the test that called it, so after a failure the test body runs on with
    // whatever page is showing.
    QTreeWidgetItem* r = root(programId);
    ASSERT_NE(r, nullptr) << programId;
    QTreeWidgetItem* node = nullptr;
    // Only direct children of the root are looked at, and without a break the last of several
    // nodes with the same key would win.
    for (int i = 0; i < r->childCount(); ++i)
      if (r->child(i)->data(0, GFUNC::kKeyRole).toString() == key) node = r->child(i);
    ASSERT_NE(node, nullptr) << key.toStdString();
    QTreeWidget* tree = panel_->tvwMain();
    // visualItemRect() gives viewport coordinates, so a node scrolled out of sight would be
    // clicked outside the viewport and nothing would open.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QApplication::processEvents();
  }
  // Takes the first of the three frames that is not explicitly hidden. isHidden() does not depend
  // on the parents being visible, as isVisible() would.
  QWidget* page() const {
    for (const char* name : {"frMaster", "frViewer", "frDocuments"})
      if (auto* f = w_->findChild<QWidget*>(QLatin1String(name)); f && !f->isHidden()) return f;
    return nullptr;
  }
  // Gives nullptr when no page is showing, or when the page has no descendant with both that
  // object name and that widget type.
  template <typename W>
  W* field(const char* name) const {
    return page() ? page()->findChild<W*>(QLatin1String(name)) : nullptr;
  }
  // The procedure of the tool "Save".
  void save() { w_->mprocSave(); }
  // Builds a new object on every call and fills in the connection strings and the name before
  // ApplicationInfo uses them. Values read from it therefore do not come from the window's own
  // copy in TOV::applicationSettings(), which lets a test check the two separately.
  static TOV::Obj application() {
    TOV::Obj app = TOV::Obj::create(QLatin1String(App::kProgId));
    app.put(App::AppConnectionString, TOV::installation().AppConnectionString);
    app.put(App::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
    app.put(App::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
    app.put(App::Name, TOV::installation().ApplicationName);
    app.call(App::ApplicationInfo);
    return app;
  }
  Installation inst_;
  frmMain* w_ = nullptr;
  frmFolders* panel_ = nullptr;
};

// Opens each page, collects the settingField property of its widgets, and compares the result with
// the list in both directions. A new setting has to be added to the list and to exactly one page.
TEST_F(SettingsPages, EveryApplicationSettingIsOnOnePageOfItsProgram) {
  // The saved settings of the applications table, by their members' names.
  const QStringList saved{
      "NewsPerPage", "CSSName", "ShowViews", "ShowDocuments", "ShowEmployees", "ShowHandbooks", "ShowRoles",
      "ShowQualifications", "ShowRequirements", "ShowWordlist", "ShowRegistrations", "DateFormat", "HTMLFormat",
      "WebSiteName", "WebServer", "WebDirectory", "WebReadAccess", "WebWriteAccess", "WebAllowAnonymous",
      "WebSessionTimeout", "DaysAsNew", "RecordsPerPage", "ShowOfflinePage", "OfflinePageNewsFolder",
      "UseDefaultTopImage", "TopImage", "OpenDocumentsInNewWindow", "LogOperations", "AllowClearLog",
      "AllowClearRegistrations", "HideAnniversaries", "HideBirthdays", "OpenHTMLDocumentsInNewWindow",
      "ShowHTMLDocumentsInWorkspace", "CacheObjects", "UseJXEHTMLEditor", "UseJXERTFEditor", "AdvancedApproval",
      "NotifyApprovers", "MailApprovers", "MailApproversWhenReadyForSystemApproval",
      "DontAllowNonEmployeesToBeApprovers", "NotifyReaders", "MailReaders", "RequiredReading",
      "ViewerStartupDatabase", "ViewerNavigationStyle", "ViewerVerticalMenuStyle",
      "ShowOnlyIncludedModulesInAsTiles", "MailSystem", "ProfileName", "ProfilePassword", "PromptForUpgrade",
      "IPAddress", "Port", "From", "SMTPUseSSL", "SMTPAuthentication", "SMTPUserName", "SMTPUserPassword",
      "SecureDocuments", "SendToHistoric", "TransferActions", "WarnIfValidFromIsBeforeToday",
      "WarnIfValidFromIsBeforeApproved", "NotifyWhenCommentAdded", "NotifyWhenResponseAdded",
      "NotifyWhenApprovalStopped"};
  // Guards the list itself against an entry lost or added by accident; the number changes together
  // with the list.
  ASSERT_EQ(saved.size(), 68);
  // Program id and its settings nodes from top to bottom. The lists are compared whole, so a
  // swapped, missing or additional node fails just as a renamed one does.
  const std::vector<std::pair<int, QStringList>> programs{
      {31, {"MASTERGENERALSETUP", "MASTERMAILSETUP", "MASTERSTARTUPSETUP"}},
      {28,
       {"VIEWERGENERALSETUP", "VIEWERWEBSITESETUP", "VIEWERCONTENTSSETUP", "VIEWERMODULESSETUP",
        "VIEWERSTARTPAGESSETUP", "VIEWERNEWSSETUP", "VIEWERNAVIGATIONSETUP", "VIEWERCACHESETUP"}},
      {30,
       {"DOCUMENTSGENERALSETUP", "DOCUMENTSADVANCEDAPPROVALSETUP", "DOCUMENTSREQUIREDREADINGSETUP",
        "DOCUMENTSTEMPLATES", "DOCUMENTSWARNINGSSETUP", "DOCUMENTSNOTIFICATIONSSETUP"}}};
  QStringList shown;
  for (const auto& [program, keys] : programs) {
    QTreeWidgetItem* r = root(program);
    ASSERT_NE(r, nullptr) << program;
    QStringList nodes;
    for (int i = 0; i < r->childCount(); ++i) nodes << r->child(i)->data(0, GFUNC::kKeyRole).toString();
    EXPECT_EQ(nodes, keys) << program;
    for (const QString& key : keys) {
      open(key, program);
      ASSERT_NE(page(), nullptr) << key.toStdString();
      QStringList onPage;
      // Labels, frames and other widgets without the property give an invalid QVariant and are
      // left out.
      for (QWidget* c : page()->findChildren<QWidget*>())
        if (c->property("settingField").isValid()) onPage << c->property("settingField").toString();
      // The templates page is the one page allowed to show no setting at all.
      if (key != QLatin1String("DOCUMENTSTEMPLATES")) EXPECT_FALSE(onPage.isEmpty()) << key.toStdString();
      shown << onPage;
    }
  }
  // These fields carry the property too but are not in the saved list. They are taken out before
  // the comparison, and required separately at the end.
  const QStringList user{"chkShowStartPage", "cboPeriod", "lstTemplates"};
  QStringList settings;
  for (const QString& s : shown)
    if (!user.contains(s)) settings << s;
  // The set drops repeats, so 69 names with one of them twice give 69 against 68. The two loops
  // below would miss this, since contains() is satisfied by the first match.
  EXPECT_EQ(settings.size(), QSet<QString>(settings.begin(), settings.end()).size()) << "a setting on two pages";
  QStringList missing, extra;
  for (const QString& s : saved)
    if (!settings.contains(s)) missing << s;
  for (const QString& s : settings)
    if (!saved.contains(s)) extra << s;
  EXPECT_TRUE(missing.isEmpty()) << missing.join(u',').toStdString();
  EXPECT_TRUE(extra.isEmpty()) << extra.join(u',').toStdString();
  for (const QString& s : user) EXPECT_TRUE(shown.contains(s)) << s.toStdString();
  open(QStringLiteral("DOCUMENTSADVANCEDAPPROVALSETUP"), 30);
  desktoptest::saveScreenshot(w_, QStringLiteral("settings-advanced-approval"));
}

TEST_F(SettingsPages, TheMailPageStoresThePasswordWithoutShowingOrLoggingIt) {
  open(QStringLiteral("MASTERMAILSETUP"));
  auto* server = field<QLineEdit>("txtIPAddress");
  auto* password = field<QLineEdit>("txtSMTPUserPassword");
  ASSERT_TRUE(server && password);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  const QString secret = QStringLiteral("s3cret-Pw!");
  server->setText(QStringLiteral("smtp.example.org"));
  password->setText(secret);
  save();
  // Saving empties the box, so from here on an empty box has to mean "unchanged" and not "no
  // password".
  EXPECT_TRUE(password->text().isEmpty());
  TOV::Obj app = application();
  EXPECT_EQ(app.get(App::IPAddress).toString(), QStringLiteral("smtp.example.org"));
  EXPECT_EQ(app.get(App::SMTPUserPassword).toString(), secret);

  // Shown again, the page leaves the box empty; saving then keeps the stored password.
  open(QStringLiteral("MASTERSTARTUPSETUP"));
  // Going to another page and back makes the mail page show itself anew, and the box is looked up
  // again for that showing.
  open(QStringLiteral("MASTERMAILSETUP"));
  password = field<QLineEdit>("txtSMTPUserPassword");
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->text().isEmpty());
  EXPECT_EQ(field<QLineEdit>("txtIPAddress")->text(), QStringLiteral("smtp.example.org"));
  // The password box is empty during this save. If the page wrote the box as it stands, the next
  // check would read an empty string instead of the secret.
  save();
  EXPECT_EQ(application().get(App::SMTPUserPassword).toString(), secret);
  // filter() matches substrings, so the secret inside a longer log line is found as well. The
  // check stands after both saves and covers both.
  EXPECT_TRUE(inst_.logLines().filter(secret).isEmpty());
  w_->resize(1100, 700);
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("views-settings-page"));
}

TEST_F(SettingsPages, TheStartupPageSavesTheUserAndTheApplicationSettings) {
  open(QStringLiteral("MASTERSTARTUPSETUP"));
  auto* period = field<QComboBox>("cboPeriod");
  auto* days = field<QLineEdit>("txtDaysAsNew");
  auto* start = field<QCheckBox>("chkShowStartPage");
  ASSERT_TRUE(period && days && start);
  EXPECT_EQ(period->count(), 6);
  EXPECT_EQ(period->itemText(3), QStringLiteral("Last month"));
  period->setCurrentIndex(3);
  days->setText(QStringLiteral("21"));
  // The opposite of the current value is chosen, so the check cannot pass when saving does
  // nothing.
  start->setChecked(!TOV::userSettings().ShowStartPage);
  const bool wanted = start->isChecked();
  save();
  // The chosen index is itself the saved value: item 3, "Last month", is stored as 3. The
  // program's copies in memory are checked first, then the stored values through new objects.
  EXPECT_EQ(TOV::userSettings().StartPageActivitityPeriod, 3);
  EXPECT_EQ(TOV::userSettings().ShowStartPage, wanted);
  EXPECT_EQ(TOV::applicationSettings().DaysAsNew, 21);
  EXPECT_EQ(application().get(App::DaysAsNew).toInt(), 21);
  namespace Settings = members::TOVCApplication::UserSettings;
  TOV::Obj user = TOV::Obj::create(QLatin1String(Settings::kProgId));
  user.put(Settings::AppConnectionString, TOV::installation().AppConnectionString);
  user.put(Settings::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
  user.put(Settings::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
  // The user is set before LoadUserSettings, because the settings belong to one user.
  user.put(Settings::TOVUser, TOV::logOn().CurrentUser);
  user.call(Settings::LoadUserSettings);
  EXPECT_EQ(user.get(Settings::StartPageActivitityPeriod).toInt(), 3);
  EXPECT_EQ(user.get(Settings::ShowStartPage).toBool(), wanted);
}

// Values a page refuses: each gets the page's message naming the setting, and nothing of the
// page is saved, not even the values that were right.
TEST_F(SettingsPages, AValueOutsideItsRangeSavesNothingOfThePage) {
  // A null value stands for the name that is too long, which is built at run time.
  struct Case {
    const char* key;
    int program;
    const char* field;
    const char* value;
    const char* message;
  };
  // One character more than the 100 that the message allows.
  const QString longName(101, u'x');
  // The values lie outside the range in different ways: 70000 is above 65535, "25a" starts like a
  // number but is none, and -1 and 0 are each one below their lower limit.
  const Case cases[] = {
      {"MASTERMAILSETUP", 31, "txtPort", "70000", "'Port' must be a whole number from 1 to 65535. Nothing was saved."},
      {"MASTERMAILSETUP", 31, "txtPort", "25a", "'Port' must be a whole number from 1 to 65535. Nothing was saved."},
      {"MASTERSTARTUPSETUP", 31, "txtDaysAsNew", "-1", "'Days a document counts as new' must be a whole number from 0 to 365. Nothing was saved."},
      {"VIEWERNEWSSETUP", 28, "txtNewsPerPage", "0", "'News per page' must be a whole number from 1 to 999. Nothing was saved."},
      {"VIEWERWEBSITESETUP", 28, "txtWebSiteName", nullptr, "'Name of the web site' holds at most 100 characters. Nothing was saved."},
  };
  const TOV::Obj before = application();
  for (const Case& c : cases) {
    {
      // The page before, with the edits it refused, is left without saving them.
      desktoptest::MessageBoxes leave(QStringLiteral("No"));
      // The inner block ends the "No" answer before the save below, whose message boxes are
      // recorded by an object of their own.
      open(QLatin1String(c.key), c.program);
    }
    auto* edit = field<QLineEdit>(c.field);
    ASSERT_NE(edit, nullptr) << c.field;
    // A right value beside the wrong one on the same page.
    if (auto* server = field<QLineEdit>("txtIPAddress")) server->setText(QStringLiteral("mail.example.org"));
    // Only a page that has this box gets the change; on the others field() gives nullptr.
    // Inverting it makes sure the right value differs from the stored one.
    if (auto* ssl = field<QCheckBox>("chkWebReadAccess")) ssl->setChecked(!ssl->isChecked());
    edit->setText(c.value ? QString::fromLatin1(c.value) : longName);
    desktoptest::MessageBoxes boxes;
    save();
    // Comparing the whole list also fails when a second box appears or none does.
    EXPECT_EQ(boxes.texts, QStringList{QString::fromLatin1(c.message)}) << c.field << " " << (c.value ? c.value : "long");
    EXPECT_EQ(boxes.icons, QList<int>{2});
  }
  const TOV::Obj after = application();
  // IPAddress and WebReadAccess are the right values entered beside the wrong ones; the others are
  // the refused fields themselves.
  for (const members::Member& m : {App::Port, App::IPAddress, App::DaysAsNew, App::NewsPerPage, App::WebSiteName, App::WebReadAccess})
    EXPECT_EQ(after.get(m), before.get(m)) << m.text().toStdString();
}

// What another administrator's window saved is read by this one the next time it shows a
// settings page, and the program follows it from then on.
TEST_F(SettingsPages, TheNextShowingReadsWhatAnotherWindowSaved) {
  open(QStringLiteral("DOCUMENTSADVANCEDAPPROVALSETUP"), 30);
  auto* advanced = field<QCheckBox>("chkAdvancedApproval");
  ASSERT_NE(advanced, nullptr);
  // Page and program both start at false, so a true seen later can only come from the other
  // object's update.
  EXPECT_FALSE(advanced->isChecked());
  EXPECT_FALSE(TOV::applicationSettings().AdvancedApproval);
  TOV::Obj other = application();  // the other window's own object
  other.put(App::AdvancedApproval, true);
  other.call(App::UpdateApplicationInfo);
  // A different page is opened on purpose: showing any settings page has to refresh the program's
  // settings, not just the page that holds the changed one.
  open(QStringLiteral("DOCUMENTSWARNINGSSETUP"), 30);
  EXPECT_TRUE(TOV::applicationSettings().AdvancedApproval);
  open(QStringLiteral("DOCUMENTSADVANCEDAPPROVALSETUP"), 30);
  ASSERT_NE(field<QCheckBox>("chkAdvancedApproval"), nullptr);
  EXPECT_TRUE(field<QCheckBox>("chkAdvancedApproval")->isChecked());
  // Saving another page keeps what the other window saved.
  open(QStringLiteral("DOCUMENTSWARNINGSSETUP"), 30);
  field<QCheckBox>("chkWarnIfValidFromIsBeforeToday")->setChecked(false);
  // If this save wrote back settings read before the other window's update, AdvancedApproval would
  // fall back to false.
  save();
  EXPECT_TRUE(application().get(App::AdvancedApproval).toBool());
  EXPECT_FALSE(application().get(App::WarnIfValidFromIsBeforeToday).toBool());
  EXPECT_FALSE(TOV::applicationSettings().WarnIfValidFromIsBeforeToday);
}

}  // namespace
