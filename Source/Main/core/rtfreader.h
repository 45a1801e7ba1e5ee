// A reader of the RTF subset the system writes: paragraphs, line breaks and tabs, bold, italic,
// underline, strike-through, font sizes, the colour table, and 8-bit and Unicode escapes.
// Destinations it does not show (font table, style sheet, pictures, "\*" groups) are skipped.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

// Replaces the document's contents with the text of `data`; text that is no RTF is shown as
// plain text.
void read(const QByteArray& data, QTextDocument& into);

}  // namespace rtf
