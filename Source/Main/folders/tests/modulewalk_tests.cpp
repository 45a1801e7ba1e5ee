// The module walk: every program of the navigation pane on a new installation, logged in through
// the log-in window as a user does. Its tree and list show the installation's rows, New makes an
// object that is saved and listed, Delete removes it, and a program whose component is missing
// says so. Then the folder tree across a refill of its nodes, and new folders named apart.
#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectlistmodel.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"

using desktoptest::Installation;

namespace {


// One program of the navigation pane as a new installation shows it.
struct Walk {
  std::uint8_t program;
  const char* folder;    // the folder node opened below the program's root; nullptr: the root
  const char* listed;    // a text of the list's title column; nullptr: none expected
  int rows;              // the rows listed; -1: at least one
  const char* newTool;   // the tool that makes an object here; nullptr: none is walked
  const char* newField;  // the object window's field typed into (with "Id" when it has one)
  bool deleteRemoves = true;  // false: Delete keeps the row (a user is retired, not removed)
};

// In the order of the navigation pane. The log comes last: it lists what the walk saved.
const Walk kWalk[] = {
    {17, "Documents", nullptr, 0, "NewDocument", "Name"},
    {19, "Documents", nullptr, 0, nullptr, nullptr},
    {21, "Documents", nullptr, 0, nullptr, nullptr},
    {20, "Documents", nullptr, 0, nullptr, nullptr},
    {60, nullptr, nullptr, 0, nullptr, nullptr},
    {2, "Employees", "Admin", 1, "NewObject", "Name", false},
    {5, nullptr, nullptr, 0, "NewObject", "Name"},
    {11, nullptr, nullptr, 0, "NewObject", "Name"},
    {8, nullptr, nullptr, 0, nullptr, nullptr},
    {14, nullptr, nullptr, 0, nullptr, nullptr},
    {70, "String", "JXApprovers", 15, nullptr, nullptr},
    {22, nullptr, nullptr, 0, nullptr, nullptr},
    {25, nullptr, nullptr, 0, nullptr, nullptr},
    {27, nullptr, "Welcome to Sorvani", 1, "NewObject", "Headline"},
    {26, "Administrators", "Admin", 1, nullptr, nullptr},
    {40, "Databases", "Standard", 1, nullptr, nullptr},
    {41, "Operations", nullptr, -1, nullptr, nullptr},
};

class ModuleWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
    page_ = w_->listPage();
    w_->activateWindow();
  }

  // Opens the group holding the program and clicks its root node; nothing when no group has it.
  QTreeWidgetItem* openProgram(std::uint8_t program) {
    QToolBox* groups = w_->navigationGroups();
    for (int g = 0; g < groups->count(); ++g) {
      groups->setCurrentIndex(g);
      QApplication::processEvents();
      auto* panel = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
      if (!panel) continue;
      panel->repaint();
      QApplication::processEvents();
      if (QTreeWidgetItem* root = panel->rootNode(program)) {
        panel_ = panel;
        click(root);
        return root;
      }
    }
    return nullptr;
  }

  void click(QTreeWidgetItem* node) {
    panel_->tvwMain()->setCurrentItem(node);
    panel_->tvwMain_NodeClick(node);
    QApplication::processEvents();
  }

  QTreeWidgetItem* child(QTreeWidgetItem* node, const QString& text) {
    node->setExpanded(true);
    QApplication::processEvents();
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->text(0) == text) return node->child(i);
    return nullptr;
  }

  // Opens the program's folder of that name, below its root, as a click does.
  QTreeWidgetItem* openFolder(std::uint8_t program, const QString& name) {
    QTreeWidgetItem* root = openProgram(program);
    QTreeWidgetItem* folder = root ? child(root, name) : nullptr;
    if (folder) click(folder);
    return folder;
  }

  QStringList titles() const {
    grid::ObjectListModel* m = page_->grid()->model();
    QStringList out;
    int column = 0;
    for (const auto& c : m->layout().columns) {
      if (c.cardTitle) break;
      ++column;
    }
    if (column >= m->columnCount()) return out;
    for (int r = 0; r < m->rowCount(); ++r) out << m->index(r, column).data().toString();
    return out;
  }

  // Every listed column reads a value the first row's object carries.
  void expectColumnsOfTheObjects() {
    grid::RowSource* source = page_->grid()->model()->source();
    ASSERT_NE(source, nullptr);
    for (const auto& c : page_->grid()->model()->layout().columns)
      EXPECT_TRUE(source->value(1, c.key).has_value()) << c.key.toStdString();
  }

  void run(const QString& tool) {
    SCOPED_TRACE(tool.toStdString());
    ASSERT_TRUE(w_->isToolEnabled(tool));
    w_->mprocRunTool(tool);
    QApplication::processEvents();
  }

  // New through the tool: the object window gets a name (and an Id where it has one) and saves.
  void createObject(const Walk& c, const QString& name) {
    bool shown = false;
    desktoptest::onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
      shown = true;
      for (const QString& field : {QStringLiteral("Id"), QString::fromLatin1(c.newField)})
        if (auto* edit = window->findChild<QLineEdit*>(QStringLiteral("txt") + field)) edit->setText(name);
      com::call(window, QStringLiteral("mprocRunTool"), {QStringLiteral("SaveAndClose")});
      if (window->isVisible()) static_cast<QDialog*>(window)->reject();
    });
    run(QString::fromLatin1(c.newTool));
    EXPECT_TRUE(shown);
  }

  // Makes the row of that title the one selected, as a click on it does.
  void selectRow(const QString& title) {
    const int record = static_cast<int>(titles().indexOf(title)) + 1;
    ASSERT_GT(record, 0) << title.toStdString();
    grid::ObjectGrid* g = page_->grid();
    for (int r = 1; r <= g->rowCount(); ++r) g->selectRow(r, g->recordAt(r) == record);
    g->setCurrentRecord(record);
    QApplication::processEvents();
    ASSERT_EQ(g->selectedRecords(), std::vector<int>{record});
  }

  QStringList deleteObject(const QString& title) { return runOnRow(QStringLiteral("Delete"), title); }

  // Runs the tool on the row of that title, answers Yes to its question and closes what it
  // tells afterwards; returns the texts of the messages.
  QStringList runOnRow(const QString& tool, const QString& title) {
    selectRow(title);
    desktoptest::MessageBoxes boxes(QStringLiteral("Yes"));
    run(tool);
    return boxes.texts;
  }

  // One program of the walk: its tree and list, then New and Delete where the row names them.
  void walk(const Walk& c) {
    SCOPED_TRACE(static_cast<int>(c.program));
    QTreeWidgetItem* node = openProgram(c.program);
    ASSERT_NE(node, nullptr);
    if (c.folder) {
      node = child(node, QString::fromLatin1(c.folder));
      ASSERT_NE(node, nullptr) << c.folder;
      click(node);
    }
    EXPECT_EQ(page_->currentNode(), node);
    EXPECT_FALSE(page_->statusText().isEmpty());
    if (c.rows >= 0) EXPECT_EQ(page_->grid()->rowCount(), c.rows);
    else EXPECT_GT(page_->grid()->rowCount(), 0);
    // A list with rows shows the columns of its own view (never those of the program before).
    if (page_->grid()->rowCount() > 0) {
      EXPECT_GT(page_->grid()->model()->columnCount(), 0);
      expectColumnsOfTheObjects();
    }
    if (c.listed) EXPECT_TRUE(titles().contains(QString::fromLatin1(c.listed))) << titles().join(u',').toStdString();
    if (c.program == 2) desktoptest::saveScreenshot(w_, QStringLiteral("foundation-users"));
    if (c.program == 26) desktoptest::saveScreenshot(w_, QStringLiteral("foundation-rights"));
    if (!c.newTool) return;
    const QString name = QStringLiteral("Walk %1").arg(c.program);
    const int before = page_->grid()->rowCount();
    createObject(c, name);
    EXPECT_EQ(page_->grid()->rowCount(), before + 1);
    EXPECT_TRUE(titles().contains(name)) << titles().join(u',').toStdString();
    const QStringList told = deleteObject(name);
    if (c.deleteRemoves) {
      EXPECT_EQ(page_->grid()->rowCount(), before);
      EXPECT_FALSE(titles().contains(name));
    } else {
      ado::Connection data(TOV::logOn().ConnectionString);
      EXPECT_EQ(com::longOf(data.ExecuteScalar(QStringLiteral("SELECT EmployeeOrNot FROM TOVUser WHERE Name = ?"), {name})), 0);
      // The user hears that the row stays, as a former employee.
      EXPECT_EQ(told.size(), 2) << told.join(u'|').toStdString();
      EXPECT_TRUE(told.join(u'|').contains(QStringLiteral("'%1' is no longer an employee").arg(name)))
          << told.join(u'|').toStdString();
    }
  }

  Installation inst_;
  frmMain* w_ = nullptr;
  lists::ListPage* page_ = nullptr;
  frmFolders* panel_ = nullptr;
};

TEST_F(ModuleWalk, EveryProgramListsItsRowsMakesAndRemovesObjects) {
  for (const Walk& c : kWalk) walk(c);
}

// The handbook users program exists only with required reading, which a new installation has
// off (it then shows no such program); switched on as an administrator does, the program walks
// as the others.
class ModuleWalkWithRequiredReading : public ModuleWalk {
 protected:
  void SetUp() override {
    ado::Connection(schema::systemConnectionString(inst_.prefix(), schema::Kind::Applications))
        .Execute(QStringLiteral("UPDATE TOVApplication SET RequiredReading = 1"));
    ModuleWalk::SetUp();
  }
};

TEST_F(ModuleWalk, TheHandbookUsersProgramIsNotShownWithoutRequiredReading) {
  EXPECT_EQ(GFUNC::gfuncFindProgram(50), nullptr);
}

TEST_F(ModuleWalkWithRequiredReading, TheHandbookUsersProgramListsItsHandbooks) {
  walk(Walk{50, nullptr, nullptr, 0, nullptr, nullptr});
  EXPECT_EQ(page_->statusText(), GFUNC::gfuncFindProgram(50)->Name + QStringLiteral(": 0 object(s)"));
  desktoptest::saveScreenshot(w_, QStringLiteral("foundation-handbook-users"));
}

// A program whose client component is missing from the installation (its folder class registered
// by no library) says so in place of its list.
TEST_F(ModuleWalk, AProgramWithoutItsComponentSaysSo) {
  const auto program = GFUNC::gfuncFindProgram(14);
  ASSERT_NE(program, nullptr);
  program->FolderProgId = QStringLiteral("TOVCMissing.Folders");
  QTreeWidgetItem* root = openProgram(14);
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->childCount(), 0);
  EXPECT_EQ(page_->grid()->rowCount(), 0);
  auto* notice = page_->findChild<QLabel*>(QStringLiteral("lblNoRecords"));
  EXPECT_TRUE(page_->noRecordsNotice()->isVisible());
  EXPECT_EQ(notice->text(), root->text(0) + QStringLiteral(" cannot be used yet: its component is not part of this installation."));
  desktoptest::saveScreenshot(w_, QStringLiteral("foundation-missing-component"));
}

// The list page holds its nodes by key: folding and reopening the parent makes new items, and
// Refresh then lists the folder of the new node of the same key.
TEST_F(ModuleWalk, RefreshAfterTheParentWasRefilledListsTheSameFolder) {
  QTreeWidgetItem* folder = openFolder(70, QStringLiteral("Integer"));
  ASSERT_NE(folder, nullptr);
  QTreeWidgetItem* root = folder->parent();
  ASSERT_EQ(page_->grid()->rowCount(), 3);
  const QString key = GFUNC::nodeKey(folder);
  root->setExpanded(false);
  root->setExpanded(true);  // refills the root: every child is a new item
  QApplication::processEvents();
  run(QStringLiteral("Refresh"));
  ASSERT_NE(page_->currentNode(), nullptr);
  EXPECT_EQ(GFUNC::nodeKey(page_->currentNode()), key);
  EXPECT_EQ(page_->currentNode()->parent(), root);
  EXPECT_EQ(page_->grid()->rowCount(), 3);
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Integer: 3 object(s)"));
  // A node that is gone for good leaves nothing current to reach.
  root->setExpanded(false);
  qDeleteAll(root->takeChildren());
  EXPECT_EQ(page_->currentNode(), nullptr);
  run(QStringLiteral("Refresh"));
  EXPECT_EQ(page_->grid()->rowCount(), 3);
}

// File > New folder under the same folder twice: "New folder", then "New folder(2)" as the
// component numbers it, each saved and shown in the tree.
TEST_F(ModuleWalk, NewFolderTwiceGivesTwoNumberedNames) {
  QTreeWidgetItem* employees = openFolder(2, QStringLiteral("Employees"));
  ASSERT_NE(employees, nullptr);
  const GFUNC::NodeRef parent(employees);
  QStringList names;
  for (int i = 0; i < 2; ++i) {
    panel_->tvwMain()->setCurrentItem(parent.get());
    click(parent.get());
    run(QStringLiteral("NewFolder"));
    QTreeWidgetItem* added = page_->currentNode();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), parent.get());
    names << added->text(0);
    // The label editor the command opens is closed as the user's Escape does.
    panel_->tvwMain()->closePersistentEditor(added);
    QTest::keyClick(panel_->tvwMain(), Qt::Key_Escape);
  }
  EXPECT_EQ(names, (QStringList{QStringLiteral("New folder"), QStringLiteral("New folder(2)")}));
  ado::Connection data(TOV::logOn().ConnectionString);
  EXPECT_EQ(com::longOf(data.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserFolder WHERE Folder = 1 AND Name LIKE 'New folder%'"))), 2);
}

// A refused new folder is shown, not fatal: without a node the command says so.
TEST_F(ModuleWalk, NewFolderWithoutANodeSaysSo) {
  QTreeWidgetItem* root = openProgram(2);
  ASSERT_NE(root, nullptr);
  panel_->tvwMain()->setCurrentItem(nullptr);
  QString message;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&message](QWidget* box) {
    message = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  panel_->mprocAddFolder();
  desktoptest::cancelModalHandlers();
  EXPECT_EQ(message.trimmed(), QStringLiteral("No node selected"));
}

// Ctrl+E puts the focus into the search box; a text that no row holds is marked as not found.
TEST_F(ModuleWalk, CtrlEReachesTheSearchBoxAndAMissSaysSo) {
  ASSERT_NE(openFolder(70, QStringLiteral("String")), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(w_));
  page_->grid()->table()->setFocus();
  QTest::keyClick(w_, Qt::Key_E, Qt::ControlModifier);
  QApplication::processEvents();
  EXPECT_TRUE(page_->searchBox()->hasFocus());
  EXPECT_TRUE(page_->searchActive());
  QTest::keyClicks(page_->searchBox(), QStringLiteral("no such field"));
  QTest::keyClick(page_->searchBox(), Qt::Key_Return);
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Not found: no such field"));
  EXPECT_EQ(page_->searchBox()->palette().color(QPalette::Text), QColor(Qt::red));
  page_->searchBox()->selectAll();
  QTest::keyClicks(page_->searchBox(), QStringLiteral("JXApprovers"));
  EXPECT_EQ(page_->searchBox()->palette().color(QPalette::Text), QColor(Qt::black));
  QTest::keyClick(page_->searchBox(), Qt::Key_Return);
  EXPECT_NE(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Not found: JXApprovers"));
}

}  // namespace

namespace {

// An approved document of the installation's folder Documents, as an approval leaves it.
std::int32_t addApprovedDocument(const QString& id) {
  const QDateTime stamp(QDate(2024, 3, 1), QTime(9, 30));
  ado::Connection data(TOV::logOn().ConnectionString);
  const std::int32_t seq = com::longOf(data.ExecuteScalar(
      QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master, Modified, "
                     "Created, Approved, ValidFrom) VALUES (1, ?, ?, 1, 1, 2, 0, 0, 0, ?, ?, ?, ?) RETURNING SeqNumber"),
      {id, id + QStringLiteral(" procedure"), stamp, stamp, stamp, stamp}));
  data.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
  return seq;
}

// Send to historic moves the approved document into the historic documents' list.
TEST_F(ModuleWalk, SendToHistoricListsTheDocumentAmongTheHistoricOnes) {
  addApprovedDocument(QStringLiteral("QM-07"));
  ASSERT_NE(openFolder(19, QStringLiteral("Documents")), nullptr);
  ASSERT_EQ(titles(), QStringList{QStringLiteral("QM-07 procedure")});
  runOnRow(QStringLiteral("SendToHistoric"), QStringLiteral("QM-07 procedure"));
  EXPECT_EQ(page_->grid()->rowCount(), 0);
  ASSERT_NE(openFolder(20, QStringLiteral("Documents")), nullptr);
  EXPECT_EQ(titles(), QStringList{QStringLiteral("QM-07 procedure")});
  run(QStringLiteral("Refresh"));
  EXPECT_EQ(titles(), QStringList{QStringLiteral("QM-07 procedure")});
}

}  // namespace

namespace {

// New folder at the root of the programs whose folders are their objects' homes: a user group,
// a handbook, a role folder; each saved, shown under the root and deleted again.
TEST_F(ModuleWalk, NewFolderAtTheRootOfTheFolderPrograms) {
  for (std::uint8_t program : {std::uint8_t{26}, std::uint8_t{25}, std::uint8_t{5}, std::uint8_t{27}}) {
    SCOPED_TRACE(static_cast<int>(program));
    QTreeWidgetItem* root = openProgram(program);
    ASSERT_NE(root, nullptr);
    const GFUNC::NodeRef rootRef(root);
    run(QStringLiteral("NewFolder"));
    QTreeWidgetItem* added = page_->currentNode();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->parent(), rootRef.get());
    EXPECT_EQ(added->text(0), QStringLiteral("New folder"));
    const QString key = GFUNC::nodeKey(added);
    QTest::keyClick(panel_->tvwMain(), Qt::Key_Escape);
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [](QWidget* box) {
      for (QAbstractButton* b : box->findChildren<QAbstractButton*>())
        if (b->text().remove(u'&') == QLatin1String("Yes")) QTest::mouseClick(b, Qt::LeftButton);
    });
    run(QStringLiteral("Delete"));
    desktoptest::cancelModalHandlers();
    EXPECT_EQ(page_->currentNode(), rootRef.get());
    EXPECT_EQ(GFUNC::gfuncFindNode(panel_->tvwMain(), key), nullptr);
  }
}

}  // namespace

namespace {

// A handbook copy is made inside a handbook: New folder at the root, then New in it.
TEST_F(ModuleWalk, AHandbookCopyIsMadeAndRemovedInANewHandbook) {
  ASSERT_NE(openProgram(25), nullptr);
  run(QStringLiteral("NewFolder"));
  QTreeWidgetItem* handbook = page_->currentNode();
  ASSERT_NE(handbook, nullptr);
  QTest::keyClick(panel_->tvwMain(), Qt::Key_Escape);
  click(handbook);
  createObject(Walk{25, nullptr, nullptr, 0, "NewObject", "Name"}, QStringLiteral("Copy 1"));
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Copy 1")});
  deleteObject(QStringLiteral("Copy 1"));
  EXPECT_EQ(page_->grid()->rowCount(), 0);
}

}  // namespace

namespace {

// A program's root folder, with the objects it read, is kept while the program is shown: asked
// again it is the same; after another program, or after Refresh, it is made anew.
TEST_F(ModuleWalk, AProgramsRootFolderIsKeptWhileTheProgramIsShown) {
  const auto madeAnew = [](QObject* folder) { return !folder->property("walkProbe").isValid(); };
  QTreeWidgetItem* root = openProgram(27);
  ASSERT_NE(root, nullptr);
  QObject* first = GFUNC::gfuncGetProgramFolder(root);
  ASSERT_NE(first, nullptr);
  first->setProperty("walkProbe", true);
  click(root);
  EXPECT_FALSE(madeAnew(GFUNC::gfuncGetProgramFolder(root)));
  ASSERT_NE(openProgram(5), nullptr);
  root = openProgram(27);
  QObject* again = GFUNC::gfuncGetProgramFolder(root);
  EXPECT_TRUE(madeAnew(again));
  again->setProperty("walkProbe", true);
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Welcome to Sorvani")});
  run(QStringLiteral("Refresh"));
  EXPECT_TRUE(madeAnew(GFUNC::gfuncGetProgramFolder(root)));
  EXPECT_EQ(titles(), QStringList{QStringLiteral("Welcome to Sorvani")});
}

// A registration folder of the registrations program (the registration component's reading of
// the folder row) sets its tools from the document folder of its row: nothing is missing, and
// a registration folder below the registration root offers new forms, not new folders.
TEST_F(ModuleWalk, ARegistrationFolderSetsItsToolsFromItsFolderRow) {
  const QDateTime now = QDateTime::currentDateTime();
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer, Created, "
                              "CreatedBy, Modified, ModifiedBy) VALUES (2, 'Complaints', 1, 1, 1, ?, 'Admin: Admin', ?, "
                              "'Admin: Admin')"),
               {now, now});
  QTreeWidgetItem* folder = openFolder(60, QStringLiteral("Complaints"));
  ASSERT_NE(folder, nullptr);
  EXPECT_EQ(page_->currentNode(), folder);
  EXPECT_EQ(page_->statusText(), QStringLiteral("Complaints: 0 object(s)"));
  EXPECT_FALSE(w_->commandBar()->tool(QStringLiteral("NewRegistrationFolder"))->isVisible());
  EXPECT_TRUE(w_->commandBar()->tool(QStringLiteral("NewForm"))->isVisible());
  click(folder->parent());
  const QStringList log = inst_.logLines();
  EXPECT_TRUE(log.filter(QStringLiteral("mprocUpdateFolderTools")).isEmpty()) << log.join(u'\n').toStdString();
  EXPECT_TRUE(log.filter(QStringLiteral("error 438")).isEmpty()) << log.join(u'\n').toStdString();
}

}  // namespace
