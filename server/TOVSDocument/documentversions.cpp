// TOVSDocument.Document: new versions and issues of a document row, with their child rows and
// their own copy of the file; the highest version and issue; file names; appending rows.
#include "platform/com/currenterror.h"
#include "server/TOVSDocument/childrows.h"

#include <QLoggingCategory>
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

using server::Kind;

namespace {

// The copies a failed new version leaves behind.
Q_LOGGING_CATEGORY(lcVersions, "sorvani.TOVSDocument.versions")

enum class NewRow { Version, Issue };

std::int32_t maximum(const QString& sql, const ado::Params& params, const QString& cs, bool disconnect,
                     const ado::Connection& c) {
  const ado::Recordset rs = server::open(disconnect ? Kind::ReadRow : Kind::UpdateRow, sql, params, cs, c);
  // No row of that document (or version): the maximum is Null, which is no number.
  return com::toLong(rs.value(0));
}

// Copies the source row's file to the new row's name; returns the new file's path, or empty
// when the row names no file (none, or a hyperlink that both rows now share).
QString copyFile(const QObject* o, const QString& documentPath, std::int32_t newSeq, ado::Recordset& rs, Document& d) {
  const QString file = com::textOf(server::Bag(o).value(QStringLiteral("DocumentFile")));
  const auto source = files::storedFile(documentPath, file);
  if (!source) return {};
  const QString name = d.GenerateFileName(newSeq, files::extensionOf(*source));
  const QString target = server::fileInFolder(documentPath, name);
  rs.setValue(QStringLiteral("DocumentFile"), name);
  files::copyReadOnly(*source, target);
  return target;
}

void addRow(Document& d, QObject* o, const server::Actor& actor, bool transferActions, NewRow kind) {
  const QString cs = server::textProp(o, u"ConnectionString");
  const QString documentPath = server::textProp(o, u"DocumentPath");
  const std::int32_t source = server::longProp(o, u"SeqNumber");
  const server::Bag bag(o);
  const std::int32_t parent = com::longOf(bag.value(QStringLiteral("Parent")));
  const std::int32_t version = com::longOf(bag.value(QStringLiteral("Version")));

  ado::Connection c(cs);
  QString newFile;
  try {
    server::Transaction t(c);
    ado::Recordset rs = d.GetRecordset2(source, cs, c);
    if (rs.Eof()) server::code::raise(server::code::RowDeleted);
    rs.AddNew();
    server::copyBagToRow(o, rs);
    auto stamps = server::Stamps::take(actor);
    server::stampRow(rs, stamps, true);
    server::stampObject(o, stamps, true);
    bag.setValue(QStringLiteral("Modified"), stamps.now);
    bag.setValue(QStringLiteral("Created"), stamps.now);
    // The next numbers are read outside the transaction, from the committed rows.
    const bool isVersion = kind == NewRow::Version;
    rs.setValue(QStringLiteral("Version"), isVersion ? d.GetMaxVersion(parent, cs, false) + 1 : version);
    rs.setValue(QStringLiteral("Issue"), isVersion ? 1 : d.GetMaxIssue(version, parent, cs, false) + 1);
    rs.setValue(QStringLiteral("Approved"), com::Null());
    rs.setValue(QStringLiteral("ValidFrom"), com::Null());
    rs.setValue(QStringLiteral("Status"), 0);
    rs.Update();
    const std::int32_t newSeq = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    mprocCopyChildRows(source, newSeq, c, CopyMode::Plain, transferActions);
    newFile = copyFile(o, documentPath, newSeq, rs, d);
    if (!newFile.isEmpty()) fileindex::copyEntry(c, source, newSeq, newFile);
    if (!newFile.isEmpty()) rs.Update();
    t.commit();
    rs.Close();
  } catch (...) {
    // The rows are rolled back; the copy that no row names goes too.
    if (!newFile.isEmpty()) {
      try {
        server::removeFile(newFile);
      } catch (...) {
        qCWarning(lcVersions).noquote() << "the copy" << newFile << "that no row names is left behind:"
                                        << com::currentError().description();
      }
    }
    throw;
  }
  c.Close();
  server::gprocLogOperation(o, kind == NewRow::Version ? 7 : 5, 1, QString());
}

}  // namespace

void Document::AddVersion(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName,
                          bool bTransferActions) {
  addRow(*this, o, server::actor(o, lCUser, sCUserId, sCUserName), bTransferActions, NewRow::Version);
}

void Document::AddIssue(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName,
                        bool bTransferActions) {
  // An issue is a draft's: a further issue of an approved, valid or historic row would be a second
  // row of its version that no approval made, with a file copied from the disk.
  files::refuseUnlessDraft(server::textProp(o, u"ConnectionString"), server::longProp(o, u"SeqNumber"),
                           server::code::ApprovedFile);
  addRow(*this, o, server::actor(o, lCUser, sCUserId, sCUserName), bTransferActions, NewRow::Issue);
}

std::int32_t Document::GetMaxVersion(std::int32_t lParent, const QString& sConnectionString, bool bDisconnect,
                                     const ado::Connection& cActiveConnection) {
  return maximum(QStringLiteral("SELECT MAX(Version) AS MAXVERSION FROM TOVDocument WHERE Parent = ?"), {lParent},
                 sConnectionString, bDisconnect, cActiveConnection);
}

std::int32_t Document::GetMaxIssue(std::int32_t lVersion, std::int32_t lParent, const QString& sConnectionString,
                                   bool bDisconnect) {
  return maximum(QStringLiteral("SELECT MAX(Issue) AS MAXISSUE FROM TOVDocument WHERE Version = ? AND Parent = ?"),
                 {lVersion, lParent}, sConnectionString, bDisconnect, {});
}

QString Document::GenerateFileName(const com::Variant& lSeqNumber, const QString& sExt) {
  return QStringLiteral("TOV") + com::toText(lSeqNumber) + QStringLiteral(".") + sExt;
}

void Document::CopyRecord(ado::Recordset& rsSource, ado::Recordset& rsTarget) {
  if (rsSource.Eof()) return;
  rsTarget.AddNew();
  const int n = rsSource.Fields().Count();
  for (int i = 0; i < n; ++i) rsTarget.setValue(i, rsSource.value(i));
  rsTarget.Update();
}

}  // namespace TOVSDocument
