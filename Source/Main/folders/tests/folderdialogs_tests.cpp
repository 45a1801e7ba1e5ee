// The move dialog and the folder properties through the main window's tools, on an
// installation with a few draft-document folders, two documents and two users who may read
// and edit the drafts; and the move dialog's target rules as a table.
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmfolderview.h"
#include "Source/Main/folders/frmproperties.h"
#include "Source/Main/folders/movetarget.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/registry.h"
#include "platform/security/password.h"

using desktoptest::Installation;
using GFUNC::MoveTarget;
using GFUNC::MoveVerdict;

namespace {

// Each call builds a connection from the connection string of the current log-on, so it follows
// whoever is logged on and needs a log-on first: inst_.logOnAsAdmin() or logIn().
ado::Connection data() { return ado::Connection(TOV::logOn().ConnectionString); }

// Adds one row and returns its SeqNumber, which the tests keep as the key for later checks. One
// "?" is written per value, so columns and values must match in length and order: {"Folder",
// "TOVUser"} with two values gives (Folder, TOVUser) VALUES (?, ?). Table and column names go into
// the text unquoted, hence only literals are passed for them.
std::int32_t insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList marks;
  ado::Params p;
  for (const QVariant& v : values) {
    marks << QStringLiteral("?");
    p.add(v);
  }
  return data()
      .ExecuteScalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING SeqNumber")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     p)
      .toInt();
}

// Reads one column straight from the database, so a check made with it is about what was saved and
// not about what a tree or dialog still displays.
QVariant stored(const char* table, const char* column, std::int32_t seq) {
  return data().ExecuteScalar(
      QStringLiteral("SELECT %1 FROM %2 WHERE SeqNumber = ?").arg(QLatin1String(column), QLatin1String(table)), {seq});
}

// The first child whose text is exactly that name. Null goes in and comes out as null, so calls
// can be nested along a path: if "Source" is missing, looking for "Child" below it gives null too.
QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  if (!node) return nullptr;
  // Opening the node is what fills it, so this has to come before childCount() is read.
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

// The texts of the node's children, the node opened (and so filled) first.
QStringList texts(QTreeWidgetItem* node) {
  QStringList out;
  if (node) node->setExpanded(true);
  // A null node gives an empty list, so a missing folder appears as a failed comparison of names.
  for (int i = 0; node && i < node->childCount(); ++i) out << node->child(i)->text(0);
  return out;
}

// Every message box shown while it lives: its text kept, its first button pressed.
class Messages {
 public:
  // The object must exist before the action that shows a box: that action blocks in the box's own
  // event loop, and only the timer, which keeps ticking there, can answer it. Since timer_ is a
  // member, the polling ends with the object.
  Messages() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      // The dialog under test is modal as well; the name check leaves it alone, so that only
      // message boxes are answered.
      if (!w || w->objectName() != QLatin1String("frmMessageBox") || !w->isVisible()) return;
      // The text is taken before the click, because the click ends the box.
      texts << w->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(w, QStringLiteral("cmdButton(0)"));
    });
    timer_.start(20);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

// The target rules, one row per case: a move of a folder or of objects, in draft documents (17)
// and in the users module (2).
TEST(MoveTargets, FollowTheModulesRules) {
  // The common starting point: folder 40 is to go under folder 50, whose parent is folder 1. It is
  // acceptable as it stands, so each row below changes just the fields its rule looks at.
  const auto folderMove = [](std::uint8_t program) {
    MoveTarget t;
    t.program = program;
    t.folderMove = true;
    t.selected = true;
    t.moved = 40;
    t.seq = 50;
    t.parent = 1;
    return t;
  };
  // The same target for a move of objects. The number 40 stays in "moved", which lets a row show
  // that having 40 among the folders above matters to a folder move only.
  const auto objectsMove = [&](std::uint8_t program) {
    MoveTarget t = folderMove(program);
    t.folderMove = false;
    return t;
  };
  // Takes the target by value, so a change made for one row cannot reach another.
  const auto with = [](MoveTarget t, const std::function<void(MoveTarget&)>& change) {
    change(t);
    return t;
  };
  // Kind is the verdict and text the number of the message, 0 unless the move is refused. For
  // "deeper below", 40 is being moved and the target has {60, 40, 7} above it; 40 is among them,
  // so the folder would land inside itself: Refuse, 1315. The folder itself as target, with only
  // {7} above, is accepted. In drafts, type 1 with parent 2 is refused with 1316, while type 1
  // with parent 0 is accepted.
  const struct {
    const char* name;
    MoveTarget target;
    MoveVerdict::Kind kind;
    int text;
  } cases[] = {
      {"drafts: another folder", folderMove(17), MoveVerdict::Accept, 0},
      {"drafts: nothing chosen", with(folderMove(17), [](MoveTarget& t) { t.selected = false; }), MoveVerdict::Cancel, 0},
      {"drafts: the program root", with(folderMove(17), [](MoveTarget& t) { t.isRoot = true; t.seq = 0; t.parent = 0; }),
       MoveVerdict::Refuse, 1315},
      {"drafts: a sub-folder", with(folderMove(17), [](MoveTarget& t) { t.above = {40}; }), MoveVerdict::Refuse, 1315},
      {"drafts: deeper below", with(folderMove(17), [](MoveTarget& t) { t.above = {60, 40, 7}; }), MoveVerdict::Refuse, 1315},
      {"drafts: the folder itself", with(folderMove(17), [](MoveTarget& t) { t.seq = 40; t.above = {7}; }),
       MoveVerdict::Accept, 0},
      {"drafts: a registration folder below the top",
       with(folderMove(17), [](MoveTarget& t) { t.type = 1; t.parent = 2; }), MoveVerdict::Refuse, 1316},
      {"drafts: a folder of type 2 below the top", with(folderMove(17), [](MoveTarget& t) { t.type = 2; t.parent = 9; }),
       MoveVerdict::Refuse, 1316},
      {"drafts: the top registration folder", with(folderMove(17), [](MoveTarget& t) { t.type = 1; t.parent = 0; }),
       MoveVerdict::Accept, 0},
      {"users: the program root", with(folderMove(2), [](MoveTarget& t) { t.isRoot = true; t.seq = 0; }),
       MoveVerdict::Accept, 0},
      {"users: a sub-folder", with(folderMove(2), [](MoveTarget& t) { t.above = {40}; }), MoveVerdict::Refuse, 1315},
      {"users: a type is no rule", with(folderMove(2), [](MoveTarget& t) { t.type = 1; t.parent = 2; }),
       MoveVerdict::Accept, 0},
      {"users: nothing chosen", with(folderMove(2), [](MoveTarget& t) { t.selected = false; }), MoveVerdict::Cancel, 0},
      {"objects, drafts: a document folder", objectsMove(17), MoveVerdict::Accept, 0},
      {"objects, drafts: below the moved folder is fine", with(objectsMove(17), [](MoveTarget& t) { t.above = {40}; }),
       MoveVerdict::Accept, 0},
      {"objects, drafts: a registration folder", with(objectsMove(17), [](MoveTarget& t) { t.type = 1; }),
       MoveVerdict::Refuse, 1073},
      {"objects, drafts: a folder of type 2", with(objectsMove(17), [](MoveTarget& t) { t.type = 2; t.parent = 0; }),
       MoveVerdict::Refuse, 1073},
      {"objects, drafts: the root", with(objectsMove(17), [](MoveTarget& t) { t.isRoot = true; t.seq = 0; t.parent = 0; }),
       MoveVerdict::Refuse, 1155},
      {"objects, drafts: in the registration tree", with(objectsMove(17), [](MoveTarget& t) { t.inRegistrationRoot = true; }),
       MoveVerdict::Refuse, 1155},
      {"objects, drafts: nothing chosen", with(objectsMove(17), [](MoveTarget& t) { t.selected = false; }),
       MoveVerdict::Cancel, 0},
      {"objects, users: the root", with(objectsMove(2), [](MoveTarget& t) { t.isRoot = true; t.seq = 0; }),
       MoveVerdict::Accept, 0},
      {"objects, users: a typed folder", with(objectsMove(2), [](MoveTarget& t) { t.type = 1; }), MoveVerdict::Accept, 0},
  };
  // The name of the row is added to both checks, since a failure in a loop points at the same line
  // for each case.
  for (const auto& c : cases) {
    const MoveVerdict v = GFUNC::gfuncJudgeMoveTarget(c.target);
    EXPECT_EQ(v.kind, c.kind) << c.name;
    EXPECT_EQ(v.text, c.text) << c.name;
  }
}

// Shared by the users that addUser() creates: the hash of it is stored there, and logIn() hands it
// over in plain form by default.
constexpr const char* kPassword = "Folders-2026";

// SetUp fills the database but opens no window. A test calls logIn() first, because panel(),
// openFolder() and runTool() all work on main_. The folders lie in two trees: Source (with Child),
// Target, Other and Hidden below folder 1, shown as "Documents", and Forms below folder 2, shown
// as "Registrations".
class FolderDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    // A skip in SetUp keeps the test body from running, but TearDown still runs; main_ is null
    // then, and resetting it does nothing.
    if (!com::isRegistered(QStringLiteral("TOVCDocument.ApplicationDraft")))
      GTEST_SKIP() << "the documents component is not linked into tov";
    // Comes before the first addFolder(), since data() needs the connection string of a log-on.
    inst_.logOnAsAdmin();
    source_ = addFolder(QStringLiteral("Source"), 1);
    target_ = addFolder(QStringLiteral("Target"), 1);
    // Needs the number of Source, so it is added after it. It serves as the forbidden target when
    // Source is moved.
    child_ = addFolder(QStringLiteral("Child"), source_);
    other_ = addFolder(QStringLiteral("Other"), 1);
    addFolder(QStringLiteral("Forms"), 2, 1);
    // A folder the administrators may not see, nor anything below it.
    const std::int32_t hidden = addFolder(QStringLiteral("Hidden"), 1);
    // Neither this folder nor its parent may turn up in the lists of names that the tests compare.
    addFolder(QStringLiteral("Below hidden"), hidden);
    // Level 0 for group 1 on this single folder: ObjectNo carries the folder's number, whereas the
    // rows written by addUser() have 0 there and set the level for the draft documents as a whole.
    data().Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) VALUES (1, 1, ?, 0, 17)"),
                   {hidden});
    const QDateTime stamp(QDate(2026, 3, 1), QTime(9, 30));
    // The Id is the first three letters of the name, "Cle" and "Hyg", so the two documents differ
    // in both columns.
    for (const char* name : {"Cleaning", "Hygiene"})
      docs_.push_back(insert(QStringLiteral("TOVDocument"),
                             {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master",
                              "Modified", "Created", "CreatedBy", "ModifiedBy"},
                             {source_, QString::fromLatin1(name).left(3), QString::fromLatin1(name), 1, 1, 1, 0, 0, 0, stamp,
                              stamp, QStringLiteral("Admin: Admin"), QStringLiteral("Admin: Admin")}));
    // Each document is its own Parent. That takes a second statement, because the SeqNumber is
    // known only after the insert.
    for (std::int32_t d : docs_) data().Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d, d});
    // The levels 1 and 3 come back as main_->mbUserPermissions once the user has opened a draft
    // folder.
    addUser(QStringLiteral("Reader"), 1);
    addUser(QStringLiteral("Editor"), 3);
  }
  void TearDown() override {
    // Handlers capture local variables of the test body by reference. When a failed ASSERT leaves
    // one waiting, it must not run after the body has returned.
    desktoptest::cancelModalHandlers();
    main_.reset();
  }

  // A folder below the given parent, returned by its SeqNumber. Type 0 is the ordinary folder;
  // Forms is the one created with type 1.
  static std::int32_t addFolder(const QString& name, std::int32_t parent, int type = 0) {
    const QDateTime stamp(QDate(2026, 2, 1), QTime(8, 0));
    return insert(QStringLiteral("TOVDocumentFolder"),
                  {"Folder", "Name", "FolderType", "Enabled", "ShowInViewer", "Created", "CreatedBy", "Modified", "ModifiedBy"},
                  {parent, name, type, 1, 1, stamp, QStringLiteral("Admin: Admin"), stamp, QStringLiteral("Admin: Admin")});
  }

  // A user of his own group with that level on the draft documents.
  static void addUser(const QString& id, int level) {
    const QDateTime now = QDateTime::currentDateTime();
    // The user and the group are inserted first because the two rows after them refer to both by
    // number: one puts the user into the group, the other gives the group its level.
    const std::int32_t user =
        insert(QStringLiteral("TOVUser"), {"Folder", "Id", "Name", "EmployeeOrNot", "HireDate", "PassWord", "PassWordDate", "Created", "Modified"},
               {1, id, id, 1, QDateTime(QDate(2020, 1, 6), QTime(0, 0)), security::hashPassword(QLatin1String(kPassword)), now,
                now, now});
    // The group is named after the user, "Reader" giving "Readers", and is not an administrators'
    // group, so it does not bring those rights along with the level.
    const std::int32_t group =
        insert(QStringLiteral("TOVUserGroupFolder"), {"Folder", "Name", "Admin", "RegistrationTesters"}, {0, id + QStringLiteral("s"), 0, 0});
    data().Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, user});
    data().Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) VALUES (?, 1, 0, ?, 17)"),
                   {group, level});
  }

  // The log-in of a user and his main window, as the start-up leaves it.
  void logIn(const QString& id, const QString& password = QLatin1String(kPassword)) {
    // The previous user's window goes before the next one logs on, so a test may call this twice
    // and two main windows never exist together.
    main_.reset();
    ASSERT_TRUE(TOV::gfuncAuthenticateUser(id, password, QStringLiteral("Standard"), true));
    // Follows the authentication and precedes the window: the groups are loaded for the user now
    // logged on, and load() comes after them.
    GPROC::gprocLoadProgramGroups();
    main_ = std::make_unique<frmMain>();
    main_->load();
    main_->resize(1280, 760);
    main_->show();
    QApplication::processEvents();
  }

  // Finds the navigation panel that has the draft documents (17) and leaves its group the current
  // one, which a click in its tree needs. Null if no group has them.
  frmFolders* panel() const {
    for (int g = 0; g < main_->navigationGroups()->count(); ++g) {
      auto* p = qobject_cast<frmFolders*>(main_->navigationGroups()->widget(g));
      if (!p) continue;
      main_->navigationGroups()->setCurrentIndex(g);
      // An empty tree has no root to find, so it is filled before rootNode() is asked. A filled
      // one is left as it is, which lets a test see what a command did to the tree.
      if (p->TreeViewControl()->topLevelItemCount() == 0) p->mprocInitializeTreeView();
      if (p->rootNode(17)) return p;
    }
    return nullptr;
  }

  // The draft-documents node of the path below the root, clicked as a user clicks it.
  QTreeWidgetItem* openFolder(const QStringList& path) {
    frmFolders* p = panel();
    if (!p) return nullptr;
    QTreeWidgetItem* node = p->rootNode(17);
    // Walks down one name at a time, opening each level on the way: {"Documents", "Source"} ends
    // at Source. A name that is not found makes the node null, and it stays null to the end.
    for (const QString& name : path) node = childNamed(node, name);
    if (!node) return nullptr;
    QTreeWidget* tree = p->tvwMain();
    // Without scrolling, the rectangle of a node further down could lie outside the viewport and
    // the click would miss it.
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    // Lets the work that the click has queued finish, so the caller finds the tools and the list
    // as they are for this folder.
    QApplication::processEvents();
    return node;
  }

  // Runs the tool with the dialog of that name handled by `act`; false when the tool was off.
  bool runTool(const QString& tool, const QString& dialog, std::function<void(QWidget*)> act) {
    // False has two meanings here: the tool was off, or it ran and the dialog did not appear.
    if (!main_->isToolEnabled(tool)) return false;
    bool shown = false;
    // Set up before the tool is run, as the call below does not return while the dialog is open.
    // For the same reason `act` has to leave the dialog closed.
    desktoptest::onModal(dialog, [&shown, act](QWidget* w) {
      shown = true;
      act(w);
    });
    main_->mprocRunTool(tool);
    // Removes a handler that was not used; it refers to `shown`, which ends with this function.
    desktoptest::cancelModalHandlers();
    return shown;
  }

  // Declared before main_, so that even without TearDown the window is destroyed while the
  // installation still exists.
  Installation inst_;
  std::unique_ptr<frmMain> main_;
  // The SeqNumbers of the folders, 0 until SetUp has inserted them.
  std::int32_t source_ = 0, target_ = 0, child_ = 0, other_ = 0;
  std::vector<std::int32_t> docs_;
};

// A folder goes under another one and the tree shows it there; its own sub-folder and the
// program's root are refused; the close box and a folder deleted meanwhile move nothing.
TEST_F(FolderDialogs, MoveFolderPutsTheFolderUnderTheChosenOne) {
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Source")}), nullptr);
  QStringList refusals, offered;
  QString caption;
  ASSERT_TRUE(runTool(QStringLiteral("MoveFolder"), QStringLiteral("frmFolderView"), [&](QWidget* w) {
    auto* view = static_cast<frmFolderView*>(w);
    caption = view->windowTitle();
    QTreeWidget* tree = view->tvwFolders();
    QTreeWidgetItem* start = view->startNode();
    offered = texts(start);
    // Answers the boxes of the refused attempts, which would otherwise block the handler inside
    // cmdOK_Click().
    Messages messages;
    // Child lies below Source, the folder being moved. The refusal leaves the dialog open, so the
    // next target is tried in the same window.
    tree->setCurrentItem(childNamed(childNamed(start, QStringLiteral("Source")), QStringLiteral("Child")));
    view->cmdOK_Click();
    // The top item is the program's root; startNode() is a level below it here, the Documents
    // folder, whose children are the folders offered.
    tree->setCurrentItem(tree->topLevelItem(0));
    view->cmdOK_Click();
    // Copied before the accepted OK, so the list holds the two refusals only.
    refusals = messages.texts;
    tree->setCurrentItem(childNamed(start, QStringLiteral("Target")));
    desktoptest::saveScreenshot(view, QStringLiteral("folders-move"));
    view->cmdOK_Click();
  }));
  EXPECT_EQ(caption, QStringLiteral("Move folder: Source"));
  // The document folders only: the registration folders have a tree of their own.
  EXPECT_EQ(offered, (QStringList{"Other", "Source", "Target"}));
  EXPECT_EQ(refusals, (QStringList{"Invalid destination folder", "Invalid destination folder"}));
  // The Folder column holds the parent, so the move shows as Source now having the number of
  // Target there.
  EXPECT_EQ(stored("TOVDocumentFolder", "Folder", source_).toInt(), target_);
  // Panel and nodes are looked up again, because the nodes held from before the move need not have
  // survived it.
  frmFolders* p = panel();
  QTreeWidgetItem* documents = childNamed(p->rootNode(17), QStringLiteral("Documents"));
  EXPECT_EQ(texts(documents), (QStringList{"Other", "Target"}));
  EXPECT_EQ(texts(childNamed(documents, QStringLiteral("Target"))), QStringList{"Source"});

  // The close box after that accepted move: the earlier target counts for nothing.
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Other")}), nullptr);
  // Starts at -1, so the 0 expected below can come only from the dialog.
  std::int32_t answered = -1;
  ASSERT_TRUE(runTool(QStringLiteral("MoveFolder"), QStringLiteral("frmFolderView"), [&](QWidget* w) {
    w->close();
    answered = static_cast<frmFolderView*>(w)->selectedFolder();
  }));
  EXPECT_EQ(answered, 0);
  EXPECT_EQ(stored("TOVDocumentFolder", "Folder", other_).toInt(), 1);

  // Another user deleted the folder meanwhile: his error is shown, the tree stays.
  data().Execute(QStringLiteral("DELETE FROM TOVDocumentFolder WHERE SeqNumber = ?"), {other_});
  // Lives outside the handler, so it also answers a box that comes up after the dialog has been
  // closed.
  Messages errors;
  ASSERT_TRUE(runTool(QStringLiteral("MoveFolder"), QStringLiteral("frmFolderView"), [&](QWidget* w) {
    auto* view = static_cast<frmFolderView*>(w);
    view->tvwFolders()->setCurrentItem(childNamed(view->startNode(), QStringLiteral("Target")));
    view->cmdOK_Click();
  }));
  ASSERT_EQ(errors.texts.size(), 1);
  EXPECT_FALSE(errors.texts.front().isEmpty());
  // The one folder below Target is Source, from the first move; Other has not been added to it.
  EXPECT_EQ(data().ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentFolder WHERE Folder = ?"), {target_}).toInt(), 1);
  documents = childNamed(panel()->rootNode(17), QStringLiteral("Documents"));
  EXPECT_TRUE(texts(documents).contains(QStringLiteral("Other")));
}

// Two selected documents go to another folder; a registration folder and the root are refused.
TEST_F(FolderDialogs, MoveToFolderMovesTheSelectedDocuments) {
  logIn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Source")}), nullptr);
  grid::ObjectGrid* grid = main_->listPage()->grid();
  grid->selectRow(1);
  QApplication::processEvents();
  // The tool is offered for a selected document (the tool states keep it off for several);
  // its procedure moves every selected one.
  const auto types = main_->moCurrentProgram->ObjectTools();
  // front() below needs at least one entry.
  ASSERT_FALSE(types.empty());
  GPROC::gprocSetToolStates(types.front().ObjectTools, false, *main_->commandBar(), main_->mbUserPermissions, nullptr, false);
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("MoveToFolder")));
  // Adds to the selection and does not replace it: both rows are selected afterwards, as the count
  // of 2 confirms.
  grid->selectRow(2);
  QApplication::processEvents();
  ASSERT_EQ(grid->selectedRecords().size(), 2U);
  QStringList refusals;
  QString caption;
  bool shown = false;
  // The handler is set directly and the procedure called by hand, since runTool() stops when the
  // tool is off, as it is for several documents.
  desktoptest::onModal(QStringLiteral("frmFolderView"), [&](QWidget* w) {
    shown = true;
    auto* view = static_cast<frmFolderView*>(w);
    caption = view->windowTitle();
    QTreeWidget* tree = view->tvwFolders();
    QTreeWidgetItem* root = view->startNode();
    Messages messages;
    // Registrations and the Forms folder below it are refused with the same message; the root,
    // tried third, gets another. The tree starts at the root here, because both branches are
    // offered for documents.
    tree->setCurrentItem(childNamed(root, QStringLiteral("Registrations")));
    view->cmdOK_Click();
    tree->setCurrentItem(childNamed(childNamed(root, QStringLiteral("Registrations")), QStringLiteral("Forms")));
    view->cmdOK_Click();
    tree->setCurrentItem(root);
    view->cmdOK_Click();
    refusals = messages.texts;
    tree->setCurrentItem(childNamed(childNamed(root, QStringLiteral("Documents")), QStringLiteral("Target")));
    view->cmdOK_Click();
  });
  main_->mprocMoveToFolder();
  ASSERT_TRUE(shown);
  EXPECT_EQ(caption, QStringLiteral("Move"));
  EXPECT_EQ(refusals, (QStringList{"A document cannot be moved to a registration folder",
                                   "A document cannot be moved to a registration folder",
                                   "It is not possible to move a document to this folder"}));
  // Checks every document, so a move that took only the first selected row would fail.
  for (std::int32_t d : docs_) EXPECT_EQ(stored("TOVDocument", "Folder", d).toInt(), target_);
}

// At level 1 the properties are shown and nothing is written; at level 3 Apply and OK save the
// description, and a save that another user's change refuses keeps the dialog and the text.
TEST_F(FolderDialogs, PropertiesAreReadOnlyAtLevelOneAndSavedAtLevelThree) {
  GPROC::gprocShowFolderProperties(nullptr, true);  // no folder: no window, nothing to wait for
  // The empty Created and CreatedBy must appear as blank labels, and "Kept" is the text that must
  // still be there after the attempts to change it.
  data().Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Description = 'Kept', Created = NULL, CreatedBy = NULL"
                                " WHERE SeqNumber = ?"),
                 {source_});
  // Read before the dialog is opened, so the comparison afterwards also catches a save that left
  // the description alone but renewed the time.
  const QVariant modified = stored("TOVDocumentFolder", "Modified", source_);
  logIn(QStringLiteral("Reader"));
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Source")}), nullptr);
  ASSERT_EQ(main_->mbUserPermissions, 1);
  ASSERT_TRUE(main_->isToolEnabled(QStringLiteral("Properties")));
  // The two flags start opposite to what is expected, so they pass only if the handler has really
  // read the dialog.
  bool editable = true, applicable = true, shown = false;
  QString type, created, createdBy, modifiedBy, tab, caption;
  // Alt+Enter in the folder tree runs the command.
  desktoptest::onModal(QStringLiteral("frmProperties"), [&](QWidget* w) {
    shown = true;
    auto* dialog = static_cast<frmProperties*>(w);
    editable = dialog->txtDescription()->isEnabled();
    applicable = dialog->cmdApply()->isEnabled();
    caption = dialog->windowTitle();
    tab = dialog->ssProperties()->tabText(0);
    type = dialog->findChild<QLabel*>(QStringLiteral("lblType"))->text();
    created = dialog->findChild<QLabel*>(QStringLiteral("lblCreated"))->text();
    createdBy = dialog->findChild<QLabel*>(QStringLiteral("lblCreatedBy"))->text();
    modifiedBy = dialog->findChild<QLabel*>(QStringLiteral("lblModifiedBy"))->text();
    // Setting the text and calling the procedures directly works even though the field and the
    // button are disabled. This shows that the procedures themselves write nothing at level 1, not
    // just that the controls are off.
    dialog->txtDescription()->setPlainText(QStringLiteral("Changed"));
    dialog->cmdApply_Click();
    dialog->cmdOK_Click();
  });
  // The key goes to the tree itself; runTool() is not used, because the shortcut is what is being
  // tried here.
  QTest::keyClick(panel()->tvwMain(), Qt::Key_Return, Qt::AltModifier);
  ASSERT_TRUE(shown);
  EXPECT_FALSE(editable);
  EXPECT_FALSE(applicable);
  EXPECT_EQ(caption, QStringLiteral("Source Properties"));
  EXPECT_EQ(tab, QStringLiteral("General"));
  EXPECT_EQ(type, QStringLiteral("Orbenta Solutions Folder"));
  EXPECT_EQ(created, QString());
  EXPECT_EQ(createdBy, QString());
  EXPECT_EQ(modifiedBy, QStringLiteral("Admin: Admin"));
  EXPECT_EQ(stored("TOVDocumentFolder", "Description", source_).toString(), QStringLiteral("Kept"));
  EXPECT_EQ(stored("TOVDocumentFolder", "Modified", source_), modified);

  logIn(QStringLiteral("Editor"));
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Source")}), nullptr);
  ASSERT_EQ(main_->mbUserPermissions, 3);
  // False until the handler has seen Apply switched off and the dialog still open after the
  // refused save.
  bool appliedOff = false, openAfterRefusal = false;
  QString keptText;
  QStringList errors;
  const QString longText(100000, u'x');
  ASSERT_TRUE(runTool(QStringLiteral("Properties"), QStringLiteral("frmProperties"), [&](QWidget* w) {
    auto* dialog = static_cast<frmProperties*>(w);
    dialog->txtDescription()->setPlainText(QStringLiteral("Cleaned weekly"));
    desktoptest::saveScreenshot(dialog, QStringLiteral("folders-properties"));
    // This save succeeds and switches Apply off again. It also makes "Cleaned weekly" the stored
    // text that the refused save must not replace.
    dialog->cmdApply_Click();
    appliedOff = !dialog->cmdApply()->isEnabled();
    // Another user saves the folder meanwhile.
    data().Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Modified = ? WHERE SeqNumber = ?"),
                   {QDateTime(QDate(2030, 1, 1), QTime(0, 0)), source_});
    dialog->txtDescription()->setPlainText(QStringLiteral("Mine"));
    {
      // In a block of its own, so that it covers the refused OK and nothing else.
      Messages messages;
      dialog->cmdOK_Click();
      errors = messages.texts;
    }
    openAfterRefusal = dialog->isVisible();
    keptText = dialog->txtDescription()->toPlainText();
    // The refused OK has left the dialog open; Escape closes it without another save, and only
    // then can runTool() return.
    QTest::keyClick(dialog->txtDescription(), Qt::Key_Escape);
  }));
  EXPECT_TRUE(appliedOff);
  EXPECT_EQ(errors.size(), 1);
  EXPECT_TRUE(openAfterRefusal);
  EXPECT_EQ(keptText, QStringLiteral("Mine"));
  // The text from Apply is still stored: "Mine" stayed in the dialog and did not reach the
  // database.
  EXPECT_EQ(stored("TOVDocumentFolder", "Description", source_).toString(), QStringLiteral("Cleaned weekly"));

  // A very long description is stored as the component takes it.
  ASSERT_NE(openFolder({QStringLiteral("Documents"), QStringLiteral("Target")}), nullptr);
  ASSERT_TRUE(runTool(QStringLiteral("Properties"), QStringLiteral("frmProperties"), [&](QWidget* w) {
    auto* dialog = static_cast<frmProperties*>(w);
    dialog->txtDescription()->setPlainText(longText);
    dialog->cmdOK_Click();
  }));
  const QString saved = stored("TOVDocumentFolder", "Description", target_).toString();
  // Needed beside the next check, since every string starts with the empty one and a lost
  // description would pass there.
  EXPECT_FALSE(saved.isEmpty());
  // The stored text may be shorter than the 100000 characters given, but it must be their
  // beginning.
  EXPECT_TRUE(longText.startsWith(saved));
}

}  // namespace
