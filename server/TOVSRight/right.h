// TOVSRight.Right: the level that a user group holds on a module or on one folder of a module.
// A folder's level may not exceed the level above it (1032) and no level may fall below the
// level of a subfolder (1033); both bounds come from the stored rights, not from the caller.
#pragma once

#include <QObject>
#include <QString>

#include "platform/ado/recordset.h"

namespace TOVSRight {

class Right : public QObject {
  Q_OBJECT
 public:
  Right() = default;

  // Stores o.RightsType for group o.Folder, module o.ModuleNo, folder o.ObjectNo (adding the row
  // the first time); a change of a stored right is logged (operation 19), a new one is not. The
  // server works out what the row holds: FolderOrNot is true whatever o says, and nothing else
  // of o's bag is written. A level outside 0 to 5, a module without rights, a folder number
  // below 0 and a group that does not exist are refused (1002) before anything is written;
  // before that, a save by a user who is no administrator (70).
  void Save(QObject* o);
  // The right row of o's group, module and folder (empty when not set): disconnected, or
  // connected for the save.
  ado::Recordset GetRecordset(QObject* o, const QString& sConnectionString, bool bDisconnect = true);
};

}  // namespace TOVSRight
