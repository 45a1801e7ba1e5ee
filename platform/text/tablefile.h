// Reading one string-table file: UTF-8 lines "number<TAB>text", where the text may hold the
// escapes \n, \t, \r and \\; blank lines and lines starting with "#" are comments.
#pragma once

#include <QHash>
#include <QString>

namespace text {

// VB's "Path/File access error": a table file that cannot be read or breaks the format.
inline constexpr int kBadTableFile = 75;

// The texts of the file by text number (0 to 4999). A missing file is an empty table; a file
// that cannot be read, or a line that breaks the format (no tab, a number out of range or
// given twice, an unknown escape), raises kBadTableFile naming the file and the line.
QHash<int, QString> readTableFile(const QString& path);

}  // namespace text
