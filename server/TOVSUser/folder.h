// TOVSUser.Folder: one user folder; its delete retires the users in it (retire.h) and removes
// the folder with its rights.
#pragma once

#include <QObject>

#include "server/TOVSUser/policy.h"

namespace TOVSUser {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;
};

}  // namespace TOVSUser
