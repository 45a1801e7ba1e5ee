// The log component on both engines: the names of operations and object types in three
// languages, both list forms, the standard folders, the counts, emptying, export and import, and
// the refusals of bad paths, files, sorts and callers.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "client/TOVCLog/application.h"
#include "client/TOVCLog/folder.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace {

using TOVCLog::Application;
using TOVCLog::Folder;
using TOVCLog::Folders;
using TOVCLog::Logs;

// Runs the log client against a real database, once for each engine the suite is instantiated
// with. SetUp stores a list view and a user's folder and creates the entry object through its COM
// name. The tests then put rows straight into the tables, act through Application, Folders, Folder
// and Logs, and check both the returned values and the stored rows. Expected counts depend on
// exactly which rows a test has added, including the log rows that emptying, export and import
// write themselves, so a change to fill() or entry() shifts numbers in several tests.
class LogClient : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    // Without a database app stays null and userFolder stays 0.
    if (!db().available()) return;
    ASSERT_TRUE(exports.isValid());
    // View 1 of module 41 supplies the query that Logs::View and Search run; it is stored before
    // the entry object is created and its views are asked for.
    addView(41, userNumber(), 1, QStringLiteral("Two years"), QStringLiteral("View_Log2Year"));
    app = com::createAs<Application>(QStringLiteral("TOVCLog.Application"), session());
    app->Views();
    userFolder = servertest::insert(cs(), QStringLiteral("TOVLogFolder"), {{"Folder", 0}, {"Name", "Mine"}});
  }
  // An entry of today.
  std::int32_t entry(std::int32_t folder, int operation, int objectType, const QString& by = QStringLiteral("ann - Ann"),
                     const QString& what = QStringLiteral("Thing")) {
    // Inserted directly, because Log::Save does nothing. The date lies one minute back; just after
    // midnight that is yesterday, which the notifications still cover.
    return servertest::insert(cs(), QStringLiteral("TOVLog"),
                              {{"Folder", folder},
                               {"Object", 7},
                               {"ObjectType", objectType},
                               {"ObjectString", what},
                               {"OperationDate", QDateTime::currentDateTime().addSecs(-60)},
                               {"OperatedBy", by},
                               {"Operation", operation},
                               {"Changes", QStringLiteral("<p>changed</p>")},
                               {"Master", true}});
  }
  // Entries of the operations 0, 20, 21, 32 and the object types 44, 47, 52 in the four standard
  // folders and the user's folder.
  void fill() {
    // Six entries: two in folder 1, one each in folders 2, 3 and 4, and one in the user's folder.
    // The counts expected further down are built on this split.
    entry(1, 0, 47);
    entry(1, 20, 52);
    entry(2, 21, 44);
    entry(3, 32, 47);
    entry(4, 0, 52);
    entry(userFolder, 1, 16);
  }
  std::unique_ptr<Logs> logsOf(std::int32_t folder) {
    auto l = std::make_unique<Logs>(session());
    l->setFolder(folder);
    return l;
  }
  std::unique_ptr<Folder> folderOf(std::int32_t n) {
    return Folders(session()).findFolder(n);
  }
  void makeAdministrator() {
    // Membership of group 1 is what makes Folder::Import accept this user instead of raising 70.
    servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", 1}, {"TOVUser", userNumber()}});
  }
  QString file(const QString& name) const { return QDir(exports.path()).filePath(name); }

  QTemporaryDir exports;  // inside the system's temporary folder, a hand-over folder
  std::unique_ptr<Application> app;
  std::int32_t userFolder = 0;
};

// Operation 20 looks up text 1000 + 301 + 20 = 1321, and object type 47 looks up 1247. Operation
// 32 and type 44 have no text and show their number. Types 55 and 52 are the special cases,
// reading 1219 and 1224 instead of 1255 and 1252.
TEST_P(LogClient, OperationsAndObjectTypesAreNamedInTheSessionsLanguageOrByTheirNumber) {
  entry(1, 20, 47);
  entry(1, 32, 44);
  entry(1, 36, 55);
  entry(1, 0, 52);
  const struct {
    std::int16_t language;
    QStringList names;  // operation, object type of the four entries by record number
  } cases[] = {
      {5000, {"Logon", "Document approval", "32", "44", "Empty log", "Registration folder", "Add", "Handbook document"}},
      {10000, {"Sisselogimine", "Dokumendi kinnitamine", "32", "44", "Logi tühjendamine", "Registreerimiskaust", "Lisamine",
               "Käsiraamatu dokument"}},
      {0, {"Log på", "Dokumentgodkendelse", "32", "44", "Tøm log", "Registreringsmappe", "Tilføj", "Håndbogsdokument"}},
  };
  // Names are looked up while the list is built, so each language needs a new View after
  // setLanguageId.
  for (const auto& c : cases) {
    app->setLanguageId(c.language);
    auto logs = logsOf(1);
    ASSERT_TRUE(logs->View(app.get(), true, QStringLiteral("SeqNumber")));
    ASSERT_EQ(logs->Count(), 4);
    QStringList names;
    for (int i = 1; i <= 4; ++i) {
      auto* log = static_cast<TOVCLog::Log*>(logs->Item(i));
      names << log->bag().text(QStringLiteral("OperationName")) << log->bag().text(QStringLiteral("ObjectTypeName"));
    }
    EXPECT_EQ(names, c.names) << c.language;
    auto table = logsOf(1);
    auto copied = table->View(app.get(), false, QStringLiteral("SeqNumber"));
    ASSERT_TRUE(copied);
    QStringList copiedNames;
    // View leaves the copied recordset on its last row, so without MoveFirst only the fourth entry
    // would be read.
    for (copied->MoveFirst(); !copied->Eof(); copied->MoveNext())
      copiedNames << copied->value(QStringLiteral("OperationName")).toString()
                  << copied->value(QStringLiteral("ObjectTypeName")).toString();
    EXPECT_EQ(copiedNames, c.names) << c.language << " in the recordset form";
    EXPECT_EQ(app->LanguageId(), c.language) << "a missing text changes no language";
  }
}

// Folder 1 holds two entries from fill() and the three added here, so five rows. Only fill()'s two
// have a user longer than three characters and become objects. Excluding operations 20 and 21
// drops fill()'s log-on entry, which leaves four rows and one object.
TEST_P(LogClient, BothListFormsLeaveOutLogOnAndLogOffOnlyWhenAskedAndTheCollectionEntriesWithoutAUser) {
  fill();
  const std::int32_t blank = entry(1, 1, 16, QStringLiteral(" - "));
  const std::int32_t empty = entry(1, 1, 16, QString());
  // Three characters is the boundary: the collection takes an entry only when OperatedBy is longer
  // than that.
  const std::int32_t shortUser = entry(1, 1, 16, QStringLiteral("abc"));
  const struct {
    bool exclude;
    int rows;
    int objects;
  } cases[] = {{false, 5, 2}, {true, 4, 1}};
  for (const auto& c : cases) {
    auto logs = logsOf(1);
    auto rs = logs->View(app.get(), true, QStringLiteral("SeqNumber"), c.exclude);
    ASSERT_TRUE(rs);
    EXPECT_EQ(rs->RecordCount(), c.rows);
    EXPECT_TRUE(rs->Eof());
    EXPECT_EQ(logs->Count(), c.objects);
    // These entries are among the returned rows but are not held, so looking them up in the
    // collection raises the missing-key error.
    for (std::int32_t n : {blank, empty, shortUser}) EXPECT_THROW(logs->Find(n), com::Error);

    auto table = logsOf(1);
    auto copied = table->View(app.get(), false, QStringLiteral("SeqNumber"), c.exclude);
    ASSERT_TRUE(copied);
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(copied->RecordCount(), c.rows);
    // shortUser was inserted last and the sort is by SeqNumber, so it is the last row copied.
    EXPECT_EQ(copied->value(QStringLiteral("SeqNumber")).toInt(), shortUser) << "on the last row copied";
    EXPECT_EQ(copied->value(QStringLiteral("OperationName")).toString(), QStringLiteral("Edit"));
    EXPECT_EQ(copied->value(QStringLiteral("ObjectTypeName")).toString(), QStringLiteral("Document"));
    const ado::Fields fields = copied->Fields();
    // CreateRecordset turns the table's text columns into BSTR and appends the two name columns
    // after them.
    EXPECT_EQ(fields.Item(QStringLiteral("ObjectString")).Type(), ado::adBSTR);
    EXPECT_EQ(fields.Item(fields.Count() - 1).Name(), QStringLiteral("ObjectTypeName"));
  }
  // A folder without entries is not the same as a view without a query: the result is an empty
  // recordset with all its columns, not nothing.
  auto none = logsOf(userFolder + 100);
  auto rs = none->View(app.get(), false);
  ASSERT_TRUE(rs);
  EXPECT_EQ(rs->RecordCount(), 0);
  EXPECT_EQ(rs->Fields().Item(rs->Fields().Count() - 2).Name(), QStringLiteral("OperationName"));
}

TEST_P(LogClient, AViewWithoutQueryOrWithABadSortListsNothing) {
  fill();
  auto logs = logsOf(1);
  ASSERT_TRUE(logs->View(app.get()));
  ASSERT_GT(logs->Count(), 0);
  // With no query to run, View returns nothing. The collection was filled just before, so the
  // count of 0 below shows that View empties it before it looks at the query.
  app->setCurrentView(2);  // no such view
  EXPECT_FALSE(logs->View(app.get()));
  EXPECT_FALSE(logs->View(app.get(), false));
  EXPECT_EQ(logs->Count(), 0);
  app->setCurrentView(1);
  // One sort is no column name at all, the other is well formed but names no column of the table;
  // both must be refused by the list and by the search.
  for (const QString& sort : {QStringLiteral("Name; DROP TABLE TOVLog"), QStringLiteral("NoSuchColumn")}) {
    EXPECT_THROW(logs->View(app.get(), true, sort), com::Error) << sort.toStdString();
    EXPECT_THROW(logs->Search(app.get(), QStringLiteral("Thing"), sort), com::Error) << sort.toStdString();
  }
  // All six rows of fill() are still there, so the refused sort text was not run as a statement.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLog")), 6);
  // A search text with LIKE's wildcards matches them literally.
  entry(1, 1, 16, QStringLiteral("ann - Ann"), QStringLiteral("50_% done"));
  // Read as wildcards, "_%" would match any text of at least one character and so all three
  // entries of folder 1; a count of 1 needs the literal match.
  EXPECT_EQ(logs->Search(app.get(), QStringLiteral("_%"))->RecordCount(), 1);
  EXPECT_EQ(app->Search(QStringLiteral("_%"), QString()).value(QStringLiteral("ObjectString")).toString(),
            QStringLiteral("50_% done"));
}

TEST_P(LogClient, OneEntryIsFoundByNumberAndDeleted) {
  const std::int32_t n = entry(userFolder, 1, 16);
  auto logs = logsOf(userFolder);
  EXPECT_EQ(logs->findObject(n + 100), nullptr);
  auto log = logs->findObject(n);
  ASSERT_TRUE(log);
  EXPECT_EQ(log->OperatedBy(), QStringLiteral("ann - Ann"));
  // An entry has no Id or Name: it reads as the text of the object it is about.
  EXPECT_EQ(com::toText(com::get(log.get(), u"ToString")), QStringLiteral("Thing"));
  // findObject loads only the stored row; the two names are added by View.
  EXPECT_TRUE(log->bag().text(QStringLiteral("OperationName")).isEmpty());
  EXPECT_FALSE(log->Enabled());
  // 44 is the policy's entityObjectId, the object type of a log entry.
  EXPECT_EQ(com::toLong(com::get(com::toObject(com::get(log.get(), u"Relationships")), u"ObjectId")), 44);
  log->Save();
  log->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLog"), QStringLiteral("SeqNumber = ?"), {n}), 0);
}

TEST_P(LogClient, TheStandardFoldersAreMadeOnceWithTheirNumbersAndCannotBeDeleted) {
  // SetUp has stored the folder "Mine", and the standard folders are made only when the top has no
  // folder at all.
  exec(cs(), QStringLiteral("DELETE FROM TOVLogFolder"));
  Folders below(session());
  // Any parent but 0 will do: View compares folder_ with 0 before it counts the folders.
  below.setFolder(7);
  below.View();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLogFolder")), 0) << "only the top makes them";
  Folders top(session());
  ado::Recordset rs = top.View();
  ASSERT_EQ(top.Count(), 4);
  EXPECT_EQ(rs.value(QStringLiteral("Name")).toString(), QStringLiteral("Operations")) << "on the first row";
  const struct {
    std::int32_t number;
    const char* name;
    const char* description;
    std::int16_t image;
  } standard[] = {{1, "Operations", "All Sorvani Operations are saved in the folder", 89},
                  {2, "Errors", "Errors reported in Sorvani", 6},
                  {3, "Warnings", "Warnings reported in Sorvani", 8},
                  {4, "Information", "Information reported in Sorvani", 7}};
  for (const auto& s : standard) {
    Folder* f = top.find(s.number);
    EXPECT_EQ(f->Name(), QString::fromLatin1(s.name));
    EXPECT_EQ(f->Description(), QString::fromLatin1(s.description));
    EXPECT_EQ(f->Image(), s.image);
    EXPECT_EQ(f->CreatedBy(), QStringLiteral("tu: Test User"));
    try {
      f->Delete();
      // Reached only when Delete returns without raising. It records the failure and lets the loop
      // go on to the remaining folders.
      ADD_FAILURE() << "standard folder " << s.number << " was deleted";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), 1035);
      EXPECT_EQ(e.description(), QStringLiteral("This folder cannot be deleted"));
    }
  }
  top.View();
  EXPECT_EQ(top.Count(), 4) << "a second view makes none";
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLogFolder")), 4);
  QString name = QStringLiteral("Mine");
  auto mine = top.add(name);
  mine->Save();
  // The new folder is numbered after the four fixed ones, so it gets the general image 1, and its
  // Delete passes the standard-folder check and removes the row.
  EXPECT_GT(mine->SeqNumber(), 4);
  EXPECT_EQ(mine->Image(), 1);
  mine->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLogFolder")), 4);
}

// Seven is fill()'s six entries plus the one added here. The two in the user's folder count only
// towards the total, and the notifications are the two recent entries of folder 1.
TEST_P(LogClient, CountsReadEveryFolderOrTheStandardOnes) {
  fill();
  entry(userFolder, 1, 16);
  EXPECT_EQ(app->GetNumberOfLogEntries(), 7);
  EXPECT_EQ(app->GetNumberOfLogOperationEntries(), 2);
  EXPECT_EQ(app->GetNumberOfLogErrorEntries(), 1);
  EXPECT_EQ(app->GetNumberOfLogWarningEntries(), 1);
  EXPECT_EQ(app->GetNumberOfLogInfoEntries(), 1);
  EXPECT_EQ(app->GetNotifications().RecordCount(), 2);
}

TEST_P(LogClient, EmptyingAFolderKeepsItsRightsAndAFolderNeverStoredIsLeftAlone) {
  entry(userFolder, 1, 16);
  servertest::insert(cs(), QStringLiteral("TOVUserRights"),
                     {{"Folder", 1}, {"FolderOrNot", true}, {"ObjectNo", userFolder}, {"ModuleNo", 41}, {"RightsType", 3}});
  auto mine = folderOf(userFolder);
  ASSERT_TRUE(mine);
  mine->ClearAllEvents();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLog"), QStringLiteral("Folder = ?"), {userFolder}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserRights"), QStringLiteral("ObjectNo = ? AND ModuleNo = 41"),
                              {userFolder}),
            1);
  // Emptying is itself logged, as operation 36. That row is not in the emptied folder, whose count
  // above is 0.
  EXPECT_EQ(servertest::logRows(cs(), 36), 1);

  // add() sets the record number to 0, so Delete, ClearAllEvents and Export all return before any
  // server call, and Export creates no file.
  auto fresh = mine->add(QStringLiteral("Unsaved"));
  EXPECT_NO_THROW(fresh->Delete());
  EXPECT_NO_THROW(fresh->ClearAllEvents());
  EXPECT_NO_THROW(fresh->Export(file("none.xml")));
  EXPECT_FALSE(QFile::exists(file("none.xml")));
}

TEST_P(LogClient, AnExportImportsIntoANewTopFolderForAnAdministratorOnly) {
  fill();
  // The markup in the object text must come back unchanged from the XML file, which the column
  // comparison below checks. With fill()'s entry and the next one, the folder holds three entries.
  entry(userFolder, 1, 16, QStringLiteral("ann - Ann"), QStringLiteral("<b>bold</b>"));
  entry(userFolder, 20, 1);
  auto mine = folderOf(userFolder);
  mine->Export(file("mine.xml"));
  EXPECT_EQ(servertest::logRows(cs(), 37), 1);
  const int folders = servertest::count(cs(), QStringLiteral("TOVLogFolder"));

  // Tried before makeAdministrator() with a good file, so the refusal can only come from the
  // user's rights.
  EXPECT_EQ(servertest::codeOf([&] { mine->Import(file("mine.xml")); }), 70) << "the user is no administrator";
  makeAdministrator();
  // A file that is no log export, or one outside the hand-over folders, adds no folder.
  QFile notes(file("notes.xml"));
  ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
  notes.write("<html>not a log</html>");
  notes.close();
  for (const QString& path : {file("notes.xml"), QStringLiteral("/etc/passwd")})
    EXPECT_EQ(servertest::codeOf([&] { mine->Import(path); }), 1002) << path.toStdString();
  EXPECT_EQ(servertest::codeOf([&] { mine->Export(QStringLiteral("/etc/sorvani-log.xml")); }), 1002);
  // CheckImport refuses the file before the target folder is saved, so no empty folder stays
  // behind.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVLogFolder")), folders);
  const int before = app->GetNumberOfLogEntries();
  const int notifications = app->GetNotifications().RecordCount();

  mine->Import(file("mine.xml"));
  mine->Import(file("mine.xml"));  // within the same second: named apart
  // Both imports made folders numbered above userFolder; MAX picks the later one, whose entries
  // are compared below.
  const auto imported = servertest::rowOf(
      cs(), QStringLiteral("SELECT MAX(SeqNumber), COUNT(*) FROM TOVLogFolder WHERE Folder = 0 AND SeqNumber > ?"),
      {userFolder});
  EXPECT_EQ(imported[1].second.toInt(), 2);
  const std::int32_t target = imported[0].second.toInt();
  // SeqNumber and Folder are left out, since an imported entry gets its own; the remaining columns
  // must match row by row in the order of the record numbers.
  const char* columns = "SELECT Object, ObjectType, ObjectString, OperationDate, OperatedBy, Operation, Changes, Master"
                        " FROM TOVLog WHERE Folder = ? ORDER BY SeqNumber LIMIT 1 OFFSET ?";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(servertest::rowOf(cs(), QLatin1String(columns), {target, i}),
              servertest::rowOf(cs(), QLatin1String(columns), {userFolder, i}));
  // Two imports of three entries each add 6, and each import writes one log entry of its own.
  EXPECT_EQ(app->GetNumberOfLogEntries(), before + 6 + 2) << "the imported entries and the two import entries";
  EXPECT_EQ(app->GetNotifications().RecordCount(), notifications + 2) << "imported entries are no notifications";
  // Two entries from fill(), one from the export and two from the imports. The refused calls leave
  // none in folder 1.
  EXPECT_EQ(app->GetNumberOfLogOperationEntries(), 2 + 1 + 2);
}

// TEST_P only defines the tests; this line makes them run on each engine.
SORVANI_INSTANTIATE_ENGINES(LogClient);

}  // namespace
