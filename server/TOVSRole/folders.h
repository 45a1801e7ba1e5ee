// TOVSRole.Folders: the subfolders of a role folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSRole/policy.h"

namespace TOVSRole {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSRole
