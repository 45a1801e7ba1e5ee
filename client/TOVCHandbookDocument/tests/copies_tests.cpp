// The handbook copies component: the handbooks of a document or a user with their paths, the
// paths themselves, a copy's text, the refusals of a handbook's delete, and the module search.
#include <gtest/gtest.h>

#include "client/TOVCHandbookDocument/tests/handbookfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datafixture.h"

namespace {

class HandbookCopies : public handbooktest::HandbookTest {
 protected:
  // The record numbers and paths of the folders held, in order.
  static QStringList held(const TOVCHandbook::Folders& folders) {
    QStringList out;
    for (int i = 1; i <= folders.Count(); ++i) {
      auto* f = static_cast<TOVCHandbook::Folder*>(folders.Item(i));
      out << QStringLiteral("%1 %2").arg(f->SeqNumber()).arg(f->bag().text(QStringLiteral("FolderPath")));
    }
    return out;
  }
  QString numbered(std::int32_t n, const char* path) { return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(path)); }
};

TEST_P(HandbookCopies, TheHandbooksOfADocumentComeWithTheirPathsFromAnyVersionRow) {
  std::unique_ptr<QObject> folders = com::create(QStringLiteral("TOVCHandbook.Folders"), session());
  auto& f = static_cast<TOVCHandbook::Folders&>(*folders);
  servertest::Object oldRow(cs());
  oldRow.with("SeqNumber", form.historic);
  com::call(folders.get(), u"ViewDocumentHandbooks", {com::fromObject(&oldRow)});  // as the documents call it
  const QStringList expected{numbered(middle, "Quality\\Procedures"), numbered(bottom, "Quality\\Procedures\\Cleaning")};
  QStringList found = held(f);
  found.sort();
  EXPECT_EQ(found, expected);
  const ado::Recordset rs = f.ViewDocumentHandbooks(&oldRow);
  EXPECT_EQ(rs.RecordCount(), 2);
  EXPECT_FALSE(rs.Eof());  // on the first row
  oldRow.with("SeqNumber", form.draft);
  f.ViewDocumentHandbooks(&oldRow);
  EXPECT_EQ(f.Count(), 2);  // the newest row finds the same

  oldRow.with("SeqNumber", loose);
  EXPECT_EQ(f.ViewDocumentHandbooks(&oldRow).RecordCount(), 0);
  EXPECT_EQ(f.Count(), 0);
  // A document that one handbook holds twice lists that handbook once, as the document's own
  // list of handbooks does.
  oldRow.with("SeqNumber", structure.valid);
  EXPECT_EQ(f.ViewDocumentHandbooks(&oldRow).RecordCount(), 2);
  found = held(f);
  found.sort();
  EXPECT_EQ(found, QStringList({numbered(top, "Quality"), numbered(middle, "Quality\\Procedures")}));
}

TEST_P(HandbookCopies, TheHandbooksOfAUserAndThePathsOfHandbooks) {
  TOVCHandbook::Folders folders(session());
  folders.ViewUserHandbooks(readerA);
  QStringList found = held(folders);
  found.sort();
  QStringList expected{numbered(top, "Quality"), numbered(middle, "Quality\\Procedures")};
  expected.sort();
  EXPECT_EQ(found, expected);
  EXPECT_EQ(folders.ViewUserHandbooks(userNumber()).RecordCount(), 0);
  EXPECT_EQ(folders.Count(), 0);

  TOVCHandbook::Folder any(session());
  EXPECT_EQ(any.FolderPath(top), QStringLiteral("Quality"));
  EXPECT_EQ(any.FolderPath(bottom), QStringLiteral("Quality\\Procedures\\Cleaning"));
  EXPECT_EQ(any.FolderPath(99999), QString());
  // A tree that loops (written past the folder save's check) still gives a path.
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVHandbookFolder SET Folder = ? WHERE SeqNumber = ?"), {bottom, top});
  EXPECT_FALSE(any.FolderPath(bottom).isEmpty());
  TOVCHandbook::Folders children(session());
  children.setFolder(middle);
  children.view();
  ASSERT_EQ(children.Count(), 1);
  EXPECT_EQ(children.find(bottom)->bag().text(QStringLiteral("FolderPath")), QString());
}

// A handbook that the sub-handbooks' list gives twice (here through a view over the table) ends
// the list with the collection's duplicate-key error; the handbooks before it stay held.
TEST_P(HandbookCopies, ASubHandbookListedTwiceIsTheDuplicateKeyError) {
  exec(cs(), QStringLiteral("ALTER TABLE TOVHandbookFolder RENAME TO TOVHandbookFolderRows"));
  exec(cs(), QStringLiteral("CREATE VIEW TOVHandbookFolder AS SELECT * FROM TOVHandbookFolderRows UNION ALL "
                            "SELECT * FROM TOVHandbookFolderRows WHERE SeqNumber = %1")
                 .arg(bottom));
  TOVCHandbook::Folders children(session());
  children.setFolder(middle);
  EXPECT_EQ(numberOf([&] { com::call(&children, u"View"); }), 457);
  ASSERT_EQ(children.Count(), 1);
  EXPECT_EQ(children.find(bottom)->SeqNumber(), bottom);
  // The handbook documents' module lists the same handbooks keeping the first of the two.
  TOVCHandbookDocument::Folders documents(session());
  documents.setFolder(middle);
  EXPECT_EQ(numberOf([&] { com::call(&documents, u"View"); }), 0);
  EXPECT_EQ(documents.Count(), 1);
}

TEST_P(HandbookCopies, CopiesListSaveAndReadAsTheRegisterKeepsThem) {
  auto list = copies(middle);
  ASSERT_TRUE(list->View(copyApp.get()).has_value());
  ASSERT_EQ(list->Count(), 2);
  EXPECT_EQ(list->at(2)->SeqNumber(), copyTwo);
  EXPECT_EQ(list->find(copyOne)->ToString(), QStringLiteral("Copy one - C1"));
  auto copy = list->add(QStringLiteral("C3"), QStringLiteral("Copy three"));
  EXPECT_EQ(list->Count(), 2);
  copy->setLocation(QStringLiteral("Reception"));
  copy->setTOVUser(readerA);
  copy->Save();
  auto stored = list->findObject(copy->SeqNumber());
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->Location(), QStringLiteral("Reception"));
  EXPECT_EQ(stored->TOVUser(), readerA);
  EXPECT_EQ(list->findObject(99999), nullptr);
  const ado::Recordset blank = list->add()->GetRecordset();
  EXPECT_EQ(blank.RecordCount(), 1);
  EXPECT_EQ(blank.Fields().Count(), 12);  // the columns of TOVHandbookCopy
  stored->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookCopy"), QStringLiteral("SeqNumber = ?"), {copy->SeqNumber()}),
            0);
}

TEST_P(HandbookCopies, AHandbookWithSubHandbooksOrContentsIsNotDeleted) {
  TOVCHandbook::Folders folders(session());
  auto withChild = folders.findFolder(middle);
  auto withEntries = folders.findFolder(bottom);
  auto empty = folders.findFolder(spare);
  withChild->setProgramFolder(22);
  EXPECT_EQ(numberOf([&] { withChild->Delete(); }), 1007);  // the plain code
  EXPECT_EQ(numberOf([&] { withEntries->Delete(); }), 1009);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookFolder")), 4);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookCopy")), 2);
  empty->Delete();
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookFolder")), 3);
  EXPECT_EQ(withChild->ToString(), QStringLiteral("Procedures"));
  EXPECT_EQ(withChild->ObjectId(), 26);
}

TEST_P(HandbookCopies, TheModuleSearchTakesTheFindWindowsClauseAndAUsersNumber) {
  EXPECT_EQ(copyApp->Search(QStringLiteral("Copy")).RecordCount(), 2);
  EXPECT_EQ(copyApp->Search(QStringLiteral("copy")).RecordCount(), 0);  // the letter case counts by default
  EXPECT_EQ(copyApp->Search(QStringLiteral("copy"), {}, false).RecordCount(), 2);
  EXPECT_EQ(copyApp->Search(QStringLiteral("Copy"), QStringLiteral(" AND (Modified >= '01-01-2021')")).RecordCount(), 0);
  EXPECT_EQ(copyApp->Search(QStringLiteral("O'Brien")).RecordCount(), 0);
  EXPECT_NE(numberOf([&] { copyApp->Search(QStringLiteral("Copy"), QStringLiteral(" OR 1=1")); }), 0);
  const ado::Recordset books = copyApp->Search(QString::number(readerA), {}, true, true, false, 1);
  EXPECT_EQ(books.RecordCount(), 2);
  EXPECT_EQ(numberOf([&] { copyApp->Search(QStringLiteral("4 OR 1=1"), {}, true, true, false, 1); }), 13);
}

SORVANI_INSTANTIATE_ENGINES(HandbookCopies);

}  // namespace
