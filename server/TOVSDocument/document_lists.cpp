// TOVSDocument.Document: the lists that the client names by stored query or asks for as a list
// query: the handbooks of a document, favourites, unread and awaited documents, and the
// references and words of a document.
#include "platform/com/error.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/listquery.h"

namespace TOVSDocument {

ado::Recordset Document::ViewDocumentHandbooks(std::int32_t lDocumentNumber, const QString& sSQL,
                                               const QString& sConnectionString) {
  return lists::run(lists::StoredQuery{sSQL, 0, lDocumentNumber, {}, {}}, sConnectionString);
}

ado::Recordset Document::MyFavorites(std::int32_t lUser, const QString& sSQL, const QString& sConnectionString,
                                     const QString& sort) {
  return lists::run(lists::StoredQuery{sSQL, lUser, std::nullopt, {}, sort}, sConnectionString);
}

std::int32_t Document::NumberOfUnreadDocuments(std::int32_t lUser, const QString& sSQL,
                                               const QString& sConnectionString) {
  ado::Recordset rs = lists::run(lists::StoredQuery{sSQL, lUser, std::nullopt, {}, {}}, sConnectionString);
  const std::int32_t n = rs.RecordCount();
  rs.Close();
  return n;
}

ado::Recordset Document::MyMissingApprovalDocuments(const server::Query& sSQL, const QString& sConnectionString) {
  return lists::run(sSQL, sConnectionString);
}

ado::Recordset Document::MyUnreadDocuments(std::int32_t lUser, const server::Query& sSQL,
                                           const QString& sConnectionString, const QString& sort, bool bSP) {
  // bSP names a stored query; the user goes to its UserNumber either way.
  if (bSP && sSQL.source() != server::Query::Source::Named)
    throw com::Error::runtime(com::vb::InvalidProcedureCall,
                              QStringLiteral("The list query was refused: bSP asks for a query of the registry"));
  return lists::run(sSQL, sConnectionString, {lUser, {}}, sort);
}

ado::Recordset Document::DocumentGetReferences(std::int32_t lSeqNumber, const QString& sSQL,
                                               const QString& sConnectionString, const QString& sort,
                                               const QString& sSearchClause, std::int32_t lUser) {
  return lists::run(lists::StoredQuery{sSQL, lUser, lSeqNumber, sSearchClause, sort}, sConnectionString);
}

}  // namespace TOVSDocument
