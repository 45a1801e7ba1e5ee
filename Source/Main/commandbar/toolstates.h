// Which tools of a command bar are enabled and shown for the current context: one pure rule
// over a tool and the context, and the procedure that applies it to every tool of a bar.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>

#include "Source/Main/commandbar/commandbar.h"

struct ToolInfo {
  int number = 0;
  QString name;
  QString category;  // as stored; read as a number
  int tag = 0;       // required permission 0 to 5, or 6 for administrators only
  bool enabled = true;
  bool visible = true;
};

struct ToolContext {
  QString toolList;     // tool numbers separated by ","
  bool several = false; // several objects selected
  int level = 0;        // the user's permission level
  bool admin = false;
  bool allObjects = false;
  bool advancedApproval = false;
  // A property of the selected folder by name; empty when no folder node is given.
  std::function<QVariant(const QString&)> folder;
};

// The category as a number: the number at the start of the text, rounded; 0 when none.
int toolCategory(const QString& category);
// The new enabled and visible state of one tool; a category the rules do not name keeps both.
ToolInfo toolState(const ToolInfo& tool, const ToolContext& context);
// The tools of a selected document that act on a draft alone: those that change its file (edit,
// import, remove, a new file), those that take it through its approval, and a further issue. An
// approved, valid or historic row keeps its approved file and is approved already, so they are
// off for it.
bool isDraftOnlyTool(const QString& name);

namespace GPROC {
// Sets every tool of the bar for the context; folder is the tag object of the selected node,
// or nothing. Errors of the folder's properties reach the caller.
void gprocSetToolStates(const QString& toolList, bool several, CommandBar& bar, int level, QObject* folder,
                        bool allObjects);
// Fills the list of "CurrentView" with the captions of the entry object's Views (a numeric
// caption is a text number); at most `largest` entries when it is above 0.
void gprocPopulateViewList(CommandBar& bar, QObject* application, int largest);
}  // namespace GPROC
