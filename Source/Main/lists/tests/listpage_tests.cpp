// The list page offscreen on a fixture installation: a folder of the documents tree listed in
// the grid under the shipped template view, its events and commands, a read-only user's
// refusals, and the shipped views checked against the properties of their modules' objects.
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMimeData>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"

using desktoptest::Installation;

namespace {

std::int32_t insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  ado::Params p;
  for (const QVariant& v : values) p.add(v);
  return ado::Connection(TOV::G.ConnectionString)
      .ExecuteScalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING SeqNumber")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     p)
      .toInt();
}

std::int32_t addFolder(std::int32_t parent, const QString& name) {
  return insert(QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer"},
                {parent, name, 0, 1, 1});
}

// The administrator's run on the installation with one new folder under the documents root.
std::int32_t logOnWithFolder(const Installation& inst, const QString& name) {
  inst.logOnAsAdmin();
  GPROC::gprocLoadProgramGroups();
  return addFolder(1, name);
}

std::int32_t addDocument(std::int32_t folder, const QString& id, int stage, int status, std::int32_t parent = 0) {
  const QDateTime stamp(QDate(2024, 3, 1), QTime(9, 30));
  const std::int32_t seq = insert(
      QStringLiteral("TOVDocument"),
      {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified", "Created",
       "ValidFrom", "DescriptionText"},
      {folder, id, id + QStringLiteral(" procedure"), 1, 1, stage, status, 0, 0, stamp, stamp,
       stage == 2 ? QVariant(stamp) : QVariant(), QStringLiteral("About ") + id});
  ado::Connection(TOV::G.ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {parent ? parent : seq, seq});
  return seq;
}

// Opens Draft documents / Documents / Quality manual as a user clicks through the tree.
QTreeWidgetItem* openQualityManual(frmFolders* folders) {
  QTreeWidgetItem* draft = nullptr;
  for (int i = 0; i < folders->tvwMain()->topLevelItemCount(); ++i)
    if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(folders->tvwMain()->topLevelItem(i))) == 17)
      draft = folders->tvwMain()->topLevelItem(i);
  if (!draft) return nullptr;
  draft->setExpanded(true);
  QTreeWidgetItem* documents = draft->childCount() > 0 ? draft->child(0) : nullptr;
  if (!documents) return nullptr;
  documents->setExpanded(true);
  for (int i = 0; i < documents->childCount(); ++i)
    if (documents->child(i)->text(0) == QStringLiteral("Quality manual")) {
      QTreeWidgetItem* node = documents->child(i);
      folders->tvwMain()->scrollToItem(node);
      QTest::mouseClick(folders->tvwMain()->viewport(), Qt::LeftButton, {},
                        folders->tvwMain()->visualItemRect(node).center());
      QApplication::processEvents();
      return node;
    }
  return nullptr;
}


// The documents group's panel beside the list page, in one window.
class ListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = logOnWithFolder(inst_, QStringLiteral("Quality manual"));
    for (const char* id : {"QM-02", "QM-01", "QM-03"}) docs_ << addDocument(folder_, QString::fromLatin1(id), 1, 0);
    ado::Connection(TOV::G.ConnectionString).Execute(QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {docs_[2]});
    window_.resize(1200, 720);
    auto* layout = new QHBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    folders_ = new frmFolders(&window_);
    folders_->setFixedWidth(260);
    page_ = new lists::ListPage(&window_, &window_);
    folders_->setListPage(page_);
    page_->setFolders(folders_);
    for (const auto& g : TOV::G.ProgramGroups)
      if (g && g->Number == 1) folders_->setProgramGroup(g);
    layout->addWidget(folders_);
    layout->addWidget(page_, 1);
    window_.show();
    QApplication::processEvents();
  }

  QTreeWidgetItem* openFolder() { return openQualityManual(folders_); }

  QString cell(int rowPosition, const QString& key) {
    grid::ObjectGrid* g = page_->grid();
    const int column = g->model()->columnOf(key);
    return g->model()->index(g->recordAt(rowPosition) - 1, column).data().toString();
  }

  Installation inst_;
  QWidget window_;
  frmFolders* folders_ = nullptr;
  lists::ListPage* page_ = nullptr;
  std::int32_t folder_ = 0;
  QList<std::int32_t> docs_;
};

TEST_F(ListWindow, AFolderClickListsItsDocumentsUnderTheTemplateView) {
  QTreeWidgetItem* node = openFolder();
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(node)), folder_);
  EXPECT_EQ(GFUNC::gfuncNodeKeyPermission(GFUNC::nodeKey(node)), 5);
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3);
  // Sorted by Id at first, whatever order the records came in.
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("QM-01"));
  EXPECT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("QM-01 procedure"));
  EXPECT_EQ(cell(3, QStringLiteral("Id")), QStringLiteral("QM-03"));
  EXPECT_EQ(g->model()->headerData(g->model()->columnOf(QStringLiteral("Id")), Qt::Horizontal).toString(), QStringLiteral("Id"));
  EXPECT_EQ(page_->statusText(), QStringLiteral("Quality manual: 3 object(s)"));
  EXPECT_FALSE(page_->noRecordsNotice()->isVisible());
  EXPECT_TRUE(inst_.logLines().contains(QStringLiteral("mprocLoadView 6")));
  EXPECT_TRUE(inst_.logLines().contains(QStringLiteral("mprocLoadView 7")));
  // The awaiting-approval row is red.
  const int status = g->model()->columnOf(QStringLiteral("Status"));
  EXPECT_EQ(qvariant_cast<QColor>(g->model()->index(2, status).data(Qt::ForegroundRole)), QColor(255, 0, 0));

  // Double-click on one row runs "Open"; the reading pane shows that row.
  QStringList tools;
  QObject::connect(page_, &lists::ListPage::toolRequested, [&](const QString& t) { tools << t; });
  QTreeView* table = g->table();
  const QRect second = table->visualRect(table->model()->index(1, 2));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, second.center());
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, second.center());
  EXPECT_EQ(tools, QStringList{QStringLiteral("Open")});
  EXPECT_TRUE(page_->readingPane()->isVisible());
  EXPECT_EQ(page_->dragText(), grid::objectDragText(docs_[0]));

  // Several rows: no drag, the pane hides, the count shows.
  page_->mprocSelectAllItems();
  EXPECT_EQ(g->selectedRows().size(), 3u);
  EXPECT_EQ(page_->statusText(), QStringLiteral("3 selected objects"));
  EXPECT_FALSE(page_->readingPane()->isVisible());
  EXPECT_TRUE(page_->dragText().isEmpty());
  page_->mprocInvertSelection();
  EXPECT_TRUE(g->selectedRows().empty());

  page_->mprocSetCardView(1);
  QApplication::processEvents();
  EXPECT_TRUE(g->isCardView());
  EXPECT_TRUE(g->cards()->isVisible());
  EXPECT_EQ(g->cards()->model()->rowCount(), 3);
  page_->mprocSetCardView(0);
  EXPECT_FALSE(g->isCardView());
}

TEST_F(ListWindow, AHeaderSortKeepsEveryRowOnItsObject) {
  ASSERT_NE(openFolder(), nullptr);
  grid::ObjectGrid* g = page_->grid();
  g->table()->sortByColumn(g->model()->columnOf(QStringLiteral("Id")), Qt::DescendingOrder);
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("QM-03"));
  g->setCurrentRecord(g->recordAt(1));
  g->selectRow(1);
  EXPECT_EQ(page_->dragText(), grid::objectDragText(docs_[2]));
  // Refresh finds the current object again after the list is read anew.
  page_->mprocRefresh(true);
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(com::longOf(com::get(g->model()->source()->object(g->currentRecord()), QStringLiteral("SeqNumber"))), docs_[2]);
}

TEST_F(ListWindow, AnEmptyFolderShowsTheNoticeAndFavouritesAreAddedOnceAndRemovedOnlyThere) {
  const std::int32_t empty = addFolder(folder_, QStringLiteral("Empty"));
  QTreeWidgetItem* node = openFolder();
  ASSERT_NE(node, nullptr);
  node->setExpanded(true);
  ASSERT_EQ(node->childCount(), 1);
  folders_->tvwMain_NodeClick(node->child(0));
  EXPECT_EQ(page_->grid()->rowCount(), 0);
  EXPECT_TRUE(page_->noRecordsNotice()->isVisible());
  EXPECT_EQ(page_->statusText(), QStringLiteral("Empty: 0 object(s)"));

  folders_->tvwMain_NodeClick(node);
  page_->mprocAddToRemoveFromFavorites();
  page_->mprocAddToRemoveFromFavorites();
  ado::Connection c(TOV::G.ConnectionString);
  const auto favourites = [&] { return com::longOf(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders"))); };
  EXPECT_EQ(favourites(), 1);
  // Removing on a main-tree root does nothing.
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(node);
  folders_->tvwMain_NodeClick(root);
  page_->mprocAddToRemoveFromFavorites();
  EXPECT_EQ(favourites(), 1);
  EXPECT_EQ(folders_->tvwMain()->indexOfTopLevelItem(root) >= 0, true);
  ASSERT_EQ(folders_->tvwFavorites()->topLevelItemCount(), 1);
  folders_->tvwFavorites_NodeClick(folders_->tvwFavorites()->topLevelItem(0));
  EXPECT_EQ(page_->grid()->rowCount(), 3);
  page_->mprocAddToRemoveFromFavorites();
  EXPECT_EQ(favourites(), 0);
  EXPECT_EQ(folders_->tvwFavorites()->topLevelItemCount(), 0);
  EXPECT_FALSE(folders_->favoritesActive());
  Q_UNUSED(empty);
}

// A folder tree with a cycle: the walk down stops at a folder already on the path.
TEST_F(ListWindow, AFolderCycleEndsTheWalk) {
  const std::int32_t child = addFolder(folder_, QStringLiteral("Child"));
  ado::Connection(TOV::G.ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"), {child, folder_});
  ado::Connection(TOV::G.ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = 1 WHERE SeqNumber = ?"), {child});
  // Now 1 -> Child -> Quality manual -> Child ...
  QTreeWidgetItem* draft = nullptr;
  for (int i = 0; i < folders_->tvwMain()->topLevelItemCount(); ++i)
    if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(folders_->tvwMain()->topLevelItem(i))) == 17)
      draft = folders_->tvwMain()->topLevelItem(i);
  ASSERT_NE(draft, nullptr);
  draft->setExpanded(true);
  QTreeWidgetItem* n = draft->child(0);
  int depth = 0;
  while (n && depth < 10) {
    n->setExpanded(true);
    n = n->childCount() > 0 && !n->child(0)->text(0).isEmpty() ? n->child(0) : nullptr;
    ++depth;
  }
  EXPECT_EQ(depth, 3);  // Documents, Child, Quality manual; Child again is left out
}

TEST_F(ListWindow, AReadOnlyUserCanNeitherEditInPlaceNorDropAFile) {
  ado::Connection(inst_.appConnectionString()).Execute(QStringLiteral("UPDATE TOVView SET AllowEdit = ? WHERE SeqNumber = 1"), {true});
  QTreeWidgetItem* node = openFolder();
  ASSERT_NE(node, nullptr);
  fixture::TempDir dir;
  QFile file(dir.file(QStringLiteral("Report.docx")));
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("report");
  file.close();
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(file.fileName())});
  QMimeData folderDrop;
  folderDrop.setUrls({QUrl::fromLocalFile(dir.path())});
  EXPECT_TRUE(page_->mbfuncCanDropFiles(&files));
  EXPECT_FALSE(page_->mbfuncCanDropFiles(&folderDrop));
  QMimeData objectText;
  objectText.setText(QStringLiteral("Object12; DROP"));
  EXPECT_FALSE(page_->mbfuncCanDropFiles(&objectText));

  // The same folder seen by a user who may only read it.
  node->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(17, 1, folder_));
  folders_->tvwMain_NodeClick(GFUNC::gfuncRootNode(node));
  folders_->tvwMain_NodeClick(node);
  EXPECT_EQ(page_->permission(), 1);
  EXPECT_FALSE(page_->mbfuncCanDropFiles(&files));
  grid::ObjectListModel* m = page_->grid()->model();
  const QModelIndex name = m->index(0, m->columnOf(QStringLiteral("Name")));
  EXPECT_FALSE(m->flags(name) & Qt::ItemIsEditable);
  EXPECT_FALSE(m->setData(name, QStringLiteral("Changed")));
  const auto names = com::longOf(ado::Connection(TOV::G.ConnectionString)
                                     .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Name = 'Changed'")));
  EXPECT_EQ(names, 0);
  EXPECT_FALSE(page_->statusText().isEmpty());

  // At the edit level the cell is written and saved.
  node->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(17, 3, folder_));
  folders_->tvwMain_NodeClick(GFUNC::gfuncRootNode(node));
  folders_->tvwMain_NodeClick(node);
  EXPECT_TRUE(m->setData(m->index(0, m->columnOf(QStringLiteral("Name"))), QStringLiteral("Changed")));
  EXPECT_EQ(com::longOf(ado::Connection(TOV::G.ConnectionString)
                            .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Name = 'Changed'"))),
            1);
}

// The main window after the log-in: a click on a folder in the navigation pane lists its three
// documents in the grid and the status pane counts them.
TEST(MainWindowList, AFolderClickInTheNavigationPaneListsItsDocuments) {
  Installation inst;
  const std::int32_t folder = logOnWithFolder(inst, QStringLiteral("Quality manual"));
  for (const char* id : {"QM-02", "QM-01", "QM-03"}) addDocument(folder, QString::fromLatin1(id), 1, 0);
  frmMain w;
  w.load();
  w.show();
  w.setWindowState(Qt::WindowNoState);
  w.resize(1280, 760);
  QApplication::processEvents();
  auto* panel = qobject_cast<frmFolders*>(w.mfrmCurrentFolders);
  ASSERT_NE(panel, nullptr);
  ASSERT_NE(openQualityManual(panel), nullptr);
  lists::ListPage* page = w.listPage();
  grid::ObjectGrid* g = page->grid();
  ASSERT_EQ(g->rowCount(), 3);
  const int id = g->model()->columnOf(QStringLiteral("Id"));
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  EXPECT_EQ(g->model()->index(g->recordAt(1) - 1, id).data().toString(), QStringLiteral("QM-01"));
  EXPECT_EQ(g->model()->index(g->recordAt(2) - 1, name).data().toString(), QStringLiteral("QM-02 procedure"));
  EXPECT_EQ(w.pane(QStringLiteral("Help"))->text(), QStringLiteral("Quality manual: 3 object(s)"));
  EXPECT_EQ(w.mbUserPermissions, 5);
  QStringList tools;
  QObject::connect(page, &lists::ListPage::toolRequested, [&](const QString& t) { tools << t; });
  QTreeView* table = g->table();
  const QPoint row = table->visualRect(table->model()->index(0, name)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
  EXPECT_EQ(tools, QStringList{QStringLiteral("Open")});
  QApplication::processEvents();
  desktoptest::saveScreenshot(&w, QStringLiteral("lists-document-list"));
  page->mprocSetCardView(1);
  QApplication::processEvents();
  EXPECT_TRUE(g->cards()->isVisible());
  EXPECT_EQ(g->cards()->model()->rowCount(), 3);
  desktoptest::saveScreenshot(&w, QStringLiteral("lists-card-view"));
}

// Every field of a shipped view names a property that the objects of its module carry.
TEST(ShippedViews, EveryFieldNamesAPropertyOfTheModulesObjects) {
  Installation inst;
  const std::int32_t folder = logOnWithFolder(inst, QStringLiteral("F"));
  addDocument(folder, QStringLiteral("D-1"), 1, 0);
  const std::int32_t first = addDocument(folder, QStringLiteral("A-1"), 2, 0);
  addDocument(folder, QStringLiteral("A-2"), 2, 0, first);
  ado::Recordset views;
  views.setCursorLocation(ado::adUseClient);
  views.Open(QStringLiteral("SELECT SeqNumber, ProgramFolder FROM TOVView WHERE TOVUser = 1 ORDER BY SeqNumber"),
             inst.appConnectionString(), ado::adOpenStatic, ado::adLockReadOnly);
  int checked = 0;
  for (; !views.Eof(); views.MoveNext()) {
    const int programId = com::longOf(views.value(QStringLiteral("ProgramFolder")));
    SCOPED_TRACE(programId);
    const auto program = GFUNC::gfuncFindProgram(static_cast<std::uint8_t>(programId));
    ASSERT_TRUE(program && !program->Application.isNothing());
    QTreeWidgetItem root;
    GFUNC::setNodeTag(&root, GFUNC::NodeTag{program, {}, nullptr});
    QObject* rootFolder = GFUNC::gfuncGetProgramFolder(&root);
    ASSERT_NE(rootFolder, nullptr);
    QObject* folders = com::toObject(com::get(rootFolder, QStringLiteral("Folders")));
    QObject* f = com::toObject(com::call(folders, QStringLiteral("FindFolder"), {programId == 2 ? 1 : folder}));
    ASSERT_NE(f, nullptr);
    const auto entries = lists::viewList(com::toObject(program->Application.get(QStringLiteral("Views"))), 0, {});
    ASSERT_FALSE(entries.empty());
    program->Application.put(QStringLiteral("CurrentView"), entries.front().collectionIndex);
    QObject* objects = com::toObject(com::get(f, QStringLiteral("Objects")));
    com::call(objects, QStringLiteral("View"), {com::fromObject(program->Application.get())});
    ASSERT_GT(com::longOf(com::get(objects, QStringLiteral("Count"))), 0);
    QObject* bag = com::toObject(com::get(com::toObject(com::call(objects, QStringLiteral("Item"), {1})), QStringLiteral("TOVProperties")));
    ado::Recordset fields;
    fields.setCursorLocation(ado::adUseClient);
    fields.Open(QStringLiteral("SELECT Name FROM TOVViewField WHERE TOVView = ? AND TOVUser = 1"), inst.appConnectionString(),
                ado::adOpenStatic, ado::adLockReadOnly, {com::longOf(views.value(QStringLiteral("SeqNumber")))});
    ASSERT_GT(fields.RecordCount(), 0);
    for (; !fields.Eof(); fields.MoveNext()) {
      const QString name = com::textOf(fields.value(QStringLiteral("Name")));
      EXPECT_TRUE(com::toBool(com::call(bag, QStringLiteral("PropertyExists"), {name}))) << name.toStdString();
    }
    ++checked;
  }
  EXPECT_EQ(checked, 5);
}

}  // namespace
