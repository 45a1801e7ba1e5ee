// TOVSDocument.Approval: one approver row: signed as approved or rejected with a new entry on
// top of its comment history, or, with all rows of its approval, reopened or made ready for
// system approval.
#include "server/TOVSDocument/approval.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/approvalrows.h"
#include "server/TOVSDocument/approverquery.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/stamps.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Approval", Approval);

namespace {

enum class Verdict { Rejected = 1, Approved = 2 };

// The approver of row `row` (Null for a row that names no user); raises 1005 without the row.
com::Variant approverOf(const QString& cs, std::int32_t row) {
  const ado::Recordset rs = server::open(
      server::Kind::ReadRow, QStringLiteral("SELECT SeqNumber, TOVUser FROM TOVDocumentUserRole WHERE SeqNumber = ?"),
      {row}, cs);
  if (rs.Eof()) server::code::raise(server::code::RowDeleted);
  return rs.value(QStringLiteral("TOVUser"));
}

bool isAdministrator(const QString& cs, std::int32_t user) {
  return !com::isEmpty(server::scalar(
      cs,
      QStringLiteral("SELECT TOVUserGroupUser.TOVUser FROM TOVUserGroupUser INNER JOIN TOVUserGroupFolder "
                     "ON TOVUserGroupUser.Folder = TOVUserGroupFolder.SeqNumber "
                     "WHERE TOVUserGroupUser.TOVUser = ? AND TOVUserGroupFolder.Admin <> 0"),
      {user}));
}

// The client lets a user sign only their own row unless they are an administrator; the server
// holds to the same rule for the acting user (the session's, never a number a caller passes), so
// no caller can sign in another approver's name.
void checkMayAct(const QString& cs, std::int32_t row, std::int32_t currentUser) {
  const com::Variant approver = approverOf(cs, row);
  if (com::isNull(approver) || com::longOf(approver) == currentUser) return;
  if (!isAdministrator(cs, currentUser)) server::code::raise(server::code::NotOwnRow);
}

// The bag item of that name, for its BeforeValue.
server::BagItem bagItem(const server::Bag& bag, const QString& name) {
  for (int i = 1; i <= bag.count(); ++i) {
    server::BagItem item = bag.at(i);
    if (item.name.compare(name, Qt::CaseInsensitive) == 0) return item;
  }
  throw com::Error(91, QStringLiteral("Object variable not set (TOVProperties(\"%1\"))").arg(name));
}

// The new entry on top of the stored history: the header, a line of dashes as long as it, the
// text the approver has just typed, an empty line, then what was there before.
QString signedComment(const QString& word, const QString& doneBy, const QDateTime& now, const QString& typed,
                      const QString& before) {
  const QString header = word + QStringLiteral(", ") + doneBy + QStringLiteral(", ") + com::format(now) + u':';
  const QString crlf = QStringLiteral("\r\n");
  return header + crlf + QString(header.size(), u'-') + crlf + typed + crlf + crlf + before;
}

void sign(QObject* o, const QString& cs, Verdict verdict, std::int32_t lCUser, const QString& sCUserId,
          const QString& sCUserName) {
  const server::Actor actor = server::actor(o, lCUser, sCUserId, sCUserName);
  const std::int32_t row = server::longProp(o, u"SeqNumber");
  checkMayAct(cs, row, actor.requireNumber());
  const bool approved = verdict == Verdict::Approved;
  const QString word = server::textProp(o, approved ? u"ApprovedString" : u"RejectedString");
  const QDateTime now = com::now();
  const QString doneBy = actor.text();
  const server::Bag bag(o);
  bag.setValue(QStringLiteral("DoneDate"), now);
  bag.setValue(QStringLiteral("DoneBy"), doneBy);
  bag.setValue(QStringLiteral("ApproveStatus"), static_cast<int>(verdict));
  const server::BagItem comment = bagItem(bag, QStringLiteral("Comment"));
  const QString text = signedComment(word, doneBy, now, com::textOf(server::Bag::value(comment)),
                                     com::textOf(server::Bag::beforeValue(comment)));
  bag.setValue(QStringLiteral("Comment"), text);

  server::inTransaction(cs, [&](ado::Connection& c) {
    c.Execute(QStringLiteral("UPDATE TOVDocumentUserRole SET ApproveStatus = ?, DoneBy = ?, DoneDate = ?, Comment = ? "
                             "WHERE SeqNumber = ?"),
              {static_cast<int>(verdict), doneBy, now, text, row});
  });
  server::gprocLogOperation(o, approved ? 24 : 23, 1, QString());
}

// Runs `change` on every document row of o's approval, in one transaction.
template <typename Change>
void changeApproval(QObject* o, const QString& cs, Change change) {
  const std::int32_t document = com::longOf(server::Bag(o).value(QStringLiteral("Document")));
  server::inTransaction(cs, [&](ado::Connection& c) {
    for (const std::int32_t row : rowsOfApproval(c, document)) change(c, row);
  });
}

}  // namespace

void Approval::StopApproval(QObject* o, const QString& sConnectionString) {
  changeApproval(o, sConnectionString, [](const ado::Connection& c, std::int32_t row) { reopenApproval(c, row); });
}

void Approval::SystemApprovalDoc(QObject* o, const QString& sConnectionString) {
  changeApproval(o, sConnectionString, [](const ado::Connection& c, std::int32_t row) {
    ado::Connection(c).Execute(QStringLiteral("UPDATE TOVDocument SET Status = 4 WHERE SeqNumber = ?"), {row});
  });
}

void Approval::ApproveDoc(QObject* o, const QString& sConnectionString, bool /*bSQLServer*/, std::int32_t lCUser,
                          const QString& sCUserId, const QString& sCUserName) {
  sign(o, sConnectionString, Verdict::Approved, lCUser, sCUserId, sCUserName);
}

void Approval::RejectDoc(QObject* o, const QString& sConnectionString, bool /*bSQLServer*/, std::int32_t lCUser,
                         const QString& sCUserId, const QString& sCUserName) {
  sign(o, sConnectionString, Verdict::Rejected, lCUser, sCUserId, sCUserName);
}

ado::Recordset Approval::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect) {
  return server::open(bDisconnect ? server::Kind::ReadRow : server::Kind::UpdateRow,
                      approverRowsSql(ApproverQuery::OneRow), {lSeqNumber}, sConnectionString);
}

}  // namespace TOVSDocument
