// The list with a user's parameter and the visiting folder walk.
#include "server/common/template/userlist.h"

#include "platform/ado/command.h"
#include "platform/com/variant.h"
#include "server/common/template/querysql.h"

namespace server::collection {

// Runs stored queries and walks folder trees for the collection members. The query is handed as a
// callback to readOnlyList, which supplies the connection and recordset; the walk opens one
// recordset per level and calls itself for each folder, sharing one set of walked numbers.
ado::Recordset runUserStoredQuery(std::int32_t lUser, std::int32_t lFolder, const QString& sSQL, const QString& cs,
                                  const QString& sort) {
  return readOnlyList(cs, [&](const ado::Connection& c, ado::Recordset& rs) {
    ado::Command command;
    command.setActiveConnection(c);
    command.setCommandText(sSQL);
    command.setCommandType(ado::adCmdStoredProc);
    if (lUser != 0) command.appendParameter(QStringLiteral("UserNumber"), ado::adInteger, ado::adParamInput, 0, lUser);
    command.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 0, lFolder);
    if (!sort.isEmpty()) rs.setSort(sort);
    rs.Open(command);
  });
}

void walkFolders(const QString& folderTable, std::int32_t lFolder, ado::Recordset& rsFolders, const QString& cs,
                 bool bStartFolder, std::set<std::int32_t>& walked, const std::function<void(std::int32_t)>& visit) {
  // With bStartFolder and lFolder 5 the first level is folder 5 itself; with lFolder 0 it is the
  // folders whose Folder is 0.
  const QString which = bStartFolder && lFolder > 0 ? QStringLiteral("SeqNumber") : QStringLiteral("Folder");
  rsFolders.Open(QStringLiteral("SELECT * FROM %1 WHERE %2 = ? ORDER BY SeqNumber, Name").arg(folderTable, which), cs,
                 ado::adOpenKeyset, ado::adLockOptimistic, {lFolder});
  for (; !rsFolders.Eof(); rsFolders.MoveNext()) {
    const std::int32_t f = com::toLong(rsFolders.value(QStringLiteral("SeqNumber")));
    // Entering the number before the visit ends a loop: for 5 > 8 > 5, the second 5 is skipped
    // with its subtree.
    if (!walked.insert(f).second) continue;
    visit(f);
    ado::Recordset below;
    walkFolders(folderTable, f, below, cs, false, walked, visit);
    below.Close();
  }
}

}  // namespace server::collection
