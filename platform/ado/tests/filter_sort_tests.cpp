// The filter grammar as a table of (criteria, rows kept), sort stability as a table of
// (sort, row order), and bad filters and sorts, on rows read from both engines.
#include "platform/ado/filter.h"
#include "platform/ado/tests/helpers.h"

using namespace adotest;

namespace {

// Nullable columns carry a sentinel that SetUp turns into com::Null(). Folder and Active have
// none, so a row can't leave them Null.
struct Row {
  const char* name;  // nullptr: Null
  int folder;
  bool active;
  QDateTime modified;  // invalid: Null
  double amount;       // NaN: Null
  const char* note;    // nullptr: Null
};

// NaN is not equal even to itself, so SetUp has to look for this marker with std::isnan; a test
// with == would never find it.
const double kNull = std::numeric_limits<double>::quiet_NaN();

// Twelve rows: quotes, the six languages' letters, dates, Null and empty text.
const Row kRows[] = {
    {"O'Brien", 1, true, dt(2024, 1, 15, 10, 0, 0), 10.5, "first"},
    {"Ærø", 2, false, dt(2024, 2, 1), 0, nullptr},
    {"æble", 2, true, dt(2024, 2, 1, 12, 30, 0), -3.25, "Ølstue"},
    {"Straße", 3, false, QDateTime(), kNull, "x"},
    {"STRASSE", 3, true, dt(2023, 12, 31, 23, 59, 59), 100, ""},
    {"Õun", 4, false, dt(2024, 3, 1), 1, "Äpfel"},
    {"Müller", 4, true, dt(2024, 3, 2), 2, "Über"},
    {"Éclair", 5, false, dt(2024, 3, 3), 3, "ñandú"},
    {"NIÑO", 5, true, dt(2024, 3, 4), 4, "åen"},
    {nullptr, 6, false, dt(2024, 3, 5), 5, "Null name"},
    {"100% sure", 6, true, dt(2024, 3, 6), 6, "percent"},
    {"under_score", 7, false, dt(2024, 3, 7), 7, "ÕHTU"},
};

// The tests name rows by SeqNumber, which the database hands out as SetUp inserts kRows in order:
// kRows[0] is 1 and kRows[11] is 12. Reordering kRows or adding a row in the middle shifts the
// expected lists of the tests on this fixture.
class Filters : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip or fatal failure in the base SetUp returns from that function only, so without this
    // check the code below would go on to open a connection.
    if (IsSkipped() || HasFailure()) return;
    c_.Open(connectionString());
    adox::Catalog(c_).createTable(peopleTable());
    for (const Row& r : kRows) {
      // Only nullptr becomes Null. Row 5's note "" is stored as empty text and row 2's as Null, a
      // difference the criteria on Note depend on.
      c_.Execute("INSERT INTO People (Name, Folder, Active, Modified, Amount, Note) VALUES (?, ?, ?, ?, ?, ?)",
                 {r.name ? QVariant(QString::fromUtf8(r.name)) : com::Null(), r.folder, r.active,
                  r.modified.isValid() ? QVariant(r.modified) : com::Null(),
                  std::isnan(r.amount) ? com::Null() : QVariant::fromValue(com::Currency::fromDouble(r.amount)),
                  r.note ? QVariant(QString::fromUtf8(r.note)) : com::Null()});
    }
  }

  // Criteria run on the rows held by the client, since the recordset has no connection once it is
  // returned. The ORDER BY makes the kept rows come out ascending, as the tables list them.
  ado::Recordset open() {
    ado::Recordset rs;
    rs.setCursorLocation(ado::adUseClient);
    rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_);
    rs.disconnect();
    return rs;
  }

  static std::vector<int> seqs(ado::Recordset& rs) {
    std::vector<int> out;
    // An empty view is a normal result for a filter, and it returns here before any move is tried.
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out.push_back(rs.value("SeqNumber").toInt());
    return out;
  }

  ado::Connection c_;
};

// The kept list is compared as a sequence, so it has to be in SeqNumber order as well as complete.
struct FilterCase {
  const char* criteria;
  std::vector<int> kept;
};

// A Null value matches neither a comparison with text nor its negation: row 10 has no name and is
// missing both from Name <> 'O''Brien' and from NOT Name LIKE '*r*'. Only the literal Null finds
// it. Ignoring case does not make ß equal to ss, so 'straße' keeps 4 and 'STRASSE' keeps 5. A date
// without a time is midnight: #2024-02-01# keeps row 2 but not row 3, at 12:30 that day. Slashed
// dates are month first. NOT takes only the next comparison, so NOT Folder = 2 AND Folder < 4
// keeps 1, 4 and 5.
const FilterCase kFilterCases[] = {
    // quotes and text, without regard to case
    {"Name = 'O''Brien'", {1}},
    {"Name = \"O'Brien\"", {1}},
    {"Name = 'o''brien'", {1}},
    {"Name <> 'O''Brien'", {2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
    {"[Name] = 'Müller'", {7}},
    {"name = 'MÜLLER'", {7}},
    // the six languages' letters
    {"Name = 'ærø'", {2}},
    {"Name = 'ÆRØ'", {2}},
    {"Name LIKE 'æ*'", {2, 3}},
    {"Name LIKE '%ÆBLE%'", {3}},
    {"Note LIKE 'øl*'", {3}},
    {"Note LIKE 'ÅEN'", {9}},
    {"Name = 'straße'", {4}},
    {"Name = 'STRASSE'", {5}},
    {"Name = 'õun'", {6}},
    {"Note LIKE 'õhtu'", {12}},
    {"Note = 'äpfel'", {6}},
    {"Name LIKE 'mü*'", {7}},
    {"Note LIKE 'über'", {7}},
    {"Name = 'éclair'", {8}},
    {"Note LIKE '*ÑANDÚ'", {8}},
    {"Name LIKE '*niño*'", {9}},
    // LIKE: * and % anywhere, _ literal, Null never matches
    {"Name LIKE '%%'", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
    {"Name LIKE '*'", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
    {"Name LIKE 'S*E'", {4, 5}},
    {"Name LIKE '*_*'", {12}},
    {"Name LIKE '100*'", {11}},
    {"Name NOT LIKE '*r*'", {3, 6, 9}},
    {"NOT Name LIKE '*r*'", {3, 6, 9}},
    // a wildcard in brackets stands for itself
    {"Name LIKE '*0[%] s*'", {11}},
    {"Name LIKE '*[*]*' OR Name LIKE '[[]*'", {}},
    {"NOT (Folder = 2 OR Name = Null)", {1, 4, 5, 6, 7, 8, 9, 11, 12}},
    // numbers
    {"Folder = 2", {2, 3}},
    {"Folder > 5", {10, 11, 12}},
    {"Folder >= 2 AND Folder <= 3", {2, 3, 4, 5}},
    {"Folder <> 1 AND Folder < 3", {2, 3}},
    {"Amount < 0", {3}},
    {"Amount = 10.5", {1}},
    {"Amount >= 1e2", {5}},
    {"Amount = -3.25", {3}},
    {"Folder = '2'", {2, 3}},
    // Booleans
    {"Active = True", {1, 3, 5, 7, 9, 11}},
    {"Active = 1", {1, 3, 5, 7, 9, 11}},
    {"Active <> 0", {1, 3, 5, 7, 9, 11}},
    {"Active = False", {2, 4, 6, 8, 10, 12}},
    // AND binds tighter than OR; parentheses; NOT
    {"Folder = 2 OR Folder = 4 AND Active = True", {2, 3, 7}},
    {"(Folder = 2 OR Folder = 4) AND Active = True", {3, 7}},
    {"((Folder = 2)) AND (Active = True OR Name = 'Ærø')", {2, 3}},
    {"NOT Folder = 2 AND Folder < 4", {1, 4, 5}},
    {"Folder = 1 or folder = 7", {1, 12}},
    // dates
    {"Modified = #2024-02-01#", {2}},
    {"Modified = #02/01/2024#", {2}},
    {"Modified = #2024-02-01 12:30:00#", {3}},
    {"Modified > #2024-03-05#", {11, 12}},
    {"Modified >= #2024-03-05 00:00:00# AND Modified < #2024-03-07#", {10, 11}},
    {"Modified < #1/1/2024#", {5}},
    {"Modified = '2024-02-01'", {2}},
    // Null and empty text
    {"Modified = Null", {4}},
    {"Modified IS NULL", {4}},
    {"Amount IS NOT NULL AND Amount > 99", {5}},
    {"Name = Null", {10}},
    {"Name <> Null", {1, 2, 3, 4, 5, 6, 7, 8, 9, 11, 12}},
    {"Note = ''", {5}},
    {"Note = Null", {2}},
    {"Note <> ''", {1, 3, 4, 6, 7, 8, 9, 10, 11, 12}},
};

// The cases share one recordset and the filter is not cleared between them, so the lists also hold
// only if a new filter replaces the last one instead of narrowing it.
TEST_P(Filters, CriteriaKeepTheseRows) {
  ado::Recordset rs = open();
  for (const FilterCase& fc : kFilterCases) {
    SCOPED_TRACE(fc.criteria);
    rs.setFilter(QString::fromUtf8(fc.criteria));
    EXPECT_EQ(seqs(rs), fc.kept);
    EXPECT_EQ(rs.RecordCount(), static_cast<int>(fc.kept.size()));
  }
  rs.setFilter(QString());
  EXPECT_EQ(rs.RecordCount(), 12);
  rs.setFilter(ado::adFilterNone);
  EXPECT_EQ(rs.RecordCount(), 12);
}

// Filter and sort are given to a recordset that is still closed and have to last through Open. The
// query has no ORDER BY, so the order 3, 2 comes from the sort.
TEST_P(Filters, FilterSetBeforeOpenApplies) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.setFilter("Folder = 2");
  rs.setSort("SeqNumber DESC");
  rs.Open("SELECT * FROM People", c_);
  rs.disconnect();
  EXPECT_EQ(seqs(rs), (std::vector<int>{3, 2}));
}

// Used for filters and for sorts. The search for mentions heeds case, so it has to be spelled as
// the message spells it.
struct BadCase {
  const char* text;
  int error;
  const char* mentions;  // a part of the description
};

// A well-formed criterion on an unknown field gives ItemNotFound; the other cases give
// InvalidArgument. Quoted text is converted to the column's type, so Folder = 'abc' fails where
// Folder = '2' is accepted above. Null is refused with > although = and <> take it.
const BadCase kBadFilters[] = {
    {"Name = ", ado::err::InvalidArgument, "value"},
    {"Name = 'x", ado::err::InvalidArgument, "closing quote"},
    {"Nope = 1", ado::err::ItemNotFound, "Nope"},
    {"(Folder = 1", ado::err::InvalidArgument, "')'"},
    {"Folder = 1)", ado::err::InvalidArgument, "')'"},
    {"Folder == 1", ado::err::InvalidArgument, "=="},
    {"Modified = #2024-13-45#", ado::err::InvalidArgument, "2024-13-45"},
    {"Modified = #2024-01-01", ado::err::InvalidArgument, "closing #"},
    {"Folder = 'abc'", ado::err::InvalidArgument, "abc"},
    {"Folder = 1 AND", ado::err::InvalidArgument, "field name"},
    {"Folder 1", ado::err::InvalidArgument, "operator"},
    {"Name = abc", ado::err::InvalidArgument, "quotes"},
    {"Folder > Null", ado::err::InvalidArgument, "Null"},
    {"Name LIKE", ado::err::InvalidArgument, "LIKE"},
    {"Folder = 1 Folder = 2", ado::err::InvalidArgument, "Folder"},
    {"Active = 'maybe'", ado::err::InvalidArgument, "maybe"},
    {"Folder = 1 @", ado::err::InvalidArgument, "@"},
};

TEST_P(Filters, BadFilterNamesWhatIsWrongAndKeepsThePreviousOne) {
  ado::Recordset rs = open();
  // Keeps rows 2 and 3, hence the count of 2 expected after each refusal. Text and count are both
  // checked, because a refused filter must change neither.
  rs.setFilter("Folder = 2");
  for (const BadCase& b : kBadFilters) {
    SCOPED_TRACE(b.text);
    QString text;
    // errorOf gives 0 when nothing is raised, so a bad filter that is accepted fails here too.
    EXPECT_EQ(errorOf([&] { rs.setFilter(QString::fromUtf8(b.text)); }, &text), b.error);
    EXPECT_TRUE(text.contains(QString::fromUtf8(b.mentions))) << text.toStdString();
    EXPECT_EQ(rs.Filter(), QStringLiteral("Folder = 2"));
    EXPECT_EQ(rs.RecordCount(), 2);
  }
}

// Nesting is refused past its limit with an error (never a stack overflow), the previous filter
// stays, and flat chains of any length are read.
TEST_P(Filters, DeepNestingIsRefusedAndLongChainsAreRead) {
  ado::Recordset rs = open();
  rs.setFilter("Folder = 2");
  const auto repeat = [](const char* part, int times) {
    QString s;
    for (int i = 0; i < times; ++i) s += QLatin1String(part);
    return s;
  };
  // Parentheses and NOT draw on the same limit: the last case has 200 of each, either of which
  // alone would pass, but together they make 400 levels against 256.
  const QString tooDeep[] = {
      repeat("(", 15000) + "SeqNumber = 1" + repeat(")", 15000),
      repeat("NOT ", 30000) + "SeqNumber = 1",
      repeat("(", ado::detail::kMaxFilterNesting + 1) + "SeqNumber = 1" + repeat(")", ado::detail::kMaxFilterNesting + 1),
      repeat("(NOT ", 200) + "SeqNumber = 1" + repeat(")", 200),
  };
  for (const QString& criteria : tooDeep) {
    // The criteria run to many thousands of characters, so only their start goes into the trace.
    SCOPED_TRACE(criteria.left(40).toStdString());
    QString text;
    EXPECT_EQ(errorOf([&] { rs.setFilter(criteria); }, &text), ado::err::InvalidArgument);
    // The number is written out here while the criteria use kMaxFilterNesting, so a new limit has
    // to be entered here as well.
    EXPECT_TRUE(text.contains("deeper than 256")) << text.left(200).toStdString();
    EXPECT_EQ(rs.Filter(), QStringLiteral("Folder = 2"));
    EXPECT_EQ(rs.RecordCount(), 2);
    // Find takes the same criteria and must refuse them in the same way.
    EXPECT_EQ(errorOf([&] { rs.Find(criteria); }), ado::err::InvalidArgument);
  }
  struct Case {
    QString criteria;
    std::vector<int> kept;
  };
  const int n = ado::detail::kMaxFilterNesting;
  // Exactly n levels are still accepted. With n = 256 the NOTs cancel out and row 1 stays; 255 of
  // them leave one negation and keep the other eleven. An odd limit would swap these two lists. In
  // the last case 35000 groups stand side by side, so a closed parenthesis must give its level
  // back.
  const Case fine[] = {
      {repeat("(", n) + "SeqNumber = 1" + repeat(")", n), {1}},
      {repeat("NOT ", n) + "SeqNumber = 1", {1}},
      {repeat("NOT ", n - 1) + "SeqNumber = 1", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
      {repeat("SeqNumber > 0 AND ", 70000) + "SeqNumber < 3", {1, 2}},
      {repeat("SeqNumber = 99 OR ", 70000) + "SeqNumber = 5", {5}},
      {repeat("(SeqNumber > 1 AND SeqNumber < 12) OR ", 35000) + "NOT SeqNumber <> 12", {2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}},
  };
  for (const Case& c : fine) {
    SCOPED_TRACE(c.criteria.left(40).toStdString());
    rs.setFilter(c.criteria);
    EXPECT_EQ(seqs(rs), c.kept);
  }
}

// --- Sort ---

class Sorts : public fixture::EngineTest {
 protected:
  void SetUp() override {
    fixture::EngineTest::SetUp();
    if (IsSkipped() || HasFailure()) return;
    c_.Open(connectionString());
    adox::Catalog(c_).createTable(peopleTable());
    // SeqNumbers 1 to 8 in this order. Names that differ only in case (1 and 4, 2 and 3, 7 and 8)
    // are ties, and their order in the result shows whether the sort is stable.
    const std::vector<std::pair<QVariant, int>> rows = {
        {QStringLiteral("b"), 2}, {QStringLiteral("A"), 1}, {QStringLiteral("a"), 2}, {QStringLiteral("B"), 1},
        {QStringLiteral("c"), 1}, {com::Null(), 2},         {QStringLiteral("ø"), 1}, {QStringLiteral("Ø"), 2}};
    for (const auto& [name, folder] : rows)
      c_.Execute("INSERT INTO People (Name, Folder, Active) VALUES (?, ?, ?)", {name, folder, false});
  }
  ado::Connection c_;
};

struct SortCase {
  const char* sort;
  std::vector<int> order;
};

// DESC belongs to its own field only. Folder, Name DESC puts folder 1 first as 7, 5, 4, 2 (ø, c,
// B, A), then folder 2 as 8, 1, 3, 6 (Ø, b, a, Null), so Null comes last when descending. Ties are
// not turned round: Name DESC starts 7, 8, where a reversed ascending list would start 8, 7.
const SortCase kSortCases[] = {
    {"", {1, 2, 3, 4, 5, 6, 7, 8}},
    {"Name", {6, 2, 3, 1, 4, 5, 7, 8}},           // Null first; equal without case keep their order
    {"Name ASC", {6, 2, 3, 1, 4, 5, 7, 8}},
    {"Name DESC", {7, 8, 5, 1, 4, 2, 3, 6}},      // stable descending too
    {"Folder", {2, 4, 5, 7, 1, 3, 6, 8}},
    {"Folder DESC", {1, 3, 6, 8, 2, 4, 5, 7}},
    {"Folder, Name DESC", {7, 5, 4, 2, 8, 1, 3, 6}},
    {"folder desc, [Name]", {6, 3, 1, 8, 2, 4, 5, 7}},
    {"SeqNumber DESC", {8, 7, 6, 5, 4, 3, 2, 1}},
};

TEST_P(Sorts, StableSortTable) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_);
  rs.disconnect();
  for (const SortCase& sc : kSortCases) {
    SCOPED_TRACE(sc.sort);
    // Each sort starts from the order the rows were read in, not from the previous sort. Folder
    // follows Name DESC in the table and still gives 2, 4, 5, 7 for folder 1; ties kept from the
    // sort before would give 7, 5, 4, 2.
    rs.setSort(QString::fromUtf8(sc.sort));
    std::vector<int> got;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) got.push_back(rs.value("SeqNumber").toInt());
    EXPECT_EQ(got, sc.order);
  }
  // Sort and filter together: the filter keeps rows, the sort orders what it keeps.
  rs.setSort("Name DESC");
  // Name DESC alone gives 7, 8, 5, 1, 4, 2, 3, 6; dropping folder 2 (8, 1, 3, 6) leaves 7, 5, 4,
  // 2.
  rs.setFilter("Folder = 1");
  std::vector<int> got;
  for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) got.push_back(rs.value("SeqNumber").toInt());
  EXPECT_EQ(got, (std::vector<int>{7, 5, 4, 2}));
}

TEST_P(Sorts, BadSortNamesWhatIsWrong) {
  ado::Recordset rs;
  rs.Open("SELECT * FROM People", c_);
  rs.setSort("Folder");
  // An empty place before or after a comma counts as a missing field name, and a field takes one
  // direction at most.
  const BadCase bad[] = {
      {"Name DESCX", ado::err::InvalidArgument, "DESCX"},
      {"Nope", ado::err::ItemNotFound, "Nope"},
      {"Name,", ado::err::InvalidArgument, "field name"},
      {", Name", ado::err::InvalidArgument, "field name"},
      {"Name ASC DESC", ado::err::InvalidArgument, "DESC"},
      {"Name; DROP TABLE People", ado::err::InvalidArgument, ";"},
  };
  for (const BadCase& b : bad) {
    SCOPED_TRACE(b.text);
    QString text;
    EXPECT_EQ(errorOf([&] { rs.setSort(QString::fromUtf8(b.text)); }, &text), b.error);
    EXPECT_TRUE(text.contains(QString::fromUtf8(b.mentions))) << text.toStdString();
    // As with filters, a refused sort leaves the earlier one in place.
    EXPECT_EQ(rs.Sort(), QStringLiteral("Folder"));
  }
}

TEST_P(Sorts, FindWalksFromTheCurrentRow) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseClient);
  rs.Open("SELECT * FROM People ORDER BY SeqNumber", c_);
  // The current row is itself a candidate: the search starts on row 1, whose name is "b".
  EXPECT_TRUE(rs.Find("Name = 'B'"));
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 1);  // without regard to case
  // Skipping one row starts the search at row 2; without the skip it would find row 1 again.
  EXPECT_TRUE(rs.Find("Name = 'B'", 1));
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 4);
  // Rows 5 to 8 hold no match, and a failed forward search ends past the last row.
  EXPECT_FALSE(rs.Find("Name = 'B'", 1));
  EXPECT_TRUE(rs.Eof());
  // Gives the backward search a row to start from, as the recordset stands at Eof. Row 8 is in
  // folder 2, so the search goes on to row 7.
  rs.MoveLast();
  EXPECT_TRUE(rs.Find("Folder = 1", 0, ado::adSearchBackward));
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 7);
  EXPECT_FALSE(rs.Find("Name = 'zzz'", 0, ado::adSearchBackward));
  EXPECT_TRUE(rs.Bof());
  // The recordset stands at Bof after the failed search, and the unknown field must raise even
  // without a current row.
  EXPECT_EQ(errorOf([&] { rs.Find("Nope = 1"); }), ado::err::ItemNotFound);
}

}  // namespace

// googletest runs a TEST_P only for suites that are instantiated, so a new fixture class needs its
// own line here.
SORVANI_INSTANTIATE_ENGINES(Filters);
SORVANI_INSTANTIATE_ENGINES(Sorts);
