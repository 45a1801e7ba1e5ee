// What the rights component checks before it hands a change to its server: that the session's
// user may change groups, memberships and rights at all (the permission for module 26), and
// that the numbers of a change name what they claim to. Also the session's rights schema.
#pragma once

#include <cstdint>

#include "client/common/values.h"

namespace TOVCRight {

client::ClientValues valuesOf(com::Session& session);

// Raises 70 unless the session's user holds the permission for module 26.
void requireRightsPermission(const client::ClientValues& v);
// Raises 1002 "Invalid value" unless `group` is a stored user group.
void requireGroup(const client::ClientValues& v, std::int32_t group);

// The rights schema: read from View_UserRights, with ParentRightsType and MaxChildRightsType
// after its fields, when the session's flag is clear; reading sets the flag.
void loadRightsSchema(const client::ClientValues& v);
// Clears the flag, so that the next Rights.View reads the schema again.
void clearRightsSchemaFlag(com::Session& session);

}  // namespace TOVCRight
