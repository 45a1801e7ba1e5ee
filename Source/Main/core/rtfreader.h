// A reader of the RTF subset the system reads and writes: the font and colour tables, paragraphs,
// line breaks and tabs, bold, italic, underline, strike-through, fonts and font sizes, colours,
// alignment, left, first-line and right indents, bullets, and 8-bit escapes in the document's or
// the font's code page and Unicode escapes. Destinations it does not show (style sheet, pictures,
// objects, headers, "\*" groups and the like) are skipped; what the subset cannot hold is named
// in the result, so that a caller can warn before a save would drop it.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QTextDocument;

namespace rtf {

// The deepest nesting of groups read; a deeper file is taken as damaged.
constexpr int kMaxGroupDepth = 1024;

struct ReadResult {
  bool isRtf = true;  // false: the data was shown as plain text
  QString error;      // not empty: the file is damaged; the document holds what could be read
  QStringList lost;   // the features outside the subset that the file uses, each named once
};

// Replaces the document's contents with the text of `data`; text that is no RTF is shown as
// plain text (UTF-8 where it is valid UTF-8, else Windows-1252).
ReadResult read(const QByteArray& data, QTextDocument& into);

}  // namespace rtf
