// The writer of the RTF subset that the reader reads: a font and a colour table, and per block
// its alignment, indents and bullet, per run its font, size, bold, italic, underline,
// strike-through and colour. The text is written in 7-bit ASCII: Windows-1252 characters as 8-bit
// escapes, every other character as a Unicode escape.
#pragma once

#include <QByteArray>

class QTextDocument;

namespace rtf {

QByteArray write(const QTextDocument& doc);

}  // namespace rtf
