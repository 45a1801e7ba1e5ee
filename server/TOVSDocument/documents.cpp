// TOVSDocument.Documents: the document lists and the folder search.
#include "server/TOVSDocument/documents.h"

#include "platform/com/registry.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Documents", Documents);

}  // namespace TOVSDocument
