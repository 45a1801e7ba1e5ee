// Two pieces of the collection members for the lists that name a user: the stored query with
// "UserNumber" before "Number", and the folder-tree walk with a visitor for each folder, for
// the collections whose search does more in a folder than filter its list.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <set>

#include "platform/ado/recordset.h"

namespace server::collection {

// The stored query sSQL run with the parameter "UserNumber" = lUser (only when lUser is not 0)
// and then "Number" = lFolder; the ADO sort, when not empty, applies to its rows (checked
// against its columns). Run read-only, client side, disconnected, secret columns blanked. A
// failure reaches the caller.
ado::Recordset runUserStoredQuery(std::int32_t lUser, std::int32_t lFolder, const QString& sSQL, const QString& cs,
                                  const QString& sort);

// The depth-first walk below lFolder (or from lFolder itself, when bStartFolder is true and
// lFolder is above 0): rsFolders receives the level's folders in SeqNumber, Name order; each
// folder is visited, then its own subfolders, before the next folder of its level. A folder
// already in `walked` (a tree that loops) is not visited again.
void walkFolders(const QString& folderTable, std::int32_t lFolder, ado::Recordset& rsFolders, const QString& cs,
                 bool bStartFolder, std::set<std::int32_t>& walked, const std::function<void(std::int32_t)>& visit);

}  // namespace server::collection
