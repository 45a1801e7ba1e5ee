// The visiting folder walk.
#include "server/common/template/folderwalk.h"

#include "platform/com/variant.h"

namespace server::collection {

void walkFolders(const QString& folderTable, std::int32_t lFolder, ado::Recordset& rsFolders, const QString& cs,
                 bool bStartFolder, std::set<std::int32_t>& walked, const std::function<void(std::int32_t)>& visit) {
  const QString which = bStartFolder && lFolder > 0 ? QStringLiteral("SeqNumber") : QStringLiteral("Folder");
  rsFolders.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY SeqNumber, Name").arg(folderTable, which), cs,
                 ado::adOpenKeyset, ado::adLockOptimistic, {lFolder});
  for (; !rsFolders.Eof(); rsFolders.MoveNext()) {
    const std::int32_t f = com::toLong(rsFolders.value(QStringLiteral("SeqNumber")));
    if (!walked.insert(f).second) continue;
    visit(f);
    ado::Recordset below;
    walkFolders(folderTable, f, below, cs, false, walked, visit);
    below.Close();
  }
}

}  // namespace server::collection
