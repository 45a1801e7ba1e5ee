// TOVSUser.Folders: the subfolders of a user folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSUser/policy.h"

namespace TOVSUser {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSUser
