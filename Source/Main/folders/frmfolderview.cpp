// The move dialog: the module's folder tree below its start node, the target rules on OK.
#include "Source/Main/folders/frmfolderview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

namespace DocFolder = members::TOVCDocument::Folder;
namespace DocFolders = members::TOVCDocument::Folders;

// Only for this program id does a folder move start below the root, and only then does target()
// fill type, parent and inRegistrationRoot.
constexpr std::uint8_t kDrafts = 17;
// The registration folders' root in draft documents has this record number in every database.
constexpr std::int32_t kRegistrationRoot = 2;
// fill() reads each child's picture number from this role right after gprocPopulateFolderNodes has
// run, so the two must agree on it; a child without a value there gives picture 0.
constexpr int kImageRole = Qt::UserRole + 2;

// Gives 0 both for a null folder and for a folder object that lacks the member, so callers cannot
// tell these from a stored 0. A read that fails still throws com::Error, which the callers of
// target() catch.
std::int32_t numberOf(QObject* folder, const members::Member& m) {
  return folder && com::has(folder, m) ? com::longOf(com::get(folder, m)) : 0;
}

}  // namespace

frmFolderView::frmFolderView(QWidget* parent)
    : QDialog(parent), tvwFolders_(new QTreeWidget(this)), lblHelp_(new QLabel(this)) {
  // Only the widgets are made here. Title, help text and tree depend on the setters called after
  // construction, so they wait for showEvent.
  setObjectName(QStringLiteral("frmFolderView"));
  tvwFolders_->setObjectName(QStringLiteral("tvwFolders"));
  tvwFolders_->setHeaderHidden(true);
  lblHelp_->setObjectName(QStringLiteral("lblHelp"));
  lblHelp_->setWordWrap(true);
  QDialogButtonBox* buttons = GPROC::okCancelButtons(this, &frmFolderView::cmdOK_Click, &frmFolderView::cmdCancel_Click).box;
  // itemExpanded also fires when code calls setExpanded, not just on a user's click; expand()
  // therefore has to tell the nodes built here from those it should read.
  connect(tvwFolders_, &QTreeWidget::itemExpanded, this, &frmFolderView::expand);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHelp_);
  layout->addWidget(tvwFolders_);
  layout->addWidget(buttons);
  resize(380, 440);
}

// A dialog gets a show event each time it is shown; painted_ limits the set-up to the first one,
// so the tree and the user's place in it survive hiding and showing again.
void frmFolderView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  if (folderMove_) {
    QString name;
    try {
      // An unreadable name is no reason to stop the move: the title then ends after the colon and
      // the tree is still built.
      name = folder_ ? com::textOf(com::get(folder_, members::folder::Name)) : QString();
    } catch (const com::Error& err) {
      GFUNC::gprocLogUnlessMissing(QStringLiteral("frmFolderView"), err);
    }
    setWindowTitle(GFUNC::gfuncGetText(1313) + QStringLiteral(": ") + name);
    lblHelp_->setText(GFUNC::gfuncGetText(1314));
  } else {
    setWindowTitle(GFUNC::gfuncGetText(623));
    lblHelp_->setText(GFUNC::gfuncGetText(624));
  }
  mprocInitializeTreeView();
}

// The sub-folders of the node's folder that the user may see, each with its picture.
void frmFolderView::fill(QTreeWidgetItem* node, QObject* folder) {
  GFUNC::gprocPopulateFolderNodes(tvwFolders_, node, programId_, permission_, 0, folder);
  for (int i = 0; i < node->childCount(); ++i)
    node->child(i)->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(node->child(i)->data(0, kImageRole).toInt(), true)));
}

// Can be called before the dialog is shown; setting painted_ here keeps showEvent from building
// the tree a second time. Whenever it gives up, startNode_ is null and nothing can be selected.
void frmFolderView::mprocInitializeTreeView() {
  painted_ = true;
  startNode_ = nullptr;
  if (progId_.isEmpty()) {
    GFUNC::gfuncMessageBox(QStringLiteral("Missing Folder Object for the Application!"), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  GPROC::gprocInitTreeView(tvwFolders_);
  QObject* start = nullptr;
  try {
    // Held in a member as well as in the node's tag, since the tag and start also carry the bare
    // pointer to this object.
    root_ = GFUNC::gfuncNewRootFolder(progId_);
    root_.put(members::folder::Name, programName_);
    auto* rootNode = new QTreeWidgetItem(tvwFolders_, QStringList{programName_});
    rootNode->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(1, true)));
    // The root stands for no folder record, so its key carries number 0; target() likewise reports
    // 0 for it.
    rootNode->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(programId_, permission_, 0));
    GFUNC::setNodeTag(rootNode, GFUNC::NodeTag{nullptr, root_, root_.get()});
    startNode_ = rootNode;
    start = root_.get();
    if (programId_ == kDrafts && folderMove_ && folder_) {
      // A folder moves within its own tree: the registration folders or the documents.
      const bool registration = com::call(folder_, DocFolder::IsInRegistrationFolderRoot).toBool() ||
                                numberOf(folder_, DocFolder::FolderType) == 1 ||
                                numberOf(folder_, DocFolder::FolderType) == 2;
      TOV::Obj folders = root_.owned(root_.get(members::folder::Folders));
      // Example: a folder of type 1 or 2, or one inside the registration root, gives seq 2; any
      // other folder gives the number GetRegistrationFolder answers for false. The tree then
      // offers only what lies below that folder.
      const std::int32_t seq =
          registration ? kRegistrationRoot : com::longOf(folders.call(DocFolders::GetRegistrationFolder, {false}));
      startOwner_ = folders.owned(folders.call(members::folders::FindFolder, {seq}));
      // Thrown to the catch below, so a start folder that is not found ends like any failed read:
      // message, empty tree, no start node.
      if (startOwner_.isNothing()) throw com::Error(5, GFUNC::gfuncGetText(1315), QStringLiteral("frmFolderView"));
      start = startOwner_.get();
      startNode_ = new QTreeWidgetItem(rootNode, QStringList{com::textOf(startOwner_.get(members::folder::Name))});
      startNode_->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(com::longOf(startOwner_.get(members::folder::Image)), true)));
      startNode_->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(programId_, permission_, seq));
      GFUNC::setNodeTag(startNode_, GFUNC::NodeTag{nullptr, startOwner_, start});
      // expand() ignores the root because it has no parent, so opening it here does not read its
      // folders and the start node stays its only child.
      rootNode->setExpanded(true);
    }
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    // clear() deletes the nodes, so startNode_ must be reset with it or it would point to a
    // deleted item.
    tvwFolders_->clear();
    startNode_ = nullptr;
    return;
  }
  new QTreeWidgetItem(startNode_, QStringList{QString()});
  fill(startNode_, start);
  // The start node was filled just above; expand() skips it, so opening it does not read the same
  // folders twice.
  startNode_->setExpanded(true);
  tvwFolders_->setFocus();
  tvwFolders_->setCurrentItem(startNode_);
}

// The root and the start node hold what the tree was built with; every other node is read
// again as it opens.
void frmFolderView::expand(QTreeWidgetItem* node) {
  if (!node || !node->parent() || node == startNode_) return;
  fill(node, GFUNC::nodeTag(node).folder);
}

// Collects what the move rules need from the current node, so the judging works on plain values
// without the tree. Reading folder members may throw com::Error, which both callers turn into a
// message.
GFUNC::MoveTarget frmFolderView::target() const {
  GFUNC::MoveTarget t;
  t.program = programId_;
  t.folderMove = folderMove_;
  QTreeWidgetItem* node = tvwFolders_->currentItem();
  t.selected = node != nullptr;
  if (!node) return t;
  t.isRoot = node->parent() == nullptr;
  // Lists the numbers of the folders strictly between the chosen node and the start node, nearest
  // first. With start S, A below S, B below A and C below B, choosing C gives B, A; choosing A
  // gives an empty list.
  if (node != startNode_)
    for (QTreeWidgetItem* n = node->parent(); n && n != startNode_; n = n->parent())
      t.above.push_back(GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(n)));
  // When objects move instead of a folder, this is the number of the folder that holds them now.
  t.moved = numberOf(folder_, members::folder::SeqNumber);
  QObject* folder = GFUNC::nodeTag(node).folder;
  t.seq = t.isRoot ? 0 : numberOf(folder, members::folder::SeqNumber);
  if (programId_ == kDrafts && folder) {
    t.type = numberOf(folder, DocFolder::FolderType);
    t.parent = numberOf(folder, members::folder::Folder);
    t.inRegistrationRoot = com::call(folder, DocFolder::IsInRegistrationFolderRoot).toBool();
  }
  return t;
}

bool frmFolderView::mbfuncValidTarget() {
  try {
    return GFUNC::gfuncValidMoveTarget(target());
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
}

void frmFolderView::cmdOK_Click() {
  GFUNC::MoveTarget t;
  try {
    t = target();
  } catch (const com::Error& e) {
    // The chosen folder could not be read (removed meanwhile): nothing is chosen.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  // Refuse leaves the dialog open for another choice, and Cancel closes it as if the user had
  // cancelled; any other verdict accepts the target.
  const GFUNC::MoveVerdict v = GFUNC::gfuncJudgeMoveTarget(t);
  if (v.kind == GFUNC::MoveVerdict::Refuse) {
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(v.text), GFUNC::Ok, {}, v.icon);
    return;
  }
  if (v.kind == GFUNC::MoveVerdict::Cancel) {
    reject();
    return;
  }
  // Set before accept() ends exec(). The root's number is 0, the same value Cancel leaves, so
  // callers must go by exec()'s answer and not by this number alone.
  selectedFolder_ = t.seq;
  accept();
}

void frmFolderView::cmdCancel_Click() { reject(); }

void frmFolderView::reject() {
  // Clears a choice left from an earlier run of the same dialog before the base class closes it.
  selectedFolder_ = 0;
  QDialog::reject();
}
