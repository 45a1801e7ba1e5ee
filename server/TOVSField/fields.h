// TOVSField.Fields: the fields of one folder through a stored query, and the search of a folder
// or a folder subtree in Name, Id and Description.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

// The fields' list has no fallbacks: View runs the stored query with its parameter only.
class Fields : public QObject, public server::ListCollection<Policy> {
  Q_OBJECT
 public:
  Fields() = default;
};

}  // namespace TOVSField
