// The document lists through their stored queries (with UserNumber and Number, filter and
// sort), the lists and counts that the client hands over as bound statements, and the module
// counts, on SQLite and PostgreSQL.
#include "filefixture.h"
#include "platform/ado/errors.h"
#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/boundstatement.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documents.h"

namespace doctest {
namespace {

using TOVSDocument::BoundStatement;

const auto column = columnValues;

Row named(Row r, const char* name) {
  r.name_ = QString::fromUtf8(name);
  return r;
}

// A folder with three drafts and a valid document with a draft of its next version, which is in a handbook of user 7 and among
// user 7's favourites; Alpha carries a word of a word list and awaits user 7's approval.
class ListTest : public DocTest {
 public:
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    folder_ = addFolder(QStringLiteral("Lists"), root_);
    bravo_ = addRow(named(Row().folder(folder_).id(QStringLiteral("B")), "Bravo"));
    alpha_ = addRow(named(Row().folder(folder_).id(QStringLiteral("A")), "Alpha"));
    addRow(named(Row().folder(folder_).id(QStringLiteral("C")), "Charlie"));
    valid_ = addRow(named(Row().folder(folder_).id(QStringLiteral("H")).stage(2), "Handbook doc"));
    addRow(named(Row().folder(folder_).id(QStringLiteral("H")).version(2).parent(valid_), "Handbook doc"));
    const int hb = fake::insert(cs(), QStringLiteral("TOVHandbookFolder"), {QStringLiteral("Folder"), QStringLiteral("Name")},
                                {0, QStringLiteral("HB")});
    fake::insert(cs(), QStringLiteral("TOVHandbookDocument"), {QStringLiteral("Folder"), QStringLiteral("Document")}, {hb, valid_});
    fake::insert(cs(), QStringLiteral("TOVHandbookUser"), {QStringLiteral("Folder"), QStringLiteral("TOVUser")}, {hb, 7});
    fake::insert(cs(), QStringLiteral("TOVMyFavorites"), {QStringLiteral("Document"), QStringLiteral("TOVUser")}, {valid_, 7});
    const int word = fake::insert(cs(), QStringLiteral("TOVWordlist"), {QStringLiteral("Folder"), QStringLiteral("Name")},
                                  {1, QStringLiteral("Hygiene")});
    fake::insert(cs(), QStringLiteral("TOVDocumentWordlist"), {QStringLiteral("Document"), QStringLiteral("Word")}, {alpha_, word});
    fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                 {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("ApproveStatus")}, {alpha_, 7, 0});
    entry_.logIn(cs());
  }

  int folder_ = 0, alpha_ = 0, bravo_ = 0, valid_ = 0;
  fake::Object entry_;
  TOVSDocument::Document document_;
  TOVSDocument::Application application_;
};

TEST_P(ListTest, ViewRunsTheNamedQueryWithItsParametersFilterAndSort) {
  TOVSDocument::Documents d;
  const QString view = QStringLiteral("View_DraftDoc");
  ado::Recordset rs = d.View(view, cs(), folder_, 7, QStringLiteral("Name DESC"));
  EXPECT_FALSE(rs.isConnected());
  EXPECT_EQ(column(rs, "Name"), (QStringList{"Handbook doc", "Charlie", "Bravo", "Alpha"}));
  EXPECT_EQ(column(d.View(view, cs(), folder_, 7, {}, QStringLiteral("Name LIKE 'b*' OR Id = 'A'")), "Name").size(), 2);
  EXPECT_EQ(column(d.View(QStringLiteral("View_DocHistory"), cs(), valid_, 0), "Version"), (QStringList{"2", "1"}));
  // No parameter passed for a query that needs them, an unknown query, an unknown sort column.
  EXPECT_EQ(errorOf([&] { d.View(view, cs()); }), ado::err::InvalidArgument);
  EXPECT_EQ(errorOf([&] { d.View(QStringLiteral("View_NoSuchQuery"), cs(), folder_, 7); }), ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { d.View(QStringLiteral("TOVDocument; DROP TABLE TOVLog"), cs(), folder_, 7); }),
            ado::err::ItemNotFound);
  EXPECT_EQ(errorOf([&] { d.View(view, cs(), folder_, 7, QStringLiteral("Nonsense")); }), ado::err::ItemNotFound);
}

TEST_P(ListTest, DocumentListsByStoredQuery) {
  EXPECT_EQ(column(document_.ViewDocumentHandbooks(valid_, QStringLiteral("View_Document_Handbooks"), cs()), "Name"),
            QStringList{"HB"});
  EXPECT_EQ(column(document_.MyFavorites(7, QStringLiteral("View_MyFavorites"), cs(), QStringLiteral("Name")), "Name"),
            QStringList{"Handbook doc"});
  EXPECT_EQ(column(document_.DocumentGetReferences(alpha_, QStringLiteral("View_DocumentWordlist"), cs()), "Name"),
            QStringList{"Hygiene"});
  EXPECT_EQ(column(document_.MyUnreadDocuments(7, QStringLiteral("View_DocUserAllHandbooksNotRead"), cs()), "Name"),
            QStringList{"Handbook doc"});

  const QString unread = QStringLiteral("View_DocUserAllHandbooksNotReadSimple");
  EXPECT_EQ(document_.NumberOfUnreadDocuments(7, unread, cs()), 1);
  EXPECT_EQ(document_.NumberOfUnreadDocuments(8, unread, cs()), 0);
  fake::insert(cs(), QStringLiteral("TOVHandbookDocumentUser"),
               {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("ReadDate")},
               {valid_, 7, QDateTime(QDate(2021, 1, 1), QTime(9, 0))});
  EXPECT_EQ(document_.NumberOfUnreadDocuments(7, unread, cs()), 0);
}

TEST_P(ListTest, StatementsRunWithTheirValuesBound) {
  BoundStatement awaiting(u"SELECT TOVDocument.Name FROM TOVDocument INNER JOIN TOVDocumentUserRole ON "
                          u"TOVDocument.SeqNumber = TOVDocumentUserRole.Document WHERE TOVDocumentUserRole.TOVUser = ");
  awaiting.bind(7).sql(u" AND TOVDocument.Modified < ").bind(QDateTime(QDate(2030, 1, 1), QTime(0, 0)));
  EXPECT_EQ(column(document_.MyMissingApprovalDocuments(awaiting.argument(), cs()), "Name"), QStringList{"Alpha"});

  // A statement that reads a stored query with a parameter gets it put in front, with the user.
  BoundStatement before(u"SELECT COUNT(View_DocUserAllHandbooks.SeqNumber) AS NoOfDocuments FROM "
                        u"View_DocUserAllHandbooks WHERE View_DocUserAllHandbooks.Name = ");
  before.bind(QStringLiteral("Handbook doc"));
  EXPECT_EQ(column(document_.MyUnreadDocuments(7, before.argument(), cs(), {}, false), "NoOfDocuments"), QStringList{"1"});

  BoundStatement names(u"SELECT Name, Id FROM TOVDocument WHERE Name = ");
  names.bind(QStringLiteral("O'Brien ' OR '1'='1"));
  EXPECT_EQ(column(application_.GetDocuments(names.argument(), cs()), "Name"), QStringList{});
  BoundStatement actions(u"SELECT COUNT(SeqNumber) AS NoOfActions FROM TOVDocumentAction WHERE ActionResp = ");
  actions.bind(7);
  EXPECT_EQ(column(application_.ViewAllActions(actions.argument(), cs()), "NoOfActions"), QStringList{"0"});
}

TEST_P(ListTest, PlainOrForeignStatementsAreRefused) {
  const QString bad[] = {
      QStringLiteral("SELECT * FROM TOVDocument"),
      BoundStatement(u"DELETE FROM TOVDocument").argument(),
      BoundStatement(u"SELECT 1; DELETE FROM TOVDocument").argument(),
      BoundStatement(u"SELECT 1 -- ").argument(),
      BoundStatement(u"SELECT ? AS n").argument(),  // a placeholder without its value
      QStringLiteral("{\"boundStatement\":1,\"sql\":\"SELECT ?\",\"values\":[{\"t\":\"date\",\"v\":\"soon\"}]}"),
  };
  for (const QString& s : bad) {
    EXPECT_EQ(errorOf([&] { application_.GetDocuments(s, cs()); }), com::vb::InvalidProcedureCall) << s.toStdString();
    EXPECT_EQ(errorOf([&] { document_.MyMissingApprovalDocuments(s, cs()); }), com::vb::InvalidProcedureCall);
  }
  EXPECT_EQ(count(QStringLiteral("TOVDocument")), 5);
}

TEST_P(ListTest, ModuleCounts) {
  EXPECT_EQ(application_.GetNumberOfDrafts(&entry_), 4);
  EXPECT_EQ(application_.GetNumberOfApproved(&entry_), 1);
  EXPECT_EQ(application_.GetNumberOfHistoric(&entry_), 0);
  // The valid document's two versions count once.
  EXPECT_EQ(application_.GetNumberOfDocuments(&entry_), 4);

  BoundStatement approved(u"SELECT COUNT(SeqNumber) AS NumberOfDocuments FROM TOVDocument WHERE Stage = 2 AND Modified > ");
  approved.bind(QDateTime(QDate(2019, 12, 31), QTime(0, 0)));
  EXPECT_EQ(application_.GetNumberOfDocumentsFrom(&entry_, approved.argument()), 1);
  BoundStatement none(u"SELECT 1 AS NumberOfDocuments FROM TOVDocument WHERE Stage = ");
  none.bind(3);
  EXPECT_EQ(application_.GetNumberOfDocumentsFrom(&entry_, none.argument()), 0);

  ado::Recordset fields = application_.GetSystemFields(&entry_);
  EXPECT_GT(fields.RecordCount(), 0);
  for (; !fields.Eof(); fields.MoveNext()) EXPECT_NE(fields.value(QStringLiteral("SystemField")).toInt(), 0);
}

SORVANI_INSTANTIATE_ENGINES(ListTest);

}  // namespace
}  // namespace doctest
