// TOVSRole.Role.
#include "server/TOVSRole/role.h"

#include "platform/com/registry.h"

namespace TOVSRole {

// Both reference lists run the same shared link query, and only the Policy spec passed in decides
// whether qualifications or users come back. Sort and filter go through unchanged; linkedRows
// raises com::Error for a sort that isn't made of columns.
COM_REGISTER_CLASS("TOVSRole.Role", Role);

ado::Recordset Role::RoleQualificationReferences(std::int32_t lSeqNumber, const QString& sConnectionString,
                                                 const QString& sort, const QString& sSearchClause) {
  return server::linkedRows(Policy::qualificationsOfRole(), sConnectionString, lSeqNumber, sort, sSearchClause);
}

ado::Recordset Role::RoleUserReferences(std::int32_t lSeqNumber, const QString& sConnectionString, const QString& sort,
                                        const QString& sSearchClause) {
  return server::linkedRows(Policy::usersOfRole(), sConnectionString, lSeqNumber, sort, sSearchClause);
}

}  // namespace TOVSRole
