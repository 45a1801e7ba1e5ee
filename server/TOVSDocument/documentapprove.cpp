// TOVSDocument.Document: the approval of a document row. In one transaction the row becomes the
// approved row of its version, the next version opens as a new draft with the row's child rows
// and its own copy of the file, and the version's other drafts go. Whatever is not part of the
// transaction (the copy on disk, the files of the removed drafts, the file history, the log)
// follows only its outcome: a failed approval leaves rows, files, log and the client's object as
// they were. What fails after the commit is a warning of the done approval, never its failure.
#include <QLoggingCategory>
#include <vector>

#include "platform/com/dispatch.h"
#include "platform/com/currenterror.h"
#include "platform/com/error.h"
#include "server/TOVSDocument/childrows.h"
#include "server/TOVSDocument/debuglog.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

namespace {

// What a failed approval leaves behind.
Q_LOGGING_CATEGORY(lcApprove, "sorvani.TOVSDocument.approval")

constexpr std::uint8_t kFileCreatedByApproval = 4;

// The bag values that the approval changes in the client's object, put back when it fails, so
// that a later save of the object cannot store a state that was never approved.
class BagRestore {
 public:
  explicit BagRestore(const QObject* o) : bag_(o) {
    for (const char* name : {"Issue", "Stage", "Status", "Modified", "ModifiedBy"})
      values_.emplace_back(QLatin1String(name), bag_.value(QLatin1String(name)));
  }
  void restore() const {
    for (const auto& [name, value] : values_) bag_.setValue(name, value);
  }

 private:
  server::Bag bag_;
  std::vector<std::pair<QString, com::Variant>> values_;
};

// What one approval has done, for the steps after its commit or its rollback.
struct Outcome {
  std::int32_t draft = 0;  // the new draft's record number
  QString copy;            // the draft's copy of the file, if one was made
};

// The next version's draft: the approved row's values without its secure copy and data table,
// open again, with this approval's stamps.
std::int32_t addDraft(Document& d, QObject* o, const QString& cs, const ado::Connection& c,
                      server::Stamps stamps, ado::Recordset& rs) {
  rs = d.GetRecordset2(0, cs, c);
  rs.AddNew();
  server::copyBagToRow(o, rs);
  rs.setValue(QStringLiteral("DocumentObject"), com::Null());
  rs.setValue(QStringLiteral("RegistrationTable"), com::Null());
  server::stampRow(rs, stamps, true);
  const std::int32_t parent = com::toLong(server::Bag(o).value(QStringLiteral("Parent")));
  rs.setValue(QStringLiteral("Version"), d.GetMaxVersion(parent, cs, false, c) + 1);
  rs.setValue(QStringLiteral("Issue"), 1);
  rs.setValue(QStringLiteral("Status"), 0);
  rs.setValue(QStringLiteral("Stage"), 1);
  rs.setValue(QStringLiteral("Approved"), com::Null());
  rs.setValue(QStringLiteral("ValidFrom"), com::Null());
  rs.Update();
  return com::longOf(rs.value(QStringLiteral("SeqNumber")));
}

// The draft's own read-only copy of the approved row's file; a hyperlink is shared and an empty
// name stays empty. A source that is missing fails the approval (53, naming it).
void copyFile(Document& d, const QObject* o, const QString& documentPath, Outcome& out, ado::Recordset& draft,
              const ado::Connection& c, std::int32_t approved) {
  const QString file = com::textOf(server::Bag(o).value(QStringLiteral("DocumentFile")));
  const auto source = files::storedFile(documentPath, file);
  if (!source) return;
  const QString name = d.GenerateFileName(out.draft, files::extensionOf(*source));
  draft.setValue(QStringLiteral("DocumentFile"), name);
  draft.Update();
  const QString target = server::fileInFolder(documentPath, name);
  files::copyReadOnly(*source, target);
  out.copy = target;
  fileindex::copyEntry(c, approved, out.draft, target);
}

// The other drafts of the approved version, with their child rows; their files go after the commit.
void removeLeftoverDrafts(Document& d, QObject* o, const QString& documentPath, const ado::Connection& c) {
  std::vector<std::pair<std::int32_t, QString>> drafts;
  {
    ado::Recordset rs = server::open(server::Kind::Walk,
                                     QStringLiteral("SELECT SeqNumber, DocumentFile FROM TOVDocument "
                                                    "WHERE Parent = ? AND Version = ? AND Stage = 1"),
                                     {server::prop(o, u"Parent"), server::prop(o, u"Version")}, QString(), c);
    for (; !rs.Eof(); rs.MoveNext()) {
      const com::Variant file = rs.value(1);
      drafts.emplace_back(com::longOf(rs.value(0)),
                          com::isNull(file) ? QString() : documentPath + QStringLiteral("/") + com::textOf(file));
    }
  }
  if (drafts.empty()) return;
  gprocWriteDebugLog(o, QStringLiteral("Recordset is not empty"), QLatin1String(kDebugLogFile));
  for (const auto& [seq, path] : drafts) d.DeleteIssue2(seq, path, c);
}

// Only a draft is approved (sent to approval or ready for it included): an approved, valid or
// historic row never again, whatever the caller's object says. Read on c, inside the approval's
// transaction, so that an approval committed meanwhile is seen. A row that is gone, or changed
// since the caller loaded it, is left to the save's own check (1005, 1006): two users approving
// the same row at once are still told that another user changed it.
void requireDraft(const QObject* o, const ado::Connection& c) {
  const std::int32_t row = server::longProp(o, u"SeqNumber");
  ado::Recordset rs = server::open(server::Kind::ReadRow,
                                   QStringLiteral("SELECT Stage, Modified FROM TOVDocument WHERE SeqNumber = ?"), {row},
                                   QString(), c);
  if (rs.Eof() || com::longOf(rs.value(0)) == 1) return;
  const auto order = com::compare(rs.value(1), server::prop(o, u"Modified"));
  if (order && *order != 0) return;
  server::code::raise(server::code::OnlyDraftsApproved, QStringLiteral("row %1 is no draft").arg(row));
}

// With advanced approval on, only a row ready for system approval is approved: stored as ready
// (Status 4) and with every approver row approved (2). Read on c, inside the approval's
// transaction, so that a reset made meanwhile is seen.
void requireEveryApprover(const QObject* o, const ado::Connection& c) {
  if (!com::has(o, u"AdvancedApproval") || !server::boolProp(o, u"AdvancedApproval")) return;
  const std::int32_t row = server::longProp(o, u"SeqNumber");
  ado::Connection db(c);
  const bool ready = com::longOf(db.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE SeqNumber = ? "
                                                                 "AND Status = 4"),
                                                  {row})) > 0;
  const bool open = com::longOf(db.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentUserRole WHERE "
                                                                "Document = ? AND COALESCE(ApproveStatus, 0) <> 2"),
                                                 {row})) > 0;
  if (!ready || open)
    server::code::raise(server::code::NotEveryApprover, QStringLiteral("row %1 is not ready for system approval").arg(row));
}

// The trace of a failed approval; a trace that cannot be written never hides the failure.
void traceFailure(QObject* o, const com::Error& e) {
  try {
    const QString n = QString::number(e.number());
    gprocWriteDebugLog(o, QStringLiteral("Err.Number = ") + n, QLatin1String(kDebugLogFile));
    gprocWriteDebugLog(o, QStringLiteral("lErr = ") + n, QLatin1String(kDebugLogFile));
  } catch (...) {
    qCWarning(lcApprove).noquote() << "the trace of a failed approval is not written:" << com::currentError().description();
  }
}

void discardCopy(const QString& path) {
  if (path.isEmpty()) return;
  try {
    server::removeFile(path);
  } catch (...) {
    // The approval's own failure is the one to report.
    qCWarning(lcApprove).noquote() << "the copy" << path << "of a failed approval is left behind:"
                                   << com::currentError().description();
  }
}

}  // namespace

server::Warnings Document::Approve(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                                   const QString& sCUserName, bool bSecureDocuments, bool bTransferActions,
                                   const std::function<void(ado::Connection&)>& first) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const QString cs = server::textProp(o, u"ConnectionString");
  const QString documentPath = server::textProp(o, u"DocumentPath");
  const BagRestore before(o);
  Outcome out;
  ado::Connection c(cs);
  server::Warnings warnings;
  try {
    server::Transaction t(c);
    requireDraft(o, c);
    requireEveryApprover(o, c);
    if (first) first(c);
    const server::Bag bag(o);
    bag.setValue(QStringLiteral("Issue"), 0);
    bag.setValue(QStringLiteral("Stage"), 2);
    bag.setValue(QStringLiteral("Status"), 0);
    // The save's log entry waits for the commit on c, as does everything queued below.
    Save(o, lCUser, sCUserId, sCUserName, bSecureDocuments, c);
    const std::int32_t approved = server::longProp(o, u"SeqNumber");

    ado::Recordset draft;
    out.draft = addDraft(*this, o, cs, c, server::Stamps::take(actor), draft);
    mprocCopyChildRows(approved, out.draft, c, static_cast<CopyMode>(server::longProp(o, u"DocumentType")),
                       bTransferActions);
    copyFile(*this, o, documentPath, out, draft, c, approved);
    draft.Close();
    removeLeftoverDrafts(*this, o, documentPath, c);
    server::logAfterCommit(c, o, 3, 1);
    if (!out.copy.isEmpty() && server::longProp(o, u"DocumentType") == 0)
      server::afterCommit(c, QStringLiteral("the file history of the new draft"), [&] {
        AddToFileHistory(cs, out.draft, out.copy, kFileCreatedByApproval, actor.id, actor.name);
      });
    warnings = t.commit();
  } catch (const com::Error& e) {
    traceFailure(o, e);
    discardCopy(out.copy);
    before.restore();
    throw;
  } catch (...) {
    discardCopy(out.copy);
    before.restore();
    throw;
  }
  c.Close();
  return warnings;
}

}  // namespace TOVSDocument
