// The handbook documents component: the entries' pictures, one entry per document, the views
// that name the user, the module-wide search, the notice text, emptying a handbook, and the bad
// input a caller can give.
#include <gtest/gtest.h>

#include <QFile>

#include "client/TOVCHandbookDocument/tests/handbookfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/template/testing/datafixture.h"

namespace {

// Checks the handbook documents component against the rows that the fixture's SetUp stores before
// each test, on each engine instantiated at the end. A test usually picks a view by its position
// on docApp, builds a list with entries() and fills it with View; what the list holds depends on
// both the handbook and the current view. The expected counts rest on the fixture's tree, where
// middle lies under top and bottom under middle, the form is in middle and bottom, and top holds
// the structure twice.
class HandbookDocuments : public handbooktest::HandbookTest {
 protected:
  // The picture of the entry of document row `row` in the middle handbook's list at `view`.
  QVariant pictureOf(std::int32_t row, int view) {
    // The view must be set before View runs, since the list is filled through docApp's current
    // view. It stays set after the call.
    docApp->setCurrentView(static_cast<std::uint8_t>(view));
    auto list = entries(middle);
    list->View(docApp.get());
    // find takes the document row, not the entry's number. The row must be in the list, which
    // holds here because views 2 and 3 return every version row of the handbook's documents.
    return list->find(row)->bag().value(QStringLiteral("Image"));
  }
};

TEST_P(HandbookDocuments, PicturesFollowTheStageTheTypeAndAValidView) {
  // With document.historic as parent, both extra rows count as versions of QM-01 and so join into
  // middle's list beside the four from the fixture.
  const std::int32_t stage3 = addRow(document.historic, QStringLiteral("QM-01"), 0, 3, 5, kStamp);
  const std::int32_t stage5 = addRow(document.historic, QStringLiteral("QM-01"), 0, 5, 6, kStamp);
  struct Case {
    std::int32_t row;
    int inValidView, inOtherView;  // 0: no picture
  };
  // Only the three valid rows change picture with the view: form.valid gives 109 in view 3 and 102
  // in view 2. Both views run the same SQL, so the difference comes from the view and not from the
  // rows.
  const Case cases[] = {
      {form.valid, 109, 102},      {document.valid, 56, 55}, {structure.valid, 15, 119},
      {form.draft, 101, 101},      {document.draft, 54, 54}, {structure.draft, 17, 17},
      {structure.historic, 16, 16}, {form.historic, 120, 120}, {document.historic, 57, 57},
      {stage3, 56, 56},            {stage5, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    const QVariant valid = pictureOf(c.row, 3), other = pictureOf(c.row, 2);
    if (c.inValidView == 0) {
      EXPECT_TRUE(com::isNull(valid) || com::isEmpty(valid));
      EXPECT_TRUE(com::isNull(other) || com::isEmpty(other));
      continue;
    }
    EXPECT_EQ(com::toLong(valid), c.inValidView);
    EXPECT_EQ(com::toLong(other), c.inOtherView);
  }
}

TEST_P(HandbookDocuments, ADocumentTwiceInAHandbookIsOneEntryFoundByItsDocumentRow) {
  auto list = entries(top);
  const auto rs = list->View(docApp.get());
  ASSERT_TRUE(rs.has_value());
  // The rows returned still show both entries, at positions 1 and 2, while the list holds one
  // object for them.
  EXPECT_EQ(rs->RecordCount(), 2);
  ASSERT_EQ(list->Count(), 1);
  // The entry was stored with the historic row's number, yet it is found by the valid row's;
  // Document() still gives the stored number.
  auto* entry = static_cast<TOVCHandbookDocument::HandbookDocument*>(list->Find(structure.valid));
  EXPECT_EQ(entry->DocumentSeqNumber(), structure.valid);  // the valid row of the document
  EXPECT_EQ(entry->Document(), structure.historic);
  EXPECT_NE(entry->SeqNumber(), structure.valid);  // the entry's own number
  EXPECT_EQ(entry->ToString(), QStringLiteral("DS-01 - Document DS-01 - 2 - 0"));
  EXPECT_EQ(entry->Image(), 2);
  EXPECT_EQ(list->Item(2), nullptr);
  // The entry saves with its own columns, whatever else the list row held.
  entry->setPosition(7);
  // The fixture uses positions 1 and 2 in this handbook, so a 7 read back can only come from this
  // save.
  entry->Save();
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Position FROM TOVHandbookDocument WHERE SeqNumber = ?"),
                               {entry->SeqNumber()})
                .toInt(),
            7);
}

TEST_P(HandbookDocuments, AViewNamingTheUserInEitherParameterListsTheUsersReadMarks) {
  servertest::link(cs(), QStringLiteral("TOVDocumentUser"),
                   {{"Document", document.valid}, {"TOVUser", userNumber()}, {"ReadDate", kStamp}});
  // View 4 names UserNumber as its second parameter and view 5 names USERNUMBER as its first, so
  // neither the place nor the letter case may matter.
  for (int view : {4, 5}) {
    SCOPED_TRACE(view);
    docApp->setCurrentView(static_cast<std::uint8_t>(view));
    auto list = entries(middle);
    ASSERT_TRUE(list->View(docApp.get()).has_value());
    auto* entry = static_cast<TOVCHandbookDocument::HandbookDocument*>(list->Find(document.valid));
    EXPECT_EQ(entry->ReadDate(), kStamp);
    EXPECT_EQ(entry->bag().number(QStringLiteral("TOVUser")), userNumber());
  }
  // A plain object with the two properties is enough for viewUser. Neither value names the user,
  // so the result is 0 and not the user number passed in.
  QObject other;
  other.setProperty("Parm1", QStringLiteral("Number"));
  other.setProperty("Parm2", QStringLiteral("Someone"));
  EXPECT_EQ(handbook::viewUser(&other, userNumber()), 0);
}

TEST_P(HandbookDocuments, TheModuleSearchRunsOverEveryHandbooksValidDocuments) {
  docApp->setCurrentView(2);
  bool matchCase = false;
  // The lower-case text has to match the name "Document RF-01", as matchCase is false.
  ado::Recordset rs = docApp->Search(QStringLiteral("document rf"), QString(), matchCase);
  EXPECT_FALSE(matchCase);
  ASSERT_EQ(rs.RecordCount(), 2);  // the form in the middle and the bottom handbook
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(com::toLong(rs.value(QStringLiteral("SeqNumber"))), form.valid);
  // The apostrophe must stay part of the search text; if it ended an SQL literal, the call would
  // raise an error instead of finding 0 rows.
  EXPECT_EQ(docApp->Search(QStringLiteral("O'Brien")).RecordCount(), 0);
  // The files are searched in the database's file index, and only when asked.
  const QString file = db().dir().file(QStringLiteral("TOV%1.txt").arg(form.valid));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Torque wrenches are calibrated every year.");
  // Closing writes the buffered text to disk, which must happen before indexFile reads the file.
  f.close();
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVDocument SET DocumentFile = ? WHERE SeqNumber = ?"),
                     {QStringLiteral("TOV%1.txt").arg(form.valid), form.valid});
  TOVSDocument::fileindex::indexFile(cs(), form.valid, file);
  EXPECT_EQ(docApp->Search(QStringLiteral("calibrated")).RecordCount(), 0);
  // The fourth argument turns the file search on. The one indexed file gives 2 rows because its
  // form is in two handbooks.
  EXPECT_EQ(docApp->Search(QStringLiteral("calibrated"), QString(), false, true).RecordCount(), 2);
  EXPECT_EQ(docApp->GetValidView(), 3);
  // The list search of a handbook and below, by fields.
  docApp->setCurrentView(4);
  // Top does not hold RF-01 itself; both rows come from middle and bottom below it.
  const auto found = entries(top)->Search(docApp.get(), QStringLiteral("RF-01"));
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->RecordCount(), 2);
}

TEST_P(HandbookDocuments, TheNoticeTextIsTheSessionsLanguage) {
  TOVCHandbookDocument::Folder f(session());
  EXPECT_TRUE(f.NotificationString().startsWith(QStringLiteral("Hello %1. One or more documents")));
  // The same Folder object answers in the new language, so the text has to be chosen at each call
  // and not when the folder is made.
  docApp->setLanguageId(0);
  EXPECT_TRUE(f.NotificationString().startsWith(QStringLiteral("Hej %1.")));
}

TEST_P(HandbookDocuments, EmptyingAHandbookTakesItsEntriesAndReadersAndKeepsIt) {
  TOVCHandbookDocument::Folders folders(session());
  QString name = QStringLiteral("New");
  auto fresh = folders.add(name);
  // Counted after add, so that a difference could only come from EmptyFolder.
  const std::int32_t logs = servertest::logRows(cs(), 40);
  fresh->EmptyFolder();  // never stored: nothing is asked
  EXPECT_EQ(servertest::logRows(cs(), 40), logs);
  auto book = folders.findFolder(middle);
  ASSERT_TRUE(book);
  book->EmptyFolder();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookDocument"), QStringLiteral("Folder = ?"), {middle}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookUser"), QStringLiteral("Folder = ?"), {middle}), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookFolder"), QStringLiteral("SeqNumber = ?"), {middle}), 1);
  book->setName(QString());
  EXPECT_EQ(numberOf([&] { book->Save(); }), own(1004));
}

TEST_P(HandbookDocuments, BadInputIsRefusedAndChangesNothing) {
  auto list = entries(middle);
  ASSERT_TRUE(list->View(docApp.get()).has_value());
  const int held = list->Count();
  // A refused sort is raised, as every component raises it, and the list keeps what it held.
  EXPECT_NE(numberOf([&] { list->View(docApp.get(), true, QStringLiteral("NoSuchColumn")); }), 0);
  EXPECT_EQ(list->Count(), held);
  EXPECT_NE(numberOf([&] { list->View(docApp.get(), true, QStringLiteral("Id; DROP TABLE TOVUser")); }), 0);
  EXPECT_GT(servertest::count(cs(), QStringLiteral("TOVUser")), 0);

  auto book = TOVCHandbookDocument::Folders(session()).findFolder(top);
  // Top is above middle and middle above bottom, so this save would close the tree into a ring.
  // The stored parent must still be 0 afterwards.
  book->setParentFolder(bottom);  // under its own grandchild
  EXPECT_NE(numberOf([&] { book->Save(); }), 0);
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT Folder FROM TOVHandbookFolder WHERE SeqNumber = ?"), {top})
                .toInt(),
            0);
}

// TEST_P only defines the tests; without this instantiation none of them would run.
SORVANI_INSTANTIATE_ENGINES(HandbookDocuments);

}  // namespace
