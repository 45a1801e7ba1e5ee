// A new database, the database list and the user options through the main window's tools, on a
// fixture installation (SQLite) logged on as its administrator; and the new-name rules as a table.
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmadddatabase.h"
#include "Source/Main/folders/frmdatabases.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/newdatabase.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/schema/installation.h"
#include "platform/testing/fixtures.h"

using desktoptest::Installation;

namespace {

// Every message box shown while it lives: its text kept, and the button of that number pressed
// (in a Yes/No box 1 is Yes, 0 No; in an OK box 0 is OK).
class Messages {
 public:
  explicit Messages(int button = 0) {
    QObject::connect(&timer_, &QTimer::timeout, [this, button] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != QLatin1String("frmMessageBox") || !w->isVisible()) return;
      texts << w->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      auto* b = w->findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(button));
      desktoptest::click(w, b && b->isVisible() ? b->objectName() : QStringLiteral("cmdButton(0)"));
    });
    timer_.start(20);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

// The rule of new names, one row per case: the template is "Standard", the open one "Work".
TEST(NewDatabaseNames, FollowTheRules) {
  const struct {
    QString name;
    int refusal;
  } cases[] = {
      {QStringLiteral("test2"), 0},
      {QStringLiteral("Quality 2027"), 0},
      {QStringLiteral("Kvalitet_Ærø"), 0},
      {QString(), 4150},
      {QStringLiteral("   "), 4150},
      {QStringLiteral("../x"), 769},
      {QStringLiteral("a]; DROP"), 769},
      {QStringLiteral("a[b"), 769},
      {QStringLiteral("it's"), 769},
      {QStringLiteral("v1.2"), 769},
      {QStringLiteral("x (old)"), 769},
      {QStringLiteral(" lead"), 769},
      {QString(200, u'a'), 4151},
      {QString(100, u'a'), 0},
      {QStringLiteral("standard"), 4152},
      {QStringLiteral("WORK"), 4153},
  };
  for (const auto& c : cases)
    EXPECT_EQ(GFUNC::gfuncNewDatabaseNameRefusal(c.name, QStringLiteral("Standard"), QStringLiteral("Work")), c.refusal)
        << c.name.toStdString();
}

class Databases : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    GPROC::gprocLoadProgramGroups();
    main_ = std::make_unique<frmMain>();
    main_->load();
    main_->resize(1280, 760);
    main_->show();
    QApplication::processEvents();
    openDatabasesModule();
  }
  void TearDown() override {
    desktoptest::cancelModalHandlers();
    main_.reset();
  }

  QString data(const QString& name = {}) const { return inst_.prefix() + QStringLiteral("/data/") + name; }
  static ado::Connection catalogue() { return ado::Connection(TOV::installation().DatabasesConnectionString); }
  static int rowsNamed(const QString& name) {
    return catalogue().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase WHERE Name = ?"), {name}).toInt();
  }
  // What lies in the data folder: the databases' folders and anything left over.
  QStringList dataEntries() const {
    return QDir(data()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
  }

  // The new-database dialog through its tool, filled and confirmed; the messages it showed.
  QStringList addDatabase(const QString& name, const QString& from, int answer = 0, const QString& screenshot = {}) {
    Messages messages(answer);
    bool shown = false, stayed = false;
    desktoptest::onModal(QStringLiteral("frmAddDatabase"), [&](QWidget* w) {
      shown = true;
      desktoptest::setText(w, QStringLiteral("txtDatabase"), name);
      if (!from.isEmpty()) desktoptest::setText(w, QStringLiteral("cboDatabases"), from);
      if (!screenshot.isEmpty()) desktoptest::saveScreenshot(w, screenshot);
      static_cast<frmAddDatabase*>(w)->cmdOK_Click();
      stayed = w->isVisible();
      if (stayed) w->close();
    });
    main_->mprocRunTool(QStringLiteral("NewDatabase"));
    EXPECT_TRUE(shown) << "NewDatabase showed no dialog";
    QStringList out = messages.texts;
    if (stayed) out << QStringLiteral("(stayed open)");
    return out;
  }

  // The databases module's root, clicked as a user clicks it: its tools are shown then.
  void openDatabasesModule() {
    for (int g = 0; g < main_->navigationGroups()->count(); ++g) {
      auto* p = qobject_cast<frmFolders*>(main_->navigationGroups()->widget(g));
      if (!p) continue;
      main_->navigationGroups()->setCurrentIndex(g);
      if (p->TreeViewControl()->topLevelItemCount() == 0) p->mprocInitializeTreeView();
      if (QTreeWidgetItem* root = p->rootNode(kDatabasesModule)) {
        QTreeWidget* tree = p->tvwMain();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root).center());
        QApplication::processEvents();
        return;
      }
    }
    ADD_FAILURE() << "no navigation panel shows the databases";
  }

  static constexpr int kDatabasesModule = 40;
  Installation inst_;
  std::unique_ptr<frmMain> main_;
};

// "test2" from the standard database: an openable copy of its file and one catalogue row; again
// with the overwrite confirmed: the folder replaced, still one row; the template's own name and
// the open database's name are refused and change nothing.
TEST_F(Databases, NewDatabaseCopiesTheTemplateAndRegistersItOnce) {
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("NewDatabase")));
  // A row written to the open database just now is in the copy: the file is copied whole.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVUserFolder (Folder, Name) VALUES (0, 'Fresh')"));
  EXPECT_EQ(addDatabase(QStringLiteral("test2"), QStringLiteral("Standard"), 0, QStringLiteral("databases-new")), QStringList());
  EXPECT_EQ(rowsNamed(QStringLiteral("test2")), 1);
  const QString copy = schema::dataConnectionString(inst_.prefix(), QStringLiteral("test2"));
  EXPECT_EQ(ado::Connection(copy).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserFolder WHERE Name = 'Fresh'")).toInt(), 1);
  EXPECT_EQ(catalogue().ExecuteScalar(QStringLiteral("SELECT CreatedBy FROM TOVDatabase WHERE Name = 'test2'")).toString(),
            QStringLiteral("Admin: Admin"));
  EXPECT_EQ(QFileInfo(data(QStringLiteral("test2"))).permissions(), QFileInfo(data(QStringLiteral("Standard"))).permissions());
  for (const char* folder : {"documents", "attachments", "temporary documents"})
    EXPECT_TRUE(QDir(data(QStringLiteral("test2/")) + QLatin1String(folder)).exists()) << folder;

  // Overwritten: a file that only the old copy had is gone, the row is the same one.
  QFile stray(data(QStringLiteral("test2/documents/stray.txt")));
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  const QStringList asked = addDatabase(QStringLiteral("test2"), QStringLiteral("Standard"), 1);
  ASSERT_EQ(asked.size(), 1);
  EXPECT_EQ(asked.front(), QStringLiteral("A database with the name 'test2' already exists. Do you want to overwrite this?"));
  EXPECT_EQ(rowsNamed(QStringLiteral("test2")), 1);
  EXPECT_FALSE(QFile::exists(stray.fileName()));
  EXPECT_EQ(ado::Connection(copy).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUser")).toInt(), 1);

  // No to the question: the folder and the row stay as they are.
  ASSERT_TRUE(stray.open(QIODevice::WriteOnly));
  stray.close();
  EXPECT_EQ(addDatabase(QStringLiteral("test2"), QStringLiteral("Standard"), 0).size(), 2);
  EXPECT_TRUE(QFile::exists(stray.fileName()));

  const QStringList before = dataEntries();
  EXPECT_EQ(addDatabase(QStringLiteral("standard"), QStringLiteral("Standard")),
            (QStringList{"The new database cannot have the name of the database it is copied from.", "(stayed open)"}));
  EXPECT_EQ(addDatabase(QStringLiteral("Standard"), QStringLiteral("test2")),
            (QStringList{"The new database cannot have the name of the database you work in.", "(stayed open)"}));
  const QStringList invalid = addDatabase(QStringLiteral("../x"), QStringLiteral("Standard"));
  ASSERT_EQ(invalid.size(), 2);
  EXPECT_TRUE(invalid.front().startsWith(QStringLiteral("Invalid database name.")));
  EXPECT_EQ(dataEntries(), before);
  EXPECT_FALSE(QDir(inst_.prefix() + QStringLiteral("/x")).exists());
  EXPECT_EQ(catalogue().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase")).toInt(), 2);
}

// A template whose folder vanished: 1151 with the reason, no folder and no row left behind.
TEST_F(Databases, ATemplateWithoutItsFolderCreatesNothing) {
  catalogue().Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, SystemDB) VALUES ('Gone', 0)"));
  const QStringList before = dataEntries();
  const QStringList shown = addDatabase(QStringLiteral("test3"), QStringLiteral("Gone"));
  ASSERT_EQ(shown.size(), 2);
  EXPECT_TRUE(shown.front().startsWith(QStringLiteral("Database 'test3' cannot be created"))) << shown.front().toStdString();
  EXPECT_TRUE(shown.front().contains(QStringLiteral("'Gone'")));
  EXPECT_EQ(rowsNamed(QStringLiteral("test3")), 0);
  EXPECT_EQ(dataEntries(), before);
}

// On the server the database is made by the schema, its first names in the user's language (here
// Danish), and the data folder is still copied; a server that refuses the account: its reason
// without the password, then 1151, and neither a folder nor a row is left.
TEST_F(Databases, OnTheServerTheNewDatabaseSpeaksTheUsersLanguage) {
  const auto pg = fixture::pgServer();
  if (!pg) {
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "no PostgreSQL server";
    GTEST_SKIP() << "no PostgreSQL server";
  }
  struct Restore {
    ~Restore() {
      TOV::StateOwner::writer().installation().SQLServer = false;
      TOV::StateOwner::writer().logOn().LanguageId = 5000;
    }
  } restore;
  TOV::StateOwner::writer().installation().SQLServer = true;
  TOV::StateOwner::writer().installation().SQLServerName = pg->host + u':' + QString::number(pg->port);
  TOV::StateOwner::writer().installation().SQLServerUserName = pg->user;
  TOV::StateOwner::writer().installation().SQLServerUserPassword = QStringLiteral("Secret-h44");
  TOV::StateOwner::writer().logOn().LanguageId = 0;
  const QString name = QStringLiteral("h44_%1").arg(QCoreApplication::applicationPid());
  bool listDisabled = false;
  desktoptest::onModal(QStringLiteral("frmAddDatabase"), [&](QWidget* w) {
    listDisabled = !static_cast<frmAddDatabase*>(w)->cboDatabases()->isEnabled();
    w->close();
  });
  main_->mprocRunTool(QStringLiteral("NewDatabase"));
  EXPECT_TRUE(listDisabled);
  EXPECT_EQ(addDatabase(name, {}), QStringList());
  {
    ado::Connection made(TOV::serverConnectionString(name));
    EXPECT_EQ(made.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVUserGroupFolder WHERE SeqNumber = 1")).toString(),
              QStringLiteral("Administratorer"));
    EXPECT_EQ(made.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVDocumentFolder WHERE SeqNumber = 1")).toString(),
              QStringLiteral("Dokumenter"));
    // The welcome item is Danish, and of the Danish news that its users read.
    EXPECT_EQ(made.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline = 'Velkommen til Sorvani' "
                                                "AND TOVLanguage = 0")).toInt(),
              1);
    EXPECT_EQ(made.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVNews")).toInt(), 1);
    EXPECT_EQ(made.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUser")).toInt(), 1);
    made.Close();
  }
  fixture::dropPgDatabase(*pg, name);
  EXPECT_EQ(rowsNamed(name), 1);
  EXPECT_TRUE(QDir(data(name)).exists());

  TOV::StateOwner::writer().installation().SQLServerUserName = QStringLiteral("nobody_h44");
  const QStringList before = dataEntries();
  const QStringList shown = addDatabase(QStringLiteral("h44_refused"), {});
  ASSERT_EQ(shown.size(), 3);
  EXPECT_FALSE(shown[0].contains(QStringLiteral("Secret-h44")));
  EXPECT_EQ(shown[1], QStringLiteral("Databasen 'h44_refused' kan ikke oprettes"));  // in her language too
  EXPECT_EQ(shown[2], QStringLiteral("(stayed open)"));
  EXPECT_EQ(rowsNamed(QStringLiteral("h44_refused")), 0);
  EXPECT_EQ(dataEntries(), before);
}

// Choosing "test2" asks for a log-on to it; Cancel keeps the database and the user, the list
// stays open; the log-on then switches the client, and the status bar shows it.
TEST_F(Databases, SelectDatabaseSwitchesOnlyAfterALogOn) {
  GFUNC::gprocMakeDataFolder(data(), QStringLiteral("Standard"), QStringLiteral("test2"), [](const GFUNC::Swap& swap) {
    GFUNC::gprocRegisterDatabase(TOV::installation().DatabasesConnectionString, QStringLiteral("test2"), 0, QStringLiteral("Admin: Admin"), swap);
  });
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("SelectDatabase")));
  QStringList listed;
  QString startRow;
  bool stayedAfterCancel = false, closedAfterLogOn = false;
  desktoptest::onModal(QStringLiteral("frmDatabases"), [&](QWidget* w) {
    auto* list = static_cast<frmDatabases*>(w);
    QTreeWidget* grid = list->grdDatabases();
    const int name = 2;  // SeqNumber, Folder, Name, SystemDB after the icon column
    for (int i = 0; i < grid->topLevelItemCount(); ++i) listed << grid->topLevelItem(i)->text(name + 1);
    startRow = grid->currentItem() ? grid->currentItem()->text(name + 1) : QString();
    desktoptest::saveScreenshot(w, QStringLiteral("databases-list"));
    grid->setCurrentItem(grid->topLevelItem(1));
    desktoptest::onModal(QStringLiteral("frmAuthenticate"), [](QWidget* a) { desktoptest::click(a, QStringLiteral("cmdCancel")); });
    list->mprocSelectDatabase();
    stayedAfterCancel = w->isVisible() && TOV::logOn().CurrentDatabaseName == QLatin1String("Standard");
    desktoptest::onModal(QStringLiteral("frmAuthenticate"), [](QWidget* a) {
      desktoptest::setText(a, QStringLiteral("txtUserId"), QStringLiteral("Admin"));
      desktoptest::setText(a, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
      desktoptest::click(a, QStringLiteral("cmdOK"));
    });
    list->mprocSelectDatabase();
    closedAfterLogOn = !w->isVisible();
    if (!closedAfterLogOn) w->close();
  });
  main_->mprocRunTool(QStringLiteral("SelectDatabase"));
  EXPECT_EQ(listed, (QStringList{"Standard", "test2"}));
  EXPECT_EQ(startRow, QStringLiteral("Standard"));
  EXPECT_TRUE(stayedAfterCancel);
  EXPECT_TRUE(closedAfterLogOn);
  EXPECT_EQ(TOV::logOn().CurrentDatabaseName, QStringLiteral("test2"));
  EXPECT_EQ(TOV::logOn().ConnectionString, schema::dataConnectionString(inst_.prefix(), QStringLiteral("test2")));
  EXPECT_EQ(main_->pane(QStringLiteral("Database"))->text(), QStringLiteral("test2"));
}

// Only system databases in the catalogue: the list is empty and Select does nothing.
TEST_F(Databases, ACatalogueOfSystemDatabasesListsNothing) {
  catalogue().Execute(QStringLiteral("UPDATE TOVDatabase SET SystemDB = 1"));
  frmDatabases list(main_.get());
  list.mprocSetCurrentDB(TOV::logOn().CurrentDatabaseName);
  list.mprocPopulateGrid();
  EXPECT_EQ(list.grdDatabases()->topLevelItemCount(), 0);
  list.mprocSelectDatabase();
  EXPECT_EQ(TOV::logOn().CurrentDatabaseName, QStringLiteral("Standard"));
}

// The user's row of the settings, as the settings database holds it.
QVariantList settingsRow() {
  QVariantList out;
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT * FROM TOVUserSetting ORDER BY SeqNumber"), TOV::installation().AppConnectionString);
  for (; !rs.Eof(); rs.MoveNext())
    for (int i = 0; i < rs.Fields().Count(); ++i) out << rs.value(i);
  rs.Close();
  return out;
}

// OK without a change stores nothing; a new language is stored, 446 told, and the running
// client keeps its language; the tool-tip switch reaches the main window's bars at once; a new
// start-up database is only what the next log-on opens.
TEST_F(Databases, OptionsStoreOnlyWhatChanged) {
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("Options")));
  QStringList shown;
  const auto options = [&](const std::function<void(QWidget*)>& change) {
    Messages messages;
    desktoptest::onModal(QStringLiteral("frmOptions"), [&](QWidget* w) {
      change(w);
      desktoptest::click(w, QStringLiteral("cmdOK"));
    });
    main_->mprocRunTool(QStringLiteral("Options"));
    shown = messages.texts;
  };
  GFUNC::gprocMakeDataFolder(TOV::installation().DataPath, QStringLiteral("Standard"), QStringLiteral("test2"), [](const GFUNC::Swap& swap) {
    GFUNC::gprocRegisterDatabase(TOV::installation().DatabasesConnectionString, QStringLiteral("test2"), 0, QStringLiteral("Admin: Admin"), swap);
  });
  const QVariantList before = settingsRow();
  bool largeDisabled = false;
  QStringList tabs, languages;
  QString language, startup;
  options([&](QWidget* w) {
    largeDisabled = !w->findChild<QCheckBox*>(QStringLiteral("chkLargeToolbarIcons"))->isEnabled();
    auto* list = w->findChild<QComboBox*>(QStringLiteral("cboLanguage"));
    for (int i = 0; i < list->count(); ++i) languages << list->itemText(i);
    language = list->currentText();
    startup = w->findChild<QComboBox*>(QStringLiteral("cboStartupDatabase"))->currentText();
    auto* pages = w->findChild<QTabWidget*>(QStringLiteral("ssOptions"));
    pages->setCurrentIndex(3);
    desktoptest::saveScreenshot(w, QStringLiteral("options-startup"));
    pages->setCurrentIndex(0);
    auto* t = w->findChild<QTabWidget*>(QStringLiteral("ssOptions"));
    for (int i = 0; i < t->count(); ++i)
      if (t->isTabVisible(i)) tabs << t->tabText(i);
  });
  EXPECT_TRUE(largeDisabled);
  EXPECT_EQ(languages.size(), 6);
  EXPECT_TRUE(languages.contains(QStringLiteral("da")));
  EXPECT_EQ(language, QStringLiteral("en-us"));
  EXPECT_EQ(startup, QStringLiteral("Standard"));
  EXPECT_EQ(tabs, (QStringList{"General", "Startup"}));
  EXPECT_EQ(shown, QStringList());
  EXPECT_EQ(settingsRow(), before);

  const bool tips = TOV::userSettings().ShowToolTip;
  options([&](QWidget* w) {
    desktoptest::setText(w, QStringLiteral("cboLanguage"), QStringLiteral("da"));
    w->findChild<QCheckBox*>(QStringLiteral("chkToolTip"))->setChecked(!tips);
    desktoptest::setText(w, QStringLiteral("cboStartupDatabase"), QStringLiteral("test2"));
    desktoptest::saveScreenshot(w, QStringLiteral("options-general"));
  });
  EXPECT_EQ(shown, QStringList{"The change of language will take effect next time you start Sorvani"});
  EXPECT_EQ(ado::Connection(TOV::installation().AppConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT TOVLanguage.Name FROM TOVUserSetting JOIN TOVLanguage ON "
                                              "TOVLanguage.SeqNumber = TOVUserSetting.Language WHERE TOVUser = ?"),
                               {TOV::logOn().CurrentUser})
                .toString(),
            QStringLiteral("da"));
  EXPECT_EQ(TOV::logOn().LanguageName, QStringLiteral("en-us"));
  EXPECT_EQ(TOV::userSettings().ShowToolTip, !tips);
  EXPECT_EQ(main_->commandBar()->ownToolTips(), !tips);
  // The next log-on opens test2; this one goes on in Standard.
  EXPECT_EQ(ado::Connection(TOV::installation().AppConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT TOVDatabase FROM TOVUserSetting WHERE TOVUser = ?"), {TOV::logOn().CurrentUser})
                .toInt(),
            catalogue().ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVDatabase WHERE Name = 'test2'")).toInt());
  EXPECT_EQ(TOV::logOn().CurrentDatabaseName, QStringLiteral("Standard"));
  EXPECT_EQ(TOV::logOn().ConnectionString, schema::dataConnectionString(inst_.prefix(), QStringLiteral("Standard")));
}

// The theme list selects "metro" only for exactly that name.
TEST(ThemeList, SelectsMetroOnlyForItsExactName) {
  QComboBox combo;
  for (const auto& [current, selected] : {std::pair{"metro", "metro"}, {"Metro", "metrodark"}, {"", "metrodark"}}) {
    GFUNC::gprocPopulateThemeList(&combo, QLatin1String(current));
    EXPECT_EQ(combo.count(), 2);
    EXPECT_EQ(combo.currentText(), QLatin1String(selected)) << current;
  }
}

}  // namespace
