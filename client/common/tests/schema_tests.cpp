// The schema loaders on both engines: a table's columns with the long-type size, the folder
// variant, appended rows, the query variant, and the registration texts.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "client/common/schema.h"
#include "client/common/testing/clienttest.h"
#include "platform/adox/catalog.h"
#include "platform/com/session.h"

namespace {

// Checks the loaders that turn a table, a query or a registration text into a list of schema rows,
// and the shared store that holds such lists. The TEST_P cases run on each engine against the
// database that ClientTest sets up, creating the extra tables and queries they need. Keeping
// loaded schemas is a switch that names no session or connection, so the test that turns it on
// must turn it off again. The plain tests need no database: one checks names, the other runs a
// writer and a reader thread on one store.
class Schema : public clienttest::ClientTest {};

// Finds the first row with exactly this name, or gives null. The pointer leads into the caller's
// list, so it is good only while that list lives unchanged.
const client::PropertySchema* row(const client::SchemaList& l, const QString& name) {
  for (const auto& r : l)
    if (r.Name == name) return &r;
  return nullptr;
}

TEST_P(Schema, TableFolderAndQueryVariants) {
  using client::SchemaSource;
  const auto entity = client::load(cs(), SchemaSource::table(QStringLiteral("TOVRole"), {client::folderNameRow()}));
  // Stops the test here on a short list, because front() and back() need at least one row.
  ASSERT_GE(entity.size(), 3u);
  EXPECT_EQ(entity.front().Name, QStringLiteral("SeqNumber"));
  EXPECT_EQ(entity.front().Type, 3);
  EXPECT_EQ(row(entity, QStringLiteral("Description"))->Type, 203);
  // A long text column reports the constant kLongSize, while Name below reports its declared 100.
  EXPECT_EQ(row(entity, QStringLiteral("Description"))->DefinedSize, client::kLongSize);
  EXPECT_EQ(row(entity, QStringLiteral("Name"))->DefinedSize, 100);
  // Rows passed to SchemaSource::table follow the table's own columns, so FolderName must come
  // last.
  EXPECT_EQ(entity.back().Name, QStringLiteral("FolderName"));
  EXPECT_EQ(entity.back().DefinedSize, 100);

  const auto folder = client::load(cs(), SchemaSource::folderTable(QStringLiteral("TOVRoleFolder")));
  EXPECT_EQ(folder.back().Name, QStringLiteral("ModifiedBy"));
  EXPECT_EQ(row(folder, QStringLiteral("Description"))->Type, 203);

  servertest::addQuery(QStringLiteral("Test_RoleView"),
                       QStringLiteral("SELECT r.SeqNumber, r.Name, f.Name AS \"FolderName\" FROM TOVRole r "
                                      "LEFT JOIN TOVRoleFolder f ON f.SeqNumber = r.Folder WHERE r.Folder = :Number"));
  // The query is named without a value for :Number, and its columns must still be listed.
  const auto query = client::load(cs(), SchemaSource::query(QStringLiteral("Test_RoleView")));
  ASSERT_EQ(query.size(), 3u);
  EXPECT_EQ(query[2].Name, QStringLiteral("FolderName"));
  EXPECT_THROW(client::load(cs(), SchemaSource::table(QStringLiteral("TOVNoSuchTable"))), com::Error);
}

TEST_P(Schema, RegistrationTextsNameTheirTableOrGiveThePlaceholder) {
  adox::TableDef table{QStringLiteral("TOVRegistrationX12Y45"), {}, {}};
  table.columns.push_back({QStringLiteral("SeqNumber"), 3});
  table.columns.push_back({QStringLiteral("JXStatus"), 3});
  adox::Catalog(cs()).createTable(table);
  const QStringList placeholder = {"Image", "Form", "SubmittedBy", "SubmittedDate"};
  // The text may give the table bare, in brackets or in double quotes; an empty text falls back to
  // the name built from 12 and 45. A text whose brackets or quotes enclose no existing table gives
  // the four placeholder rows.
  const struct {
    const char* text;
    bool found;
  } cases[] = {
      {"TOVRegistrationX12Y45", true},
      {"SELECT * FROM [TOVRegistrationX12Y45] ORDER BY SeqNumber", true},
      {"SELECT * FROM \"TOVRegistrationX12Y45\" WHERE JXStatus = 3", true},
      {"SELECT * FROM \"\" WHERE x", false},
      {"", true},
      {"]x[TOVRegistrationX12Y45]", false},
      {"TOVRegistrationX99Y99", false},
      {"x]; DROP [y", false},
  };
  for (const auto& c : cases) {
    // The "before" row must be gone afterwards in both outcomes: the loader replaces the list and
    // does not append to it.
    client::SchemaList l = {{QStringLiteral("before"), 3, 4, 0}};
    client::gprocQueryRegistrationSchema(cs(), 12, 45, QString::fromLatin1(c.text), l);
    QStringList names;
    for (const auto& r : l) names << r.Name;
    const QStringList table = {"SeqNumber", "JXStatus"};
    EXPECT_EQ(names, c.found ? table : placeholder) << c.text;
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVRegistrationX12Y45")), 0);  // nothing ran
  client::SchemaList kept = {{QStringLiteral("before"), 3, 4, 0}};
  // This database cannot be opened. The loader must neither throw nor touch the list, so the
  // "before" row stays.
  client::gprocQueryRegistrationSchema(QStringLiteral("Provider=SQLite;Data Source=/nonexistent/dir/x.db"), 12, 45,
                                       {}, kept);
  EXPECT_EQ(kept.front().Name, QStringLiteral("before"));
}

// A server keeps what load read: a later change of the table is not seen until keeping ends, a
// table that failed to load is not kept, and registration tables are always read afresh.
TEST_P(Schema, KeptSchemasAnswerFromMemoryUntilKeepingEnds) {
  using client::SchemaSource;
  const auto names = [](const client::SchemaList& l) {
    QStringList out;
    for (const auto& r : l) out << r.Name;
    return out;
  };
  // The destructor ends keeping even when a failed assertion or an exception leaves the test
  // early; otherwise later tests would read lists kept here.
  struct Keep {
    Keep() { client::keepLoadedSchemas(true); }
    ~Keep() { client::keepLoadedSchemas(false); }
  } keep;
  adox::Catalog catalog(cs());
  adox::TableDef later{QStringLiteral("TOVKeptLater"), {}, {}};
  later.columns.push_back({QStringLiteral("SeqNumber"), 3});
  // Loading before the table exists must fail without being remembered, or the load after
  // createTable would fail too.
  EXPECT_THROW(client::load(cs(), SchemaSource::table(later.name)), com::Error);
  catalog.createTable(later);
  EXPECT_EQ(names(client::load(cs(), SchemaSource::table(later.name))), QStringList{"SeqNumber"});

  // This load puts TOVRole's list in memory, so the column added next must stay unseen.
  const auto role = client::load(cs(), SchemaSource::table(QStringLiteral("TOVRole"), {client::folderNameRow()}));
  catalog.appendColumn(QStringLiteral("TOVRole"), {QStringLiteral("Added"), 3});
  catalog.appendColumn(later.name, {QStringLiteral("Added"), 3});
  // The appended rows still follow the kept list.
  EXPECT_EQ(names(client::load(cs(), SchemaSource::table(QStringLiteral("TOVRole"), {client::folderNameRow()}))),
            names(role));

  adox::TableDef registration{QStringLiteral("TOVRegistrationX3Y4"), {}, {}};
  registration.columns.push_back({QStringLiteral("SeqNumber"), 3});
  catalog.createTable(registration);
  client::SchemaList rows;
  client::gprocQueryRegistrationSchema(cs(), 3, 4, {}, rows);
  catalog.appendColumn(registration.name, {QStringLiteral("Added"), 3});
  // Keeping is still on, yet the second call must see the added column.
  client::gprocQueryRegistrationSchema(cs(), 3, 4, {}, rows);
  EXPECT_EQ(names(rows), (QStringList{"SeqNumber", "Added"}));

  // Ending keeping also drops what was kept, so both tables now show Added.
  client::keepLoadedSchemas(false);
  EXPECT_EQ(names(client::load(cs(), SchemaSource::table(later.name))), (QStringList{"SeqNumber", "Added"}));
  EXPECT_TRUE(names(client::load(cs(), SchemaSource::table(QStringLiteral("TOVRole")))).contains(u"Added"));
}

TEST(SchemaNames, FieldNamesLoseTheirTablePrefix) {
  EXPECT_EQ(client::gfuncFieldName(QStringLiteral("TOVRole.Name")), QStringLiteral("Name"));
  EXPECT_EQ(client::gfuncFieldName(QStringLiteral("Name")), QStringLiteral("Name"));
  EXPECT_EQ(client::registrationTableName({}, 12, 45), QStringLiteral("TOVRegistrationX12Y45"));
}

// A list read on one thread while another replaces it stays whole while it is held (a stress
// case for the sanitizer build, where a list changed under its reader shows as a use after free).
TEST(SchemaLists, AListReadWhileAnotherThreadReplacesItStaysWhole) {
  com::Session session;
  client::Schemas& lists = client::schemas(session, QStringLiteral("TOVCStress"));
  // Row i is named "Column" plus i, so the reader can check a list of any length without knowing
  // which version it got.
  const auto rowsOf = [](int n) {
    client::SchemaList rows;
    for (int i = 0; i < n; ++i) rows.push_back({QStringLiteral("Column%1").arg(i), 202, 50, 2});
    return rows;
  };
  lists.set(QStringLiteral("entity"), rowsOf(1));
  std::atomic<bool> done{false};
  std::thread loader([&] {
    // Lengths cycle from 1 to 40. The last pass has i = 1999, and 1999 % 40 = 39, hence the 40
    // rows expected at the end.
    for (int i = 0; i < 2000; ++i) lists.set(QStringLiteral("entity"), rowsOf(1 + i % 40));
    done = true;
  });
  int reads = 0;
  // The second condition guarantees one read even if the loader finishes first.
  while (!done || reads == 0) {
    // The snapshot is held through the whole loop, so a set on the other thread must not alter or
    // free these rows.
    const client::SchemaSnapshot rows = lists.get(QStringLiteral("entity"));
    int n = 0;
    for (const auto& r : rows) EXPECT_EQ(r.Name, QStringLiteral("Column%1").arg(n++));
    EXPECT_EQ(static_cast<std::size_t>(n), rows.size());
    ++reads;
  }
  // Joining first makes the loader's last list the one read below; destroying a thread that is
  // still joinable would end the program.
  loader.join();
  EXPECT_EQ(lists.get(QStringLiteral("entity")).size(), 40u);
}

SORVANI_INSTANTIATE_ENGINES(Schema);

}  // namespace
