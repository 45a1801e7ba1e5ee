// The folder search and the module search of documents, by text and by the full-text index of
// their files, on SQLite and PostgreSQL: generated files found by word and by phrase, in the
// order the searches give, and no longer found once their rows are gone.
#include <QFileInfo>

#include "filefixture.h"
#include "platform/ado/errors.h"
#include "platform/fulltext/tests/sample_files.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/application.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documents.h"
#include "server/TOVSDocument/fileindex.h"

namespace doctest {
namespace {

using server::Condition;
using server::Op;
using server::Query;

// A folder tree with files:  root - A (Budget review: docx; Annual budget: txt) - A1 (Minutes: pdf)
//                                 - B (Web page: html; O'Brien plan: no file)
class SearchTest : public FileTest {
 public:
  void SetUp() override {
    FileTest::SetUp();
    if (IsSkipped()) return;
    a_ = addFolder(QStringLiteral("A"), root_);
    a1_ = addFolder(QStringLiteral("A1"), a_);
    b_ = addFolder(QStringLiteral("B"), root_);
    review_ = importedDocument(QStringLiteral("Budget review"), a_, QStringLiteral("review.docx"), budgetDocx());
    importedDocument(QStringLiteral("Annual budget"), a_, QStringLiteral("annual.txt"), plainTxt());
    minutes_ = importedDocument(QStringLiteral("Minutes"), a1_, QStringLiteral("minutes.pdf"), budgetPdf());
    importedDocument(QStringLiteral("Web page"), b_, QStringLiteral("page.html"), budgetHtml());
    Row r;
    r.name_ = QStringLiteral("O'Brien plan");
    r.id_ = QStringLiteral("OB");
    addRow(r.folder(b_));
  }

  // Documents.Search over the draft list of the folders.
  QStringList folderSearch(int folder, const QString& text, bool subFolders, bool files) {
    return names(TOVSDocument::Documents().Search(folder, QStringLiteral("View_DraftDoc"), cs(), docs(), 7, {}, text,
                                                  subFolders, files));
  }

  // Application.Search over the drafts module's list.
  QStringList moduleSearch(const QString& text, bool files, bool matchCase = false, bool relation = false,
                           std::int16_t context = 0) {
    const Query drafts = Query::shape(u"Documents").where(Condition::test(u"Stage", Op::Equal, 1)).orderBy(u"SeqNumber");
    return names(TOVSDocument::Application().Search(cs(), text, drafts, docs(), matchCase, isServer(), files,
                                                    relation, context));
  }

  int a_ = 0, a1_ = 0, b_ = 0, review_ = 0, minutes_ = 0;
};

TEST_P(SearchTest, FindsFilesByWordAndByPhraseInFolderOrder) {
  // One folder: the exact phrase, so the words in another order are no hit.
  EXPECT_EQ(folderSearch(a_, QStringLiteral("Quarterly BUDGET"), false, true), QStringList{"Budget review"});
  EXPECT_EQ(folderSearch(a_, QStringLiteral("budget quarterly"), false, true), QStringList{});
  // The walk: all the words, each folder before its subfolders, file hits before text hits.
  EXPECT_EQ(folderSearch(a_, QStringLiteral("budget quarterly"), true, true), (QStringList{"Budget review", "Minutes"}));
  EXPECT_EQ(folderSearch(0, QStringLiteral("quarterly budget"), true, true),
            (QStringList{"Budget review", "Minutes", "Web page"}));
  EXPECT_EQ(folderSearch(a_, QStringLiteral("budget"), true, true),
            (QStringList{"Budget review", "Annual budget", "Minutes"}));
  // Without the files only the text counts (in the order of the folder's list, which the list
  // query leaves to the engine).
  QStringList text = folderSearch(0, QStringLiteral("budget"), true, false);
  text.sort();
  EXPECT_EQ(text, (QStringList{"Annual budget", "Budget review"}));
  // No text: every document of the folders.
  QStringList all = folderSearch(0, QString(), true, false);
  all.sort();
  EXPECT_EQ(all, (QStringList{"Annual budget", "Budget review", "Minutes", "O'Brien plan", "Web page"}));
  // Diacritics are kept and case is not: the docx's "Ærø".
  EXPECT_EQ(folderSearch(a_, QStringLiteral("ærø"), false, true), QStringList{"Budget review"});
  EXPECT_EQ(folderSearch(a_, QStringLiteral("aero"), false, true), QStringList{});
  EXPECT_EQ(folderSearch(a_, QStringLiteral("SMØRREBRØD"), false, true), QStringList{"Annual budget"});
}

TEST_P(SearchTest, ModuleSearchListsFileHitsFirstAndEachDocumentOnce) {
  EXPECT_EQ(moduleSearch(QStringLiteral("budget"), true),
            (QStringList{"Budget review", "Minutes", "Web page", "Annual budget"}));
  EXPECT_EQ(moduleSearch(QStringLiteral("budget"), false), (QStringList{"Budget review", "Annual budget"}));
  EXPECT_EQ(moduleSearch(QStringLiteral("review quarterly"), true), (QStringList{"Budget review", "Minutes"}));
}

TEST_P(SearchTest, AColumnAddedToTheDocumentsIsInTheNextSearchsResult) {
  const Query drafts = Query::shape(u"Documents").where(Condition::test(u"Stage", Op::Equal, 1)).orderBy(u"SeqNumber");
  const auto search = [&] {
    return TOVSDocument::Application().Search(cs(), QStringLiteral("budget"), drafts, docs(), false, isServer(), false,
                                              false, 0);
  };
  const auto hasField = [](const ado::Recordset& rs, const QString& name) {
    for (const ado::Field f : rs.Fields())
      if (f.Name().compare(name, Qt::CaseInsensitive) == 0) return true;  // PostgreSQL spells it in lower case
    return false;
  };
  EXPECT_FALSE(hasField(search(), QStringLiteral("ReviewNote")));
  // Another connection changes the table between two searches of the same database.
  exec(QStringLiteral("ALTER TABLE TOVDocument ADD COLUMN ReviewNote VARCHAR(40)"));
  ado::Recordset rs = search();
  EXPECT_TRUE(hasField(rs, QStringLiteral("ReviewNote")));
  EXPECT_EQ(names(rs), (QStringList{"Budget review", "Annual budget"}));
  // An unchanged table gives the same shape again.
  EXPECT_TRUE(hasField(search(), QStringLiteral("ReviewNote")));
}

TEST_P(SearchTest, DeletedRowsAndRemovedFilesAreNoLongerFound) {
  fake::Document review(cs(), docs(), review_);
  TOVSDocument::Document().DeleteIssue(&review, {}, cs());
  fake::Document minutes(cs(), docs(), minutes_);
  TOVSDocument::Document().DocDelete(&minutes, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  EXPECT_EQ(folderSearch(0, QStringLiteral("quarterly budget"), true, true), QStringList{"Web page"});
  EXPECT_EQ(moduleSearch(QStringLiteral("quarterly"), true), QStringList{"Web page"});
}

TEST_P(SearchTest, NewVersionsCarryTheirFileInTheIndex) {
  fake::Document review(cs(), docs(), review_);
  TOVSDocument::Document().AddVersion(&review, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  EXPECT_EQ(folderSearch(a_, QStringLiteral("quarterly budget review"), false, true),
            (QStringList{"Budget review", "Budget review"}));
}

TEST_P(SearchTest, ANewVersionOfARowWithoutAnEntryIsIndexedFromItsFile) {
  ado::Connection c(cs());
  TOVSDocument::fileindex::forget(c, {review_});
  fake::Document review(cs(), docs(), review_);
  TOVSDocument::Document().AddVersion(&review, 7, QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  EXPECT_EQ(folderSearch(a_, QStringLiteral("quarterly budget review"), false, true), QStringList{"Budget review"});
}

TEST_P(SearchTest, RebuildIndexesEveryFileAnew) {
  ado::Connection c(cs());
  TOVSDocument::fileindex::forget(c, {review_, minutes_});
  EXPECT_EQ(moduleSearch(QStringLiteral("quarterly"), true), QStringList{"Web page"});
  const auto outcome = TOVSDocument::fileindex::rebuild(cs(), docs());
  EXPECT_EQ(outcome.indexed, 4);
  EXPECT_EQ(outcome.missing, 0);
  EXPECT_EQ(moduleSearch(QStringLiteral("quarterly"), true), (QStringList{"Budget review", "Minutes", "Web page"}));
}

// A text with nothing to look for in the files (punctuation only) gives no file hits and no
// error; the text filter still runs.
TEST_P(SearchTest, PunctuationOnlyAndQuotesAreTextNotSyntax) {
  for (const char* text : {"?!", "\"", "' OR 1=1 --", "*:\\"}) {
    const QString t = QString::fromUtf8(text);
    EXPECT_EQ(folderSearch(0, t, true, true), QStringList{}) << text;
    EXPECT_EQ(folderSearch(b_, t, false, true), QStringList{}) << text;
    EXPECT_EQ(moduleSearch(t, true), QStringList{}) << text;
  }
  EXPECT_EQ(folderSearch(0, QStringLiteral("O'Brien"), true, true), QStringList{"O'Brien plan"});
  EXPECT_EQ(moduleSearch(QStringLiteral("o'brien"), true), QStringList{"O'Brien plan"});
}

// The folder search's text matches in either letter case in every language, and % and _ in it
// are the characters themselves, in one folder and over a subtree, with or without the files.
TEST_P(SearchTest, FolderSearchTextFoldsCaseAndTakesWildcardsLiterally) {
  int n = 0;
  for (const char* name : {"Æble og pære", "Rabat 10% på_vare", "Rabat 10 kr på vare"}) {
    Row r;
    r.name_ = QString::fromUtf8(name);
    r.id_ = QStringLiteral("W%1").arg(++n);
    addRow(r.folder(b_));
  }
  const std::pair<const char*, QStringList> cases[] = {
      {"æBLE OG PÆRE", {QString::fromUtf8("Æble og pære")}},
      {"10%", {QString::fromUtf8("Rabat 10% på_vare")}},
      {"PÅ_VARE", {QString::fromUtf8("Rabat 10% på_vare")}},
      {"RABAT 10", {QString::fromUtf8("Rabat 10 kr på vare"), QString::fromUtf8("Rabat 10% på_vare")}},
      {"%_", {}},
  };
  // Rows of one folder come in the engine's order.
  const auto sorted = [](QStringList l) {
    l.sort();
    return l;
  };
  for (const auto& [text, expected] : cases) {
    const QString t = QString::fromUtf8(text);
    // With the files searched too (none of them holds these texts) the rows match alike.
    for (const bool files : {false, true}) {
      EXPECT_EQ(sorted(folderSearch(0, t, true, files)), expected) << text << " files " << files;
      EXPECT_EQ(sorted(folderSearch(b_, t, false, files)), expected) << text << " files " << files;
    }
  }
}

TEST_P(SearchTest, DamagedAndProtectedFilesNeverStopTheImport) {
  const QByteArray docx = budgetDocx();
  const int cut = importedDocument(QStringLiteral("Cut"), b_, QStringLiteral("cut.docx"), docx.left(docx.size() / 2));
  const int locked = importedDocument(QStringLiteral("Locked"), b_, QStringLiteral("locked.pdf"),
                                      samples::pdf({{"secret quarterly numbers"}}, "password"));
  for (const int seq : {cut, locked}) {
    const QString file = value(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {seq}).toString();
    EXPECT_TRUE(QFileInfo(docFile(file)).isFile()) << file.toStdString();
  }
  EXPECT_EQ(folderSearch(b_, QStringLiteral("secret"), false, true), QStringList{});
}

TEST_P(SearchTest, OldWordAndExcelFilesAreFoundByTheirWordsAndADamagedOneKeepsTheRest) {
  importedDocument(QStringLiteral("Procedure"), b_, QStringLiteral("procedure.doc"),
                   samples::doc(QStringLiteral("Kalibrierung der Prüfmittel\rjährlich\r")));
  importedDocument(QStringLiteral("Register"), b_, QStringLiteral("register.xls"),
                   samples::xls({{QStringLiteral("Prüfmittel"), QStringLiteral("Messschieber")}, {QStringLiteral("Intervall"), 12.0}}));
  const QByteArray cut = samples::doc(QStringLiteral("Abgebrochen\r")).left(300);
  const int damaged = importedDocument(QStringLiteral("Damaged"), b_, QStringLiteral("damaged.doc"), cut);
  QStringList both = folderSearch(b_, QStringLiteral("Prüfmittel"), false, true);
  both.sort();
  EXPECT_EQ(both, (QStringList{"Procedure", "Register"}));
  EXPECT_EQ(folderSearch(b_, QStringLiteral("kalibrierung der prüfmittel"), false, true), QStringList{"Procedure"});
  EXPECT_EQ(folderSearch(b_, QStringLiteral("messschieber"), false, true), QStringList{"Register"});
  // The damaged file is stored and the index holds the others.
  const QString file = value(QStringLiteral("SELECT DocumentFile FROM TOVDocument WHERE SeqNumber = ?"), {damaged}).toString();
  EXPECT_TRUE(QFileInfo(docFile(file)).isFile()) << file.toStdString();
  EXPECT_EQ(folderSearch(b_, QStringLiteral("Abgebrochen"), false, true), QStringList{});
  EXPECT_EQ(folderSearch(0, QStringLiteral("quarterly budget"), true, true), (QStringList{"Budget review", "Minutes", "Web page"}));
}

TEST_P(SearchTest, ModuleSearchFoldsCaseInEveryLanguageUnlessAsked) {
  // A name in each of the six languages, and a search text for it in the other letter case.
  const std::pair<const char*, const char*> names[] = {
      {"Æblekage på Ærø", "æBLEKAGE PÅ ærø"}, {"Õunad ja jäätis", "õUNAD JA JÄÄTIS"}, {"Élan et façon", "éLAN ET FAÇON"},
      {"Grüße aus Köln", "GRÜßE AUS KÖLN"},  {"Año del niño", "AÑO DEL NIÑO"},     {"Quality plan", "QUALITY PLAN"}};
  int n = 0;
  for (const auto& [name, text] : names) {
    Row r;
    r.name_ = QString::fromUtf8(name);
    r.id_ = QStringLiteral("L%1").arg(++n);
    addRow(r);
  }
  for (const auto& [name, text] : names) {
    EXPECT_EQ(moduleSearch(QString::fromUtf8(text), false), QStringList{QString::fromUtf8(name)}) << text;
    EXPECT_EQ(moduleSearch(QString::fromUtf8(text), false, true), QStringList{}) << text;
    EXPECT_EQ(moduleSearch(QString::fromUtf8(name), false, true), QStringList{QString::fromUtf8(name)}) << name;
  }
}

TEST_P(SearchTest, ModuleSearchFindsADateByItsTextAndNoDateByATextThatNoDateHolds) {
  Row r;
  r.name_ = QStringLiteral("Dated plan");
  r.id_ = QStringLiteral("DP");
  const int dated = addRow(r);
  exec(QStringLiteral("UPDATE TOVDocument SET Modified = ?, Created = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2031, 7, 14), QTime(6, 5, 4)), QDateTime(QDate(2029, 1, 2), QTime(3, 4, 5)), dated});
  const struct {
    const char* text;
    QStringList found;
  } cases[] = {{"2031-07-14 06:05:04", {"Dated plan"}}, {"07-14 06:0", {"Dated plan"}}, {"2029-01", {"Dated plan"}},
               {"31-07-14 06:05:04 ", {}}, {"2031-07-14T06", {}}, {"2031_07", {}}, {"2031%07", {}}};
  for (const auto& c : cases)
    for (const bool matchCase : {false, true})
      EXPECT_EQ(moduleSearch(QLatin1String(c.text), false, matchCase), c.found) << c.text << matchCase;
}

TEST_P(SearchTest, UserRelationSearches) {
  // Context 0: what the user created or changed (every import's save was Ann's).
  EXPECT_EQ(moduleSearch(QStringLiteral("ann berg"), false, false, true, 0).size(), 4);
  EXPECT_EQ(moduleSearch(QStringLiteral("Budget"), false, false, true, 0), QStringList{});
  // Other contexts put the relation into the list query; nothing is added to it.
  EXPECT_EQ(moduleSearch(QStringLiteral("7"), false, false, true, 2).size(), 5);
}

TEST_P(SearchTest, FolderWalkEndsOnACycle) {
  exec(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"), {a1_, a_});
  EXPECT_EQ(folderSearch(a_, QStringLiteral("budget"), true, true),
            (QStringList{"Budget review", "Annual budget", "Minutes"}));
}

// The caller's sort orders the folder search's result (file hits and text hits together); a key
// that names no field of the result is refused before anything is searched.
TEST_P(SearchTest, FolderSearchSortsByTheCallersKeys) {
  TOVSDocument::Documents d;
  EXPECT_EQ(names(d.Search(0, QStringLiteral("View_DraftDoc"), cs(), docs(), 7, QStringLiteral("Name DESC"),
                           QStringLiteral("budget"), true, true)),
            (QStringList{"Web page", "Minutes", "Budget review", "Annual budget"}));
  EXPECT_EQ(errorOf([&] { d.Search(0, QStringLiteral("View_DraftDoc"), cs(), docs(), 7, QStringLiteral("Nonsense"),
                                   QStringLiteral("budget"), true, true); }),
            ado::err::ItemNotFound);
}

// A relation context names its rows through a condition of the module's list.
TEST_P(SearchTest, RelationContextsAreConditionsOfTheList) {
  fake::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
               {QStringLiteral("Document"), QStringLiteral("TOVUser"), QStringLiteral("ApproveStatus")}, {minutes_, 7, 0});
  const Query approver = Query::shape(u"Documents")
                             .where(Condition::test(u"Stage", Op::Equal, 1))
                             .where(Condition::in(u"SeqNumber", Query::shape(u"DocumentApprovers")
                                                                    .select({QStringLiteral("Document")})
                                                                    .where(Condition::test(u"TOVUser", Op::Equal, 7))));
  EXPECT_EQ(names(TOVSDocument::Application().Search(cs(), QStringLiteral("7"), approver, docs(), false, isServer(),
                                                     false, true, 1)),
            QStringList{"Minutes"});
}

SORVANI_INSTANTIATE_ENGINES(SearchTest);

// The index comes with the data database. One that has none (made before the index, not yet
// upgraded) keeps the caller's work and finds nothing, and its rebuild says what is missing.
class IndexTest : public FileTest {};

TEST_P(IndexTest, ADatabaseWithoutTheIndexKeepsItsWorkAndItsRebuildSaysSo) {
  namespace fileindex = TOVSDocument::fileindex;
  const int seq = addRow(Row());
  writeDoc(QStringLiteral("TOV1.txt"), "quarterly");
  ado::Connection c(cs());
  exec(QStringLiteral("DROP TABLE TOVDocumentFileIndex"));
  c.BeginTrans();
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Name = 'kept' WHERE SeqNumber = ?"), {seq});
  fileindex::indexFile(c, seq, docFile(QStringLiteral("TOV1.txt")));
  c.CommitTrans();
  EXPECT_EQ(com::textOf(c.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVDocument WHERE SeqNumber = ?"), {seq})),
            QStringLiteral("kept"));
  EXPECT_TRUE(fileindex::search(c, QStringLiteral("quarterly"), fulltext::QueryForm::AllWords).files.isEmpty());
  EXPECT_FALSE(fileindex::exists(c));
  try {
    fileindex::rebuild(cs(), docs());
    ADD_FAILURE() << "a rebuild without the index raises";
  } catch (const com::Error& e) {
    EXPECT_TRUE(ado::err::is(e, ado::err::ItemNotFound)) << e.what();
  }
  // A row whose file is not there is counted, and has no entry.
  schema::upgradeDatabase(schema::Kind::Data, cs());
  exec(QStringLiteral("UPDATE TOVDocument SET DocumentFile = 'TOV9.pdf' WHERE SeqNumber = ?"), {seq});
  const auto outcome = fileindex::rebuild(cs(), docs());
  EXPECT_EQ(outcome.missing, 1);
  EXPECT_EQ(outcome.indexed, 0);
}

SORVANI_INSTANTIATE_ENGINES(IndexTest);

}  // namespace
}  // namespace doctest
