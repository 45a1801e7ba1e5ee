// The collection search's filter on held rows: a text found in the named columns as it stands,
// and a date found in each of several date columns (a document's Approved and ValidFrom).
#include <gtest/gtest.h>

#include "platform/ado/recordset.h"
#include "platform/ado/types.h"
#include "platform/com/variant.h"
#include "server/common/template/searchfilter.h"

namespace {

// Each row reaches the filter by a different way: the first only through Approved, the second only
// through ValidFrom, the fourth only through the text in Name, with both dates null. The third has
// 2 and 3 February and must stay out.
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

  // The loop below has no MoveFirst, so it relies on setFilter leaving the cursor on the first
  // matching row.
  rs.setFilter(server::containsFilter({"Name"}, "2024-02-01", {"Approved", "ValidFrom"}));
  QStringList found;
  for (; !rs.Eof(); rs.MoveNext()) found << rs.value("Name").toString();
  EXPECT_EQ(found, QStringList({"approved that day", "valid from that day", "named 2024-02-01"}));

  // A text that is no date may still be passed with date columns; here only Name can match.
  rs.setFilter(server::containsFilter({"Name"}, "neither", {"Approved", "ValidFrom"}));
  EXPECT_EQ(rs.RecordCount(), 1);
}

TEST(SearchFilter, TheTextStandsForItselfWithItsWildcardsAndBrackets) {
  ado::Recordset rs;
  rs.Fields().Append("Name", ado::adVarWChar, 50);
  rs.Open();
  for (const char* name : {"100% sure", "1000 sure", "a*b", "ab", "[x]", "x", "O'Brien", "under_score"})
    rs.AddNew({"Name"}, {QString::fromLatin1(name)});
  // The stored names hold near misses. Read as a wildcard, "0% s" would also find "1000 sure",
  // "a*b" would find "ab", and "[x]" as a character set would find "x".
  const struct {
    const char* text;
    const char* found;
  } cases[] = {{"%", "100% sure"}, {"0% s", "100% sure"}, {"*", "a*b"}, {"a*b", "a*b"}, {"[x]", "[x]"},
               {"[", "[x]"},       {"'B", "O'Brien"},     {"_", "under_score"}};
  for (const auto& c : cases) {
    // The recordset is reused, so a new filter must replace the one before it.
    rs.setFilter(server::containsFilter({"Name"}, QString::fromLatin1(c.text)));
    QStringList found;
    for (; !rs.Eof(); rs.MoveNext()) found << rs.value("Name").toString();
    EXPECT_EQ(found, QStringList{QString::fromLatin1(c.found)}) << c.text;
  }
}

}  // namespace
