// The handbook document server: the reader's parameter before the folder's, the walk of the
// handbook tree, rows found by file and by fields, a link saved with its own columns only, and
// the reading marks that a second handbook keeps when links and readers leave a handbook.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/TOVSHandbookDocument/application.h"
#include "server/TOVSHandbookDocument/folder.h"
#include "server/TOVSHandbookDocument/handbookdocument.h"
#include "server/TOVSHandbookDocument/handbookdocuments.h"
#include "server/TOVSHandbookDocument/tests/handbookfixture.h"

namespace {

using servertest::codeOf;

const QString kList = QStringLiteral("View_HandbookValidDoc");

class HandbookDocuments : public handbooktest::Handbooks {
 protected:
  QString found(int folder, const QString& text, bool subfolders, bool files) {
    return column(TOVSHandbookDocument::HandbookDocuments().Search(folder, kList, cs(), db().dir().path(), {}, text,
                                                                  subfolders, files, reader),
                  "Document");
  }
};

TEST_P(HandbookDocuments, TheReaderIsPassedOnlyWhenTheListNamesOne) {
  servertest::addQuery("Test_ReaderAndFolder",
                       "SELECT CAST(:UserNumber AS INTEGER) AS Reader, Document FROM TOVHandbookDocument "
                       "WHERE Folder = :Number ORDER BY Position");
  servertest::addQuery("Test_FolderOnly", "SELECT Document FROM TOVHandbookDocument WHERE Folder = :Number ORDER BY Position");
  TOVSHandbookDocument::HandbookDocuments list;
  ado::Recordset withReader = list.View(h, "Test_ReaderAndFolder", cs(), reader);
  EXPECT_EQ(column(withReader, "Reader"), names({reader, reader}));
  EXPECT_EQ(column(withReader, "Document"), names({a, b}));
  EXPECT_THROW(list.View(h, "Test_ReaderAndFolder", cs()), com::Error);  // no reader: no UserNumber
  EXPECT_EQ(column(list.View(h, "Test_FolderOnly", cs()), "Document"), names({a, b}));
  EXPECT_EQ(column(list.View(h, kList, cs(), reader, "Position DESC"), "Document"), names({b, a}));
  EXPECT_THROW(list.View(h, "View_NoSuchList", cs(), reader), com::Error);
  EXPECT_THROW(list.View(h, kList, cs(), reader, "Position; DROP TABLE TOVUser"), com::Error);
}

TEST_P(HandbookDocuments, TheSearchWalksEachHandbookBeforeItsSubfolders) {
  EXPECT_EQ(found(h, "a", true, false), names({a, b, c, b}));  // S1 before S2: by record number first
  EXPECT_EQ(found(h, "a", false, false), names({a, b}));
  EXPECT_EQ(found(0, "a", true, false), names({a, b, c, b, a}));
  EXPECT_EQ(found(h, "about safety", true, false), names({b, b}));
  EXPECT_EQ(found(h, "Safety's", true, false), QString());
  // A search text that is a date also finds the documents approved or valid from that day.
  servertest::scalar(cs(), "UPDATE TOVDocument SET Approved = ? WHERE SeqNumber = ?", {QDateTime(QDate(2024, 3, 5), QTime()), c});
  EXPECT_EQ(found(h, "2024-03-05", true, false), names({c}));
}

TEST_P(HandbookDocuments, ARowFoundByItsFileAndItsFieldsComesTwice) {
  EXPECT_EQ(found(h, "torque", false, true), names({a}));
  EXPECT_EQ(found(h, "quality", false, true), names({a, a}));
  EXPECT_EQ(found(h, "quality", false, false), names({a}));
  // All handbooks: each entry of A once, found by file or by fields; the forced match case still
  // ignores case.
  TOVSHandbookDocument::Application app;
  bool matchCase = false;
  ado::Recordset all = app.Search(cs(), "QUALITY", "View_HandbookAllValidDoc", db().dir().path(), matchCase,
                                  isServer(), true);
  EXPECT_TRUE(matchCase);
  EXPECT_EQ(column(all, "Document"), names({a, a}));
  EXPECT_EQ(column(app.Search(cs(), "torque", "View_HandbookAllValidDoc", {}, matchCase, isServer(), false), "Document"),
            QString());
  // A hit is the file of the row itself: once the row names another file, the entry is no hit.
  servertest::scalar(cs(), "UPDATE TOVDocument SET DocumentFile = 'TOV999.txt' WHERE SeqNumber = ?", {a});
  EXPECT_EQ(found(h, "torque", false, true), QString());
  EXPECT_EQ(column(app.Search(cs(), "torque", "View_HandbookAllValidDoc", {}, matchCase, isServer(), true), "Document"),
            QString());
}

TEST_P(HandbookDocuments, ALinkIsSavedWithItsOwnColumnsOnly) {
  // The object carries the columns of its list query and the display items of the client.
  auto o = object(0, 24);
  o->columns({"HandBookDocSeqNumber", "SeqNumber", "Document", "Folder", "Position", "Id", "Name", "Version", "Issue",
              "Stage", "DocumentType", "Modified", "Created", "ModifiedBy", "CreatedBy"});
  for (const char* display : {"ReadDate", "TOVUser", "Image", "DocumentWords"}) o->bag().add(display, 1, true);
  o->bag().set("Folder", h2);
  o->bag().set("Document", c);
  o->bag().set("Position", 7);
  o->bag().set("Stage", 2);
  o->bag().set("Name", "not a link column");
  TOVSHandbookDocument::HandbookDocument link;
  link.Save(o.get(), 0, "u1", "User One");
  const int seq = o->member("SeqNumber").toInt();
  const servertest::Row row = servertest::rowOf(cs(), "SELECT Folder, Document, Position, CreatedBy FROM TOVHandbookDocument WHERE SeqNumber = ?", {seq});
  EXPECT_EQ(row[0].second.toInt(), h2);
  EXPECT_EQ(row[1].second.toInt(), c);
  EXPECT_EQ(row[2].second.toInt(), 7);
  EXPECT_EQ(row[3].second.toString(), "u1: User One");
  EXPECT_EQ(servertest::logRows(cs(), 0), 1);

  // A stored link: the optimistic check on the link's own Modified.
  auto stored = object(0, 24);
  stored->load(servertest::rowOf(cs(), "SELECT * FROM TOVHandbookDocument WHERE SeqNumber = ?", {seq}));
  stored->bag().set("Position", 9);
  servertest::scalar(cs(), "UPDATE TOVHandbookDocument SET Modified = ? WHERE SeqNumber = ?",
                     {QDateTime::currentDateTime().addDays(1), seq});
  EXPECT_EQ(codeOf([&] { link.Save(stored.get(), 0, "u1", "User One"); }), 1006);
  servertest::scalar(cs(), "DELETE FROM TOVHandbookDocument WHERE SeqNumber = ?", {seq});
  EXPECT_EQ(codeOf([&] { link.Save(stored.get(), 0, "u1", "User One"); }), 1005);
}

// In a session the link is saved by the session's user, and a caller that names another user is
// refused before anything is written, as every save does.
TEST_P(HandbookDocuments, ALinkSaveActsForTheSessionsUser) {
  com::Session s;
  servertest::logOn(s, cs(), 1, "Admin", "Admin");
  servertest::SessionObject o(s, cs(), 24);
  o.with("toString", "link");
  o.columns({"SeqNumber", "Document", "Folder", "Position", "Modified", "Created", "ModifiedBy", "CreatedBy"});
  o.bag().set("Folder", h2);
  o.bag().set("Document", c);
  TOVSHandbookDocument::HandbookDocument link;
  const auto links = [&] { return servertest::count(cs(), "TOVHandbookDocument"); };
  const auto before = links();
  EXPECT_EQ(codeOf([&] { link.Save(&o, 999, "", ""); }), 1002);
  EXPECT_EQ(links(), before);
  link.Save(&o, 0, "", "");
  EXPECT_EQ(links(), before + 1);
  EXPECT_EQ(servertest::scalar(cs(), "SELECT CreatedBy FROM TOVHandbookDocument WHERE SeqNumber = ?", {o.member("SeqNumber")}).toString(),
            "Admin: Admin");
}

TEST_P(HandbookDocuments, MarksStayWhileAnotherHandbookHoldsTheDocument) {
  TOVSHandbookDocument::Folder folders;
  folders.EmptyFolder(object(h, 23).get(), cs());
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookDocument", "Folder = ?", {h}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookUser", "Folder = ?", {h}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookDocument", "Folder IN (?, ?)", {s1, s2}), 2);
  EXPECT_TRUE(marked(a));   // H2 still holds A, and the reader reads H2
  EXPECT_FALSE(marked(b));
  EXPECT_EQ(servertest::logRows(cs(), 40), 1);

  // The link of A in H2 goes: no handbook of the reader holds A any more.
  const int link = servertest::scalar(cs(), "SELECT SeqNumber FROM TOVHandbookDocument WHERE Folder = ?", {h2}).toInt();
  entry(h, a, 1);
  servertest::insert(cs(), "TOVHandbookUser", {{"Folder", h}, {"TOVUser", reader}});
  TOVSHandbookDocument::HandbookDocument().Delete(object(link, 24).get(), cs());
  EXPECT_TRUE(marked(a));  // H holds it again
  folders.Delete(object(h2, 23).get(), cs(), 22);
  EXPECT_TRUE(marked(a));
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookUser", "Folder = ?", {h2}), 0);
}

TEST_P(HandbookDocuments, AHandbookWithSubfoldersStays) {
  servertest::insert(cs(), "TOVHandbookCopy", {{"Folder", s2}, {"Id", "C1"}, {"Name", "Copy"}});
  for (int module : {22, 50})
    servertest::insert(cs(), "TOVUserRights", {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", s2}, {"ModuleNo", module}, {"RightsType", 1}});
  TOVSHandbookDocument::Folder folders;
  EXPECT_EQ(codeOf([&] { folders.Delete(object(h, 23).get(), cs(), 22); }), 1007);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookDocument", "Folder = ?", {h}), 2);
  folders.Delete(object(s2, 23).get(), cs(), 22);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookFolder", "SeqNumber = ?", {s2}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookCopy", "Folder = ?", {s2}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookDocument", "Folder = ?", {s2}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ?", {s2}), 1);  // module 50's stays
  EXPECT_TRUE(marked(b));  // H still holds B
}

TEST_P(HandbookDocuments, TheValidDocumentsViewIsTheShippedOneOrThree) {
  servertest::scalar(cs(), "DELETE FROM TOVView WHERE Name = 'ValidDocuments'");
  servertest::Object o(cs());
  o.with("AppConnectionString", cs());
  TOVSHandbookDocument::Application app;
  EXPECT_EQ(app.GetValidView(&o, true), 3);
  servertest::insert(cs(), "TOVView", {{"TOVUser", 1}, {"Name", "ValidDocuments"}, {"Viewer", 1}, {"ViewPosition", 5}});
  EXPECT_EQ(app.GetValidView(&o, true), 5);
  EXPECT_EQ(app.GetValidView(&o), 3);
}

SORVANI_INSTANTIATE_ENGINES(HandbookDocuments);

}  // namespace
