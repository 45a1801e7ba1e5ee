// The roles module's ProgIDs and its two reference lists.
#include "client/TOVCRole/role.h"

#include "platform/com/registry.h"

// Registers the role classes under the names by which com::create makes them, and gets a role's
// reference lists from the server.
COM_REGISTER_CLASS("TOVCRole.Application", TOVCRole::Application);
COM_REGISTER_CLASS("TOVCRole.Role", TOVCRole::Role);
COM_REGISTER_CLASS("TOVCRole.Roles", TOVCRole::Roles);
COM_REGISTER_CLASS("TOVCRole.Folder", TOVCRole::Folder);
COM_REGISTER_CLASS("TOVCRole.Folders", TOVCRole::Folders);

namespace TOVCRole {

// Any link other than Users gives the qualification list; the server object lives for one call.
ado::Recordset Policy::references(client::Link which, std::int32_t n, const QString& cs, const QString& sort) {
  TOVSRole::Role server;
  return which == client::Link::Users ? server.RoleUserReferences(n, cs, sort)
                                      : server.RoleQualificationReferences(n, cs, sort);
}

}  // namespace TOVCRole
