// The catalogue of databases: a delete removes the catalogue row, then the data folder inside
// the data path, then (server engine) the server database by its exact name; it never touches a
// path outside the data path, never the database in use or a system database; a folder delete
// checks every database in it first and removes the data folders after its commit.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSDatabase/database.h"
#include "server/TOVSDatabase/databases.h"
#include "server/TOVSDatabase/folder.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

// The databases module's list query, as the catalogue ships it.
const QString kList = QStringLiteral("View_Databases");

class Catalogue : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    catalogue = fixture::sqliteConnectionString(db().dir().file("tovdatabases.db"));
    servertest::createDatabase(schema::Kind::Databases, catalogue);
    QDir(db().dir().path()).mkpath("install/data");
    dataPath = db().dir().file("install/data");
    outside = db().dir().file("outside");
    QDir().mkpath(outside);
    touch(outside + "/keep.txt");
  }
  void touch(const QString& file) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  }
  // A catalogue row and (when `folder`) its data folder with a read-only file in a read-only
  // subfolder.
  std::int32_t entry(const QString& name, std::int32_t catalogueFolder = 1, bool folder = true, bool system = false) {
    if (folder) {
      QDir(dataPath).mkpath(name + "/database");
      touch(dataPath + "/" + name + "/database/tovdata.db");
      QFile::setPermissions(dataPath + "/" + name + "/database/tovdata.db", QFile::ReadOwner);
      QFile::setPermissions(dataPath + "/" + name + "/database", QFile::ReadOwner | QFile::ExeOwner);
    }
    return servertest::insert(
        catalogue, "TOVDatabase",
        {{"Folder", catalogueFolder}, {"Id", name}, {"Name", name}, {"SystemDB", system ? 1 : 0}});
  }
  std::unique_ptr<servertest::Object> object(std::int32_t seq, bool sqlServer = false) {
    auto o = std::make_unique<servertest::Object>(cs(), 39);
    o->with("SeqNumber", seq)
        .with("LogOperations", true)
        .with("toString", "db")
        .with("SQLServer", sqlServer)
        .with("DatabasesConnectionString", catalogue);
    return o;
  }
  static int code(const std::function<void()>& f) { return servertest::codeOf(f); }
  bool exists(const QString& relative) { return QFileInfo::exists(dataPath + "/" + relative); }
  int rows(std::int32_t seq) { return servertest::count(catalogue, "TOVDatabase", "SeqNumber = ?", {seq}); }

  QString catalogue, dataPath, outside;
  TOVSDatabase::Database server;
};

TEST_P(Catalogue, DeleteRemovesTheRowThenTheWholeDataFolder) {
  const std::int32_t other = entry("Other");
  entry("Kept");
  EXPECT_EQ(code([&] { server.Delete(object(other).get(), catalogue, dataPath); }), 0);
  EXPECT_EQ(rows(other), 0);
  EXPECT_FALSE(exists("Other"));
  EXPECT_TRUE(exists("Kept/database/tovdata.db"));
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
  // A database whose data folder is already gone still leaves the catalogue.
  const std::int32_t bare = entry("NoFolder", 1, false);
  EXPECT_EQ(code([&] { server.Delete(object(bare).get(), catalogue, dataPath); }), 0);
  EXPECT_EQ(rows(bare), 0);
}

TEST_P(Catalogue, PathLikeNamesAndBadDataPathsAreRefusedAndNothingOutsideIsTouched) {
  ASSERT_TRUE(QFile::link(outside, dataPath + "/link"));
  for (const char* name : {"../outside", "", ".", "..", "a/b", "a\\b", "link"}) {
    const std::int32_t seq = servertest::insert(catalogue, "TOVDatabase", {{"Folder", 1}, {"Name", name}});
    const int c = code([&] { server.Delete(object(seq).get(), catalogue, dataPath); });
    EXPECT_TRUE(c == 1002 || c == 52) << name << " gave " << c;
    EXPECT_EQ(rows(seq), 1) << name;
  }
  const std::int32_t fine = entry("Fine");
  for (const QString& path : {QString(), QStringLiteral("relative/data"), outside + "/missing"})
    EXPECT_EQ(code([&] { server.Delete(object(fine).get(), catalogue, path); }), 1002) << path.toStdString();
  EXPECT_EQ(rows(fine), 1);
  EXPECT_TRUE(QFileInfo::exists(outside + "/keep.txt"));
  EXPECT_TRUE(QFileInfo::exists(dataPath + "/Fine/database/tovdata.db"));
  EXPECT_EQ(servertest::logRows(cs(), 2), 0);

  servertest::Object o(cs(), 39);
  o.with("DatabasesConnectionString", catalogue).with("LogOperations", true).with("toString", "db");
  o.load(servertest::rowOf(catalogue, "SELECT * FROM TOVDatabase WHERE SeqNumber = ?", {fine}));
  o.bag().set("Name", "../../etc");
  EXPECT_EQ(code([&] { server.Save(&o, 1, "Admin", "Admin"); }), 1002);
  o.bag().set("Name", "Renamed");
  EXPECT_EQ(code([&] { server.Save(&o, 1, "Admin", "Admin"); }), 0);
}

TEST_P(Catalogue, TheDatabaseInUseAndSystemDatabasesAreNeverDeleted) {
  const std::int32_t system = entry("Sys", 1, true, true);
  EXPECT_EQ(code([&] { server.Delete(object(system).get(), catalogue, dataPath); }), 1031);
  EXPECT_TRUE(exists("Sys/database/tovdata.db"));

  // The user is logged on to "Current": its file lies in its data folder (SQLite) or the server
  // database has its name.
  QString currentName = QStringLiteral("Current");
  std::unique_ptr<servertest::Object> o;
  const std::int32_t current = entry(currentName);
  o = object(current, isServer());
  if (isServer()) {
    servertest::scalar(catalogue, "UPDATE TOVDatabase SET Name = ? WHERE SeqNumber = ?",
                       {ado::ConnectionInfo::parse(cs()).database, current});
    QDir(dataPath).mkpath(ado::ConnectionInfo::parse(cs()).database);
  } else {
    o->with("ConnectionString", fixture::sqliteConnectionString(dataPath + "/Current/database/tovdata.db"));
  }
  EXPECT_EQ(code([&] { server.Delete(o.get(), catalogue, dataPath); }), 1030);
  EXPECT_EQ(rows(current), 1);
  EXPECT_EQ(code([&] { server.Delete(object(4711).get(), catalogue, dataPath); }), 1005);
}

TEST_P(Catalogue, ServerDatabaseIsDroppedByItsExactName) {
  if (!isServer()) GTEST_SKIP() << "a file database has no server database";
  const auto pg = fixture::pgServer();
  const QString name = QStringLiteral("o'k]\"db_%1").arg(QDateTime::currentMSecsSinceEpoch());
  const QString lookalike = name.left(4);
  ado::Connection admin(fixture::pgConnectionString(*pg, "postgres"));
  for (const QString& n : {name, lookalike}) {
    QString q = n;
    admin.Execute(QStringLiteral("CREATE DATABASE \"%1\"").arg(q.replace("\"", "\"\"")));
  }
  const std::int32_t seq = entry(name);
  EXPECT_EQ(code([&] { server.Delete(object(seq, true).get(), catalogue, dataPath); }), 0);
  const auto present = [&](const QString& n) {
    return admin.ExecuteScalar("SELECT COUNT(*) FROM pg_database WHERE datname = ?", {n}).toInt();
  };
  EXPECT_EQ(present(name), 0);
  EXPECT_EQ(present(lookalike), 1);
  EXPECT_FALSE(exists(name));
  QString q = lookalike;
  admin.Execute(QStringLiteral("DROP DATABASE \"%1\"").arg(q.replace("\"", "\"\"")));
  // A name the server does not have is no error.
  const std::int32_t ghost = entry("ghost_db_never_made");
  EXPECT_EQ(code([&] { server.Delete(object(ghost, true).get(), catalogue, dataPath); }), 0);
}

TEST_P(Catalogue, FolderDeleteChecksEveryDatabaseFirstAndRemovesFoldersAfterTheCommit) {
  const std::int32_t f = servertest::insert(catalogue, "TOVDatabaseFolder", {{"Folder", 0}, {"Name", "Old"}});
  const std::int32_t a = entry("A", f);
  const std::int32_t b = entry("B", f);
  TOVSDatabase::Folder folders;
  auto o = object(f);
  const std::int32_t sub = servertest::insert(catalogue, "TOVDatabaseFolder", {{"Folder", f}, {"Name", "Sub"}});
  EXPECT_EQ(code([&] { folders.Delete(o.get(), dataPath); }), 1007);
  servertest::scalar(catalogue, "DELETE FROM TOVDatabaseFolder WHERE SeqNumber = ?", {sub});

  const std::int32_t sys = entry("S", f, true, true);
  EXPECT_EQ(code([&] { folders.Delete(o.get(), dataPath); }), 1031);
  EXPECT_EQ(rows(a) + rows(b) + rows(sys), 3);
  EXPECT_TRUE(exists("A/database/tovdata.db"));
  servertest::scalar(catalogue, "UPDATE TOVDatabase SET Folder = 1 WHERE SeqNumber = ?", {sys});

  EXPECT_EQ(code([&] { folders.Delete(o.get(), dataPath); }), 0);
  EXPECT_EQ(rows(a) + rows(b), 0);
  EXPECT_EQ(servertest::count(catalogue, "TOVDatabaseFolder", "SeqNumber = ?", {f}), 0);
  EXPECT_FALSE(exists("A"));
  EXPECT_FALSE(exists("B"));
  EXPECT_TRUE(exists("S"));
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

TEST_P(Catalogue, ListsCarryAnEmptySizeAndTheSearchFindsEachDatabaseOnce) {
  const std::int32_t f = servertest::insert(catalogue, "TOVDatabaseFolder", {{"Folder", 1}, {"Name", "Inner"}});
  entry("Alpha", 1);
  entry("Beta's", f);
  TOVSDatabase::Databases list;
  ado::Recordset rs = list.View(1, kList, catalogue);
  ASSERT_EQ(rs.RecordCount(), 2);  // the shipped "Standard" and Alpha
  EXPECT_EQ(rs.Fields().Item(rs.Fields().Count() - 1).Name(), "Size");
  EXPECT_TRUE(rs.value("Size").isNull() || !rs.value("Size").isValid() || rs.value("Size").toString().isEmpty());
  EXPECT_EQ(rs.value("FolderName").toString(), "Databases");
  EXPECT_EQ(list.Search(1, kList, catalogue, {}, "a").RecordCount(), 3);
  EXPECT_EQ(list.Search(1, kList, catalogue, {}, "Beta's").RecordCount(), 1);
  EXPECT_EQ(server.GetRecordsetByName("Nobody", catalogue).RecordCount(), 0);
  EXPECT_EQ(server.GetRecordsetByName("Beta's", catalogue).RecordCount(), 1);
}

SORVANI_INSTANTIATE_ENGINES(Catalogue);

}  // namespace
