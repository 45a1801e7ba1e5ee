// TOVSRight.Rights: every right that one user group holds, and the level it holds on one
// module or folder.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSRight {

class Rights : public QObject {
  Q_OBJECT
 public:
  Rights() = default;

  // Every TOVUserRights row of group lFolder, in any module, disconnected.
  ado::Recordset View(std::int32_t lFolder, const QString& sConnectionString);
  // The level that group o holds on folder FolderNo (0: the module) of module ModuleNo, or -1
  // when it holds none; then lParentRights is set to -1 too, otherwise left as it was.
  std::int32_t Find(QObject* o, std::int32_t ModuleNo, std::int32_t FolderNo, std::int32_t& lParentRights);
};

}  // namespace TOVSRight
