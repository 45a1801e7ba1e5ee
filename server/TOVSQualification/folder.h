// TOVSQualification.Folder: one qualification folder; its delete removes the qualifications in it with all their links.
#pragma once

#include <QObject>

#include "server/TOVSQualification/policy.h"

namespace TOVSQualification {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the qualifications' folder
};

}  // namespace TOVSQualification
