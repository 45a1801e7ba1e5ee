// TOVSDataAnalysis.Folders.
#include "server/TOVSDataAnalysis/folders.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDataAnalysis/policy.h"
#include "server/common/template/rows.h"

namespace TOVSDataAnalysis {

// Finds the folders of TOVDocumentFolder below a given one; View asks GetFolder for the root when
// the caller names no folder.
COM_REGISTER_CLASS("TOVSDataAnalysis.Folders", Folders);

ado::Recordset Folders::View(std::int32_t& lFolder, const QString& sConnectionString) {
  if (lFolder == 0) lFolder = GetFolder(0, sConnectionString);
  // Still 0 after the lookup means there is no root. The condition 1 = 0 matches no row, so the
  // caller gets an empty list that still has the table's columns.
  if (lFolder == 0)
    return server::openList(QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE 1 = 0"), {}, sConnectionString);
  return server::folder::subfolders(Policy::folder(), lFolder, sConnectionString);
}

std::int32_t Folders::GetFolder(std::int32_t lFolder, const QString& sConnectionString) {
  // The root is looked for as a child of folder 0. The ordering settles which of several is taken:
  // of 7 and 4, it is 4.
  const ado::Recordset rs = server::openRow(
      QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE FolderType = 1 AND Folder = ? ORDER BY SeqNumber"),
      {lFolder}, sConnectionString, true);
  return rs.Eof() ? 0 : com::longOf(rs.value(0));
}

}  // namespace TOVSDataAnalysis
