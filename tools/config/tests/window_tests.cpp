// The configuration window offscreen, on a real installation's own settings: the store's
// operations (list, original configuration, copy, delete, save), the enabling rules, the
// language, the alert service tab over a fake service, and screenshots of the tabs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <map>
#include <sys/stat.h>

#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/testing/fixtures.h"
#include "platform/text/languages.h"
#include "tools/config/frmconfig.h"
#include "tools/config/global.h"
#include "tools/config/tests/windowtest.h"

namespace {

// The window makes a configuration of this name itself on a first start, and the tests compare it
// with the store and the list as exact text, so the two spellings must stay the same.
const QString kOriginal = QStringLiteral("(Original Configuration)");
using Values = std::map<QString, QString>;

// The original configuration's values, as the utility writes them.
const Values& originalValues() {
  // Built once and handed out by reference; a test that expects a difference copies the map first.
  // SQLServerUserName is empty here, but the window shows "TOVMasterUser" for an empty one and
  // saves what it shows, so tests that save through the window change that entry in their copy.
  static const Values v = {
      {"User", "Admin"},          {"AltSystemDir", ""},       {"Language", "da"},      {"Database", ""},
      {"StartCommand", ""},       {"StartMessage", ""},       {"ServerDir", ""},       {"Advanced", ""},
      {"UINavigationStyle", "0"}, {"ThisUser", "0"},          {"RunAsUserName", ""},   {"RunAsUserPassword", ""},
      {"SQLServer", "1"},         {"SQLServerName", ""},      {"SQLServerUserName", ""}, {"SQLServerUserPassword", ""},
      {"AlertServiceInterval", "15"}};
  return v;
}

// Takes its names from Configuration::valueNames(), so the result has an entry for each value the
// store knows, set or not. Comparing it whole with originalValues() therefore also checks that
// both lists name the same values.
Values storedValues(const QString& configuration) {
  Values out;
  const auto c = settings::Machine().configuration(configuration);
  for (const QString& name : settings::Configuration::valueNames()) out[name] = c.value(name);
  return out;
}

// A file that cannot be opened gives the same empty array as an empty file. The comparisons of
// before and after rest on SetUp having written the settings file.
QByteArray contentOf(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An alert service that answers as told and counts the calls.
struct FakeService : alertservice::Service {
  // The service begins as known and stopped, so a window opened without further preparation has a
  // state to show. Tests change this field through service_ before they bring up the service's
  // tab.
  alertservice::Status status{alertservice::Status::Kind::Known, QStringLiteral("inactive")};
  int starts = 0, stops = 0;
  alertservice::Status query() override { return status; }
  // Goes to "activating" and not to "active": the window has to count a unit that is still on its
  // way up as started, and a click on Start checks just that.
  void start() override {
    ++starts;
    status = {alertservice::Status::Kind::Known, QStringLiteral("activating")};
  }
  void stop() override {
    ++stops;
    status = {alertservice::Status::Kind::Known, QStringLiteral("inactive")};
  }
};

// One installation serves the whole suite, and its settings file is put back before each test. A
// test fills the store first, then calls open(), then drives the controls by their object names
// with mouse and keyboard, and at last reads the store to see what was saved.
class ConfigWindow : public ::testing::Test {
 protected:
  // The file's bytes are kept right after the installation is laid out, before a window or a test
  // can change them; SetUp writes them back each time.
  static void SetUpTestSuite() {
    installation_ = new fixture::TempDir;
    schema::layOutInstallation(installation_->path());
    firstSettings_ = contentOf(settingsFile());
  }
  static void TearDownTestSuite() {
    delete installation_;
    installation_ = nullptr;
  }
  // Needs installation_, so it can be called only between SetUpTestSuite and TearDownTestSuite.
  static QString settingsFile() { return settings::machineFileIn(installation_->file(QStringLiteral("settings"))); }

  // Each test starts from the installation's own settings as the installation wrote them.
  void SetUp() override {
    // Passwords lie in a file of their own beside the settings. Putting back the settings alone
    // would leave an earlier test's passwords in place.
    QFile::remove(settings::passwordsFileOf(settingsFile()));
    QFile f(settingsFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(firstSettings_);
    // Closing writes out what QFile still buffers, so that the settings code reads the complete
    // file from here on.
    f.close();
    settings::setDirectory(QString());
    GLOBAL::gprocUseInstallationSettings(installation_->path());
    // Everything after this writes through settings::Machine. If the process still used another
    // settings file, the tests would change that one, so a mismatch stops the SetUp here.
    ASSERT_EQ(settings::machineFile(), settingsFile());
  }
  void TearDown() override {
    // The window goes first, while the settings it was opened on are still the ones in use.
    window_.reset();
    settings::setDirectory(QString());
  }

  // A configuration written into the store as a site's editor would leave it.
  static void store(const QString& name, const Values& values) {
    // Writes past the window, straight into the store. Values that are not in the map stay unset,
    // which several tests use to get empty numbers, and the active configuration is not changed: a
    // test that needs one calls setCurrentConfig itself.
    settings::Machine m;
    m.create(name);
    for (const auto& [k, v] : values) m.configuration(name).setValue(k, v);
  }

  // Call it after the store is prepared. The window owns the fake service, and service_ only
  // borrows it, so the pointer is good only as long as this window lives. A test that opens a
  // second window resets window_ first, because the assignment here would build the new window
  // before it destroys the old one.
  frmConfig* open() {
    window_ = std::make_unique<frmConfig>(installation_->file(QStringLiteral("bin")));
    auto fake = std::make_unique<FakeService>();
    service_ = fake.get();
    window_->setAlertService(std::move(fake));
    window_->show();
    // Mouse and key events are sent to the controls next, and focus needs a window that is really
    // on the screen, offscreen platform or not.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(window_.get()));
    return window_.get();
  }
  template <class W = QWidget>
  W* child(const char* name) {
    // The search goes by object name and type at run time, so a control renamed in the window
    // still compiles here and fails only when the test runs; the message then gives the name.
    W* w = window_->findChild<W*>(QString::fromLatin1(name));
    EXPECT_TRUE(w) << name;
    return w;
  }
  // Clicks a button where a user does: an option or check box on its indicator.
  void click(const char* name) {
    QAbstractButton* b = child<QAbstractButton>(name);
    // A radio button reacts only on its indicator and text. When the layout makes it wider than
    // that, its centre can miss, so the click goes 8 pixels from the left edge at half the height.
    // Other buttons are clicked in the middle.
    const bool option = qobject_cast<QRadioButton*>(b) != nullptr;
    QTest::mouseClick(b, Qt::LeftButton, {}, option ? QPoint(8, b->height() / 2) : b->rect().center());
  }
  // Replaces the whole text by key events, so the box behaves as under a user's hands and emits
  // textEdited, which setText would not. With an empty text the Delete key alone does the work and
  // leaves the box empty. The box must be enabled and on the tab in front to take the keys.
  void type(const char* name, const QString& text) {
    auto* box = child<QLineEdit>(name);
    box->setFocus();
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  // Chooses an entry of a list by the keyboard, as a user does.
  void choose(const char* name, const QString& entry) {
    auto* combo = child<QComboBox>(name);
    // The match is exact and minds the letter case, so an entry that differs only in case fails
    // the assertion below instead of being chosen.
    const int target = combo->findText(entry, Qt::MatchExactly | Qt::MatchCaseSensitive);
    ASSERT_GE(target, 0) << entry.toStdString();
    combo->setFocus();
    // One key press moves one entry: from index 0 to 2 takes two Downs, and from no selection (-1)
    // the first key is also Down. The guard ends the loop after 100 keys if the list does not
    // follow, and the assertion below then reports it.
    for (int guard = 0; combo->currentIndex() != target && guard < 100; ++guard)
      QTest::keyClick(combo, combo->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    ASSERT_EQ(combo->currentIndex(), target);
  }
  // Makes a configuration as a copy through the New button and its dialog.
  void copyAs(const QString& name, bool fromOriginal) {
    // The handler has to be set up before the click, because the dialog is modal and click()
    // returns only once it has been closed. With fromOriginal false the dialog's own first choice
    // stays, which copies the configuration shown.
    windowtest::onModal(QStringLiteral("frmNewConfig"), [=](QWidget* d) {
      auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtConfiguration"));
      QTest::keyClicks(box, name);
      if (fromOriginal) QTest::mouseClick(d->findChild<QRadioButton*>(QStringLiteral("optOriginalConfig")), Qt::LeftButton);
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
    });
    click("cmdNew");
  }
  // Clicks Delete and answers its question with Yes or No, keeping the question's text.
  QString deleteShown(bool yes) {
    // Filled by the handler while click() below is still waiting on the question, so the
    // references it captures are alive and the text is there on return. It stays empty if no
    // question came up, which the callers can check.
    QString question;
    windowtest::onModal(QStringLiteral("question"), [&](QWidget* d) {
      auto* box = static_cast<QMessageBox*>(d);
      question = box->text();
      QTest::mouseClick(box->button(yes ? QMessageBox::Yes : QMessageBox::No), Qt::LeftButton);
    });
    click("cmdDelete");
    return question;
  }
  // Asks the store and not the window, so it tells what was saved, whatever the list shows at the
  // moment.
  QString currentConfig() { return settings::Machine().currentConfig(); }
  // The tests switch tabs by number: 0 is the general tab, 1 security, 2 the database and 3 the
  // alert service. A new or moved tab in the window means changing these numbers throughout.
  QTabWidget* tabConfig() { return child<QTabWidget>("tabConfig"); }

  static fixture::TempDir* installation_;
  static QByteArray firstSettings_;
  std::unique_ptr<frmConfig> window_;
  // Points into the window made last by open(); not owned here.
  FakeService* service_ = nullptr;
};

fixture::TempDir* ConfigWindow::installation_ = nullptr;
QByteArray ConfigWindow::firstSettings_;

// The store's cases: each starts from a store state, acts in the window and checks the store.
TEST_F(ConfigWindow, TheStoresOperations) {
  // Each of these seven values differs from the original configuration's, such as "Anna" for
  // "Admin" and 30 for 15, so a copy taken from the wrong source shows at once. The values left
  // out are empty in the store.
  const Values main = {{"User", "Anna"}, {"Language", "en-us"}, {"Database", "Standard"}, {"RunAsUserPassword", "pw-1"},
                       {"SQLServer", "0"}, {"UINavigationStyle", "1"}, {"AlertServiceInterval", "30"}};
  // The steps run in the order before, open(), act, check. There is no window yet in before, while
  // check may still read the window's controls, even when OK has hidden it. The lambdas capture
  // this test's locals by reference and are called only within it.
  const struct Case {
    const char* name;
    std::function<void()> before;
    std::function<void()> act;
    std::function<void()> check;
  } cases[] = {
      {"a first start makes the original configuration, active and shown in English",
       [] {},
       [&] {
         // Shown at once, written with OK.
         EXPECT_EQ(settings::Machine().configurations(), QStringList());
         click("cmdOk");
       },
       [&] {
         EXPECT_EQ(settings::Machine().configurations(), QStringList{kOriginal});
         EXPECT_EQ(currentConfig(), kOriginal);
         Values expected = originalValues();
         expected["SQLServerUserName"] = QStringLiteral("TOVMasterUser");  // what the window shows for none
         EXPECT_EQ(storedValues(kOriginal), expected);
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentText(), kOriginal);
         // English although the configuration's own Language is "da": the utility's language comes
         // from the separate ConfigLanguage value of the machine settings.
         EXPECT_EQ(window_->windowTitle(), QStringLiteral("Sorvani Configuration Utility"));
         EXPECT_EQ(settings::Machine().installDir(), installation_->path());
       }},
      {"a copy of the active configuration takes its values as stored, not as edited",
       [&] {
         store(kOriginal, originalValues());
         store(QStringLiteral("Main"), main);
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         // An edit that is not saved before the copy is made. It must reach neither the copy,
         // which shows "Anna" again, nor the stored "Main", which the check reads once more after
         // Apply.
         type("txtUserId", QStringLiteral("Edited"));
         copyAs(QStringLiteral("Site"), false);
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentText(), QStringLiteral("Site"));
         EXPECT_EQ(child<QLineEdit>("txtUserId")->text(), QStringLiteral("Anna"));
         EXPECT_FALSE(settings::Machine().configurations().contains(QStringLiteral("Site")));  // not before a save
         click("cmdApply");
       },
       [&] {
         const Values site = storedValues(QStringLiteral("Site"));
         for (const char* name : {"User", "Language", "Database", "RunAsUserPassword", "SQLServer", "UINavigationStyle",
                                  "AlertServiceInterval"})
           EXPECT_EQ(site.at(QString::fromLatin1(name)), main.at(QString::fromLatin1(name))) << name;
         EXPECT_EQ(site.at("ThisUser"), QStringLiteral("0"));  // a number stored empty is copied as 0
         EXPECT_EQ(storedValues(QStringLiteral("Main")).at("User"), QStringLiteral("Anna"));
         EXPECT_EQ(currentConfig(), QStringLiteral("Site"));  // saved while shown
       }},
      {"a copy of the original configuration",
       [&] {
         store(kOriginal, originalValues());
         store(QStringLiteral("Main"), main);
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         // "Main" is active and shown here, so only the dialog's option can lead to the original's
         // values.
         copyAs(QStringLiteral("Second"), true);
         click("cmdApply");
       },
       [&] {
         Values expected = originalValues();
         expected["SQLServerUserName"] = QStringLiteral("TOVMasterUser");
         EXPECT_EQ(storedValues(QStringLiteral("Second")), expected);
       }},
      {"names that exist in any case, empty names and names the store cannot hold are refused, and the dialog stays",
       [&] { store(QStringLiteral("Main"), main); },
       [&] {
         windowtest::MessageBoxes boxes;
         windowtest::onModal(QStringLiteral("frmNewConfig"), [&](QWidget* d) {
           auto* box = d->findChild<QLineEdit*>(QStringLiteral("txtConfiguration"));
           // The same dialog takes all six names in turn, which works only because a refusal
           // leaves it open. For the empty name keyClicks types nothing, and OK meets the box just
           // cleared.
           for (const QString& name : {QStringLiteral("main"), QString(), QStringLiteral("a/b"), QStringLiteral("a\\b"),
                                       QString(300, u'x'), QStringLiteral(" lead")}) {
             box->clear();
             QTest::keyClicks(box, name);
             QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdOk")), Qt::LeftButton);
             EXPECT_TRUE(d->isVisible()) << name.toStdString();
           }
           // Without this the modal dialog would stay open and click("cmdNew") below would not
           // return.
           QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
         });
         click("cmdNew");
         // One message for each name in the order typed, so texts[0] belongs to "main" and
         // texts[2] to "a/b". The count is asserted because the lines below index into the list.
         ASSERT_EQ(boxes.texts.size(), 6);
         for (const QString& t : boxes.texts) EXPECT_TRUE(t.startsWith(QStringLiteral("Invalid value"))) << t.toStdString();
         EXPECT_TRUE(boxes.texts[2].contains(QStringLiteral("255 characters")));
         EXPECT_EQ(boxes.titles[0], GLOBAL::kConfigurationTitle);
       },
       [&] { EXPECT_EQ(settings::Machine().configurations(), QStringList{QStringLiteral("Main")}); }},
      {"a copy of a configuration without an alert interval gets 0, which the next save refuses before writing",
       [&] {
         // The interval's way through this case: stored empty, copied as the number 0, refused by
         // OK because it must be above 0, and then set to 15 in the box.
         store(QStringLiteral("Old"), {{"User", "Bo"}});  // every other value empty
         settings::Machine().setCurrentConfig(QStringLiteral("Old"));
       },
       [&] {
         copyAs(QStringLiteral("New"), false);
         EXPECT_EQ(child<QLineEdit>("txtInterval")->text(), QStringLiteral("0"));
         // Taken after the copy was made but before OK, so the comparison below shows that the
         // refused save wrote nothing at all, neither the new configuration nor a change of the
         // active one.
         const QByteArray before = contentOf(settingsFile());
         windowtest::MessageBoxes boxes;
         click("cmdOk");
         EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Invalid value")});
         EXPECT_TRUE(window_->isVisible());
         EXPECT_EQ(child<QLineEdit>("txtInterval")->text(), QStringLiteral("15"));
         EXPECT_EQ(contentOf(settingsFile()), before);
       },
       [&] {
         EXPECT_EQ(settings::Machine().configurations(), QStringList{QStringLiteral("Old")});
         EXPECT_EQ(currentConfig(), QStringLiteral("Old"));
       }},
      {"deleting the active configuration makes the original one active",
       [&] {
         store(kOriginal, originalValues());
         store(QStringLiteral("Main"), main);
         store(QStringLiteral("Zed"), main);
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         EXPECT_TRUE(deleteShown(true).contains(QStringLiteral("\"Main\"")));
         // The deletion is known only to the window so far: the original, "Main" and "Zed" are all
         // still stored until OK.
         EXPECT_EQ(settings::Machine().configurations().size(), 3);  // not before a save
         click("cmdOk");
       },
       [&] {
         EXPECT_EQ(settings::Machine().configurations(), (QStringList{kOriginal, QStringLiteral("Zed")}));
         EXPECT_EQ(currentConfig(), kOriginal);
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentText(), kOriginal);
       }},
      {"without the original configuration, the first one left becomes active",
       [&] {
         store(QStringLiteral("Main"), main);
         store(QStringLiteral("Zed"), main);
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         // The question's text does not matter here, only the Yes. "Zed" is all that is left, so
         // it has to take over as the active one.
         deleteShown(true);
         click("cmdApply");
       },
       [&] {
         EXPECT_EQ(settings::Machine().configurations(), QStringList{QStringLiteral("Zed")});
         EXPECT_EQ(currentConfig(), QStringLiteral("Zed"));
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentText(), QStringLiteral("Zed"));
       }},
      {"Delete asks first; No keeps the configuration, Yes takes it from the list, and Cancel writes nothing",
       [&] {
         store(QStringLiteral("Main"), main);
         store(QStringLiteral("Zed"), main);
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         // Everything up to Cancel is compared with these bytes, so a write by any single step in
         // between would show.
         const QByteArray before = contentOf(settingsFile());
         EXPECT_FALSE(deleteShown(false).isEmpty());
         // Still both entries, as the answer was No.
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->count(), 2);
         deleteShown(true);
         deleteShown(true);  // the last one: the window shows an original configuration in its place
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentText(), kOriginal);
         copyAs(QStringLiteral("Main"), true);  // a deleted name may be made again
         EXPECT_EQ(contentOf(settingsFile()), before);
         click("cmdCancel");
         EXPECT_FALSE(window_->isVisible());
         EXPECT_EQ(contentOf(settingsFile()), before);
       },
       [&] {
         EXPECT_EQ(settings::Machine().configurations(), (QStringList{QStringLiteral("Main"), QStringLiteral("Zed")}));
         EXPECT_EQ(currentConfig(), QStringLiteral("Main"));
         // "Anna" and not "Admin": the "Main" made anew from the original configuration existed
         // only in the window and went with Cancel.
         EXPECT_EQ(storedValues(QStringLiteral("Main")).at("User"), QStringLiteral("Anna"));
       }},
      {"a CurrentConfig in another letter case selects nothing, and OK leaves it as it is",
       [&] {
         store(QStringLiteral("Main"), main);
         // Set as a plain value and not through setCurrentConfig, to leave a name in the store
         // that matches "Main" only when case is ignored.
         settings::Machine().setValue(QStringLiteral("CurrentConfig"), QStringLiteral("main"));
       },
       [&] {
         EXPECT_EQ(child<QComboBox>("cboConfiguration")->currentIndex(), -1);
         click("cmdOk");
         EXPECT_FALSE(window_->isVisible());
       },
       [&] {
         EXPECT_EQ(currentConfig(), QStringLiteral("main"));
         // With no configuration selected, OK still writes the settings of the utility itself;
         // 5000 is its number for English.
         EXPECT_EQ(settings::Machine().value(QStringLiteral("ConfigLanguage")), QStringLiteral("5000"));
         EXPECT_EQ(storedValues(QStringLiteral("Main"))["User"], QStringLiteral("Anna"));
       }},
      {"numbers stored empty read as 0 and are saved as 0",
       [&] {
         // UINavigationStyle, ThisUser and SQLServer are left out and must read as 0: the first
         // list entry, the current account and the file engine. The interval has to be given,
         // since a 0 there would make the save fail.
         store(QStringLiteral("Main"), {{"User", "Anna"}, {"AlertServiceInterval", "20"}});
         settings::Machine().setCurrentConfig(QStringLiteral("Main"));
       },
       [&] {
         EXPECT_EQ(child<QComboBox>("cboUINavigationStyle")->currentIndex(), 0);
         EXPECT_TRUE(child<QRadioButton>("optCurrent")->isChecked());
         EXPECT_TRUE(child<QRadioButton>("optAccess")->isChecked());
         EXPECT_EQ(child<QLineEdit>("txtSQLUserName")->text(), QStringLiteral("TOVMasterUser"));
         click("cmdApply");
       },
       [&] {
         const Values v = storedValues(QStringLiteral("Main"));
         EXPECT_EQ(v.at("UINavigationStyle"), QStringLiteral("0"));
         EXPECT_EQ(v.at("ThisUser"), QStringLiteral("0"));
         EXPECT_EQ(v.at("SQLServer"), QStringLiteral("0"));
         EXPECT_EQ(v.at("AlertServiceInterval"), QStringLiteral("20"));
         EXPECT_EQ(v.at("SQLServerUserName"), QStringLiteral("TOVMasterUser"));
         // This value belongs to the machine settings and not to a configuration, so it is read
         // from there and is not part of storedValues().
         EXPECT_EQ(settings::Machine().value(QStringLiteral("WebApplication")), QStringLiteral("0"));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The test framework runs SetUp once for the whole test, so the loop calls it again for each
    // case; otherwise a case would find the configurations the one before it left.
    SetUp();
    c.before();
    open();
    c.act();
    c.check();
    // The old window must be gone before the next SetUp rewrites the settings file beneath it.
    window_.reset();
  }
}

// What the user edits is saved where the readers find it; passwords only in the owner-only file.
TEST_F(ConfigWindow, ApplyAndOkSaveTheShownConfigurationAndMakeItActive) {
  // The original configuration is active at first and "Main" is only chosen in the window, so the
  // check of currentConfig() below can tell that Apply made the shown one active.
  store(kOriginal, originalValues());
  store(QStringLiteral("Main"), {{"User", "Anna"}, {"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(kOriginal);
  open();
  choose("cboConfiguration", QStringLiteral("Main"));
  type("txtUserId", QStringLiteral("Bo"));
  choose("cboLanguage", QStringLiteral("fr"));
  choose("cboUINavigationStyle", QStringLiteral("Simple Explorer Panel"));
  choose("cboWebApplication", QStringLiteral("Sorvani Viewer"));
  // A control on a page that is not in front cannot take the focus, so each tab is brought up
  // before its boxes are typed into.
  tabConfig()->setCurrentIndex(1);
  // The account's name and password boxes are enabled only with this option, just as the server
  // box further down needs optSQLServer, so the option comes before the typing.
  click("optThis");
  type("txtUserName", QStringLiteral("EXAMPLE\\runner"));
  type("txtPassword", QStringLiteral("secret-1"));
  tabConfig()->setCurrentIndex(2);
  click("optSQLServer");
  type("txtServer", QStringLiteral("db.example:5433"));
  tabConfig()->setCurrentIndex(3);
  type("txtInterval", QStringLiteral("45"));
  click("cmdApply");
  EXPECT_TRUE(window_->isVisible());
  const Values v = storedValues(QStringLiteral("Main"));
  EXPECT_EQ(v.at("User"), QStringLiteral("Bo"));
  EXPECT_EQ(v.at("Language"), QStringLiteral("fr"));
  // The list's choice is stored as a number, not as its text.
  EXPECT_EQ(v.at("UINavigationStyle"), QStringLiteral("2"));
  EXPECT_EQ(v.at("ThisUser"), QStringLiteral("1"));
  EXPECT_EQ(v.at("RunAsUserName"), QStringLiteral("EXAMPLE\\runner"));
  EXPECT_EQ(v.at("RunAsUserPassword"), QStringLiteral("secret-1"));
  EXPECT_EQ(v.at("SQLServer"), QStringLiteral("1"));
  EXPECT_EQ(v.at("SQLServerName"), QStringLiteral("db.example:5433"));
  EXPECT_EQ(v.at("AlertServiceInterval"), QStringLiteral("45"));
  EXPECT_EQ(settings::Machine().value(QStringLiteral("WebApplication")), QStringLiteral("1"));
  EXPECT_EQ(currentConfig(), QStringLiteral("Main"));
  EXPECT_EQ(child<QLineEdit>("txtPassword")->echoMode(), QLineEdit::Password);
  // The password was just read back through the settings above, yet it must not appear in the
  // settings file itself.
  EXPECT_FALSE(contentOf(settingsFile()).contains("secret-1"));
  struct stat st {};
  ASSERT_EQ(::stat(QFile::encodeName(settings::passwordsFileOf(settingsFile())).constData(), &st), 0);
  // The mask keeps the permission bits alone; 0600 lets the owner read and write and gives group
  // and others nothing.
  EXPECT_EQ(st.st_mode & 0777, 0600u);

  // Cancel after Apply keeps what Apply saved; an interval that is no whole number above 0 is
  // refused before anything is written, and OK keeps the window open.
  type("txtUserId", QStringLiteral("Not saved"));
  for (const QString& bad : {QStringLiteral("abc"), QStringLiteral("0"), QStringLiteral("-5"), QStringLiteral("1.5"), QString()}) {
    // Typed anew in each round, because a refusal puts 15 into the box. That is the fixed fallback
    // and not the 45 saved before, which the last line of this test still finds in the store.
    type("txtInterval", bad);
    windowtest::MessageBoxes boxes;
    click("cmdOk");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Invalid value")}) << bad.toStdString();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_EQ(child<QLineEdit>("txtInterval")->text(), QStringLiteral("15"));
  }
  click("cmdCancel");
  EXPECT_FALSE(window_->isVisible());
  EXPECT_EQ(storedValues(QStringLiteral("Main")).at("User"), QStringLiteral("Bo"));
  EXPECT_EQ(storedValues(QStringLiteral("Main")).at("AlertServiceInterval"), QStringLiteral("45"));
}

TEST_F(ConfigWindow, ControlsAreEnabledByConfigurationEngineAndServer) {
  store(kOriginal, originalValues());
  store(QStringLiteral("Main"), {{"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(QStringLiteral("Main"));
  open();
  // The general column depends on the configuration alone, the server box on the engine alone, and
  // the wizard needs both the server engine and a server name. So "Main" with the file engine and
  // "db" gives no wizard, while the original configuration with the server engine and "db" does.
  const struct {
    const QString configuration;
    bool server;       // the server engine chosen
    const char* name;  // in the server box
    bool general;      // the General tab's boxes, browse buttons, language list and Delete
    bool serverBox;
    bool wizard;  // the rule of the database wizard's button
  } cases[] = {
      {kOriginal, false, "", false, false, false},
      {kOriginal, true, "", false, true, false},
      {kOriginal, true, "db", false, true, true},
      {QStringLiteral("Main"), false, "db", true, false, false},
      {QStringLiteral("Main"), true, "", true, true, false},
      {QStringLiteral("Main"), true, "db", true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.configuration.toStdString() + (c.server ? " server " : " file ") + c.name);
    choose("cboConfiguration", c.configuration);
    tabConfig()->setCurrentIndex(2);
    click(c.server ? "optSQLServer" : "optAccess");
    if (c.server) type("txtServer", QString::fromLatin1(c.name));
    else {
      // The server box is disabled under the file engine, so the name is typed while the server
      // engine is chosen and the engine is switched back afterwards. That leaves a name in the box
      // which must not enable the wizard.
      click("optSQLServer");
      type("txtServer", QString::fromLatin1(c.name));
      click("optAccess");
    }
    for (const char* name : {"cboLanguage", "txtUserId", "txtSystemDir", "txtDatabase", "txtStartupCommand", "txtStartupMessage",
                             "txtDatabaseDir", "txtAdvanced", "cmdSystemDirectory", "cmdDatabaseDirectory", "cmdDelete"})
      EXPECT_EQ(child(name)->isEnabled(), c.general) << name;
    // These stay enabled in each row, for the original configuration too.
    for (const char* name : {"cboUINavigationStyle", "cboWebApplication", "optCurrent", "optThis", "txtInterval"})
      EXPECT_TRUE(child(name)->isEnabled()) << name;
    EXPECT_EQ(child("txtServer")->isEnabled(), c.serverBox);
    EXPECT_EQ(window_->mbfuncWizardUsable(), c.wizard);
    // The system's log-in boxes are disabled in all six rows, whatever engine or server name is
    // chosen.
    EXPECT_FALSE(child("txtSQLUserName")->isEnabled());
    EXPECT_FALSE(child("txtSQLUserPassword")->isEnabled());
    EXPECT_EQ(child("cmdCreateDatabases")->isEnabled(), c.wizard);
    EXPECT_TRUE(child("cmdChangePassword")->isEnabled());
  }
  // The run-as boxes follow the account choice.
  tabConfig()->setCurrentIndex(1);
  // Both options are clicked in turn, so the boxes are seen to go off as well as on.
  click("optCurrent");
  EXPECT_FALSE(child("txtUserName")->isEnabled());
  EXPECT_FALSE(child("txtPassword")->isEnabled());
  click("optThis");
  EXPECT_TRUE(child("txtUserName")->isEnabled());
  EXPECT_TRUE(child("txtPassword")->isEnabled());
  EXPECT_TRUE(child<QRadioButton>("optCurrent")->text().contains(GLOBAL::gfuncCurrentUserName()));
}

// The wizard saves the window only when its run begins: a wizard cancelled on its first page,
// or on the log-on page after the server could not be reached, leaves the settings as they were.
TEST_F(ConfigWindow, ACancelledDatabaseWizardLeavesTheConfigurationAsItWas) {
  // The file engine is stored and the window then chooses the server engine without saving. A save
  // by the wizard would turn the "0" into "1", which the last check of the loop would catch.
  store(QStringLiteral("Main"), {{"User", "Anna"}, {"SQLServer", "0"}, {"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(QStringLiteral("Main"));
  for (const bool logOn : {false, true}) {
    SCOPED_TRACE(logOn ? "cancelled after a refused log-on" : "cancelled on the first page");
    const QByteArray before = contentOf(settingsFile());
    open();
    tabConfig()->setCurrentIndex(2);
    click("optSQLServer");
    type("txtServer", QStringLiteral("127.0.0.1:1"));  // nothing listens there
    windowtest::MessageBoxes boxes;
    // Proves that the handler ran; without it the unchanged settings would also pass if the wizard
    // had never come up.
    bool shown = false;
    windowtest::onModal(QStringLiteral("frmDatabaseWizard"), [&](QWidget* w) {
      shown = true;
      const auto button = [w](const char* name) { return w->findChild<QPushButton*>(QString::fromLatin1(name)); };
      if (logOn) {
        // Next leads to the log-on page, and the second Next tries the server there. The attempt
        // fails with one message and the wizard stays open, so Cancel is clicked from that page.
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
        auto* user = w->findChild<QLineEdit*>(QStringLiteral("txtSQLUserName"));
        user->setFocus();
        QTest::keyClicks(user, QStringLiteral("postgres"));
        QTest::mouseClick(button("cmdNext"), Qt::LeftButton);
      }
      QTest::mouseClick(button("cmdCancel"), Qt::LeftButton);
    });
    click("cmdCreateDatabases");
    ASSERT_TRUE(shown);
    EXPECT_EQ(boxes.texts.size(), logOn ? 1 : 0) << boxes.texts.join(u'\n').toStdString();
    // Compared twice, here after the wizard and again after the window's own Cancel, so it is
    // clear which of the two wrote if one did.
    EXPECT_EQ(contentOf(settingsFile()), before);
    click("cmdCancel");
    EXPECT_EQ(contentOf(settingsFile()), before);
    EXPECT_EQ(storedValues(QStringLiteral("Main")).at("SQLServer"), QStringLiteral("0"));
    window_.reset();
  }
}

// Only the languages the utility has texts for are offered; a stored offset of another one
// (an older utility wrote it) shows English and is checked as English.
TEST_F(ConfigWindow, OnlyTheLanguagesWithTextsAreOffered) {
  store(QStringLiteral("Main"), {{"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(QStringLiteral("Main"));
  settings::Machine().setValue(QStringLiteral("ConfigLanguage"), QStringLiteral("0"));
  open();
  EXPECT_EQ(tabConfig()->tabText(0), QStringLiteral("Generelt"));
  EXPECT_EQ(window_->windowTitle(), QStringLiteral("Sorvani Konfigurationsværktøj"));
  auto* menu = window_->findChild<QMenu*>(QStringLiteral("mnuLanguages"));
  ASSERT_TRUE(menu);
  // Captures the variable menu by reference, not the menu itself. After the window is opened again
  // below and menu is set to the new one, the same lambda searches the new window's menu.
  const auto item = [&](int i) { return menu->findChild<QAction*>(QStringLiteral("mnuLanguage%1").arg(i)); };
  click("cmdLanguage");
  QStringList offered;
  // Languages without texts keep their action in the menu but hidden, so only the visible ones
  // count as offered.
  for (QAction* a : menu->actions())
    if (a->isVisible()) offered << a->text();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("Danish"), QStringLiteral("English"), QStringLiteral("French")}));
  windowtest::saveScreenshot(menu, QStringLiteral("config-languages"));
  // The click on cmdLanguage returns with the menu still open, so the test closes it before it
  // goes on.
  menu->hide();
  // The saved value is the item's number times 5000: item 3 gives 15000, item 1 gives 5000 and
  // item 0 gives 0.
  const struct {
    int item;
    const char* general;
    const char* stopped;
    const char* saved;
  } languages[] = {{3, "Général", "Service arrêté", "15000"},
                   {1, "General", "Service stopped", "5000"},
                   {0, "Generelt", "Tjenesten er stoppet", "0"}};
  for (const auto& l : languages) {
    SCOPED_TRACE(l.saved);
    click("cmdLanguage");
    // An item is chosen as a user chooses it: by the keyboard in the open menu.
    QTRY_VERIFY(menu->isVisible());
    menu->setActiveAction(item(l.item));
    QTest::keyClick(menu, Qt::Key_Return);
    QTRY_VERIFY(!menu->isVisible());
    EXPECT_EQ(tabConfig()->tabText(0), QString::fromUtf8(l.general));
    // The service's state is text the window set earlier, so it has to be written again in the new
    // language, not just the fixed labels.
    EXPECT_EQ(child<QLabel>("lblJXAlertServiceStatusValue")->text(), QString::fromUtf8(l.stopped));
    click("cmdApply");
    EXPECT_EQ(settings::Machine().value(QStringLiteral("ConfigLanguage")), QString::fromLatin1(l.saved));
    // The check mark is looked at in a freshly opened menu, after the choice was saved.
    click("cmdLanguage");
    EXPECT_TRUE(item(l.item)->isChecked());
    menu->hide();
  }
  window_.reset();
  // 20000 is item 4 (4 times 5000), which exists in the menu but is hidden for want of texts. It
  // is stored before open() so that the new window starts with it.
  settings::Machine().setValue(QStringLiteral("ConfigLanguage"), QStringLiteral("20000"));
  open();
  // The old pointer went with the old window, so the menu is looked up again before item() is
  // used.
  menu = window_->findChild<QMenu*>(QStringLiteral("mnuLanguages"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(tabConfig()->tabText(0), QStringLiteral("General"));
  click("cmdLanguage");
  EXPECT_TRUE(item(1)->isChecked());
  EXPECT_FALSE(item(4)->isVisible());
  menu->hide();
}

TEST_F(ConfigWindow, TheAlertServiceTabShowsTheUnitsState) {
  using Kind = alertservice::Status::Kind;
  store(QStringLiteral("Main"), {{"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(QStringLiteral("Main"));
  open();
  // The colours are compared exactly, so they must be the very values the window sets on the
  // label.
  const QColor red(192, 0, 0), green(0, 128, 0), black(Qt::black);
  const struct {
    Kind kind;
    const char* state;
    const char* text;
    QColor colour;
    int start;  // 1 enabled, 0 disabled, -1 as it was
    int stop;
  } cases[] = {
      {Kind::Known, "active", "Service started", green, 0, 1},
      {Kind::Known, "activating", "Service started", green, 0, 1},
      {Kind::Known, "reloading", "Service started", green, 0, 1},
      {Kind::Known, "inactive", "Service stopped", red, 1, 0},
      {Kind::Known, "failed", "Service stopped", red, 1, 0},
      {Kind::Known, "deactivating", "Service stopped", red, 1, 0},
      {Kind::Known, "maintenance", "", black, -1, -1},
      {Kind::NoManager, "", "Unable to connect to Service Manager! You need to run As Administrator", red, -1, -1},
      {Kind::NotFound, "", "Service not found!", red, -1, -1},
      {Kind::QueryFailed, "", "Unable to get status!", red, -1, -1},
  };
  auto* start = child<QPushButton>("cmdStart");
  auto* stop = child<QPushButton>("cmdStop");
  auto* value = child<QLabel>("lblJXAlertServiceStatusValue");
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.state) + " " + c.text);
    // The window asks the service when its tab comes to the front, so each row leaves the tab,
    // sets the fake's answer and returns. Start on and Stop off are set beforehand as a known
    // state: an "active" row must turn both round, and a row with -1 must leave them so.
    tabConfig()->setCurrentIndex(0);
    start->setEnabled(true);
    stop->setEnabled(false);
    service_->status = {c.kind, QString::fromLatin1(c.state)};
    tabConfig()->setCurrentIndex(3);
    EXPECT_EQ(value->text(), QString::fromUtf8(c.text));
    EXPECT_EQ(value->palette().color(QPalette::WindowText), c.colour);
    // With -1 the expected value is the one set before the tab was shown: Start enabled, and Stop
    // disabled in the next line.
    EXPECT_EQ(start->isEnabled(), c.start < 0 ? true : c.start == 1);
    EXPECT_EQ(stop->isEnabled(), c.stop < 0 ? false : c.stop == 1);
  }
  // The table ends with a failed query, so the tab is shown once more with a stopped service
  // before the buttons are used.
  service_->status = {Kind::Known, QStringLiteral("inactive")};
  tabConfig()->setCurrentIndex(0);
  tabConfig()->setCurrentIndex(3);
  click("cmdStart");
  EXPECT_EQ(service_->starts, 1);
  // The fake now answers "activating", so this text shows that the window asked again after
  // starting the service.
  EXPECT_EQ(value->text(), QStringLiteral("Service started"));
  EXPECT_TRUE(stop->isEnabled());
  EXPECT_FALSE(start->isEnabled());
  click("cmdStop");
  EXPECT_EQ(service_->stops, 1);
  EXPECT_EQ(value->text(), QStringLiteral("Service stopped"));
  EXPECT_TRUE(start->isEnabled());
}

TEST_F(ConfigWindow, Screenshots) {
  store(kOriginal, originalValues());
  // The values are filled in so that the pictures show the boxes in use; the server engine and the
  // name also give the database tab its enabled state.
  store(QStringLiteral("Standard"), {{"User", "Admin"}, {"Language", "en-us"}, {"Database", "Standard"}, {"SQLServer", "1"},
                                     {"SQLServerName", "db.example:5432"}, {"SQLServerUserName", "sorvani"},
                                     {"SQLServerUserPassword", "pw"}, {"AlertServiceInterval", "15"}});
  settings::Machine().setCurrentConfig(QStringLiteral("Standard"));
  open();
  tabConfig()->setCurrentIndex(0);
  windowtest::saveScreenshot(window_.get(), QStringLiteral("config-general"));
  tabConfig()->setCurrentIndex(1);
  windowtest::saveScreenshot(window_.get(), QStringLiteral("config-security"));
  tabConfig()->setCurrentIndex(2);
  windowtest::saveScreenshot(window_.get(), QStringLiteral("config-database"));
  tabConfig()->setCurrentIndex(3);
  windowtest::saveScreenshot(window_.get(), QStringLiteral("config-alert-service"));
  choose("cboConfiguration", kOriginal);
  tabConfig()->setCurrentIndex(0);
  windowtest::saveScreenshot(window_.get(), QStringLiteral("config-original"));
  windowtest::onModal(QStringLiteral("frmNewConfig"), [](QWidget* d) {
    windowtest::saveScreenshot(d, QStringLiteral("config-new"));
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  click("cmdNew");
  // The dialog was cancelled and nothing was saved, so only the two configurations stored at the
  // start are there.
  EXPECT_EQ(settings::Machine().configurations().size(), 2);
}

// A settings file that is not one is left as it is: the utility says so and writes nothing.
TEST_F(ConfigWindow, ASettingsFileThatIsNotOneIsLeftAlone) {
  // Well-formed text that even holds names the settings use, but not in the form of a settings
  // file. The window must not take it for an empty store and write over it.
  const QByteArray junk("{\"CurrentConfig\": \"Standard\", \"InstallDir\": \"/opt/sorvani\"}\n");
  QFile f(settingsFile());
  ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(junk);
  f.close();
  // Made before open(), because the message already comes up while the window opens.
  windowtest::MessageBoxes boxes;
  open();
  ASSERT_FALSE(boxes.texts.isEmpty());
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("cannot be read"))) << boxes.texts[0].toStdString();
  // Not even the original configuration is offered, unlike a first start, where the settings can
  // be read but hold no configuration.
  EXPECT_EQ(child<QComboBox>("cboConfiguration")->count(), 0);
  // OK is refused as well: the window stays open, and the file keeps its content byte for byte.
  click("cmdOk");
  EXPECT_TRUE(window_->isVisible());
  EXPECT_EQ(contentOf(settingsFile()), junk);
}

}  // namespace
