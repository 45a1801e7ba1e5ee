// TOVSRole.Roles.
#include "server/TOVSRole/roles.h"

#include "platform/com/registry.h"

namespace TOVSRole {

// Registers the class; View and Search come from the template base.
COM_REGISTER_CLASS("TOVSRole.Roles", Roles);

}  // namespace TOVSRole
