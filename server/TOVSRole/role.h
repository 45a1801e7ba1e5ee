// TOVSRole.Role: one role — read, saved optimistically, deleted with its user, qualification
// and approver links — and the qualifications and users linked to it.
#pragma once

#include <QObject>

#include "server/TOVSRole/policy.h"

namespace TOVSRole {

class Role : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  Role() = default;

  // The qualifications, or the users, linked to role lSeqNumber, with their folder's name; the
  // ADO sort and filter (checked against the columns) apply to the rows.
  ado::Recordset RoleQualificationReferences(std::int32_t lSeqNumber, const QString& sConnectionString,
                                             const QString& sort = {}, const QString& sSearchClause = {});
  ado::Recordset RoleUserReferences(std::int32_t lSeqNumber, const QString& sConnectionString, const QString& sort = {},
                                    const QString& sSearchClause = {});
};

}  // namespace TOVSRole
