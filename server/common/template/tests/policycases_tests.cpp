// The template's case table run over the policy of every server built on it, on both engines:
// insert with stamps, refusals 1005 and 1006, no log row for an unchanged save, 1007, a folder
// delete that keeps another module's rights rows of the same number, the subtree order of the
// collection search and a quote in both searches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/com/variant.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSField/policy.h"
#include "server/TOVSHandbook/policy.h"
#include "server/TOVSLog/policy.h"
#include "server/TOVSNews/policy.h"
#include "server/TOVSRequirement/policy.h"
#include "server/TOVSWordlist/policy.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::Object;
using servertest::Row;

// The template's members for one policy, behind one interface.
struct Servers {
  virtual ~Servers() = default;
  virtual void saveRecord(QObject* o) = 0;
  virtual void saveFolder(QObject* o) = 0;
  virtual void deleteFolder(QObject* o, const QString& cs, int module) = 0;
  virtual ado::Recordset search(std::int32_t folder, const QString& list, const QString& cs, const QString& text) = 0;
  virtual ado::Recordset globalSearch(const QString& cs, const QString& text) = 0;
};

template <class P>
struct ServersOf : Servers {
  void saveRecord(QObject* o) override { server::Entity<P>().Save(o, 0, "ann", "Ann"); }
  void saveFolder(QObject* o) override { server::Folder<P>().Save(o, 0, "ann", "Ann"); }
  void deleteFolder(QObject* o, const QString& cs, int module) override {
    server::Folder<P>().Delete(o, cs, static_cast<std::uint8_t>(module));
  }
  ado::Recordset search(std::int32_t folder, const QString& list, const QString& cs, const QString& text) override {
    if constexpr (requires { P::collection(); }) {
      return server::Collection<P>().Search(folder, list, cs, {}, text);
    } else {
      throw std::logic_error("no collection search");
    }
  }
  ado::Recordset globalSearch(const QString& cs, const QString& text) override {
    return server::globalsearch::search(P::globalSearch(), cs, text, {}, false, false);
  }
};

struct PolicyCase {
  const char* name;
  QString table, folderTable;
  QString list;  // the list query of the collection search; empty: the module has none
  int module;
  bool records;        // the records are saved through the template (the log's are written by the log)
  bool logs;           // saves write operation-log rows
  QString textColumn;  // a column that both searches look in
  Row extra;           // what else a record needs
  QString described;   // the description column that the collection search looks in
  QString unsearched;  // a column it must not look in (empty: none)
  std::function<std::unique_ptr<Servers>()> make;
};

template <class P>
std::function<std::unique_ptr<Servers>()> serversOf() {
  return [] { return std::make_unique<ServersOf<P>>(); };
}

// clang-format off
const std::vector<PolicyCase>& cases() {
  static const std::vector<PolicyCase> c{
      {"Requirement", "TOVRequirement", "TOVRequirementFolder", "View_Requirements", 14, true, true, "Name",
       {{"Id", "x"}}, "Description", "Requirement", serversOf<TOVSRequirement::Policy>()},
      {"Wordlist", "TOVWordlist", "TOVWordlistFolder", "View_Wordlists", 8, true, true, "Name",
       {{"Id", "x"}}, "DescriptionText", "Description", serversOf<TOVSWordlist::Policy>()},
      {"Log", "TOVLog", "TOVLogFolder", "View_Log2Year", 41, false, false, "ObjectString",
       {{"Operation", 1}, {"OperationDate", QDateTime::currentDateTime()}}, "Changes", "", serversOf<TOVSLog::Policy>()},
      {"News", "TOVNews", "TOVNewsFolder", {}, 27, true, true, "Headline",
       {{"TOVLanguage", 5000}}, "", "", serversOf<TOVSNews::Policy>()},
      {"Handbook", "TOVHandbookCopy", "TOVHandbookFolder", "View_HandbookCopies", 25, true, true, "Name",
       {{"Id", "x"}}, "Description", "Location", serversOf<TOVSHandbook::Policy>()},
      {"Field", "TOVField", "TOVFieldFolder", {}, 70, true, true, "Name",
       {{"Id", "x"}}, "Description", "", serversOf<TOVSField::Policy>()},
  };
  return c;
}
// clang-format on

class PolicyCases : public ::testing::TestWithParam<std::tuple<fixture::Engine, int>> {
 protected:
  void SetUp() override {
    db_ = std::make_unique<fixture::Database>(std::get<0>(GetParam()));
    if (!db_->available()) GTEST_SKIP() << "engine not available";
    servertest::createDatabase(schema::Kind::Data, cs());
    servers = c().make();
  }
  const PolicyCase& c() const { return cases()[static_cast<size_t>(std::get<1>(GetParam()))]; }
  QString cs() const { return db_->connectionString(); }

  std::int32_t folder(const QString& name, std::int32_t parent) {
    return servertest::insert(cs(), c().folderTable, {{"Folder", parent}, {"Name", name}});
  }
  // A record of the folder holding `text`, last modified at a fixed time.
  std::int32_t record(std::int32_t f, const QString& text) {
    Row row{{"Folder", f}, {c().textColumn, text}};
    for (const auto& [name, value] : c().extra) row.emplace_back(name, name == "Id" ? QVariant(text) : value);
    if (c().records) row.emplace_back("Modified", QDateTime(QDate(2023, 5, 1), QTime(8, 0)));
    return servertest::insert(cs(), c().table, row);
  }
  // The client object of a stored row of `table`, logging on.
  std::unique_ptr<Object> loaded(const QString& table, std::int32_t seq) {
    auto o = std::make_unique<Object>(cs(), 13);
    o->with("LogOperations", true).with("toString", "object");
    o->load(servertest::rowOf(cs(), QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table), {seq}));
    for (const char* member : {"Name", "Folder", "Description"})
      if (o->bag().find(member)) o->setProperty(member, o->bag().value(member));
    return o;
  }
  QStringList texts(ado::Recordset rs) {
    QStringList out;
    if (rs.RecordCount() == 0) return out;
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out << rs.value(c().textColumn).toString();
    return out;
  }
  QStringList columnsOf(const QString& table) {
    ado::Recordset rs;
    rs.setMaxRecords(1);
    rs.Open(QStringLiteral("SELECT * FROM %1").arg(table), cs());
    QStringList names;
    for (const ado::Field f : rs.Fields()) names << f.Name();
    return names;
  }
  int logRows() { return servertest::count(cs(), "TOVLog", "Operation IN (0, 1, 2)"); }

  std::unique_ptr<Servers> servers;

 private:
  std::unique_ptr<fixture::Database> db_;
};

// The save's cases on the records where the template saves them, else on the folders.
TEST_P(PolicyCases, SaveInsertsStampsAndRefusesGoneOrChangedRows) {
  const QString table = c().records ? c().table : c().folderTable;
  const QString text = c().records ? c().textColumn : QStringLiteral("Name");
  const auto save = [&](QObject* o) { c().records ? servers->saveRecord(o) : servers->saveFolder(o); };
  const std::int32_t f = folder("F", 0);

  Object fresh(cs(), 13);
  fresh.with("LogOperations", true).with("Folder", f).with("Name", "first").with("Description", com::Null());
  fresh.columns(columnsOf(table));
  fresh.bag().set("Folder", f);
  fresh.bag().set(text, "first");
  for (const auto& [name, value] : c().records ? c().extra : Row{})
    fresh.bag().set(name, name == "Id" ? QVariant("first") : value);
  save(&fresh);
  const std::int32_t seq = fresh.member("SeqNumber").toInt();
  ASSERT_GT(seq, 0);
  EXPECT_EQ(fresh.bag().value("CreatedBy").toString(), "ann: Ann");
  EXPECT_EQ(servertest::scalar(cs(), QStringLiteral("SELECT CreatedBy FROM %1 WHERE SeqNumber = ?").arg(table), {seq})
                .toString(),
            "ann: Ann");
  EXPECT_EQ(logRows(), c().logs ? 1 : 0);

  auto same = loaded(table, seq);
  save(same.get());
  EXPECT_EQ(logRows(), c().logs ? 1 : 0) << "an unchanged save wrote a log row";

  auto stale = loaded(table, seq);
  stale->bag().set(text, "mine");
  stale->setProperty("Name", "mine");
  servertest::scalar(cs(), QStringLiteral("UPDATE %1 SET Modified = ? WHERE SeqNumber = ?").arg(table),
                     {QDateTime(QDate(2030, 1, 1), QTime(9, 0)), seq});
  EXPECT_EQ(servertest::codeOf([&] { save(stale.get()); }), 1006);
  servertest::scalar(cs(), QStringLiteral("DELETE FROM %1 WHERE SeqNumber = ?").arg(table), {seq});
  EXPECT_EQ(servertest::codeOf([&] { save(stale.get()); }), 1005);
  EXPECT_EQ(logRows(), c().logs ? 1 : 0);
}

TEST_P(PolicyCases, FolderDeleteRefusesSubfoldersAndKeepsOtherModulesRights) {
  // Folder 1, where the operation log writes, is not the one deleted (the log ships four).
  if (servertest::count(cs(), c().folderTable) == 0) folder("First", 0);
  const int folders = servertest::count(cs(), c().folderTable);
  const std::int32_t top = folder("Top", 0);
  const std::int32_t leaf = folder("Leaf", top);
  record(leaf, "in leaf");
  record(top, "in top");
  for (int module : {c().module, c().module + 100})
    servertest::insert(
        cs(), "TOVUserRights",
        {{"Folder", 1}, {"FolderOrNot", 1}, {"ObjectNo", leaf}, {"ModuleNo", module}, {"RightsType", 3}});

  Object o(cs(), 15);
  o.with("SeqNumber", top).with("LogOperations", true);
  EXPECT_EQ(servertest::codeOf([&] { servers->deleteFolder(&o, cs(), c().module); }), 1007);
  EXPECT_EQ(servertest::count(cs(), c().folderTable), folders + 2);

  o.with("SeqNumber", leaf);
  servers->deleteFolder(&o, cs(), c().module);
  EXPECT_EQ(servertest::count(cs(), c().folderTable), folders + 1);
  EXPECT_EQ(servertest::count(cs(), c().table, "Folder = ?", {leaf}), 0);
  EXPECT_EQ(servertest::count(cs(), c().table, "Folder = ?", {top}), 1);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = ?", {leaf, c().module}), 0);
  EXPECT_EQ(servertest::count(cs(), "TOVUserRights", "ObjectNo = ? AND ModuleNo = ?", {leaf, c().module + 100}), 1);
  // The delete is logged, also in the log module, whose entries of the folder went with it.
  EXPECT_EQ(servertest::count(cs(), "TOVLog", "Operation = 2"), 1);
}

TEST_P(PolicyCases, SubtreeSearchWalksFoldersInRecordNumberOrderAndQuotesMatchLiterally) {
  const std::int32_t a = folder("A", 0);
  const std::int32_t a1 = folder("A1", a);
  const std::int32_t b = folder("B", 0);
  const std::int32_t a2 = folder("A2", a);
  record(0, "root");
  record(b, "b");
  record(a2, "a2");
  record(a1, "a1 O'Brien's");
  record(a, "a");
  EXPECT_EQ(texts(servers->globalSearch(cs(), "o'brien")), QStringList({"a1 O'Brien's"}));
  EXPECT_EQ(texts(servers->globalSearch(cs(), "' OR 'a'='a")), QStringList());
  // The find lists show a found row by its Name: the record's own, or what stands for it.
  if (c().table != QLatin1String("TOVLog"))
    EXPECT_EQ(servers->globalSearch(cs(), "o'brien").value("Name").toString(), "a1 O'Brien's");
  if (c().list.isEmpty()) return;
  EXPECT_EQ(texts(servers->search(0, c().list, cs(), {})), QStringList({"a", "a1 O'Brien's", "a2", "b"}));
  EXPECT_EQ(texts(servers->search(a, c().list, cs(), {})), QStringList({"a", "a1 O'Brien's", "a2"}));
  EXPECT_EQ(texts(servers->search(0, c().list, cs(), "O'Brien")), QStringList({"a1 O'Brien's"}));
  // The list query has the search result's shape: the table's columns, then FolderName.
  ado::Recordset rs = servers->search(a1, c().list, cs(), {});
  ASSERT_EQ(rs.Fields().Count(), columnsOf(c().table).size() + 1);
  EXPECT_EQ(rs.value("FolderName").toString(), "A1");
  // The module's description column is searched, and only that one.
  const std::int32_t found = record(b, "described");
  servertest::scalar(
      cs(), QStringLiteral("UPDATE %1 SET %2 = 'zebra' WHERE SeqNumber = ?").arg(c().table, c().described), {found});
  if (!c().unsearched.isEmpty()) {
    const std::int32_t hidden = record(b, "hidden");
    servertest::scalar(cs(),
                       QStringLiteral("UPDATE %1 SET %2 = 'zebra' WHERE SeqNumber = ?").arg(c().table, c().unsearched),
                       {hidden});
  }
  EXPECT_EQ(texts(servers->search(b, c().list, cs(), "ZEBRA")), QStringList({"described"}));
}

INSTANTIATE_TEST_SUITE_P(Policies, PolicyCases,
                         ::testing::Combine(::testing::Values(fixture::Engine::SQLite, fixture::Engine::PostgreSQL),
                                            ::testing::Range(0, static_cast<int>(cases().size()))),
                         [](const ::testing::TestParamInfo<PolicyCases::ParamType>& info) {
                           return std::string(cases()[static_cast<size_t>(std::get<1>(info.param))].name) +
                                  (std::get<0>(info.param) == fixture::Engine::SQLite ? "_SQLite" : "_PostgreSQL");
                         });

}  // namespace
