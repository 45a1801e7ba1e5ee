// The dispatcher: the main window's command units, read in order, and the tools whose
// procedure is not built yet.
#include "Source/Main/mainwindow/dispatch.h"

#include <vector>

#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

// The units in the order the dispatcher reads them.
using Unit = std::span<const MainCommand> (*)();
constexpr Unit kUnits[] = {&listCommands,         &objectCommands,   &folderCommands,   &windowCommands,
                           &helpCommands,         &registrationCommands, &fieldCommands, &relationCommands,
                           &databaseCommands,     &viewCommands,     &outputCommands,   &adminCommands};

const MainCommand* findMainCommand(const QString& tool) {
  for (Unit unit : kUnits)
    for (const MainCommand& c : unit())
      if (tool == QLatin1String(c.tool)) return &c;
  return nullptr;
}

// The tools of the dispatcher whose procedure belongs to a window or module not built yet.
struct Pending {
  const char* name;
  const char* procedure;
};

// Every procedure of the table is built now; a window still to come adds its tools here.
const std::vector<Pending> kNotBuilt{};

}  // namespace

std::optional<Dispatch> resolveTool(const QString& toolName, const QVariant& storedValue) {
  if (const MainCommand* c = findMainCommand(toolName))
    return Dispatch{QLatin1String(c->procedure), c->run, true};
  for (const Pending& p : kNotBuilt)
    if (toolName == QLatin1String(p.name)) return Dispatch{QLatin1String(p.procedure), {}, false};
  if (toolName.contains(QLatin1String("Video"), Qt::CaseSensitive)) {
    const QString key = storedValue.toString();
    return Dispatch{QStringLiteral("mprocShowYouTubeVideo"), [key](frmMain& w) { w.mprocShowYouTubeVideo(key); }, true};
  }
  if (toolName.contains(QLatin1String("Template"), Qt::CaseSensitive)) {
    const QString file = storedValue.toString();
    return Dispatch{QStringLiteral("mprocNewDocument"),
                    [file](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewWordDoc"), false, file); }, true};
  }
  return std::nullopt;
}

QStringList dispatcherToolNames() {
  QStringList names;
  for (Unit unit : kUnits)
    for (const MainCommand& c : unit()) names.append(QLatin1String(c.tool));
  return names + notBuiltToolNames();
}

QStringList notBuiltToolNames() {
  QStringList names;
  for (const Pending& p : kNotBuilt) names.append(QLatin1String(p.name));
  return names;
}
