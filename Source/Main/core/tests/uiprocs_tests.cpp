// The shared look-and-behave procedures: control colours, list sorting, the unread-news count
// and the favourite folders on a real data database.
#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/uiprocs.h"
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

TEST(ListViews, EveryClickReversesTheOrder) {
  QTreeWidget list;
  list.setColumnCount(2);
  for (const char* name : {"b", "c", "a"}) new QTreeWidgetItem(&list, {QLatin1String(name), QString()});
  GPROC::gprocSortListView(&list, 0);  // from the first ascending state: descending
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("c"));
  GPROC::gprocSortListView(&list, 0);
  EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("a"));
  GPROC::gprocSortListView(&list, 1);  // another column after an ascending sort: descending
  EXPECT_EQ(list.sortColumn(), 1);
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

TEST(Favorites, OncePerUserAndModuleWithTheRegistrationIcon) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  FakeFolder folder;
  folder.folderType = 1;
  GPROC::gprocAddFavoriteFolder(20, &folder, 24);
  GPROC::gprocAddFavoriteFolder(20, &folder, 24);
  folder.folderType = 0;
  GPROC::gprocAddFavoriteFolder(17, &folder, 21);
  ado::Connection c(TOV::G.ConnectionString);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders WHERE Folder = 7")).toInt(), 2);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT Icon FROM TOVMyFavoriteFolders WHERE ProgramId = 20")).toInt(), 165);
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT Icon FROM TOVMyFavoriteFolders WHERE ProgramId = 17")).toInt(), 21);
}

}  // namespace

#include "uiprocs_tests.moc"
