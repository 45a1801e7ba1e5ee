// TOVSHandbookDocument.Folders.
#include "server/TOVSHandbookDocument/folders.h"

#include "platform/com/registry.h"

namespace TOVSHandbookDocument {

// Registers the list of subfolders; its behaviour comes from the server::Folders template with
// Policy.
COM_REGISTER_CLASS("TOVSHandbookDocument.Folders", Folders);

}  // namespace TOVSHandbookDocument
