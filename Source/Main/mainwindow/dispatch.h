// The main window's command table: the procedure each tool name runs, as a typed call on the
// window, and the tools whose procedure is not built yet. Names are compared exactly; the two
// substring rules come after the table. The lock state of the tools follows from this table.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <optional>

class frmMain;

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
