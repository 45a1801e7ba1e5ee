// TOVSField.Fields: the fields of one folder through a stored query, and the search of a folder
// or a folder subtree in Name, Id and Description.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

class Fields : public QObject, public server::Collection<Policy> {
  Q_OBJECT
 public:
  Fields() = default;

 private:
  // The fields' list has no fallbacks: View runs the stored query with its parameter only.
  using server::Collection<Policy>::ViewWithParameter;
  using server::Collection<Policy>::ViewWithoutParameter;
  using server::Collection<Policy>::ViewWithView;
};

}  // namespace TOVSField
