// The selection properties every text target shares (SelStart, SelLength, SelText, Text), over
// the cursor and document of a QTextEdit or a QPlainTextEdit.
#pragma once

#include <QString>
#include <QTextCursor>

namespace editors::textselection {

// Paragraph and line breaks as "\n", no-break spaces as spaces, as toPlainText() gives them.
QString plain(QString text);
// The characters of the document without the final paragraph mark.
int length(const QTextCursor& c);
int selStart(const QTextCursor& c);
int selLength(const QTextCursor& c);
QString selText(const QTextCursor& c);
// The caret at `start` (kept inside the text) with nothing selected.
QTextCursor atStart(QTextCursor c, int start);
// `length` characters selected from the selection's start (kept inside the text; below 0 is 0).
QTextCursor withLength(QTextCursor c, int length);
// The selection replaced by the text (breaks of any kind become paragraphs); the caret after it.
QTextCursor replaced(QTextCursor c, const QString& text);

}  // namespace editors::textselection
