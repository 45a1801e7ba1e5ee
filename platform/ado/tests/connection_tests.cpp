// Connections on both engines: connection strings, bad and unreachable ones, transactions, the
// write on a second connection inside a rolled-back transaction, no deadlock, the pool,
// commands, streams, and the dialect helper's SQL evaluated by each engine.
#include <QFile>
#include <QRegularExpression>
#include <chrono>
#include <future>

#include "platform/ado/command.h"
#include "platform/ado/dialect.h"
#include "platform/ado/stream.h"
#include "platform/ado/tests/helpers.h"

using namespace adotest;

namespace {

// --- Connection strings (no engine needed) ---

struct ParseCase {
  const char* text;
  int error;             // 0: parses
  // Empty where the string parses: every text contains the empty string, so the check passes
  // there.
  const char* mentions;  // in the error text
};

// Each case goes through errorOf, which gives 0 when nothing is raised and otherwise the error's
// code, with its text in the second argument. The whole table runs twice, so a string that was
// refused once has to be refused again with the same code and an equally telling text.
TEST(ConnectionStrings, ParseAndRefuseWithAClearError) {
  const ParseCase cases[] = {
      {"Provider=SQLite;Data Source=/tmp/x.db", 0, ""},
      {"provider=sqlite; data source = \"/tmp/with;semicolon.db\"", 0, ""},
      {"Provider=PostgreSQL;Host=h;Port=5433;Database=d;User ID=u;Password=secret", 0, ""},
      {"Provider=PostgreSQL;Server=h;Initial Catalog=d;UID=u;PWD=p", 0, ""},
      {"", ado::err::InvalidArgument, "empty"},
      {"Data Source=/tmp/x.db", ado::err::ProviderNotFound, "Provider"},
      {"Provider=Microsoft.Jet.OLEDB.4.0;Data Source=x.mdb", ado::err::ProviderNotFound, "Microsoft.Jet.OLEDB.4.0"},
      {"Provider=SQLite", ado::err::InvalidArgument, "Data Source"},
      {"Provider=PostgreSQL;Database=d", ado::err::InvalidArgument, "Host"},
      {"Provider=PostgreSQL;Host=h", ado::err::InvalidArgument, "Database"},
      {"Provider=PostgreSQL;Host=h;Port=abc;Database=d", ado::err::InvalidArgument, "Port"},
      {"Provider=SQLite;garbage;Data Source=x", ado::err::InvalidArgument, "garbage"},
  };
  // A string read again (its parts kept by the thread) parses, or fails, as it did the first time.
  for (const char* reading : {"first reading", "read again"}) {
    SCOPED_TRACE(reading);
    for (const ParseCase& pc : cases) {
      SCOPED_TRACE(pc.text);
      QString text;
      EXPECT_EQ(errorOf([&] { ado::ConnectionInfo::parse(QString::fromUtf8(pc.text)); }, &text), pc.error);
      EXPECT_TRUE(text.contains(QString::fromUtf8(pc.mentions))) << text.toStdString();
      EXPECT_FALSE(text.contains(QLatin1String("secret")));
    }
    // The table above shows that this string parses; here its parts are checked one by one. The
    // port differs from PostgreSQL's usual 5432, so a port that was dropped in favour of the
    // default would be noticed.
    const auto pg = ado::ConnectionInfo::parse("Provider=PostgreSQL;Host=h;Port=5433;Database=d;User ID=u;Password=secret");
    EXPECT_EQ(pg.engine, ado::Engine::PostgreSQL);
    EXPECT_EQ(pg.host, QStringLiteral("h"));
    EXPECT_EQ(pg.database, QStringLiteral("d"));
    EXPECT_EQ(pg.port, 5433);
    EXPECT_EQ(pg.user, QStringLiteral("u"));
    EXPECT_EQ(pg.password, QStringLiteral("secret"));
    EXPECT_FALSE(pg.masked().contains(QLatin1String("secret")));
    // Strings that differ only in the case of a value are strings of their own.
    EXPECT_EQ(ado::ConnectionInfo::parse("Provider=PostgreSQL;Host=h;Database=d;User ID=u;Password=Secret").password,
              QStringLiteral("Secret"));
    // The quotes make the semicolon part of the value instead of the end of it, and are themselves
    // taken off. The keywords are in lower case with spaces around them, which must not matter.
    EXPECT_EQ(ado::ConnectionInfo::parse("provider=sqlite; data source = \"/tmp/with;semicolon.db\"").file,
              QStringLiteral("/tmp/with;semicolon.db"));
    // Only the W differs from the string before. If kept parts were looked up without regard to
    // case, this would get the file of the other string, which is another file on a case-sensitive
    // file system.
    EXPECT_EQ(ado::ConnectionInfo::parse("provider=sqlite; data source = \"/tmp/With;semicolon.db\"").file,
              QStringLiteral("/tmp/With;semicolon.db"));
  }
}

// A configuration's server name gives the host and, after its last colon, the port.
TEST(ConnectionStrings, ServerNamesGiveHostAndPort) {
  const struct {
    const char* server;
    const char* host;
    int port;
  } cases[] = {{"db", "db", 5432}, {"db:5433", "db", 5433}, {"10.0.0.5:6000", "10.0.0.5", 6000}};
  for (const auto& c : cases) {
    const auto info = ado::ConnectionInfo::onServer(QString::fromUtf8(c.server), QStringLiteral("Standard"),
                                                    QStringLiteral("u"), QStringLiteral("p;w"));
    EXPECT_EQ(info.engine, ado::Engine::PostgreSQL) << c.server;
    EXPECT_EQ(info.host, QString::fromUtf8(c.host)) << c.server;
    EXPECT_EQ(info.port, c.port) << c.server;
    // The password's semicolon ends a value when it stands unquoted, so toString() has to quote it
    // for parse() to give back p;w and not just p.
    EXPECT_EQ(ado::ConnectionInfo::parse(info.toString()).password, QStringLiteral("p;w")) << c.server;
    EXPECT_EQ(info.database, QStringLiteral("Standard"));
  }
}

// Round trip: parts are set directly, written by toString() and read by parse(), and must come
// back unchanged. Whoever changes the quoting on one side has to change the other with it.
TEST(ConnectionStrings, AssembledStringsReadBackAsTheirParts) {
  // Each value is awkward in its own way: separators and equals signs, quotes alone and in pairs,
  // spaces at both ends that trimming would lose, an empty value, text that looks like a keyword
  // with its value, and letters outside ASCII.
  const QString hostile[] = {QStringLiteral("pa\"ss;word"), QStringLiteral("a=b;c=d"), QStringLiteral(" spaced out "),
                             QString(), QStringLiteral("\""), QStringLiteral(";"), QStringLiteral("\"\";\""),
                             QStringLiteral("Password=x"), QStringLiteral("æøå plain")};
  for (const QString& v : hostile) {
    SCOPED_TRACE(v.toStdString());
    ado::ConnectionInfo pg;
    pg.engine = ado::Engine::PostgreSQL;
    // The letter in front keeps the host, and the database below, from being empty when v is:
    // parse() refuses a PostgreSQL string that lacks either. The user and password take v bare, so
    // they also test the empty value and the outer spaces.
    pg.host = QStringLiteral("h") + v;
    pg.port = 5433;
    pg.database = QStringLiteral("d") + v;
    pg.user = v;
    pg.password = v;
    pg.connectTimeout = 3;
    const ado::ConnectionInfo back = ado::ConnectionInfo::parse(pg.toString());
    EXPECT_EQ(back.engine, pg.engine);
    EXPECT_EQ(back.host, pg.host);
    EXPECT_EQ(back.port, pg.port);
    EXPECT_EQ(back.database, pg.database);
    EXPECT_EQ(back.user, pg.user);
    EXPECT_EQ(back.password, pg.password);
    EXPECT_EQ(back.connectTimeout, pg.connectTimeout);
    // The masked string must still parse, and shows the same three asterisks for the empty
    // password as for the others, so it does not tell whether there is one.
    EXPECT_EQ(ado::ConnectionInfo::parse(pg.masked()).password, QStringLiteral("***"));

    ado::ConnectionInfo lite;
    // Here v stands in the middle of the path, so its quotes and semicolons are tested but its
    // outer spaces are not at the ends of the value.
    lite.file = QStringLiteral("/tmp/") + v + QStringLiteral(".db");
    EXPECT_EQ(ado::ConnectionInfo::parse(lite.toString()).file, lite.file);
  }
  // An error text shows no piece of a password, quoted or not.
  for (const char* text : {"Provider=PostgreSQL;Host=h;Database=d;Password=\"sec;ret\";Port=x",
                           "Provider=PostgreSQL;Host=h;Database=d;Password=sec;ret"}) {
    QString error;
    // The first text fails at its port, after a quoted password with a semicolon in it. In the
    // second the unquoted semicolon ends the password at "sec" and leaves "ret" as a part without
    // an equals sign. Such a part is named in the error for "garbage" above, but must not be named
    // here, as it may belong to a password.
    EXPECT_EQ(errorOf([&] { ado::ConnectionInfo::parse(QString::fromUtf8(text)); }, &error), ado::err::InvalidArgument);
    EXPECT_FALSE(error.contains(QLatin1String("sec")) || error.contains(QLatin1String("ret"))) << error.toStdString();
  }
}

// Opening has to fail with ConnectionFailed for a missing folder, a port without a server and a
// file of another kind, with a text that names the place and not the password.
TEST(ConnectionStrings, UnreachableDatabasesFailClearlyAndQuickly) {
  fixture::TempDir dir;
  struct Case {
    QString text;
    int error;
    QString mentions;
  };
  const Case cases[] = {
      {QStringLiteral("Provider=SQLite;Data Source=%1/no/such/folder/x.db").arg(dir.path()), ado::err::ConnectionFailed,
       QStringLiteral("no/such/folder")},
      {QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=d;User ID=u;Password=secret;Connect Timeout=2"),
       ado::err::ConnectionFailed, QStringLiteral("127.0.0.1")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    // A steady clock is not moved when the system time is set, so the measured time is the time
    // that passed.
    const auto start = std::chrono::steady_clock::now();
    QString text;
    ado::Connection conn;
    EXPECT_EQ(errorOf([&] { conn.Open(c.text); }, &text), c.error);
    EXPECT_TRUE(text.contains(c.mentions)) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("secret")));
    // A failed Open must not leave the object half open; callers may ask isOpen() after catching
    // the error.
    EXPECT_FALSE(conn.isOpen());
    // The limit is well above the two seconds of Connect Timeout in the second case, so a slow
    // machine passes, while a connection that ignores its timeout and hangs for longer does not.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
  }
  // A file that is not a database.
  const QString junk = dir.file(QStringLiteral("junk.db"));
  QFile f(junk);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The bytes fill more than SQLite's header of 100 bytes and do not start with its magic text, so
  // this is neither an empty file, which SQLite would take for a new database, nor a short one.
  f.write(QByteArray(4096, 'j'));
  f.close();
  QString text;
  // SQLite itself opens such a file without complaint and reports it when it first reads a page.
  // The error is expected from the constructor, so connecting has to include a read of the file.
  EXPECT_EQ(errorOf([&] { ado::Connection c(fixture::sqliteConnectionString(junk)); }, &text), ado::err::ConnectionFailed);
  EXPECT_TRUE(text.contains(QLatin1String("junk.db"))) << text.toStdString();
}

// The fixture of the tests that run on each engine. c_ is the test's main connection, and further
// ones are opened with connectionString(). Several tests count rows from zero, so they rely on
// People and TOVLog being empty at the start.
class Connections : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip or a fatal failure in the base SetUp ends only that function, not this one. Without
    // the check, the lines below would try to connect to an engine that is not there.
    if (IsSkipped() || HasFailure()) return;
    c_.Open(connectionString());
    adox::Catalog cat(c_);
    cat.createTable(peopleTable());
    adox::TableDef log;
    log.name = QStringLiteral("TOVLog");
    // The tests insert into this table without giving a SeqNumber, so the column made by seq()
    // must number its rows itself.
    log.columns = {seq(), col("Operation", ado::adInteger), col("Text", ado::adVarWChar, 100), col("Created", ado::adDate)};
    cat.createTable(log);
  }
  // The table name is pasted into the SQL as it stands, so pass literal names from the tests and
  // no value that came from data. It reads through c_ and therefore sees c_'s uncommitted rows
  // too.
  int count(const QString& table) { return c_.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM ") + table).toInt(); }
  ado::Connection c_;
};

TEST_P(Connections, ExecuteCountsRowsAndBindsByPositionOrName) {
  // The apostrophe is in a bound value, so it needs no doubling; the name is read back below to
  // show that it was stored as one character.
  EXPECT_EQ(c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES (?, ?, ?)", {QStringLiteral("a'b"), 1, false}), 1);
  // Names are matched without regard to case: "name" fills :Name and "ACTIVE" fills :Active.
  EXPECT_EQ(c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES (:Name, :Folder, :Active)",
                       ado::Params().bind("name", QStringLiteral("c")).bind("Folder", 1).bind("ACTIVE", true)),
            1);
  // One bound value serves both places where :F stands. The update sets Folder to the 1 it already
  // has, and the result is still 2: rows that match are counted, whether or not their values
  // change.
  EXPECT_EQ(c_.Execute("UPDATE People SET Folder = :F WHERE Folder = :F", ado::Params().bind("F", 1)), 2);
  EXPECT_EQ(c_.Execute("UPDATE People SET Folder = 2 WHERE Name = ?", {QStringLiteral("a'b")}), 1);
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People WHERE Folder = 2").toString(), QStringLiteral("a'b"));
  // The colon is inside a text literal, so no parameter starts there. No value is passed, and a
  // parser that took it for a parameter would fail for want of one.
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE Name = ':notaparameter'").toInt(), 0);
  // No row at all gives Empty, which callers can tell from the Null of a row whose column holds
  // nothing.
  EXPECT_TRUE(com::isEmpty(c_.ExecuteScalar("SELECT Name FROM People WHERE 1 = 0")));
  // By now a'b is in folder 2 and c in folder 1, which gives 3.
  EXPECT_EQ(c_.ExecuteScalar("SELECT SUM(Folder) FROM People").toInt(), 3);
  EXPECT_EQ(c_.Execute("DELETE FROM People"), 2);
}

TEST_P(Connections, TransactionsCommitAndRollBackAndAreNotNested) {
  c_.BeginTrans();
  EXPECT_TRUE(c_.inTransaction());
  // The refused second BeginTrans must leave the first transaction open: the insert below is
  // undone by the one RollbackTrans.
  EXPECT_EQ(errorOf([&] { c_.BeginTrans(); }), ado::err::IllegalOperation);
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('rolled back', 0)");
  c_.RollbackTrans();
  EXPECT_EQ(count("People"), 0);
  c_.BeginTrans();
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('kept', 0)");
  c_.CommitTrans();
  EXPECT_EQ(count("People"), 1);
  // The transaction ended with the commit above, so both calls find none open and are refused
  // instead of being ignored.
  EXPECT_EQ(errorOf([&] { c_.CommitTrans(); }), ado::err::IllegalOperation);
  EXPECT_EQ(errorOf([&] { c_.RollbackTrans(); }), ado::err::IllegalOperation);
  // A connection closed (or released) with a transaction open rolls it back.
  {
    ado::Connection other(connectionString());
    other.BeginTrans();
    // Neither commit nor rollback follows; the end of the block releases the connection. The count
    // below stays at 1 only if the row was rolled back, and not left pending on a connection that
    // goes back to the pool.
    other.Execute("INSERT INTO People (Name, Active) VALUES ('released', 0)");
  }
  EXPECT_EQ(count("People"), 1);
}

// Inside a read-only scope every kind of write fails and changes nothing, reads work, and the
// connection writes again once the scope has ended (also after it went back to the pool).
TEST_P(Connections, ReadOnlyScopeRefusesWritesAndEndsWithTheScope) {
  // Committed before the scopes start, so that the update and the delete have a row that they
  // would change if they got through.
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('kept', 0)");
  const char* writes[] = {
      "INSERT INTO People (Name, Active) VALUES ('written', 0)",
      "UPDATE People SET Name = 'changed'",
      "DELETE FROM People",
      "CREATE TABLE Intruder (x integer)",
  };
  for (const char* sql : writes) {
    {
      ado::Connection c(connectionString());
      // Declared after the connection, so it is destroyed before it: the scope ends while the
      // connection is still held. Keep this order wherever a scope is used.
      ado::ReadOnlyScope readOnly(c);
      EXPECT_EQ(c.ExecuteScalar("SELECT COUNT(*) FROM People").toInt(), 1);
      EXPECT_EQ(errorOf([&] { c.Execute(QString::fromLatin1(sql)); }), ado::err::IllegalOperation) << sql;
      // Also refused after the failed write, so a caller cannot get out of the scope by starting a
      // transaction.
      EXPECT_EQ(errorOf([&] { c.BeginTrans(); }), ado::err::IllegalOperation);
    }
    ado::Connection c(connectionString());
    ado::ReadOnlyScope readOnly(c);
    // The script starts with a harmless read. A check that looked only at the first statement
    // would let the write behind it run.
    EXPECT_EQ(errorOf([&] { c.ExecuteScript(QStringLiteral("SELECT 1; ") + QString::fromLatin1(sql)); }),
              ado::err::IllegalOperation)
        << sql;
  }
  for (int run = 0; run < 3; ++run) {
    // A statement with values as the scope's first (on PostgreSQL sent with the BEGIN), the
    // third time prepared.
    ado::Connection c(connectionString());
    ado::ReadOnlyScope readOnly(c);
    EXPECT_EQ(errorOf([&] { c.Execute("UPDATE People SET Name = ? WHERE Active = 0", {QStringLiteral("changed")}); }),
              ado::err::IllegalOperation);
  }
  {
    ado::Connection c(connectionString());
    ado::ReadOnlyScope readOnly(c);
    // The read with a value has to work as the scope's first statement, and the delete with the
    // same condition still has to be refused after it.
    EXPECT_EQ(c.ExecuteScalar("SELECT Name FROM People WHERE Active = ?", {0}).toString(), QStringLiteral("kept"));
    EXPECT_EQ(errorOf([&] { c.Execute("DELETE FROM People WHERE Active = ?", {0}); }), ado::err::IllegalOperation);
  }
  {
    // A failure of the scope's first statement says what the server said.
    ado::Connection c(connectionString());
    ado::ReadOnlyScope readOnly(c);
    QString why;
    try {
      // People is not involved here: the missing table makes the statement itself fail, and its
      // message has to reach the caller instead of a general one about the scope. If nothing is
      // raised, why stays empty and the check below fails.
      c.Execute("SELECT Name FROM Nowhere WHERE Active = ?", {0});
    } catch (const com::Error& e) {
      why = e.description();
    }
    // Compared without regard to case, as PostgreSQL folds the unquoted name Nowhere to nowhere in
    // its message, while SQLite repeats it as written.
    EXPECT_TRUE(why.contains(QLatin1String("nowhere"), Qt::CaseInsensitive)) << why.toStdString();
  }
  {
    // The scope's end lets go of the table it read (another connection changes it at once), and
    // the connection's next statement runs as any.
    ado::Connection c(connectionString());
    {
      // The inner block ends the scope and keeps c open, unlike the blocks above where both end
      // together.
      ado::ReadOnlyScope readOnly(c);
      EXPECT_EQ(c.ExecuteScalar("SELECT COUNT(*) FROM People WHERE Active = ?", {0}).toInt(), 1);
    }
    ado::Connection(connectionString()).Execute("ALTER TABLE People ADD COLUMN Later INTEGER");
    // c last read the table before the column Later existed, so the statement succeeds only if c
    // works with the changed table. One row is there, hence 1.
    EXPECT_EQ(c.Execute("UPDATE People SET Later = 1"), 1);
  }
  EXPECT_EQ(count("People"), 1);
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People").toString(), QStringLiteral("kept"));
  ado::Connection again(connectionString());
  EXPECT_EQ(again.Execute("UPDATE People SET Name = 'after'"), 1);
  c_.BeginTrans();
  // A scope cannot start inside an open transaction. The refusal leaves that transaction as it
  // was, since the RollbackTrans that follows would raise an error if none were open.
  EXPECT_EQ(errorOf([&] { ado::ReadOnlyScope inside(c_); }), ado::err::IllegalOperation);
  c_.RollbackTrans();
}

// The operation log's row is written on a connection of its own, outside the member's
// transaction, and stays when the transaction is rolled back.
struct LogCase {
  const char* what;
  bool commit;
  // Chooses the way the log row is written: AddNew on a recordset, or an INSERT through Execute.
  // Both have to survive the rollback.
  bool throughRecordset;
};

TEST_P(Connections, LogWriteOnASecondConnectionSurvivesARollback) {
  const LogCase cases[] = {
      {"Execute, rollback", false, false},
      {"recordset AddNew, rollback", false, true},
      {"Execute, commit", true, false},
      {"recordset AddNew, commit", true, true},
  };
  // The cases share the tables, so the expected counts add up: the log gains a row in every case
  // and People only on a commit, which makes 4 and 2 at the end.
  int expectedLog = 0;
  int expectedPeople = 0;
  for (const LogCase& lc : cases) {
    SCOPED_TRACE(lc.what);
    // The work runs on a thread of its own so that the test can wait for it with a limit and
    // report a deadlock. cs is a copy made before the thread starts; the rest is captured by
    // reference, and stays valid because the test waits for the thread.
    auto run = std::async(std::launch::async, [&, cs = connectionString()] {
      ado::Connection member(cs);
      member.BeginTrans();
      member.Execute("INSERT INTO People (Name, Active) VALUES ('in the transaction', 0)");
      {
        // On SQLite member holds the file's one write lock at this point, so the log row cannot
        // simply be written to the file by a second connection. The block also closes log before
        // member ends its transaction, so the row must not depend on log staying open.
        ado::Connection log(cs);  // the log's own connection
        if (lc.throughRecordset) {
          ado::Recordset rs;
          // The condition finds no row: the recordset is opened for its fields alone, so that
          // AddNew can store a row without reading the log.
          rs.Open("SELECT * FROM TOVLog WHERE SeqNumber = 0", log, ado::adOpenKeyset, ado::adLockOptimistic);
          // Given names and values, AddNew stores the row at once, as in ADO; no Update follows,
          // and the row is counted below.
          rs.AddNew({"Operation", "Text", "Created"}, {1, QStringLiteral("edited"), com::now()});
        } else {
          log.Execute("INSERT INTO TOVLog (Operation, Text, Created) VALUES (?, ?, ?)", {0, QStringLiteral("added"), com::now()});
        }
        // Reads on the second connection see what is committed, and never wait.
        log.ExecuteScalar("SELECT COUNT(*) FROM People");
      }
      if (lc.commit) member.CommitTrans();
      else member.RollbackTrans();
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "deadlock";
    // get() raises again here what was raised in the thread; wait_for alone would not show it.
    run.get();
    ++expectedLog;
    if (lc.commit) ++expectedPeople;
    EXPECT_EQ(count("TOVLog"), expectedLog);
    EXPECT_EQ(count("People"), expectedPeople);
  }
}

// Two connections used in turn by one thread must not wait for each other: the thread that waits
// is the one that would have to commit, so the wait could not end. The engines solve this
// differently, and the test states both outcomes.
TEST_P(Connections, NoDeadlockBetweenTwoConnectionsOfOneThread) {
  auto run = std::async(std::launch::async, [cs = connectionString(), server = isServer()] {
    ado::Connection a(cs), b(cs);
    a.BeginTrans();
    a.Execute("INSERT INTO People (Name, Active) VALUES ('a', 0)");
    // Stays 0 on the server, where no error is expected; on SQLite it takes the code of the
    // refused BeginTrans and is handed out as the thread's result.
    int secondBegin = 0;
    if (server) {
      b.BeginTrans();  // a real second transaction
      b.Execute("INSERT INTO People (Name, Active) VALUES ('b', 0)");
      b.CommitTrans();
    } else {
      // SQLite allows one writer: refused at once rather than waiting for itself.
      secondBegin = errorOf([&] { b.BeginTrans(); });
      EXPECT_TRUE(b.isDeferring());
    }
    a.CommitTrans();
    // b was told nothing in between: its deferring state ends with a's transaction and needs no
    // call on b.
    EXPECT_FALSE(b.isDeferring());
    return secondBegin;
  });
  ASSERT_EQ(run.wait_for(std::chrono::seconds(20)), std::future_status::ready) << "deadlock";
  const int e = run.get();
  if (isServer()) {
    EXPECT_EQ(e, 0);
    EXPECT_EQ(count("People"), 2);
  } else {
    // Locked, and the one row that a inserted: b's attempt added nothing. On the server both rows
    // are there.
    EXPECT_EQ(e, ado::err::Locked);
    EXPECT_EQ(count("People"), 1);
  }
}

TEST_P(Connections, WritersOfTwoThreadsWait) {
  // Another thread's write waits for the transaction (busy timeout, lock wait) and then runs.
  c_.BeginTrans();
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('first', 0)");
  auto other = std::async(std::launch::async, [cs = connectionString()] {
    ado::Connection c(cs);
    c.Execute("INSERT INTO TOVLog (Operation) VALUES (5)");
  });
  // The two connections write to different tables. The server locks by row, so the insert is done
  // while c_'s transaction is still open. SQLite locks the whole file, so the insert is still
  // waiting after 300 ms and finishes once c_ commits.
  EXPECT_EQ(other.wait_for(std::chrono::milliseconds(300)), isServer() ? std::future_status::ready : std::future_status::timeout);
  c_.CommitTrans();
  ASSERT_EQ(other.wait_for(std::chrono::seconds(20)), std::future_status::ready);
  other.get();
  EXPECT_EQ(count("TOVLog"), 1);
}

TEST_P(Connections, AThreadsLockWaitEndsInLocked) {
  // A thread that waits less for locks gives up with Locked while the other connection holds
  // the row, and nothing of its write is kept.
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('held', 0)");
  c_.BeginTrans();
  c_.Execute("UPDATE People SET Active = 1 WHERE Name = 'held'");
  auto other = std::async(std::launch::async, [cs = connectionString()] {
    // Set before the connection is opened, on the waiting thread itself. The setting belongs to
    // that thread, so c_ on the test's thread keeps its usual wait.
    ado::pool::setLockWait(std::chrono::milliseconds(300));
    ado::Connection c(cs);
    return errorOf([&] { c.Execute("UPDATE People SET Name = 'other' WHERE Name = 'held'"); });
  });
  // Far more than the 300 ms asked for, so only a wait that ignored the shorter setting gets here
  // without a result.
  ASSERT_EQ(other.wait_for(std::chrono::seconds(10)), std::future_status::ready) << "waited the full timeout";
  EXPECT_EQ(other.get(), ado::err::Locked);
  c_.CommitTrans();
  // The one row still has its old name, so the other thread's update left nothing behind, and its
  // Active is the value that c_ wrote.
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE Name = 'held' AND Active <> 0").toInt(), 1);
}

TEST_P(Connections, ThePoolReusesConnectionsPerThreadAndString) {
  // Idle connections left by earlier work on this thread would spoil the counts. c_ stays open
  // through this; it is in use, not idle, and so is not counted below.
  ado::pool::clear();
  for (int i = 0; i < 50; ++i) {
    ado::Connection c(connectionString());
    c.ExecuteScalar("SELECT COUNT(*) FROM People");
  }
  // Fifty connections one after the other leave one idle, not fifty: each takes the one that the
  // last gave back.
  EXPECT_EQ(ado::pool::idleCount(connectionString()), 1);
  {
    ado::Connection a(connectionString()), b(connectionString());
    // a takes the idle connection and b, open at the same time, needs a new one, so none is left.
    // At the end of the block both go back, which gives 2.
    EXPECT_EQ(ado::pool::idleCount(connectionString()), 0);
  }
  EXPECT_EQ(ado::pool::idleCount(connectionString()), 2);
  ado::Connection h(connectionString());
  ado::Connection same = h;
  same.Close();
  EXPECT_FALSE(h.isOpen());  // copies are one connection
  EXPECT_EQ(errorOf([&] { h.Execute("SELECT 1"); }), ado::err::ObjectClosed);
}

// A file's data version moves with every commit to that file, whoever makes it (another
// connection, another program), and only then; each attached file has its own, also a file
// in another journal mode than WAL.
TEST_P(Connections, DataVersionsMoveWithEachFilesCommits) {
  // Data versions are a matter of SQLite files, so the server refuses the call and the rest of the
  // test does not apply to it.
  if (isServer()) {
    EXPECT_EQ(errorOf([&] { std::vector<quint32> v; ado::DataVersions({QStringLiteral("main")}).read(c_, v); }),
              ado::err::IllegalOperation);
    return;
  }
  fixture::Database other(fixture::Engine::SQLite, QStringLiteral("other"));
  ado::Connection(other.connectionString()).Execute("CREATE TABLE Marks (Value INTEGER)");
  const QString otherFile = ado::ConnectionInfo::parse(other.connectionString()).file;
  // A file that only another program writes, in its default journal mode.
  const QString plain = fixture::sqliteConnectionString(other.dir().file(QStringLiteral("plain.db")));
  fixture::runElsewhere(plain, QStringLiteral("CREATE TABLE Marks (Value INTEGER)"));
  ado::Connection reader(connectionString());
  reader.Execute("ATTACH DATABASE ? AS o", {otherFile});
  reader.Execute("ATTACH DATABASE ? AS p", {ado::ConnectionInfo::parse(plain).file});
  // The order of the names is the order of the versions: index 0 is main, 1 the attached o and 2
  // the attached p. The field moved below counts in the same way.
  ado::DataVersions probe({QStringLiteral("main"), QStringLiteral("o"), QStringLiteral("p")});
  std::vector<quint32> before, after;
  // The first readings learn the files; from then on an unchanged file is told without asking
  // SQLite: every reading below is checked against a change.
  for (int i = 0; i < 3; ++i) probe.read(reader, before);
  ASSERT_EQ(before.size(), 3u);
  probe.read(reader, after);
  EXPECT_EQ(after, before) << "nothing was committed";
  const struct {
    const char* what;
    std::function<void()> commit;
    std::size_t moved;
  } changes[] = {
      {"another connection, the attached file", [&] { ado::Connection(other.connectionString()).Execute("INSERT INTO Marks VALUES (1)"); }, 1},
      {"another program, the main file",
       [&] { fixture::runElsewhere(connectionString(), QStringLiteral("INSERT INTO People (Name, Active) VALUES ('x', 0)")); }, 0},
      {"another program, the file not in WAL mode",
       [&] { fixture::runElsewhere(plain, QStringLiteral("INSERT INTO Marks VALUES (2)")); }, 2},
      {"this connection, the main file", [&] { reader.Execute("INSERT INTO People (Name, Active) VALUES ('y', 0)"); }, 0},
  };
  for (const auto& change : changes) {
    probe.read(reader, before);
    change.commit();
    probe.read(reader, after);
    // Checks both directions: the version of the changed file differs, and the versions of the
    // other files do not.
    for (std::size_t i = 0; i < after.size(); ++i)
      EXPECT_EQ(after[i] != before[i], i == change.moved) << change.what << ", database " << i;
    // A reading must not move a version by itself; before is read again only to compare it with
    // after.
    probe.read(reader, before);
    EXPECT_EQ(after, before) << change.what << ": nothing committed since";
  }
  // The code of the error is left open; what counts is that an unknown database raises one and
  // does not give a version.
  EXPECT_NE(errorOf([&] { ado::DataVersions({QStringLiteral("nosuch")}).read(reader, after); }), 0);
}

// A prepared statement answers as the statement does, with this run's values and the rows as
// they are now. On the server each connection prepares it once (objects of one text share it),
// and one that no longer fits its table after another connection changed the table is
// prepared again.
TEST_P(Connections, PreparedStatementsRunAsTheirTextAndArePreparedOnce) {
  c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES ('a', 1, 0), ('b', 2, 0)");
  const ado::PreparedStatement byFolder(QStringLiteral("SELECT Name FROM People WHERE Folder = ?"));
  // The run without a row lies between others, and the first folder comes again after it: a run
  // must not answer with the values or the row of an earlier one.
  const struct {
    int folder;
    const char* name;  // nullptr: no row
  } runs[] = {{1, "a"}, {2, "b"}, {3, nullptr}, {1, "a"}};
  for (const auto& run : runs) {
    const com::Variant v = byFolder.scalar(c_, {run.folder});
    if (run.name) EXPECT_EQ(v.toString(), QLatin1String(run.name)) << "folder " << run.folder;
    else EXPECT_TRUE(com::isEmpty(v)) << "folder " << run.folder;
  }
  // Hides the fixture's count() for the rest of this test; the calls below run the prepared
  // statement.
  const ado::PreparedStatement count(QStringLiteral("SELECT COUNT(*) FROM People"));
  EXPECT_EQ(count.scalar(c_).toInt(), 2);
  ado::Connection(connectionString()).Execute("INSERT INTO People (Name, Folder, Active) VALUES ('c', 3, 0)");
  EXPECT_EQ(count.scalar(c_).toInt(), 3) << "another connection's commit";
  EXPECT_EQ(ado::PreparedStatement(QStringLiteral("SELECT COUNT(*) FROM People")).scalar(c_).toInt(), 3);
  if (isServer()) {
    // The view lists the statements of the asking session, so it has to be read through c_. It
    // shows two: the one by folder and the count. The second object with the count's text added
    // none.
    EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%FROM People%'").toInt(), 2);
  }

  const ado::PreparedStatement first(QStringLiteral("SELECT * FROM People ORDER BY Name"));
  // scalar() takes the first column of the first row, which for SELECT * sorted by name is the
  // SeqNumber of 'a'.
  EXPECT_EQ(first.scalar(c_).toInt(), c_.ExecuteScalar("SELECT SeqNumber FROM People WHERE Name = 'a'").toInt());
  ado::Connection(connectionString()).Execute("ALTER TABLE People ADD COLUMN Extra INTEGER");
  // The server may refuse the first run after the change (its kept plan gave other columns).
  errorOf([&] { first.scalar(c_); });
  EXPECT_EQ(first.scalar(c_).toInt(), c_.ExecuteScalar("SELECT SeqNumber FROM People WHERE Name = 'a'").toInt());
}

// A recordset opened from a prepared statement holds what one opened from its text holds (the
// fields and their types, values and Nulls; with MaxRecords its first rows), at its first run on
// the connection and by name after; Requery reads the rows as they are now.
TEST_P(Connections, RecordsetsOfAPreparedStatementHoldWhatItsTextGives) {
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified) VALUES ('a', 1, 0, ?), ('b', NULL, 1, NULL), "
             "('c', 1, 1, NULL), ('d', 2, 0, NULL)",
             {QDateTime(QDate(2024, 3, 1), QTime(9, 30, 0))});
  const QString sql = QStringLiteral("SELECT * FROM People WHERE Folder = ? OR Folder IS NULL ORDER BY Name");
  const ado::PreparedStatement statement(sql);
  // 0 sets no limit. The rows found are a, b and c (b through its Null folder), and the limit of 2
  // leaves a and b. The last 0 shows that a limit used in one run is not kept with the statement
  // for the next.
  for (const int maxRecords : {0, 2, 0}) {
    SCOPED_TRACE(maxRecords);
    ado::Recordset text, prepared;
    text.setMaxRecords(maxRecords);
    prepared.setMaxRecords(maxRecords);
    text.Open(sql, c_, ado::adOpenStatic, ado::adLockReadOnly, {1});
    prepared.Open(statement, c_, ado::adOpenStatic, ado::adLockReadOnly, {1});
    ASSERT_EQ(prepared.Fields().Count(), text.Fields().Count());
    for (int i = 0; i < text.Fields().Count(); ++i) EXPECT_EQ(prepared.Fields().Item(i).Type(), text.Fields().Item(i).Type());
    ASSERT_EQ(prepared.RecordCount(), maxRecords ? maxRecords : 3);
    // The two recordsets move in step and the loop watches the end of one of them; the counts
    // asserted above make sure that the other has as many rows.
    for (; !text.Eof(); text.MoveNext(), prepared.MoveNext())
      for (int i = 0; i < text.Fields().Count(); ++i) {
        const com::Variant want = text.value(i), v = prepared.value(i);
        EXPECT_EQ(com::isNull(v), com::isNull(want)) << i;
        // Compared apart from the value, because variants of different number types can be equal:
        // a 32-bit 1 equals a 64-bit 1.
        EXPECT_EQ(v.metaType(), want.metaType()) << i;
        EXPECT_EQ(v, want) << i;
      }
  }
  ado::Recordset prepared;
  prepared.Open(statement, c_, ado::adOpenStatic, ado::adLockReadOnly, {2});
  // Folder 2 gives d, and the Null folder gives b. After e has been added, Requery has to find 3,
  // using the value 2 given to Open.
  EXPECT_EQ(prepared.RecordCount(), 2);
  ado::Connection(connectionString()).Execute("INSERT INTO People (Name, Folder, Active) VALUES ('e', 2, 0)");
  prepared.Requery();
  EXPECT_EQ(prepared.RecordCount(), 3);
  if (isServer())
    EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement LIKE '%OR Folder IS NULL%'").toInt(), 1);
}

// A statement run again after another connection changed its table answers with the table's
// columns as they are now, each value under its own name (SQLite keeps its statements compiled,
// PostgreSQL a text run again on a connection), outside a transaction and in a read-only scope.
TEST_P(Connections, AStatementRunAgainAfterAChangeOfItsTableHasTheNewColumns) {
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES ('a', 7, 0, 'kept')");
  // Opens a new recordset from the same text at each call. The note is fetched by its name, so if
  // the columns were taken from an old form of the table, another column's value, or none, would
  // turn up in place of 'kept'.
  const auto fieldsAndNote = [&] {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM People"), c_);
    QStringList names;
    for (const ado::Field f : rs.Fields()) names << f.Name();
    return std::pair(names, rs.Eof() ? QString() : rs.Fields().Item(QStringLiteral("Note")).Value().toString());
  };
  const QStringList before = fieldsAndNote().first;
  // The second run gives the engine reason to keep the statement, which the changes below then
  // make out of date. On the server the next check shows that it is kept by now.
  EXPECT_EQ(fieldsAndNote().first, before);
  if (isServer())
    EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM pg_prepared_statements WHERE statement = 'SELECT * FROM People'").toInt(), 1);
  // The lookahead drops the name that is exactly Folder and keeps the order of the others.
  const QStringList withoutFolder = QStringList(before).filter(QRegularExpression("^(?!Folder$)"));
  // The changes build on each other, so each list describes the table after all changes up to its
  // line: Extra comes, Folder goes, Later comes, Extra goes.
  const struct {
    const char* change;
    QStringList names;
    bool scoped;  // read in a read-only scope
  } changes[] = {
      {"ALTER TABLE People ADD COLUMN Extra INTEGER", before + QStringList{"Extra"}, false},
      {"ALTER TABLE People DROP COLUMN Folder", withoutFolder + QStringList{"Extra"}, false},
      {"ALTER TABLE People ADD COLUMN Later INTEGER", withoutFolder + QStringList{"Extra", "Later"}, true},
      {"ALTER TABLE People DROP COLUMN Extra", withoutFolder + QStringList{"Later"}, true},
  };
  for (const auto& c : changes) {
    ado::Connection(connectionString()).Execute(QLatin1String(c.change));
    // Started after the change and kept to the end of this pass, so both reads below run inside
    // it. It ends before the next pass alters the table, which an open read could hold up.
    std::optional<ado::ReadOnlyScope> scope;
    if (c.scoped) scope.emplace(c_);
    const auto [names, note] = fieldsAndNote();
    // PostgreSQL spells a column added without its comment in lower case.
    EXPECT_EQ(names.join(u',').toLower(), c.names.join(u',').toLower()) << c.change;
    EXPECT_EQ(note, QStringLiteral("kept")) << c.change;
    EXPECT_EQ(fieldsAndNote().first, names) << "the same statement once more: " << c.change;
  }
}

TEST_P(Connections, CommandsBindNamedParametersAndRunStoredQueries) {
  c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES ('a', 1, 0)");
  c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES ('b', 2, 0)");
  // The resolver is a setting outside the fixture and outlives the commands here, so the last line
  // of the test takes it away again. It returns nothing for names that it does not know, which
  // leads to the table or view of that name.
  ado::setStoredQueryResolver([](const ado::Connection&, const QString& name) -> std::optional<QString> {
    if (name.compare(QLatin1String("View_ByFolder"), Qt::CaseInsensitive) == 0)
      return QStringLiteral("SELECT * FROM People WHERE Folder = :Number AND SeqNumber > :UserNumber - 1000");
    return std::nullopt;
  });
  ado::Command cmd;
  cmd.setActiveConnection(connectionString());
  cmd.setCommandText("View_ByFolder");
  cmd.setCommandType(ado::adCmdStoredProc);
  // Appended in the opposite order to their places in the query. Bound by name, Folder is 2 and
  // SeqNumber must exceed 5 - 1000 = -995, which gives the row b. Bound by position, Folder would
  // be 5 and no row would be found.
  cmd.appendParameter("UserNumber", ado::adInteger, ado::adParamInput, 0, 5);
  cmd.appendParameter("Number", ado::adInteger, ado::adParamInput, 0, 2);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open(cmd);
  // The rows are already with the client, so the count and the values below are read without a
  // connection.
  rs.disconnect();
  ASSERT_EQ(rs.RecordCount(), 1);
  EXPECT_EQ(rs.value("Name").toString(), QStringLiteral("b"));
  // The name is found without regard to case, and the value replaces the 2 given before instead of
  // adding a third parameter; folder 1 holds the row a.
  cmd.setParameter("number", 1);
  EXPECT_EQ(cmd.Execute().RecordCount(), 1);
  // A name the resolver does not know is read as a table or view.
  ado::Command table;
  table.setActiveConnection(c_);
  table.setCommandText("People");
  table.setCommandType(ado::adCmdStoredProc);
  EXPECT_EQ(table.Execute().RecordCount(), 2);
  ado::Command bad;
  bad.setActiveConnection(c_);
  // Known neither to the resolver nor as a table or view, so nothing is left to run.
  bad.setCommandText("no such query");
  bad.setCommandType(ado::adCmdStoredProc);
  EXPECT_EQ(errorOf([&] { bad.Execute(); }), ado::err::ItemNotFound);
  ado::Command action;
  action.setActiveConnection(c_);
  action.setCommandText("UPDATE People SET Folder = ? WHERE Folder = ?");
  // For question marks the order counts and the names do not: 9 goes to SET and 1 to WHERE, which
  // changes one row. The other way round no row would match and n would be 0.
  action.appendParameter("a", ado::adInteger, ado::adParamInput, 0, 9);
  action.appendParameter("b", ado::adInteger, ado::adParamInput, 0, 1);
  qint64 n = 0;
  action.Execute(&n);
  EXPECT_EQ(n, 1);
  ado::setStoredQueryResolver(nullptr);
}

TEST_P(Connections, StreamsMoveWholeFilesThroughBinaryColumns) {
  adox::TableDef t;
  t.name = QStringLiteral("Files");
  t.columns = {seq(), col("DocumentObject", ado::adLongVarBinary)};
  adox::Catalog(c_).createTable(t);
  QByteArray bytes;
  // As 7 is odd, i * 7 cut to a byte runs through all 256 values, zero bytes and quotes included,
  // before it repeats. A column that treated the data as text would not give them back.
  for (int i = 0; i < 300000; ++i) bytes.append(static_cast<char>(i * 7));
  const QString in = db().dir().file(QStringLiteral("in.bin")), out = db().dir().file(QStringLiteral("out.bin"));
  ado::Stream::writeFile(in, bytes);
  ado::Stream s;
  s.setType(ado::adTypeBinary);
  s.Open();
  s.LoadFromFile(in);
  ado::Recordset rs;
  rs.Open("SELECT * FROM Files WHERE 1 = 0", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  // LoadFromFile left the position at 0, so Read() without a count gives the whole file.
  rs.AddNew({"DocumentObject"}, {s.Read()});
  ado::Recordset back;
  back.Open("SELECT DocumentObject FROM Files", c_);
  ado::Stream o;
  o.Open();
  o.Write(back.value("DocumentObject").toByteArray());
  // Write has moved the position to the end of the content; SaveToFile does not look at the
  // position and writes all of it.
  o.SaveToFile(out, ado::adSaveCreateOverWrite);
  EXPECT_EQ(ado::Stream::readFile(out), bytes);
  // The save above created the file, so the careful option now has something to refuse. The
  // content is the same in both calls; the option alone makes the difference.
  EXPECT_EQ(errorOf([&] { o.SaveToFile(out, ado::adSaveCreateNotExist); }), ado::err::FileWrite);
  EXPECT_EQ(errorOf([&] { ado::Stream::readFile(db().dir().file(QStringLiteral("missing"))); }), ado::err::FileOpen);
}

// --- The dialect helper: each expression evaluated by each engine ---

struct DialectCase {
  const char* what;
  // Builds the SQL for the dialect that it is given, so one case covers both engines and is held
  // against one expected value.
  std::function<QString(const ado::Dialect&)> expr;
  QVariant expected;
};

TEST_P(Connections, DialectExpressionsGiveTheSameResultsOnBothEngines) {
  // The one row that the expressions read. Its date is a leap day, a Thursday, with a time after
  // noon, so that each part of it has a value of its own.
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Note) VALUES (?, ?, ?, ?, ?)",
             {QStringLiteral("Ærø Straße"), 7, true, dt(2024, 2, 29, 13, 45, 30), QStringLiteral("Õhtu Ñandú Élan")});
  const QString m = QStringLiteral("Modified");
  // Some dates worked out: 31 + 29 makes 29 February day 60. 1 January 2024 is a Monday, so with
  // weeks that start on Sunday the first ends on the 6th, and the ninth starts on 25 February. Two
  // days after the 29th is 2 March, with the time kept. The days between 29 February 13:45 and 1
  // March 01:00 are 1, though fewer than 12 hours pass: midnights are counted, not spans of 24
  // hours.
  const DialectCase cases[] = {
      {"concat", [](const ado::Dialect& d) { return d.concat({"Name", "' - '", "Folder"}); }, QStringLiteral("Ærø Straße - 7")},
      {"iif", [](const ado::Dialect& d) { return d.iif(d.isTrue("Active"), "'yes'", "'no'"); }, QStringLiteral("yes")},
      {"isFalse", [](const ado::Dialect& d) { return d.iif(d.isFalse("Active"), "1", "0"); }, 0},
      {"coalesce", [](const ado::Dialect& d) { return d.coalesce("NULL", "'x'"); }, QStringLiteral("x")},
      {"year", [&](const ado::Dialect& d) { return d.datePart("yyyy", m); }, 2024},
      {"month", [&](const ado::Dialect& d) { return d.datePart("m", m); }, 2},
      {"day", [&](const ado::Dialect& d) { return d.datePart("d", m); }, 29},
      {"hour", [&](const ado::Dialect& d) { return d.datePart("h", m); }, 13},
      {"minute", [&](const ado::Dialect& d) { return d.datePart("n", m); }, 45},
      {"second", [&](const ado::Dialect& d) { return d.datePart("s", m); }, 30},
      {"weekday (Thursday, Sunday = 1)", [&](const ado::Dialect& d) { return d.datePart("w", m); }, 5},
      {"quarter", [&](const ado::Dialect& d) { return d.datePart("q", m); }, 1},
      {"day of year", [&](const ado::Dialect& d) { return d.datePart("y", m); }, 60},
      {"week of year", [&](const ado::Dialect& d) { return d.datePart("ww", m); }, 9},
      {"date only", [&](const ado::Dialect& d) { return d.asDateText(d.dateOnly(m)); }, QStringLiteral("2024-02-29 00:00:00")},
      {"date text", [&](const ado::Dialect& d) { return d.asDateText(m); }, QStringLiteral("2024-02-29 13:45:30")},
      {"add days", [&](const ado::Dialect& d) { return d.asDateText(d.addDays(m, "2")); }, QStringLiteral("2024-03-02 13:45:30")},
      {"days between", [&](const ado::Dialect& d) { return d.dateDiffDays(m, d.dateLiteral(dt(2024, 3, 1, 1, 0, 0))); }, 1},
      {"date literal", [](const ado::Dialect& d) { return d.iif("Modified > " + d.dateLiteral(dt(2024, 1, 1)), "1", "0"); }, 1},
      {"Boolean literal", [](const ado::Dialect& d) { return d.iif("Active = " + d.boolLiteral(true), "1", "0"); }, 1},
      {"fold", [](const ado::Dialect& d) { return d.fold("Name"); }, QStringLiteral("ærø straße")},
      {"equals without case", [](const ado::Dialect& d) { return d.iif(d.equalsNoCase("Name", "'ÆRØ STRASSE'"), "1", "0"); }, 0},
      {"equals without case (ß)", [](const ado::Dialect& d) { return d.iif(d.equalsNoCase("Name", "'ærø STRAẞE'"), "1", "0"); }, 1},
      {"now is today", [](const ado::Dialect& d) { return d.iif(d.asDateText(d.dateOnly(d.now())) + " = " + d.asDateText(d.today()), "1", "0"); }, 1},
      {"text of a number", [](const ado::Dialect& d) { return d.asText("Folder"); }, QStringLiteral("7")},
  };
  for (const DialectCase& dc : cases) {
    SCOPED_TRACE(dc.what);
    const QString sql = QStringLiteral("SELECT %1 FROM People").arg(dc.expr(c_.dialect()));
    QString text;
    QVariant v;
    // An expression that an engine refuses is reported with its message and the loop goes on to
    // the remaining cases.
    EXPECT_EQ(errorOf([&] { v = c_.ExecuteScalar(sql); }, &text), 0) << text.toStdString();
    EXPECT_TRUE(com::equals(v, dc.expected)) << sql.toStdString() << " gave " << v.toString().toStdString();
  }
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People" + c_.dialect().limit(1)).toString(), QStringLiteral("Ærø Straße"));
  // The addition makes the INSERT return the new row's number, so ExecuteScalar can read it. It is
  // 2, as the row at the start of the test was the first.
  const QVariant seq = c_.ExecuteScalar("INSERT INTO People (Name, Active) VALUES ('r', 0)" + c_.dialect().returning("SeqNumber"));
  EXPECT_EQ(seq.toInt(), 2);
  EXPECT_EQ(c_.Execute(c_.dialect().deleteWhereIn("People", "SeqNumber", "SELECT SeqNumber FROM People WHERE Name = 'r'")), 1);
}

// On SQLite a date's text is strftime's, whatever is stored: the stored text where it is a
// valid date and time already, the normalised one (or nothing) where it is not.
TEST(Dialect, SqliteDateTextIsStrftimes) {
  fixture::TempDir dir;
  ado::Connection c(fixture::sqliteConnectionString(dir.file(QStringLiteral("dates.db"))));
  // The texts go from valid ones to near misses: days that the month does not have, hour 24,
  // minute 60, year 0, a T in the middle, fractions, and missing or wrong characters. 1900 is
  // divisible by 100 but not by 400, so its 29 February does not exist, while that of 2000 does.
  // Numbers and NULL are there because a column can hold them as well.
  const char* stored[] = {"'2024-02-29 13:45:30'", "'2023-02-29 10:00:00'", "'2024-13-01 00:00:00'", "'2024-04-31 08:00:00'",
                          "'1900-02-29 00:00:00'", "'2000-02-29 23:59:59'", "'2024-02-29 24:00:00'", "'2024-02-29 13:60:00'",
                          "'2024-02-29'", "'2024-02-29T13:45:30'", "'2024-02-29 13:45:30.250'", "'2024-02-29 13:45'",
                          "'0000-01-01 00:00:00'", "'2024-02-29 13:45:3x'", "' 2024-02-29 13:45:30'", "'Findable'",
                          "2460370.5", "0", "NULL"};
  for (const char* value : stored) {
    SCOPED_TRACE(value);
    const QVariant ours = c.ExecuteScalar(QStringLiteral("SELECT %1").arg(c.dialect().asDateText(QLatin1String(value))));
    // arg() replaces %1 and leaves %Y, %m and the others alone, as they are not followed by a
    // digit.
    const QVariant strftime = c.ExecuteScalar(QStringLiteral("SELECT strftime('%Y-%m-%d %H:%M:%S', %1)").arg(QLatin1String(value)));
    // Nulls on both sides are accepted by a condition of their own; a Null on one side alone is a
    // failure.
    EXPECT_TRUE(com::equals(ours, strftime) || (com::isNull(ours) && com::isNull(strftime)))
        << ours.toString().toStdString() << " against " << strftime.toString().toStdString();
  }
}

// Case-insensitive LIKE and comparison in SQL, for the letters of the six languages.
struct FoldCase {
  const char* stored;
  // A backslash escapes the sign after it; in the C++ literals it is doubled.
  const char* pattern;  // a LIKE pattern without regard to case
  bool matches;
};

TEST_P(Connections, CaseFoldingInSqlForTheSixLanguages) {
  // Letters are folded one to one: ß and ẞ are equal, ß and ss are not. The Kelvin sign takes
  // three bytes in UTF-8 but is one character, so a single _ has to match it. In "aab" the search
  // for ab fails after the first a and has to go on from the second.
  const FoldCase cases[] = {
      {"Ærøskøbing", "ærø%", true},  {"ÆRØ", "%ærø", true},       {"Åbenrå", "%ÅBENRÅ", true},
      {"Õhtu", "õhtu", true},        {"Äpfel", "äP%", true},       {"Öl", "öl", true},
      {"Über", "ü%", true},          {"Straße", "STRAẞE", true},   {"Straße", "strasse", false},
      {"Éclair", "é%", true},        {"Niño", "%ÑO", true},        {"Smørrebrød", "%Ø%", true},
      {"under_score", "under\\_score", true}, {"underXscore", "under\\_score", false}, {"100%", "100\\%", true},
      {"abc", "a_c", true},          {"abc", "A%", true},          {"abc", "b%", false},
      // A plain-ASCII side against a letter outside ASCII that folds into it (the Kelvin sign).
      {"\u212Aelvin", "kelvin", true}, {"kelvin", "%\u212AELVIN", true}, {"\u212A", "_", true},
      // The search for a word, '%' word '%', also where a start fails part-way.
      {"a Findable word", "%FINDABLE%", true}, {"Findabl", "%findable%", false}, {"aab", "%AB%", true},
      {"abc", "%%", true},           {"", "%%", true},             {"ab", "%abc%", false},
      {"x50%y", "%0\\%%", true},    {"x50y", "%0\\%%", false},    {"aXb", "%a_b%", true},
      {"\u212Aey", "%KEY%", true},
  };
  c_.Execute("DELETE FROM People");
  for (const FoldCase& fc : cases) {
    SCOPED_TRACE(std::string(fc.stored) + " LIKE " + fc.pattern);
    // Leaves the case's own row as the only one, so the count is 1 for a match and 0 otherwise.
    c_.Execute("DELETE FROM People");
    c_.Execute("INSERT INTO People (Name, Active) VALUES (?, 0)", {QString::fromUtf8(fc.stored)});
    const QString sql = QStringLiteral("SELECT COUNT(*) FROM People WHERE ") + c_.dialect().like("Name", "?");
    EXPECT_EQ(c_.ExecuteScalar(sql, {QString::fromUtf8(fc.pattern)}).toInt(), fc.matches ? 1 : 0);
  }
  // likePattern escapes what it is given, and matchCase compares exactly.
  c_.Execute("DELETE FROM People");
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('50%_off Ærø', 0)");
  const QString contains = c_.dialect().like("Name", "?");
  // The word's own % and _ are escaped and stand for themselves, while the two flags let text come
  // before and after it: "%_off æ" is found inside "50%_off Ærø".
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + contains, {ado::Dialect::likePattern("%_OFF æ", true, true)}).toInt(), 1);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + contains, {ado::Dialect::likePattern("x_off", true, true)}).toInt(), 0);
  // The third argument asks for an exact comparison: the same row matches %Ærø and not %ærø.
  const QString exact = c_.dialect().like("Name", "?", true);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + exact, {QStringLiteral("%Ærø")}).toInt(), 1);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + exact, {QStringLiteral("%ærø")}).toInt(), 0);
  // Sorting without regard to case.
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('ærø', 0)");
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People ORDER BY " + c_.dialect().orderNoCase("Name")).toString(),
            QStringLiteral("50%_off Ærø"));
  // A word in plain ASCII, with regard to case.
  c_.Execute("DELETE FROM People");
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('Case Word', 0)");
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + exact, {QStringLiteral("%e Wo%")}).toInt(), 1);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE " + exact, {QStringLiteral("%e wo%")}).toInt(), 0);
}

TEST(Dialect, QuotingChecksNamesFromData) {
  const ado::Dialect& s = ado::Dialect::sqlite();
  const ado::Dialect& p = ado::Dialect::postgresql();
  EXPECT_EQ(s.quote("TOVRegistrationX12Y3"), QStringLiteral("\"TOVRegistrationX12Y3\""));
  // PostgreSQL folds unquoted names to lower case, so the quoted name has to be in lower case to
  // mean the same column.
  EXPECT_EQ(p.quote("TOVRegistrationX12Y3"), QStringLiteral("\"tovregistrationx12y3\""));
  EXPECT_EQ(s.quote("Størrelse"), QStringLiteral("\"Størrelse\""));
  // A name is refused when it is empty, starts with a digit or holds a space, quote, hyphen, dot
  // or tab. Refusing, instead of escaping, keeps text from data from ending the quoted name.
  // Størrelse above shows that letters outside ASCII are allowed.
  const char* bad[] = {"", "a b", "x\"; DROP TABLE t; --", "1abc", "a-b", "a.b", "tab\t"};
  for (const char* b : bad) EXPECT_EQ(errorOf([&] { s.quote(QString::fromUtf8(b)); }), ado::err::InvalidArgument) << b;
  // The answer has the list's spelling, Name, not that of the caller. A well-formed name that is
  // missing from the list is refused with ItemNotFound, as the next line shows.
  EXPECT_EQ(s.quoteChecked("name", {"SeqNumber", "Name"}), QStringLiteral("\"Name\""));
  EXPECT_EQ(errorOf([&] { s.quoteChecked("Password", {"SeqNumber", "Name"}); }), ado::err::ItemNotFound);
  // A part of a date that the dialect does not know is an error of the caller, and must not end up
  // in the SQL.
  EXPECT_EQ(errorOf([&] { s.datePart("fortnight", "x"); }), ado::err::InvalidArgument);
  EXPECT_EQ(s.dateLiteral(dt(2024, 1, 2, 3, 4, 5)), QStringLiteral("'2024-01-02 03:04:05'"));
  EXPECT_EQ(p.dateLiteral(dt(2024, 1, 2, 3, 4, 5)), QStringLiteral("TIMESTAMP '2024-01-02 03:04:05'"));
  EXPECT_EQ(ado::Dialect::textLiteral("O'Brien"), QStringLiteral("'O''Brien'"));
}

}  // namespace

// Supplies the engines as parameters; the TEST_P bodies above run once for each of them.
SORVANI_INSTANTIATE_ENGINES(Connections);
