// Read marks, handbook reading signatures, favourites by document identity, and file history.
#include <gtest/gtest.h>

#include <QThread>

#include "docfixture.h"
#include "platform/ado/recordset.h"
#include "server/TOVSDocument/document.h"

namespace doctest {
namespace {

// Adds nothing to DocTest; a class of its own gives these tests their own suite name and their own
// instantiation at the end.
class MarksTest : public DocTest {};

TEST_P(MarksTest, ReadMarksAndSignatures) {
  const int seq = addRow(Row().stage(2));
  fake::Document o(cs(), docs(), seq);
  TOVSDocument::Document d;
  d.MarkAsRead(&o, 5, {}, {});
  d.MarkAsRead(&o, 5, {}, {}, true);
  // Two calls leave a single mark, yet each writes a log row: one under operation 11 and one under
  // 18.
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUser"), QStringLiteral("Document = ? AND TOVUser = 5"), {seq}), 1);
  EXPECT_EQ(logCount(11), 1);
  EXPECT_EQ(logCount(18), 1);
  d.MarkAsUnRead(&o, 5, {}, {});
  d.MarkAsUnRead(&o, 5, {}, {});  // no mark: still logged
  EXPECT_EQ(count(QStringLiteral("TOVDocumentUser")), 0);
  EXPECT_EQ(logCount(12), 2);

  d.SignOffRead(&o, 5);
  const QDateTime first = value(QStringLiteral("SELECT ReadDate FROM TOVHandbookDocumentUser")).toDateTime();
  // Moves the date back a day so that the second signature has something to renew. Otherwise two
  // calls in quick succession could not be told from a row that was left untouched.
  exec(QStringLiteral("UPDATE TOVHandbookDocumentUser SET ReadDate = ?"), {first.addDays(-1)});
  d.SignOffRead(&o, 5);
  // Signing again updates the one row, while the log keeps both signatures.
  EXPECT_EQ(count(QStringLiteral("TOVHandbookDocumentUser"), QStringLiteral("Document = ? AND TOVUser = 5"), {seq}), 1);
  EXPECT_GE(value(QStringLiteral("SELECT ReadDate FROM TOVHandbookDocumentUser")).toDateTime(), first);
  EXPECT_EQ(logCount(29), 2);
}

TEST_P(MarksTest, AFavouriteFollowsTheDocumentThroughItsVersions) {
  const int v1 = addRow(Row().stage(4));
  const int v2 = addRow(Row().version(2).parent(v1));
  fake::Document one(cs(), docs(), v1), two(cs(), docs(), v2);
  TOVSDocument::Document d;
  d.AddToFavorites(&one, 5);
  d.AddToFavorites(&two, 5);
  // The favourite is stored under the key of version 1 even when added through version 2, so the
  // second call finds it and adds no duplicate.
  EXPECT_EQ(count(QStringLiteral("TOVMyFavorites"), QStringLiteral("Document = ? AND TOVUser = 5"), {v1}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVMyFavorites")), 1);
  // Removal through version 2 must find the row kept under version 1.
  d.RemoveFromFavorites(&two, 5);
  EXPECT_EQ(count(QStringLiteral("TOVMyFavorites")), 0);
  EXPECT_EQ(count(QStringLiteral("TOVLog")), 0);
}

TEST_P(MarksTest, FileHistoryNewestFirst) {
  const int seq = addRow(Row().file(QStringLiteral("*")));
  const QString file = docFile(QStringLiteral("TOV%1.txt").arg(seq));
  fake::Document o(cs(), docs(), seq);
  TOVSDocument::Document d;
  d.AddToFileHistory(cs(), seq, file, 0, QStringLiteral("ann"), QStringLiteral("Ann"));
  // No such file on disk, so size and date are expected as Null below, not as 0.
  d.AddToFileHistory(cs(), seq, docFile(QStringLiteral("missing.doc")), 3, QStringLiteral("ann"), QStringLiteral("Ann"));
  ado::Recordset h = d.GetFileHistory(&o);
  ASSERT_EQ(h.RecordCount(), 2);
  // Operation 3 was added last and comes first.
  EXPECT_EQ(h.value(QStringLiteral("Operation")).toInt(), 3);
  EXPECT_TRUE(com::isNull(h.value(QStringLiteral("FileSize"))));
  EXPECT_TRUE(com::isNull(h.value(QStringLiteral("FileDate"))));
  h.MoveNext();
  EXPECT_EQ(h.value(QStringLiteral("FileSize")).toLongLong(), QFileInfo(file).size());
  // Login and name, passed as two arguments, are kept as one text.
  EXPECT_EQ(h.value(QStringLiteral("ModifiedBy")).toString(), QStringLiteral("ann: Ann"));
  // Deleting the row keeps its history.
  TOVSDocument::Document().DeleteIssue(&o, file, cs());
  // Two rows, as before the deletion.
  EXPECT_EQ(count(QStringLiteral("TOVFileHistory"), QStringLiteral("Document = ?"), {seq}), 2);
}

// Needed for the tests of this suite to run, once on each engine.
SORVANI_INSTANTIATE_ENGINES(MarksTest);

}  // namespace
}  // namespace doctest
