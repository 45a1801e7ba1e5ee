// Writing a libxml2 HTML node as HTML text: tags and attributes as a browser's outerHTML writes
// them, text and attribute values escaped, script and style content as it stands.
#pragma once

#include <QString>

struct _xmlNode;

namespace html {

void writeNode(const _xmlNode* node, QString& out);

}  // namespace html
