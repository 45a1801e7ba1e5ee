// Plain text files: UTF-8, UTF-16 with a byte-order mark, or Windows-1252.
#include "platform/fulltext/formats.h"
#include "platform/fulltext/text_decoding.h"

namespace fulltext::detail {

void extractPlainText(const QByteArray& bytes, TextCollector& out) { out.append(decodeTextFile(bytes)); }

}  // namespace fulltext::detail
