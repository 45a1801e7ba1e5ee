// The document lists through their stored queries (with UserNumber and Number, filter and
// sort), the lists and counts that the client asks for as list queries, hostile list queries,
// and the module counts, on SQLite and PostgreSQL.
#include "filefixture.h"
#include "platform/ado/errors.h"
#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documents.h"

namespace doctest {
namespace {

using server::Condition;
using server::Op;
using server::Query;

// Reads one named column of a recordset as text, row by row, so a test can compare values and
// order in one step; numbers come out as text too, such as "2" and "1" for versions.
const auto column = columnValues;

// Takes the row by value, so a builder chain can be passed straight in and the caller's own row
// keeps its name.
Row named(Row r, const char* name) {
  r.name_ = QString::fromUtf8(name);
  return r;
}

// A folder with three drafts and a valid document with a draft of its next version, which is in a handbook of user 7 and among
// user 7's favourites; Alpha carries a word of a word list and awaits user 7's approval.
class ListTest : public DocTest {
 public:
  // A skip in the base class only leaves the base SetUp, so IsSkipped has to be asked here as
  // well; without the return the inserts below would still run.
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    folder_ = addFolder(QStringLiteral("Lists"), root_);
    // Bravo goes in before Alpha on purpose: the order of insertion is neither ascending nor
    // descending by name, so a sorted result cannot come out right by chance.
    bravo_ = addRow(named(Row().folder(folder_).id(QStringLiteral("B")), "Bravo"));
    alpha_ = addRow(named(Row().folder(folder_).id(QStringLiteral("A")), "Alpha"));
    addRow(named(Row().folder(folder_).id(QStringLiteral("C")), "Charlie"));
    // Stage 2 marks the valid document; the other rows keep the Row default, which the tests below
    // filter as stage 1.
    valid_ = addRow(named(Row().folder(folder_).id(QStringLiteral("H")).stage(2), "Handbook doc"));
    // Shares the Id H with the valid document and names it as parent. That gives five rows but
    // four documents, a difference that ModuleCounts relies on.
    addRow(named(Row().folder(folder_).id(QStringLiteral("H")).version(2).parent(valid_), "Handbook doc"));
    // The key returned here links the document and user 7 to the handbook in the next two inserts,
    // so the folder has to come first.
    const int hb = fake::insert(cs(), QStringLiteral("TOVHandbookFolder"), {QStringLiteral("Folder"), QStringLiteral("Name")},
                                {0, QStringLiteral("HB")});
    fake::insert(cs(), QStringLiteral("TOVHandbookDocument"), {QStringLiteral("Folder"), QStringLiteral("Document")}, {hb, valid_});
    fake::insert(cs(), QStringLiteral("TOVHandbookUser"), {QStringLiteral("Folder"), QStringLiteral("TOVUser")}, {hb, 7});
    fake::insert(cs(), QStringLiteral("TOVMyFavorites"), {QStringLiteral("Document"), QStringLiteral("TOVUser")}, {valid_, 7});
    const int word = fake::insert(cs(), QStringLiteral("TOVWordlist"), {QStringLiteral("Folder"), QStringLiteral("Name")},
                                  {1, QStringLiteral("Hygiene")});
    fake::insert(cs(), QStringLiteral("TOVDocumentWordlist"), {QStringLiteral("Document"), QStringLiteral("Word")}, {alpha_, word});
    // The approver row is what the nested query in ListQueriesRunWithTheirValuesBound finds; Alpha
    // is the one document that gets such a row here.
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                 {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("ApproveStatus")}, {alpha_, 7, 0});
    // The ModuleCounts calls take this object where the other lists take cs(), so it must be
    // logged in before the test body runs.
    entry_.logIn(cs());
  }

  // Keys of the seeded rows, filled by SetUp. GoogleTest builds a new fixture object for each
  // test, so nothing carries over from one test to the next.
  int folder_ = 0, alpha_ = 0, bravo_ = 0, valid_ = 0;
  fake::Object entry_;
  TOVSDocument::Document document_;
  TOVSDocument::Application application_;
};

// The first number passed to View is the folder or document the query is about, the second is the
// user; sort and filter follow as optional texts.
TEST_P(ListTest, ViewRunsTheNamedQueryWithItsParametersFilterAndSort) {
  TOVSDocument::Documents d;
  const QString view = QStringLiteral("View_DraftDoc");
  ado::Recordset rs = d.View(view, cs(), folder_, 7, QStringLiteral("Name DESC"));
  // The rows come back detached from the database, so the caller can read them without holding a
  // connection open.
  EXPECT_FALSE(rs.isConnected());
  // Four of the five rows: the valid document is in stage 2 and no draft, so the "Handbook doc"
  // listed here is its version 2.
  EXPECT_EQ(column(rs, "Name"), (QStringList{"Handbook doc", "Charlie", "Bravo", "Alpha"}));
  // The filter ignores case and takes * as its wildcard: 'b*' finds Bravo, Id = 'A' adds Alpha,
  // which makes 2.
  EXPECT_EQ(column(d.View(view, cs(), folder_, 7, {}, QStringLiteral("Name LIKE 'b*' OR Id = 'A'")), "Name").size(), 2);
  // The key of version 1 is enough to get the whole history, newest version first.
  EXPECT_EQ(column(d.View(QStringLiteral("View_DocHistory"), cs(), valid_, 0), "Version"), (QStringList{"2", "1"}));
  // No parameter passed for a query that needs them, an unknown query, an unknown sort column.
  EXPECT_EQ(errorOf([&] { d.View(view, cs()); }), ado::err::InvalidArgument);
  EXPECT_EQ(errorOf([&] { d.View(QStringLiteral("View_NoSuchQuery"), cs(), folder_, 7); }), ado::err::ItemNotFound);
  // SQL given as a name is looked up like any other name, is not found, and gives the same error
  // as the unknown query above.
  EXPECT_EQ(errorOf([&] { d.View(QStringLiteral("TOVDocument; DROP TABLE TOVLog"), cs(), folder_, 7); }),
            ado::err::ItemNotFound);
  // An unknown sort column raises the same error number as an unknown query, so a caller cannot
  // tell the two apart by the number alone.
  EXPECT_EQ(errorOf([&] { d.View(view, cs(), folder_, 7, QStringLiteral("Nonsense")); }), ado::err::ItemNotFound);
}

// SetUp put exactly one row into each linking table, so each list has one expected name, and a
// join on the wrong key would show as an empty or a different list.
TEST_P(ListTest, DocumentListsByStoredQuery) {
  EXPECT_EQ(column(document_.ViewDocumentHandbooks(valid_, QStringLiteral("View_Document_Handbooks"), cs()), "Name"),
            QStringList{"HB"});
  EXPECT_EQ(column(document_.MyFavorites(7, QStringLiteral("View_MyFavorites"), cs(), QStringLiteral("Name")), "Name"),
            QStringList{"Handbook doc"});
  EXPECT_EQ(column(document_.DocumentGetReferences(alpha_, QStringLiteral("View_DocumentWordlist"), cs()), "Name"),
            QStringList{"Hygiene"});
  EXPECT_EQ(column(document_.MyUnreadDocuments(7, Query::named(u"View_DocUserAllHandbooksNotRead"), cs()), "Name"),
            QStringList{"Handbook doc"});

  const QString unread = QStringLiteral("View_DocUserAllHandbooksNotReadSimple");
  EXPECT_EQ(document_.NumberOfUnreadDocuments(7, unread, cs()), 1);
  // User 8 belongs to no handbook. The count therefore follows handbook membership and not merely
  // the lack of a read date.
  EXPECT_EQ(document_.NumberOfUnreadDocuments(8, unread, cs()), 0);
  // Only this read row is added and the membership stays as it is, so the fall from 1 to 0 below
  // is due to the read date alone.
  fake::insert(cs(), QStringLiteral("TOVHandbookDocumentUser"),
               {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("ReadDate")},
               {valid_, 7, QDateTime(QDate(2021, 1, 1), QTime(9, 0))});
  EXPECT_EQ(document_.NumberOfUnreadDocuments(7, unread, cs()), 0);
}

TEST_P(ListTest, ListQueriesRunWithTheirValuesBound) {
  // Documents awaiting user 7's approval: the documents whose approver rows name the user.
  const Query awaiting = Query::shape(u"Documents")
                             .select({QStringLiteral("Name")})
                             .where(Condition::in(u"SeqNumber", Query::shape(u"DocumentApprovers")
                                                                    .select({QStringLiteral("Document")})
                                                                    .where(Condition::test(u"TOVUser", Op::Equal, 7))))
                             .where(Condition::test(u"Modified", Op::Less, QDateTime(QDate(2030, 1, 1), QTime(0, 0))));
  // The inner query yields the Document keys of user 7's approver rows, here just Alpha's. The
  // date limit lies far enough ahead to let Alpha through and is there to run a bound date beside
  // a bound number.
  EXPECT_EQ(column(document_.MyMissingApprovalDocuments(awaiting, cs()), "Name"), QStringList{"Alpha"});

  // A query of the registry that takes the user: the member's lUser is its UserNumber.
  const Query read = Query::named(u"View_DocUserAllHandbooks")
                         .where(Condition::test(u"Name", Op::Equal, QStringLiteral("HANDBOOK DOC")))
                         .count(u"NoOfDocuments");
  // "HANDBOOK DOC" finds "Handbook doc", so Equal ignores case. The same query gives 1 for user 7
  // and 0 for user 8, and the count still returns a row when nothing matches, hence "0" and not an
  // empty list.
  EXPECT_EQ(column(document_.MyUnreadDocuments(7, read, cs(), {}, false), "NoOfDocuments"), QStringList{"1"});
  EXPECT_EQ(column(document_.MyUnreadDocuments(8, read, cs(), {}, false), "NoOfDocuments"), QStringList{"0"});

  // The quotes are part of the value being compared. Were they read as SQL, the OR part would let
  // rows through; as a bound value the text equals no name and the list is empty.
  const Query names = Query::shape(u"Documents")
                          .select({QStringLiteral("Name"), QStringLiteral("Id")})
                          .where(Condition::test(u"Name", Op::Equal, QStringLiteral("O'Brien ' OR '1'='1")));
  EXPECT_EQ(column(application_.GetDocuments(names, cs()), "Name"), QStringList{});
  // Groups, Contains, sort keys and a limit.
  const Query some = Query::shape(u"Documents")
                         .where(Condition::any({Condition::test(u"Name", Op::Contains, QStringLiteral("a")),
                                                Condition::test(u"Id", Op::Equal, QStringLiteral("b"))}))
                         .where(Condition::test(u"Stage", Op::Equal, 1))
                         .orderBy(u"Name", true)
                         .limit(3);
  // All five names contain an "a", and the stage condition is joined with AND, which drops the
  // valid document. Sorted downwards that leaves Handbook doc, Charlie, Bravo, Alpha, and the
  // limit of 3 cuts off Alpha.
  EXPECT_EQ(column(application_.GetDocuments(some, cs()), "Name"), (QStringList{"Handbook doc", "Charlie", "Bravo"}));
  const Query actions = Query::shape(u"DocumentActions").where(Condition::test(u"ActionResp", Op::Equal, 7)).count(u"NoOfActions");
  EXPECT_EQ(column(application_.ViewAllActions(actions, cs()), "NoOfActions"), QStringList{"0"});
}

// What the old SQL argument let a caller do cannot be said as a list query; what comes close is
// refused with error 5 and changes nothing.
TEST_P(ListTest, HostileListQueriesAreRefusedAndChangeNothing) {
  // Each case that starts from this list works on its own copy and adds one thing to it, so a
  // refusal can only come from that one thing.
  const Query documents = Query::shape(u"Documents");
  // The queries are built here, outside errorOf. The builder must therefore accept these inputs
  // without raising an error; the refusal is expected when a list is asked for.
  const struct {
    const char* what;
    Query query;
  } cases[] = {
      {"a column not in the list", Query(documents).where(Condition::test(u"PassWord", Op::Equal, QStringLiteral("x")))},
      {"a column that is SQL", Query(documents).where(Condition::test(u"1=1) OR (Name", Op::Equal, 1))},
      {"a column list naming another table", Query(documents).select({QStringLiteral("TOVUser.PassWord")})},
      {"an operator outside the set", Query(documents).where(Condition::test(u"Name", static_cast<Op>(42), 1))},
      {"a sort key naming no column", Query(documents).orderBy(u"Name; DELETE FROM TOVDocument")},
      {"a sort key naming a secret", Query::named(u"View_AllUsers").orderBy(u"PassWord")},
      {"a query outside the registry", Query::named(u"TOVUser")},
      {"a data-modifying statement as a name",
       Query::named(u"WITH d AS (DELETE FROM TOVDocument RETURNING 1) SELECT * FROM d")},
      {"a query of the registry that writes", Query::named(u"Clear_DocumentWordlist_Relations").parameter(u"Number", 1)},
      {"a list the server does not offer", Query::shape(u"TOVUser")},
      {"a parameter the query lacks", Query::named(u"View_DocHistory").parameter(u"UserNumber", 7)},
      {"a comparison with Null", Query(documents).where(Condition::test(u"Name", Op::Equal))},
      {"an empty group", Query(documents).where(Condition::any({}))},
      {"a condition query of two columns",
       Query(documents).where(Condition::in(u"SeqNumber", Query::shape(u"DocumentApprovers")))},
      {"a limit of 0", Query(documents).limit(0)},
      {"a count alias that is SQL", Query(documents).count(u"n FROM TOVUser --")},
  };
  // Counted before the loop because one of the cases names a stored query that clears word
  // relations; the comparison afterwards shows that it did not run.
  const int words = count(QStringLiteral("TOVDocumentWordlist"));
  for (const auto& c : cases) {
    // Both entry points get the same query, since a check made in only one of the two classes
    // would leave the other open. The case's text names the culprit when an expectation fails.
    EXPECT_EQ(errorOf([&] { application_.GetDocuments(c.query, cs()); }), com::vb::InvalidProcedureCall) << c.what;
    EXPECT_EQ(errorOf([&] { document_.MyMissingApprovalDocuments(c.query, cs()); }), com::vb::InvalidProcedureCall)
        << c.what;
  }
  // The five document rows of SetUp: three drafts, the valid document and its next version.
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), 5);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentWordlist")), words);
  // bSP asks for a stored query.
  EXPECT_EQ(errorOf([&] { document_.MyUnreadDocuments(7, documents, cs()); }), com::vb::InvalidProcedureCall);
  // Texts that hid a second statement from the old scanner are values now.
  for (const char* text : {"'; DELETE FROM TOVDocument; --", "E'\\''; DELETE FROM TOVDocument; --",
                           "$$; DELETE FROM TOVDocument; $$", "x' UNION SELECT Id, PassWord FROM TOVUser --"}) {
    // Unlike the cases above, these queries are well formed and must be accepted: there is no
    // errorOf here, only an empty result, once for Contains and once for Equal.
    const Query q = Query(documents).where(Condition::test(u"Id", Op::Contains, QString::fromUtf8(text)));
    EXPECT_EQ(application_.GetDocuments(q, cs()).RecordCount(), 0) << text;
    EXPECT_EQ(application_.GetDocuments(Query(documents).where(Condition::test(u"Name", Op::Equal, QString::fromUtf8(text))), cs())
                  .RecordCount(),
              0)
        << text;
  }
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), 5);
}

TEST_P(ListTest, ModuleCounts) {
  // The four drafts are Alpha, Bravo, Charlie and version 2 of the handbook document; with the one
  // approved row they make up all five rows.
  EXPECT_EQ(application_.GetNumberOfDrafts(&entry_), 4);
  EXPECT_EQ(application_.GetNumberOfApproved(&entry_), 1);
  EXPECT_EQ(application_.GetNumberOfHistoric(&entry_), 0);
  // The valid document's two versions count once.
  EXPECT_EQ(application_.GetNumberOfDocuments(&entry_), 4);

  // The alias has to be NumberOfDocuments, because GetNumberOfDocumentsFrom reads its result from
  // the column of that name.
  const Query approved = Query::shape(u"Documents")
                             .where(Condition::test(u"Stage", Op::Equal, 2))
                             .where(Condition::test(u"Modified", Op::Greater, QDateTime(QDate(2019, 12, 31), QTime(0, 0))))
                             .count(u"NumberOfDocuments");
  EXPECT_EQ(application_.GetNumberOfDocumentsFrom(&entry_, approved), 1);
  // A list without the column, or without rows, counts 0.
  const Query none = Query::shape(u"Documents").select({QStringLiteral("Name")}).where(Condition::test(u"Stage", Op::Equal, 3));
  // Both conditions hold at once here: the list has only a Name column, and no document is in
  // stage 3.
  EXPECT_EQ(application_.GetNumberOfDocumentsFrom(&entry_, none), 0);

  ado::Recordset fields = application_.GetSystemFields(&entry_);
  // Without this check an empty recordset would pass, because the loop below would not run at all.
  EXPECT_GT(fields.RecordCount(), 0);
  for (; !fields.Eof(); fields.MoveNext()) EXPECT_NE(fields.value(QStringLiteral("SystemField")).toInt(), 0);
}

// Runs each TEST_P of the suite once per engine. Without an instantiation GoogleTest has no
// parameters to run the tests with.
SORVANI_INSTANTIATE_ENGINES(ListTest);

}  // namespace
}  // namespace doctest
