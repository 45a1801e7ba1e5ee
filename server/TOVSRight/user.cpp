// TOVSRight.User.
#include "server/TOVSRight/user.h"

#include "platform/com/registry.h"
#include "server/TOVSRight/groups.h"
#include "server/common/clientobject.h"
#include "server/common/template/deletes.h"

namespace TOVSRight {

// Delete checks for an administrator before anything else, then hands the template one statement
// together with a last-administrator check that works on the template's own connection.
COM_REGISTER_CLASS("TOVSRight.User", User);

void User::Delete(QObject* o, std::int32_t lFolder, const QString& sConnectionString) {
  requireAdministrator(o, sConnectionString);
  server::deleteEntity(o, sConnectionString, {QStringLiteral("DELETE FROM TOVUserGroupUser WHERE SeqNumber = ?")},
                       [lFolder](ado::Connection& c, std::int32_t n) {
                         // The group comes from the stored row, so a wrong lFolder can't point the
                         // check at another group.
                         const com::Variant stored = c.ExecuteScalar(
                             QStringLiteral("SELECT Folder FROM TOVUserGroupUser WHERE SeqNumber = ?"), {n});
                         refuseLastAdministrator(c, com::isBlank(stored) ? lFolder : com::longOf(stored), n);
                       });
}

}  // namespace TOVSRight
