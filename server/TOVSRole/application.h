// TOVSRole.Application: the roles' part of the global search, and the roles that one user holds.
#pragma once

#include <QObject>

#include "server/TOVSRole/policy.h"

namespace TOVSRole {

class Application : public QObject, public server::UserRelationSearch<Policy>, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;
};

}  // namespace TOVSRole
