// TOVSRole.Folder: one role folder; its delete removes the roles in it with all their links.
#pragma once

#include <QObject>

#include "server/TOVSRole/policy.h"

namespace TOVSRole {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the roles' folder
};

}  // namespace TOVSRole
