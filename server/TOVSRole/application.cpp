// TOVSRole.Application.
#include "server/TOVSRole/application.h"

#include "platform/com/registry.h"

namespace TOVSRole {

// Registers the class; its searches come from the template bases, set by Policy.
COM_REGISTER_CLASS("TOVSRole.Application", Application);

}  // namespace TOVSRole
