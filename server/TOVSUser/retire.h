// Retiring users: a user is never deleted; the row stays as a former employee and the links
// below go, in the caller's transaction. A retire that would leave an administrators' group
// without a member, or nobody who can log on, is refused before anything changes.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

#include "platform/ado/connection.h"

namespace TOVSUser {

// User.Delete's statements for one user (one `?`: the user), in order.
const QStringList& retireStatements();
// The user folder delete's statements for each user: the same and the user's approver rows.
const QStringList& folderRetireStatements();

// Refuses with 1025 when retiring `users` would leave an administrators' group without any
// member, and with 1034 when no current employee who belongs to a user group would remain.
void refuseRetire(ado::Connection& c, const std::vector<std::int32_t>& users);

// The save's guard: refuses with 1034 when storing user `user` as a former employee would leave
// no other current employee who belongs to a user group (user 0: a user not stored yet).
void refuseLastEmployee(const QString& connectionString, std::int32_t user);

// The settings and views of user n in the application settings database, which go with a
// retired user (never user 1's: they are the templates of every user).
const QStringList& settingsStatements();

}  // namespace TOVSUser
