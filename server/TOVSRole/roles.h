// TOVSRole.Roles: the roles of one folder through a stored query, and the search of a folder or
// a folder subtree (each row with FolderName, RoleUsers and RoleQualifications).
#pragma once

#include <QObject>

#include "server/TOVSRole/policy.h"

namespace TOVSRole {

class Roles : public QObject, public server::Collection<Policy> {
  Q_OBJECT
 public:
  Roles() = default;

 private:
  // The roles' list has no fallbacks: View runs the stored query with its parameter only.
  using server::Collection<Policy>::ViewWithParameter;
  using server::Collection<Policy>::ViewWithoutParameter;
  using server::Collection<Policy>::ViewWithView;
};

}  // namespace TOVSRole
