// The parser of stored shortcut key texts: modifiers joined by "+" and one key, with the short
// key names the stored rows use.
#include "Source/Main/commandbar/shortcut.h"

#include <QHash>
#include <QStringList>

namespace {
// The comparison ignores case. NoModifier doubles as the answer for a word that is no modifier,
// which the parser takes as a refusal.
Qt::KeyboardModifier modifierOf(const QString& word) {
  const QString w = word.toLower();
  if (w == QLatin1String("ctrl") || w == QLatin1String("control")) return Qt::ControlModifier;
  if (w == QLatin1String("shift")) return Qt::ShiftModifier;
  if (w == QLatin1String("alt")) return Qt::AltModifier;
  return Qt::NoModifier;
}

// Named keys go first, then a single letter or digit, then F1 to F24; 0 stands for no key.
int keyOf(const QString& word) {
  static const QHash<QString, int> names = {
      {QStringLiteral("del"), Qt::Key_Delete},   {QStringLiteral("delete"), Qt::Key_Delete},
      {QStringLiteral("ins"), Qt::Key_Insert},   {QStringLiteral("insert"), Qt::Key_Insert},
      {QStringLiteral("esc"), Qt::Key_Escape},   {QStringLiteral("escape"), Qt::Key_Escape},
      {QStringLiteral("enter"), Qt::Key_Return}, {QStringLiteral("return"), Qt::Key_Return},
      {QStringLiteral("pgup"), Qt::Key_PageUp},  {QStringLiteral("pgdn"), Qt::Key_PageDown},
      {QStringLiteral("home"), Qt::Key_Home},    {QStringLiteral("end"), Qt::Key_End},
      {QStringLiteral("tab"), Qt::Key_Tab},      {QStringLiteral("space"), Qt::Key_Space},
      {QStringLiteral("backspace"), Qt::Key_Backspace}, {QStringLiteral("bksp"), Qt::Key_Backspace},
      {QStringLiteral("up"), Qt::Key_Up},        {QStringLiteral("down"), Qt::Key_Down},
      {QStringLiteral("left"), Qt::Key_Left},    {QStringLiteral("right"), Qt::Key_Right}};
  const QString w = word.toLower();
  if (auto it = names.find(w); it != names.end()) return *it;
  // Qt's codes for letter keys are those of the capitals, so "s" must become "S" to give
  // Qt::Key_S.
  if (w.size() == 1 && (w.at(0).isLetterOrNumber())) return w.toUpper().at(0).unicode();
  // A lone "f" has already been taken as a letter. "f5" gives Key_F1 + 5 - 1, which is Key_F5, and
  // "f25" falls through to 0.
  if (w.size() >= 2 && w.at(0) == u'f') {
    bool ok = false;
    const int n = w.mid(1).toInt(&ok);
    if (ok && n >= 1 && n <= 24) return Qt::Key_F1 + n - 1;
  }
  return 0;
}
}  // namespace

std::optional<QKeySequence> parseShortcutKey(const QString& text) {
  const QStringList parts = text.trimmed().split(u'+');
  if (parts.isEmpty()) return std::nullopt;
  int modifiers = 0;
  for (int i = 0; i + 1 < parts.size(); ++i) {
    const Qt::KeyboardModifier m = modifierOf(parts.at(i).trimmed());
    // The second test refuses a repeated modifier: in "Ctrl+Ctrl+S" the bit is already set when
    // the second word comes.
    if (m == Qt::NoModifier || (modifiers & m)) return std::nullopt;
    modifiers |= m;
  }
  // An empty text and "Ctrl+" both end in an empty last part, for which keyOf gives 0, so they are
  // refused here.
  const int key = keyOf(parts.last().trimmed());
  if (key == 0) return std::nullopt;
  return QKeySequence(key | modifiers);
}
