// TOVSField.Folder: one field folder; its delete removes the fields in it with their elements
// and document links.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the field folder
};

}  // namespace TOVSField
