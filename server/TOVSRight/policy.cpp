// The rights module's policy for the server template.
#include "server/TOVSRight/policy.h"

#include "platform/com/variant.h"
#include "server/TOVSRight/groups.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRight {

using namespace server;

// Describes the membership and group tables to the server template and checks a membership before
// it is saved. Both specs are function-local statics, built on the first call and shared by later
// ones. The checks in beforeSave compare the object's bag with the stored rows and stop the save
// by raising.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVUserGroupUser"),
                               QStringLiteral("ConnectionString"),
                               {},
                               {QStringLiteral("Id"), QStringLiteral("Name")},
                               {}};
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    FolderSpec f;
    f.table = QStringLiteral("TOVUserGroupFolder");
    return f;
  }();
  return spec;
}

void Policy::beforeSave(QObject* o) {
  requireAdministrator(o, textProp(o, u"ConnectionString"));
  const Bag bag(o);
  const std::int32_t membership = longProp(o, u"SeqNumber");
  const std::int32_t group = com::longOf(bag.value(QStringLiteral("Folder")));
  ado::Connection c(textProp(o, u"ConnectionString"));
  // The row being saved is left out of the count, so saving an unchanged membership is no
  // duplicate.
  const auto twice = c.ExecuteScalar(
      QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupUser WHERE Folder = ? AND TOVUser = ? AND SeqNumber <> ?"),
      {group, bag.value(QStringLiteral("TOVUser")), membership});
  if (com::longOf(twice) > 0) code::raise(code::AlreadyExists);
  // A new membership leaves no group behind, so the check below does not concern it.
  if (membership == 0) return;
  const com::Variant stored =
      c.ExecuteScalar(QStringLiteral("SELECT Folder FROM TOVUserGroupUser WHERE SeqNumber = ?"), {membership});
  // The group at risk is the one being left: moving a membership from group 1 to group 3 checks
  // group 1.
  if (!com::isBlank(stored) && com::longOf(stored) != group)
    refuseLastAdministrator(c, com::longOf(stored), membership);
}

}  // namespace TOVSRight
