// The handbook server on both engines: the folder path joined with "\" (also through a loop),
// the delete's refusals in their order, the handbooks of a user or a document, and a user
// search whose text is no number.
#include <gtest/gtest.h>

#include "server/TOVSHandbook/classes.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::Object;

// Tests the handbook classes on each engine with folders that every test inserts for itself.
// folder() returns the new row's number, folderObject() wraps that number in the client object a
// delete expects, and names() turns a recordset into a list that can be compared in order. Deletes
// are checked by the error code they raise or by the rows and log entries left behind.
class HandbookServer : public servertest::DataTest {
 protected:
  std::int32_t folder(const QString& name, std::int32_t parent = 0) {
    return servertest::insert(cs(), "TOVHandbookFolder", {{"Folder", parent}, {"Name", name}});
  }
  std::unique_ptr<Object> folderObject(std::int32_t f) {
    auto o = std::make_unique<Object>(cs(), 26);
    o->with("SeqNumber", f).with("LogOperations", true);
    return o;
  }
  static QStringList names(ado::Recordset rs) {
    QStringList out;
    // An empty recordset is returned before MoveFirst, which needs a row to move to.
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value("Name").toString();
    return out;
  }
  TOVSHandbook::Folder folders;
};

TEST_P(HandbookServer, FolderPathJoinsTheNamesWithABackslashAndEndsOnALoop) {
  const std::int32_t book = folder("Quality");
  const std::int32_t chapter = folder("Chapter 1", book);
  const std::int32_t section = folder("Section", chapter);
  EXPECT_EQ(folders.FolderPath(cs(), section), "Quality\\Chapter 1\\Section");
  EXPECT_EQ(folders.FolderPath(cs(), book), "Quality");
  // An unknown folder gives an empty path, not an error.
  EXPECT_EQ(folders.FolderPath(cs(), 9999), "");
  // Making the section the parent of the book closes a loop: section, chapter, book, section. The
  // walk has to stop there and still give each name once.
  servertest::scalar(cs(), "UPDATE TOVHandbookFolder SET Folder = ? WHERE SeqNumber = ?", {section, book});
  EXPECT_EQ(folders.FolderPath(cs(), section), "Quality\\Chapter 1\\Section");
}

TEST_P(HandbookServer, DeleteRefusesSubfoldersFirstThenDocumentsOrReaders) {
  const std::int32_t book = folder("Book");
  folder("Sub", book);
  servertest::insert(cs(), "TOVHandbookDocument", {{"Folder", book}, {"Document", 5}, {"Position", 1}});
  // This folder has a subfolder and a document; 1007 rather than 1009 shows that subfolders are
  // checked first.
  EXPECT_EQ(servertest::codeOf([&] { folders.Delete(folderObject(book).get(), cs(), 25); }), 1007);

  const std::int32_t withDocument = folder("With document");
  servertest::insert(cs(), "TOVHandbookDocument", {{"Folder", withDocument}, {"Document", 5}, {"Position", 1}});
  const std::int32_t withReader = folder("With reader");
  servertest::insert(cs(), "TOVHandbookUser", {{"Folder", withReader}, {"TOVUser", 7}});
  for (std::int32_t f : {withDocument, withReader})
    EXPECT_EQ(servertest::codeOf([&] { folders.Delete(folderObject(f).get(), cs(), 25); }), 1009);
  // Book, Sub, With document and With reader make 4, so no refused delete removed a folder.
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookFolder"), 4);
  // A refused delete leaves no log entry either.
  EXPECT_EQ(servertest::logRows(cs(), 2), 0);
}

TEST_P(HandbookServer, TheHandbooksOfAUserOrADocument) {
  const std::int32_t a = folder("A");
  const std::int32_t b = folder("B");
  // C has neither reader nor document and must not turn up in any list.
  folder("C");
  servertest::insert(cs(), "TOVHandbookUser", {{"Folder", a}, {"TOVUser", 7}});
  servertest::insert(cs(), "TOVHandbookUser", {{"Folder", b}, {"TOVUser", 7}});
  const std::int32_t doc =
      servertest::insert(cs(), "TOVDocument", {{"Folder", 1}, {"Id", "D"}, {"Name", "D"}, {"Parent", 0}});
  // The document becomes its own parent in a second step, since its number is known only after the
  // insert.
  servertest::scalar(cs(), "UPDATE TOVDocument SET Parent = SeqNumber");
  // B holds the document twice (two positions): it is still one handbook of the document.
  servertest::insert(cs(), "TOVHandbookDocument", {{"Folder", b}, {"Document", doc}, {"Position", 1}});
  servertest::insert(cs(), "TOVHandbookDocument", {{"Folder", b}, {"Document", doc}, {"Position", 2}});
  TOVSHandbook::Folders lists;
  EXPECT_EQ(names(lists.ViewUserHandbooks(7, "View_User_Handbooks", cs())), QStringList({"A", "B"}));
  EXPECT_EQ(names(lists.ViewDocumentHandbooks(doc, "View_Document_Handbooks", cs())), QStringList({"B"}));
  TOVSHandbook::Application app;
  // Spaces around the number are accepted. A comes before B because the query sorts by SeqNumber
  // and A was inserted first.
  EXPECT_EQ(names(app.Search(cs(), " 7 ", {}, false, false, true, 1)), QStringList({"A", "B"}));
  for (const char* text : {"7 OR 1=1", "seven", ""})
    EXPECT_EQ(servertest::codeOf([&] { app.Search(cs(), text, {}, false, false, false, 1); }), 13) << text;
}

TEST_P(HandbookServer, CopiesAreFoundByLocationAndGoWithTheirFolder) {
  const std::int32_t book = folder("Book");
  servertest::insert(cs(), "TOVHandbookCopy",
                     {{"Folder", book}, {"Id", "1"}, {"Name", "Copy"}, {"Location", "Shelf Ø"}});
  TOVSHandbook::Application app;
  // Only Location holds this text, so the hit proves that the column is searched, and the
  // lower-case ø that case is ignored beyond ASCII.
  EXPECT_EQ(names(app.Search(cs(), "shelf ø", {}, false, false, false, 0)), QStringList({"Copy"}));
  TOVSHandbook::HandbookCopys copies;
  EXPECT_EQ(names(copies.View(book, "View_HandbookCopies", cs())), QStringList({"Copy"}));
  // The folder has no subfolder, document or reader, so nothing refuses the delete; a copy alone
  // does not hold it back.
  folders.Delete(folderObject(book).get(), cs(), 25);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookCopy"), 0);
  // The copy goes without an entry of its own: the log has one row for the whole delete.
  EXPECT_EQ(servertest::logRows(cs(), 2), 1);
}

SORVANI_INSTANTIATE_ENGINES(HandbookServer);

}  // namespace
