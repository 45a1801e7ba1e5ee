// The main window's folder commands: the move dialog for the current folder or the selected
// objects, and the current folder's properties.
#include <optional>
#include <vector>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmfolderview.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/folders/frmproperties.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "client/common/members/template.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

void showFailure(const QString& where, const com::Error& e) {
  GFUNC::gprocReportError(where, e, false);
  GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
}

// The move dialog for the current program and folder: the record number of the target
// accepted, or nothing.
std::optional<std::int32_t> chooseTarget(frmMain& w, QObject* folder, bool folderMove) {
  frmFolderView dialog(&w);
  dialog.mprocSetFolderProgId(w.moCurrentProgram->FolderProgId);
  dialog.mprocSetProgramName(w.moCurrentProgram->Name);
  dialog.mprocSetProgramId(w.moCurrentProgram->ProgramId);
  dialog.mprocSetPermission(w.mbUserPermissions);
  dialog.mprocMoveFolder(folderMove);
  dialog.mprocSetFolder(folder);
  if (dialog.exec() != QDialog::Accepted) return std::nullopt;
  return dialog.selectedFolder();
}

}  // namespace

void frmMain::mprocMoveFolder() {
  QTreeWidgetItem* node = listPage_ ? listPage_->currentNode() : nullptr;
  QObject* folder = mofuncGetCommandObject();
  // A program's root has no place to move to.
  if (!node || !node->parent() || !folder || !moCurrentProgram) return;
  const std::optional<std::int32_t> chosen = chooseTarget(*this, folder, true);
  if (!chosen) return;
  const std::int32_t target = *chosen;
  com::Variant old;
  try {
    old = com::get(folder, members::folder::Folder);
    if (target == com::longOf(old) || target == com::longOf(com::get(folder, members::folder::SeqNumber))) return;
    com::put(folder, members::folder::Folder, target);
    com::call(folder, members::most::folder::Save);
  } catch (const com::Error& e) {
    // The folder keeps its stored parent, the tree its shape.
    try {
      if (old.isValid()) com::put(folder, members::folder::Folder, old);
    } catch (const com::Error& undo) {
      // The folder refused the old parent as well: it was never changed.
      GFUNC::gprocWriteLog(QStringLiteral("mprocMoveFolder: the old parent was not put back: ") + undo.description());
    }
    showFailure(QStringLiteral("mprocMoveFolder"), e);
    return;
  }
  if (auto* panel = qobject_cast<frmFolders*>(mfrmCurrentFolders)) panel->mprocInitializeTreeView();
}

void frmMain::mprocMoveToFolder() {
  QObject* folder = mofuncGetCommandObject();
  if (!folder || !moCurrentProgram || !listPage_) return;
  std::vector<QObject*> objects;
  if (grid::RowSource* source = listPage_->grid()->model()->source())
    for (int record : listPage_->grid()->selectedRecords())
      if (QObject* o = source->object(record)) objects.push_back(o);
  if (objects.empty()) return;
  const std::optional<std::int32_t> chosen = chooseTarget(*this, folder, false);
  if (!chosen) return;
  const std::int32_t target = *chosen;
  for (QObject* o : objects) {
    com::Variant old;
    try {
      old = com::get(o, members::most::entry::Folder);
      com::put(o, members::most::entry::Folder, target);
      com::call(o, members::most::entry::Save);
    } catch (const com::Error& e) {
      try {
        if (old.isValid()) com::put(o, members::most::entry::Folder, old);
      } catch (const com::Error& undo) {
        // The object refused its old folder as well: it was never changed.
        GFUNC::gprocWriteLog(QStringLiteral("mprocMoveToFolder: the old folder was not put back: ") + undo.description());
      }
      showFailure(QStringLiteral("mprocMoveToFolder"), e);
    }
  }
  mprocRefresh(true);
}

void frmMain::mprocProperties() {
  QTreeWidgetItem* node = listPage_ ? listPage_->currentNode() : nullptr;
  // A program's root stands for no stored folder: its properties are only shown.
  const bool stored = node && node->parent();
  GPROC::gprocShowFolderProperties(mofuncGetCommandObject(), stored && mbUserPermissions != 1, this);
}

namespace {

// The folder tools are carried out by the folder panel of the navigation group shown.
void folderWindowAddFolder(frmMain& w, int folderType = 0) {
  if (auto* folders = qobject_cast<frmFolders*>(w.mfrmCurrentFolders)) folders->mprocAddFolder(folderType);
}

}  // namespace

// The folders: new folders (carried out by the folder panel shown), properties, moving.
std::span<const MainCommand> folderCommands() {
  static const MainCommand table[] = {
      {"NewFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w); }},
      {"NewDocumentFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w); }},
      {"NewRegistrationFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w, 1); }},
      {"NewDynamicRegistrationFolder", "mprocAddFolder", [](frmMain& w) { folderWindowAddFolder(w, 2); }},
      {"Properties", "mprocProperties", [](frmMain& w) { w.mprocProperties(); }},
      {"MoveToFolder", "mprocMoveToFolder", [](frmMain& w) { w.mprocMoveToFolder(); }},
      {"MoveFolder", "mprocMoveFolder", [](frmMain& w) { w.mprocMoveFolder(); }},
  };
  return table;
}
