// The permission questions, each asked of a server object made for the one call.
#include "client/TOVCPermission/permission.h"

#include "platform/com/registry.h"
#include "server/TOVSPermission/permission.h"

namespace TOVCPermission {

// Passes no folder or module on, so ProgramFolder and Folder have no effect on this answer.
bool Permission::IsMemberOfRegistrationTest() {
  const auto v = values();
  return TOVSPermission::Permission().IsMemberOfRegistrationTest(v.connectionString(), v.currentUser());
}

// Both lookup numbers are read at the moment of the call; one never set goes out as 0, because the
// getters apply toInt to the stored extra.
std::int32_t Permission::GetPermissionForFolder() {
  const auto v = values();
  return TOVSPermission::Permission().GetPermissionForFolder(v.connectionString(), v.currentUser(), ProgramFolder(),
                                                             Folder());
}

// lParentRights goes to the server as given; a caller that omits it sends 0.
std::int32_t Permission::GetPermission(std::int32_t lParentRights) {
  const auto v = values();
  return TOVSPermission::Permission().GetPermission(v.connectionString(), v.currentUser(), ProgramFolder(), Folder(),
                                                    lParentRights);
}

bool Permission::IsAdmin() {
  const auto v = values();
  return TOVSPermission::Permission().IsAdmin(v.connectionString(), v.currentUser());
}

COM_REGISTER_CLASS("TOVCPermission.Permission", TOVCPermission::Permission);

}  // namespace TOVCPermission
