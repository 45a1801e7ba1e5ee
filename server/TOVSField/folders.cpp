// TOVSField.Folders.
#include "server/TOVSField/folders.h"

#include "platform/com/registry.h"

namespace TOVSField {

// Registers the ProgID; the subfolder list is inherited from server::Folders.
COM_REGISTER_CLASS("TOVSField.Folders", Folders);

}  // namespace TOVSField
