// Retiring users and its guards.
#include "server/TOVSUser/retire.h"

#include "platform/com/variant.h"
#include "server/common/codes.h"

namespace TOVSUser {

// Holds the SQL that turns a user into a former employee and the counts that can forbid it. Each
// statement takes the user's number as its one parameter, so a list can be run in order with the
// same value. The guards only read and raise, and they have to run before the statements, which
// delete the memberships they count. The user's own role rows go before the substitute update,
// which then touches only rows of other users.
const QStringList& retireStatements() {
  static const QStringList s{QStringLiteral("UPDATE TOVUser SET EmployeeOrNot = 0 WHERE SeqNumber = ?"),
                             QStringLiteral("DELETE FROM TOVQualificationUser WHERE TOVUser = ?"),
                             QStringLiteral("DELETE FROM TOVRoleUser WHERE TOVUser = ?"),
                             QStringLiteral("UPDATE TOVRoleUser SET Substitute = 0 WHERE Substitute = ?"),
                             QStringLiteral("DELETE FROM TOVDocumentUser WHERE TOVUser = ?"),
                             QStringLiteral("DELETE FROM TOVUserDocument WHERE TOVUser = ?"),
                             QStringLiteral("DELETE FROM TOVUserGroupUser WHERE TOVUser = ?"),
                             QStringLiteral("UPDATE TOVHandbookCopy SET UserSubstitute = 0 WHERE UserSubstitute = ?")};
  return s;
}

const QStringList& folderRetireStatements() {
  static const QStringList s = [] {
    QStringList f = retireStatements();
    // Index 5 lies between the deletes from TOVDocumentUser and TOVUserDocument; a statement added
    // earlier in retireStatements shifts this place.
    f.insert(5, QStringLiteral("DELETE FROM TOVDocumentUserRole WHERE TOVUser = ?"));
    return f;
  }();
  return s;
}

const QStringList& settingsStatements() {
  static const QStringList s{QStringLiteral("DELETE FROM TOVUserSetting WHERE TOVUser = ?"),
                             QStringLiteral("DELETE FROM TOVView WHERE TOVUser = ?"),
                             QStringLiteral("DELETE FROM TOVViewField WHERE TOVUser = ?")};
  return s;
}

namespace {

// "?, ?, ?" for the users, and their values.
QString placeholders(const std::vector<std::int32_t>& users, ado::Params& params) {
  QStringList marks;
  for (std::int32_t u : users) {
    marks << QStringLiteral("?");
    params.add(u);
  }
  // NULL keeps the SQL valid for an empty list, but NOT IN (NULL) is true for no row, so
  // remainingEmployees would then count 0.
  return marks.isEmpty() ? QStringLiteral("NULL") : marks.join(QStringLiteral(", "));
}

// Current employees outside `users` who belong to a user group.
std::int32_t remainingEmployees(ado::Connection& c, const std::vector<std::int32_t>& users) {
  ado::Params p;
  const QString in = placeholders(users, p);
  return com::longOf(c.ExecuteScalar(
      QStringLiteral("SELECT COUNT(*) FROM TOVUser WHERE EmployeeOrNot <> 0 AND SeqNumber NOT IN (%1)"
                     " AND EXISTS (SELECT 1 FROM TOVUserGroupUser m WHERE m.TOVUser = TOVUser.SeqNumber)")
          .arg(in),
      p));
}

}  // namespace

void refuseRetire(ado::Connection& c, const std::vector<std::int32_t>& users) {
  if (users.empty()) return;
  ado::Params p;
  const QString in = placeholders(users, p);
  // The marks are positional and the list occurs twice in the query, so the values are added
  // twice: users 4 and 9 give 4, 9, 4, 9.
  const QString in2 = placeholders(users, p);
  // Counts the administrators' groups with a member in the set and none outside it; a group that
  // is already empty is not counted.
  const auto emptied = c.ExecuteScalar(
      QStringLiteral("SELECT COUNT(*) FROM TOVUserGroupFolder g WHERE g.Admin <> 0"
                     " AND EXISTS (SELECT 1 FROM TOVUserGroupUser m WHERE m.Folder = g.SeqNumber AND m.TOVUser IN (%1))"
                     " AND NOT EXISTS (SELECT 1 FROM TOVUserGroupUser k WHERE k.Folder = g.SeqNumber"
                     " AND k.TOVUser NOT IN (%2))")
          .arg(in, in2),
      p);
  // Tested first, so a sole user who is also the last administrator gets 1025 and not 1034.
  if (com::longOf(emptied) > 0) server::code::raise(server::code::LastAdministrator);
  if (remainingEmployees(c, users) == 0) server::code::raise(server::code::LastUser);
}

void refuseLastEmployee(const QString& connectionString, std::int32_t user) {
  ado::Connection c(connectionString);
  const bool none = remainingEmployees(c, {user}) == 0;
  c.Close();
  if (none) server::code::raise(server::code::LastUser);
}

}  // namespace TOVSUser
