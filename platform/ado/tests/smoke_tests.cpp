// A first walk through the layer on both engines.
#include "platform/ado/tests/helpers.h"

using namespace adotest;

// Creates a table through the catalogue, inserts one row with bound values, and checks that a
// recordset on the same connection gives them back with the expected ADO and Qt types.
class Smoke : public fixture::EngineTest {};

TEST_P(Smoke, CreateInsertRead) {
  ado::Connection c(connectionString());
  adox::Catalog cat(c);
  cat.createTable(peopleTable());
  // Currency counts ten-thousandths, so 123456 is 12.3456. SeqNumber and Note get no value here:
  // the checks below expect 1 and Null for them.
  c.Execute("INSERT INTO People (Name, Folder, Active, Modified, Amount) VALUES (?, ?, ?, ?, ?)",
            {QStringLiteral("Ærø"), 1, true, dt(2024, 5, 6, 7, 8, 9), QVariant::fromValue(com::Currency{123456})});
  ado::Recordset rs;
  rs.Open("SELECT * FROM People", c);
  ASSERT_FALSE(rs.Eof());
  EXPECT_EQ(rs.Fields().Count(), 7);
  EXPECT_EQ(rs.Fields().Item(0).Name(), QStringLiteral("SeqNumber"));
  EXPECT_EQ(rs.value("SeqNumber").toInt(), 1);
  EXPECT_EQ(rs.value("name").toString(), QStringLiteral("Ærø"));
  EXPECT_EQ(rs.Fields().Item("Active").Type(), ado::adBoolean);
  EXPECT_EQ(rs.value("Active").metaType().id(), QMetaType::Bool);
  EXPECT_EQ(rs.value("Active").toBool(), true);
  EXPECT_EQ(rs.value("Modified").toDateTime(), dt(2024, 5, 6, 7, 8, 9));
  EXPECT_EQ(rs.value("Amount").value<com::Currency>().scaled, 123456);
  EXPECT_TRUE(com::isNull(rs.value("Note")));
  EXPECT_EQ(rs.Fields().Item("Name").DefinedSize(), 50);
}

SORVANI_INSTANTIATE_ENGINES(Smoke);
