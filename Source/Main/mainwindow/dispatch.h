// The main window's table of tool names: which procedure each command runs and with which
// arguments. Names are compared exactly; the two substring rules come after the table.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

struct Dispatch {
  QString procedure;      // a member of the main window (empty: the tool runs nothing)
  QVariantList args;
  bool folderWindow = false;  // a member of the folder window of the group shown
};

// The dispatch of a tool name; nothing for a name that no rule takes. The stored value is the
// tool's value (a video key or a template file name for the substring rules).
std::optional<Dispatch> resolveTool(const QString& toolName, const QVariant& storedValue);
// Every name of the table, in its order.
QStringList dispatcherToolNames();
