// The handbook user server: the reading status list in the layout of its search result, one row
// per entry and reader; its rows saved as their links; the fallback to the whole query.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/TOVSHandbookDocument/tests/handbookfixture.h"
#include "server/TOVSHandbookUser/folder.h"
#include "server/TOVSHandbookUser/handbookuser.h"
#include "server/TOVSHandbookUser/handbookusers.h"

namespace {

using servertest::codeOf;

const QString kStatus = QStringLiteral("View_DocUserHandbookStatus");

class HandbookUsers : public handbooktest::Handbooks {};

TEST_P(HandbookUsers, TheStatusListIsSearchedInTheLayoutOfItsResult) {
  TOVSHandbookUser::HandbookUsers list;
  ado::Recordset status = list.View(h, kStatus, cs());
  EXPECT_EQ(column(status, "Document"), names({a, b}));
  EXPECT_EQ(column(status, "UserSeqNumber"), names({reader, reader}));
  ado::Recordset found = list.Search(h, kStatus, cs(), {}, {}, "a", true, true);
  EXPECT_EQ(found.Fields().Count(), status.Fields().Count());
  EXPECT_EQ(column(found, "Document"), names({a, b}));  // the subfolders have no readers
  EXPECT_FALSE(column(found, "ReadDate").startsWith(u','));  // the reader signed both
  EXPECT_EQ(column(list.Search(h, kStatus, cs(), {}, {}, "quality", false, true), "Document"), names({a, a}));
}

TEST_P(HandbookUsers, AListWithoutTheFolderParameterGivesAllItsRows) {
  TOVSHandbookUser::HandbookUsers list;
  EXPECT_EQ(list.View(s1, "View_HandbookAllValidDoc", cs()).RecordCount(), 5);
  EXPECT_THROW(list.View(h, "No such list; DROP TABLE TOVUser", cs()), com::Error);
}

TEST_P(HandbookUsers, AStatusRowIsSavedAsItsLink) {
  TOVSHandbookUser::HandbookUsers list;
  ado::Recordset status = list.View(h, kStatus, cs());
  servertest::Row row;
  for (const ado::Field f : status.Fields()) row.push_back({f.Name(), f.Value()});
  auto o = object(0, 52);
  o->load(row);
  o->with("SeqNumber", status.value("HandbookDocSeqNumber"));
  servertest::scalar(cs(), "UPDATE TOVHandbookDocument SET Modified = ? WHERE SeqNumber = ?",
                     {QDateTime::currentDateTime().addDays(-1), o->member("SeqNumber")});
  o->with("Modified", servertest::scalar(cs(), "SELECT Modified FROM TOVHandbookDocument WHERE SeqNumber = ?",
                                         {o->member("SeqNumber")}));
  o->bag().set("Position", 4);
  TOVSHandbookUser::HandbookUser().Save(o.get(), 0, "u1", "User One");
  const servertest::Row link = servertest::rowOf(cs(), "SELECT Folder, Document, Position FROM TOVHandbookDocument WHERE SeqNumber = ?",
                                                 {o->member("SeqNumber")});
  EXPECT_EQ(link[0].second.toInt(), h);  // the handbook, not the document's folder
  EXPECT_EQ(link[1].second.toInt(), a);
  EXPECT_EQ(link[2].second.toInt(), 4);
  EXPECT_EQ(servertest::count(cs(), "TOVHandbookUser"), 2);  // readers are not written here

  TOVSHandbookUser::Folder folders;
  EXPECT_EQ(codeOf([&] { folders.Delete(object(h, 51).get(), cs(), 50); }), 1007);
  folders.EmptyFolder(object(h2, 51).get(), cs());
  EXPECT_TRUE(marked(a));  // H still holds A
}

SORVANI_INSTANTIATE_ENGINES(HandbookUsers);

}  // namespace
