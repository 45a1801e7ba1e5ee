// TOVSHandbookUser.HandbookUsers.
#include "server/TOVSHandbookUser/handbookusers.h"

#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/common/template/collection.h"
#include "server/common/template/collection.h"

namespace TOVSHandbookUser {

namespace handbooksearch = TOVSHandbookDocument::handbooksearch;

COM_REGISTER_CLASS("TOVSHandbookUser.HandbookUsers", HandbookUsers);

namespace {

// The stored query with its parameters, or, when the name is no such query or the query takes
// other parameters, all the rows of the query. Any other error (a locked database, a lost
// connection) reaches the caller.
ado::Recordset statusRows(std::int32_t lFolder, const QString& sSQL, const QString& cs, std::int32_t lUser,
                          const QString& sort) {
  try {
    return server::collection::runUserListQuery(lFolder, lUser, sSQL, cs, sort);
  } catch (const com::Error& e) {
    if (e.code() != ado::err::ItemNotFound && e.code() != ado::err::InvalidArgument) throw;
    return server::collection::viewWithView(sSQL, cs, QString());
  }
}

// The status list: the link and the document first, then the document's markers and the
// reader with the reader's sign-off and name. The search never passes the reader of the list
// view.
const TOVSHandbookDocument::HandbookListSpec& statusList() {
  static const TOVSHandbookDocument::HandbookListSpec spec{
      {server::markerField(QStringLiteral("HandbookDocSeqNumber")), server::markerField(QStringLiteral("Document")),
       server::markerField(QStringLiteral("Position"))},
      {server::folderNameField(), server::markerField(QStringLiteral("DocumentReferences")),
       server::markerField(QStringLiteral("DocumentActions")), server::markerField(QStringLiteral("DocumentComments")),
       server::markerField(QStringLiteral("UserSeqNumber")), {QStringLiteral("ReadDate"), ado::adDate, 8, 118},
       {QStringLiteral("UserName"), ado::adVarWChar, 100, 102}},
      [](std::int32_t folder, const QString& sSQL, const QString& cs, std::int32_t /*lUser*/) {
        return statusRows(folder, sSQL, cs, 0, QString());
      }};
  return spec;
}

}  // namespace

void HandbookUsers::CopyRecord(const ado::Recordset& rsSource) { handbooksearch::copyRecord(state_, rsSource); }

void HandbookUsers::SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                                       const QString& sConnectionString, const QString& /*sDocumentPath*/,
                                       const QString& sSearchClause, const QString& sSearchstring, bool bStartFolder,
                                       bool bSearchAttachments) {
  handbooksearch::searchInSubFolders(statusList(), state_, lFolder, rsFolders, sSQL, sConnectionString, sSearchClause,
                                     sSearchstring, bStartFolder, bSearchAttachments, 0);
}

void HandbookUsers::CreateRecordset(const QString& sConnectionString, const QString& /*sSort*/) {
  handbooksearch::createRecordset(statusList(), state_, sConnectionString);
}

ado::Recordset HandbookUsers::Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                     const QString& /*sDocumentPath*/, const QString& /*sSort*/,
                                     const QString& sSearchstring, bool bSearchSubFolders, bool bSearchAttachments) {
  return handbooksearch::search(statusList(), state_, lFolder, sSQL, sConnectionString, sSearchstring,
                                bSearchSubFolders, bSearchAttachments, 0);
}

void HandbookUsers::SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                   const QString& /*sDocumentPath*/, const QString& sSearchClause,
                                   const QString& sSearchstring, bool bSearchAttachments) {
  handbooksearch::searchInFolder(statusList(), state_, lFolder, sSQL, sConnectionString, sSearchClause, sSearchstring,
                                 bSearchAttachments, 0);
}

ado::Recordset HandbookUsers::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                   std::int32_t lUser, const QString& sort) {
  return statusRows(lFolder, sSQL, sConnectionString, lUser, sort);
}

ado::Recordset HandbookUsers::ViewWithView(std::int32_t /*lFolder*/, const QString& sSQL,
                                           const QString& sConnectionString) {
  return server::collection::viewWithView(sSQL, sConnectionString, QString());
}

ado::Recordset HandbookUsers::ViewWithSP(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                         std::int32_t lUser, const QString& sort) {
  return server::collection::runUserListQuery(lFolder, lUser, sSQL, sConnectionString, sort);
}

}  // namespace TOVSHandbookUser
