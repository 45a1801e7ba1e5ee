// The module's part of the global search (Application.Search): the records whose searched
// columns contain the text, each with its folder's name, limited by modification date. A
// component supplies its GlobalSearchSpec through its policy (P::globalSearch()).
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "platform/ado/recordset.h"
#include "server/common/template/likeclause.h"
#include "server/common/template/modifiedrange.h"

namespace server {

struct GlobalSearchSpec {
  QString table;                              // e.g. "TOVRole"
  QString folderTable;                        // e.g. "TOVRoleFolder"
  std::vector<SearchColumn> columns;          // the normal search, in order
  std::vector<SearchColumn> relationColumns;  // the search for what a user created or changed
  QStringList secret;                         // columns that never leave the server
  QString modifiedColumn;                     // what the date limit applies to; empty: table.Modified
  QString nameColumn;  // for a table without a Name: the column its found rows show as Name
};

namespace globalsearch {
// Builds the column list of a search policy: "T.Name", "Id", ..., with the table's prefix where given.
std::vector<SearchColumn> textColumns(const QStringList& exprs);
ado::Recordset search(const GlobalSearchSpec& spec, const QString& cs, const QString& sSearchText,
                      const ModifiedRange& modified, bool bMatchCase, bool bUserRelationSearch);
}  // namespace globalsearch

template <class P>
class GlobalSearch {
 public:
  // bSQLServer is accepted and not needed: the engine comes from the connection.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText, const ModifiedRange& modified,
                        bool bMatchCase, bool /*bSQLServer*/, bool bUserRelationSearch) {
    return globalsearch::search(P::globalSearch(), sConnectionString, sSearchText, modified, bMatchCase,
                                bUserRelationSearch);
  }
};

}  // namespace server
