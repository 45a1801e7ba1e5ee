// TOVSRight.Users: the members of one user group, through the list view's stored query.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSRight {

class Users : public QObject {
  Q_OBJECT
 public:
  Users() = default;

  // The stored query sSQL with its parameter Number = lFolder; no fallback, no filter, no sort.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString);
};

}  // namespace TOVSRight
