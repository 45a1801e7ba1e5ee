// TOVSDocument.Document: its ProgID; the members live in the document*.cpp files by topic.
#include "server/TOVSDocument/document.h"

#include "platform/com/registry.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Document", Document);

}  // namespace TOVSDocument
