// The qualifications module's policy for the server template.
#include "server/TOVSQualification/policy.h"

#include "server/common/template/shapes.h"

namespace TOVSQualification {

using namespace server;

namespace {

// What goes with a qualification, in the order of its deletes.
const QStringList& qualificationDeletes() {
  // The qualification's own row goes first, then its role and user links; each statement takes the
  // qualification's number as its one parameter. entity() and folder() both use this list, so a
  // link table added here is cleared by either kind of delete.
  static const QStringList s{QStringLiteral("DELETE FROM TOVQualification WHERE SeqNumber = ?"),
                             QStringLiteral("DELETE FROM TOVQualificationRole WHERE Qualification = ?"),
                             QStringLiteral("DELETE FROM TOVQualificationUser WHERE Qualification = ?")};
  return s;
}

}  // namespace

const EntitySpec& Policy::entity() {
  // Built on the first call and kept for the life of the program, so callers may hold the
  // reference; the other specs here work the same way.
  static const EntitySpec spec{
      QStringLiteral("TOVQualification"), QStringLiteral("ConnectionString"), qualificationDeletes(), {}, {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  // QualUsers and QualRoles are the marker columns of a row: Null without links of that kind, else
  // the qualification's own number.
  static const CollectionSpec spec = markedList(QStringLiteral("TOVQualification"),
                                                QStringLiteral("TOVQualificationFolder"), {"QualUsers", "QualRoles"});
  return spec;
}

const FolderSpec& Policy::folder() {
  // Takes the same deletes as entity(), so a qualification removed with its folder loses the same
  // links as one deleted alone.
  static const FolderSpec spec = cascadingTree(QStringLiteral("TOVQualificationFolder"),
                                               QStringLiteral("TOVQualification"), qualificationDeletes(), true);
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec =
      standardGlobalSearch(QStringLiteral("TOVQualification"), QStringLiteral("TOVQualificationFolder"));
  return spec;
}

const LinkSpec& Policy::usersOfQualification() {
  // The last two names are columns of the link table: first the one holding the listed row, then
  // the one holding the owner asked for. Here users are listed for a qualification.
  static const LinkSpec spec{
      QStringLiteral("TOVUser"), QStringLiteral("TOVUserFolder"), QStringLiteral("TOVQualificationUser"),
      QStringLiteral("TOVUser"), QStringLiteral("Qualification"), linkedUserLeftOut()};
  return spec;
}

const LinkSpec& Policy::rolesOfQualification() {
  // The link column is called Role, without the prefix that the user links have in TOVUser.
  static const LinkSpec spec{
      QStringLiteral("TOVRole"), QStringLiteral("TOVRoleFolder"), QStringLiteral("TOVQualificationRole"),
      QStringLiteral("Role"),    QStringLiteral("Qualification"), {}};
  return spec;
}

const LinkSpec& Policy::ofUser() {
  // The same link table as usersOfQualification() with its two columns swapped: now the user is
  // the owner and qualifications are listed.
  static const LinkSpec spec{QStringLiteral("TOVQualification"),
                             QStringLiteral("TOVQualificationFolder"),
                             QStringLiteral("TOVQualificationUser"),
                             QStringLiteral("Qualification"),
                             QStringLiteral("TOVUser"),
                             {}};
  return spec;
}

}  // namespace TOVSQualification
