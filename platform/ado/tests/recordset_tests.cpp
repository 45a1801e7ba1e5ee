// Recordsets on both engines: Null and Empty, values of every type, inserts that read back
// their key, the optimistic update cases, positional copy, navigation, clones, disconnecting,
// and recordsets built in memory.
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/ado/firstrows.h"
#include "platform/ado/tests/helpers.h"

using namespace adotest;

namespace {

class Recordsets : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    c_.Open(connectionString());
    adox::Catalog(c_).createTable(peopleTable());
  }

  int insert(const QString& name, int folder = 1) {
    return c_.ExecuteScalar("INSERT INTO People (Name, Folder, Active, Modified) VALUES (?, ?, ?, ?) RETURNING SeqNumber",
                            {name, folder, false, dt(2024, 1, 1, 8, 0, 0)})
        .toInt();
  }

  // Kind A of the server frame: one row to update, keyset, optimistic, at most one row.
  ado::Recordset kindA(int seq, const ado::Connection& c) {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseServer);
    rs.setMaxRecords(1);
    rs.Open("SELECT * FROM People WHERE SeqNumber = ?", c, ado::adOpenKeyset, ado::adLockOptimistic, {seq});
    return rs;
  }

  // Three people whose rows the copying tests copy: a date, a Null, a long name, a memo.
  void insertRowsToCopy() {
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Note) VALUES (?, ?, ?, ?, ?)",
             {QStringLiteral("Åse"), 3, true, dt(2024, 2, 29, 13, 14, 15), com::Null()});
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)",
             {QStringLiteral("a much longer name"), com::Null(), false, QStringLiteral("memo")});
  c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES ('Bo', 7, 1)");
  }

  ado::Connection c_;
};

// --- Null and Empty ---

struct NullCase {
  const char* what;
  QVariant written;
  bool readsNull;
};

TEST_P(Recordsets, NullAndEmptyStayApart) {
  const NullCase cases[] = {
      {"Null binds NULL", com::Null(), true},
      {"Empty binds NULL", com::Empty(), true},
      {"empty text stays text", QString(""), false},
      {"text", QStringLiteral("x"), false},
  };
  for (const NullCase& nc : cases) {
    SCOPED_TRACE(nc.what);
    c_.Execute("DELETE FROM People");
    c_.Execute("INSERT INTO People (Name, Active, Note) VALUES ('n', 0, ?)", {nc.written});
    ado::Recordset rs;
    rs.Open("SELECT Note FROM People", c_);
    const QVariant v = rs.value("Note");
    EXPECT_EQ(com::isNull(v), nc.readsNull);
    EXPECT_FALSE(com::isEmpty(v));  // a value from the database is never Empty
    if (!nc.readsNull) {
      EXPECT_EQ(v.toString(), nc.written.toString());
    }
  }
  // A recordset built in memory: a field never given a value is Empty, one set to Null is Null.
  ado::Recordset mem;
  mem.Fields().Append("A", ado::adVarWChar, 20);
  mem.Fields().Append("B", ado::adInteger);
  mem.Open();
  mem.AddNew();
  mem.setValue("A", com::Null());
  mem.Update();
  EXPECT_TRUE(com::isNull(mem.value("A")));
  EXPECT_TRUE(com::isEmpty(mem.value("B")));
  mem.setFilter("B = Null");
  EXPECT_EQ(mem.RecordCount(), 0);  // Empty is not Null
  mem.setFilter("A = Null");
  EXPECT_EQ(mem.RecordCount(), 1);
}

TEST_P(Recordsets, AddNewStoresGivenFieldsAndReadsBackTheKeyAndDefaults) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People WHERE SeqNumber = 0", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  EXPECT_TRUE(rs.Eof() && rs.Bof());
  rs.AddNew();
  EXPECT_EQ(rs.EditMode(), ado::adEditAdd);
  EXPECT_TRUE(com::isEmpty(rs.value("SeqNumber")));
  rs.setValue("Name", QStringLiteral("Første"));
  rs.setValue("Modified", dt(2024, 6, 1, 12, 0, 0).addMSecs(700));  // stored at whole seconds
  rs.Update();
  EXPECT_EQ(rs.EditMode(), ado::adEditNone);
  const int first = rs.value("SeqNumber").toInt();
  EXPECT_GT(first, 0);
  EXPECT_EQ(rs.value("Active").toBool(), false);          // the column's default, read back
  EXPECT_EQ(rs.value("Active").metaType().id(), QMetaType::Bool);
  EXPECT_TRUE(com::isNull(rs.value("Note")));              // no default: Null
  EXPECT_EQ(rs.value("Modified").toDateTime(), dt(2024, 6, 1, 12, 0, 0));
  rs.AddNew({"Name", "Folder"}, {QStringLiteral("Anden"), 7});
  EXPECT_EQ(rs.value("SeqNumber").toInt(), first + 1);
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People").toInt(), 2);
  EXPECT_EQ(c_.ExecuteScalar("SELECT Folder FROM People WHERE Name = ?", {QStringLiteral("Anden")}).toInt(), 7);
  // CancelUpdate drops a row that was never stored.
  rs.AddNew();
  rs.setValue("Name", QStringLiteral("never"));
  rs.CancelUpdate();
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People").toInt(), 2);
}

struct TypeCase {
  const char* column;
  int type;
  QVariant value;
};

TEST_P(Recordsets, ValuesOfEveryTypeRoundTrip) {
  adox::TableDef t;
  t.name = QStringLiteral("Kinds");
  t.columns = {seq(),
               col("T", ado::adVarWChar, 10),
               col("M", ado::adLongVarWChar),
               col("I", ado::adInteger),
               col("S", ado::adSmallInt),
               col("Y", ado::adUnsignedTinyInt),
               col("B", ado::adBoolean),
               col("D", ado::adDate),
               col("C", ado::adCurrency),
               col("F", ado::adDouble),
               col("G", ado::adSingle),
               col("U", ado::adGUID),
               col("O", ado::adLongVarBinary),
               col("L", ado::adBigInt)};
  adox::Catalog(c_).createTable(t);
  const TypeCase cases[] = {
      {"T", ado::adVarWChar, QStringLiteral("ÆØÅõäöüß")},
      {"M", ado::adLongVarWChar, QString(5000, QChar(u'é'))},
      {"I", ado::adInteger, -2147483647},
      {"S", ado::adSmallInt, QVariant::fromValue<short>(-32000)},
      {"Y", ado::adUnsignedTinyInt, QVariant::fromValue<uchar>(255)},
      {"B", ado::adBoolean, true},
      {"D", ado::adDate, dt(1999, 12, 31, 23, 59, 58)},
      {"C", ado::adCurrency, QVariant::fromValue(com::Currency{-12345678})},
      {"F", ado::adDouble, 3.141592653589793},
      {"G", ado::adSingle, 1.5f},
      {"U", ado::adGUID, QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}")},
      {"O", ado::adLongVarBinary, QByteArray("\x00\x01\xFE\xFF", 4)},
      {"L", ado::adBigInt, QVariant(qlonglong(9000000000LL))},
  };
  ado::Recordset rs;
  rs.Open("SELECT * FROM Kinds", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  rs.AddNew();
  for (const TypeCase& tc : cases) rs.setValue(tc.column, tc.value);
  rs.Update();
  ado::Recordset back;
  back.Open("Kinds", c_);  // a bare table name reads the table
  for (const TypeCase& tc : cases) {
    SCOPED_TRACE(tc.column);
    const ado::Field f = back.Fields().Item(tc.column);
    EXPECT_EQ(f.Type(), tc.type);
    const QVariant v = f.Value();
    if (tc.type == ado::adCurrency) {
      EXPECT_EQ(v.value<com::Currency>().scaled, tc.value.value<com::Currency>().scaled);
    } else if (tc.type == ado::adSingle) {
      EXPECT_FLOAT_EQ(v.toFloat(), tc.value.toFloat());
    } else {
      EXPECT_EQ(v, tc.value) << v.toString().toStdString();
    }
    EXPECT_EQ(v.metaType(), tc.value.metaType());
  }
  EXPECT_EQ(back.Fields().Item("T").DefinedSize(), 10);
  EXPECT_EQ(back.Fields().Item("M").DefinedSize(), 2147483647);
  EXPECT_TRUE(back.Fields().Item("SeqNumber").isKey());
  EXPECT_TRUE(back.Fields().Item("SeqNumber").isAutoIncrement());
  EXPECT_TRUE(back.Fields().Item("M").Attributes() & ado::adFldLong);
  EXPECT_TRUE(back.Fields().Item("T").Attributes() & ado::adFldIsNullable);
  EXPECT_EQ(back.Fields().Item("t").baseTable(), QStringLiteral("Kinds"));
}

// Rows are read as the engine hands them over (PostgreSQL: a statement whose last result was
// large in single-row mode, each row made into its cells as it arrives, any other whole; the
// columns described at the first row when the connection knows the tables, else the rows kept as
// they came and read once the statement has ended): a connection that has not yet seen the table,
// one that has (and has seen the statement's size), and one that has forgotten its catalogue read
// the same values, types and Nulls, for no row, one row, many rows, the first few of them and
// thousands, on columns of every type.
TEST_P(Recordsets, RowsReadAsTheyArriveHoldTheResultsValues) {
  adox::TableDef t;
  t.name = QStringLiteral("Arrivals");
  t.columns = {seq(), col("T", ado::adVarWChar, 10), col("M", ado::adLongVarWChar), col("I", ado::adInteger),
               col("S", ado::adSmallInt), col("Y", ado::adUnsignedTinyInt), col("B", ado::adBoolean),
               col("D", ado::adDate), col("C", ado::adCurrency), col("F", ado::adDouble), col("G", ado::adSingle),
               col("U", ado::adGUID), col("O", ado::adLongVarBinary), col("L", ado::adBigInt)};
  adox::Catalog(c_).createTable(t);
  const int types[] = {ado::adInteger, ado::adVarWChar, ado::adLongVarWChar, ado::adInteger, ado::adSmallInt,
                       ado::adUnsignedTinyInt, ado::adBoolean, ado::adDate, ado::adCurrency, ado::adDouble,
                       ado::adSingle, ado::adGUID, ado::adLongVarBinary, ado::adBigInt};
  constexpr int kRows = 700;
  // Row k's values; every column but the key Null in each fourth row.
  const auto value = [](int k, int column) -> QVariant {
    if (column > 0 && k % 4 == 0) return com::Null();
    switch (column) {
      case 0: return k;
      case 1: return QStringLiteral("t%1").arg(k);
      case 2: return QString(k % 50 + 1, QChar(u'é')) + QString::number(k);
      case 3: return k * 7919 - 2000000;
      case 4: return QVariant::fromValue<short>(static_cast<short>(k * 37 - 16000));
      case 5: return QVariant::fromValue<uchar>(static_cast<uchar>(k % 256));
      case 6: return k % 3 == 0;
      case 7: return dt(2020, 1 + k % 12, 1 + k % 28, k % 24, k % 60, (k * 7) % 60);
      case 8: return QVariant::fromValue(com::Currency{(k - 350) * 12345LL});
      case 9: return k / 7.0 - 40;
      case 10: return static_cast<float>(k) / 4.0f;
      case 11: return QStringLiteral("{6F9619FF-8B86-D011-B42D-%1}").arg(k, 12, 10, QChar(u'0'));
      case 12: return QByteArray(k % 5 + 1, static_cast<char>(k % 256));
      default: return qlonglong(k) * 10000000000LL;
    }
  };
  c_.BeginTrans();
  for (int k = 1; k <= kRows; ++k) {
    QVariantList row;
    for (int column = 1; column < 14; ++column) row << value(k, column);
    c_.Execute("INSERT INTO Arrivals (T, M, I, S, Y, B, D, C, F, G, U, O, L) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
               ado::Params(row));
  }
  c_.CommitTrans();
  // The rows 1..upTo, each `copies` times over (all of its first copy, then of the second ...).
  const QString sql = QStringLiteral(
      "SELECT a.* FROM Arrivals a JOIN (SELECT 1 AS g UNION ALL SELECT 2 UNION ALL SELECT 3 UNION ALL SELECT 4 "
      "UNION ALL SELECT 5 UNION ALL SELECT 6 UNION ALL SELECT 7 UNION ALL SELECT 8) c ON c.g <= ? "
      "WHERE a.SeqNumber <= ? ORDER BY c.g, a.SeqNumber");
  struct ReadCase {
    int copies;
    int upTo;
    int maxRecords;  // 0: all
    int rows;
  };
  const ReadCase cases[] = {{1, 0, 0, 0}, {1, 1, 0, 1}, {1, kRows, 0, kRows}, {1, kRows, 3, 3}, {8, kRows, 0, 8 * kRows}};
  for (const ReadCase& rc : cases) {
    SCOPED_TRACE(testing::Message() << rc.copies << " x up to " << rc.upTo << ", at most " << rc.maxRecords);
    ado::pool::clear();  // a connection of its own, which knows no table yet
    ado::Connection fresh(connectionString());
    for (const char* pass : {"unknown table", "known table", "catalogue forgotten"}) {
      SCOPED_TRACE(pass);
      if (std::strcmp(pass, "catalogue forgotten") == 0) ado::pool::invalidateSchema(connectionString());
      ado::Recordset rs;
      rs.setMaxRecords(rc.maxRecords);
      rs.Open(sql, fresh, ado::adOpenStatic, ado::adLockReadOnly, {rc.copies, rc.upTo});
      ASSERT_EQ(rs.Fields().Count(), 14);
      for (int column = 0; column < 14; ++column) EXPECT_EQ(rs.Fields().Item(column).Type(), types[column]) << column;
      EXPECT_TRUE(rs.Fields().Item("SeqNumber").isKey());
      EXPECT_EQ(rs.Fields().Item("T").DefinedSize(), 10);
      EXPECT_EQ(rs.Fields().Item("u").baseTable(), QStringLiteral("Arrivals"));
      ASSERT_EQ(rs.RecordCount(), rc.rows);
      int read = 0;
      for (; !rs.Eof(); rs.MoveNext(), ++read) {
        const int k = read % kRows + 1;
        for (int column = 0; column < 14; ++column) {
          const QVariant want = value(k, column);
          const QVariant v = rs.value(column);
          ASSERT_EQ(com::isNull(v), com::isNull(want)) << "row " << read << " column " << column;
          if (com::isNull(want)) continue;
          ASSERT_EQ(v.metaType(), want.metaType()) << "row " << read << " column " << column;
          if (types[column] == ado::adCurrency)
            ASSERT_EQ(v.value<com::Currency>().scaled, want.value<com::Currency>().scaled) << "row " << read;
          else
            ASSERT_EQ(v, want) << "row " << read << " column " << column << ": " << v.toString().toStdString();
        }
      }
      EXPECT_EQ(read, rc.rows);
    }
  }
}

// An engine error that comes after the first rows of a result (the server sends rows as it makes
// them) fails the statement, leaves no half result, and the connection runs the next statement.
TEST_P(Recordsets, AnErrorAfterTheFirstRowsFailsTheWholeStatement) {
  if (!isServer()) GTEST_SKIP() << "SQLite makes a row when it is asked for, and divides by zero as Null";
  // Read whole, and then (the statement's rows many) row by row.
  const QString sql = QStringLiteral("SELECT n, 10 / (n - ?) AS q FROM generate_series(1, 5000) AS n");
  for (const char* reading : {"whole", "row by row"}) {
    SCOPED_TRACE(reading);
    ado::Recordset rs;
    EXPECT_EQ(errorOf([&] { rs.Open(sql, c_, ado::adOpenStatic, ado::adLockReadOnly, {3000}); }), ado::err::ValueDoesNotFit);
    EXPECT_FALSE(rs.isOpen());
    EXPECT_EQ(com::longOf(c_.ExecuteScalar("SELECT COUNT(*) FROM generate_series(1, 10)")), 10);
    rs.Open(sql, c_, ado::adOpenStatic, ado::adLockReadOnly, {-1});
    EXPECT_EQ(rs.RecordCount(), 5000);
  }
  ado::Recordset rs;
  // Several statements in one text: the last one's rows stand, as a single statement's would.
  rs.Open("SELECT 1 AS a; SELECT 'x' AS b, 2 AS c UNION ALL SELECT 'y', 3", c_);
  ASSERT_EQ(rs.Fields().Count(), 2);
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(rs.value("b").toString(), QStringLiteral("x"));
  EXPECT_EQ(rs.value("c").toInt(), 2);
}

// The first rows of a folder's list that a first screen reads (the cap of ado::FirstRows) are the
// first rows of the whole statement, in its order, in a read-only scope (a cursor on the server,
// closed after them) and outside one; a statement that fails within them fails the read, and
// the connection goes on.
TEST_P(Recordsets, TheCappedFirstRowsOfAListAreTheWholeListsFirst) {
  for (int i = 0; i < 600; ++i) insert(QStringLiteral("p%1").arg(i), i < 400 ? 1 : 2);
  // Rows of folder 2 changed: on the server they move to the table's end.
  c_.Execute("UPDATE People SET Active = ? WHERE Folder = 2 AND SeqNumber % 3 = 0", {true});
  const QString sql = QStringLiteral("SELECT SeqNumber, Name FROM People WHERE Folder = ?");
  const auto seqs = [](ado::Recordset& rs) {
    std::vector<int> out;
    for (; !rs.Eof(); rs.MoveNext()) out.push_back(rs.value("SeqNumber").toInt());
    return out;
  };
  ado::Recordset whole;
  whole.Open(sql, c_, ado::adOpenStatic, ado::adLockReadOnly, {2});
  const std::vector<int> all = seqs(whole);
  ASSERT_EQ(all.size(), 200u);
  const auto capped = [&] {
    ado::FirstRows cap(2, 50);
    ado::Recordset rs;
    rs.setMaxRecords(ado::FirstRows::take(2));
    rs.Open(sql, c_, ado::adOpenStatic, ado::adLockReadOnly, {2});
    return seqs(rs);
  };
  const std::vector<int> first(all.begin(), all.begin() + 50);
  {
    ado::ReadOnlyScope readOnly(c_);
    EXPECT_EQ(capped(), first);
    EXPECT_EQ(capped(), first);  // a second in the same transaction
    if (isServer()) EXPECT_EQ(com::longOf(c_.ExecuteScalar("SELECT COUNT(*) FROM pg_cursors")), 0);
  }
  EXPECT_EQ(capped(), first);
  if (isServer()) {  // SQLite divides by zero as Null
    ado::ReadOnlyScope readOnly(c_);
    ado::FirstRows cap(1, 50);
    ado::Recordset rs;
    rs.setMaxRecords(ado::FirstRows::take(1));
    const QString failing = QStringLiteral("SELECT SeqNumber, 10 / (SeqNumber - ?) AS q FROM People WHERE Folder = ?");
    EXPECT_EQ(errorOf([&] { rs.Open(failing, c_, ado::adOpenStatic, ado::adLockReadOnly, {20, 1}); }), ado::err::ValueDoesNotFit);
  }
  EXPECT_EQ(com::longOf(c_.ExecuteScalar("SELECT COUNT(*) FROM People")), 600);
}

// A computed column (no declared type) on SQLite takes its type from the values read: numbers
// that fit 32 bits adInteger, wider adBigInt, with any other number adDouble, with a text
// adVarWChar (the numbers as text), with a blob adLongVarBinary (the others left as read).
struct ComputedCase {
  const char* values;  // the rows of VALUES
  int type;
  QVariantList read;   // the values of the rows, Null as com::Null()
};

TEST_P(Recordsets, ComputedColumnsTakeTheirTypeFromTheirValues) {
  if (isServer()) GTEST_SKIP() << "PostgreSQL types every column itself";
  const QVariant null = com::Null();
  const ComputedCase cases[] = {
      {"('a'), (NULL), ('b')", ado::adVarWChar, {QStringLiteral("a"), null, QStringLiteral("b")}},
      {"(NULL), (NULL)", ado::adVarWChar, {null, null}},
      {"(1), (NULL), (-2147483648)", ado::adInteger, {1, null, -2147483647 - 1}},
      {"(1), (9000000000)", ado::adBigInt, {qlonglong(1), qlonglong(9000000000LL)}},
      {"(1), (2.5)", ado::adDouble, {1.0, 2.5}},
      {"(2.5), (NULL)", ado::adDouble, {2.5, null}},
      {"(9000000000), (2.5)", ado::adDouble, {9e9, 2.5}},
      {"('a'), (7), (9000000000)", ado::adVarWChar, {QStringLiteral("a"), QStringLiteral("7"), QStringLiteral("9000000000")}},
      {"(2.5), ('a')", ado::adVarWChar, {QStringLiteral("2.5"), QStringLiteral("a")}},
      {"(x'00ff'), ('a'), (3)", ado::adLongVarBinary, {QByteArray("\x00\xff", 2), QStringLiteral("a"), qlonglong(3)}},
  };
  for (const ComputedCase& cc : cases) {
    SCOPED_TRACE(cc.values);
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT column1 AS v FROM (VALUES %1)").arg(QLatin1String(cc.values)), c_);
    const ado::Field f = rs.Fields().Item("v");
    EXPECT_EQ(f.Type(), cc.type);
    if (cc.type == ado::adVarWChar) EXPECT_EQ(f.DefinedSize(), 255);
    ASSERT_EQ(rs.RecordCount(), cc.read.size());
    for (const QVariant& want : cc.read) {
      const QVariant v = rs.Fields().Item("v").Value();
      EXPECT_EQ(com::isNull(v), com::isNull(want)) << v.toString().toStdString();
      if (!com::isNull(want)) {
        EXPECT_EQ(v, want) << v.toString().toStdString();
        EXPECT_EQ(v.metaType(), want.metaType()) << v.metaType().name();
      }
      rs.MoveNext();
    }
  }
}

// --- Optimistic updates (the save pattern's store, errors 1005 and 1006) ---

struct OptimisticCase {
  const char* what;
  const char* otherWriter;  // run on another connection between reading and storing; "" none
  const char* field;        // what we change
  int criteria;
  int error;                // 0: stored
};

// Dates read from the engine are the local date-times Qt makes of the same text, also on the
// days on which a zone changes its offset (the hour that does not exist, the one that repeats).
// Read in a thread of their own, in a zone with daylight saving time, the process's zone given
// back afterwards.
TEST_P(Recordsets, DatesAreLocalAcrossChangesOfOffset) {
  const QStringList texts = {"2024-03-30 23:59:59", "2024-03-31 00:00:00", "2024-03-31 01:59:59", "2024-03-31 02:30:00",
                             "2024-03-31 03:00:00", "2024-03-31 12:00:00", "2024-07-01 08:15:30", "2024-10-27 02:30:00",
                             "2024-10-27 03:00:00", "2024-10-28 00:00:00", "2024-12-31 23:59:59"};
  for (const QString& t : texts)
    c_.Execute("INSERT INTO People (Name, Active, Modified) VALUES (?, 0, ?)", {t, t});
  const QByteArray previous = qgetenv("TZ");
  ::setenv("TZ", "Europe/Oslo", 1);
  std::vector<std::pair<QString, QDateTime>> read;
  std::thread([&] {
    ado::Recordset rs;
    rs.Open("SELECT Name, Modified FROM People ORDER BY SeqNumber", connectionString());
    for (; !rs.Eof(); rs.MoveNext()) read.emplace_back(rs.value(0).toString(), rs.value(1).toDateTime());
  }).join();
  std::vector<QDateTime> expected;
  for (const auto& [text, _] : read) expected.push_back(QDateTime::fromString(text, "yyyy-MM-dd HH:mm:ss"));
  if (previous.isEmpty()) ::unsetenv("TZ");
  else ::setenv("TZ", previous.constData(), 1);
  ASSERT_EQ(read.size(), static_cast<std::size_t>(texts.size()));
  for (std::size_t i = 0; i < read.size(); ++i) {
    SCOPED_TRACE(read[i].first.toStdString());
    EXPECT_EQ(read[i].second, expected[i]);
    EXPECT_EQ(read[i].second.toString(Qt::ISODate), expected[i].toString(Qt::ISODate));
    EXPECT_EQ(read[i].second.timeSpec(), Qt::LocalTime);
  }
}

TEST_P(Recordsets, OptimisticUpdateCases) {
  const OptimisticCase cases[] = {
      {"nobody else wrote", "", "Name", ado::adCriteriaUpdCols, 0},
      {"another writer changed the same column", "UPDATE People SET Name = 'theirs' WHERE SeqNumber = ?", "Name",
       ado::adCriteriaUpdCols, ado::err::RowChanged},
      {"another writer changed another column", "UPDATE People SET Folder = 99 WHERE SeqNumber = ?", "Name",
       ado::adCriteriaUpdCols, 0},
      {"another writer changed the stamp", "UPDATE People SET Modified = ? WHERE SeqNumber = ?", "Modified",
       ado::adCriteriaUpdCols, ado::err::RowChanged},
      {"another writer deleted the row", "DELETE FROM People WHERE SeqNumber = ?", "Name", ado::adCriteriaUpdCols,
       ado::err::RowDeleted},
      {"all columns compared", "UPDATE People SET Folder = 99 WHERE SeqNumber = ?", "Name", ado::adCriteriaAllCols,
       ado::err::RowChanged},
      {"only the key compared", "UPDATE People SET Name = 'theirs' WHERE SeqNumber = ?", "Name", ado::adCriteriaKey, 0},
  };
  for (const OptimisticCase& oc : cases) {
    SCOPED_TRACE(oc.what);
    const int seq = insert(QStringLiteral("mine"));
    ado::Connection mine(connectionString());
    ado::Recordset rs = kindA(seq, mine);
    rs.setUpdateCriteria(oc.criteria);
    ASSERT_FALSE(rs.Eof());
    const QString other = QString::fromLatin1(oc.otherWriter);
    if (other.contains(QLatin1String("Modified")))
      c_.Execute(other, {dt(2030, 1, 1), seq});
    else if (!other.isEmpty())
      c_.Execute(other, {seq});
    if (QLatin1String(oc.field) == QLatin1String("Modified"))
      rs.setValue("Modified", dt(2025, 1, 1));
    else
      rs.setValue("Name", QStringLiteral("ours"));
    QString text;
    const int e = errorOf([&] { rs.Update(); }, &text);
    EXPECT_EQ(e, oc.error) << text.toStdString();
    if (oc.error == 0) {
      if (QLatin1String(oc.field) == QLatin1String("Name")) {
        EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People WHERE SeqNumber = ?", {seq}).toString(), QStringLiteral("ours"));
      }
      if (other.contains(QLatin1String("Folder"))) {  // their change survives ours
        EXPECT_EQ(c_.ExecuteScalar("SELECT Folder FROM People WHERE SeqNumber = ?", {seq}).toInt(), 99);
      }
    } else {
      EXPECT_TRUE(text.contains(QLatin1String("People")));
      EXPECT_EQ(rs.EditMode(), ado::adEditInProgress);  // the edit stays pending
      rs.CancelUpdate();
      EXPECT_EQ(rs.value("Name").toString(), QStringLiteral("mine"));
    }
  }
  // The error numbers reach a handler of kind c as 3619 and 3640 (number less vbObjectError).
  com::Error e = ado::err::make(ado::err::RowDeleted, QString());
  EXPECT_EQ(e.number(), com::vbObjectError + 3619);
  EXPECT_EQ(e.plain().number(), 3619);
}

TEST_P(Recordsets, DeleteOfARowAlreadyGone) {
  const int a = insert(QStringLiteral("a"));
  const int b = insert(QStringLiteral("b"));
  ado::Connection mine(connectionString());
  ado::Recordset rs;
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", mine, ado::adOpenKeyset, ado::adLockOptimistic);
  rs.Delete();
  EXPECT_EQ(errorOf([&] { rs.value("Name"); }), ado::err::NoCurrentRecord);
  rs.MoveNext();
  EXPECT_EQ(rs.value("SeqNumber").toInt(), b);
  c_.Execute("DELETE FROM People WHERE SeqNumber = ?", {b});
  EXPECT_EQ(errorOf([&] { rs.Delete(); }), ado::err::RowDeleted);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE SeqNumber = ?", {a}).toInt(), 0);
}

// --- Positional copy of a row into another table (the document lists and the registration export) ---

TEST_P(Recordsets, RowsCopyByPositionIntoAnotherTable) {
  adox::TableDef target = peopleTable(QStringLiteral("Export"));
  // Other names, same order and types: only the positions carry the values.
  const char* names[] = {"SeqNumber", "Navn", "Mappe", "Aktiv", "Rettet", "Beloeb", "Notat"};
  for (std::size_t i = 0; i < target.columns.size(); ++i) target.columns[i].name = QString::fromLatin1(names[i]);
  adox::Catalog(c_).createTable(target);
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Amount, Note) VALUES (?, ?, ?, ?, ?, ?)",
             {QStringLiteral("Åse"), 3, true, dt(2024, 2, 29, 13, 14, 15), QVariant::fromValue(com::Currency{25000}), com::Null()});
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)",
             {com::Null(), com::Null(), false, QStringLiteral("memo ") + QString(3000, u'x')});
  ado::Recordset src;
  src.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  ado::Recordset dst;
  dst.setCursorLocation(ado::adUseClient);
  dst.Open("SELECT * FROM Export WHERE Navn IS NULL AND Navn IS NOT NULL", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  ASSERT_EQ(dst.Fields().Count(), src.Fields().Count());
  for (; !src.Eof(); src.MoveNext()) {
    dst.AddNew();
    for (int i = 1; i < src.Fields().Count(); ++i) dst.Fields().Item(i).setValue(src.Fields().Item(i).Value());
    dst.Update();
  }
  ado::Recordset a, b;
  a.Open("SELECT * FROM People ORDER BY SeqNumber", c_);
  b.Open("SELECT * FROM Export ORDER BY SeqNumber", c_);
  int rows = 0;
  for (; !a.Eof(); a.MoveNext(), b.MoveNext(), ++rows) {
    ASSERT_FALSE(b.Eof());
    for (int i = 1; i < a.Fields().Count(); ++i) {
      SCOPED_TRACE(a.Fields().Item(i).Name().toStdString());
      const QVariant x = a.Fields().Item(i).Value(), y = b.Fields().Item(i).Value();
      EXPECT_EQ(com::isNull(x), com::isNull(y));
      if (!com::isNull(x)) {
        EXPECT_TRUE(com::equals(x, y)) << x.toString().toStdString() << " / " << y.toString().toStdString();
      }
      EXPECT_EQ(a.Fields().Item(i).Type(), b.Fields().Item(i).Type());
    }
  }
  EXPECT_EQ(rows, 2);
  EXPECT_TRUE(b.Eof());
}

// --- Navigation ---

TEST_P(Recordsets, NavigationPositionsAndBookmarks) {
  for (int i = 1; i <= 5; ++i) insert(QStringLiteral("r%1").arg(i), i);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  EXPECT_EQ(rs.RecordCount(), 5);
  EXPECT_FALSE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), 1);
  rs.MovePrevious();
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(rs.AbsolutePosition(), ado::adPosBOF);
  EXPECT_EQ(errorOf([&] { rs.value("Name"); }), ado::err::NoCurrentRecord);
  EXPECT_EQ(errorOf([&] { rs.MovePrevious(); }), ado::err::NoCurrentRecord);
  rs.MoveNext();
  EXPECT_EQ(rs.value("Folder").toInt(), 1);
  rs.Move(3);
  EXPECT_EQ(rs.value("Folder").toInt(), 4);
  const QVariant mark = rs.Bookmark();
  rs.MoveLast();
  EXPECT_EQ(rs.AbsolutePosition(), 5);
  rs.MoveNext();
  EXPECT_TRUE(rs.Eof());
  EXPECT_EQ(errorOf([&] { rs.MoveNext(); }), ado::err::NoCurrentRecord);
  rs.setBookmark(mark);
  EXPECT_EQ(rs.value("Folder").toInt(), 4);
  rs.setSort("Folder DESC");
  rs.setBookmark(mark);  // bookmarks survive a sort
  EXPECT_EQ(rs.value("Folder").toInt(), 4);
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  rs.setAbsolutePosition(5);
  EXPECT_EQ(rs.value("Folder").toInt(), 1);
  rs.Move(-10);
  EXPECT_TRUE(rs.Bof());
  EXPECT_EQ(errorOf([&] { rs.setBookmark(QVariant(9999)); }), ado::err::InvalidArgument);
  EXPECT_EQ(errorOf([&] { rs.Fields().Item("Nope"); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { rs.Fields().Item(99); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { rs.setValue("Name", QStringLiteral("x")); }), ado::err::NotUpdatable);
  // MaxRecords limits what is read.
  ado::Recordset one;
  one.setMaxRecords(2);
  one.Open("SELECT * FROM People ORDER BY SeqNumber", c_);
  EXPECT_EQ(one.RecordCount(), 2);
}

// A held value read by reference is the value Value() copies, follows edits and moves, and
// raises where Value() does; the current row's values are those values, and none without a row.
TEST_P(Recordsets, HeldValuesReadByReferenceAreTheValues) {
  insert(QStringLiteral("first"), 1);
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Amount, Note) VALUES (?, ?, ?, ?, ?, ?)",
             {QStringLiteral("ÆØÅ second"), 2, true, dt(2024, 3, 15, 14, 30, 0), QVariant::fromValue(com::Currency{123456}),
              com::Null()});
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic, ado::adLockBatchOptimistic);
  const ado::Fields fields = rs.Fields();
  for (int row = 0; !rs.Eof(); rs.MoveNext(), ++row)
    for (int i = 0; i < fields.Count(); ++i) {
      SCOPED_TRACE(row * 100 + i);
      const QVariant copy = fields.Item(i).Value();
      EXPECT_EQ(fields.Item(i).valueRef().metaType(), copy.metaType());
      EXPECT_EQ(fields.Item(i).valueRef(), copy);
      EXPECT_EQ(&rs.valueRef(i), &fields.Item(i).valueRef());
      ASSERT_EQ(rs.currentValues().size(), static_cast<std::size_t>(fields.Count()));
      EXPECT_EQ(&rs.currentValues()[static_cast<std::size_t>(i)], &rs.valueRef(i));
    }
  EXPECT_EQ(errorOf([&] { rs.valueRef(1); }), ado::err::NoCurrentRecord);
  EXPECT_TRUE(rs.currentValues().empty());
  rs.MoveFirst();
  const ado::Field name = fields.Item("Name");
  name.setValue(QStringLiteral("changed"));
  EXPECT_EQ(name.valueRef(), QVariant(QStringLiteral("changed")));
  rs.MoveNext();
  EXPECT_EQ(name.valueRef(), QVariant(QStringLiteral("ÆØÅ second")));
  EXPECT_TRUE(fields.Item("Note").valueRef().isNull());
  rs.Delete();
  EXPECT_EQ(errorOf([&] { name.valueRef(); }), ado::err::NoCurrentRecord);
  EXPECT_TRUE(rs.currentValues().empty());
  EXPECT_EQ(errorOf([&] { rs.valueRef(99); }), ado::err::ItemNotFound);
}

TEST(InMemoryRecordsets, BookmarksFindTheirRowAfterDeletesAndFilters) {
  ado::Recordset r;
  r.Fields().Append("N", ado::adInteger);
  r.Open();
  std::vector<QVariant> marks;
  for (int i = 0; i < 6; ++i) {
    r.AddNew();
    r.setValue(0, i);
    r.Update();
    marks.push_back(r.Bookmark());
  }
  ado::Recordset clone = r.Clone();
  clone.setBookmark(marks[2]);
  clone.Delete();  // the rows after it no longer stand at their own index in the view
  for (const int i : {0, 3, 5}) {
    clone.setBookmark(marks[i]);
    EXPECT_EQ(clone.value(0).toInt(), i);
  }
  EXPECT_EQ(errorOf([&] { clone.setBookmark(marks[2]); }), ado::err::InvalidArgument);
  r.setFilter("N >= 4");
  r.setBookmark(marks[5]);
  EXPECT_EQ(r.value(0).toInt(), 5);
  EXPECT_EQ(errorOf([&] { r.setBookmark(marks[1]); }), ado::err::InvalidArgument);  // filtered out
  // Read in place, without a move: a deleted row, a row or a field that is not there give nothing.
  for (const int i : {0, 1, 3, 5}) {
    const QVariant* v = clone.cellAt(marks[i].toInt(), 0);
    ASSERT_NE(v, nullptr) << i;
    EXPECT_EQ(v->toInt(), i);
  }
  EXPECT_EQ(clone.cellAt(marks[2].toInt(), 0), nullptr);
  EXPECT_EQ(clone.cellAt(6, 0), nullptr);
  // All at once, as a walk from the first row reads them: sorted, filtered, with a row deleted.
  const auto walked = [](ado::Recordset& rs) {
    std::vector<int> seen;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) seen.push_back(rs.Bookmark().toInt());
    return seen;
  };
  clone.setSort("N DESC");
  EXPECT_EQ(clone.Bookmarks(), (std::vector<int>{marks[5].toInt(), marks[4].toInt(), marks[3].toInt(), marks[1].toInt(), marks[0].toInt()}));
  EXPECT_EQ(clone.Bookmarks(), walked(clone));
  EXPECT_EQ(r.Bookmarks(), walked(r));
  EXPECT_EQ(r.Bookmarks().size(), 2u);
  EXPECT_TRUE(ado::Recordset().Bookmarks().empty());
  EXPECT_EQ(clone.cellAt(-1, 0), nullptr);
  EXPECT_EQ(clone.cellAt(0, 1), nullptr);
  EXPECT_EQ(ado::Recordset().cellAt(0, 0), nullptr);
}

TEST_P(Recordsets, ClonesShareRowsButNotPositionOrFilter) {
  for (int i = 1; i <= 4; ++i) insert(QStringLiteral("r%1").arg(i), i % 2);
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic, ado::adLockBatchOptimistic);
  rs.setFilter("Folder = 1");
  ado::Recordset copy = rs;  // the same recordset
  copy.MoveNext();
  EXPECT_EQ(rs.AbsolutePosition(), 2);
  ado::Recordset clone = rs.Clone();
  EXPECT_EQ(clone.RecordCount(), 4);
  EXPECT_EQ(clone.AbsolutePosition(), 1);
  clone.setValue("Name", QStringLiteral("changed in clone"));
  clone.Update();
  rs.MoveFirst();
  EXPECT_EQ(rs.value("Name").toString(), QStringLiteral("changed in clone"));
  // Batch: nothing written until UpdateBatch.
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People WHERE SeqNumber = 1").toString(), QStringLiteral("r1"));
  rs.UpdateBatch();
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People WHERE SeqNumber = 1").toString(), QStringLiteral("changed in clone"));
}

TEST_P(Recordsets, DisconnectedRowsStayUsableAndRequeryReadsAgain) {
  insert(QStringLiteral("a"));
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People", connectionString(), ado::adOpenStatic, ado::adLockBatchOptimistic);
  EXPECT_TRUE(rs.isConnected());
  rs.disconnect();
  EXPECT_FALSE(rs.isConnected());
  insert(QStringLiteral("b"));
  EXPECT_EQ(rs.RecordCount(), 1);
  rs.setValue("Name", QStringLiteral("edited offline"));
  rs.Update();
  rs.AddNew({"Name"}, {QStringLiteral("added offline")});
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People").toInt(), 2);
  EXPECT_EQ(errorOf([&] { rs.Requery(); }), ado::err::InvalidConnection);
  rs.setActiveConnection(c_);
  rs.UpdateBatch();
  EXPECT_EQ(c_.ExecuteScalar("SELECT COUNT(*) FROM People").toInt(), 3);
  EXPECT_EQ(c_.ExecuteScalar("SELECT Name FROM People WHERE SeqNumber = 1").toString(), QStringLiteral("edited offline"));
  rs.Requery();
  EXPECT_EQ(rs.RecordCount(), 3);
}

// Texts of a large result share their storage: each must still read, change and outlive the
// recordset as a text of its own. Short, empty, long and non-ASCII texts are mixed.
TEST_P(Recordsets, TextsReadAreValuesOfTheirOwn) {
  QStringList written;
  c_.BeginTrans();
  for (int i = 0; i < 3000; ++i) {
    QString note = i % 7 == 0 ? QString() : QStringLiteral("n%1").arg(i);
    if (i % 11 == 0) note = QStringLiteral("Ærlig og åpen %1 – ØK").arg(i);
    if (i % 17 == 0) note = QStringLiteral("ASCII for more than sixteen bytes, then ø %1").arg(i);
    if (i % 13 == 0) note = QString(300 + i % 5, QChar(u'a' + i % 26));
    written << note;
    c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)", {QStringLiteral("p"), i, false, note});
  }
  c_.CommitTrans();
  QStringList read;
  {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open("SELECT Note FROM People ORDER BY Folder", c_, ado::adOpenStatic, ado::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) read << rs.value(0).toString();
    ASSERT_EQ(read.size(), written.size());
    read[1] += QStringLiteral(" changed");  // in place of the shared text: a copy of its own
    read[2].replace(0, 1, u'N');
    rs.MoveFirst();
    rs.MoveNext();
    EXPECT_EQ(rs.value(0).toString(), written[1]);
  }
  written[1] += QStringLiteral(" changed");
  written[2].replace(0, 1, u'N');
  EXPECT_EQ(read, written);  // after the recordset and its rows are gone
  std::thread([&] { read = QStringList(); }).join();  // the last references freed on another thread
}

TEST_P(Recordsets, BuiltInMemoryLikeTheSearchResult) {
  // The document search's result recordset: fields appended with type, size and attributes.
  ado::Recordset r;
  r.Fields().Append("ReadDate", ado::adDate, 8, 118);
  r.Fields().Append("TOVUser", ado::adInteger, 4, 118);
  r.Fields().Append("Name", ado::adBSTR, 100, 102);
  r.Fields().Append("FolderName", ado::adVarWChar, 100, 102);
  EXPECT_EQ(errorOf([&] { r.Fields().Append("name", ado::adInteger); }), ado::err::ObjectInCollection);
  r.Open();
  EXPECT_EQ(errorOf([&] { r.Fields().Append("Late", ado::adInteger); }), ado::err::ObjectOpen);
  EXPECT_TRUE(r.Bof() && r.Eof());
  EXPECT_EQ(r.RecordCount(), 0);
  r.AddNew();
  r.setValue("TOVUser", QStringLiteral("12"));  // converted to the field's type
  r.setValue("Name", QStringLiteral("x"));
  r.Update();
  r.AddNew();
  r.setValue(1, 3);
  r.Update();
  EXPECT_EQ(r.value("TOVUser").metaType().id(), QMetaType::Int);
  EXPECT_EQ(r.Fields().Item(0).Attributes(), 118);
  EXPECT_EQ(r.Fields().Item(2).Type(), ado::adBSTR);
  EXPECT_EQ(r.Fields().Item(3).DefinedSize(), 100);
  EXPECT_TRUE(com::isEmpty(r.value("ReadDate")));  // a shorter row leaves the rest empty
  EXPECT_EQ(errorOf([&] { r.setValue("TOVUser", QStringLiteral("abc")); }), ado::err::DataConversion);
  EXPECT_EQ(errorOf([&] { r.setValue("FolderName", QString(101, u'x')); }), ado::err::ValueDoesNotFit);
  r.setSort("TOVUser");
  r.MoveFirst();
  EXPECT_EQ(r.value("TOVUser").toInt(), 3);
  r.MoveFirst();
  r.Delete();
  r.MoveNext();
  EXPECT_EQ(r.RecordCount(), 1);
  EXPECT_EQ(r.value("TOVUser").toInt(), 12);
}

// The current rows of two recordsets of the same fields hold the same values, of the same types.
void expectSameRow(const ado::Recordset& expected, const ado::Recordset& actual) {
  for (int i = 0; i < expected.Fields().Count(); ++i) {
    SCOPED_TRACE(expected.Fields().Item(i).Name().toStdString());
    const com::Variant& x = expected.valueRef(i);
    const com::Variant& y = actual.valueRef(i);
    EXPECT_EQ(x.metaType(), y.metaType());
    EXPECT_EQ(com::isNull(x), com::isNull(y));
    if (!com::isNull(x) && x.isValid()) EXPECT_TRUE(com::equals(x, y)) << y.toString().toStdString();
  }
}

// A row copied with AddCopy holds what AddNew, setValue and Update would have put there: values
// of the field's own type as they are, others converted, Null kept; a failing row is not added.
TEST_P(Recordsets, AddCopyStoresWhatSetValueWould) {
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Amount, Note) VALUES (?, ?, ?, ?, ?, ?)",
             {QStringLiteral("Åse"), 3, true, dt(2024, 2, 29, 13, 14, 15), QVariant::fromValue(com::Currency{25000}), com::Null()});
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)",
             {QStringLiteral("a much longer name"), com::Null(), false, QStringLiteral("memo")});
  const auto target = [] {
    ado::Recordset r;
    r.Fields().Append("Lead", ado::adInteger);
    r.Fields().Append("Name", ado::adVarWChar, 20);
    r.Fields().Append("FolderText", ado::adVarWChar, 10);  // a number made text
    r.Fields().Append("Active", ado::adBoolean);
    r.Fields().Append("Modified", ado::adDate);
    r.Fields().Append("Amount", ado::adDouble);  // currency made a double
    r.Fields().Append("Note", ado::adLongVarWChar);
    r.Open();
    return r;
  };
  const std::vector<std::pair<int, int>> fields{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
  ado::Recordset src;
  src.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  ado::Recordset copied = target(), set = target();
  for (; !src.Eof(); src.MoveNext()) {
    copied.AddCopy(src, fields);
    set.AddNew();
    for (const auto& [from, to] : fields) set.setValue(to, src.value(from));
    set.Update();
  }
  ASSERT_EQ(copied.RecordCount(), 2);
  copied.MoveFirst();
  set.MoveFirst();
  for (; !set.Eof(); set.MoveNext(), copied.MoveNext()) expectSameRow(set, copied);
  copied.MoveFirst();
  EXPECT_EQ(copied.value("FolderText").metaType().id(), QMetaType::QString);
  EXPECT_TRUE(com::isEmpty(copied.value("Lead")));  // not copied: left as AddNew leaves it

  // Failures add nothing: no current row in the source, a position that is no field, a value that
  // does not fit (the second row's name is longer than 10).
  ado::Recordset narrow;
  narrow.Fields().Append("Name", ado::adVarWChar, 10);
  narrow.Open();
  EXPECT_EQ(errorOf([&] { narrow.AddCopy(src, {{1, 0}}); }), ado::err::NoCurrentRecord);
  src.MoveFirst();
  EXPECT_EQ(errorOf([&] { narrow.AddCopy(src, {{1, 1}}); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { narrow.AddCopy(src, {{99, 0}}); }), ado::err::ItemNotFound);
  narrow.AddCopy(src, {{1, 0}});
  src.MoveNext();
  EXPECT_EQ(errorOf([&] { narrow.AddCopy(src, {{1, 0}}); }), ado::err::ValueDoesNotFit);
  EXPECT_EQ(narrow.RecordCount(), 1);
  narrow.MoveFirst();
  EXPECT_EQ(narrow.value("Name").toString(), QStringLiteral("Åse"));
}

// AppendRows adds what AddCopy adds row by row, whether the source's values move over (nothing
// else holds them) or are copied (a clone still reads them); a failing row ends it with the rows
// before it added, and the source is closed either way.
// A result built in memory that the rows of People are copied into.
ado::Recordset copyTarget(int nameSize) {
  ado::Recordset r;
  r.Fields().Append("Lead", ado::adInteger);
  r.Fields().Append("Name", ado::adVarWChar, nameSize);
  r.Fields().Append("FolderText", ado::adVarWChar, 10);  // a number made text
  r.Fields().Append("Active", ado::adBoolean);
  r.Fields().Append("Modified", ado::adDate);
  r.Fields().Append("Note", ado::adBSTR);
  r.Open();
  return r;
}

TEST_P(Recordsets, AppendRowsAddsWhatAddCopyAddsRowByRow) {
  insertRowsToCopy();
  const auto target = copyTarget;
  const std::vector<std::pair<int, int>> fields{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}};
  const auto source = [&] {
    ado::Recordset src;
    src.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
    src.setSort("Name DESC");  // the view's order is the order appended
    return src;
  };
  ado::Recordset expected = target(20);
  ado::Recordset src = source();
  for (src.MoveFirst(); !src.Eof(); src.MoveNext()) expected.AddCopy(src, fields);
  for (const bool cloned : {false, true}) {
    SCOPED_TRACE(cloned ? "copied" : "moved");
    ado::Recordset appended = target(20);
    appended.AddNew();  // an edit pending before is stored first
    appended.setValue(0, 1);
    ado::Recordset from = source();
    const ado::Recordset clone = cloned ? from.Clone() : ado::Recordset();
    appended.AppendRows(from, fields);
    EXPECT_FALSE(from.isOpen());
    ASSERT_EQ(appended.RecordCount(), 4);
    appended.MoveFirst();
    EXPECT_EQ(appended.value(0).toInt(), 1);
    appended.MoveNext();
    for (expected.MoveFirst(); !expected.Eof(); expected.MoveNext(), appended.MoveNext()) expectSameRow(expected, appended);
    if (cloned) {
      ado::Recordset still = clone;
      EXPECT_EQ(still.RecordCount(), 3);
      still.MoveFirst();
      EXPECT_TRUE(still.Find("Name = 'Åse'"));
    }
  }

  // Every field into its own place, the rows as read: the same rows as AddCopy adds, and a value
  // that does not stand as it is (a name longer than 10) ends it as above.
  const auto shaped = [](int nameSize) {
    ado::Recordset r;
    r.Fields().Append("Name", ado::adVarWChar, nameSize);
    r.Fields().Append("Folder", ado::adInteger);
    r.Fields().Append("Note", ado::adBSTR);
    r.Open();
    return r;
  };
  const std::vector<std::pair<int, int>> every{{0, 0}, {1, 1}, {2, 2}};
  ado::Recordset asRead = shaped(20), byRow = shaped(20);
  ado::Recordset in;
  in.Open("SELECT Name, Folder, Note FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  for (; !in.Eof(); in.MoveNext()) byRow.AddCopy(in, every);
  in.Requery();
  asRead.AppendRows(in, every);
  EXPECT_FALSE(in.isOpen());
  ASSERT_EQ(asRead.RecordCount(), 3);
  EXPECT_TRUE(asRead.Eof() || asRead.AbsolutePosition() == 3);
  for (byRow.MoveFirst(), asRead.MoveFirst(); !byRow.Eof(); byRow.MoveNext(), asRead.MoveNext()) expectSameRow(byRow, asRead);
  asRead.AddNew({"Name"}, {QStringLiteral("more")});
  EXPECT_EQ(asRead.RecordCount(), 4);
  ado::Recordset tooLong = shaped(10);
  in.Open("SELECT Name, Folder, Note FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  EXPECT_EQ(errorOf([&] { tooLong.AppendRows(in, every); }), ado::err::ValueDoesNotFit);
  EXPECT_EQ(tooLong.RecordCount(), 1);

  // The second row's name is longer than 10: the first stays, the others are not added.
  ado::Recordset narrow = target(10);
  ado::Recordset from = source();
  from.setSort("SeqNumber");
  EXPECT_EQ(errorOf([&] { narrow.AppendRows(from, fields); }), ado::err::ValueDoesNotFit);
  EXPECT_FALSE(from.isOpen());
  EXPECT_EQ(narrow.RecordCount(), 1);
  narrow.MoveFirst();
  EXPECT_EQ(narrow.value("Name").toString(), QStringLiteral("Åse"));
  ado::Recordset other = source();
  EXPECT_EQ(errorOf([&] { narrow.AppendRows(other, {{99, 0}}); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { narrow.AppendRows(narrow, {{1, 1}}); }), ado::err::InvalidArgument);
  EXPECT_EQ(narrow.RecordCount(), 1);
}

// The rows at given bookmarks, in the order given: what setBookmark and AddCopy add at each, the
// values moved when nothing else reads the source and no bookmark stands twice, copied otherwise;
// a bookmark that is no row of the source raises before any row is added.
TEST_P(Recordsets, AppendRowsAtBookmarksAddsWhatAddCopyAddsAtEach) {
  insertRowsToCopy();
  const std::vector<std::pair<int, int>> fields{{1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}};
  const auto source = [&] {
    ado::Recordset src;
    src.Open("SELECT * FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
    src.setFilter("Folder = 7");  // bookmarks are rows whatever the view holds
    return src;
  };
  struct MarkCase {
    std::vector<int> marks;
    bool cloned;
  };
  const MarkCase cases[] = {{{2, 0}, false}, {{2, 0}, true}, {{1, 1, 0}, false}, {{}, false}, {{0, 1, 2}, false}};
  for (const MarkCase& mc : cases) {
    SCOPED_TRACE(testing::Message() << mc.marks.size() << " bookmarks" << (mc.cloned ? ", cloned" : ""));
    ado::Recordset expected = copyTarget(20);
    ado::Recordset src = source();
    src.setFilter(QString());
    for (const int mark : mc.marks) {
      src.setBookmark(mark);
      expected.AddCopy(src, fields);
    }
    ado::Recordset appended = copyTarget(20);
    ado::Recordset from = source();
    const ado::Recordset clone = mc.cloned ? from.Clone() : ado::Recordset();
    appended.AppendRows(from, mc.marks, fields);
    EXPECT_FALSE(from.isOpen());
    ASSERT_EQ(appended.RecordCount(), static_cast<int>(mc.marks.size()));
    if (mc.marks.empty()) continue;
    for (expected.MoveFirst(), appended.MoveFirst(); !expected.Eof(); expected.MoveNext(), appended.MoveNext())
      expectSameRow(expected, appended);
    if (mc.cloned) {
      ado::Recordset still = clone;
      still.setBookmark(0);
      EXPECT_EQ(still.value("Name").toString(), QStringLiteral("Åse"));
    }
  }
  ado::Recordset appended = copyTarget(20);
  ado::Recordset from = source();
  EXPECT_EQ(errorOf([&] { appended.AppendRows(from, std::vector<int>{0, 3}, fields); }), ado::err::InvalidArgument);
  EXPECT_EQ(appended.RecordCount(), 0);
}

// A row given as its values holds what AddNew, setValue of each value given and Update put
// there: values of the field's type as they are, others converted, Null kept, a field given
// nothing left Empty; a row that fails is not added; written to the table when connected.
TEST_P(Recordsets, AppendValuesAddsWhatAddNewSetValueAndUpdateAdd) {
  c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Note) VALUES (?, ?, ?, ?, ?)",
             {QStringLiteral("Åse"), 3, true, dt(2024, 2, 29, 13, 14, 15), com::Null()});
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)",
             {QStringLiteral("a much longer name"), com::Null(), false, QStringLiteral("memo")});
  // A row after the one that fails goes in whole, after it.
  c_.Execute("INSERT INTO People (Name, Folder, Active, Note) VALUES (?, ?, ?, ?)",
             {QStringLiteral("Bo"), 4, true, QStringLiteral("last")});
  const auto target = copyTarget;
  ado::Recordset src;
  src.Open("SELECT Name, Folder, Active, Modified, Note FROM People ORDER BY SeqNumber", c_, ado::adOpenStatic);
  ado::Recordset expected = target(20), appended = target(20), narrow = target(10);
  for (; !src.Eof(); src.MoveNext()) {
    const com::Variant* values[] = {nullptr, &src.valueRef(0), &src.valueRef(1), &src.valueRef(2), &src.valueRef(3),
                                    &src.valueRef(4)};
    expected.AddNew();
    for (int i = 1; i < 6; ++i) expected.setValue(i, *values[i]);
    expected.Update();
    appended.AppendValues(values);
    // The second name is longer than 10.
    if (src.AbsolutePosition() == 2) {
      EXPECT_EQ(errorOf([&] { narrow.AppendValues(values); }), ado::err::ValueDoesNotFit);
    } else {
      narrow.AppendValues(values);
    }
  }
  ASSERT_EQ(appended.RecordCount(), 3);
  EXPECT_EQ(appended.AbsolutePosition(), 3);
  for (expected.MoveFirst(), appended.MoveFirst(); !expected.Eof(); expected.MoveNext(), appended.MoveNext())
    expectSameRow(expected, appended);
  appended.MoveFirst();
  EXPECT_FALSE(appended.valueRef(0).isValid());
  ASSERT_EQ(narrow.RecordCount(), 2);
  narrow.MoveLast();
  EXPECT_EQ(narrow.value("Name").toString(), QStringLiteral("Bo"));
  EXPECT_EQ(narrow.value("Note").toString(), QStringLiteral("last"));
  EXPECT_EQ(narrow.value("FolderText").toString(), QStringLiteral("4"));
  const com::Variant* tooFew[] = {nullptr};
  EXPECT_EQ(errorOf([&] { narrow.AppendValues(tooFew); }), ado::err::InvalidArgument);
  EXPECT_EQ(narrow.RecordCount(), 2);

  // Connected: the row is inserted, the fields given nothing take their defaults.
  ado::Recordset people;
  people.Open("SELECT Name, Folder, Active FROM People", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  const com::Variant name = QStringLiteral("Cai"), active = true;
  const com::Variant* row[] = {&name, nullptr, &active};
  people.AppendValues(row);
  EXPECT_EQ(com::longOf(c_.ExecuteScalar("SELECT COUNT(*) FROM People WHERE Name = 'Cai' AND Folder IS NULL")), 1);
}

TEST_P(Recordsets, EngineErrorsAreMappedAndNameTheirCause) {
  adox::TableDef t;
  t.name = QStringLiteral("Keyed");
  t.columns = {col("Id", ado::adVarWChar, 5, false), col("N", ado::adInteger, 0, false)};
  adox::IndexDef pk;
  pk.name = QStringLiteral("PrimaryKey");
  pk.columns = {QStringLiteral("Id")};
  pk.primaryKey = true;
  t.indexes = {pk};
  adox::Catalog(c_).createTable(t);
  c_.Execute("INSERT INTO Keyed (Id, N) VALUES ('abc', 1)");
  struct ErrorCase {
    const char* sql;
    QVariantList values;
    int error;
    const char* mentions;
  };
  const ErrorCase cases[] = {
      {"INSERT INTO Keyed (Id, N) VALUES (?, ?)", {QStringLiteral("abc"), 2}, ado::err::IntegrityViolation, "Jet 3022"},
      {"INSERT INTO Keyed (Id, N) VALUES (?, ?)", {QStringLiteral("ABC"), 2}, ado::err::IntegrityViolation, "Keyed"},
      {"INSERT INTO Keyed (Id, N) VALUES (?, ?)", {QStringLiteral("x"), com::Null()}, ado::err::RequiredValue, "Keyed"},
      {"INSERT INTO Keyed (Id, N) VALUES (?, ?)", {QStringLiteral("toolong"), 1}, ado::err::ValueDoesNotFit, "Keyed"},
      {"SELECT Nope FROM Keyed", {}, ado::err::ItemNotFound, "Nope"},
      {"SELECT * FROM NoSuchTable", {}, ado::err::ItemNotFound, "NoSuchTable"},
      {"SELEKT * FROM Keyed", {}, ado::err::SyntaxError, "SELEKT"},
      {"SELECT * FROM Keyed WHERE Id = ?", {}, ado::err::InvalidArgument, "placeholders"},
      {"SELECT * FROM Keyed WHERE Id = :Id", {}, ado::err::InvalidArgument, ":Id"},
  };
  for (const ErrorCase& ec : cases) {
    SCOPED_TRACE(ec.sql);
    QString text;
    EXPECT_EQ(errorOf([&] { c_.Execute(QString::fromLatin1(ec.sql), ado::Params(ec.values)); }, &text), ec.error);
    EXPECT_TRUE(text.contains(QString::fromLatin1(ec.mentions), Qt::CaseInsensitive)) << text.toStdString();
  }
  // A statement that returns rows fails the same way: an insert with RETURNING, and a
  // recordset's new row, which is written that way, over a row another program wrote.
  QString text;
  EXPECT_EQ(errorOf([&] { c_.ExecuteScalar("INSERT INTO Keyed (Id, N) VALUES ('abc', 2) RETURNING N"); }, &text),
            ado::err::IntegrityViolation);
  EXPECT_TRUE(text.contains(QLatin1String("Jet 3022"))) << text.toStdString();
  ado::Recordset added;
  added.Open("SELECT * FROM Keyed WHERE 1 = 0", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  EXPECT_EQ(errorOf([&] { added.AddNew({"Id", "N"}, {QStringLiteral("abc"), 3}); }, &text), ado::err::IntegrityViolation);
  EXPECT_TRUE(text.contains(QLatin1String("Jet 3022"))) << text.toStdString();
  added.Close();
  // The engine numbers are raised in the provider form, the ADO ones plain.
  try {
    c_.Execute("INSERT INTO Keyed (Id, N) VALUES ('abc', 1)");
    FAIL();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), static_cast<std::int32_t>(0x80040E2Fu));
    EXPECT_TRUE(ado::err::is(e, ado::err::IntegrityViolation));
  }
  ado::Recordset rs;
  rs.Open("SELECT * FROM Keyed WHERE 1 = 0", c_);
  try {
    rs.value("Id");
    FAIL();
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), 3021);
  }
  // Rows of a join cannot be written back: there is no one table to write them to.
  ado::Recordset join;
  join.Open("SELECT k.Id, p.Name FROM Keyed k, People p", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  EXPECT_EQ(errorOf([&] { join.AddNew({"Id"}, {QStringLiteral("zz")}); }), ado::err::IllegalOperation);
  EXPECT_EQ(join.EditMode(), ado::adEditNone);  // the row that could not be stored is gone
  EXPECT_EQ(join.RecordCount(), 0);
  join.Close();
  c_.Execute("INSERT INTO People (Name, Active) VALUES ('p', 0)");
  join.Open("SELECT k.Id, p.Name FROM Keyed k, People p", c_, ado::adOpenKeyset, ado::adLockOptimistic);
  join.setValue("Name", QStringLiteral("q"));
  EXPECT_EQ(errorOf([&] { join.Update(); }), ado::err::IllegalOperation);
  join.CancelUpdate();
  // A failed open leaves the recordset closed, never half full.
  ado::Recordset bad;
  EXPECT_NE(errorOf([&] { bad.Open("SELECT * FROM NoSuchTable", c_); }), 0);
  EXPECT_FALSE(bad.isOpen());
  EXPECT_EQ(errorOf([&] { bad.Eof(); }), ado::err::ObjectClosed);
}

}  // namespace

SORVANI_INSTANTIATE_ENGINES(Recordsets);
