// The steps the main window's commands share: the grid's selected objects, one step of a
// command with its failure shown, a question, and a member run on every selected object.
#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "Source/Main/core/obj.h"

class frmMain;
class QWidget;

namespace commands {

std::vector<TOV::Obj> selectedObjects(const frmMain& w);
// The file chooser of the commands (the window's common dialog "cdlFile"); empty when cancelled.
QString chooseFile(QWidget* parent, const QString& caption, bool save, const QString& suggested = {});
// Runs one step of a command; a refusal or failure of the component is shown, never passed on.
bool attempt(const std::function<void()>& step);
// A name made of letters, digits, "-" and "_" only (others become "_"), for a file the command names.
QString safeBaseName(const QString& name);
// The Yes/No question: True for Yes.
bool confirmed(const QString& question);
// Runs the step on every selected object (after the question, when there is one), each failure
// shown on its own; then the list is refreshed.
void forEachSelected(frmMain& w, const std::function<void(const TOV::Obj&)>& step, const QString& question = {});

// Copies the folder tree `from` into the new folder `to`; the error text, empty on success. A
// link anywhere in the tree (or `from` itself a link) refuses the copy before anything is written.
QString copyFolderTree(const QString& from, const QString& to);

}  // namespace commands
