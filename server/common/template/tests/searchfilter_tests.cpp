// The collection search's filter on held rows: a text found in the named columns, and a date
// found in each of several date columns (a document's Approved and ValidFrom).
#include <gtest/gtest.h>

#include "platform/ado/recordset.h"
#include "platform/ado/types.h"
#include "platform/com/variant.h"
#include "server/common/template/searchfilter.h"

namespace {

TEST(SearchFilter, ADateIsLookedForInEveryDateColumn) {
  ado::Recordset rs;
  rs.Fields().Append("Name", ado::adVarWChar, 50);
  rs.Fields().Append("Approved", ado::adDate);
  rs.Fields().Append("ValidFrom", ado::adDate);
  rs.Open();
  const QDateTime day(QDate(2024, 2, 1), QTime(0, 0));
  const struct {
    const char* name;
    QVariant approved, validFrom;
  } rows[] = {{"approved that day", day, com::Null()},
              {"valid from that day", day.addDays(-3), day},
              {"neither", day.addDays(1), day.addDays(2)},
              {"named 2024-02-01", com::Null(), com::Null()}};
  for (const auto& r : rows) rs.AddNew({"Name", "Approved", "ValidFrom"}, {r.name, r.approved, r.validFrom});

  rs.setFilter(server::containsFilter({"Name"}, "2024-02-01", {"Approved", "ValidFrom"}));
  QStringList found;
  for (; !rs.Eof(); rs.MoveNext()) found << rs.value("Name").toString();
  EXPECT_EQ(found, QStringList({"approved that day", "valid from that day", "named 2024-02-01"}));

  rs.setFilter(server::containsFilter({"Name"}, "neither", {"Approved", "ValidFrom"}));
  EXPECT_EQ(rs.RecordCount(), 1);
}

}  // namespace
