// TOVSQualification.Qualification: one qualification — read, saved optimistically, deleted
// with its role and user links — and the users or roles linked to it.
#pragma once

#include <QObject>

#include "server/TOVSQualification/policy.h"

namespace TOVSQualification {

// Which links QualificationReferences lists.
enum class References { Users, Roles };

class Qualification : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  Qualification() = default;

  // The users, or the roles, linked to qualification lSeqNumber, with their folder's name; the
  // ADO sort and filter (checked against the columns) apply to the rows.
  ado::Recordset QualificationReferences(std::int32_t lSeqNumber, References which, const QString& sConnectionString,
                                         const QString& sort = {}, const QString& sSearchClause = {});
};

}  // namespace TOVSQualification
