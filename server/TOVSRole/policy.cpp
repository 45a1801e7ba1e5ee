// The roles module's policy for the server template.
#include "server/TOVSRole/policy.h"

#include "server/common/template/shapes.h"

namespace TOVSRole {

using namespace server;

namespace {

// What goes with a role, in the order of a role's delete.
const QStringList& roleDeletes() {
  // Each statement takes one parameter, the role's number. The positions matter outside this list:
  // folder() picks the statements by index, so a change of order here changes the folder's delete
  // as well.
  static const QStringList s{QStringLiteral("DELETE FROM TOVRole WHERE SeqNumber = ?"),
                             QStringLiteral("DELETE FROM TOVRoleUser WHERE Role = ?"),
                             QStringLiteral("DELETE FROM TOVQualificationRole WHERE Role = ?"),
                             QStringLiteral("DELETE FROM TOVDocumentUserRole WHERE Role = ?")};
  return s;
}

}  // namespace

// This and the other specs are local statics, built on the first call and kept until the program
// ends, so the returned reference stays valid.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVRole"), QStringLiteral("ConnectionString"), roleDeletes(), {}, {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  // The last two names are the marker columns; a role without such links has Null in them.
  static const CollectionSpec spec =
      markedList(QStringLiteral("TOVRole"), QStringLiteral("TOVRoleFolder"), {"RoleUsers", "RoleQualifications"});
  return spec;
}

// Indices 0, 2, 1, 3 give the role, its qualification links, its user links and its approver
// links. A statement added to roleDeletes() must be added here too, or a folder's delete leaves
// those rows behind.
const FolderSpec& Policy::folder() {
  // The folder delete takes the qualification links before the user links.
  static const FolderSpec spec =
      cascadingTree(QStringLiteral("TOVRoleFolder"), QStringLiteral("TOVRole"),
                    {roleDeletes()[0], roleDeletes()[2], roleDeletes()[1], roleDeletes()[3]}, true);
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec = standardGlobalSearch(QStringLiteral("TOVRole"), QStringLiteral("TOVRoleFolder"));
  return spec;
}

const LinkSpec& Policy::qualificationsOfRole() {
  // The two column names belong to the link table: the first points at the qualification, the
  // second at the role.
  static const LinkSpec spec{QStringLiteral("TOVQualification"),
                             QStringLiteral("TOVQualificationFolder"),
                             QStringLiteral("TOVQualificationRole"),
                             QStringLiteral("Qualification"),
                             QStringLiteral("Role"),
                             {}};
  return spec;
}

const LinkSpec& Policy::usersOfRole() {
  // TOVUser is both the table of users and the link table's column that points at them.
  static const LinkSpec spec{QStringLiteral("TOVUser"), QStringLiteral("TOVUserFolder"), QStringLiteral("TOVRoleUser"),
                             QStringLiteral("TOVUser"), QStringLiteral("Role"),          linkedUserLeftOut()};
  return spec;
}

const LinkSpec& Policy::ofUser() {
  // The same link table as usersOfRole() with its two columns swapped: the user is given and the
  // roles are the result.
  static const LinkSpec spec{QStringLiteral("TOVRole"), QStringLiteral("TOVRoleFolder"), QStringLiteral("TOVRoleUser"),
                             QStringLiteral("Role"),    QStringLiteral("TOVUser"),       {}};
  return spec;
}

}  // namespace TOVSRole
