// The files of an installation in the standard tools (the sqlite3 shell and Python's sqlite3
// with the extension loaded as the README says), and `sorvani-createdb check` on sound, damaged,
// incomplete and foreign databases on both engines.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>

#include "platform/ado/connection.h"
#include "platform/schema/database.h"
#include "platform/testing/fixtures.h"

namespace {

// Runs real programs as child processes and judges them by exit code and output. The Installed
// tests lay out one installation for the whole suite and work on copies of its files, which they
// query, change or damage before running check. The PostgreSQL test creates its database in this
// process and then checks it from outside. Code that uses the data layer here clears its
// connection pool before another process opens the same database.
struct Outcome {
  int code = -1;
  QString output;  // standard output and standard error
};

// Runs a program to its end, with its errors merged into its output. The code stays -1 when the
// program cannot be started, takes longer than 120000 ms (two minutes) or crashes, so no such case
// passes for an exit code of 0.
Outcome run(const QString& program, const QStringList& args) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, args);
  // Closes the child's standard input, so a tool that reads from it meets the end of input instead
  // of waiting.
  p.closeWriteChannel();
  Outcome r;
  if (!p.waitForFinished(120000)) {
    r.output = QStringLiteral("%1 did not finish: %2").arg(program, p.errorString());
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  // Trimmed, so that a tool's "ok" with its line end compares equal to "ok".
  r.output = QString::fromUtf8(p.readAll()).trimmed();
  return r;
}

Outcome createdb(const QStringList& args) { return run(QStringLiteral(SORVANI_CREATEDB), args); }

Outcome check(const QString& kind, const QString& cs) { return createdb({QStringLiteral("check"), kind, cs}); }

QString sqlite(const QString& file) { return fixture::sqliteConnectionString(file); }

// A file that is missing or cannot be opened gives an empty array, so a path without a file can go
// through the same before-and-after comparison as the others.
QByteArray bytes(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// One statement in a standard tool, with the extension loaded as the README says.
enum class Tool { Shell, Python };
// With -c, sys.argv[0] is "-c" itself, so the file, the extension and the statement are arguments
// 1 to 3. Loading extensions is off by default in Python's sqlite3 and is switched on just for the
// one load. Columns are joined with "|" as the sqlite3 shell does, so both tools can be held to
// the same expected text, and an SQL error ends with code 1.
const char* const kPython = R"(
import sqlite3, sys
con = sqlite3.connect(sys.argv[1])
con.enable_load_extension(True)
con.load_extension(sys.argv[2])
con.enable_load_extension(False)
try:
    rows = con.execute(sys.argv[3]).fetchall()
    con.commit()
except sqlite3.Error as e:
    print("error:", e)
    sys.exit(1)
for row in rows:
    print("|".join(str(v) for v in row))
)";

Outcome inTool(Tool tool, const QString& file, const QString& sql) {
  const QString extension = QStringLiteral(SORVANI_SQLITE_EXTENSION_FILE);
  // The shell carries out the -cmd argument before the statement, so the extension is loaded by
  // the time the SQL runs.
  if (tool == Tool::Shell)
    return run(QStringLiteral("sqlite3"), {QStringLiteral("-cmd"), QStringLiteral(".load ") + extension, file, sql});
  return run(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(kPython), file, extension, sql});
}

// An installation laid out by the installation code, once for the suite; each test works on copies.
class Installed : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // A pointer rather than a static object, so that the folder is made when the suite starts and
    // removed when it ends.
    dir_ = new fixture::TempDir;
    const Outcome r = createdb({QStringLiteral("install"), dir_->file(QStringLiteral("install"))});
    ASSERT_EQ(r.code, 0) << r.output.toStdString();
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static QString installed(const QString& relative) { return dir_->file(QStringLiteral("install/") + relative); }
  static QString dataFile() { return installed(QStringLiteral("data/Standard/database/tovdata.db")); }
  // A copy of an installed file, in this test's own folder (under another name where given).
  QString copyOf(const QString& file, const QString& name = {}) {
    const QString to = own_.file(name.isEmpty() ? QFileInfo(file).fileName() : name);
    // QFile::copy does not overwrite. A test that asks for the same file again, as the loop over
    // the tools does, must get a fresh copy and not the one it has already changed.
    QFile::remove(to);
    EXPECT_TRUE(QFile::copy(file, to));
    return to;
  }
  fixture::TempDir own_;

 private:
  static fixture::TempDir* dir_;
};
fixture::TempDir* Installed::dir_ = nullptr;

qint64 countWithDataLayer(const QString& file, const QString& sql) {
  ado::Connection c(sqlite(file));
  const qint64 n = c.ExecuteScalar(sql).toLongLong();
  c.Close();
  // Clears the pool as well as closing the connection, so that no pooled connection stays on the
  // file when a tool opens it next.
  ado::pool::clear();
  return n;
}

TEST_F(Installed, TheStandardToolsReadCheckAndKeepTheUniqueRules) {
  for (const Tool tool : {Tool::Shell, Tool::Python}) {
    SCOPED_TRACE(tool == Tool::Shell ? "sqlite3 shell" : "python3 sqlite3");
    const QString appl = copyOf(installed(QStringLiteral("appl/tovappl.db")));
    const QString count = QStringLiteral("SELECT count(*) FROM TOVLanguage");
    Outcome r = inTool(tool, appl, count);
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
    EXPECT_EQ(r.output.toLongLong(), countWithDataLayer(appl, count));
    // Text that is not a number converts to 0, so the comparison above could hold for two zeros;
    // this line rules that out.
    EXPECT_GT(r.output.toLongLong(), 0);

    for (const QString& file : {QStringLiteral("appl/tovappl.db"), QStringLiteral("appl/tovdatabases.db"),
                                QStringLiteral("appl/tovapplications.db"), QStringLiteral("resources/templates/jx_template.db"),
                                QStringLiteral("data/Standard/database/tovdata.db")}) {
      r = inTool(tool, copyOf(installed(file)), QStringLiteral("PRAGMA integrity_check"));
      EXPECT_EQ(r.output.toStdString(), "ok") << file.toStdString();
    }

    const QString data = copyOf(dataFile());
    struct Case {
      const char* id;
      bool accepted;
    };
    // The order matters. ADMIN and admin clash with the administrator the installation already
    // has. Æble is new and goes in; æble and ÆBLE then clash with it, which shows that case is
    // ignored beyond ASCII, where SQLite's own NOCASE stops.
    for (const Case& c : {Case{"ADMIN", false}, Case{"admin", false}, Case{"Æble", true}, Case{"æble", false}, Case{"ÆBLE", false}}) {
      r = inTool(tool, data, QStringLiteral("INSERT INTO TOVUser (Id, Name) VALUES ('%1', 'x')").arg(QString::fromUtf8(c.id)));
      EXPECT_EQ(r.code == 0, c.accepted) << c.id << ": " << r.output.toStdString();
      if (!c.accepted) EXPECT_TRUE(r.output.contains(QLatin1String("UNIQUE constraint failed"))) << r.output.toStdString();
    }
    // Finds the one row accepted above. SQLite's built-in LIKE ignores case for ASCII letters
    // alone, so æ matching Æ depends on the loaded extension.
    r = inTool(tool, data, QStringLiteral("SELECT count(*) FROM TOVUser WHERE Id LIKE 'æB%'"));
    EXPECT_EQ(r.output.toStdString(), "1");
    // What the tool wrote is what the data layer reads, and the file checks sound.
    EXPECT_EQ(countWithDataLayer(data, QStringLiteral("SELECT COUNT(*) FROM TOVUser WHERE Id = 'Æble'")), 1);
    r = check(QStringLiteral("data"), sqlite(data));
    EXPECT_EQ(r.code, 0) << r.output.toStdString();
  }
}

// Prepares one file for each kind of finding, then runs check on all of them and compares exit
// code, message and the file's bytes before and after.
TEST_F(Installed, CheckReportsEachFaultAndNeverWrites) {
  const QString sound = copyOf(dataFile());

  const QString damaged = copyOf(dataFile(), QStringLiteral("damaged.db"));
  {
    // The header of a table's b-tree page overwritten.
    const Outcome root = inTool(Tool::Shell, damaged, QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = 'TOVUser'"));
    ASSERT_EQ(root.code, 0) << root.output.toStdString();
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    const QByteArray header = f.read(18);
    // Bytes 16 and 17 of an SQLite header hold the page size, high byte first: 0x10 0x00 gives
    // 4096. The casts keep bytes from 0x80 up from turning negative where char is signed.
    const int pageSize = (static_cast<uchar>(header[16]) << 8) | static_cast<uchar>(header[17]);
    // Pages are numbered from 1, so root page 5 with 4096-byte pages starts at 4 * 4096 = 16384. A
    // stored size of 1 stands for 65536, which does not fit in two bytes.
    ASSERT_TRUE(f.seek(static_cast<qint64>(root.output.toInt() - 1) * (pageSize == 1 ? 65536 : pageSize)));
    // 0x7f is not a valid b-tree page type, so the integrity check must notice it. The schema
    // table on page 1 is left alone, so the file still counts as a data database and gives code 1,
    // not 3.
    f.write(QByteArray(64, '\x7f'));
  }

  const QString incomplete = copyOf(dataFile(), QStringLiteral("incomplete.db"));
  ASSERT_EQ(inTool(Tool::Shell, incomplete, QStringLiteral("DROP TABLE TOVNews")).code, 0);

  const QString notSqlite = own_.file(QStringLiteral("notes.db"));
  {
    QFile f(notSqlite);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // 33 bytes 40 times make 1320, more than SQLite's 100-byte header, so the file is refused for
    // its content and not for being too short.
    f.write(QByteArray("These are notes, not a database.\n").repeated(40));
  }
  const QString foreign = own_.file(QStringLiteral("shop.db"));
  ASSERT_EQ(run(QStringLiteral("sqlite3"), {foreign, QStringLiteral("CREATE TABLE Customers (Id INTEGER, Name TEXT); "
                                                                     "INSERT INTO Customers VALUES (1, 'Ann');")})
                .code,
            0);
  const QString foreignWal = own_.file(QStringLiteral("shop-wal.db"));
  // The WAL mode is stored in the file. Merely reading such a database normally creates -wal and
  // -shm files beside it, so this case puts the test for leftover files below to work.
  ASSERT_EQ(run(QStringLiteral("sqlite3"), {foreignWal, QStringLiteral("PRAGMA journal_mode=WAL; CREATE TABLE Customers (Id INTEGER);")})
                .code,
            0);

  struct Case {
    QString file;
    int code;
    const char* says;
  };
  const Case cases[] = {
      {sound, 0, "sound"},
      {damaged, 1, "fault: integrity_check"},
      {incomplete, 1, "fault: the table TOVNews is missing"},
      {notSqlite, 3, "is not a data database of this system (it is not an SQLite database)"},
      {foreign, 3, "is not a data database of this system (it holds tables, but not the"},
      {foreignWal, 3, "is not a data database of this system"},
      {own_.file(QStringLiteral("none.db")), 3, "there is no data database at"},
  };
  for (const Case& c : cases) {
    // Taken before the run, because check must leave the file byte for byte as it was and put no
    // side file next to it.
    const QByteArray before = bytes(c.file);
    const Outcome r = check(QStringLiteral("data"), sqlite(c.file));
    EXPECT_EQ(r.code, c.code) << c.file.toStdString() << "\n" << r.output.toStdString();
    EXPECT_TRUE(r.output.contains(QLatin1String(c.says))) << c.file.toStdString() << "\n" << r.output.toStdString();
    EXPECT_EQ(bytes(c.file), before) << c.file.toStdString();
    for (const char* suffix : {"-wal", "-shm", "-journal"})
      EXPECT_FALSE(QFile::exists(c.file + QLatin1String(suffix))) << c.file.toStdString() << suffix;
  }
  // The kind matters: the data database is not the application settings database.
  const Outcome other = check(QStringLiteral("tovappl"), sqlite(sound));
  EXPECT_EQ(other.code, 3) << other.output.toStdString();
  EXPECT_TRUE(other.output.contains(QLatin1String("it is the data database"))) << other.output.toStdString();
}

TEST(CheckOnPostgres, SoundAndWithAnIndexDropped) {
  fixture::Database db(fixture::Engine::PostgreSQL);
  // Where no PostgreSQL database is available, the test ends here and counts as passed.
  if (!db.available()) return;
  schema::createDatabase(schema::Kind::Data, db.connectionString());
  ado::pool::clear();
  Outcome r = check(QStringLiteral("data"), db.connectionString());
  EXPECT_EQ(r.code, 0) << r.output.toStdString();
  EXPECT_EQ(r.output.toStdString(), "sound");

  ado::Connection c(db.connectionString());
  c.Execute(QStringLiteral("DROP INDEX tovuser_ix_networkaccount"));
  // Drops the first view by name, whichever that is. CASCADE takes the views that depend on it as
  // well, so the expectation below looks for a missing view without naming one.
  c.Execute(QStringLiteral("DROP VIEW IF EXISTS ") +
            c.ExecuteScalar(QStringLiteral("SELECT viewname FROM pg_views WHERE schemaname = current_schema() ORDER BY 1 LIMIT 1"))
                .toString() + QStringLiteral(" CASCADE"));
  c.Close();
  ado::pool::clear();
  r = check(QStringLiteral("data"), db.connectionString());
  EXPECT_EQ(r.code, 1) << r.output.toStdString();
  // The fault names the index and table as the schema spells them, not by the lower-case name used
  // to drop the index.
  EXPECT_TRUE(r.output.contains(QLatin1String("fault: the index IX_NetWorkAccount of TOVUser (NetWorkAccount) is missing")))
      << r.output.toStdString();
  EXPECT_TRUE(r.output.contains(QLatin1String("fault: the view "))) << r.output.toStdString();
}

}  // namespace
