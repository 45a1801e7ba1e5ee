// TOVSDocument.Document: the lists that the client names by stored query or hands over as a
// bound statement: the handbooks of a document, favourites, unread and awaited documents, and
// the references and words of a document.
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/listquery.h"

namespace TOVSDocument {

using lists::Source;

ado::Recordset Document::ViewDocumentHandbooks(std::int32_t lDocumentNumber, const QString& sSQL,
                                               const QString& sConnectionString) {
  return lists::run({sSQL, Source::StoredQuery, 0, lDocumentNumber, {}, {}}, sConnectionString);
}

ado::Recordset Document::MyFavorites(std::int32_t lUser, const QString& sSQL, const QString& sConnectionString,
                                     const QString& sort) {
  return lists::run({sSQL, Source::StoredQuery, lUser, std::nullopt, {}, sort}, sConnectionString);
}

std::int32_t Document::NumberOfUnreadDocuments(std::int32_t lUser, const QString& sSQL,
                                               const QString& sConnectionString) {
  ado::Recordset rs = lists::run({sSQL, Source::StoredQuery, lUser, std::nullopt, {}, {}}, sConnectionString);
  const std::int32_t n = rs.RecordCount();
  rs.Close();
  return n;
}

ado::Recordset Document::MyMissingApprovalDocuments(const QString& sSQL, const QString& sConnectionString) {
  return lists::run({sSQL, Source::Statement, 0, std::nullopt, {}, {}}, sConnectionString);
}

ado::Recordset Document::MyUnreadDocuments(std::int32_t lUser, const QString& sSQL, const QString& sConnectionString,
                                           const QString& sort, bool bSP) {
  return lists::run({sSQL, bSP ? Source::StoredQuery : Source::Statement, lUser, std::nullopt, {}, sort},
                    sConnectionString);
}

ado::Recordset Document::DocumentGetReferences(std::int32_t lSeqNumber, const QString& sSQL,
                                               const QString& sConnectionString, const QString& sort,
                                               const QString& sSearchClause, std::int32_t lUser) {
  return lists::run({sSQL, Source::StoredQuery, lUser, lSeqNumber, sSearchClause, sort}, sConnectionString);
}

}  // namespace TOVSDocument
