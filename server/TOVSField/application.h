// TOVSField.Application: the fields' part of the global search.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

class Application : public QObject, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;
};

}  // namespace TOVSField
