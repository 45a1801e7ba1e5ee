// A window's typed command table: each tool name with the procedure it runs on the window, and
// the tools of the window's bands whose command is not built yet. The lock state of the tools
// follows from the table, and a test holds it against the shipped tool rows.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>

template <class Window>
struct WindowCommand {
  const char* tool;
  const char* procedure;     // its name, for observers and the trace (empty: runs nothing)
  void (*run)(Window&);      // nullptr: the tool runs nothing
};

// A list tool of a window's bands (a font, a size, a style): what the window, or the control it
// acts on, does with the text chosen in it.
template <class Target, class Result = void>
struct ListCommand {
  const char* tool;
  Result (*take)(Target&, const QString& text);
};

// The row of a tool name (compared exactly), or nothing: of a WindowCommand table, or of any
// table of rows that start with their tool's name (the editor command layer's).
template <class Row, std::size_t N>
const Row* findCommand(const Row (&table)[N], const QString& tool) {
  for (const Row& c : table)
    if (tool == QLatin1String(c.tool)) return &c;
  return nullptr;
}

template <class Row, std::size_t N>
QStringList commandTools(const Row (&table)[N]) {
  QStringList names;
  for (const Row& c : table) names.append(QLatin1String(c.tool));
  return names;
}

template <std::size_t N>
QStringList toolNames(const char* const (&names)[N]) {
  QStringList out;
  for (const char* n : names) out.append(QLatin1String(n));
  return out;
}
