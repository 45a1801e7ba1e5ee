// A folder's list shown from its first screen: the first rows that the loader sends are the first
// rows of the list read whole, in its order, and the whole list that follows is the one a single
// read gives, on both engines and for lists around and far past the first screen's length. The
// documents' list statement has no ORDER BY: on SQLite its order is that of the statement's plan,
// the same for each read; PostgreSQL gives its rows in an order that may differ from read to read
// (and so may the first rows from the first rows of a whole read), which the list then shows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/grid/listloader.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/firstrows.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/testing/fixtures.h"
#include "server/TOVSDocument/documents.h"

namespace {

using fixture::Engine;

std::int32_t addFolder(const QString& name) { return desktoptest::addDocumentFolder(name); }

// `count` drafts in the folder, their names in no order and some of them alike.
void addDrafts(std::int32_t folder, int count) {
  if (count == 0) return;
  ado::Connection c(TOV::logOn().ConnectionString);
  c.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                           "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master, "
                           "DescriptionText) SELECT %2, 'F-' || i, 'Draft ' || ((i * 7919) % 97), 1, 1, 1, 0, 0, 0, "
                           "'About it' FROM n")
                .arg(count)
                .arg(folder));
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = SeqNumber WHERE Parent IS NULL"));
  if (c.isServer()) c.Execute(QStringLiteral("ANALYZE TOVDocument"));
}

std::vector<std::int32_t> ascending(std::vector<std::int32_t> v) {
  std::sort(v.begin(), v.end());
  return v;
}

std::vector<std::int32_t> seqNumbers(const grid::RowSource& rows) {
  std::vector<std::int32_t> out;
  for (const auto& v : rows.column(QStringLiteral("SeqNumber"), 0, rows.count())) out.push_back(v ? com::longOf(*v) : 0);
  return out;
}

class FirstScreen : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    if (!com::isRegistered(QStringLiteral("TOVCDocument.Documents"))) GTEST_SKIP() << "no documents component";
    inst_.logOnAsAdmin();
    if (GetParam() == Engine::PostgreSQL) {
      pg_ = fixture::pgServer();
      if (!pg_) {
        if (qEnvironmentVariable("CI") == u"true") FAIL() << "no PostgreSQL server";
        GTEST_SKIP() << "no PostgreSQL server";
      }
      database_ = fixture::createPgDatabase(*pg_, QStringLiteral("first"));
      desktoptest::useServerDataDatabase(fixture::pgConnectionString(*pg_, database_));
    }
    GPROC::gprocLoadProgramGroups();
    program_ = GPROC::gfuncFindProgramById(17);
    ASSERT_TRUE(program_ && !program_->Application.isNothing());
  }
  void TearDown() override {
    desktoptest::Installation::resetProgram();
    if (pg_ && !database_.isEmpty()) fixture::dropPgDatabase(*pg_, database_);
  }

  // The folder's list as the list page read it before it showed a first screen: one View.
  std::vector<std::int32_t> readOnce(std::int32_t folder) {
    std::unique_ptr<QObject> documents = com::create(QStringLiteral("TOVCDocument.Documents"), TOV::session());
    com::put(documents.get(), u"Folder", folder);
    com::call(documents.get(), u"View", {com::fromObject(program_->Application.get())});
    const TOV::Obj held(std::shared_ptr<QObject>(documents.release()));
    return seqNumbers(grid::CollectionRowSource(held));
  }

  desktoptest::Installation inst_;
  std::optional<fixture::PgServer> pg_;
  QString database_;
  std::shared_ptr<TOV::Program> program_;
};

TEST_P(FirstScreen, TheFirstRowsBeginTheListAndTheWholeListIsTheOneReadOnce) {
  const int screen = grid::ListLoader::kFirstScreen;
  grid::ListLoader loader;
  std::vector<std::int32_t> first, whole;
  int firstSent = 0;
  QObject::connect(&loader, &grid::ListLoader::firstRowsLoaded, [&](const std::shared_ptr<grid::ListLoader::Result>& r) {
    ++firstSent;
    EXPECT_TRUE(whole.empty());  // never after the whole list
    first = seqNumbers(*r->source);
  });
  QObject::connect(&loader, &grid::ListLoader::loaded,
                   [&](const std::shared_ptr<grid::ListLoader::Result>& r) { whole = seqNumbers(*r->source); });
  // The long list first: PostgreSQL, its statistics taken of a short table, would insert it slowly.
  const std::vector<std::pair<int, bool>> lists = {{100000, false}, {0, false},          {1, true},          {screen - 1, false},
                                                   {screen, true},  {screen + 1, false}, {screen + 1, true}};
  for (const auto& [rows, sorted] : lists) {
    {
      SCOPED_TRACE(QStringLiteral("%1 rows%2").arg(rows).arg(sorted ? ", sorted by name" : "").toStdString());
      const std::int32_t folder = addFolder(QStringLiteral("List %1 %2").arg(rows).arg(sorted));
      addDrafts(folder, rows);
      const std::vector<std::int32_t> once = readOnce(folder);
      ASSERT_EQ(static_cast<int>(once.size()), rows);
      first.clear();
      whole.clear();
      firstSent = 0;
      grid::ListLoader::Request r;
      r.progId = QStringLiteral("TOVCDocument.Documents");
      r.folder = folder;
      r.viewArguments = {com::fromObject(program_->Application.get())};
      r.keys = {QStringLiteral("SeqNumber"), QStringLiteral("Name")};
      r.firstScreen = true;
      if (sorted) {
        r.sortColumn = 0;
        r.sortKey = 1;
      }
      loader.start(r, 0);
      ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.busy(); }, 120000));
      loader.settle();
      const bool ordered = GetParam() == Engine::SQLite;
      EXPECT_EQ(ordered ? whole : ascending(whole), ordered ? once : ascending(once));
      // A list of the first screen's length or more sends its first screen (unless the whole
      // list was read before the first rows were taken: a short one may be); a shorter list is
      // read once.
      EXPECT_LE(firstSent, rows >= screen ? 1 : 0);
      if (rows == 100000) {
        EXPECT_EQ(firstSent, 1);
      }
      if (firstSent == 0) continue;
      ASSERT_EQ(static_cast<int>(first.size()), screen);
      if (ordered) {
        EXPECT_EQ(first, std::vector<std::int32_t>(once.begin(), once.begin() + screen));
      } else {
        const std::vector<std::int32_t> all = ascending(whole);
        const std::vector<std::int32_t> some = ascending(first);
        EXPECT_TRUE(std::includes(all.begin(), all.end(), some.begin(), some.end()));
        EXPECT_EQ(std::adjacent_find(some.begin(), some.end()), some.end());
      }
    }
  }
}

// A loader that is settled keeps the thread that reads its first screens, and so that thread's
// connection: on a server, each list would otherwise log on anew and describe its tables again
// before its first rows came.
TEST_P(FirstScreen, ASettledLoaderReadsTheNextFirstScreenOnTheSameConnection) {
  if (GetParam() != Engine::PostgreSQL) GTEST_SKIP() << "a database file has no connections of the server to count";
  const std::int32_t folder = addFolder(QStringLiteral("Settled"));
  addDrafts(folder, 3 * grid::ListLoader::kFirstScreen);
  ado::Connection c(TOV::logOn().ConnectionString);
  // The server's other connections to the database.
  const auto connections = [&] {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT pid FROM pg_stat_activity WHERE datname = current_database() AND pid <> pg_backend_pid() "
                           "ORDER BY pid"),
            c);
    std::vector<std::int32_t> pids;
    for (; !rs.Eof(); rs.MoveNext()) pids.push_back(com::longOf(rs.value(QStringLiteral("pid"))));
    return pids;
  };
  const std::vector<std::int32_t> before = connections();
  grid::ListLoader loader;
  std::vector<std::vector<std::int32_t>> after;
  for (int round = 0; round < 2; ++round) {
    grid::ListLoader::Request r;
    r.progId = QStringLiteral("TOVCDocument.Documents");
    r.folder = folder;
    r.viewArguments = {com::fromObject(program_->Application.get())};
    r.keys = {QStringLiteral("SeqNumber")};
    r.firstScreen = true;
    loader.start(r, 0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !loader.busy(); }, 60000));
    loader.settle();
    std::vector<std::int32_t> now = connections();
    std::erase_if(now, [&](std::int32_t pid) { return std::find(before.begin(), before.end(), pid) != before.end(); });
    after.push_back(now);
  }
  EXPECT_EQ(after[0].size(), 2u) << "the whole list's worker and the first screens' thread each keep one";
  EXPECT_EQ(after[1], after[0]);
}

// The cap reaches the folder's list statement only, and only when nothing is done to its rows
// after the read: a list with a sort or a filter of its rows is read whole (and its first rows
// are not those of the statement), and so is the list of another folder.
TEST_P(FirstScreen, AListWithASortOrAFilterOfItsRowsIsReadWhole) {
  const std::int32_t folder = addFolder(QStringLiteral("Capped"));
  const std::int32_t other = addFolder(QStringLiteral("Other"));
  addDrafts(folder, 300);
  addDrafts(other, 300);
  const QString cs = TOV::logOn().ConnectionString;
  const std::int32_t user = TOV::logOn().CurrentUser;
  TOVSDocument::Documents server;
  struct Case {
    const char* what;
    std::int32_t folder;
    QString sort, filter;
    bool taken;
  };
  const auto names = [](ado::Recordset rs) {
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) out << com::textOf(rs.value(QStringLiteral("Id")));
    return out;
  };
  for (const Case& c : {Case{"plain", folder, {}, {}, true}, Case{"another folder", other, {}, {}, false},
                        Case{"sorted", folder, QStringLiteral("Name DESC"), {}, false},
                        Case{"filtered", folder, {}, QStringLiteral("Name = 'Draft 5'"), false}}) {
    SCOPED_TRACE(c.what);
    const QStringList all = names(server.View(QStringLiteral("View_DraftDoc_basic"), cs, c.folder, user, c.sort, c.filter));
    ado::FirstRows cap(folder, 10);
    const QStringList read = names(server.View(QStringLiteral("View_DraftDoc_basic"), cs, c.folder, user, c.sort, c.filter));
    EXPECT_EQ(cap.taken(), c.taken);
    EXPECT_EQ(read, c.taken ? all.mid(0, 10) : all);
    // Taken once: the next list of the folder is read whole.
    EXPECT_EQ(names(server.View(QStringLiteral("View_DraftDoc_basic"), cs, c.folder, user, c.sort, c.filter)), all);
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, FirstScreen, ::testing::Values(Engine::SQLite, Engine::PostgreSQL), fixture::engineName);

}  // namespace
