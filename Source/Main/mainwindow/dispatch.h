// The main window's commands: the procedure each tool name runs, as a typed call on the window,
// grouped in one unit per area, and the tools whose procedure is not built yet. Names are compared exactly; the two
// substring rules come after the table. The lock state of the tools follows from this table.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>
#include <span>

#include "Source/Main/commandbar/commandtable.h"

class frmMain;

using MainCommand = WindowCommand<frmMain>;

// The command units of the main window: each area's tools and the procedures they run, defined
// beside those procedures (listcommands.cpp, objectcommands.cpp ...). A new command goes into
// the unit of its area; a new area adds its unit here and to the dispatcher's list.
std::span<const MainCommand> listCommands();
std::span<const MainCommand> objectCommands();
std::span<const MainCommand> folderCommands();
std::span<const MainCommand> windowCommands();
std::span<const MainCommand> helpCommands();
std::span<const MainCommand> registrationCommands();
std::span<const MainCommand> fieldCommands();
std::span<const MainCommand> relationCommands();
std::span<const MainCommand> databaseCommands();
std::span<const MainCommand> viewCommands();
std::span<const MainCommand> outputCommands();
std::span<const MainCommand> adminCommands();

struct Dispatch {
  QString procedure;                  // the procedure's name, for observers (empty: runs nothing)
  std::function<void(frmMain&)> run;  // empty: the tool runs nothing, or its procedure is not built
  bool built = true;                  // false: the procedure does not exist yet, the tool stays locked
};

// The dispatch of a tool name; nothing for a name that no rule takes. The stored value is the
// tool's value (a video key or a template file name for the substring rules).
std::optional<Dispatch> resolveTool(const QString& toolName, const QVariant& storedValue);
// Every name of the table, built or not.
QStringList dispatcherToolNames();
// The names whose procedure is not built yet: their tools stay disabled. A later window is
// unlocked by giving its names a procedure in the table.
QStringList notBuiltToolNames();
