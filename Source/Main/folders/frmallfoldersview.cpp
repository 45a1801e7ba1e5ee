// The "Add folder to favorites" dialog.
#include "Source/Main/folders/frmallfoldersview.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/dialogs/okcancel.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/folders/navtree.h"

namespace {

// The modules whose folders can be favourites: folder modules and the like, without the
// databases (40) and the rights (26).
bool offered(const TOV::Program& p) {
  const bool kind = p.ProgramType == 1 || p.ProgramType == 2 || p.ProgramType == 10;
  return kind && p.Permissions != 0 && p.ProgramId != 40 && p.ProgramId != 26 && GFUNC::gfuncProgramAvailable(p);
}

}  // namespace

frmAllFoldersView::frmAllFoldersView(QWidget* parent)
    : QDialog(parent), tvwAllFolders_(new QTreeWidget(this)), lblHelp_(new QLabel(this)) {
  setObjectName(QStringLiteral("frmAllFoldersView"));
  setWindowTitle(GFUNC::gfuncGetText(1507));
  GPROC::gprocSetFormIcon(this, 69, false);
  tvwAllFolders_->setObjectName(QStringLiteral("tvwAllFolders"));
  tvwAllFolders_->setHeaderHidden(true);
  lblHelp_->setObjectName(QStringLiteral("lblHelp"));
  lblHelp_->setText(GFUNC::gfuncGetText(1506));
  QDialogButtonBox* buttons = GPROC::okCancelButtons(this, &frmAllFoldersView::cmdOK_Click, &frmAllFoldersView::cmdCancel_Click).box;
  connect(tvwAllFolders_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* n) { GFUNC::gprocRefillNode(tvwAllFolders_, n); });
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblHelp_);
  layout->addWidget(tvwAllFolders_);
  layout->addWidget(buttons);
  resize(360, 420);
}

void frmAllFoldersView::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (!built_) mprocInitializeTreeView();
}

// The programs the user has loaded, group by group in their order, each with its first folder
// level: only folders the user may see.
void frmAllFoldersView::mprocInitializeTreeView() {
  built_ = true;
  GPROC::gprocInitTreeView(tvwAllFolders_);
  for (const auto& group : TOV::logOn().ProgramGroups) {
    if (!group) continue;
    for (const auto& p : group->Programs()) {
      if (!p || !offered(*p)) continue;
      auto* root = new QTreeWidgetItem(tvwAllFolders_, QStringList{p->Name});
      root->setIcon(0, QIcon(GFUNC::gfuncImageListPicture(p->Icon, true)));
      root->setData(0, GFUNC::kKeyRole, GFUNC::gfuncNodeKey(p->ProgramId, p->Permissions, 0));
      GFUNC::setNodeTag(root, GFUNC::NodeTag{p, {}, nullptr});
      new QTreeWidgetItem(root, QStringList{QString()});
      GFUNC::gprocRefillNode(tvwAllFolders_, root);
    }
  }
  tvwAllFolders_->setFocus();
}

void frmAllFoldersView::cmdOK_Click() {
  QTreeWidgetItem* node = tvwAllFolders_->currentItem();
  if (!node) return;
  if (!node->parent()) {
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(1443), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  const auto program = GFUNC::gfuncNodeRootProgram(node);
  if (!program) return;
  try {
    GPROC::gprocAddFavoriteFolder(program->ProgramId, GFUNC::nodeTag(node).folder, node);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  gbDialogResult = 1;
  accept();
}

void frmAllFoldersView::cmdCancel_Click() {
  gbDialogResult = 0;
  reject();
}
