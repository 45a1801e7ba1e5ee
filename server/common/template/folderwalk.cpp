// The visiting folder walk, over the subtree that one recursive query reads.
#include "server/common/template/folderwalk.h"

#include "server/common/foldertree.h"

namespace server::collection {

void walkFolders(const QString& folderTable, std::int32_t lFolder, ado::Recordset& /*rsFolders*/, const QString& cs,
                 bool bStartFolder, std::set<std::int32_t>& walked, const std::function<void(std::int32_t)>& visit) {
  for (const std::int32_t f : foldertree::subtree(cs, folderTable, lFolder, bStartFolder && lFolder > 0))
    if (walked.insert(f).second) visit(f);
}

}  // namespace server::collection
