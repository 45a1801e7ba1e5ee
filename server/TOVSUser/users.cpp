// TOVSUser.Users.
#include "server/TOVSUser/users.h"

#include "platform/com/registry.h"

namespace TOVSUser {

// Registers the COM name; the behaviour comes from server::Collection<Policy>.
COM_REGISTER_CLASS("TOVSUser.Users", Users);

}  // namespace TOVSUser
