// The list grid without a window: the stored codes, the model over property bags (values,
// pictures, format conditions, the sorted-column style, in-place edits) and the proxies that
// keep record index and row position apart.
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLocale>
#include <QPixmap>
#include <QHeaderView>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTest>
#include <QTreeView>
#include <algorithm>
#include <numeric>
#include <gtest/gtest.h>

#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/objectlistmodel.h"
#include "Source/Main/grid/proxies.h"
#include "platform/com/error.h"

namespace {

using namespace grid;

// Objects as property maps; a write is recorded and counted as one save.
class MemorySource : public RowSource {
 public:
  std::vector<QVariantMap> rows;
  std::vector<Changes> saves;
  bool refuseSave = false;
  int count() const override { return static_cast<int>(rows.size()); }
  std::optional<QVariant> value(int record, const QString& key) const override {
    const QVariantMap& r = rows.at(static_cast<size_t>(record - 1));
    return r.contains(key) ? std::optional<QVariant>(r.value(key)) : std::nullopt;
  }
  void write(int record, const Changes& changes) override {
    if (refuseSave) throw com::Error::runtime(1006, QStringLiteral("Changed by another user"));
    for (const auto& [k, v] : changes) rows.at(static_cast<size_t>(record - 1)).insert(k, v);
    saves.push_back(changes);
  }
  QObject* object(int) const override { return nullptr; }
};

ColumnSetting col(const QString& key, int type = TextColumn, int editType = 1, int sortType = SortAuto) {
  ColumnSetting c;
  c.key = key;
  c.caption = key;
  c.columnType = type;
  c.editType = editType;
  c.sortType = sortType;
  c.fetchIcon = type != TextColumn;
  return c;
}

struct Fixture {
  std::shared_ptr<MemorySource> source = std::make_shared<MemorySource>();
  ObjectListModel model;
  Fixture() {
    source->rows = {{{"Id", "C-3"}, {"Name", "charlie"}, {"Version", 1}, {"Status", 0}, {"Icon", 7}},
                    {{"Id", "A-1"}, {"Name", "Alpha"}, {"Version", 2}, {"Status", 3}, {"Icon", 8}},
                    {{"Id", "B-2"}, {"Name", "bravo"}, {"Version", 10}, {"Status", QVariant()}, {"Icon", "x"}}};
    ViewLayout l;
    l.columns = {col("Icon", IconColumn, 0), col("Id"), col("Name", TextColumn, 1, SortText), col("Version", TextColumn, 1, SortValue),
                 col("Status"), col("Missing")};
    l.grid.allowEdit = true;
    FormatStyle red{QStringLiteral("Pending"), true, false, false, QColor(255, 0, 0), std::nullopt};
    l.conditions.push_back({QStringLiteral("Pending"), 4, OpEqual, QStringLiteral("3"), {}, red});
    l.styles.push_back(red);
    FormatStyle sorted;
    sorted.name = QString::fromLatin1(kSortedColumn);
    sorted.background = QColor(245, 245, 245);
    l.styles.push_back(sorted);
    model.setLayout(l);
    model.setSource(source);
    model.setIconProvider([](int n) {
      QPixmap p(16, 16);
      p.fill(QColor(n, n, n));
      return QIcon(p);
    });
  }
  QVariant at(int row, const QString& key, int role = Qt::DisplayRole) { return model.index(row, model.columnOf(key)).data(role); }
};

TEST(GridCodes, StoredCodesMapOntoTheGrid) {
  struct { int stored, grid; } alignments[] = {{0, AlignLeft}, {1, AlignRight}, {2, AlignCentre}, {7, AlignLeft}};
  for (auto a : alignments) {
    EXPECT_EQ(gridAlignmentFromStored(a.stored), a.grid) << a.stored;
    if (a.stored < 3) EXPECT_EQ(storedAlignmentFromGrid(a.grid), a.stored);
  }
  EXPECT_EQ(qtAlignment(AlignRight) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
  EXPECT_EQ(iconWidthTwips(3), 230);
  EXPECT_EQ(iconWidthTwips(4), 280);
  EXPECT_EQ(iconWidthTwips(12), 330);
  EXPECT_EQ(widthToTwips(12), 1440);
  EXPECT_FALSE(isUsableWidth(0));
  EXPECT_FALSE(isUsableWidth(300));
  EXPECT_TRUE(isUsableWidth(255));
  EXPECT_TRUE(isNarrowColumn(1) && isNarrowColumn(3) && !isNarrowColumn(0) && !isNarrowColumn(2));
  EXPECT_FALSE(showsValue(1));
  EXPECT_TRUE(showsValue(3));
  EXPECT_EQ(selectionStyle(true), SelectRow);
  EXPECT_EQ(selectionStyle(QVariant()), SelectCell);
  EXPECT_EQ(selectionStyle(false), SelectCell);
  EXPECT_TRUE(showsGridLines(-1));
  EXPECT_FALSE(showsGridLines(0));
  EXPECT_EQ(colourFromStored(255), QColor(255, 0, 0));
  EXPECT_EQ(colourFromStored(0xFF0000), QColor(0, 0, 255));
}

TEST(GridCodes, ConditionOperators) {
  struct { int op; QVariant value, v1, v2; bool holds; } cases[] = {
      {OpEqual, 3, QStringLiteral("3"), {}, true},          {OpEqual, QVariant(), QStringLiteral("3"), {}, false},
      {OpNotEqual, 2, 3, {}, true},                         {OpGreater, 10, QStringLiteral("9"), {}, true},
      {OpLessOrEqual, 9, 9, {}, true},                      {OpBetween, 5, 1, 5, true},
      {OpNotBetween, 6, 1, 5, true},                        {OpContains, QStringLiteral("Quality plan"), QStringLiteral("PLAN"), {}, true},
      {OpNotContains, QStringLiteral("abc"), QStringLiteral("x"), {}, true}, {OpBeginsWith, QStringLiteral("Report"), QStringLiteral("rep"), {}, true},
      {OpEndsWith, QStringLiteral("Report"), QStringLiteral("rt"), {}, true}, {99, 1, 1, {}, false}};
  for (const auto& c : cases) EXPECT_EQ(conditionHolds(c.op, c.value, c.v1, c.v2), c.holds) << c.op;
}

// A date's text in a list is the locale's own, whether the grid writes its numbers itself or
// leaves a format with names, AM/PM, other letters or other digits to QLocale.
TEST(GridCodes, DatesShowAsTheLocaleWritesThem) {
  const QLocale before;
  const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
  const QDateTime times[] = {QDateTime(QDate(2021, 5, 1), QTime(8, 0)),      QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
                             QDateTime(QDate(2024, 2, 9), QTime(0, 0)),      QDateTime(QDate(2010, 10, 10), QTime(13, 5, 7)),
                             QDateTime(QDate(950, 3, 4), QTime(1, 2, 3)),    QDateTime(QDate(2000, 1, 1), QTime(0, 0, 1))};
  for (const char* name : {"C", "en_US", "en_GB", "de_DE", "fi_FI", "hu_HU", "ja_JP", "ko_KR", "zh_CN", "ar_EG", "fa_IR", "bg_BG"}) {
    const QLocale locale{QLatin1String(name)};
    QLocale::setDefault(locale);
    for (const QDateTime& t : times) {
      const QString expected = t.time() == QTime(0, 0) ? locale.toString(t.date(), dateFormat(false)) : locale.toString(t, dateFormat(true));
      EXPECT_EQ(displayText(t), expected) << name << " " << qPrintable(t.toString(Qt::ISODate));
      EXPECT_EQ(displayText(t.date()), locale.toString(t.date(), dateFormat(false))) << name;
    }
  }
}

TEST(GridCodes, OnlyObjectAndDigitsIsAnObjectDrag) {
  EXPECT_EQ(objectDragText(42), QStringLiteral("Object42"));
  EXPECT_EQ(objectFromDragText(QStringLiteral("Object42")), 42);
  for (const char* bad : {"Object12; DROP", "Object", "object12", "Object-1", "Object 12", "Object1x", "Object99999999999"})
    EXPECT_FALSE(objectFromDragText(QString::fromLatin1(bad)).has_value()) << bad;
}

TEST(ObjectListModel, ValuesPicturesAndAMissingProperty) {
  Fixture f;
  EXPECT_EQ(f.model.rowCount(), 3);
  EXPECT_EQ(f.at(0, "Name").toString(), QStringLiteral("charlie"));
  EXPECT_EQ(f.at(2, "Status").toString(), QString());  // Null reads as empty text
  EXPECT_EQ(f.at(0, "Missing").toString(), QString());
  EXPECT_FALSE(f.at(0, "Icon").isValid());             // an icon column shows no value
  EXPECT_FALSE(qvariant_cast<QIcon>(f.at(0, "Icon", Qt::DecorationRole)).isNull());
  EXPECT_FALSE(f.at(2, "Icon", Qt::DecorationRole).isValid());  // "x" is no picture number
  EXPECT_EQ(f.at(1, "Id", RecordRole).toInt(), 2);
}

TEST(ObjectListModel, AConditionOnStatus3ColoursTheWholeRow) {
  Fixture f;
  for (const char* key : {"Id", "Name", "Status"}) {
    EXPECT_EQ(qvariant_cast<QColor>(f.at(1, key, Qt::ForegroundRole)), QColor(255, 0, 0)) << key;
    EXPECT_TRUE(qvariant_cast<QFont>(f.at(1, key, Qt::FontRole)).bold()) << key;
    EXPECT_FALSE(f.at(0, key, Qt::ForegroundRole).isValid()) << key;
    EXPECT_FALSE(qvariant_cast<QFont>(f.at(2, key, Qt::FontRole)).bold()) << key;
  }
}

TEST(ObjectListModel, TheSortedColumnStyleMovesAndOtherStylesGo) {
  Fixture f;
  f.model.mutableLayout().columns[4].cellStyle = QString::fromLatin1(kSystemField);
  f.model.setSortedColumn(1);
  EXPECT_EQ(qvariant_cast<QColor>(f.at(0, "Id", Qt::BackgroundRole)), QColor(245, 245, 245));
  f.model.setSortedColumn(4);
  EXPECT_FALSE(f.at(0, "Id", Qt::BackgroundRole).isValid());
  EXPECT_EQ(f.model.layout().columns[4].cellStyle, QString::fromLatin1(kSortedColumn));
  f.model.setSortedColumn(2);
  EXPECT_TRUE(f.model.layout().columns[4].cellStyle.isEmpty());  // SystemField does not come back
}

TEST(ObjectListModel, AHeaderSortKeepsTheRecordIndexOfEachRow) {
  Fixture f;
  ObjectSortProxy proxy;
  proxy.setSourceModel(&f.model);
  proxy.sort(f.model.columnOf(QStringLiteral("Name")));  // text sort, case-blind
  const int names[] = {2, 3, 1};
  for (int row = 0; row < 3; ++row) {
    EXPECT_EQ(proxy.index(row, 0).data(RecordRole).toInt(), names[row]) << row;
    EXPECT_EQ(ObjectListModel::recordIndex(proxy.mapToSource(proxy.index(row, 0)).row()), names[row]);
  }
  proxy.sort(f.model.columnOf(QStringLiteral("Version")), Qt::DescendingOrder);  // 10 before 2 as numbers
  EXPECT_EQ(proxy.index(0, 0).data(RecordRole).toInt(), 3);
  EXPECT_EQ(proxy.index(2, 0).data(RecordRole).toInt(), 1);
}

// The order taken from the ranks is the order a stable comparison sort gives, ties in row
// order ascending and the exact reverse descending; a list past the in-place limit is ranked on
// the worker with the same result, and a held index (the selection) follows its row.
TEST(ObjectListModel, TheSortOrderFromRanksIsTheComparisonOrder) {
  const QVariant names[] = {QStringLiteral("b"), QStringLiteral("A"), QVariant(), QStringLiteral("a"),
                            QStringLiteral("B"), QString(), QStringLiteral("c"), QStringLiteral("a")};
  for (const int rows : {16, ObjectSortProxy::kRankInPlace + 40}) {
    Fixture f;
    f.source->rows.clear();
    for (int i = 0; i < rows; ++i)
      f.source->rows.push_back({{"Id", QStringLiteral("R%1").arg(i)}, {"Name", names[i % 8]}, {"Version", i % 3}});
    f.model.setSource(f.source);
    ObjectSortProxy proxy;
    proxy.setSourceModel(&f.model);
    for (const QString key : {QStringLiteral("Name"), QStringLiteral("Version")}) {
      const int column = f.model.columnOf(key);
      std::vector<int> expected(static_cast<size_t>(rows));
      std::iota(expected.begin(), expected.end(), 0);
      std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
        return sortLess(f.model.sortValue(a, column), f.model.sortValue(b, column), f.model.sortTypeOf(column));
      });
      for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
        const QPersistentModelIndex held = proxy.mapFromSource(f.model.index(5, 0));
        proxy.sort(column, order);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !proxy.sorting(); }, 10000));
        EXPECT_EQ(proxy.sortColumn(), column);
        for (int place = 0; place < rows; ++place) {
          const int want = expected[static_cast<size_t>(order == Qt::AscendingOrder ? place : rows - 1 - place)];
          ASSERT_EQ(proxy.mapToSource(proxy.index(place, 0)).row(), want) << rows << key.toStdString() << order << place;
          ASSERT_EQ(proxy.mapFromSource(f.model.index(want, 0)).row(), place);
        }
        EXPECT_EQ(proxy.mapToSource(held).row(), 5);
      }
    }
    proxy.sort(-1);
    EXPECT_EQ(proxy.mapToSource(proxy.index(3, 0)).row(), 3);  // unsorted: row for row
    EXPECT_EQ(proxy.headerData(1, Qt::Horizontal).toString(), QStringLiteral("Id"));
  }
}

// A text sort ranks as a stable sort by the case-blind comparison of what the cells show,
// whatever the texts hold: plain ASCII in both cases, accents, other scripts, numbers and
// dates (compared by their text), empty texts and prefixes of one another.
TEST(RowSource, TextRanksFollowTheCaseBlindComparison) {
  std::vector<QVariant> values;
  for (const char* t : {"Zebra", "zebra", "apple", "Apple pie", "apple", "[x]", "_under", "`tick", "a-b", "A_B", "",
                        "\xc3\x86ble", "\xc3\xa6ble", "\xc3\xa9t\xc3\xa9", "Etage", "\xc3\x9f", "ss", "SS", "\xce\xa9mega",
                        "\xcf\x89mega", "Doc 10", "doc 9", "DOC 10", "\xf0\x90\x90\x80x", "\xf0\x90\x90\xa8x", "abc", "ab"})
    values.emplace_back(QString::fromUtf8(t));
  values.emplace_back(42);
  values.emplace_back(QDate(2021, 5, 1));
  values.emplace_back(QString());
  std::vector<int> order(values.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
    return QString::compare(values[static_cast<size_t>(a)].toString(), values[static_cast<size_t>(b)].toString(),
                            Qt::CaseInsensitive) < 0;
  });
  const std::vector<int> rank = rankValues(values, SortText);
  for (size_t place = 0; place < order.size(); ++place)
    EXPECT_EQ(rank[static_cast<size_t>(order[place])], static_cast<int>(place)) << values[static_cast<size_t>(order[place])].toString().toStdString();
  const std::vector<int> first = firstPlaces(values, SortText, false, 10);
  for (size_t place = 0; place < 10; ++place) EXPECT_EQ(first[static_cast<size_t>(order[place])], static_cast<int>(place));
}

// The first places are exactly those of the whole stable order (ties in row order, Nulls
// included), ascending or descending, and the other rows follow in row order.
TEST(RowSource, TheFirstPlacesAreThoseOfTheWholeOrder) {
  std::vector<QVariant> texts, numbers;
  for (int i = 0; i < 57; ++i) {
    texts.push_back(i % 9 == 0 ? QVariant() : QVariant(QStringLiteral("%1name %2").arg(i % 2 ? "N" : "n").arg(i * 7 % 11)));
    numbers.push_back(i % 13 == 0 ? QVariant() : QVariant((i * 5) % 8));
  }
  const int n = static_cast<int>(texts.size());
  for (const auto& [values, type] : {std::pair{texts, int(SortText)}, std::pair{numbers, int(SortValue)}}) {
    const std::vector<int> whole = rankValues(values, type);
    for (const bool descending : {false, true})
      for (const int count : {0, 1, 10, n - 1, n, n + 5}) {
        const std::vector<int> first = firstPlaces(values, type, descending, count);
        const int k = std::min(count, n);
        std::vector<int> byPlace(static_cast<size_t>(n), -1);
        for (int row = 0; row < n; ++row) byPlace[static_cast<size_t>(first[static_cast<size_t>(row)])] = row;
        ASSERT_EQ(std::count(byPlace.begin(), byPlace.end(), -1), 0) << "not a permutation";
        const int from = descending ? n - k : 0;
        for (int place = 0; place < n; ++place) {
          const int row = byPlace[static_cast<size_t>(place)];
          if (place >= from && place < from + k) EXPECT_EQ(whole[static_cast<size_t>(row)], place) << type << descending << count;
          else if (place > 0 && place != from + k && place != from) EXPECT_LT(byPlace[static_cast<size_t>(place - 1)], row);
        }
      }
  }
}

// Rows that the source reads in place are read as they are shown; a long list is shown in the
// first screen of its order, and the whole order, when it comes, keeps the selection on its row.
TEST(ObjectListModel, AFirstScreenOfRanksGivesWayToTheWholeOrder) {
  class InPlaceSource : public MemorySource {
   public:
    mutable int rowsRead = 0;
    bool readsInPlace() const override { return true; }
    std::vector<std::optional<QVariant>> values(int record, const QStringList& keys) const override {
      ++rowsRead;
      return RowSource::values(record, keys);
    }
  };
  Fixture f;
  auto source = std::make_shared<InPlaceSource>();
  const int rows = ObjectSortProxy::kRankInPlace + 40;
  for (int i = 0; i < rows; ++i)
    source->rows.push_back({{"Id", QStringLiteral("R%1").arg(i)}, {"Name", QStringLiteral("%1").arg(i * 7919 % 97)}, {"Version", i}});
  ObjectSortProxy proxy;
  proxy.setSourceModel(&f.model);
  const int name = f.model.columnOf(QStringLiteral("Name"));
  const int key = static_cast<int>(f.model.snapshotKeys().indexOf(QStringLiteral("Name")));
  for (const Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    proxy.sort(name, order);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !proxy.sorting(); }, 10000));
    Snapshot snapshot = Snapshot::unread(f.model.snapshotKeys(), rows);
    const std::vector<QVariant> values = sortValues(snapshot, key, SortText, source.get());
    const std::vector<int> whole = rankValues(values, SortText);
    snapshot.rank = firstPlaces(values, SortText, order == Qt::DescendingOrder, 30);
    snapshot.rankColumn = name;
    snapshot.rankFinal = false;
    source->rowsRead = 0;
    f.model.setSource(source, std::move(snapshot));
    EXPECT_EQ(f.model.readyRanks(name), nullptr);
    const auto placeOf = [&](int row) { return order == Qt::AscendingOrder ? whole[row] : rows - 1 - whole[row]; };
    for (int place = 0; place < 30; ++place)
      ASSERT_EQ(placeOf(proxy.mapToSource(proxy.index(place, 0)).row()), place) << order << place;
    EXPECT_LE(source->rowsRead, 0);  // nothing shown yet, nothing read
    for (int place = 0; place < 30; ++place) (void)proxy.index(place, name).data();
    EXPECT_EQ(source->rowsRead, 30);
    const QPersistentModelIndex held = proxy.index(rows - 7, 0);  // a row outside the first screen
    const int heldRow = proxy.mapToSource(held).row();
    f.model.completeRanks(name, whole);
    ASSERT_NE(f.model.readyRanks(name), nullptr);
    for (int place = 0; place < rows; ++place)
      ASSERT_EQ(placeOf(proxy.mapToSource(proxy.index(place, 0)).row()), place) << order << place;
    EXPECT_EQ(proxy.mapToSource(held).row(), heldRow);
    EXPECT_EQ(held.row(), placeOf(heldRow));
    // The whole order of an earlier load comes too late for rows ranked since: it is dropped.
    std::vector<int> stale(whole.rbegin(), whole.rend());
    f.model.completeRanks(name, stale);
    EXPECT_EQ(*f.model.readyRanks(name), whole);
  }
}

TEST(ObjectListModel, GroupingByOneColumn) {
  Fixture f;
  f.source->rows[2]["Status"] = 3;
  f.model.setSource(f.source);  // the model shows what it read when its rows were set
  ObjectSortProxy sort;
  sort.setSourceModel(&f.model);
  GroupingProxy groups;
  groups.setSourceModel(&sort);
  groups.setGroupColumn(f.model.columnOf(QStringLiteral("Status")));
  ASSERT_EQ(groups.rowCount(), 2);
  EXPECT_EQ(groups.index(0, 0).data().toString(), QStringLiteral("Status: 0 (1)"));
  const QModelIndex three = groups.index(1, 0);
  ASSERT_EQ(groups.rowCount(three), 2);
  EXPECT_EQ(groups.index(0, 1, three).data().toString(), QStringLiteral("A-1"));
  EXPECT_EQ(groups.index(1, 0, three).data(RecordRole).toInt(), 3);
  EXPECT_EQ(groups.mapFromSource(sort.index(0, 1)), groups.index(0, 1, groups.index(0, 0)));
  groups.reverseGroupOrder();
  EXPECT_EQ(groups.index(0, 0).data().toString(), QStringLiteral("Status: 3 (2)"));
  groups.setGroupColumn(-1);
  EXPECT_EQ(groups.rowCount(), 3);
}

// The roles that a paint asks for at once, through both proxies, grouped or not, are what the
// roles asked for one by one give: conditions, the sorted column's style and group rows included.
TEST(ObjectListModel, RolesAskedAtOnceAreThoseAskedOneByOne) {
  Fixture f;
  f.model.setSortedColumn(1);
  ObjectSortProxy sort;
  sort.setSourceModel(&f.model);
  GroupingProxy groups;
  groups.setSourceModel(&sort);
  const int roles[] = {Qt::FontRole, Qt::TextAlignmentRole, Qt::ForegroundRole, Qt::CheckStateRole,
                       Qt::DecorationRole, Qt::DisplayRole, Qt::BackgroundRole, RecordRole};
  const auto compare = [&](const QModelIndex& i) {
    std::vector<QModelRoleData> asked;
    for (const int role : roles) asked.emplace_back(role);
    groups.multiData(i, asked);
    for (const QModelRoleData& d : asked) {
      const QVariant one = i.data(d.role());
      if (d.role() == Qt::DecorationRole)  // a picture is made anew for each ask
        EXPECT_EQ(qvariant_cast<QIcon>(d.data()).isNull(), qvariant_cast<QIcon>(one).isNull()) << i.row() << ' ' << i.column();
      else
        EXPECT_EQ(d.data(), one) << i.row() << ' ' << i.column() << ' ' << d.role();
    }
  };
  for (const int grouped : {-1, f.model.columnOf(QStringLiteral("Status"))}) {
    groups.setGroupColumn(grouped);
    for (int r = 0; r < groups.rowCount(); ++r)
      for (int c = 0; c < groups.columnCount(); ++c) {
        const QModelIndex top = groups.index(r, c);
        compare(top);
        for (int k = 0; k < groups.rowCount(groups.index(r, 0)); ++k) compare(groups.index(k, c, groups.index(r, 0)));
      }
  }
}

TEST(ObjectListModel, InPlaceEditWritesOnlyAChangedEditableCellAtEditLevel) {
  Fixture f;
  QStringList refusals;
  QObject::connect(&f.model, &ObjectListModel::editRefused, [&](const QString& why) { refusals << why; });
  const QModelIndex version = f.model.index(0, f.model.columnOf(QStringLiteral("Version")));
  f.model.setPermission(1);  // read
  EXPECT_FALSE(f.model.flags(version) & Qt::ItemIsEditable);
  EXPECT_FALSE(f.model.setData(version, QStringLiteral("5")));
  f.model.setPermission(2);  // add
  EXPECT_FALSE(f.model.setData(version, QStringLiteral("5")));
  EXPECT_TRUE(f.source->saves.empty());
  EXPECT_EQ(refusals.size(), 2);

  f.model.setPermission(3);
  EXPECT_TRUE(f.model.flags(version) & Qt::ItemIsEditable);
  EXPECT_FALSE(f.model.flags(f.model.index(0, 0)) & Qt::ItemIsEditable);  // icon column
  EXPECT_FALSE(f.model.setData(version, QStringLiteral("1")));             // unchanged
  EXPECT_FALSE(f.model.setData(version, QStringLiteral("five")));          // not a number
  EXPECT_TRUE(f.source->saves.empty());
  EXPECT_TRUE(f.model.setData(version, QStringLiteral("5")));
  ASSERT_EQ(f.source->saves.size(), 1u);
  ASSERT_EQ(f.source->saves[0].size(), 1u);
  EXPECT_EQ(f.source->saves[0][0].first, QStringLiteral("Version"));
  EXPECT_EQ(f.source->saves[0][0].second.metaType().id(), QMetaType::Int);
  EXPECT_EQ(f.source->rows[0]["Icon"].toInt(), 7);
  // An empty Null cell left empty is no change; the missing property cannot be written.
  EXPECT_FALSE(f.model.setData(f.model.index(2, f.model.columnOf(QStringLiteral("Status"))), QString()));
  EXPECT_FALSE(f.model.setData(f.model.index(0, f.model.columnOf(QStringLiteral("Missing"))), QStringLiteral("x")));
  f.source->refuseSave = true;
  refusals.clear();
  EXPECT_FALSE(f.model.setData(version, QStringLiteral("6")));
  EXPECT_EQ(refusals, QStringList{QStringLiteral("Changed by another user")});
  EXPECT_EQ(f.source->saves.size(), 1u);
}

TEST(ObjectListModel, EditingIsOffUnlessTheViewAllowsIt) {
  Fixture f;
  f.model.setPermission(5);
  f.model.mutableLayout().grid.allowEdit = false;
  EXPECT_FALSE(f.model.setData(f.model.index(0, 2), QStringLiteral("x")));
  EXPECT_TRUE(f.source->saves.empty());
}

// A grid measures a column's contents as a plain table does: the widest of the rows it
// measures, wherever it stands, even where a text with more characters is narrower.
// The grid laid out with a text column per key, and an empty row source of those keys.
std::shared_ptr<ValueRowSource> textColumns(ObjectGrid& g, const QStringList& keys) {
  ViewLayout l;
  for (const QString& key : keys) l.columns.push_back(col(key));
  g.applyLayout(l);
  return std::make_shared<ValueRowSource>(keys);
}

TEST(ObjectGrid, ItMeasuresAColumnsContentsAsAPlainTable) {
  ObjectGrid g;
  auto rows = textColumns(g, {"Comment", "Short"});
  for (int i = 0; i < 1500; ++i) {
    QString comment = QStringLiteral("Comment %1").arg(i);
    if (i % 40 == 7) comment = QString(30, u'i');  // more characters than any other, but narrow
    if (i == 437) comment = QStringLiteral("WWWWWWWWWWWWWWWWWWWW");
    rows->append({comment, QStringLiteral("x")});
  }
  rows->set(1400, QStringLiteral("Comment"), QString(80, u'W'));  // past the rows measured
  g.setSource(rows);
  struct Plain : QTreeView {
    using QTreeView::sizeHintForColumn;
  } plain;
  plain.setRootIsDecorated(false);
  plain.setModel(g.table()->model());
  plain.setItemDelegate(g.table()->itemDelegate());
  plain.setFont(g.table()->font());
  for (int c = 0; c < 2; ++c) EXPECT_EQ(g.table()->sizeHintForColumn(c), plain.sizeHintForColumn(c)) << "column " << c;
  EXPECT_GT(g.table()->sizeHintForColumn(0), g.table()->fontMetrics().horizontalAdvance(QString(30, u'i')));
}

// The selected rows are given by their positions as shown, in order, with the records there:
// sorted, grouped (whose positions run through the groups' rows) and with nothing selected.
TEST(ObjectGrid, TheSelectedRowsAreThePositionsShown) {
  ObjectGrid g;
  auto rows = textColumns(g, {"Name", "Kind"});
  for (const char* name : {"d", "b", "e", "a", "c"}) rows->append({QString::fromLatin1(name), QStringLiteral("k")});
  rows->set(2, QStringLiteral("Kind"), QStringLiteral("j"));  // "b" stands alone in the first group
  g.setSource(rows);
  EXPECT_TRUE(g.selectedRows().empty());
  g.table()->sortByColumn(0, Qt::AscendingOrder);  // a b c d e: records 4 2 5 1 3
  g.selectRow(4);
  g.selectRow(2);
  EXPECT_EQ(g.selectedRows(), (std::vector<int>{2, 4}));
  EXPECT_EQ(g.selectedRecords(), (std::vector<int>{2, 1}));
  g.grouping()->setGroupColumn(1);  // j: b; k: a c d e
  g.table()->clearSelection();
  EXPECT_TRUE(g.selectedRows().empty());
  g.selectRow(1);
  g.selectRow(3);
  EXPECT_EQ(g.selectedRows(), (std::vector<int>{1, 3}));
  EXPECT_EQ(g.selectedRecords(), (std::vector<int>{2, 5}));
}

// A cell's flags are the same through both proxies as in the model, ungrouped and grouped (a
// group row only enabled), for an editable column at edit level and for the others.
TEST(ObjectListModel, TheProxiesGiveEachCellTheModelsFlags) {
  Fixture f;
  f.model.setPermission(3);
  ObjectSortProxy sort;
  sort.setSourceModel(&f.model);
  sort.sort(f.model.columnOf(QStringLiteral("Name")));
  GroupingProxy groups;
  groups.setSourceModel(&sort);
  const auto modelFlags = [&](const QModelIndex& shown) {
    return f.model.flags(sort.mapToSource(groups.mapToSource(shown)));
  };
  ASSERT_NE(f.model.flags(f.model.index(0, f.model.columnOf(QStringLiteral("Name")))),
            f.model.flags(f.model.index(0, 0)));  // an editable column and another
  for (int r = 0; r < groups.rowCount(); ++r)
    for (int c = 0; c < groups.columnCount(); ++c)
      EXPECT_EQ(groups.index(r, c).flags(), modelFlags(groups.index(r, c))) << r << ", " << c;
  groups.setGroupColumn(f.model.columnOf(QStringLiteral("Status")));
  const QModelIndex group = groups.index(0, 0);
  EXPECT_EQ(groups.flags(group), Qt::ItemIsEnabled);
  for (int c = 0; c < groups.columnCount(); ++c)
    EXPECT_EQ(groups.index(0, c, group).flags(), modelFlags(groups.index(0, c, group))) << c;
}

// The grid draws its cells as the style draws a view's items: texts aligned each way, in a
// condition's bold font and colours, too long for their cell (elided), empty, with a check
// mark, beside a picture, in selected rows and in the current cell, pixel for pixel.
TEST(ObjectGrid, CellsAreDrawnAsTheStyleDrawsThem) {
  ObjectGrid g;
  ViewLayout l;
  ColumnSetting right = col("Right"), centre = col("Centre"), check = col("Done");
  right.alignment = AlignRight;
  centre.alignment = AlignCentre;
  check.checkMarks = true;
  l.columns = {col("Left"), right, centre, col("Long"), check, col("Icon", IconTextColumn, 0)};
  l.grid.gridlines = 0;
  l.grid.background = Qt::white;
  FormatStyle pending{QStringLiteral("Pending"), true, false, false, QColor(200, 0, 0), QColor(255, 255, 200)};
  l.conditions.push_back({QStringLiteral("Pending"), 0, OpBeginsWith, QStringLiteral("Pending"), {}, pending});
  g.applyLayout(l);
  g.model()->setIconProvider([](int n) {
    QPixmap p(16, 16);
    p.fill(QColor(n, 0, 0));
    return QIcon(p);
  });
  auto rows = std::make_shared<ValueRowSource>(QStringList{QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centre"),
                                                           QStringLiteral("Long"), QStringLiteral("Done"), QStringLiteral("Icon")});
  const QString texts[] = {QStringLiteral("Quality plan"), QStringLiteral("Pending review"), QStringLiteral("Åsa Öberg — ärende"),
                           QString(), QStringLiteral("12,345.50"), QStringLiteral("iiiiWWWW")};
  for (int i = 0; i < 12; ++i) {
    const QString& t = texts[i % 6];
    rows->append({t, i % 4 == 3 ? QString(40, u'W') : QString::number(i * 1013), t, QString(60, u'W') + t, i % 3 == 0 ? QVariant(i % 2 == 0) : QVariant(t),
                  QVariant(i * 20)});
  }
  g.setSource(rows);
  g.resize(900, 320);
  g.show();
  g.table()->setColumnWidth(0, 70);  // the long texts of the first column are elided
  g.selectRow(2);
  g.selectRow(5);
  g.table()->setCurrentIndex(g.table()->model()->index(5, 1));
  const QImage drawn = g.table()->viewport()->grab().toImage();
  QStyledItemDelegate plain;
  QAbstractItemDelegate* own = g.table()->itemDelegate();
  g.table()->setItemDelegate(&plain);
  const QImage styled = g.table()->viewport()->grab().toImage();
  g.table()->setItemDelegate(own);
  ASSERT_EQ(drawn.size(), styled.size());
  for (int row = 0; row < 12; ++row)
    for (int c = 0; c < 6; ++c) {
      const QRect cell = g.table()->visualRect(g.table()->model()->index(row, c)) & drawn.rect();
      EXPECT_EQ(drawn.copy(cell), styled.copy(cell)) << "row " << row << ", column " << c;
    }
}

// Grid lines run along each cell's right and bottom edges, one pixel wide, and the inside of
// the cell keeps the rows' background; without grid lines there are none.
TEST(ObjectGrid, GridLinesRunAlongEachCellsRightAndBottomEdges) {
  const QColor grey(216, 216, 216);
  for (const int gridlines : {1, 0}) {
    ObjectGrid g;
    ViewLayout l;
    l.columns = {col("A"), col("B")};
    l.grid.gridlines = gridlines;
    l.grid.background = Qt::white;
    g.applyLayout(l);
    auto rows = std::make_shared<ValueRowSource>(QStringList{QStringLiteral("A"), QStringLiteral("B")});
    for (int i = 0; i < 3; ++i) rows->append({QString(), QString()});
    g.setSource(rows);
    g.resize(300, 200);
    g.table()->setColumnWidth(0, 60);
    const QImage shot = g.table()->viewport()->grab().toImage();
    for (int row = 0; row < 3; ++row) {
      const QRect cell = g.table()->visualRect(g.table()->model()->index(row, 0));
      ASSERT_EQ(cell.width(), 60);
      const QPoint mid = cell.center();
      SCOPED_TRACE(testing::Message() << "grid lines " << gridlines << ", row " << row);
      const QColor edge = gridlines ? grey : QColor(Qt::white);
      EXPECT_EQ(shot.pixelColor(cell.right(), mid.y()), edge);
      EXPECT_EQ(shot.pixelColor(cell.right(), cell.top()), edge);
      EXPECT_EQ(shot.pixelColor(mid.x(), cell.bottom()), edge);
      EXPECT_EQ(shot.pixelColor(cell.left(), cell.bottom()), edge);
      EXPECT_EQ(shot.pixelColor(cell.right() - 1, mid.y()), QColor(Qt::white));
      EXPECT_EQ(shot.pixelColor(mid.x(), cell.bottom() - 1), QColor(Qt::white));
      EXPECT_EQ(shot.pixelColor(cell.right() + 1, mid.y()), QColor(Qt::white));  // the next cell's inside
    }
  }
}

// The header's sections are drawn in the layout's header colours and font as the style draws a
// header whose sections carry them, and a later layout without a background takes it away.
TEST(ObjectGrid, HeaderSectionsAreDrawnInTheLayoutsColours) {
  ObjectGrid g;
  g.resize(500, 200);
  g.show();
  for (const bool coloured : {true, false, true}) {
    SCOPED_TRACE(coloured ? "coloured" : "plain");
    ViewLayout l;
    l.columns = {col("Id"), col("Name"), col("Modified")};
    l.columns[1].alignment = AlignCentre;
    l.grid.headerFont = QFont(QStringLiteral("Sans"), 11, QFont::Bold);
    l.grid.headerForeground = coloured ? QColor(160, 0, 0) : QColor(Qt::black);
    if (coloured) l.grid.headerBackground = QColor(190, 215, 255);
    g.applyLayout(l);
    QHeaderView* header = g.table()->header();
    for (int c = 0; c < 3; ++c) header->resizeSection(c, 120);

    QStandardItemModel reference(0, 3);
    for (int c = 0; c < 3; ++c)
      for (const int role : {int(Qt::DisplayRole), int(Qt::TextAlignmentRole), int(Qt::FontRole), int(Qt::ForegroundRole),
                             int(Qt::BackgroundRole)})
        reference.setHeaderData(c, Qt::Horizontal, g.model()->headerData(c, Qt::Horizontal, role), role);
    QTreeView plain;
    plain.setModel(&reference);
    plain.resize(500, 200);
    plain.header()->setFont(l.grid.headerFont);
    plain.header()->setStretchLastSection(header->stretchLastSection());
    plain.show();
    for (int c = 0; c < 3; ++c) plain.header()->resizeSection(c, 120);
    ASSERT_EQ(plain.header()->height(), header->height());

    const QImage drawn = header->viewport()->grab().toImage();
    const QImage styled = plain.header()->viewport()->grab().toImage();
    for (int c = 0; c < 3; ++c) {
      const QRect section(header->sectionViewportPosition(c), 0, header->sectionSize(c), header->height());
      // The face, top to bottom beside the section's right edge, and the text's colour (its
      // darkest pixel): where the glyphs fall may differ by a pixel between the headers.
      const auto darkest = [&section](const QImage& image) {
        QColor best = Qt::white;
        for (int x = section.left(); x <= section.right(); ++x)
          for (int y = section.top(); y <= section.bottom(); ++y)
            if (const QColor p = image.pixelColor(x, y); p.value() < best.value()) best = p;
        return best;
      };
      for (int y = section.top(); y <= section.bottom(); ++y)
        EXPECT_EQ(drawn.pixelColor(section.right() - 6, y), styled.pixelColor(section.right() - 6, y)) << "section " << c << ", y " << y;
      const QColor text = darkest(drawn), expected = darkest(styled);
      EXPECT_LE(std::max({std::abs(text.red() - expected.red()), std::abs(text.green() - expected.green()),
                          std::abs(text.blue() - expected.blue())}),
                12)
          << "section " << c << ": " << text.name().toStdString() << " against " << expected.name().toStdString();
    }
    // A point of the section's face away from its text: bluish only when coloured.
    const QColor face = drawn.pixelColor(header->sectionViewportPosition(0) + header->sectionSize(0) - 12, header->height() / 2);
    EXPECT_EQ(face.blue() - face.red() > 20, coloured) << face.name().toStdString();
  }
}

}  // namespace
