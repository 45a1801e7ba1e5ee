// TOVSDocument.Document: the steps of a document row's life cycle around its approval: sending
// a draft to its approvers, taking it back, retiring an approved row, and whether an approved
// row is the one in force.
#include "server/TOVSDocument/approvalrows.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/storedquery.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/saverow.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

namespace {

// The two values belong to different columns: 3 is written to Status and 4 to Stage.
constexpr int kSentToApproval = 3;
constexpr int kHistoric = 4;

// The connected row of o, refusing a row that another user has deleted.
ado::Recordset rowOf(Document& d, const QObject* o, const QString& cs) {
  // The row is found by the SeqNumber that o carries, and the caller must close the recordset it
  // gets.
  ado::Recordset rs = d.GetRecordset(server::longProp(o, u"SeqNumber"), cs, false);
  if (rs.Eof()) server::code::raise(server::code::RowDeleted);
  return rs;
}

}  // namespace

// The order is row, object, log, messages. If storing the row fails, o keeps its old properties,
// nothing is logged and no approver hears of a draft that was not sent.
void Document::SendToApproval(QObject* o, bool bNotifyApprovers, bool bMailApprovers, std::int32_t lCUser,
                              const QString& sCUserId, const QString& sCUserName, std::uint8_t bMailSystem,
                              const QString& sProfileName, const QString& sProfilePassword,
                              const QString& sIPAddress, std::int32_t iPort, const QString& sFrom,
                              bool bSMTPAuthentication, const QString& sSMPTUserName,
                              const QString& sSMPTUserPassword, bool bSMTPUseSSL) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  ado::Recordset rs = rowOf(*this, o, server::textProp(o, u"ConnectionString"));
  // One set of stamps serves the row and the object, so ModifiedBy and Modified agree in both.
  auto stamps = server::Stamps::take(actor);
  rs.setValue(QStringLiteral("Status"), kSentToApproval);
  server::stampRow(rs, stamps, false);
  // The dates the user gave when sending.
  rs.setValue(QStringLiteral("Approved"), server::prop(o, u"Approved"));
  rs.setValue(QStringLiteral("ValidFrom"), server::prop(o, u"ValidFrom"));
  server::storeRow(rs);
  rs.Close();

  // The object is brought into line with the stored row only now, so that a caller who goes on
  // using o sees the new state without reading the row again.
  server::Bag(o).setValue(QStringLiteral("ModifiedBy"), stamps.who);
  server::setProp(o, u"Modified", stamps.now);
  server::setProp(o, u"Status", kSentToApproval);
  server::gprocLogOperation(o, 22, 1, QString());
  if (bNotifyApprovers) mprocNotifyApprovers(o);
  // The last argument tells the two kinds of mail apart: 0 here for a draft sent to approval, 1 in
  // StopApproval for an approval taken back.
  if (bMailApprovers)
    mprocMailApprovers(o, bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom, bSMTPAuthentication,
                       sSMPTUserName, sSMPTUserPassword, bSMTPUseSSL, 0);
}

// Works on the stored rows of the approval that o belongs to, over the connection string passed in
// rather than the one o holds. It sets no property of o itself, so a caller who needs the new
// state has to read the row again.
void Document::StopApproval(QObject* o, const QString& sConnectionString, bool bNotifyWhenApprovalStopped,
                            std::uint8_t bMailSystem, const QString& sProfileName, const QString& sProfilePassword,
                            const QString& sIPAddress, std::int32_t iPort, const QString& sFrom,
                            bool bSMTPAuthentication, const QString& sSMTPUserName, const QString& sSMTPUserPassword,
                            bool bSMTPUseSSL) {
  ado::Connection c(sConnectionString);
  // The rows are collected before the transaction begins; the loop then reopens each of them on
  // the same connection.
  const auto rows = rowsOfApproval(c, com::toLong(server::Bag(o).value(QStringLiteral("SeqNumber"))));
  {
    // All of the approval goes back to draft, or none of it.
    server::Transaction t(c);
    for (const std::int32_t row : rows) reopenApproval(c, row);
    t.commit();
  }
  c.Close();
  // The log entry and the mails come after the commit, so they tell only of an approval that was
  // really reopened.
  server::gprocLogOperation(o, 39, 1, QString());
  if (bNotifyWhenApprovalStopped)
    mprocMailApprovers(o, bMailSystem, sProfileName, sProfilePassword, sIPAddress, iPort, sFrom, bSMTPAuthentication,
                       sSMTPUserName, sSMTPUserPassword, bSMTPUseSSL, 1);
}

// Only Stage, the stamps and o's matching properties are set here; Status stays as it is.
// DocumentType 0 retires the single row of o, any other type the rows of its form and data
// structure.
void Document::SendToHist(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const QString cs = server::textProp(o, u"ConnectionString");
  // A registration form goes with its data structure.
  ado::Recordset rs = server::longProp(o, u"DocumentType") == 0 ? rowOf(*this, o, cs)
                                                                  : GetFormAndDataStructureRecordset(o, cs);
  // An ordinary document takes one pass, and a deleted one has already raised RowDeleted in rowOf.
  // For a registration form, an empty result simply means no pass: nothing is stored or logged and
  // no error is raised.
  for (; !rs.Eof(); rs.MoveNext()) {
    // The stamps are taken anew for each row, so the times of a form and its data structure can
    // differ slightly; o ends up with those of the last row.
    auto stamps = server::Stamps::take(actor);
    rs.setValue(QStringLiteral("Stage"), kHistoric);
    server::stampRow(rs, stamps, false);
    server::storeRow(rs);
    server::Bag(o).setValue(QStringLiteral("ModifiedBy"), stamps.who);
    server::setProp(o, u"Modified", stamps.now);
    server::setProp(o, u"Stage", kHistoric);
    // Logged inside the loop, so a form with its data structure leaves two entries, both written
    // through o.
    server::gprocLogOperation(o, 13, 1, QString());
  }
  rs.Close();
}

// A form and its data structure share Version and Folder, which is how the pair is found. The
// cursor is a keyset with optimistic locking because SendToHist changes the rows while it walks
// them.
ado::Recordset Document::GetFormAndDataStructureRecordset(QObject* o, const QString& sConnectionString) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseServer);
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  // A pair has two rows, so no more are fetched.
  rs.setMaxRecords(2);
  rs.Open(QStringLiteral("SELECT * FROM TOVDocument WHERE Version = ? AND Folder = ? AND DocumentType IN (1, 2) "
                         "ORDER BY SeqNumber"),
          sConnectionString, ado::adOpenUnspecified, ado::adLockUnspecified,
          {server::prop(o, u"Version"), server::prop(o, u"Folder")});
  return rs;
}

// Asks for the row in force among all rows with the same Parent and compares it with o. If
// ValidDocument is 12, the object with SeqNumber 12 is valid and one with 15 is not.
bool Document::IsValid(QObject* o) {
  const ado::Recordset rs = openStoredQuery(server::textProp(o, u"ConnectionString"), QStringLiteral("Find_Valid_Document"),
                                            server::longProp(o, u"Parent"));
  if (rs.Eof()) return false;
  const com::Variant valid = rs.value(QStringLiteral("ValidDocument"));
  // Null means that no row is in force. It is tested first because longOf reads Null as 0, which
  // would match an object whose SeqNumber is still 0.
  return !com::isNull(valid) && com::longOf(valid) == server::longProp(o, u"SeqNumber");
}

}  // namespace TOVSDocument
