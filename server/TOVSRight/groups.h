// The rules that keep the administrators' group working: it always keeps a member, and it and
// the registration testers' group are never deleted (decided here, whatever the caller checked);
// and only an administrator changes groups, their members and their rights.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/connection.h"

namespace TOVSRight {

// Raises 1025 when group `group` is an administrators' group whose only membership row is
// `membership`.
void refuseLastAdministrator(ado::Connection& c, std::int32_t group, std::int32_t membership);
// Raises 1024 for an administrators' group and 1059 for a registration testers' group.
void refuseProtectedGroup(ado::Connection& c, std::int32_t group);
// Raises 70 (permission denied), as the client does, unless the acting user of o (its session's,
// never a number o claims) is a member of an administrators' group of database cs.
void requireAdministrator(const QObject* o, const QString& cs);

}  // namespace TOVSRight
