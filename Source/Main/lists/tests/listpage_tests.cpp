// The list page offscreen on a fixture installation: a folder of the documents tree listed in
// the grid under the shipped template view, its events and commands, a read-only user's
// refusals, and the shipped views checked against the properties of their modules' objects.
#include <QApplication>
#include <cstring>
#include <QComboBox>
#include <QDialog>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QMimeData>
#include <QPointer>
#include <QTest>
#include <QThread>
#include <QTreeWidget>
#include <QUrl>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/lists/taskpanel.h"
#include "Source/Main/grid/readingpane.h"
#include "platform/com/registry.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmselectfilepath.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/gridcodes.h"
#include "Source/Main/grid/proxies.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/lists/frmfilter.h"
#include "Source/Main/lists/frmpickregistration.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/adox/catalog.h"
#include "server/common/registrationviewsql.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"

using desktoptest::Installation;

namespace {

std::int32_t insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  ado::Params p;
  for (const QVariant& v : values) p.add(v);
  return ado::Connection(TOV::logOn().ConnectionString)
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
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {parent ? parent : seq, seq});
  return seq;
}

// Opens Draft documents (or the program's own root) / Documents / Quality manual as a user
// clicks through the tree.
QTreeWidgetItem* openQualityManual(frmFolders* folders, std::uint8_t program = 17) {
  QTreeWidgetItem* draft = nullptr;
  for (int i = 0; i < folders->tvwMain()->topLevelItemCount(); ++i)
    if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(folders->tvwMain()->topLevelItem(i))) == program)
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


// A small file of that name in the folder; its path.
QString writeFile(const fixture::TempDir& dir, const QString& name) {
  QFile file(dir.file(name));
  EXPECT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("report");
  return file.fileName();
}

// The child of that name, the node expanded first.
QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

// The documents group's panel beside the list page, in one window.
class ListWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_ = logOnWithFolder(inst_, QStringLiteral("Quality manual"));
    for (const char* id : {"QM-02", "QM-01", "QM-03"}) docs_ << addDocument(folder_, QString::fromLatin1(id), 1, 0);
    ado::Connection(TOV::logOn().ConnectionString).Execute(QStringLiteral("UPDATE TOVDocument SET Status = 3 WHERE SeqNumber = ?"), {docs_[2]});
    window_.resize(1200, 720);
    auto* layout = new QHBoxLayout(&window_);
    layout->setContentsMargins(0, 0, 0, 0);
    folders_ = new frmFolders(&window_);
    folders_->setFixedWidth(260);
    page_ = new lists::ListPage(nullptr, &window_);
    folders_->setListPage(page_);
    page_->setFolders(folders_);
    for (const auto& g : TOV::logOn().ProgramGroups)
      if (g && g->Number == programGroup()) folders_->setProgramGroup(g);
    layout->addWidget(folders_);
    layout->addWidget(page_, 1);
    window_.show();
    QApplication::processEvents();
  }

  // The navigation group the panel shows: the documents' group.
  virtual std::int16_t programGroup() const { return 1; }
  QTreeWidgetItem* openFolder() { return openQualityManual(folders_); }

  // Clicks the registration folder of that name under the registrations root; no message may
  // come up on the way.
  QTreeWidgetItem* openRegistrationFolder(const QString& name) {
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < folders_->tvwMain()->topLevelItemCount(); ++i)
      if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(folders_->tvwMain()->topLevelItem(i))) == 60)
        root = folders_->tvwMain()->topLevelItem(i);
    QTreeWidgetItem* node = root ? childNamed(root, name) : nullptr;
    if (!node) return nullptr;
    QString message;
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
    folders_->tvwMain_NodeClick(node);
    desktoptest::cancelModalHandlers();
    EXPECT_TRUE(message.isEmpty()) << message.toStdString();
    return node;
  }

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

TEST_F(ListWindow, TheStatusColumnShowsTheStatusTextOfItsList) {
  const std::int32_t fresh = addDocument(folder_, QStringLiteral("QM-04"), 1, 0);
  ado::Connection(TOV::logOn().ConnectionString).Execute(QStringLiteral("UPDATE TOVDocument SET Status = NULL WHERE SeqNumber = ?"), {fresh});
  addDocument(folder_, QStringLiteral("QM-05"), 2, 0);  // approved
  ASSERT_NE(openFolder(), nullptr);
  ASSERT_EQ(page_->grid()->rowCount(), 4);
  EXPECT_EQ(cell(1, QStringLiteral("Status")), QStringLiteral("Draft"));
  EXPECT_EQ(cell(3, QStringLiteral("Status")), QStringLiteral("Draft - Sent to approval"));
  EXPECT_EQ(cell(4, QStringLiteral("Status")), QStringLiteral("Draft"));  // a new draft without a Status
  // The condition on the stored value still marks the row awaiting approval.
  grid::ObjectGrid* g = page_->grid();
  const int status = g->model()->columnOf(QStringLiteral("Status"));
  EXPECT_EQ(qvariant_cast<QColor>(g->model()->index(g->recordAt(3) - 1, status).data(Qt::ForegroundRole)), QColor(255, 0, 0));

  ASSERT_NE(openQualityManual(folders_, 19), nullptr);
  ASSERT_EQ(page_->grid()->rowCount(), 1);
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("QM-05"));
  EXPECT_EQ(cell(1, QStringLiteral("Status")), QStringLiteral("Approved"));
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
  ado::Connection c(TOV::logOn().ConnectionString);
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
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"), {child, folder_});
  ado::Connection(TOV::logOn().ConnectionString)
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
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(writeFile(dir, QStringLiteral("Report.docx")))});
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
  const auto names = com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                                     .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Name = 'Changed'")));
  EXPECT_EQ(names, 0);
  EXPECT_FALSE(page_->statusText().isEmpty());

  // At the edit level the cell is written and saved.
  node->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(17, 3, folder_));
  folders_->tvwMain_NodeClick(GFUNC::gfuncRootNode(node));
  folders_->tvwMain_NodeClick(node);
  EXPECT_TRUE(m->setData(m->index(0, m->columnOf(QStringLiteral("Name"))), QStringLiteral("Changed")));
  EXPECT_EQ(com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                            .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Name = 'Changed'"))),
            1);
}

// A file dropped on the folder becomes a new document there, opened in the object window.
TEST_F(ListWindow, AFileDroppedOnTheFolderOpensItsNewDocumentInTheObjectWindow) {
  ASSERT_NE(openFolder(), nullptr);
  fixture::TempDir dir;
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(writeFile(dir, QStringLiteral("Report.txt")))});
  QString opened, message;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
    message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    opened = window->findChild<QLineEdit*>(QStringLiteral("txtName"))->text();
    static_cast<QDialog*>(window)->reject();
  });
  emit page_->grid()->dropped(&files);
  EXPECT_TRUE(message.isEmpty()) << message.toStdString();
  EXPECT_EQ(opened, QStringLiteral("Report"));
  EXPECT_EQ(page_->grid()->rowCount(), 4);
}

// A registration folder under the registrations root with a valid data structure, its table of
// three registrations and two shared views (user 1): one of three fields, one of the notes.
struct RegistrationFolder {
  std::int32_t folder = 0, structure = 0, view = 0;
};

RegistrationFolder addRegistrationFolder() {
  RegistrationFolder r;
  const QDateTime past = QDateTime::currentDateTime().addDays(-2);
  r.folder = insert(QStringLiteral("TOVDocumentFolder"),
                    {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer", "Created", "Modified", "CreatedBy", "ModifiedBy"},
                    {2, QStringLiteral("Complaints"), 1, 1, 1, past, past, QStringLiteral("1: Admin"), QStringLiteral("1: Admin")});
  r.structure = insert(QStringLiteral("TOVDocument"),
                       {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified",
                        "Created", "ValidFrom"},
                       {r.folder, QStringLiteral("DS-1"), QStringLiteral("Complaint form"), 1, 1, 2, 0, 2, 0, past, past, past});
  ado::Connection data(TOV::logOn().ConnectionString);
  data.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {r.structure, r.structure});
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(r.folder).arg(r.structure);
  adox::TableDef t{table, {}, {}};
  t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
  for (const char* c : {"JXParent", "JXStatus", "JXStep", "JXCreatedBySeqNumber", "JXSubmittedBySeqNumber", "JXResponsible",
                        "JXDynamicParent", "JXWorkflowNumber", "JXNotifyApprover", "JXFormSeqNumber"})
    t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
  for (const char* c : {"JXActive", "JXDraft"}) t.columns.push_back({QLatin1String(c), ado::adBoolean, 0, false, false, false});
  t.columns.push_back({QStringLiteral("JXSubmittedDate"), ado::adDate, 0, true, false, {}});
  t.columns.push_back({QStringLiteral("Note"), ado::adVarWChar, 100, true, false, {}});
  adox::Catalog(TOV::logOn().ConnectionString).createTable(t);
  const QDateTime submitted(QDate(2024, 5, 1), QTime(8, 0));
  int n = 0;
  for (const char* note : {"two", "one", "three"}) {
    const int day = QByteArray(note) == "one" ? 1 : QByteArray(note) == "two" ? 2 : 3;
    const std::int32_t seq = insert(table, {"JXStatus", "JXStep", "JXActive", "JXDraft", "JXWorkflowNumber", "JXFormSeqNumber",
                                            "JXSubmittedDate", "Note"},
                                    {1, 2, true, false, 1, 0, submitted.addDays(day), QString::fromLatin1(note)});
    data.Execute(QStringLiteral("UPDATE %1 SET JXParent = ? WHERE SeqNumber = ?").arg(table), {seq, seq});
    ++n;
  }
  r.view = insert(QStringLiteral("TOVView"), {"ProgramFolder", "TOVUser", "ViewPosition", "Name", "Caption", "Viewer", "ObjectSQL"},
                  {r.structure, 1, 1, QStringLiteral("V1"), QStringLiteral("All complaints"), false,
                   server::registration::viewObjectSql(server::registration::ViewKind::AllRegistrations, table)});
  // Note: stored alignment 1; State: a system field, stored alignment 2.
  const QStringList columns{"TOVView", "TOVUser", "FieldPosition", "Name", "Caption", "Description", "SystemField", "Alignment",
                            "ColumnType", "EditType", "SortType", "Visible", "AllowSizing", "ShowInCardView", "ExcludeFrom"};
  insert(QStringLiteral("TOVViewField"), columns,
         {r.view, 1, 1, QStringLiteral("JXSubmittedDate"), QStringLiteral("Submitted"), QVariant(), false, 0, 0, 0, 2, true, true, true, 0});
  insert(QStringLiteral("TOVViewField"), columns,
         {r.view, 1, 2, QStringLiteral("Note"), QStringLiteral("Note"), QStringLiteral("What happened"), false, 1, 0, 0, 1, true, true, true, 0});
  insert(QStringLiteral("TOVViewField"), columns,
         {r.view, 1, 3, QStringLiteral("JXStatus"), QStringLiteral("State"), QVariant(), true, 2, 0, 0, 1, true, true, false, 0});
  // A second view of the same data structure: the notes alone, centred.
  const std::int32_t second =
      insert(QStringLiteral("TOVView"), {"ProgramFolder", "TOVUser", "ViewPosition", "Name", "Caption", "Viewer", "ObjectSQL"},
             {r.structure, 1, 2, QStringLiteral("V2"), QStringLiteral("Notes only"), false,
              server::registration::viewObjectSql(server::registration::ViewKind::AllRegistrations, table)});
  insert(QStringLiteral("TOVViewField"), columns,
         {second, 1, 1, QStringLiteral("Note"), QStringLiteral("Remark"), QVariant(), false, 2, 0, 0, 1, true, true, true, 0});
  return r;
}

// A registration folder lists its rows under its data structure's view, shared by all users.
TEST_F(ListWindow, ARegistrationFolderListsItsRegistrationsUnderItsDataStructuresView) {
  const RegistrationFolder reg = addRegistrationFolder();
  QTreeWidgetItem* node = openRegistrationFolder(QStringLiteral("Complaints"));
  ASSERT_NE(node, nullptr);
  grid::ObjectGrid* g = page_->grid();
  grid::ObjectListModel* m = g->model();
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_EQ(page_->views().size(), 2u);
  EXPECT_EQ(page_->views().front().caption, QStringLiteral("All complaints"));
  EXPECT_EQ(page_->views().back().caption, QStringLiteral("Notes only"));
  EXPECT_EQ(page_->views().front().seqNumber, reg.view);
  const int submitted = m->columnOf(QStringLiteral("JXSubmittedDate"));
  const int note = m->columnOf(QStringLiteral("Note"));
  const int state = m->columnOf(QStringLiteral("JXStatus"));
  ASSERT_GE(submitted, 0);
  EXPECT_EQ(m->headerData(submitted, Qt::Horizontal).toString(), QStringLiteral("Submitted"));
  EXPECT_EQ(m->headerData(state, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral(" (System field)"));
  EXPECT_EQ(m->headerData(note, Qt::Horizontal, Qt::ToolTipRole).toString(), QStringLiteral("What happened"));
  // Stored alignments read as the format dialog writes them: 1 right, 2 centred.
  EXPECT_EQ(m->layout().columns[static_cast<size_t>(note)].alignment, grid::AlignRight);
  EXPECT_EQ(m->layout().columns[static_cast<size_t>(state)].alignment, grid::AlignCentre);
  EXPECT_EQ(qvariant_cast<QColor>(m->index(0, state).data(Qt::ForegroundRole)), QColor(255, 0, 0));
  // Sorted by the submission date at first.
  EXPECT_EQ(m->index(g->recordAt(1) - 1, note).data().toString(), QStringLiteral("one"));
  EXPECT_EQ(m->index(g->recordAt(3) - 1, note).data().toString(), QStringLiteral("three"));
  EXPECT_EQ(page_->statusText(), QStringLiteral("Complaints: 3 object(s)"));
  const QStringList log = inst_.logLines();
  const qsizetype begin = log.lastIndexOf(QStringLiteral("Beginning of mprocLoadRegistrationView"));
  ASSERT_GE(begin, 0);
  EXPECT_EQ(log.mid(begin, 8), (QStringList{QStringLiteral("Beginning of mprocLoadRegistrationView"),
                                            QStringLiteral("Beginning of gprocPopulateRegistationViews"),
                                            QStringLiteral("End of gprocPopulateRegistationViews"), QStringLiteral("4"),
                                            QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("8"),
                                            QStringLiteral("End of mprocRegistrationLoadView")}));

  // The filter lists the matching rows and shows the label; removing it lists them all again.
  auto* label = page_->findChild<QLabel*>(QStringLiteral("ssFilterApplied"));
  page_->setRegistrationFilter(QStringLiteral("Note = 'two'"));
  page_->mprocRefresh(true);
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("(Filter Applied)"));
  page_->mprocRemoveFilter();
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_FALSE(label->isVisible());
  // Choosing the view again opens the same node anew under it.
  page_->selectView(0);
  EXPECT_EQ(page_->currentNode(), node);
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_EQ(m->columnOf(QStringLiteral("Note")), note);
  // The second view lays out its own column over the same rows; a filter set under the view
  // stays with the data structure and shows the label there too.
  page_->selectView(1);
  EXPECT_EQ(page_->currentNode(), node);
  ASSERT_EQ(m->columnCount(), 1);
  EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Remark"));
  EXPECT_EQ(m->layout().columns[0].alignment, grid::AlignCentre);
  EXPECT_EQ(g->rowCount(), 3);
  page_->setRegistrationFilter(QStringLiteral("Note LIKE '*o*'"), reg.structure);
  page_->mprocRefresh(true);
  EXPECT_EQ(g->rowCount(), 2);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(m->columnCount(), 1);
}

// A registration folder without a data structure: the placeholder view, default settings, no
// columns and no rows.
TEST_F(ListWindow, ARegistrationFolderWithoutADataStructureListsNothing) {
  insert(QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer"},
         {2, QStringLiteral("Empty form"), 1, 1, 1});
  QTreeWidgetItem* node = openRegistrationFolder(QStringLiteral("Empty form"));
  ASSERT_NE(node, nullptr);
  EXPECT_EQ(page_->views().size(), 1u);
  EXPECT_EQ(page_->grid()->model()->columnCount(), 0);
  EXPECT_EQ(page_->grid()->rowCount(), 0);
  EXPECT_TRUE(page_->noRecordsNotice()->isVisible());
}

// The former data structures of a folder: the pick lists those no longer drafts with their
// tables' counts (a stored table name that breaks the name rule is never counted), and the
// chosen one is listed under the label of a former registration.
TEST_F(ListWindow, APickedFormerDataStructureIsListedUnderItsOwnLabel) {
  const RegistrationFolder reg = addRegistrationFolder();
  const QDateTime old = QDateTime::currentDateTime().addYears(-1);
  const std::int32_t former =
      insert(QStringLiteral("TOVDocument"),
             {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified", "Created",
              "ValidFrom", "Approved", "RegistrationTable"},
             {reg.folder, QStringLiteral("DS-0"), QStringLiteral("Complaint form"), 0, 1, 3, 0, 2, 0, old, old, old, old,
              QStringLiteral("x; DROP TABLE TOVUser")});
  insert(QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer"},
         {2, QStringLiteral("Empty form"), 1, 1, 1});
  QTreeWidgetItem* node = openRegistrationFolder(QStringLiteral("Complaints"));
  ASSERT_NE(node, nullptr);
  lists::frmPickRegistration pick;
  pick.mprocSetFolder(GFUNC::gfuncGetProgramFolder(node));
  pick.show();
  QApplication::processEvents();
  grid::ObjectGrid* list = pick.list();
  ASSERT_EQ(list->rowCount(), 2);
  // With no choice before, the last line is chosen.
  EXPECT_EQ(list->currentRow(), 2);
  const auto labels = [&] {
    return QStringList{pick.findChild<QLabel*>(QStringLiteral("lblTable"))->text(),
                       pick.findChild<QLabel*>(QStringLiteral("lblCount"))->text()};
  };
  EXPECT_EQ(labels(), (QStringList{QString(), QString()}));
  int current = 0;
  int stored = 0;
  for (int r = 1; r <= list->rowCount(); ++r)
    (list->viewIndexOfRow(r).data().toString() == QLatin1String("1") ? current : stored) = r;
  ASSERT_TRUE(current && stored);
  QTreeView* table = list->table();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(list->viewIndexOfRow(current)).center());
  EXPECT_EQ(labels(), (QStringList{QStringLiteral("TOVRegistrationX%1Y%2").arg(reg.folder).arg(reg.structure),
                                   QStringLiteral("Number of records: 3")}));
  desktoptest::saveScreenshot(&pick, QStringLiteral("find-pick-registration"));
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, table->visualRect(list->viewIndexOfRow(stored)).center());
  EXPECT_EQ(labels(), (QStringList{QStringLiteral("x; DROP TABLE TOVUser"), QString()}));
  desktoptest::click(&pick, QStringLiteral("cmdClose"));
  EXPECT_EQ(pick.mlSelectedRegistration, former);
  EXPECT_GT(ado::Connection(TOV::logOn().ConnectionString).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUser")).toInt(), 0);

  page_->loadPreviousRegistration(former);
  auto* label = page_->findChild<QLabel*>(QStringLiteral("ssFilterApplied"));
  EXPECT_EQ(page_->dataStructure(), former);
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("Former approved registration"));
  // Another folder shows its own valid data structure again.
  ASSERT_NE(openRegistrationFolder(QStringLiteral("Empty form")), nullptr);
  EXPECT_EQ(page_->mlSelectedRegistration, 0);
  EXPECT_FALSE(label->isVisible());
}

// A registration folder of five claims, with a text and a whole-number column beside the
// state, and one shared view of them (and of an uncaptioned column that the filter does not offer).
std::int32_t addClaimsFolder() {
  const std::int32_t folder = insert(QStringLiteral("TOVDocumentFolder"), {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer"},
                                     {2, QStringLiteral("Claims"), 1, 1, 1});
  const QDateTime past = QDateTime::currentDateTime().addDays(-2);
  const std::int32_t structure =
      insert(QStringLiteral("TOVDocument"),
             {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified", "Created", "ValidFrom"},
             {folder, QStringLiteral("DS-2"), QStringLiteral("Claim form"), 1, 1, 2, 0, 2, 0, past, past, past});
  ado::Connection data(TOV::logOn().ConnectionString);
  data.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {structure, structure});
  const QString table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder).arg(structure);
  adox::TableDef t{table, {}, {}};
  t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
  for (const char* c : {"JXParent", "JXStatus", "JXStep", "JXWorkflowNumber", "JXFormSeqNumber", "Amount"})
    t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
  for (const char* c : {"JXActive", "JXDraft"}) t.columns.push_back({QLatin1String(c), ado::adBoolean, 0, false, false, false});
  t.columns.push_back({QStringLiteral("JXSubmittedDate"), ado::adDate, 0, true, false, {}});
  t.columns.push_back({QStringLiteral("Name"), ado::adVarWChar, 100, true, false, {}});
  adox::Catalog(TOV::logOn().ConnectionString).createTable(t);
  const struct {
    int status;
    const char* name;
  } rows[] = {{2, "alpha"}, {1, "o'kay"}, {0, "book"}, {3, "O'K corral"}, {1, "ok"}};
  int day = 0;
  for (const auto& r : rows) {
    const std::int32_t seq = insert(table, {"JXStatus", "JXStep", "JXActive", "JXDraft", "JXWorkflowNumber", "JXFormSeqNumber",
                                            "JXSubmittedDate", "Name", "Amount"},
                                    {r.status, 1, true, false, 1, 0, past.addDays(++day - 10), QString::fromUtf8(r.name), day});
    data.Execute(QStringLiteral("UPDATE %1 SET JXParent = ? WHERE SeqNumber = ?").arg(table), {seq, seq});
  }
  const std::int32_t view =
      insert(QStringLiteral("TOVView"), {"ProgramFolder", "TOVUser", "ViewPosition", "Name", "Caption", "Viewer", "ObjectSQL"},
             {structure, 1, 1, QStringLiteral("V1"), QStringLiteral("All claims"), false,
              server::registration::viewObjectSql(server::registration::ViewKind::AllRegistrations, table)});
  const QStringList columns{"TOVView", "TOVUser", "FieldPosition", "Name", "Caption", "SystemField", "Alignment", "ColumnType",
                            "EditType", "SortType", "Visible", "AllowSizing", "ShowInCardView", "ExcludeFrom", "DisplayWidth"};
  int position = 0;
  for (const auto& [name, caption] : {std::pair{"JXStatus", "State"}, std::pair{"Name", "Claimant"},
                                      std::pair{"Amount", "Amount"}, std::pair{"JXStep", ""}})
    insert(QStringLiteral("TOVViewField"), columns,
           {view, 1, ++position, QLatin1String(name), QLatin1String(caption), false, 0, 0, 0, 1, true, true, true, 0, 20});
  insert(QStringLiteral("TOVField"), {"Name", "Caption", "FieldType", "ArrayIndex"}, {QStringLiteral("Amount"), QStringLiteral("Amount"), 2, 1});
  return structure;
}

QStringList comboItems(const QComboBox* box) {
  QStringList out;
  for (int i = 0; i < box->count(); ++i) out << box->itemText(i);
  return out;
}

// The filter dialog builds the filter on the view's columns, one condition a row; the list keeps
// the rows it lets through, Cancel leaves it in force, a value of the wrong type is refused, and
// the folder of another data structure is listed without it.
TEST_F(ListWindow, TheFilterBuilderNarrowsTheRegistrationList) {
  addRegistrationFolder();
  const std::int32_t structure = addClaimsFolder();
  ASSERT_NE(openRegistrationFolder(QStringLiteral("Claims")), nullptr);
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 5);
  QString built;
  QStringList offered, states;
  QList<int> heights;
  desktoptest::onModal(QStringLiteral("frmFilter"), [&](QWidget* w) {
    auto* f = qobject_cast<lists::frmFilter*>(w);
    const auto box = [&](const char* name, int row) { return f->findChild<QComboBox*>(QStringLiteral("%1(%2)").arg(QLatin1String(name)).arg(row)); };
    offered = comboItems(box("cboFields", 0));
    heights << f->formHeightTwips();
    // Any row's add button adds at the bottom; any row's delete button removes the last row.
    desktoptest::click(w, QStringLiteral("picAdd(0)"));
    heights << f->formHeightTwips();
    desktoptest::click(w, QStringLiteral("picAdd(0)"));
    heights << f->formHeightTwips();
    EXPECT_EQ(comboItems(box("cboAndOr", 2)), (QStringList{QStringLiteral("and"), QStringLiteral("or")}));
    desktoptest::click(w, QStringLiteral("picDelete(0)"));
    EXPECT_EQ(f->conditionCount(), 2);
    desktoptest::setText(w, QStringLiteral("cboFields(0)"), QStringLiteral("State"));
    states = comboItems(box("cboValue", 0));
    desktoptest::setText(w, QStringLiteral("cboValue(0)"), QStringLiteral("Rejected"));
    desktoptest::setText(w, QStringLiteral("cboAndOr(1)"), QStringLiteral("or"));
    desktoptest::setText(w, QStringLiteral("cboFields(1)"), QStringLiteral("Claimant"));
    desktoptest::setText(w, QStringLiteral("cboOperator(1)"), QStringLiteral("contains"));
    box("cboValue", 1)->setEditText(QStringLiteral("o'k"));
    built = f->msfuncBuildFilter();
    QApplication::processEvents();
    desktoptest::saveScreenshot(w, QStringLiteral("find-filter"));
    desktoptest::click(w, QStringLiteral("cmdApply"));
  });
  page_->mprocAddFilter();
  EXPECT_EQ(offered, (QStringList{QStringLiteral("State"), QStringLiteral("Claimant"), QStringLiteral("Amount")}));
  EXPECT_EQ(heights, (QList<int>{1950, 2330, 2670}));
  EXPECT_EQ(states, (QStringList{QStringLiteral("Draft"), QStringLiteral("Awaits approval"), QStringLiteral("Rejected"), QStringLiteral("Closed")}));
  EXPECT_EQ(built, QStringLiteral("JXStatus = '2' OR Name LIKE '*o''k*'"));
  EXPECT_EQ(page_->RegistrationFilter(), built);
  QStringList kept;
  for (int r = 1; r <= g->rowCount(); ++r) kept << cell(r, QStringLiteral("Name"));
  kept.sort();
  EXPECT_EQ(kept, (QStringList{QStringLiteral("O'K corral"), QStringLiteral("alpha"), QStringLiteral("o'kay")}));
  auto* label = page_->findChild<QLabel*>(QStringLiteral("ssFilterApplied"));
  EXPECT_TRUE(label->isVisible());
  EXPECT_EQ(label->text(), QStringLiteral("(Filter Applied)"));
  desktoptest::saveScreenshot(&window_, QStringLiteral("find-registration-list"));

  // Cancel keeps the filter in force.
  desktoptest::onModal(QStringLiteral("frmFilter"), [](QWidget* w) { desktoptest::click(w, QStringLiteral("cmdCancel")); });
  page_->mprocAddFilter();
  EXPECT_EQ(page_->RegistrationFilter(), built);
  EXPECT_EQ(g->rowCount(), 3);

  // A value that is no whole number for a whole-number column is refused, the dialog stays.
  QString refusal;
  bool stayed = false;
  desktoptest::onModal(QStringLiteral("frmFilter"), [&](QWidget* w) {
    desktoptest::setText(w, QStringLiteral("cboFields(0)"), QStringLiteral("Amount"));
    w->findChild<QComboBox*>(QStringLiteral("cboValue(0)"))->setEditText(QStringLiteral("3 OR 1=1"));
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      refusal = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
    desktoptest::click(w, QStringLiteral("cmdApply"));
    stayed = w->isVisible();
    desktoptest::click(w, QStringLiteral("cmdCancel"));
  });
  page_->mprocAddFilter();
  EXPECT_EQ(refusal.trimmed(), QStringLiteral("The value '3 OR 1=1' does not fit the column Amount."));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(page_->RegistrationFilter(), built);

  // Another data structure's folder lists all its rows, without the label.
  ASSERT_NE(openRegistrationFolder(QStringLiteral("Complaints")), nullptr);
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_FALSE(label->isVisible());
  EXPECT_NE(page_->dataStructure(), structure);
}

// The basic records' group beside the list page.
class BasicRecordsWindow : public ListWindow {
 protected:
  std::int16_t programGroup() const override { return 2; }
};

// A word-list folder lists its words under the module's template view, and nothing of the words
// elsewhere.
TEST_F(BasicRecordsWindow, AWordListFolderListsItsWordsUnderTheTemplateView) {
  const std::int32_t safety = insert(QStringLiteral("TOVWordlistFolder"), {"Folder", "Name"}, {0, QStringLiteral("Safety")});
  const std::int32_t other = insert(QStringLiteral("TOVWordlistFolder"), {"Folder", "Name"}, {0, QStringLiteral("Quality")});
  const QDateTime stamp(QDate(2024, 4, 2), QTime(14, 5));
  const struct {
    std::int32_t folder;
    const char* id;
    const char* name;
    const char* text;
  } words[] = {{safety, "W-02", "Helmet", "Worn on every building site"},
               {safety, "W-01", "Gloves", "Cut-resistant, for handling sheet metal"},
               {safety, "W-03", "Goggles", "Against dust and splashes"},
               {other, "Q-01", "Audit", "Not in the safety folder"}};
  for (const auto& w : words)
    insert(QStringLiteral("TOVWordlist"), {"Folder", "Id", "Name", "Description", "DescriptionText", "Modified", "Created"},
           {w.folder, QString::fromUtf8(w.id), QString::fromUtf8(w.name), QString::fromUtf8(w.text),
            QString::fromUtf8(w.text), stamp, stamp});
  QTreeWidgetItem* root = folders_->rootNode(8);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->text(0), QStringLiteral("Word lists"));
  // The root opened with the panel: closed and opened again, it reads the folders added since.
  root->setExpanded(false);
  QTreeWidgetItem* node = childNamed(root, QStringLiteral("Safety"));
  ASSERT_NE(node, nullptr);
  folders_->tvwMain()->scrollToItem(node);
  QTest::mouseClick(folders_->tvwMain()->viewport(), Qt::LeftButton, {}, folders_->tvwMain()->visualItemRect(node).center());
  QApplication::processEvents();

  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_EQ(page_->views().size(), 1u);
  EXPECT_EQ(page_->views().front().caption, QStringLiteral("Word lists"));
  // The template view's columns, sorted by Id at first.
  const struct {
    const char* key;
    const char* header;
  } columns[] = {{"Id", "Id"}, {"Name", "Name"}, {"DescriptionText", "Description"}, {"Modified", "Modified"}};
  for (const auto& c : columns)
    EXPECT_EQ(g->model()->headerData(g->model()->columnOf(QLatin1String(c.key)), Qt::Horizontal).toString(),
              QLatin1String(c.header));
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("W-01"));
  EXPECT_EQ(cell(1, QStringLiteral("Name")), QStringLiteral("Gloves"));
  EXPECT_EQ(cell(3, QStringLiteral("DescriptionText")), QStringLiteral("Against dust and splashes"));
  EXPECT_EQ(page_->statusText(), QStringLiteral("Safety: 3 object(s)"));
  EXPECT_FALSE(page_->noRecordsNotice()->isVisible());
  desktoptest::saveScreenshot(&window_, QStringLiteral("lists-wordlist-list"));
}

// The main window after the log-in: a click on a folder in the navigation pane lists its three
// documents, the status pane counts them, and the list commands run from their tools.
class MainWindowList : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!com::isRegistered(QStringLiteral("TOVCUser.Application"))) GTEST_SKIP() << "no users component";
    folder_ = logOnWithFolder(inst_, QStringLiteral("Quality manual"));
    for (const char* id : {"QM-02", "QM-01", "QM-03"}) addDocument(folder_, QString::fromLatin1(id), 1, 0);
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
    panel_ = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
    ASSERT_NE(panel_, nullptr);
    node_ = openQualityManual(panel_);
    ASSERT_NE(node_, nullptr);
    page_ = w_->listPage();
    // Focus moves only within the active window.
    w_->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w_));
  }

  // Runs a tool as its click does, after checking that it is enabled.
  void run(const char* tool) {
    SCOPED_TRACE(tool);
    EXPECT_TRUE(w_->isToolEnabled(QLatin1String(tool)));
    w_->mprocRunTool(QLatin1String(tool));
    QApplication::processEvents();
  }

  Installation inst_;
  std::int32_t folder_ = 0;
  frmMain* w_ = nullptr;
  frmFolders* panel_ = nullptr;
  QTreeWidgetItem* node_ = nullptr;
  lists::ListPage* page_ = nullptr;
};

TEST_F(MainWindowList, AFolderClickInTheNavigationPaneListsItsDocuments) {
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3);
  const int id = g->model()->columnOf(QStringLiteral("Id"));
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  EXPECT_EQ(g->model()->index(g->recordAt(1) - 1, id).data().toString(), QStringLiteral("QM-01"));
  EXPECT_EQ(g->model()->index(g->recordAt(2) - 1, name).data().toString(), QStringLiteral("QM-02 procedure"));
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Quality manual: 3 object(s)"));
  EXPECT_EQ(w_->mbUserPermissions, 5);
  QStringList tools;
  QObject::connect(page_, &lists::ListPage::toolRequested, [&](const QString& t) { tools << t; });
  QTreeView* table = g->table();
  const QPoint row = table->visualRect(table->model()->index(0, name)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
  EXPECT_TRUE(page_->readingPane()->isVisible());
  EXPECT_EQ(page_->previewPane()->findChild<QLabel*>(QStringLiteral("lblValue(1)"))->text(), QStringLiteral("QM-01 procedure"));
  // Dates in the user's form, not as stored; a document's picture is no button.
  const QString modified = page_->previewPane()->findChild<QLabel*>(QStringLiteral("lblValue(4)"))->text();
  EXPECT_FALSE(modified.isEmpty());
  EXPECT_FALSE(modified.contains(QLatin1Char('T'))) << modified.toStdString();
  EXPECT_EQ(page_->previewPane()->shownDocumentType(), QStringLiteral("0"));
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
  QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, row);
  QApplication::processEvents();
  EXPECT_EQ(tools, QStringList{QStringLiteral("Open")});
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-document-list"));
  run("CardView");
  EXPECT_TRUE(g->cards()->isVisible());
  EXPECT_EQ(g->cards()->model()->rowCount(), 3);
  EXPECT_TRUE(w_->commandBar()->tool(QStringLiteral("CardView"))->isChecked());
  EXPECT_FALSE(w_->commandBar()->tool(QStringLiteral("TableView"))->isChecked());
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-card-view"));
  run("TableView");
  EXPECT_FALSE(g->isCardView());
  EXPECT_TRUE(w_->commandBar()->tool(QStringLiteral("TableView"))->isChecked());
}

// The tools follow what is chosen: the folder's tools for the folder node, the document tools
// for one row, fewer for several rows.
TEST_F(MainWindowList, TheToolsFollowTheFolderAndTheRowsChosen) {
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3);
  const QStringList objectTools = {"Open", "Comments", "Approve"};
  for (const QString& t : objectTools) EXPECT_FALSE(w_->isToolEnabled(t)) << t.toStdString() << " before a row is chosen";
  EXPECT_TRUE(w_->isToolEnabled(QStringLiteral("NewFolder")));

  QTreeView* table = g->table();
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  const QPoint row = table->visualRect(table->model()->index(0, name)).center();
  QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, row);
  EXPECT_FALSE(page_->objectTools().isEmpty());
  for (const QString& t : objectTools) EXPECT_TRUE(w_->isToolEnabled(t)) << t.toStdString() << " for one row";

  // Several rows: only the tools meant for several stay.
  run("SelectAll");
  EXPECT_FALSE(w_->isToolEnabled(QStringLiteral("Open")));
  EXPECT_TRUE(w_->isToolEnabled(QStringLiteral("Approve")));

  // The right button on the empty space below the rows gives the folder's tools again.
  QTest::mousePress(table->viewport(), Qt::RightButton, {}, QPoint(10, table->viewport()->height() - 5));
  QTest::mouseRelease(table->viewport(), Qt::RightButton, {}, QPoint(10, table->viewport()->height() - 5));
  EXPECT_FALSE(w_->isToolEnabled(QStringLiteral("Open")));
  EXPECT_TRUE(w_->isToolEnabled(QStringLiteral("NewFolder")));
  EXPECT_EQ(g->selectedRows().size(), 3u);
}

TEST_F(MainWindowList, TheListCommandsDoTheirWorkFromTheirTools) {
  grid::ObjectGrid* g = page_->grid();
  run("SelectAll");
  EXPECT_EQ(g->selectedRows().size(), 3u);
  EXPECT_FALSE(page_->readingPane()->isVisible());
  run("InvertSelection");
  EXPECT_TRUE(g->selectedRows().empty());

  addDocument(folder_, QStringLiteral("QM-04"), 1, 0);
  run("Refresh");
  EXPECT_EQ(g->rowCount(), 4);
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Quality manual: 4 object(s)"));

  ado::Connection data(TOV::logOn().ConnectionString);
  run("AddToRemoveFromFavorites");
  run("AddToRemoveFromFavorites");
  EXPECT_EQ(com::longOf(data.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders WHERE Folder = ?"), {folder_})), 1);

  // Up from the folder to "Documents", collapsed and expanded there.
  QTreeWidgetItem* documents = node_->parent();
  run("UpOneLevel");
  EXPECT_EQ(page_->currentNode(), documents);
  run("Collapse");
  EXPECT_FALSE(documents->isExpanded());
  run("Expand");
  EXPECT_TRUE(documents->isExpanded());
  QTreeWidgetItem* root = GFUNC::gfuncRootNode(documents);
  run("CollapseAll");
  EXPECT_FALSE(root->isExpanded());
  EXPECT_FALSE(documents->isExpanded());
  // The tree reads every expanded level again: "Documents" is found anew.
  run("ExpandAll");
  EXPECT_EQ(page_->currentNode(), root);
  EXPECT_TRUE(root->isExpanded());
  QTreeWidgetItem* again = childNamed(root, QStringLiteral("Documents"));
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->isExpanded());
  EXPECT_TRUE(childNamed(again, QStringLiteral("Quality manual"))->isExpanded());
}

TEST_F(MainWindowList, TheViewListOfTheBarIsThePagesAndPicksTheEntryLoaded) {
  const ListTool* list = w_->commandBar()->listTool(QStringLiteral("CurrentView"));
  ASSERT_NE(list, nullptr);
  QStringList captions;
  for (const lists::ViewEntry& v : page_->views()) captions << v.caption;
  ASSERT_GE(captions.size(), 1);
  EXPECT_EQ(list->items(), captions);
  EXPECT_EQ(list->listIndex(), 0);
  const int last = static_cast<int>(captions.size()) - 1;
  w_->commandBar()->listTool(QStringLiteral("CurrentView"))->setListIndex(last);
  run("CurrentView");
  EXPECT_EQ(page_->currentViewIndex(), last);
  EXPECT_EQ(page_->currentNode(), node_);
  EXPECT_EQ(page_->grid()->rowCount(), 3);
}

TEST_F(MainWindowList, TheSearchBoxFindsRowAfterRowAndEndsOnEscape) {
  lists::ListPage* page = page_;
  grid::ObjectGrid* g = page->grid();
  QLineEdit* box = page->searchBox();
  const QString prompt = QStringLiteral("Search list (Ctrl+E)");
  EXPECT_EQ(box->text(), prompt);
  EXPECT_EQ(g->backdrop(), page->windowBackColor());
  run("SearchGrid");
  EXPECT_TRUE(page->searchActive());
  EXPECT_TRUE(w_->mbSearchActive);
  EXPECT_TRUE(box->text().isEmpty());
  EXPECT_EQ(g->backdrop(), QColor(241, 174, 80));
  const auto idOfCurrent = [&] {
    return com::textOf(com::get(g->model()->source()->object(g->currentRecord()), QStringLiteral("Id")));
  };
  // Row by row from where the last search stopped.
  QTest::keyClicks(box, QStringLiteral("qm-0"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(idOfCurrent(), QStringLiteral("QM-01"));
  EXPECT_EQ(page->searchRow(), 1);
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(idOfCurrent(), QStringLiteral("QM-02"));
  // A whole value ends the search on its column.
  box->setText(QStringLiteral("QM-03"));
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(idOfCurrent(), QStringLiteral("QM-03"));
  EXPECT_EQ(page->searchRow(), 3);
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-search"));
  // A miss as long as the box takes is named by its beginning, and the window keeps its width.
  const int width = w_->width();
  box->setText(QString(box->maxLength(), QLatin1Char('x')));
  QTest::keyClick(box, Qt::Key_Return);
  QApplication::processEvents();
  const QString told = w_->pane(QStringLiteral("Help"))->text();
  EXPECT_TRUE(told.contains(QString(60, QLatin1Char('x')) + QChar(0x2026))) << told.left(200).toStdString();
  EXPECT_LT(told.size(), 200);
  EXPECT_EQ(w_->width(), width);
  EXPECT_EQ(idOfCurrent(), QStringLiteral("QM-03"));  // the row found before stays current
  box->setText(QStringLiteral("QM-03"));
  // A click on the rows shows the close picture; with text left the tool changes nothing.
  QTest::mouseClick(g->table()->viewport(), Qt::LeftButton, {}, g->table()->visualRect(g->table()->model()->index(0, 2)).center());
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("picSearchClose"))->isVisible());
  EXPECT_FALSE(page->findChild<QWidget*>(QStringLiteral("picSearch"))->isVisible());
  EXPECT_EQ(page->searchRow(), 0);  // the box lost the focus
  run("SearchGrid");
  EXPECT_EQ(box->text(), QStringLiteral("QM-03"));
  EXPECT_TRUE(page->searchActive());
  // Escape in the box empties it, focuses the grid and shows the prompt again.
  box->setFocus();
  QTest::keyClick(box, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(box->text(), prompt);
  EXPECT_FALSE(page->searchActive());
  EXPECT_EQ(g->backdrop(), page->windowBackColor());
  EXPECT_TRUE(page->findChild<QWidget*>(QStringLiteral("picSearch"))->isVisible());
}

// The main window on a registration folder: its switches written to the folder's row, deleting
// registrations refused while the settings forbid it, and the folder exported into the chosen
// directory.
class MainWindowRegistrations : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!com::isRegistered(QStringLiteral("TOVCUser.Application"))) GTEST_SKIP() << "no users component";
    logOnWithFolder(inst_, QStringLiteral("Quality manual"));
    reg_ = addRegistrationFolder();
    // The drafts of the folder's next form and data structure, which an export carries.
    const QDateTime now = QDateTime::currentDateTime();
    for (int type : {1, 2})
      insert(QStringLiteral("TOVDocument"),
             {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master", "Modified", "Created"},
             {reg_.folder, QStringLiteral("REG-%1").arg(type), QStringLiteral("Complaint draft %1").arg(type), 2, 1, 1, 0, type, 0,
              now, now});
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
    openComplaints();
    ASSERT_EQ(w_->listPage()->grid()->rowCount(), 3);
  }

  // The folder's node clicked, as the commands that select the parent again leave it.
  void openComplaints() {
    auto* panel = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
    ASSERT_NE(panel, nullptr);
    QTreeWidgetItem* root = nullptr;
    for (int i = 0; i < panel->tvwMain()->topLevelItemCount(); ++i)
      if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(panel->tvwMain()->topLevelItem(i))) == 60)
        root = panel->tvwMain()->topLevelItem(i);
    ASSERT_NE(root, nullptr);
    QTreeWidgetItem* node = childNamed(root, QStringLiteral("Complaints"));
    ASSERT_NE(node, nullptr);
    panel->TreeViewControl()->setCurrentItem(node);
    panel->tvwMain_NodeClick(node);
  }

  int folderColumn(const char* column) {
    return ado::Connection(TOV::logOn().ConnectionString)
        .ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVDocumentFolder WHERE SeqNumber = ?").arg(QLatin1String(column)),
                       {reg_.folder})
        .toInt();
  }

  // Runs the command and answers its one message; the message's text.
  QString answered(const std::function<void()>& command) {
    QString message;
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
      message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
    command();
    desktoptest::cancelModalHandlers();
    return message;
  }

  Installation inst_;
  RegistrationFolder reg_;
  frmMain* w_ = nullptr;
};

TEST_F(MainWindowRegistrations, TheFolderCommandsWriteItsRowAndExportIt) {
  lists::ListPage* page = w_->listPage();
  QTreeWidgetItem* complaints = page->currentNode();
  const struct {
    std::function<void()> command;
    int enabled, shown;
  } steps[] = {{[&] { w_->mprocRegistrationFolderState(false); }, 0, 1},
               {[&] { w_->mprocShowRegistrationFolder(false); }, 0, 0},
               // Shown in the viewer, the folder takes registrations again.
               {[&] { w_->mprocShowRegistrationFolder(true); }, 1, 1},
               {[&] { w_->mprocRegistrationFolderState(false); }, 0, 1},
               {[&] { w_->mprocRegistrationFolderState(true); }, 1, 1}};
  for (const auto& step : steps) {
    openComplaints();
    EXPECT_EQ(answered(step.command), QString());
    EXPECT_EQ(folderColumn("Enabled"), step.enabled);
    EXPECT_EQ(folderColumn("ShowInViewer"), step.shown);
    // The parent is chosen again.
    EXPECT_EQ(page->currentNode(), complaints->parent());
  }

  // The settings do not allow deleting registrations: the rows stay.
  openComplaints();
  ASSERT_EQ(page->grid()->rowCount(), 3);
  page->grid()->setCurrentRecord(1);
  EXPECT_EQ(answered([&] { w_->mprocDeleteRegistration(); }),
            QStringLiteral("Registrations cannot be deleted: the application's settings do not allow it."));
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVRegistrationX%1Y%2").arg(reg_.folder).arg(reg_.structure))
                .toInt(),
            3);
  EXPECT_TRUE(w_->mbfuncRegistrationViewsLoaded());

  // The export goes into the directory chosen, named after the folder.
  fixture::TempDir target;
  openComplaints();
  desktoptest::onModal(QStringLiteral("frmSelectFilePath"), [&](QWidget* w) {
    auto* chooser = qobject_cast<frmSelectFilePath*>(w);
    EXPECT_TRUE(chooser->Dir_Change(target.path()));
    chooser->cmdOK_Click();
  });
  const QString file = QFileInfo(target.file(QStringLiteral("Complaints.xpo"))).absoluteFilePath();
  EXPECT_EQ(answered([&] { w_->mprocExportReg(); }), QStringLiteral("The registration folder was exported to ") + file);
  ado::ConnectionInfo exported;
  exported.file = file;
  EXPECT_EQ(ado::Connection(exported.toString()).ExecuteScalar(QStringLiteral("SELECT Name FROM TOVDocumentFolder")).toString(),
            QStringLiteral("Complaints"));

  // The import reads a copy: the chosen file stays as it was, the folder arrives below the
  // current one.
  QFile original(file);
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  const QByteArray before = original.readAll();
  original.close();
  openComplaints();
  QString imported;
  desktoptest::onModal(QStringLiteral("cdlFile"), [&](QWidget* w) {
    auto* chooser = qobject_cast<QFileDialog*>(w);
    chooser->setDirectory(target.path());
    chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(file);
    // The dialog reads its directory on a thread of its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return chooser->selectedFiles() == QStringList{file}; }));
    desktoptest::onModal(QStringLiteral("frmImportRegistrationFolder"), [&](QWidget* dialog) {
      desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
        imported = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
        desktoptest::click(box, QStringLiteral("cmdButton(0)"));
      });
      desktoptest::click(dialog, QStringLiteral("cmdImport"));
    });
    static_cast<QDialog*>(chooser)->done(QDialog::Accepted);
  });
  w_->mprocImportReg();
  EXPECT_EQ(imported, QStringLiteral("Registration folder imported successfully"));
  ASSERT_TRUE(original.open(QIODevice::ReadOnly));
  EXPECT_EQ(original.readAll(), before);
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE Folder = ?"), {reg_.folder})
                .toInt(),
            1);
}

TEST_F(MainWindowList, TheTaskPanelShowsTheMonthOfTodayAndStepsMonths) {
  lists::TaskPanel* tasks = page_->taskPanel();
  const QDate today = QDate::currentDate();
  EXPECT_TRUE(tasks->monthView()->isVisible());
  EXPECT_EQ(tasks->monthView()->selectedDate(), today);
  EXPECT_EQ(tasks->monthCaption()->text(), TOV::StateOwner::writer().logOn().MonthNames[static_cast<size_t>(today.month())].name);
  EXPECT_EQ(tasks->todayButton()->toolTip(), QStringLiteral("Show today in the calendar"));
  QTest::mouseClick(tasks->nextMonthButton(), Qt::LeftButton);
  EXPECT_EQ(tasks->monthView()->monthShown(), today.addMonths(1).month());
  EXPECT_EQ(tasks->rememberedDate(), today.addMonths(1));
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-task-calendar"));
  QTest::mouseClick(tasks->todayButton(), Qt::LeftButton);
  EXPECT_EQ(tasks->monthView()->selectedDate(), today);
}

// The roles program in the main window: a role folder's roles under the template view's columns,
// on the list page styled for it (labels transparent, the page's frames in the window's
// background colour; the hidden settings page keeps its own).
TEST(RolesList, ARoleFolderListsItsRolesUnderTheTemplateColumns) {
  if (!com::isRegistered(QStringLiteral("TOVCRole.Application"))) GTEST_SKIP() << "no roles component";
  Installation inst;
  inst.logOnAsAdmin();
  const QDateTime stamp(QDate(2024, 6, 3), QTime(10, 15));
  const std::int32_t safety = insert(QStringLiteral("TOVRoleFolder"), {"Folder", "Name"}, {0, QStringLiteral("Safety")});
  const std::int32_t other = insert(QStringLiteral("TOVRoleFolder"), {"Folder", "Name"}, {0, QStringLiteral("Board")});
  const struct {
    std::int32_t folder;
    const char* id;
    const char* name;
  } roles[] = {{safety, "R-02", "Safety officer"}, {safety, "R-01", "First aider"}, {safety, "R-03", "Fire warden"},
               {other, "B-01", "Chairman"}};
  for (const auto& r : roles)
    insert(QStringLiteral("TOVRole"), {"Folder", "Id", "Name", "Description", "Modified", "Created"},
           {r.folder, QLatin1String(r.id), QLatin1String(r.name), QStringLiteral("About ") + QLatin1String(r.name), stamp, stamp});
  Installation::resetProgram();
  frmMain* w = desktoptest::logInThroughTheWindow(inst);
  ASSERT_NE(w, nullptr);
  frmFolders* panel = nullptr;
  QTreeWidgetItem* root = nullptr;
  for (int g = 0; g < w->navigationGroups()->count() && !root; ++g) {
    w->navigationGroups()->setCurrentIndex(g);
    QApplication::processEvents();
    panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
    root = panel ? panel->rootNode(5) : nullptr;
  }
  ASSERT_NE(root, nullptr);
  const auto click = [&](QTreeWidgetItem* node) {
    panel->tvwMain()->scrollToItem(node);
    QTest::mouseClick(panel->tvwMain()->viewport(), Qt::LeftButton, {}, panel->tvwMain()->visualItemRect(node).center());
    QApplication::processEvents();
  };
  QTreeWidgetItem* node = childNamed(root, QStringLiteral("Safety"));
  ASSERT_NE(node, nullptr);
  click(node);

  lists::ListPage* page = w->listPage();
  grid::ObjectGrid* g = page->grid();
  ASSERT_EQ(g->rowCount(), 3);
  EXPECT_EQ(page->views().front().caption, QStringLiteral("Roles"));
  for (const char* key : {"Id", "Name", "Modified"})
    EXPECT_EQ(g->model()->headerData(g->model()->columnOf(QLatin1String(key)), Qt::Horizontal).toString(), QLatin1String(key));
  QStringList ids, names;
  for (int r = 1; r <= g->rowCount(); ++r) {
    const int record = g->recordAt(r) - 1;
    ids << g->model()->index(record, g->model()->columnOf(QStringLiteral("Id"))).data().toString();
    names << g->model()->index(record, g->model()->columnOf(QStringLiteral("Name"))).data().toString();
  }
  ids.sort();
  EXPECT_EQ(ids, (QStringList{QStringLiteral("R-01"), QStringLiteral("R-02"), QStringLiteral("R-03")}));
  EXPECT_TRUE(names.contains(QStringLiteral("Fire warden")));
  EXPECT_EQ(w->pane(QStringLiteral("Help"))->text(), QStringLiteral("Safety: 3 object(s)"));

  // The style of the list page.
  auto* container = w->findChild<QWidget*>(QStringLiteral("frOutlookContainer"));
  ASSERT_NE(container, nullptr);
  EXPECT_TRUE(container->autoFillBackground());
  EXPECT_EQ(container->palette().color(QPalette::Window), GPROC::ApplicationBackColor());
  for (auto* label : container->findChildren<QLabel*>())
    if (label->isVisibleTo(w)) EXPECT_FALSE(label->autoFillBackground()) << label->objectName().toStdString();
  auto* settings = w->findChild<QWidget*>(QStringLiteral("frMaster"));
  ASSERT_NE(settings, nullptr);
  EXPECT_FALSE(settings->autoFillBackground());
  desktoptest::saveScreenshot(w, QStringLiteral("lists-roles-list"));

  // A column naming a property that roles lack stays empty.
  ado::Connection(TOV::installation().AppConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVViewField (TOVView, TOVUser, FieldPosition, Name, Caption, Visible, DisplayWidth) "
                              "SELECT SeqNumber, 1, 9, 'Location', '1896', 1, 12 FROM TOVView WHERE ProgramFolder = 5 AND TOVUser = 1"));
  // Another program and back: the roles' view is read again.
  QTreeWidgetItem* qualifications = panel->rootNode(11);
  ASSERT_NE(qualifications, nullptr);
  click(qualifications);
  click(node);
  ASSERT_EQ(g->rowCount(), 3);
  const int missing = g->model()->columnOf(QStringLiteral("Location"));
  ASSERT_GE(missing, 0);
  for (int r = 0; r < g->rowCount(); ++r) EXPECT_TRUE(g->model()->index(r, missing).data().toString().isEmpty());
}

// Every field of a shipped view names a property that the objects of its module carry.
TEST(ShippedViews, EveryFieldNamesAPropertyOfTheModulesObjects) {
  Installation inst;
  const std::int32_t folder = logOnWithFolder(inst, QStringLiteral("F"));
  addDocument(folder, QStringLiteral("D-1"), 1, 0);
  const std::int32_t first = addDocument(folder, QStringLiteral("A-1"), 2, 0);
  addDocument(folder, QStringLiteral("A-2"), 2, 0, first);
  addDocument(folder, QStringLiteral("H-1"), 4, 0);
  // A folder of each module, with one record in it; the users, fields, rights, databases and
  // log folders of a new installation hold theirs already (the log gets one here).
  QHash<int, std::int32_t> folderOf{{2, 1}, {70, 1}, {26, 1}, {40, 1}, {41, 1}};
  for (const auto& [module, table] : {std::pair{8, "TOVWordlist"}, std::pair{14, "TOVRequirement"}, std::pair{5, "TOVRole"},
                                      std::pair{11, "TOVQualification"}}) {
    folderOf[module] = insert(QLatin1String(table) + QStringLiteral("Folder"), {"Folder", "Name"}, {0, QStringLiteral("F")});
    insert(QLatin1String(table), {"Folder", "Id", "Name"}, {folderOf[module], QStringLiteral("R-1"), QStringLiteral("Record")});
  }
  folderOf[27] = insert(QStringLiteral("TOVNewsFolder"), {"Folder", "Name"}, {0, QStringLiteral("F")});
  insert(QStringLiteral("TOVNews"), {"Folder", "Headline", "TOVLanguage"}, {folderOf[27], QStringLiteral("News"), 5000});
  // A handbook holding the valid document, with a copy and a reader.
  const std::int32_t handbook = insert(QStringLiteral("TOVHandbookFolder"), {"Folder", "Name"}, {0, QStringLiteral("F")});
  for (int module : {22, 25, 50}) folderOf[module] = handbook;
  insert(QStringLiteral("TOVHandbookDocument"), {"Folder", "Document", "Position"}, {handbook, first, 1});
  insert(QStringLiteral("TOVHandbookCopy"), {"Folder", "Id", "Name"}, {handbook, QStringLiteral("C-1"), QStringLiteral("Copy")});
  insert(QStringLiteral("TOVHandbookUser"), {"Folder", "TOVUser"}, {handbook, 1});
  insert(QStringLiteral("TOVLog"), {"Folder", "ObjectString", "OperationDate", "OperatedBy", "Operation", "Changes"},
         {1, QStringLiteral("D-1"), QDateTime::currentDateTime(), QStringLiteral("Admin"), 1, QStringLiteral("Saved")});
  // The handbook users' program is shown under required reading only.
  TOV::StateOwner::writer().application().RequiredReading = true;
  GPROC::gprocLoadProgramGroups();
  // The template view of every module that lists objects.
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
    QObject* f = com::toObject(com::call(folders, QStringLiteral("FindFolder"), {folderOf.value(programId, folder)}));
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
  EXPECT_EQ(checked, 17);
}

}  // namespace

// --- Long lists: read on the worker thread, shown and sorted from their snapshot ---

// `count` drafts in the folder, made by one statement; their names mix upper- and lower-case
// and come in no order.
void addDrafts(std::int32_t folder, int count) {
  ado::Connection c(TOV::logOn().ConnectionString);
  c.Execute(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                           "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                           "Master, DescriptionText) SELECT ?, 'B-' || i, CASE WHEN i % 2 = 0 THEN 'draft ' ELSE "
                           "'Draft ' END || ((i * 7919) % ?), 1, 1, 1, 0, 0, 0, 'About it' FROM n"),
            {count, folder, count});
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = SeqNumber WHERE Parent IS NULL"));
}

// The loads that run on: the wait is the program's own or none at all for these tests.
class LongList : public MainWindowList {
 protected:
  void SetUp() override {
    MainWindowList::SetUp();
    if (HasFatalFailure() || IsSkipped()) return;
    grid::ListLoader::setWait(0);
  }
  void TearDown() override { grid::ListLoader::setWait(-1); }
  QString cell(int rowPosition, const QString& key) {
    grid::ObjectGrid* g = page_->grid();
    return g->model()->index(g->recordAt(rowPosition) - 1, g->model()->columnOf(key)).data().toString();
  }
  // Clicks the folder again and waits for its rows.
  void reopen() {
    page_->mprocRefresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->loading(); }, 60000));
  }
};

TEST_F(LongList, EscCancelsALoadAndTheListStaysUsable) {
  addDrafts(folder_, 30000);
  grid::ObjectGrid* g = page_->grid();
  page_->mprocRefresh(true);
  ASSERT_TRUE(page_->loading());
  EXPECT_FALSE(g->isEnabled());  // the folder's rows from before are not worked on meanwhile
  // The first screen of rows comes while the rest is read; the UI thread goes on meanwhile.
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == grid::ListLoader::kFirstScreen; }, 20000));
  ASSERT_TRUE(page_->loading());
  EXPECT_TRUE(g->isEnabled());
  EXPECT_TRUE(page_->statusText().contains(QStringLiteral("200 object(s) shown"))) << page_->statusText().toStdString();
  EXPECT_TRUE(page_->statusText().contains(QStringLiteral("Esc cancels"))) << page_->statusText().toStdString();
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-long-load"));
  QTest::keyClick(w_, Qt::Key_Escape);
  EXPECT_FALSE(page_->loading());
  EXPECT_TRUE(g->isEnabled());
  EXPECT_EQ(g->rowCount(), grid::ListLoader::kFirstScreen);  // the first rows read stay
  EXPECT_TRUE(page_->statusText().contains(QStringLiteral("cancelled")));
  // The rows of the cancelled load never come; the next load lists the folder whole.
  QTest::qWait(200);
  EXPECT_EQ(g->rowCount(), grid::ListLoader::kFirstScreen);
  reopen();
  ASSERT_EQ(g->rowCount(), 30003);
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Quality manual: 30003 object(s)"));
  // Each row still reaches its own object.
  for (int row : {1, 2, 10000, 30003}) {
    QObject* o = g->model()->source()->object(g->recordAt(row));
    ASSERT_NE(o, nullptr);
    EXPECT_EQ(com::textOf(com::get(o, QStringLiteral("Id"))), cell(row, QStringLiteral("Id")));
    EXPECT_EQ(o->thread(), QThread::currentThread());
  }
  // A list this long is ranked on the worker: the rows keep their order until the ranks come.
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  g->table()->sortByColumn(name, Qt::DescendingOrder);
  EXPECT_TRUE(g->sortProxy()->sorting());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !g->sortProxy()->sorting(); }, 30000));
  QString previous = cell(1, QStringLiteral("Name"));
  for (int row = 2; row <= g->rowCount(); ++row) {
    const QString value = cell(row, QStringLiteral("Name"));
    ASSERT_GE(QString::compare(previous, value, Qt::CaseInsensitive), 0) << row;
    previous = value;
  }
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("lists-long-sorted"));
  QObject* last = g->model()->source()->object(g->recordAt(g->rowCount()));
  EXPECT_EQ(com::textOf(com::get(last, QStringLiteral("Name"))), cell(g->rowCount(), QStringLiteral("Name")));
}

// A long list shown from its first screen ends as the list read whole before it is shown (the
// slow path): the same rows in the same places, plain, sorted and grouped; a row selected among
// the first rows stays selected on its object when the whole list comes, and the status bar
// counts the whole list.
TEST_F(LongList, TheFirstScreenGivesWayToTheListReadWhole) {
  addDrafts(folder_, 20000);
  grid::ObjectGrid* g = page_->grid();
  const auto shown = [&] {
    QStringList ids;
    for (int row = 1; row <= g->rowCount(); ++row) ids << cell(row, QStringLiteral("Id"));
    return ids;
  };
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  const int status = g->model()->columnOf(QStringLiteral("Status"));
  ASSERT_GE(status, 0);
  // The rows in their whole order, when the grid is sorted.
  const auto inOrder = [&] {
    const int column = g->sortProxy()->sortColumn();
    return !g->sortProxy()->sorting() && (column < 0 || g->model()->readyRanks(column) != nullptr);
  };
  for (const char* state : {"plain", "sorted", "grouped"}) {
    SCOPED_TRACE(state);
    if (std::strcmp(state, "sorted") == 0) g->table()->sortByColumn(name, Qt::DescendingOrder);
    if (std::strcmp(state, "grouped") == 0) g->groupBy(status);
    grid::ListLoader::setWait(-1);  // the rows whole before they are shown
    reopen();
    ASSERT_TRUE(QTest::qWaitFor(inOrder, 30000));
    const QStringList whole = shown();
    ASSERT_EQ(whole.size(), 20003);
    grid::ListLoader::setWait(0);
    page_->mprocRefresh(true);
    ASSERT_TRUE(QTest::qWaitFor([&] { return g->rowCount() == grid::ListLoader::kFirstScreen || !page_->loading(); }, 20000));
    const bool first = page_->loading();
    const int record = g->recordAt(3);
    const QString id = cell(3, QStringLiteral("Id"));
    g->selectRow(3);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page_->loading(); }, 60000));
    ASSERT_TRUE(QTest::qWaitFor(inOrder, 30000));
    const QStringList now = shown();
    ASSERT_EQ(now.size(), whole.size());
    const auto differs = std::mismatch(now.begin(), now.end(), whole.begin());
    EXPECT_EQ(differs.first, now.end()) << "row " << (differs.first - now.begin() + 1) << ": "
                                        << differs.first->toStdString() << " in place of " << differs.second->toStdString();
    // The whole list came before its first screen was taken; a grouped list's selection goes
    // when its whole order comes (the groups are laid out anew).
    if (!first || std::strcmp(state, "grouped") == 0) continue;
    ASSERT_EQ(g->selectedRecords().size(), 1u);
    EXPECT_EQ(g->selectedRecords().front(), record);
    EXPECT_EQ(com::textOf(com::get(g->model()->source()->object(record), QStringLiteral("Id"))), id);
  }
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Quality manual: 20003 object(s)"));
  g->groupBy(-1);
}

// The header sort compares the snapshot: its order is the objects' own values' order, and every
// row still shows its object.
TEST_F(LongList, TheSortOnTheSnapshotFollowsTheObjectsValues) {
  addDrafts(folder_, 3000);
  reopen();
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3003);
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  for (Qt::SortOrder order : {Qt::AscendingOrder, Qt::DescendingOrder}) {
    g->table()->sortByColumn(name, order);
    QString previous;
    for (int row = 1; row <= g->rowCount(); ++row) {
      QObject* o = g->model()->source()->object(g->recordAt(row));
      const QString value = com::textOf(com::get(o, QStringLiteral("Name")));
      ASSERT_EQ(value, cell(row, QStringLiteral("Name"))) << row;
      if (row > 1) {
        const int c = QString::compare(previous, value, Qt::CaseInsensitive);
        ASSERT_TRUE(order == Qt::AscendingOrder ? c <= 0 : c >= 0) << previous.toStdString() << " / " << value.toStdString();
      }
      previous = value;
    }
  }
  // An edit in place reads its row again; the sort still holds the rows on their objects.
  g->table()->sortByColumn(g->model()->columnOf(QStringLiteral("Id")), Qt::AscendingOrder);
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("B-1"));
}

// A list past the in-place limit opens on the first screen of its order and takes the whole
// order from the worker: the rows end in order (descending, as the grid was sorted), a row
// selected meanwhile stays selected on its object, and the list dropped is freed soon after.
TEST_F(LongList, ALongListOpensOnItsFirstScreenAndKeepsTheSelection) {
  grid::ObjectGrid* g = page_->grid();
  const int name = g->model()->columnOf(QStringLiteral("Name"));
  g->table()->sortByColumn(name, Qt::DescendingOrder);
  const QPointer<QObject> dropped = g->model()->source()->lifetime();
  ASSERT_NE(dropped, nullptr);
  addDrafts(folder_, grid::ObjectSortProxy::kRankInPlace + 7000);
  reopen();
  ASSERT_EQ(g->rowCount(), grid::ObjectSortProxy::kRankInPlace + 7003);
  // The first screen is in order at once.
  for (int row = 2; row <= 30; ++row)
    ASSERT_GE(QString::compare(cell(row - 1, QStringLiteral("Name")), cell(row, QStringLiteral("Name")), Qt::CaseInsensitive), 0);
  g->selectRow(5000);  // outside the first screen: it moves when the whole order comes
  const int record = g->recordAt(5000);
  const QString id = cell(5000, QStringLiteral("Id"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return g->model()->readyRanks(name) != nullptr; }, 30000));
  QString previous = cell(1, QStringLiteral("Name"));
  for (int row = 2; row <= g->rowCount(); ++row) {
    const QString value = cell(row, QStringLiteral("Name"));
    ASSERT_GE(QString::compare(previous, value, Qt::CaseInsensitive), 0) << row;
    previous = value;
  }
  ASSERT_EQ(g->selectedRecords().size(), 1u);
  EXPECT_EQ(g->selectedRecords().front(), record);
  EXPECT_EQ(com::textOf(com::get(g->model()->source()->object(record), QStringLiteral("Id"))), id);
  EXPECT_TRUE(QTest::qWaitFor([&] { return dropped.isNull(); }, 10000));
}

// The documents table goes while the list is open: the rows shown stay readable, and reading
// the list again says what failed instead of ending the program.
TEST_F(LongList, ADatabaseThatDisappearsUnderAnOpenListGivesAMessage) {
  grid::ObjectGrid* g = page_->grid();
  ASSERT_EQ(g->rowCount(), 3);
  ado::Connection(TOV::logOn().ConnectionString).Execute(QStringLiteral("DROP TABLE TOVDocument"));
  g->table()->sortByColumn(g->model()->columnOf(QStringLiteral("Name")), Qt::DescendingOrder);
  EXPECT_EQ(cell(1, QStringLiteral("Id")), QStringLiteral("QM-03"));
  EXPECT_FALSE(g->grab().isNull());
  QString message;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&](QWidget* box) {
    message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  page_->mprocRefresh(true);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !message.isEmpty(); }, 20000));
  desktoptest::cancelModalHandlers();
  EXPECT_TRUE(message.contains(QStringLiteral("TOVDocument"), Qt::CaseInsensitive)) << message.toStdString();
  EXPECT_FALSE(page_->loading());
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_TRUE(g->isEnabled());
  EXPECT_TRUE(inst_.logLines().join(u'\n').contains(QStringLiteral("TOVDocument"), Qt::CaseInsensitive));
}

// A collection that its owner deletes while the grid lists it: the grid is reset, never left
// with rows that reach freed objects.
TEST_F(LongList, TheGridAfterItsCollectionIsGone) {
  TOV::Obj folder = TOV::Obj::create(QStringLiteral("TOVCDocument.Folder"));
  folder.put(QStringLiteral("SeqNumber"), folder_);
  QObject* objects = com::toObject(folder.get(QStringLiteral("Objects")));
  ASSERT_NE(objects, nullptr);
  com::put(objects, u"Folder", folder_);
  com::call(objects, u"View", {com::fromObject(w_->moCurrentProgram->Application.get())});
  grid::ObjectGrid* g = page_->grid();
  g->setSource(std::make_shared<grid::CollectionRowSource>(TOV::Obj::borrowed(objects)));
  ASSERT_EQ(g->rowCount(), 3);
  g->selectRow(2);
  folder = TOV::Obj();  // the folder and the collection it owns go
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_EQ(g->model()->source(), nullptr);
  EXPECT_TRUE(g->selectedRecords().empty());
  EXPECT_FALSE(g->grab().isNull());
  page_->mprocSelectAllItems();
  reopen();
  EXPECT_EQ(g->rowCount(), 3);
}
