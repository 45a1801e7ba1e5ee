// TOVSQualification.Folders: the subfolders of a qualification folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSQualification/policy.h"

namespace TOVSQualification {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSQualification
