// TOVSField.Folder.
#include "server/TOVSField/folder.h"

#include "platform/com/registry.h"

namespace TOVSField {

// Registers the ProgID; the folder calls are inherited from server::Folder.
COM_REGISTER_CLASS("TOVSField.Folder", Folder);

}  // namespace TOVSField
