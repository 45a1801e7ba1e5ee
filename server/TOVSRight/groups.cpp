// The rules of the protected groups.
#include "server/TOVSRight/groups.h"

#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "server/TOVSPermission/permission.h"
#include "server/common/actor.h"
#include "server/common/codes.h"
#include "server/common/modules.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRight {

// Checks that callers run ahead of their writes: each returns quietly when the change may go on
// and raises otherwise. The first two read the stored group rows over the caller's connection, so
// flags in a client object have no say. The third asks the permission module about the acting
// user.
void refuseLastAdministrator(ado::Connection& c, std::int32_t group, std::int32_t membership) {
  const auto others = c.ExecuteScalar(
      QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupUser UGU, TOVUserGroupFolder UGF WHERE UGF.SeqNumber = ?"
                     " AND UGU.Folder = UGF.SeqNumber AND UGF.Admin <> 0 AND UGU.SeqNumber <> ?"),
      {group, membership});
  const auto mine = c.ExecuteScalar(
      QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupUser UGU, TOVUserGroupFolder UGF WHERE UGF.SeqNumber = ?"
                     " AND UGU.Folder = UGF.SeqNumber AND UGF.Admin <> 0 AND UGU.SeqNumber = ?"),
      {group, membership});
  // Both counts require Admin <> 0, so an ordinary group gives 0 for mine and passes. An
  // administrators' group whose one membership is row 1 gives mine 1 and others 0 and is refused;
  // a second member makes others 1.
  if (com::longOf(mine) == 1 && com::longOf(others) == 0) server::code::raise(server::code::LastAdministrator);
}

void refuseProtectedGroup(ado::Connection& c, std::int32_t group) {
  const ado::Recordset row = server::open(
      server::Kind::ReadRow,
      QStringLiteral("SELECT Admin, RegistrationTesters FROM TOVUserGroupFolder WHERE SeqNumber = ?"), {group}, {}, c);
  // A number without a group row passes here.
  if (row.Eof()) return;
  // Tested first, so a group with both flags set reports AdministratorFolder.
  if (com::longOf(row.value(QStringLiteral("Admin"))) != 0) server::code::raise(server::code::AdministratorFolder);
  if (com::longOf(row.value(QStringLiteral("RegistrationTesters"))) != 0)
    server::code::raise(server::code::TesterFolder);
}

void requireAdministrator(const QObject* o, const QString& cs) {
  constexpr std::int32_t kPermissionDenied = 70;
  const std::int32_t user = server::actorOf(o).number;
  // User 0 is refused without a permission lookup.
  if (user != 0 && TOVSPermission::Permission().GetPermission(cs, user, server::module::Rights, 0) > 0) return;
  throw com::Error(kPermissionDenied,
                   QStringLiteral("The acting user (%1) is no administrator: only an administrator changes user groups, "
                                  "their members and their rights")
                       .arg(user));
}

}  // namespace TOVSRight
