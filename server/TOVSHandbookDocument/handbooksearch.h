// The search of handbook lists that the handbook document and handbook user servers share: the
// in-memory result (fields before and after the columns of TOVDocument), the walk of the
// handbook tree, the field filter and the file test against the document file index. A row
// found by its file and by its fields is appended twice, as the lists have always shown it.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <set>
#include <vector>

#include "platform/ado/recordset.h"
#include "server/common/template/rows.h"

namespace TOVSHandbookDocument {

struct HandbookListSpec {
  std::vector<server::ResultField> front;  // before the columns of TOVDocument
  std::vector<server::ResultField> back;   // after them
  // One handbook's list as the search reads it (lUser: the reader of the list, or 0).
  std::function<ado::Recordset(std::int32_t folder, const QString& sSQL, const QString& cs, std::int32_t lUser)> list;
};

// The list of 4.101's lists: the reader's mark first, then the link, the document and its markers.
const HandbookListSpec& documentList();

struct HandbookSearchState {
  ado::Recordset result;
  std::set<std::int32_t> walked;
};

namespace handbooksearch {
void createRecordset(const HandbookListSpec& spec, HandbookSearchState& state, const QString& cs);
void copyRecord(HandbookSearchState& state, const ado::Recordset& rsSource);
// The ADO filter of the fields search: Name, Id, DescriptionText or ChangesText contains the
// text, or, for a text that reads as a date, Approved or ValidFrom is that date.
QString fieldFilter(const QString& sSearchstring);
void searchInFolder(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                    const QString& sSQL, const QString& cs, const QString& sSearchClause,
                    const QString& sSearchstring, bool bSearchAttachments, std::int32_t lUser);
void searchInSubFolders(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                        ado::Recordset& rsFolders, const QString& sSQL, const QString& cs,
                        const QString& sSearchClause, const QString& sSearchstring, bool bStartFolder,
                        bool bSearchAttachments, std::int32_t lUser);
ado::Recordset search(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                      const QString& sSQL, const QString& cs, const QString& sSearchstring, bool bSearchSubFolders,
                      bool bSearchAttachments, std::int32_t lUser);
}  // namespace handbooksearch

}  // namespace TOVSHandbookDocument
