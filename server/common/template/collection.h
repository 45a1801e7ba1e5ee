// The collection class of a server component: the list of one folder through a stored query,
// and the search of a folder or a folder subtree into one result built in memory. A component
// supplies its CollectionSpec through its policy (P::collection()).
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <set>
#include <vector>

#include "platform/ado/recordset.h"
#include "server/common/template/rows.h"

namespace server {

// How View reaches the stored query: with the parameter "Number" only, or (the users' list)
// falling back to the query without parameter and then to a plain SELECT of the name.
enum class ViewFallback { ParameterOnly, Full };

struct CollectionSpec {
  QString entityTable;                                   // e.g. "TOVRole"
  QString folderTable;                                   // e.g. "TOVRoleFolder"
  std::vector<ResultField> extra = {folderNameField()};  // fields after the table's columns
  QStringList filterColumns;                             // what the collection search looks in
  QStringList dateColumns;                               // matched when the search text is a date
  ViewFallback view = ViewFallback::ParameterOnly;
  QStringList secret;  // columns that never leave the server
};

// The state of one collection object, for one call: the result, the folders walked and the
// order that the result takes at the end of a search.
struct CollectionState {
  ado::Recordset result;
  std::set<std::int32_t> walked;
  QString sort;
};

namespace collection {
// The stored query sSQL run read-only on the connection with (or without) the parameter
// Number = lFolder; the ADO filter and sort, when not empty, apply to its rows (both checked
// against its columns).
ado::Recordset runStoredQuery(std::int32_t lFolder, const QString& sSQL, const QString& cs, const QString& sort,
                              const QString& filter, bool withParameter);
// The stored query sSQL with the parameter "UserNumber" = lUser (left out when lUser is 0) before
// "Number" = lFolder, the order in which the lists of a user's rows take them; sort and filter as
// above.
ado::Recordset runUserListQuery(std::int32_t lFolder, std::int32_t lUser, const QString& sSQL, const QString& cs,
                                const QString& sort = {}, const QString& filter = {});
ado::Recordset viewWithView(const QString& sSQL, const QString& cs, const QString& sort);
ado::Recordset viewWithoutParameter(std::int32_t lFolder, const QString& sSQL, const QString& cs, const QString& sort,
                                    const QString& filter);
ado::Recordset view(const CollectionSpec& spec, std::int32_t lFolder, const QString& sSQL, const QString& cs,
                    const QString& sort, const QString& filter);
// The empty result; sort (ADO sort text) is checked against its fields now and applied at the
// end of search().
void createRecordset(const CollectionSpec& spec, CollectionState& state, const QString& cs, const QString& sort = {});
void copyRecord(const CollectionSpec& spec, CollectionState& state, const ado::Recordset& rsSource);
void searchInFolder(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder, const QString& sSQL,
                    const QString& cs, const QString& filter);
void searchInSubFolders(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder,
                        ado::Recordset& rsFolders, const QString& sSQL, const QString& cs, const QString& filter,
                        bool bStartFolder);
ado::Recordset search(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder, const QString& sSQL,
                      const QString& cs, const QString& sort, const QString& sSearchString, bool bSearchSubFolders);
}  // namespace collection

template <class P>
class Collection {
 public:
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sort = {}, const QString& sSearchClause = {}) {
    return collection::view(P::collection(), lFolder, sSQL, sConnectionString, sort, sSearchClause);
  }
  ado::Recordset ViewWithParameter(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                   const QString& sort, const QString& sSearchClause) {
    return secrets(collection::runStoredQuery(lFolder, sSQL, sConnectionString, sort, sSearchClause, true));
  }
  ado::Recordset ViewWithoutParameter(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                      const QString& sort, const QString& sSearchClause) {
    return secrets(collection::viewWithoutParameter(lFolder, sSQL, sConnectionString, sort, sSearchClause));
  }
  ado::Recordset ViewWithView(const QString& sSQL, const QString& sConnectionString, const QString& sSort) {
    return secrets(collection::viewWithView(sSQL, sConnectionString, sSort));
  }
  // Rows go into the result in the order of the walk; Search sorts them by sSort at its end.
  void CreateRecordset(const QString& sConnectionString, const QString& sSort = {}) {
    collection::createRecordset(P::collection(), state_, sConnectionString, sSort);
  }
  void CopyRecord(const ado::Recordset& rsSource) { collection::copyRecord(P::collection(), state_, rsSource); }
  void SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sSearchClause) {
    collection::searchInFolder(P::collection(), state_, lFolder, sSQL, sConnectionString, sSearchClause);
  }
  void SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                          const QString& sConnectionString, const QString& sSearchClause, bool bStartFolder) {
    collection::searchInSubFolders(P::collection(), state_, lFolder, rsFolders, sSQL, sConnectionString, sSearchClause,
                                   bStartFolder);
  }
  ado::Recordset Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                        const QString& sSort = {}, const QString& sSearchString = {},
                        bool bSearchSubFolders = true) {
    return collection::search(P::collection(), state_, lFolder, sSQL, sConnectionString, sSort, sSearchString,
                              bSearchSubFolders);
  }

 protected:
  static ado::Recordset secrets(ado::Recordset rs) { return blankSecrets(rs, P::collection().secret); }
  CollectionState state_;
};

// The collection of a list without fallbacks: View runs the stored query with its parameter only.
template <class P>
class ListCollection : public Collection<P> {
 private:
  using Collection<P>::ViewWithParameter;
  using Collection<P>::ViewWithoutParameter;
  using Collection<P>::ViewWithView;
};

}  // namespace server
