// TOVSRight.User: one membership of a user in a user group — read, saved (not twice in one
// group), deleted unless it is the last member of an administrators' group (1025).
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "server/TOVSRight/policy.h"

namespace TOVSRight {

class User : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  User() = default;

  // Removes membership o; refused (70) to a user who is no administrator. The last-administrator rule looks at the group the stored row is in
  // (lFolder, the caller's word for it, only when the row is gone).
  void Delete(QObject* o, std::int32_t lFolder, const QString& sConnectionString);

 private:
  using server::Entity<Policy>::Delete;
};

}  // namespace TOVSRight
