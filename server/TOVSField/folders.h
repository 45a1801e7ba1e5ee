// TOVSField.Folders: the subfolders of a field folder, by name.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

class Folders : public QObject, public server::Folders<Policy> {
  Q_OBJECT
 public:
  Folders() = default;
};

}  // namespace TOVSField
