// The template as the three handbook policies shape it, one table over the entries, readers and
// copies of a handbook: the saves' checks and refusals, a delete of a new object, rows listed
// twice, Item(0) and where the returned rows stand.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "client/TOVCHandbookDocument/tests/handbookfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "server/common/template/testing/datafixture.h"

namespace {

class HandbookTemplate : public handbooktest::HandbookTest {};

TEST_P(HandbookTemplate, EachModuleListsSavesAndRefusesAsItsPolicySays) {
  // A module's list of a handbook through its view at a position: the collection and the rows.
  using Listed = std::pair<std::unique_ptr<client::CollectionBase>, std::optional<ado::Recordset>>;
  struct Kind {
    const char* name;
    // Fills `list` through the view at `position` of the module's entry object.
    std::function<std::optional<ado::Recordset>(client::CollectionBase& list, int position)> view;
    std::function<std::unique_ptr<client::CollectionBase>(std::int32_t handbook)> make;
    QString table;            // the stored row behind an object
    std::int32_t twice;       // a handbook whose list at `twiceView` has a row twice
    int twiceView;
    std::int32_t twiceError;  // what listing it raises; one object is held either way
    bool itemZeroFails;
  };
  const Kind kinds[] = {
      {"entries",
       [&](client::CollectionBase& l, int position) {
         docApp->setCurrentView(static_cast<std::uint8_t>(position));
         return static_cast<TOVCHandbookDocument::HandbookDocuments&>(l).View(docApp.get());
       },
       [&](std::int32_t h) -> std::unique_ptr<client::CollectionBase> { return entries(h); },
       QStringLiteral("TOVHandbookDocument"), top, 1, 0, false},
      {"readers",
       [&](client::CollectionBase& l, int position) {
         userApp->setCurrentView(static_cast<std::uint8_t>(position));
         return static_cast<TOVCHandbookUser::HandbookUsers&>(l).View(userApp.get());
       },
       [&](std::int32_t h) -> std::unique_ptr<client::CollectionBase> { return readers(h); },
       QStringLiteral("TOVHandbookDocument"), top, 1, 0, true},
      {"copies",
       [&](client::CollectionBase& l, int position) {
         copyApp->setCurrentView(static_cast<std::uint8_t>(position));
         return static_cast<TOVCHandbook::HandbookCopys&>(l).View(copyApp.get());
       },
       [&](std::int32_t h) -> std::unique_ptr<client::CollectionBase> { return copies(h); },
       QStringLiteral("TOVHandbookCopy"), middle, 2, 457, true},
  };
  for (const Kind& kind : kinds) {
    SCOPED_TRACE(kind.name);
    auto list = kind.make(middle);
    const std::optional<ado::Recordset> rs = kind.view(*list, 1);
    ASSERT_TRUE(rs.has_value());
    EXPECT_TRUE(rs->Eof());  // after the last row
    ASSERT_GT(list->Count(), 0);
    QObject* o = list->Item(1);
    const QString id = com::textOf(com::get(o, u"Id"));
    const QString name = com::textOf(com::get(o, u"Name"));
    com::put(o, u"Id", QString());
    com::put(o, u"Name", QString());
    EXPECT_EQ(numberOf([&] { com::call(o, u"Save"); }), own(1004));  // Id first, before any server call
    com::put(o, u"Id", id);
    EXPECT_EQ(numberOf([&] { com::call(o, u"Save"); }), own(1004));
    com::put(o, u"Name", name);
    EXPECT_EQ(numberOf([&] { com::call(o, u"Save"); }), 0);
    const std::int32_t seq = com::toLong(com::get(o, u"SeqNumber"));
    const QString where = QStringLiteral(" WHERE SeqNumber = ?");
    servertest::scalar(cs(), QStringLiteral("UPDATE ") + kind.table + QStringLiteral(" SET Modified = ?") + where,
                       {kStamp.addDays(3), seq});
    EXPECT_EQ(numberOf([&] { com::call(o, u"Save"); }), own(1006));
    servertest::scalar(cs(), QStringLiteral("DELETE FROM ") + kind.table + where, {seq});
    EXPECT_EQ(numberOf([&] { com::call(o, u"Save"); }), own(1005));

    QObject* fresh = com::toObject(com::call(list.get(), u"Add", {QStringLiteral("N1"), QStringLiteral("New")}));
    const std::int32_t rows = servertest::count(cs(), kind.table);
    const std::int32_t deletes = servertest::logRows(cs(), 2);
    EXPECT_EQ(numberOf([&] { com::call(fresh, u"Delete"); }), 0);
    EXPECT_EQ(servertest::count(cs(), kind.table), rows);
    EXPECT_EQ(servertest::logRows(cs(), 2), deletes);

    if (kind.itemZeroFails)
      EXPECT_EQ(numberOf([&] { com::call(list.get(), u"Item", {0}); }), 9);
    else
      EXPECT_EQ(com::toObject(com::call(list.get(), u"Item", {0})), nullptr);

    auto twice = kind.make(kind.twice);
    EXPECT_EQ(numberOf([&] { kind.view(*twice, kind.twiceView); }), kind.twiceError);
    EXPECT_EQ(twice->Count(), 1);
  }
}

SORVANI_INSTANTIATE_ENGINES(HandbookTemplate);

}  // namespace
