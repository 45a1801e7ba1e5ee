// TOVSHandbookDocument.HandbookDocuments.
#include "server/TOVSHandbookDocument/handbookdocuments.h"

#include "platform/com/registry.h"
#include "server/common/template/collection.h"

namespace TOVSHandbookDocument {

// Runs the list of one handbook for View and passes the search calls to handbooksearch, with
// documentList() as the description of the list. The search calls share state_: CreateRecordset
// puts an empty result there and clears the set of walked folders, and the folder searches and
// CopyRecord append to that result. A caller that takes the steps one by one has to call
// CreateRecordset first; Search does so itself.
COM_REGISTER_CLASS("TOVSHandbookDocument.HandbookDocuments", HandbookDocuments);

// Appends the current row of rsSource by position, so its columns have to stand in the order of
// the result.
void HandbookDocuments::CopyRecord(const ado::Recordset& rsSource) { handbooksearch::copyRecord(state_, rsSource); }

// The caller brings the finished field filter in sSearchClause, where Search derives it from the
// text. sSearchstring serves the file search alone, so it has no effect when bSearchAttachments is
// false.
void HandbookDocuments::SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                                           const QString& sConnectionString, const QString& /*sDocumentPath*/,
                                           const QString& sSearchClause, const QString& sSearchstring,
                                           bool bStartFolder, bool bSearchAttachments, std::int32_t lUser) {
  handbooksearch::searchInSubFolders(documentList(), state_, lFolder, rsFolders, sSQL, sConnectionString,
                                     sSearchClause, sSearchstring, bStartFolder, bSearchAttachments, lUser);
}

void HandbookDocuments::CreateRecordset(const QString& sConnectionString, const QString& /*sSort*/) {
  handbooksearch::createRecordset(documentList(), state_, sConnectionString);
}

ado::Recordset HandbookDocuments::Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                         const QString& /*sDocumentPath*/, const QString& /*sSort*/,
                                         const QString& sSearchstring, bool bSearchSubFolders,
                                         bool bSearchAttachments, std::int32_t lUser) {
  return handbooksearch::search(documentList(), state_, lFolder, sSQL, sConnectionString, sSearchstring,
                                bSearchSubFolders, bSearchAttachments, lUser);
}

// The set of walked folders is not consulted here: calling this twice for the same folder appends
// its rows twice.
void HandbookDocuments::SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                       const QString& /*sDocumentPath*/, const QString& sSearchClause,
                                       const QString& sSearchstring, bool bSearchAttachments, std::int32_t lUser) {
  handbooksearch::searchInFolder(documentList(), state_, lFolder, sSQL, sConnectionString, sSearchClause,
                                 sSearchstring, bSearchAttachments, lUser);
}

// Does not touch state_, so a view can be read between the steps of a search.
ado::Recordset HandbookDocuments::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                       std::int32_t lUser, const QString& sort) {
  return server::collection::runUserListQuery(lFolder, lUser, sSQL, sConnectionString, sort);
}

}  // namespace TOVSHandbookDocument
