// TOVSDocument.Document: removing document rows (a whole draft document, the drafts of a version,
// one issue, one historic row) with their dependent rows, and the attached file of a draft.
// Rows go in one transaction; files go only after it has committed, and only the files of the
// rows that were deleted, found from the rows themselves.
#include <QFileInfo>

#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/rowdeletion.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"
#include "server/common/transaction.h"

namespace TOVSDocument {
namespace {

unsigned withSteps(const QObject* o, unsigned dependents) {
  return server::longProp(o, u"DocumentType") == 1 ? dependents | WorkflowSteps : dependents;
}

// Runs `work` in a transaction on a connection of its own; a failure rolls it back and reaches the
// caller. The deleted rows' files go after the commit; a file that cannot be removed then fails
// the call (the rows stay deleted) and no log row is written.
template <typename Work>
void deleteRows(QObject* o, const QString& connectionString, std::int32_t logCode, Work work) {
  const QString documentPath = server::textProp(o, u"DocumentPath");
  const std::int32_t seq = server::longProp(o, u"SeqNumber");
  ado::Connection c(connectionString);
  RowDeletion rows(c);
  if (!rows.exists(seq)) server::code::raise(server::code::RowDeleted);
  server::Warnings warnings;
  {
    server::Transaction t(c);
    work(rows, seq);
    rows.removeFilesAfterCommit(documentPath);
    warnings = t.commit();
  }
  c.Close();
  server::raiseFirst(warnings);
  server::gprocLogOperation(o, logCode, 1, QString());
}

bool exists(const QString& cs, const QString& sql, const ado::Params& params) {
  return !com::isEmpty(server::scalar(cs, sql, params));
}

}  // namespace

void Document::Delete(QObject* o, std::int32_t lParentSeqNumber, const QString& /*sDocumentFile*/,
                      const QString& sConnectionString) {
  const std::int32_t parent = lParentSeqNumber;
  if (exists(sConnectionString,
             QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE Parent = ? AND Stage > 1 AND Stage < 4"), {parent}))
    server::code::raise(server::code::HasApprovedRows);
  // References hold the identity of the document they point to.
  if (exists(sConnectionString,
             QStringLiteral("SELECT r.DocumentFrom FROM TOVDocumentReference r INNER JOIN TOVDocument d "
                            "ON d.SeqNumber = r.DocumentFrom WHERE r.DocumentTo = ? AND d.Stage > 1"),
             {parent}))
    server::code::raise(server::code::ReferencedByApproved);

  const unsigned draftRows = withSteps(o, kRowDependents | RegistrationFields);
  deleteRows(o, sConnectionString, 2, [&](RowDeletion& rows, std::int32_t seq) {
    const auto drafts = rows.deleteRows(QStringLiteral("Parent = ? AND Stage = 1"), {parent}, draftRows);
    ado::Connection c = rows.connection();
    if (!drafts.isEmpty())
      c.Execute(QStringLiteral("DELETE FROM TOVDocumentReference WHERE DocumentTo = ?"), {parent});
    rows.deleteRows(QStringLiteral("SeqNumber = ?"), {seq}, draftRows & ~References);
    c.Execute(QStringLiteral("UPDATE TOVDocument SET Master = NULL WHERE Master = ?"), {seq});
    rows.dropHandbookLinksIfGone(parent);
  });
}

void Document::DeleteVersion(QObject* o, std::int32_t lParentSeqNumber, std::int32_t lVersion,
                             const QString& /*sDocumentFile*/, const QString& sConnectionString) {
  // An approved or valid version goes to historic before it can go; its file stays till then.
  files::refuseIfApproved(sConnectionString, server::longProp(o, u"SeqNumber"), server::code::HasApprovedRows);
  deleteRows(o, sConnectionString, 8, [&](RowDeletion& rows, std::int32_t seq) {
    rows.deleteRows(QStringLiteral("Parent = ? AND Stage = 1 AND Version = ?"), {lParentSeqNumber, lVersion},
                    kRowDependents);
    rows.deleteRows(QStringLiteral("SeqNumber = ?"), {seq}, kRowDependents);
    rows.dropHandbookLinksIfGone(lParentSeqNumber);
  });
}

void Document::DeleteIssue(QObject* o, const QString& /*sDocumentFile*/, const QString& sConnectionString) {
  deleteRows(o, sConnectionString, 6, [&](RowDeletion& rows, std::int32_t seq) {
    const std::int32_t parent = rows.parentOf(seq);
    rows.deleteRows(QStringLiteral("SeqNumber = ?"), {seq}, kRowDependents);
    rows.dropHandbookLinksIfGone(parent);
  });
}

void Document::DeleteIssue2(std::int32_t lSeqNumber, const QString& sDocumentFile, const ado::Connection& cConnection) {
  RowDeletion rows(cConnection);
  const std::int32_t parent = rows.parentOf(lSeqNumber);
  rows.deleteRows(QStringLiteral("SeqNumber = ?"), {lSeqNumber}, kRowDependents);
  rows.dropHandbookLinksIfGone(parent);
  if (sDocumentFile.isEmpty()) return;
  // The caller names the document folder; the file's name comes from the row. It goes once the
  // caller's transaction commits, or at once when the caller holds none.
  rows.removeFilesAfterCommit(QFileInfo(sDocumentFile).absolutePath());
}

void Document::DeleteFromHist(QObject* o, const QString& /*sDocumentFile*/, const QString& sConnectionString) {
  const unsigned dependents = withSteps(o, kRowDependents | RegistrationFields);
  deleteRows(o, sConnectionString, 9, [&](RowDeletion& rows, std::int32_t seq) {
    const std::int32_t parent = rows.parentOf(seq);
    rows.deleteRows(QStringLiteral("SeqNumber = ?"), {seq}, dependents);
    rows.dropHandbookLinksIfGone(parent);
  });
}

void Document::DocDelete(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const QString cs = server::textProp(o, u"ConnectionString");
  files::refuseUnlessDraft(cs, server::longProp(o, u"SeqNumber"), server::code::OnlyDraftsRemoveFiles);
  ado::Recordset rs = GetRecordset(server::longProp(o, u"SeqNumber"), cs, false);
  const QString file = com::textOf(rs.value(QStringLiteral("DocumentFile")));
  auto stamps = server::Stamps::take(actor);
  const char* const attachment[] = {"DocumentOldFile", "DocumentFile", "DocumentIcon", "FileTemplate"};
  for (const char* col : attachment) rs.setValue(QLatin1String(col), com::Null());
  server::stampRow(rs, stamps, false);
  rs.Update();
  rs.Close();
  // The file the row named, unless another row still names it.
  RowDeletion named((ado::Connection(cs)));
  named.noteFile(file);
  named.removeFilesAfterCommit(server::textProp(o, u"DocumentPath"));
  fileindex::forget(cs, server::longProp(o, u"SeqNumber"));
  const server::Bag bag(o);
  bag.setValue(QStringLiteral("ModifiedBy"), stamps.who);
  server::setProp(o, u"Modified", stamps.now);
  for (const char* col : attachment) bag.setValue(QLatin1String(col), com::Null());
  server::gprocLogOperation(o, 14, 1, QString());
}

}  // namespace TOVSDocument
