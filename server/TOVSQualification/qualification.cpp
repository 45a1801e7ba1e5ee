// TOVSQualification.Qualification.
#include "server/TOVSQualification/qualification.h"

#include "platform/com/registry.h"

namespace TOVSQualification {

// Registers the class under its ProgID and answers which users or roles are linked to a
// qualification. The choice only picks a LinkSpec from Policy; server::linkedRows then does the
// reading for both.
COM_REGISTER_CLASS("TOVSQualification.Qualification", Qualification);

ado::Recordset Qualification::QualificationReferences(std::int32_t lSeqNumber, References which,
                                                      const QString& sConnectionString, const QString& sort,
                                                      const QString& sSearchClause) {
  // Any value other than Users selects the roles, so a new References value needs its own case
  // here.
  const server::LinkSpec& link =
      which == References::Users ? Policy::usersOfQualification() : Policy::rolesOfQualification();
  return server::linkedRows(link, sConnectionString, lSeqNumber, sort, sSearchClause);
}

}  // namespace TOVSQualification
