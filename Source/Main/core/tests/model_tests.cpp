// The program model from a small tovappl fixture, the session properties handed to the
// entry objects (recorded by name and order), and the session set-up on both engines.
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>
#include <QDynamicPropertyChangeEvent>
#include <QLabel>

#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"

using desktoptest::Installation;

namespace {

// An entry object that records the names set on it, in order.
class Recording : public QObject {
 public:
  // Static, because the object is created through its ProgId and the test needs the names without
  // reaching the instance. It outlives the objects, so a test clears it first.
  static inline QStringList names;
  // Gives the object its properties while ready_ is still false, so these first settings are not
  // recorded. Qt sends no change event when a dynamic property gets the value it already has; the
  // placeholder "unset" therefore lets even an empty string arrive later as a change.
  Recording() {
    for (const char* n : {"ConnectionString", "AppConnectionString", "DatabasesConnectionString",
                          "ApplicationsConnectionString", "CurrentUser", "CurrentUserId", "CurrentUserName",
                          "Documentpath", "LanguageId", "LogOperations", "SQLServer", "CurrentDatabase", "DataPath",
                          "AdvancedApproval", "NotifyApprovers", "MailApprovers",
                          "MailApproversWhenReadyForSystemApproval", "NotifyWhenCommentAdded",
                          "NotifyWhenResponseAdded", "NotifyWhenApprovalStopped", "VersionInfo", "MailSystem",
                          "ProfileName", "ProfilePassword", "IPAddress", "Port", "From", "SMTPAuthentication",
                          "SMTPUserName", "SMTPUserPassword", "SecureDocuments", "DebugMode", "TransferActions",
                          "RequiredReading", "Views"})
      setProperty(n, QStringLiteral("unset"));
    ready_ = true;
  }
  // Qt sends this event synchronously from setProperty, so the names are appended in the order in
  // which they are set. The event still goes on to QObject.
  bool event(QEvent* e) override {
    if (ready_ && e->type() == QEvent::DynamicPropertyChange)
      names << QString::fromLatin1(static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName());
    return QObject::event(e);
  }

 private:
  // Separates the constructor's own settings from those made by the program afterwards.
  bool ready_ = false;
};

// Registers the class during static initialization, before a test runs, so that the ProgId can be
// created directly and named in the rows of TOVObject.
const com::Registrar<Recording> kRecording("TOVCRecording.Application");

// The part expected for every module in the cases below. The order counts, since the lists are
// compared element by element.
const QStringList kCommon = {"ConnectionString", "AppConnectionString", "DatabasesConnectionString",
                             "ApplicationsConnectionString", "CurrentUser", "CurrentUserId", "CurrentUserName",
                             "Documentpath", "LanguageId", "LogOperations", "SQLServer"};

// A module number and the names expected after the common ones for it.
struct PropertiesCase {
  int module;
  QStringList own;
};

class SessionProperties : public ::testing::TestWithParam<PropertiesCase> {};

TEST_P(SessionProperties, AreSetByNameInTheOrderOfTheTable) {
  Installation inst;
  inst.logOnAsAdmin();
  // The list is shared by all cases of the suite, so names left by an earlier module would stand
  // in front of these.
  Recording::names.clear();
  const TOV::Obj o = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCRecording.Application"),
                                                        static_cast<std::uint8_t>(GetParam().module));
  // Module 20, for example, must give the 11 common names followed by its own 2, and module 2
  // exactly the 11. An additional, missing or displaced name fails.
  EXPECT_EQ(Recording::names, kCommon + GetParam().own);
  EXPECT_EQ(o.get(QStringLiteral("CurrentUserId")).toString(), QStringLiteral("Admin"));
  EXPECT_EQ(o.get(QStringLiteral("LanguageId")).toInt(), 5000);
}

// The last argument names the cases after their module, such as Module17. GoogleTest wants these
// names unique, so a module can stand in the list only once.
INSTANTIATE_TEST_SUITE_P(
    Modules, SessionProperties,
    ::testing::Values(
        PropertiesCase{17, {"AdvancedApproval", "NotifyApprovers", "MailApprovers",
                            "MailApproversWhenReadyForSystemApproval", "NotifyWhenCommentAdded",
                            "NotifyWhenResponseAdded", "NotifyWhenApprovalStopped", "VersionInfo", "MailSystem",
                            "ProfileName", "ProfilePassword", "IPAddress", "Port", "From", "SMTPAuthentication",
                            "SMTPUserName", "SMTPUserPassword", "SecureDocuments", "DebugMode", "TransferActions"}},
        PropertiesCase{20, {"NotifyWhenCommentAdded", "NotifyWhenResponseAdded"}},
        PropertiesCase{21, {"NotifyWhenCommentAdded", "NotifyWhenResponseAdded", "RequiredReading"}},
        PropertiesCase{2, {}}, PropertiesCase{40, {"CurrentDatabase", "DataPath"}}),
    [](const auto& info) { return "Module" + std::to_string(info.param.module); });

// A fixture of groups, programs and classes in the installation's application database.
class ProgramModel : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    ado::Connection c(inst_.appConnectionString());
    // Removes the rows the installation came with, so that the counts and slots in the tests
    // depend on the rows below alone.
    for (const char* t : {"TOVProgramGroup", "TOVProgram", "TOVObject"}) c.Execute(QStringLiteral("DELETE FROM ") + t);
    // The entries 1, 4 and 8 leave gaps on purpose. The fourth group is invisible and the fifth
    // has Entry 0, the two reasons for a group to be left out.
    c.Execute(QStringLiteral("INSERT INTO TOVProgramGroup (SeqNumber, Name, Entry, Visible) VALUES "
                             "(1, '1600', 1, 1), (2, '1602', 4, 1), (3, '1604', 8, 1), (4, '1601', 2, 0), (5, '1603', 0, 1)"));
    // Programs refer to these rows by SeqNumber, not by Id: Object=3 means the row with Id 16. The
    // fourth row has no Tools, to show how a Null is read.
    c.Execute(QStringLiteral("INSERT INTO TOVObject (SeqNumber, Id, ProgId, Tools, Image) VALUES "
                             "(1, 17, 'TOVCRecording.Application', 'a', 0), (2, 18, 'TOVCDocument.Folders', 'f', 0), "
                             "(3, 16, 'TOVCDocument.Document', 'd', 40), (4, 29, 'TOVCDocument.Actions', NULL, 41)"));
  }
  // Adds a visible program; more may hold one further column as "Column=value". "Object=3" is
  // split at the first equals sign, so ", Object" joins the column list and ", 3" the values.
  // Without it both places stay empty and the column keeps the table's default. The value goes
  // into the SQL text as it stands, while the four numbers are bound to the question marks in
  // their order.
  void program(int seq, int id, int group, int entry, const QString& more = {}) {
    ado::Connection(inst_.appConnectionString())
        .Execute(QStringLiteral("INSERT INTO TOVProgram (SeqNumber, Id, Caption, ProgramGroup, Entry, Visible, Icon, "
                                "MenuBar, ToolBars%1) VALUES (?, ?, 1611, ?, ?, 1, 21, '', ''%2)")
                     .arg(more.isEmpty() ? QString() : QStringLiteral(", ") + more.section(u'=', 0, 0),
                          more.isEmpty() ? QString() : QStringLiteral(", ") + more.section(u'=', 1)),
                 {seq, id, group, entry});
  }
  // GoogleTest builds a new fixture object for each test, so changes to the tables do not reach
  // the next test.
  Installation inst_;
};

TEST_F(ProgramModel, SlotsGapsAndDefaults) {
  program(1, 17, 1, 1, QStringLiteral("Application=1"));
  program(2, 19, 1, 2, QStringLiteral("Object2=3"));                 // Object Null: no object types
  program(3, 21, 1, 3, QStringLiteral("Object=3"));                  // one object type
  program(4, 20, 1, 4, QStringLiteral("ProgramType=3"));
  // program() takes one further column only, so the rest is set here. Object2 = 99 names no row,
  // while Object and Object3 do, which puts the gap in the middle.
  ado::Connection(inst_.appConnectionString())
      .Execute(QStringLiteral("UPDATE TOVProgram SET Object = 3, Object2 = 99, Object3 = 4, Folder = 2 WHERE SeqNumber = 1"));
  // The model is read from the tables at this call, so the rows must be complete before it.
  GPROC::gprocLoadProgramGroups();
  const auto& groups = TOV::logOn().ProgramGroups;
  ASSERT_EQ(groups.size(), 4u);  // slot 0, Entry 1, 4 and 8 (the invisible and Entry 0 groups are not read)
  EXPECT_EQ(groups[1]->Entry, 1);
  // The slots follow the order of Entry without its gaps: Entry 8 stands in slot 3.
  EXPECT_EQ(groups[3]->Entry, 8);
  const auto programs = groups[1]->Programs();
  // The programs are counted from 0, with no spare slot in front as the groups have, so four rows
  // give four elements.
  ASSERT_EQ(programs.size(), 4u);
  const auto& first = *programs[0];
  EXPECT_EQ(first.ProgramId, 17);
  EXPECT_EQ(first.ProgramType, 2);  // Null
  EXPECT_EQ(first.Name, QStringLiteral("Draft documents"));
  EXPECT_EQ(first.AppProgId, QStringLiteral("TOVCRecording.Application"));
  EXPECT_EQ(first.AppTools, QStringLiteral("a"));
  EXPECT_EQ(first.FolderProgId, QStringLiteral("TOVCDocument.Folders"));
  // The ProgId is registered by this file, so the load could create the entry object itself.
  EXPECT_FALSE(first.Application.isNothing());
  EXPECT_EQ(first.Permissions, 5);
  const auto tools = first.ObjectTools();
  ASSERT_EQ(tools.size(), 3u);  // the second entry names no row and stays empty
  EXPECT_EQ(tools[0].Id, 16);
  EXPECT_EQ(tools[0].Icon, 40);
  EXPECT_EQ(tools[1].Id, 0);
  EXPECT_TRUE(tools[1].ObjectProgId.isEmpty());
  EXPECT_EQ(tools[2].Id, 29);
  // Tools is Null in that row and is read as an empty text.
  EXPECT_TRUE(tools[2].ObjectTools.isEmpty());
  EXPECT_EQ(programs[1]->ObjectTools().size(), 1u);  // one empty slot: no object types
  EXPECT_EQ(programs[1]->ObjectTools()[0].Id, 0);
  // This program names no Application row, so no entry object is created, and that is no error.
  EXPECT_TRUE(programs[1]->Application.isNothing());
  EXPECT_TRUE(programs[1]->FolderProgId.isEmpty());
  EXPECT_EQ(programs[2]->ObjectTools().size(), 1u);
  EXPECT_EQ(programs[2]->ObjectTools()[0].Id, 16);
  EXPECT_EQ(programs[3]->ProgramType, 3);
  // A group without visible programs keeps its empty slot.
  EXPECT_EQ(groups[2]->Programs().size(), 1u);
  // The single slot left in an empty group is not taken for a program.
  EXPECT_EQ(groups[2]->GetFirstProgram(), nullptr);
  EXPECT_EQ(GPROC::gfuncFindProgramByType(3)->ProgramId, 20);
  // The search returns the very object held by the group, not a second one with the same id.
  EXPECT_EQ(GPROC::gfuncFindProgramById(21), programs[2]);
  EXPECT_EQ(GPROC::gfuncFindProgramById(99), nullptr);
  EXPECT_TRUE(TOV::logOn().CurrentUserIsAdmin);
}

// Program 50 is listed only while required reading is on; program 22 is there either way.
TEST_F(ProgramModel, HandbookUsersOnlyWithRequiredReading) {
  program(1, 50, 1, 1);
  program(2, 22, 1, 2);
  for (const bool required : {false, true}) {
    TOV::StateOwner::writer().application().RequiredReading = required;
    // The second round loads again in the same session, so the new setting shows only if the load
    // builds the groups anew.
    GPROC::gprocLoadProgramGroups();
    const auto programs = TOV::StateOwner::writer().logOn().ProgramGroups[1]->Programs();
    EXPECT_EQ(programs.size(), required ? 2u : 1u);
    // Program 22 has Entry 2 and stands after program 50 with Entry 1, so it is last in both
    // rounds.
    EXPECT_EQ(programs.back()->ProgramId, 22);
  }
}

TEST_F(ProgramModel, FailuresStopTheLoad) {
  // (The program table's own required columns are NOT NULL in the schema.)
  const char* const cases[][2] = {
      {"UPDATE TOVProgram SET Application = 5", "Nobody.Application"},  // no component registers it
      {"UPDATE TOVObject SET Image = NULL WHERE SeqNumber = 3", "TOVObject.Image"},
      {"UPDATE TOVObject SET ProgId = NULL WHERE SeqNumber = 3", "TOVObject.ProgId"},
  };
  // Refers to object row 3, the row that the second and third case damage.
  program(1, 21, 1, 1, QStringLiteral("Object=3"));
  ado::Connection c(inst_.appConnectionString());
  // This row does no harm until the first case points the program at it.
  c.Execute(QStringLiteral("INSERT INTO TOVObject (SeqNumber, Id, ProgId, Image) VALUES (5, 21, 'Nobody.Application', 0)"));
  for (const auto& b : cases) {
    SCOPED_TRACE(b[0]);
    c.Execute(QString::fromLatin1(b[0]));
    try {
      GPROC::gprocLoadProgramGroups();
      // Reached only when the load returns normally; it must throw.
      ADD_FAILURE() << "no error";
    } catch (const com::Error& e) {
      // The description has to name the culprit: the ProgId nobody registers, or the table and
      // column that are Null.
      EXPECT_TRUE(e.description().contains(QLatin1String(b[1]))) << e.description().toStdString();
    }
    // Both repairs run after each case, so that the next one meets its own damage alone.
    c.Execute(QStringLiteral("UPDATE TOVProgram SET Application = NULL"));
    c.Execute(QStringLiteral("UPDATE TOVObject SET Image = 40, ProgId = 'TOVCDocument.Document' WHERE SeqNumber = 3"));
  }
}

TEST(SessionSetUp, AMissingDatabaseIsRefusedAndTheRunningSessionKept) {
  Installation inst;
  inst.logOnAsAdmin();
  // Kept for the comparison: a refused set-up must not leave a half-changed session behind.
  const QString before = TOV::logOn().ConnectionString;
  int messages = 0;
  // One name without a database, and one that would lead out of the data folder.
  for (const char* name : {"Other", "../x"}) {
    // Registered anew in each round, before the call that raises the box.
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&messages](QWidget* box) {
      ++messages;
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
    EXPECT_FALSE(TOV::gprocSetupSession(QLatin1String(name), true));
    EXPECT_EQ(TOV::logOn().ConnectionString, before);
    EXPECT_EQ(TOV::logOn().CurrentDatabaseName, QStringLiteral("Standard"));
    EXPECT_FALSE(TOV::endRequested());
  }
  // One message for each of the two names.
  EXPECT_EQ(messages, 2);
  EXPECT_EQ(TOV::logOn().DocumentPath, inst.prefix() + QStringLiteral("/data/Standard/documents"));
  EXPECT_TRUE(TOV::logOn().HelpFile.endsWith(QStringLiteral("/help/SORVANIen-us.chm")));
}

// The session on the server: the connection built from the configured server and account, or
// the start command when it is a connection string of this system; never a password in the log.
TEST(SessionSetUp, OnPostgreSqlTheLogShowsNoPasswordAndEntryObjectsWork) {
  const auto pg = fixture::pgServer();
  if (!pg) {
    // On a build server a missing PostgreSQL is a failure, so that the test cannot drop out
    // unnoticed; elsewhere it is skipped.
    if (qEnvironmentVariable("CI") == u"true") FAIL() << "no PostgreSQL server";
    GTEST_SKIP() << "no PostgreSQL server";
  }
  Installation inst;
  const QString name = fixture::createPgDatabase(*pg, QStringLiteral("tov"));
  schema::createDatabase(schema::Kind::Data, fixture::pgConnectionString(*pg, name));
  // The first round takes the connection from the server settings, the second from the start
  // command.
  for (const bool startCommand : {false, true}) {
    inst.logOnAsAdmin();
    TOV::StateOwner::writer().installation().SQLServer = true;
    TOV::StateOwner::writer().installation().SQLServerName = pg->host + u':' + QString::number(pg->port);
    TOV::StateOwner::writer().installation().SQLServerUserName = pg->user;
    // With an empty password the log check below would fail for nothing, because every text
    // contains the empty string. A made-up password gives it something to look for.
    TOV::StateOwner::writer().installation().SQLServerUserPassword = pg->password.isEmpty() ? QStringLiteral("unused-secret") : pg->password;
    inst.configuration().setStartCommand(startCommand ? fixture::pgConnectionString(*pg, name) : QString());
    // In the second round the name passed is "Standard", yet the connection must end in the
    // database of the start command. That shows which of the two decides.
    ASSERT_TRUE(TOV::gprocSetupSession(startCommand ? QStringLiteral("Standard") : name, true));
    ado::Connection c(TOV::logOn().ConnectionString);
    EXPECT_TRUE(c.isServer());
    EXPECT_EQ(c.info().database, name);
    const TOV::Obj draft = TOV::gfuncCreateProgramApplication(QStringLiteral("TOVCDocument.ApplicationDraft"), 17);
    // The entry object must get the session's own connection string, not one built separately.
    EXPECT_EQ(draft.get(QStringLiteral("ConnectionString")).toString(), TOV::logOn().ConnectionString);
    const QString log = inst.logLines().join(u'\n');
    EXPECT_TRUE(log.contains(QStringLiteral("SetupSession. ConnectionString = ")));
    EXPECT_FALSE(log.contains(TOV::installation().SQLServerUserPassword));
    // Skipped for an empty password, which contains() would find in every log.
    if (!pg->password.isEmpty()) {
      EXPECT_FALSE(log.contains(pg->password));
    }
    // Clears the program's state between the rounds; each one logs on and fills in the server
    // settings again.
    Installation::resetProgram();
  }
  // A start command of another provider is not used: the message says so.
  inst.logOnAsAdmin();
  TOV::StateOwner::writer().installation().SQLServer = true;
  TOV::StateOwner::writer().installation().SQLServerName = pg->host + u':' + QString::number(pg->port);
  TOV::StateOwner::writer().installation().SQLServerUserName = pg->user;
  TOV::StateOwner::writer().installation().SQLServerUserPassword = pg->password;
  // A connection string for another database system. The set-up has to report it and still succeed
  // with the server settings above.
  inst.configuration().setStartCommand(QStringLiteral("Provider=sqloledb;Data Source=x;Password=p"));
  QString message;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&message](QWidget* box) {
    message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  ASSERT_TRUE(TOV::gprocSetupSession(name, true));
  EXPECT_TRUE(message.contains(QStringLiteral("start command")));
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString).info().database, name);
  // PostgreSQL refuses to drop a database that still has connections, so the program is reset
  // before the drop.
  Installation::resetProgram();
  fixture::dropPgDatabase(*pg, name);
}

// The path helpers: the last path component, one rule whether the file exists or not (a point
// in a folder's name is no extension); no short names, so a long name is the path itself.
TEST(Files, PathHelpersAndUniqueNames) {
  fixture::TempDir dir;
  const QString folder = dir.path() + u'/';
  // The two values can overlap or lose characters. ".profile" has the extension "profile" and
  // still keeps its whole name as base; "trailing." has no extension and loses the point; in
  // "x/y.TXT " the blank at the end goes and the capitals stay. Of several points only the last
  // one separates, so "plan.rev2.doc" gives "plan.rev2".
  struct {
    const char* path;  // inside the temporary folder
    const char* extension;
    const char* base;
  } cases[] = {{"a.b/file", "", "file"},          {"rev1.2/plan", "", "plan"}, {"plan.rev2.doc", "doc", "plan.rev2"},
               {"noext", "", "noext"},            {"x/y.TXT ", "TXT", "y"},    {".profile", "profile", ".profile"},
               {"trailing.", "", "trailing"}};
  // The first round runs before a file is written, the second creates each file first; both must
  // give the same answers.
  for (const bool exists : {false, true}) {
    for (const auto& c : cases) {
      const QString path = folder + QLatin1String(c.path);
      if (exists) {
        // The folder must exist before the file can be written: "rev1.2/plan" needs "rev1.2".
        QDir().mkpath(QFileInfo(path).absolutePath());
        GFILE::gprocWriteTextFile(path, QStringLiteral("x"));
      }
      EXPECT_EQ(GFILE::gfuncGetExtension(path), QLatin1String(c.extension)) << c.path << exists;
      EXPECT_EQ(GFILE::gfuncGetExtensionFromName(path), QLatin1String(c.extension)) << c.path;
      EXPECT_EQ(GFILE::gfuncGetBaseName(path).trimmed(), QLatin1String(c.base)) << c.path << exists;
      EXPECT_EQ(GFILE::gfuncGetBaseNameFromPath(path).trimmed(), QLatin1String(c.base)) << c.path;
    }
  }
  EXPECT_EQ(GFILE::gfuncGetBaseNameFromPath(QStringLiteral("noext")), QStringLiteral("noext"));
  EXPECT_EQ(GFILE::gfuncGetLongPathName(folder + QStringLiteral("a.b/file")), folder + QStringLiteral("a.b/file"));
  GFILE::gprocWriteTextFile(folder + QStringLiteral("copy (1) of t.doc"), QStringLiteral("1"));
  GFILE::gprocWriteTextFile(folder + QStringLiteral("copy (2) of t.doc"), QString());
  // The percent sign stands for the counter. Numbers 1 and 2 are taken, the second by an empty
  // file, so the first free name has 3.
  EXPECT_EQ(GFILE::gfuncUniqueFileName(QStringLiteral("t.doc"), folder, QStringLiteral("copy (%) of ")),
            folder + QStringLiteral("copy (3) of t.doc"));
  EXPECT_EQ(GFILE::gfuncReadTextFile(folder + QStringLiteral("copy (2) of t.doc")), QString());
  // A move onto an existing file is refused, even though that file is empty, and the source keeps
  // its contents.
  EXPECT_FALSE(GFILE::gfuncMoveFile(folder + QStringLiteral("copy (1) of t.doc"), folder + QStringLiteral("copy (2) of t.doc")));
  EXPECT_EQ(GFILE::gfuncReadTextFile(folder + QStringLiteral("copy (1) of t.doc")), QStringLiteral("1"));
  EXPECT_TRUE(GFILE::gfuncMoveFile(folder + QStringLiteral("copy (1) of t.doc"), folder + QStringLiteral("moved")));
  GFILE::gprocCreateFolder(folder + QStringLiteral("sub"));
  GFILE::gprocWriteTextFile(folder + QStringLiteral("sub/f"), QStringLiteral("x"));
  // Creating a folder that already exists empties it: the file written just before is gone
  // afterwards. Callers must not use this to make sure that a folder is there.
  GFILE::gprocCreateFolder(folder + QStringLiteral("sub"));
  EXPECT_FALSE(GFILE::gfuncFileExists(folder + QStringLiteral("sub/f")));
  // Only the part after the bar gives the patterns, with blanks in place of the semicolons. The
  // patterns already in the description are not repeated, and the bar at the end adds no second
  // filter.
  EXPECT_EQ(GCMNCTRL::qtFilter(QStringLiteral("Tiff files (*.tif;*.tiff)|*.tif;*.tiff|")), QStringLiteral("Tiff files (*.tif *.tiff)"));
}

}  // namespace


namespace {
TEST(TipOfTheDay, ClearingTheBoxStoresTheSettingAtOnce) {
  Installation inst;
  inst.logOnAsAdmin();
  ASSERT_TRUE(TOV::userSettings().ShowTipOfTheDay);  // a user without stored settings
  frmTip tip;
  auto* box = tip.findChild<QCheckBox*>(QStringLiteral("chkLoadTipsAtStartup"));
  ASSERT_TRUE(box->isChecked());
  tip.show();
  // Clicks near the left edge, on the box itself; the middle of a wide check box can lie beyond
  // its text, where a click does nothing.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
  EXPECT_FALSE(TOV::userSettings().ShowTipOfTheDay);
  // A second settings object, so that the value comes from the database and not from the settings
  // in memory, which the line above has already checked.
  TOV::Obj stored = TOV::Obj::create(QStringLiteral("TOVCApplication.UserSettings"));
  stored.put(QStringLiteral("AppConnectionString"), TOV::installation().AppConnectionString);
  stored.put(QStringLiteral("DatabasesConnectionString"), TOV::installation().DatabasesConnectionString);
  stored.put(QStringLiteral("ApplicationsConnectionString"), TOV::installation().ApplicationsConnectionString);
  // The connections and the user must be set before LoadUserSettings, which takes no arguments of
  // its own.
  stored.put(QStringLiteral("TOVUser"), 1);
  stored.call(QStringLiteral("LoadUserSettings"));
  EXPECT_FALSE(stored.get(QStringLiteral("ShowTipOfTheDay")).toBool());
}
}  // namespace
