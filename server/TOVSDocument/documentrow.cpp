// TOVSDocument.Document: the document row, its save (the template's save with the document's own
// steps), the single-row readers and the file content kept in the row for secure documents.
#include <optional>

#include "platform/ado/dialect.h"
#include "platform/ado/stream.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"
#include "server/common/template/save.h"

namespace TOVSDocument {

using server::Kind;

namespace {

const QString kRowSql = QStringLiteral("SELECT * FROM TOVDocument WHERE SeqNumber = ?");

// Refuses, before anything is written, values that would make the row unusable: a file name that
// is neither a bare name nor a hyperlink, a folder that does not exist.
void checkSaveInput(const QObject* o, const QString& connectionString, bool folderChanges) {
  const auto stored = server::Bag(o).valueIfAny(QStringLiteral("DocumentFile"));
  const QString file = stored ? com::textOf(*stored) : QString();
  if (!files::isAcceptableDocumentFile(file))
    server::code::raise(server::code::InvalidValue,
                        QStringLiteral("The document file '%1' is not a file name of the document folder").arg(file));
  if (!folderChanges) return;
  const std::int32_t folder = server::longProp(o, u"Folder");
  if (com::isEmpty(server::scalar(connectionString, QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE SeqNumber = ?"),
                                  {folder})))
    server::code::raise(server::code::InvalidValue, QStringLiteral("The folder %1 does not exist").arg(folder));
}

// The columns that name a row's file. A row that is no draft keeps them as they are: its file
// is the approved one (a new version takes a new file).
const char* const kFileColumns[] = {"DocumentFile", "DocumentOldFile", "DocumentIcon"};

void refuseFileChange(const QObject* o, const ado::Recordset& stored) {
  if (com::longOf(stored.value(QStringLiteral("Stage"))) == 1) return;
  const server::Bag bag(o);
  for (const char* column : kFileColumns) {
    const QString name = QLatin1String(column);
    const auto value = bag.valueIfAny(name);
    if (value && com::textOf(*value) != com::textOf(stored.value(name))) server::code::raise(server::code::ApprovedFile);
  }
}

// Secure documents: the approved row keeps its file's bytes, taken once, when the row becomes
// approved (or, saved with secure documents on for the first time, holds none yet). A row that
// is no draft and holds them keeps them through every later save, whatever lies on disk or in
// the object: the approved file never changes.
std::optional<com::Variant> keptFile(const ado::Recordset& stored) {
  const com::Variant bytes = stored.value(QStringLiteral("DocumentObject"));
  if (com::longOf(stored.value(QStringLiteral("Stage"))) == 1 || com::isNull(bytes) || com::isEmpty(bytes)) return std::nullopt;
  return bytes;
}

void captureFile(const QObject* o, ado::Recordset& rs) {
  const QString file = com::textOf(server::Bag(o).value(QStringLiteral("DocumentFile")));
  if (file.isEmpty() || com::toLong(server::prop(o, u"Stage")) != 2) return;
  const auto path = files::storedFile(server::textProp(o, u"DocumentPath"), file);
  if (!path) return;  // a hyperlink has no file to keep
  rs.setValue(QStringLiteral("DocumentObject"), ado::Stream::readFile(*path));
}

// The follow-up statement runs on the caller's connection when one is passed, so that it sees
// the row stored inside the caller's transaction; otherwise on a connection of its own.
void followUp(const QString& connectionString, const ado::Connection& passed, const QString& sql,
              const ado::Params& params) {
  if (passed.isOpen()) {
    ado::Connection(passed).Execute(sql, params);
    return;
  }
  ado::Connection c(connectionString);
  c.Execute(sql, params);
  c.Close();
}

}  // namespace

void Document::Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName,
                    bool bSecureDocuments, const ado::Connection& cActiveConnection) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const QString cs = server::textProp(o, u"ConnectionString");
  std::int32_t oldFolder = 0, oldParent = 0, oldSeq = 0;
  std::optional<com::Variant> kept;
  server::SaveSteps steps;
  steps.connection = cActiveConnection;
  steps.open = [&](QObject* x) { return GetRecordset(server::longProp(x, u"SeqNumber"), cs, false, cActiveConnection); };
  steps.check = [&](server::SaveContext& ctx) {
    if (ctx.isNew) {
      if (FindDocument(server::textProp(o, u"Id"), server::longProp(o, u"Folder"), cs))
        server::code::raise(server::code::IdInUse);
    } else {
      oldFolder = com::longOf(ctx.row.value(QStringLiteral("Folder")));
      oldParent = com::longOf(ctx.row.value(QStringLiteral("Parent")));
      oldSeq = com::longOf(ctx.row.value(QStringLiteral("SeqNumber")));
      refuseFileChange(o, ctx.row);
      kept = keptFile(ctx.row);
    }
    checkSaveInput(o, cs, ctx.isNew || oldFolder != server::longProp(o, u"Folder"));
  };
  steps.copy = [](server::SaveContext& ctx) { server::copyBagToRow(ctx.o, ctx.row); };
  steps.afterStamps = [&](server::SaveContext& ctx) {
    if (kept) ctx.row.setValue(QStringLiteral("DocumentObject"), *kept);
    else if (bSecureDocuments) captureFile(ctx.o, ctx.row);
  };
  steps.afterStore = [&](server::SaveContext& ctx) {
    ctx.row.Close();
    if (ctx.isNew) {
      // A new document is its own Parent.
      server::setProp(o, u"Parent", server::prop(o, u"SeqNumber"));
      followUp(cs, cActiveConnection, QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"),
               {server::prop(o, u"Parent"), server::prop(o, u"SeqNumber")});
      return;
    }
    // All versions and issues of a document lie in one folder.
    const std::int32_t folder = server::longProp(o, u"Folder");
    if (folder != oldFolder)
      followUp(cs, cActiveConnection,
               QStringLiteral("UPDATE TOVDocument SET Folder = ? WHERE Parent = ? AND SeqNumber <> ?"),
               {folder, oldParent, oldSeq});
  };
  server::optimisticSave(o, actor, steps);
}

ado::Recordset Document::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect,
                                      const ado::Connection& cConnection) {
  return server::open(bDisconnect ? Kind::ReadRow : Kind::UpdateRow, kRowSql, {lSeqNumber}, sConnectionString,
                      cConnection);
}

ado::Recordset Document::GetRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString,
                                       const ado::Connection& cActiveConnection) {
  return server::open(Kind::AddBeside, kRowSql, {lSeqNumber}, sConnectionString, cActiveConnection);
}

bool Document::FindDocument(const QString& sId, std::int32_t lFolder, const QString& sConnectionString) {
  // Ids compare without regard to case, as the document's keys always have.
  const ado::Connection c(sConnectionString);
  const QString sql = QStringLiteral("SELECT * FROM TOVDocument WHERE Folder = ? AND %1")
                          .arg(c.dialect().equalsNoCase(QStringLiteral("Id"), QStringLiteral("?")));
  const ado::Recordset rs = server::open(Kind::ReadRow, sql, {lFolder, sId}, sConnectionString, c);
  return !rs.Eof();
}

std::int32_t Document::GetNextSeqNumber(QObject* o) {
  const com::Variant max = server::scalar(server::textProp(o, u"ConnectionString"),
                                          QStringLiteral("SELECT MAX(SeqNumber) AS MaxSeqNumber FROM TOVDocument"));
  return com::longOf(max) + 1;
}

std::int32_t Document::GetParent(QObject* o, std::int32_t lDocument) {
  return com::longOf(server::scalar(server::textProp(o, u"ConnectionString"),
                                    QStringLiteral("SELECT Parent FROM TOVDocument WHERE SeqNumber = ?"), {lDocument}));
}

QString Document::UpdateDocumentLinks(QObject* /*o*/) { return {}; }

void Document::UpdateAttachment(QObject* o) {
  const ado::Recordset rs =
      server::open(Kind::Walk, QStringLiteral("SELECT DocumentObject FROM TOVDocument WHERE SeqNumber = ?"),
                   {server::prop(o, u"SeqNumber")}, server::textProp(o, u"ConnectionString"));
  const com::Variant bytes = rs.value(QStringLiteral("DocumentObject"));
  if (com::isNull(bytes)) return;
  const auto path = files::storedFile(server::textProp(o, u"DocumentPath"),
                                      com::textOf(server::Bag(o).value(QStringLiteral("DocumentFile"))));
  if (path) files::writeReadOnly(*path, bytes.toByteArray());
  if (path) fileindex::indexFile(server::textProp(o, u"ConnectionString"), server::longProp(o, u"SeqNumber"), *path);
}

}  // namespace TOVSDocument
