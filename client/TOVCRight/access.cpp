// The rights component's checks and its rights schema.
#include "client/TOVCRight/access.h"

#include "client/common/errortext.h"
#include "client/common/schema.h"
#include "client/TOVCRight/policy.h"
#include "platform/com/error.h"
#include "server/TOVSPermission/permission.h"
#include "server/TOVSRight/folder.h"

namespace TOVCRight {
namespace {

// Checks run before a change goes to the server, and the once-per-session load of the rights
// schema. The Save and Delete methods of groups, memberships and rights call the checks ahead of
// their server call, and a failed check leaves by exception, so the change is never sent.
// Rights.View calls loadRightsSchema, whose flag lives in the session and is cleared by each new
// entry object.
constexpr std::int32_t kPermissionDenied = 70;
constexpr std::int32_t kInvalidValue = 1002;

struct RightsSchemaFlag {
  bool loaded = false;
};

// The reference leads into the session's own attachment, so a flag set through it is seen by later
// calls for the same session.
RightsSchemaFlag& flagOf(com::Session& session) {
  return session.attachment<RightsSchemaFlag>(QStringLiteral("TOVCRight:rightsSchema"),
                                              [] { return std::make_shared<RightsSchemaFlag>(); });
}

}  // namespace

client::ClientValues valuesOf(com::Session& session) {
  return client::ClientValues(session, QString::fromLatin1(kComponent));
}

void requireRightsPermission(const client::ClientValues& v) {
  const std::int32_t level =
      TOVSPermission::Permission().GetPermission(v.connectionString(), v.currentUser(), Policy::module, 0);
  // Level 0 is refused just like -1 for none stored; 1 is the lowest level that passes.
  if (level <= 0)
    throw com::Error(kPermissionDenied,
                     QStringLiteral("Only a member of an administrators' group can change user groups, their members "
                                    "and their rights"),
                     v.component());
}

void requireGroup(const client::ClientValues& v, std::int32_t group) {
  if (TOVSRight::Folder().GetRecordset(group, v.connectionString(), true).RecordCount() == 0)
    client::raiseOwn(v, kInvalidValue);
}

void loadRightsSchema(const client::ClientValues& v) {
  RightsSchemaFlag& flag = flagOf(v.session());
  if (flag.loaded) return;
  client::SchemaList rows = client::viewSchema(v.connectionString(), QStringLiteral("View_UserRights"));
  // The two bounds go after the view's own fields, which leaves MaxChildRightsType as the last
  // row.
  for (const char* bound : {"ParentRightsType", "MaxChildRightsType"})
    rows.push_back({QString::fromLatin1(bound), 201, client::kLongSize, 0});
  client::schemas(v.session(), v.component()).set(QStringLiteral("rights"), std::move(rows));
  // Set only once the list is stored: if reading the view throws, the flag stays clear and the
  // next call tries again.
  flag.loaded = true;
}

void clearRightsSchemaFlag(com::Session& session) { flagOf(session).loaded = false; }

}  // namespace TOVCRight
