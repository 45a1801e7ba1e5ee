// TOVSRight.Rights.
#include "server/TOVSRight/rights.h"

#include "platform/com/registry.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRight {

// Reads the stored rights of one user group without changing them: View hands over the whole list,
// Find a single level.
COM_REGISTER_CLASS("TOVSRight.Rights", Rights);

ado::Recordset Rights::View(std::int32_t lFolder, const QString& sConnectionString) {
  return server::open(server::Kind::List, QStringLiteral("SELECT * FROM TOVUserRights WHERE Folder = ?"), {lFolder},
                      sConnectionString);
}

std::int32_t Rights::Find(QObject* o, std::int32_t ModuleNo, std::int32_t FolderNo, std::int32_t& lParentRights) {
  // Unlike View, this skips rows whose FolderOrNot is 0, so a right can appear in the list and
  // still give -1 here.
  const ado::Recordset rs = server::open(
      server::Kind::ReadRow,
      QStringLiteral("SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND FolderOrNot <> 0 AND ObjectNo = ?"
                     " AND ModuleNo = ?"),
      {server::longProp(o, u"SeqNumber"), FolderNo, ModuleNo}, server::textProp(o, u"ConnectionString"));
  // The -1 tells a missing right from a stored level 0.
  if (rs.Eof()) {
    lParentRights = -1;
    return -1;
  }
  return com::toLong(rs.value(QStringLiteral("RightsType")));
}

}  // namespace TOVSRight
