// TOVSDatabase.Folders.
#include "server/TOVSDatabase/folders.h"

#include "platform/com/registry.h"

namespace TOVSDatabase {

COM_REGISTER_CLASS("TOVSDatabase.Folders", Folders);

}  // namespace TOVSDatabase
