// TOVSRight.Folders: the subgroups of a user group, by name.
#pragma once

#include <QObject>

#include "server/TOVSRight/policy.h"

namespace TOVSRight {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSRight
