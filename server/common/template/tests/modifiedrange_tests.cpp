// The modification-date limit of the global search: the find window's fragment is accepted in
// its own forms only, so no other text can reach a statement.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "server/common/template/modifiedrange.h"

namespace {

using server::ModifiedRange;

// Checks that fromClause turns the accepted date limits into optional from and to values and
// throws com::Error for other text. The first test also follows a parsed range into condition(),
// where the dates have become placeholders and bound values.
TEST(ModifiedRange, AcceptsTheFindWindowsForms) {
  struct Case {
    const char* clause;
    bool from, to;
  };
  // The cases vary the brackets, the date delimiters and which limits are present; the empty
  // clause means no limit and is not an error.
  const Case cases[] = {
      {"", false, false},
      {" AND (Modified >= '2024-01-31')", true, false},
      {" AND (Modified >= #01-31-2024# AND Modified <= #02-29-2024 23:59:59#)", true, true},
      {" AND Modified <= '2024-02-29 10:00:00'", false, true},
  };
  for (const Case& c : cases) {
    const ModifiedRange r = ModifiedRange::fromClause(QString::fromLatin1(c.clause));
    EXPECT_EQ(r.from.has_value(), c.from) << c.clause;
    EXPECT_EQ(r.to.has_value(), c.to) << c.clause;
  }
  // Mixes both date forms: #01-31-2024# has the month first, '2024-02-29' the year. As 31 cannot
  // be a month, a swapped reading would not pass.
  const ModifiedRange r = ModifiedRange::fromClause(" AND (Modified >= #01-31-2024# AND Modified <= '2024-02-29')");
  EXPECT_EQ(r.from->date(), QDate(2024, 1, 31));
  EXPECT_EQ(r.to->date(), QDate(2024, 2, 29));
  const server::SqlCondition c = r.condition(QStringLiteral("TOVUser.Modified"));
  EXPECT_EQ(c.sql, QStringLiteral("TOVUser.Modified >= ? AND TOVUser.Modified <= ?"));
  EXPECT_EQ(c.params.size(), 2);
}

TEST(ModifiedRange, RefusesAnythingElse) {
  // Some of these begin like an accepted clause and then go on, so a parser that matched only the
  // start would let them through.
  for (const char* clause :
       {" AND 1=1", " OR Modified >= '2024-01-01'", " AND (Modified >= '2024-01-01'); DELETE FROM TOVUser",
        " AND (Modified >= '2024-01-01' OR 1=1)", " AND Name = 'x'"}) {
    try {
      ModifiedRange::fromClause(QString::fromLatin1(clause));
      ADD_FAILURE() << "accepted: " << clause;
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), 1002) << clause;
    }
  }
  // The shape is right here, so the refusal has to come from reading the date.
  EXPECT_THROW(ModifiedRange::fromClause(" AND (Modified >= 'not a date')"), com::Error);
}

}  // namespace
