// TOVSUser.Users: the users of one folder through the list view's stored query (falling back
// to the query without its parameter, then to a plain read of the named view), and the search of
// a folder or a folder subtree. No row hands out the password column.
#pragma once

#include <QObject>

#include "server/TOVSUser/policy.h"

namespace TOVSUser {

class Users : public QObject, public server::Collection<Policy> {
  Q_OBJECT
 public:
  Users() = default;
};

}  // namespace TOVSUser
