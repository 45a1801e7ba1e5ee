// TOVSRight.Folders.
#include "server/TOVSRight/folders.h"

#include "platform/com/registry.h"

namespace TOVSRight {

// Registers the class; its behaviour is inherited from server::Folders<Policy>.
COM_REGISTER_CLASS("TOVSRight.Folders", Folders);

}  // namespace TOVSRight
