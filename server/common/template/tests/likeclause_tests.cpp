// The searched columns that a search text can be in at all: a date's text is made of digits,
// '-', ':' and spaces, and a text with any other character, in any letter case, is in none.
#include <gtest/gtest.h>

#include "server/common/template/likeclause.h"

namespace {

using server::ColumnKind;
using server::SearchColumn;

TEST(LikeClause, ADateIsTestedOnlyForATextThatADatesTextCanHold) {
  const SearchColumn date{QStringLiteral("Modified"), ColumnKind::Date};
  const SearchColumn text{QStringLiteral("Name"), ColumnKind::Text};
  const struct {
    const char* text;
    bool inDate;
  } cases[] = {{"", true},       {"2024-03-01 09:30:00", true}, {" :-", true}, {"9", true}, {"2024-03-01T09", false},
               {"2024/03", false}, {"%", false},                {"_", false},  {"Plan", false}, {"0\t1", false}};
  for (const auto& c : cases) {
    EXPECT_EQ(server::mayContain(date, QLatin1String(c.text)), c.inDate) << c.text;
    EXPECT_TRUE(server::mayContain(text, QLatin1String(c.text))) << c.text;
  }
  // No character outside a date's text folds, or changes its case, into it: the engines'
  // comparisons without regard to case find none of them in a date either.
  for (char32_t u = 0; u <= 0xFFFF; ++u) {
    const QChar c(static_cast<char16_t>(u));
    if (server::mayContain(date, QString(c))) continue;
    for (const QChar other : {c.toCaseFolded(), c.toLower(), c.toUpper()})
      ASSERT_FALSE(server::mayContain(date, QString(other))) << static_cast<unsigned>(u);
  }
  EXPECT_FALSE(server::mayContain(date, QStringLiteral("２０２４")));  // full-width digits are not a date's
}

}  // namespace
