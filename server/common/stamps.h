// The who-stamps of rows and the user texts of lists and approvals.
#pragma once

#include <QString>

namespace server {

// CreatedBy and ModifiedBy: the user's Id, ": " and name.
inline QString whoStamp(const QString& userId, const QString& userName) {
  return userId + QStringLiteral(": ") + userName;
}

// A user as lists, approver rows and the log show one: Id, " - " and name.
inline QString userText(const QString& userId, const QString& userName) {
  return userId + QStringLiteral(" - ") + userName;
}

}  // namespace server
