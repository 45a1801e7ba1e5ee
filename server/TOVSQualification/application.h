// TOVSQualification.Application: the qualifications' part of the global search, and the qualifications of one user.
#pragma once

#include <QObject>

#include "server/TOVSQualification/policy.h"

namespace TOVSQualification {

class Application : public QObject, public server::UserRelationSearch<Policy>, public server::GlobalSearch<Policy> {
  Q_OBJECT
 public:
  Application() = default;
};

}  // namespace TOVSQualification
