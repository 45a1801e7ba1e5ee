// The shared look-and-behave procedures: control colours, list views and their header
// pictures, the unread-news count and the favourite folders on a real data database.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QListView>
#include <QTabWidget>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/program.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"

namespace {

class FakeFolder : public QObject {
  Q_OBJECT
  Q_PROPERTY(int SeqNumber MEMBER seqNumber)
  Q_PROPERTY(int FolderType MEMBER folderType)
  Q_PROPERTY(QString Name MEMBER name)
 public:
  Q_INVOKABLE int GetNumberOfUnreadNews(bool) { return unread; }
  int seqNumber = 7, folderType = 0, unread = 3;
  QString name = QStringLiteral("Company news");
};

TEST(FormControls, TakeTheirColoursByKind) {
  QWidget window;
  auto* header = new QLabel(&window);
  header->setObjectName(QStringLiteral("lblHeader"));
  auto* plain = new QLabel(&window);
  plain->setAutoFillBackground(true);
  auto* tabs = new QTabWidget(&window);
  tabs->addTab(new QWidget, QStringLiteral("General"));
  auto* frame = new QFrame(&window);
  auto* preview = new QFrame(&window);
  preview->setObjectName(QStringLiteral("frPreview"));
  const QColor app(200, 220, 240);
  GPROC::ApplicationBackColor() = app;
  GPROC::gprocColorFormControls(&window);
  EXPECT_EQ(header->palette().color(QPalette::Window), QColor(Qt::white));
  EXPECT_FALSE(plain->autoFillBackground());
  EXPECT_EQ(tabs->widget(0)->palette().color(QPalette::Window), app);
  EXPECT_TRUE(tabs->widget(0)->autoFillBackground());
  EXPECT_EQ(frame->palette().color(QPalette::Window), app);
  EXPECT_NE(preview->palette().color(QPalette::Window), app);
}

// The view styles of the design on Qt's two kinds of list.
TEST(ListViews, TheViewStyleSetsModeAndIconSize) {
  QListView icons;
  const struct {
    std::int16_t view;
    QListView::ViewMode mode;
    int size;
  } cases[] = {{GPROC::lvwIcon, QListView::IconMode, 32},
               {GPROC::lvwSmallIcon, QListView::IconMode, 16},
               {GPROC::lvwList, QListView::ListMode, 16}};
  for (const auto& c : cases) {
    GPROC::gprocInitListView(&icons, c.view);
    EXPECT_EQ(icons.viewMode(), c.mode) << c.view;
    EXPECT_EQ(icons.iconSize(), QSize(c.size, c.size)) << c.view;
  }
  QTreeWidget report;
  GPROC::gprocInitListView(&report, GPROC::lvwIcon);  // a tree view is the report whatever is asked
  EXPECT_EQ(report.iconSize(), QSize(16, 16));
}

// Header images count from 0 into the small icons; 0 and an index without a picture show none.
// The sort arrow is found by its icon's exact name.
TEST(ListViews, HeaderImagesAndTheSortArrowComeFromTheLoadedIcons) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  IconStore::instance().mprocLoadIcons(inst.appConnectionString(), TOV::installation().ResourcesPath);
  EXPECT_EQ(GOBJECTS::gfuncIconIndex(QStringLiteral("Sort Ascending")), 150);
  EXPECT_EQ(GOBJECTS::gfuncIconIndex(QStringLiteral("sort ascending")), -1);
  const auto sameAs = [](const QIcon& icon, int n) {
    return !icon.isNull() && icon.pixmap(16).toImage() == GFUNC::gfuncImageListPicture(n, true).toImage();
  };
  QTreeWidget list;
  list.setColumnCount(3);
  for (const char* name : {"b", "c", "a"}) new QTreeWidgetItem(&list, {QString(), QString(), QLatin1String(name)});
  GPROC::gprocSetHeaderImage(&list, 1, 149);
  EXPECT_TRUE(sameAs(list.headerItem()->icon(1), 150));
  GPROC::gprocSetHeaderImage(&list, 1, 0);
  EXPECT_TRUE(list.headerItem()->icon(1).isNull());
  GPROC::gprocSetHeaderImage(&list, 1, -2);
  EXPECT_TRUE(list.headerItem()->icon(1).isNull());
  GPROC::gprocSetHeaderImage(&list, 3, 149);  // no such column: nothing happens
  EXPECT_TRUE(GFUNC::gfuncImageListPicture(9999, true).isNull());

  // A clicked column: the order turns at every click, the first one descending, and only the
  // sorted column shows its arrow ("Sort Descending" is icon 151).
  const auto order = [&](int c) {
    QString s;
    for (int r = 0; r < list.topLevelItemCount(); ++r) s += list.topLevelItem(r)->text(c);
    return s;
  };
  new QTreeWidgetItem(&list, {QStringLiteral("z")});
  GPROC::gprocSortListView(&list, 2);
  EXPECT_EQ(order(2), QStringLiteral("cba"));
  EXPECT_EQ(GPROC::SortColumn(), 2);
  EXPECT_TRUE(sameAs(list.headerItem()->icon(2), 151));
  EXPECT_TRUE(list.headerItem()->icon(1).isNull());
  GPROC::gprocSortListView(&list, 2);
  EXPECT_EQ(order(2), QStringLiteral("abc"));
  EXPECT_TRUE(sameAs(list.headerItem()->icon(2), 150));
  GPROC::gprocSortListView(&list, 0);  // another column also turns the order
  EXPECT_EQ(order(0), QStringLiteral("z"));
  EXPECT_TRUE(list.headerItem()->icon(2).isNull());
  EXPECT_TRUE(sameAs(list.headerItem()->icon(0), 151));
}

TEST(UnreadNews, TheNodeShowsTheCountInBold) {
  QTreeWidget tree;
  auto* node = new QTreeWidgetItem(&tree, {QStringLiteral("x")});
  FakeFolder news;
  GPROC::gprocShowUnreadNews(node, &news, 27);
  EXPECT_EQ(node->text(0), QStringLiteral("Company news (3)"));
  EXPECT_TRUE(node->font(0).bold());
  news.unread = 0;
  GPROC::gprocShowUnreadNews(node, &news, 27);
  EXPECT_EQ(node->text(0), QStringLiteral("Company news"));
  EXPECT_FALSE(node->font(0).bold());
  GPROC::gprocShowUnreadNews(node, &news, 17);  // another module: untouched
  EXPECT_EQ(node->text(0), QStringLiteral("Company news"));
}

// The favourite takes the picture of the root of the node's tree: the module's node shows its
// program's icon.
TEST(Favorites, OncePerUserAndModuleWithTheRegistrationIcon) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  QTreeWidget tree;
  auto program = std::make_shared<TOV::Program>();
  program->Icon = 21;
  auto* root = new QTreeWidgetItem(&tree, {QStringLiteral("Draft documents")});
  GFUNC::setNodeTag(root, GFUNC::NodeTag{program, {}, nullptr});
  auto* node = new QTreeWidgetItem(new QTreeWidgetItem(root), {QStringLiteral("Folder")});
  FakeFolder folder;
  folder.folderType = 1;
  GPROC::gprocAddFavoriteFolder(20, &folder, node);
  GPROC::gprocAddFavoriteFolder(20, &folder, node);
  folder.folderType = 0;
  GPROC::gprocAddFavoriteFolder(17, &folder, node);
  ado::Connection c(TOV::logOn().ConnectionString);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders WHERE Folder = 7")).toInt(), 2);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT Icon FROM TOVMyFavoriteFolders WHERE ProgramId = 20")).toInt(), 165);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT Icon FROM TOVMyFavoriteFolders WHERE ProgramId = 17")).toInt(), 21);
}

}  // namespace

#include "uiprocs_tests.moc"
