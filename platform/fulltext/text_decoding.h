// Bytes to text: the encodings of text files and of RTF code pages. decodeTextFile is the one
// reader of text and HTML files for every component; the rest is internal.
#pragma once

#include <QByteArray>
#include <QString>

namespace fulltext {

// A text or HTML file: a byte-order mark decides (UTF-8, UTF-16); otherwise UTF-8 when the
// bytes are valid UTF-8, else Windows-1252.
QString decodeTextFile(const QByteArray& bytes);

}  // namespace fulltext

namespace fulltext::detail {

using fulltext::decodeTextFile;

// Bytes in a Windows code page (1252, 1257, 850, 932 ...). An unknown code page reads as 1252.
QString decodeCodePage(const QByteArray& bytes, int codePage);

QString decodeWindows1252(const QByteArray& bytes);

}  // namespace fulltext::detail
