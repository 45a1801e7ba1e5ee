// The classes of TOVSRequirement, registered by their ProgIDs.
#include "server/TOVSRequirement/classes.h"

#include "platform/com/registry.h"

namespace TOVSRequirement {

COM_REGISTER_CLASS("TOVSRequirement.Requirement", Requirement);
COM_REGISTER_CLASS("TOVSRequirement.Requirements", Requirements);
COM_REGISTER_CLASS("TOVSRequirement.Folder", Folder);
COM_REGISTER_CLASS("TOVSRequirement.Folders", Folders);
COM_REGISTER_CLASS("TOVSRequirement.Application", Application);

}  // namespace TOVSRequirement
