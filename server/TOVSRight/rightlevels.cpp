// Reading the bounds of a right from the stored rights.
#include "server/TOVSRight/rightlevels.h"

#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "platform/ado/recordset.h"
#include "server/common/codes.h"
#include "server/common/modules.h"

namespace TOVSRight {

namespace {

// Derives both bounds of a right from one group's stored rows. The module's folder table gives the
// node above, levelOf reads the level there, and a MAX query covers the nodes directly below.
// Table names are put into the SQL text because a placeholder cannot stand for one; values are
// bound.
const QString kRightOf = QStringLiteral(
    "SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND FolderOrNot <> 0 AND ObjectNo = ?");

std::int32_t levelOf(ado::Connection& c, std::int32_t group, std::int32_t module, std::int32_t objectNo) {
  const com::Variant v = c.ExecuteScalar(kRightOf, {group, module, objectNo});
  // Keeps "no right stored" (-1) apart from a stored level 0.
  return com::isBlank(v) ? -1 : com::longOf(v);
}

}  // namespace

Bounds storedBounds(const QString& connectionString, std::int32_t group, std::int32_t module, std::int32_t objectNo) {
  ado::Connection c(connectionString);
  Bounds b;
  const std::optional<QString> table = server::module::folderTable(module);
  std::int32_t parentNode = 0;
  if (table && objectNo != 0) {
    ado::Recordset folder;
    folder.Open(QStringLiteral("SELECT Folder FROM %1 WHERE SeqNumber = ?").arg(*table), c, ado::adOpenForwardOnly,
                ado::adLockReadOnly, {objectNo});
    if (folder.Eof())
      server::refuseInput(QStringLiteral("There is no folder %1 in module %2 to hold a right").arg(objectNo).arg(module));
    // A top folder has 0 here, which is the module's own node.
    parentNode = com::longOf(folder.value(0));
    folder.Close();
  }
  // Without a folder table parentNode is still 0, so the module itself bounds the folder. For the
  // module, parent stays -1 as nothing lies above it.
  if (objectNo > 0) b.parent = levelOf(c, group, module, parentNode);
  const QString rightsBelow = QStringLiteral(
      "SELECT MAX(RightsType) FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND FolderOrNot <> 0");
  // Only direct subfolders count: levels 2 and 4 below a folder give maxChild 4. With objectNo 0
  // the subquery selects the top folders.
  if (table)
    b.maxChild = com::longOf(c.ExecuteScalar(
        rightsBelow + QStringLiteral(" AND ObjectNo IN (SELECT SeqNumber FROM %1 WHERE Folder = ?)").arg(*table),
        {group, module, objectNo}));
  else if (objectNo == 0)  // folders outside the data database: every folder lies below the module
    b.maxChild = com::longOf(c.ExecuteScalar(rightsBelow + QStringLiteral(" AND ObjectNo <> 0"), {group, module}));
  c.Close();
  return b;
}

}  // namespace TOVSRight
