// The key texts of TOVShortCutKey ("Ctrl+S", "F5", "Shift+Del", "Alt+Enter") as key sequences.
#pragma once

#include <QKeySequence>
#include <QString>
#include <optional>

// One key with its modifiers; nothing when the text names no key, more than one key, or a
// modifier twice.
std::optional<QKeySequence> parseShortcutKey(const QString& text);
