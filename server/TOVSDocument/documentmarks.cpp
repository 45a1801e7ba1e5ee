// TOVSDocument.Document: per-user marks on documents (read marks, handbook reading signatures,
// favourites) and the history of a document's file.
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/stamps.h"

namespace TOVSDocument {

using server::Kind;

namespace {

// The one row of a table for a document and a user, added when there is none yet.
ado::Recordset rowOfUser(const QString& cs, const QString& table, const com::Variant& document, std::int32_t user,
                         const ado::Connection& c = {}) {
  // A table name cannot be bound as a parameter, so it is put into the text; the callers here pass
  // fixed names. The document and the user are bound.
  ado::Recordset rs = server::open(Kind::UpdateRow, QStringLiteral("SELECT * FROM %1 WHERE Document = ? AND TOVUser = ?").arg(table),
                                   {document, user}, cs, c);
  // A new row needs its two key columns filled. For a row that was found, the assignments below
  // repeat the values it was selected by.
  if (rs.Eof()) rs.AddNew();
  rs.setValue(QStringLiteral("Document"), document);
  rs.setValue(QStringLiteral("TOVUser"), user);
  // The row is handed back unsaved: the caller sets its own columns and must call Update, or a new
  // row is lost.
  return rs;
}

}  // namespace

// Deletes the user's mark and writes a new one over a single connection. The mark hangs on
// SeqNumber, so it holds for this row of the document and not for later versions.
void Document::MarkAsRead(QObject* o, std::int32_t lCUser, const QString& /*sCUserId*/, const QString& /*sCUserName*/,
                          bool bOpen) {
  const std::int32_t user = server::actingUserNumber(o, lCUser);
  ado::Connection c(server::textProp(o, u"ConnectionString"));
  const QDateTime now = com::now();
  const com::Variant document = server::prop(o, u"SeqNumber");
  // Marking again replaces the mark and its date.
  c.Execute(QStringLiteral("DELETE FROM TOVDocumentUser WHERE Document = ? AND TOVUser = ?"), {document, user});
  // The delete has just run, so rowOfUser normally finds no row here and adds one.
  ado::Recordset rs = rowOfUser(c.ConnectionString(), QStringLiteral("TOVDocumentUser"), document, user, c);
  rs.setValue(QStringLiteral("ReadDate"), now);
  rs.Update();
  rs.Close();
  c.Close();
  // bOpen changes only the logged operation, 18 instead of 11; the stored mark is the same.
  server::gprocLogOperation(o, bOpen ? 18 : 11, 1, QString());
}

// Removes what MarkAsRead wrote. A document without a mark is no error: the delete matches nothing
// and operation 12 is logged all the same.
void Document::MarkAsUnRead(QObject* o, std::int32_t lCUser, const QString& /*sCUserId*/,
                            const QString& /*sCUserName*/) {
  const std::int32_t user = server::actingUserNumber(o, lCUser);
  ado::Connection c(server::textProp(o, u"ConnectionString"));
  c.Execute(QStringLiteral("DELETE FROM TOVDocumentUser WHERE Document = ? AND TOVUser = ?"),
            {server::prop(o, u"SeqNumber"), user});
  c.Close();
  server::gprocLogOperation(o, 12, 1, QString());
}

// Signing again keeps the user's row and moves its ReadDate to the present, where MarkAsRead
// deletes and adds. Signatures have a table of their own, so MarkAsUnRead does not remove them.
void Document::SignOffRead(QObject* o, std::int32_t lUser) {
  const std::int32_t user = server::actingUserNumber(o, lUser);
  ado::Recordset rs = rowOfUser(server::textProp(o, u"ConnectionString"), QStringLiteral("TOVHandbookDocumentUser"),
                                server::prop(o, u"SeqNumber"), user);
  rs.setValue(QStringLiteral("ReadDate"), com::now());
  rs.Update();
  rs.Close();
  server::gprocLogOperation(o, 29, 1, QString());
}

void Document::AddToFavorites(QObject* o, std::int32_t lUser) {
  // A favourite is kept by the document's identity, so it follows new versions and issues.
  const std::int32_t user = server::actingUserNumber(o, lUser);
  const com::Variant document = server::prop(o, u"Parent");
  ado::Recordset rs = server::open(Kind::UpdateRow, QStringLiteral("SELECT * FROM TOVMyFavorites WHERE Document = ? AND TOVUser = ?"),
                                   {document, user}, server::textProp(o, u"ConnectionString"));
  // Given fields and values together, AddNew stores the row at once, so no Update follows. A
  // favourite that exists is left alone, which keeps a second call from adding a duplicate.
  if (rs.Eof()) rs.AddNew({QStringLiteral("Document"), QStringLiteral("TOVUser")}, {document, user});
  rs.Close();
}

// The delete has to use Parent, as AddToFavorites does; with SeqNumber it would miss favourites
// set on another version. Removing one that is not there does nothing. Neither favourite method
// writes to the log.
void Document::RemoveFromFavorites(QObject* o, std::int32_t lUser) {
  const std::int32_t user = server::actingUserNumber(o, lUser);
  ado::Connection c(server::textProp(o, u"ConnectionString"));
  c.Execute(QStringLiteral("DELETE FROM TOVMyFavorites WHERE Document = ? AND TOVUser = ?"),
            {server::prop(o, u"Parent"), user});
  c.Close();
}

// Adds one entry per call and never changes an earlier one, so the table grows into the full list
// that GetFileHistory reads.
void Document::AddToFileHistory(const QString& sConnectionString, std::int32_t lSeqNumber,
                                const QString& sDocumentFilePath, std::uint8_t bOperation, const QString& sCUserId,
                                const QString& sCUserName) {
  // No object to take a session from: the explicit user, who must be named.
  const server::Actor actor = server::actor(nullptr, 0, sCUserId, sCUserName);
  // Document = 0 keeps the existing history of lSeqNumber out of the recordset, which is opened
  // only to add a row to.
  ado::Recordset rs =
      server::open(Kind::AddBeside, QStringLiteral("SELECT * FROM TOVFileHistory WHERE Document = 0"), {}, sConnectionString);
  rs.AddNew();
  rs.setValue(QStringLiteral("Document"), lSeqNumber);
  // When no file stands at the path, FileSize and FileDate are left unset and the entry is still
  // written, so an operation on a file that is gone can be recorded too.
  if (const auto facts = files::factsOf(sDocumentFilePath)) {
    rs.setValue(QStringLiteral("FileSize"), facts->size);
    rs.setValue(QStringLiteral("FileDate"), com::wholeSeconds(facts->modified));
  }
  rs.setValue(QStringLiteral("Operation"), static_cast<int>(bOperation));
  rs.setValue(QStringLiteral("Modified"), com::now());
  rs.setValue(QStringLiteral("ModifiedBy"), actor.who());
  rs.Update();
  rs.Close();
}

// The history belongs to one row of the document, by SeqNumber, and not to all its versions.
// Descending SeqNumber puts the latest entry first.
ado::Recordset Document::GetFileHistory(QObject* o) {
  ado::Recordset rs;
  // The caller receives an open recordset and has to close it; a document without history gives
  // one that is at Eof.
  rs.setCursorLocation(ado::adUseClient);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.Open(QStringLiteral("SELECT * FROM TOVFileHistory WHERE Document = ? ORDER BY SeqNumber DESC"),
          server::textProp(o, u"ConnectionString"), ado::adOpenUnspecified, ado::adLockUnspecified,
          {server::prop(o, u"SeqNumber")});
  return rs;
}

}  // namespace TOVSDocument
