// The shared selection properties of the text targets.
#include "Source/Main/editors/textselection.h"

#include <QTextDocument>
#include <algorithm>

namespace editors::textselection {

QString plain(QString text) {
  text.replace(QChar::ParagraphSeparator, u'\n');
  text.replace(QChar::LineSeparator, u'\n');
  text.replace(QChar::Nbsp, u' ');
  return text;
}

int length(const QTextCursor& c) { return c.document() ? c.document()->characterCount() - 1 : 0; }

int selStart(const QTextCursor& c) { return c.selectionStart(); }

int selLength(const QTextCursor& c) { return c.selectionEnd() - c.selectionStart(); }

QString selText(const QTextCursor& c) { return plain(c.selectedText()); }

QTextCursor atStart(QTextCursor c, int start) {
  c.setPosition(std::clamp(start, 0, length(c)));
  return c;
}

QTextCursor withLength(QTextCursor c, int n) {
  const int start = c.selectionStart();
  c.setPosition(start);
  c.setPosition(std::clamp(start + std::max(n, 0), start, length(c)), QTextCursor::KeepAnchor);
  return c;
}

QTextCursor replaced(QTextCursor c, const QString& text) {
  QString t = text;
  t.replace(QLatin1String("\r\n"), QLatin1String("\n"));
  t.replace(u'\r', u'\n');
  c.insertText(t);
  return c;
}

}  // namespace editors::textselection
