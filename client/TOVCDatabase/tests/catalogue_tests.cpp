// The catalogue of databases from the client, both engines: sizes, the delete's refusals and
// what a delete removes, the steps on data folders (bare names inside the data path only, never
// a catalogued database's folder), the import through a temporary folder, and the lists.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "client/TOVCDatabase/database.h"
#include "client/TOVCDatabase/databases.h"
#include "client/common/testing/clienttest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/schema/installation.h"

namespace {

using TOVCDatabase::Database;
using TOVCDatabase::Databases;

// The catalogue folder that the shipped catalogue holds its databases in.
constexpr std::int32_t kTop = 1;

class Catalogue : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (!db().available()) return;
    catalogue = fixture::sqliteConnectionString(db().dir().file(QStringLiteral("tovdatabases.db")));
    servertest::createDatabase(schema::Kind::Databases, catalogue);
    dataPath = db().dir().file(QStringLiteral("install/data"));
    QDir().mkpath(dataPath);
    outside = db().dir().file(QStringLiteral("outside"));
    QDir().mkpath(outside);
    write(outside + QStringLiteral("/keep.txt"), 1);
    addView(40, userNumber(), 1, QStringLiteral("All"), QStringLiteral("View_Databases"));
    app = com::createAs<TOVCDatabase::Application>(QStringLiteral("TOVCDatabase.Application"), session());
    app->setDatabasesConnectionString(catalogue);
    app->setDataPath(dataPath);
    app->setCurrentDatabase(QStringLiteral("Current"));
    app->Views();
    list = std::make_unique<Databases>(session());
    list->setFolder(kTop);
  }
  static void write(const QString& file, qint64 bytes) {
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray(bytes, 'x'));
  }
  // The database file of `name` in its data folder, of that size.
  void databaseFile(const QString& name, qint64 bytes) {
    write(QStringLiteral("%1/%2/%3/%4")
              .arg(dataPath, name, QLatin1String(schema::kDatabaseFolder), schema::fileName(schema::Kind::Data)),
          bytes);
  }
  std::unique_ptr<Database> saved(QString name, bool withFolder = true) {
    auto d = list->add(name);
    d->Save();
    if (withFolder) databaseFile(name, 10);
    return d;
  }
  bool inData(const QString& relative) const { return QFileInfo::exists(dataPath + u'/' + relative); }
  int rows(const QString& name) const {
    return servertest::count(catalogue, QStringLiteral("TOVDatabase"), QStringLiteral("Name = ?"), {name});
  }
  // Nothing outside the data path was touched.
  void outsideUntouched() const {
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
    EXPECT_EQ(QDir(outside).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size(), 1);
  }

  QString catalogue, dataPath, outside;
  std::unique_ptr<TOVCDatabase::Application> app;
  std::unique_ptr<Databases> list;
};

TEST_P(Catalogue, SizesAreDecimalMegabytesInTheSessionsLocaleOrNotAvailable) {
  app->setSQLServer(false);
  databaseFile(QStringLiteral("Small"), 999);
  databaseFile(QStringLiteral("Big"), 1500000);
  QDir(dataPath).mkpath(QStringLiteral("Empty"));
  const struct {
    const char* name;
    std::int16_t language;
    const char* size;
  } cases[] = {{"Missing", 5000, ""},    {"Empty", 5000, ""},       {"Small", 5000, "0.0 MB"},
               {"Big", 5000, "1.5 MB"}, {"Big", 0, "1,5 MB"},       {"..", 5000, "N/A"},
               {"a/b", 5000, "N/A"},    {"", 5000, "N/A"}};
  for (const auto& c : cases) {
    app->setLanguageId(c.language);
    QString name = QString::fromLatin1(c.name);
    Database d(session());
    d.setName(name);
    EXPECT_EQ(d.GetSize(), QString::fromLatin1(c.size)) << c.name << " " << c.language;
  }
  app->setSQLServer(true);
  Database server(session());
  server.setName(QStringLiteral("Big"));
  if (!isServer()) {
    EXPECT_EQ(server.GetSize(), QStringLiteral("N/A"));  // a file database is not on a server
    return;
  }
  server.setName(ado::ConnectionInfo::parse(cs()).database);
  const QString size = server.GetSize();
  EXPECT_FALSE(size.isEmpty());
  EXPECT_NE(size, QStringLiteral("N/A"));
  server.setName(QStringLiteral("no_such_database_here"));
  EXPECT_EQ(server.GetSize(), QStringLiteral("N/A"));
}

TEST_P(Catalogue, SaveNeedsOnlyANameAndThatNameMustNameOneFolder) {
  const struct {
    const char* name;
    int code;
  } cases[] = {{"", 1002}, {" ", 0}, {"a/b", 1002}, {"..", 1002}, {"Plain", 0}};
  for (const auto& c : cases) {
    QString name = QStringLiteral("placeholder");
    auto d = list->add(name);
    d->setName(QString::fromLatin1(c.name));
    EXPECT_EQ(servertest::codeOf([&] { d->Save(); }), c.code) << c.name;
    EXPECT_EQ(d->SeqNumber() > 0, c.code == 0) << c.name;
  }
  EXPECT_EQ(servertest::count(catalogue, QStringLiteral("TOVDatabase")), 3);  // Standard, " " and Plain
  // The empty name is refused before the server, with its text.
  Database empty(session());
  try {
    empty.Save();
    FAIL();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vbObjectError + 1002);
    EXPECT_EQ(e.description(), QStringLiteral("Invalid value"));
  }
}

TEST_P(Catalogue, DeleteRefusesTheCurrentDatabaseBeforeASystemOneAndRemovesTheRest) {
  auto unsaved = list->add(*std::make_unique<QString>(QStringLiteral("Unsaved")));
  EXPECT_NO_THROW(unsaved->Delete());

  saved(QStringLiteral("Current"));
  saved(QStringLiteral("Sys"));
  exec(catalogue, QStringLiteral("UPDATE TOVDatabase SET SystemDB = 1 WHERE Name IN ('Sys', 'Current')"));
  ASSERT_TRUE(QFile::link(dataPath + QStringLiteral("/Current"), dataPath + QStringLiteral("/alias")));
  // The database logged on to, by its name as given, in other letters, or by another name of
  // its data folder; it is refused before the system mark is looked at.
  const struct {
    const char* entry;
    const char* current;
    int code;
    const char* text;
  } refused[] = {{"Current", "Current", 1030, "Current database cannot be deleted"},
                 {"Current", "cURRENT", 1030, "Current database cannot be deleted"},
                 {"Current", "alias", 1030, "Current database cannot be deleted"},
                 {"Sys", "Current", 1031, "The System Database cannot be deleted"}};
  for (const auto& c : refused) {
    app->setCurrentDatabase(QString::fromLatin1(c.current));
    auto entry = list->findObjectByName(QString::fromLatin1(c.entry));
    try {
      entry->Delete();
      ADD_FAILURE() << c.entry << " was deleted";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), com::vbObjectError + c.code) << c.current;
      EXPECT_EQ(e.description(), QString::fromLatin1(c.text));
    }
    EXPECT_EQ(rows(entry->Name()), 1);
    EXPECT_TRUE(inData(entry->Name() + QStringLiteral("/database")));
  }
  app->setCurrentDatabase(QStringLiteral("Current"));

  // A system mark cannot be taken off through the bag: the save never writes it.
  auto sys = list->findObjectByName(QStringLiteral("Sys"));
  EXPECT_TRUE(sys->SystemDB());
  EXPECT_TRUE(sys->TOVProperties().Item(QStringLiteral("SystemDB"))->ReadOnly());
  sys->set("SystemDB", false);
  sys->Save();
  EXPECT_EQ(servertest::scalar(catalogue, QStringLiteral("SELECT SystemDB FROM TOVDatabase WHERE Name = 'Sys'")).toInt(), 1);
  EXPECT_EQ(servertest::codeOf([&] { sys->Delete(); }), 1031);  // the server reads the stored row

  // An ordinary database: its row, its data folder and, on the server engine, its database.
  QString name = QStringLiteral("tovc_gone_%1").arg(QDateTime::currentMSecsSinceEpoch());
  std::optional<ado::Connection> admin;
  if (isServer()) {
    admin.emplace(fixture::pgConnectionString(*fixture::pgServer(), QStringLiteral("postgres")));
    admin->Execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(name));
  }
  app->setSQLServer(isServer());
  auto ordinary = saved(name);
  ordinary->Delete();
  EXPECT_EQ(rows(name), 0);
  EXPECT_FALSE(inData(name));
  if (admin)
    EXPECT_EQ(admin->ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM pg_database WHERE datname = ?"), {name}).toInt(), 0);
  outsideUntouched();
}

TEST_P(Catalogue, FolderStepsTakeOnlyBareNamesInsideTheDataPath) {
  saved(QStringLiteral("Listed"));
  ASSERT_TRUE(QFile::link(outside, dataPath + QStringLiteral("/link")));
  const struct {
    const char* name;
    int create, remove;  // codes of CreateFolder and DeleteFolder
  } cases[] = {{"x", 0, 0},      {"", 1002, 1002},     {"..", 1002, 1002}, {"a/b", 1002, 1002},
               {"..\\x", 1002, 1002}, {"Listed", 1002, 1002}, {"link", 52, 52}};
  for (const auto& c : cases) {
    const QString name = QString::fromLatin1(c.name);
    EXPECT_EQ(servertest::codeOf([&] { list->CreateFolder(name); }), c.create) << c.name;
    EXPECT_EQ(servertest::codeOf([&] { list->DeleteFolder(name); }), c.remove) << c.name;
  }
  EXPECT_FALSE(inData(QStringLiteral("x")));
  EXPECT_TRUE(inData(QStringLiteral("Listed/database")));
  EXPECT_EQ(servertest::codeOf([&] { list->DeleteFolder(QStringLiteral("never-made")); }), 0);

  // An existing folder, empty or not, is refused, never emptied.
  list->CreateFolder(QStringLiteral("empty"));
  EXPECT_EQ(servertest::codeOf([&] { list->CreateFolder(QStringLiteral("empty")); }), 1002);
  EXPECT_TRUE(inData(QStringLiteral("empty")));
  write(dataPath + QStringLiteral("/held/file.txt"), 3);
  EXPECT_EQ(servertest::codeOf([&] { list->CreateFolder(QStringLiteral("held")); }), 1002);
  EXPECT_TRUE(inData(QStringLiteral("held/file.txt")));

  // A copy of "name/*" takes the subfolders only; the target may not be a catalogued folder.
  write(dataPath + QStringLiteral("/held/sub/inner.txt"), 3);
  list->CopyFolder(QStringLiteral("held/*"), QStringLiteral("copy"));
  EXPECT_TRUE(inData(QStringLiteral("copy/sub/inner.txt")));
  EXPECT_FALSE(inData(QStringLiteral("copy/file.txt")));
  list->CopyFolder(QStringLiteral("held"), QStringLiteral("whole"));
  EXPECT_TRUE(inData(QStringLiteral("whole/file.txt")));
  EXPECT_EQ(servertest::codeOf([&] { list->CopyFolder(QStringLiteral("held/*"), QStringLiteral("Listed")); }), 1002);
  EXPECT_EQ(servertest::codeOf([&] { list->CopyFolder(QStringLiteral("../outside"), QStringLiteral("y")); }), 1002);
  EXPECT_EQ(servertest::codeOf([&] { list->CopyFolder(QStringLiteral("held"), QStringLiteral("link")); }), 52);
  EXPECT_FALSE(inData(QStringLiteral("Listed/sub")));

  // A link in the data path to a catalogued database's folder is that folder under another
  // name, directly or through a second link; so is the data path followed by it.
  ASSERT_TRUE(QFile::link(dataPath + QStringLiteral("/Listed"), dataPath + QStringLiteral("/alias")));
  ASSERT_TRUE(QFile::link(QStringLiteral("alias"), dataPath + QStringLiteral("/alias2")));
  for (const QString& target : {QStringLiteral("alias"), QStringLiteral("alias2"), dataPath + QStringLiteral("/alias")}) {
    EXPECT_EQ(servertest::codeOf([&] { list->CopyFolder(QStringLiteral("held"), target); }), 1002) << target.toStdString();
    EXPECT_EQ(servertest::codeOf([&] { list->DeleteFolder(target); }), 1002) << target.toStdString();
  }
  EXPECT_FALSE(inData(QStringLiteral("Listed/file.txt")));
  EXPECT_TRUE(inData(QStringLiteral("Listed/database")));
  EXPECT_TRUE(QFileInfo(dataPath + QStringLiteral("/alias")).isSymLink());

  // A catalogued database whose folder is itself a link: the folder it leads to holds that
  // database's data, under its own name or the data path followed by it.
  databaseFile(QStringLiteral("Real"), 10);
  saved(QStringLiteral("Linked"), false);
  ASSERT_TRUE(QFile::link(dataPath + QStringLiteral("/Real"), dataPath + QStringLiteral("/Linked")));
  for (const QString& target : {QStringLiteral("Real"), dataPath + QStringLiteral("/Real")}) {
    EXPECT_EQ(servertest::codeOf([&] { list->CopyFolder(QStringLiteral("held"), target); }), 1002) << target.toStdString();
    EXPECT_EQ(servertest::codeOf([&] { list->DeleteFolder(target); }), 1002) << target.toStdString();
  }
  EXPECT_FALSE(inData(QStringLiteral("Real/file.txt")));
  EXPECT_TRUE(inData(QStringLiteral("Real/database")));
  outsideUntouched();
}

TEST_P(Catalogue, ImportCopiesThroughATemporaryFolderAndLeavesNothingWhenItFails) {
  const QString source = db().dir().file(QStringLiteral("incoming/Imported"));
  for (const char* sub : {schema::kDatabaseFolder, schema::kDocumentsFolder, schema::kTemporaryDocumentsFolder})
    write(QStringLiteral("%1/%2/file.txt").arg(source, QLatin1String(sub)), 5);
  write(source + QStringLiteral("/loose.txt"), 5);

  QString name = QStringLiteral("Imported");
  list->Import(name, source, dataPath + QStringLiteral("/Imported"));
  for (const char* sub : {schema::kDatabaseFolder, schema::kDocumentsFolder, schema::kTemporaryDocumentsFolder})
    EXPECT_TRUE(inData(QStringLiteral("Imported/%1/file.txt").arg(QLatin1String(sub)))) << sub;
  EXPECT_FALSE(inData(QStringLiteral("Imported/loose.txt")));
  EXPECT_EQ(servertest::count(catalogue, QStringLiteral("TOVDatabase"), QStringLiteral("Name = ? AND Folder = ?"),
                              {name, kTop}),
            1);
  const auto leftovers = [&] {
    return QDir(dataPath).entryList(QDir::NoDotAndDotDot | QDir::AllDirs | QDir::Hidden);
  };
  const QStringList before = leftovers();

  // A copy that fails (a link to nothing), a save that fails (the name is taken), a source
  // outside the folders of the installation, and a source that holds the data path.
  QFile::link(source + QStringLiteral("/nowhere"), source + QStringLiteral("/documents/broken"));
  const QString installRoot = QFileInfo(dataPath).absolutePath();
  const struct {
    const char* name;
    QString source, target;
  } failing[] = {{"Broken", source, QStringLiteral("Broken")},
                 {"Imported", db().dir().file(QStringLiteral("outside")), QStringLiteral("Taken")},
                 {"Etc", QStringLiteral("/etc"), QStringLiteral("Etc")},
                 {"Loop", installRoot, QStringLiteral("Loop")},
                 {"Up", source, QStringLiteral("../Up")}};
  QFile::remove(db().dir().file(QStringLiteral("outside/keep.txt")));
  QDir().mkpath(db().dir().file(QStringLiteral("outside/documents")));
  for (const auto& c : failing) {
    QString n = QString::fromLatin1(c.name);
    EXPECT_NE(servertest::codeOf([&] { list->Import(n, c.source, c.target); }), 0) << c.name;
    EXPECT_EQ(leftovers(), before) << c.name;
  }
  EXPECT_EQ(rows(QStringLiteral("Broken")) + rows(QStringLiteral("Etc")) + rows(QStringLiteral("Loop")), 0);
  EXPECT_FALSE(QFileInfo::exists(db().dir().file(QStringLiteral("install/Up"))));

  QString empty;
  auto fresh = list->add(empty);
  EXPECT_EQ(empty, QStringLiteral("New Database"));
  EXPECT_EQ(fresh->SeqNumber(), 0);
  EXPECT_EQ(fresh->Folder(), kTop);
  EXPECT_EQ(list->Count(), 0);
}

TEST_P(Catalogue, ViewFillsEachSizeAndTheCatalogueFoldersGuardTheirDatabases) {
  app->setSQLServer(false);
  app->setLanguageId(5000);
  saved(QStringLiteral("Alpha"));
  databaseFile(QStringLiteral("Alpha"), 2500000);
  auto rs = list->View(app.get());
  ASSERT_TRUE(rs);
  EXPECT_TRUE(rs->Eof());
  ASSERT_EQ(list->Count(), 2);  // the shipped Standard and Alpha
  auto alpha = list->findObjectByName(QStringLiteral("Alpha"));
  Database* held = static_cast<Database*>(list->Find(alpha->SeqNumber()));
  EXPECT_EQ(held->bag().text(QStringLiteral("Size")), QStringLiteral("2.5 MB"));
  EXPECT_EQ(held->ToString(), QStringLiteral("Alpha"));
  rs->MoveFirst();
  rs->Find(QStringLiteral("Name = 'Alpha'"));
  EXPECT_EQ(rs->value(QStringLiteral("Size")).toString(), QStringLiteral("2.5 MB"));
  EXPECT_FALSE(list->findObjectByName(QStringLiteral("Nobody")));
  auto unbuilt = list->View(app.get(), false);
  ASSERT_TRUE(unbuilt);
  EXPECT_FALSE(unbuilt->Eof());
  EXPECT_EQ(list->Count(), 0);

  // Catalogue folders: a move under itself is refused; a folder listing a system database is
  // refused in the plain form; an ordinary one goes with its databases and their folders.
  TOVCDatabase::Folders top(session());
  top.setFolder(kTop);
  QString n = QStringLiteral("Old");
  auto folder = top.add(n);
  folder->Save();
  TOVCDatabase::Folders below(session());
  below.setFolder(folder->SeqNumber());
  QString c = QStringLiteral("Child");
  auto child = below.add(c);
  child->Save();
  folder->setParentFolder(child->SeqNumber());
  EXPECT_EQ(servertest::codeOf([&] { folder->Save(); }), 1002);
  folder->setParentFolder(kTop);
  child->Delete();

  Databases inFolder(session());
  inFolder.setFolder(folder->SeqNumber());
  QString a = QStringLiteral("InA"), s = QStringLiteral("InSys");
  inFolder.add(a)->Save();
  inFolder.add(s)->Save();
  databaseFile(a, 1);
  exec(catalogue, QStringLiteral("UPDATE TOVDatabase SET SystemDB = 1 WHERE Name = 'InSys'"));
  const struct {
    const char* current;
    int code;
    const char* text;
  } refusals[] = {{"InA", 1030, "Current database cannot be deleted"},
                  {"Current", 1031, "The System Database cannot be deleted"}};
  for (const auto& r : refusals) {
    app->setCurrentDatabase(QString::fromLatin1(r.current));
    try {
      folder->Delete();
      ADD_FAILURE() << "a folder with the current or a system database was deleted";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.number(), r.code);  // the plain form of a folder delete
      EXPECT_EQ(e.description(), QString::fromLatin1(r.text));
    }
    EXPECT_EQ(rows(a) + rows(s), 2);
    EXPECT_TRUE(inData(a));
  }
  exec(catalogue, QStringLiteral("UPDATE TOVDatabase SET Folder = 1 WHERE Name = 'InSys'"));
  folder->Delete();
  EXPECT_EQ(rows(a), 0);
  EXPECT_FALSE(inData(a));
  EXPECT_EQ(rows(s), 1);

  // The find window searches the catalogue through ConnectionString.
  app->setConnectionString(catalogue);
  ado::Recordset found = app->Search(QStringLiteral("alph"), QString(), false);
  ASSERT_EQ(found.RecordCount(), 1);
  EXPECT_EQ(found.value(QStringLiteral("Name")).toString(), QStringLiteral("Alpha"));
  EXPECT_EQ(app->ProgramFolder(), 40);
  EXPECT_EQ(folder->ObjectId(), 38);
  EXPECT_EQ(alpha->ObjectId(), 39);
}

SORVANI_INSTANTIATE_ENGINES(Catalogue);

}  // namespace
