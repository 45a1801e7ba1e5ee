// The folder-tree walk of the collection searches, with a visitor for each folder: the template's
// own search filters each folder's list, and the collections whose search does more in a folder
// (the handbook lists test each row's file) visit it themselves.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <set>

#include "platform/ado/recordset.h"

namespace server::collection {

// The depth-first walk below lFolder (or from lFolder itself, when bStartFolder is true and
// lFolder is above 0), read in one query (rsFolders is not used); each folder is visited in
// SeqNumber order, then its own subfolders, before the next folder of its level. A folder
// already in `walked` (a tree that loops) is not visited again.
void walkFolders(const QString& folderTable, std::int32_t lFolder, ado::Recordset& rsFolders, const QString& cs,
                 bool bStartFolder, std::set<std::int32_t>& walked, const std::function<void(std::int32_t)>& visit);

}  // namespace server::collection
