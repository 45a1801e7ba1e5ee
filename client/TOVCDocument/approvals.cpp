// A document row's approver rows and their list.
#include "client/TOVCDocument/approvals.h"

#include <array>

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/approval.h"
#include "server/TOVSDocument/approvals.h"

namespace TOVCDocument {

const ChildKind& approvalKind() {
  static const ChildKind kind{
      "approval",
      client::SchemaSource::table(QStringLiteral("TOVDocumentUserRole"),
                                  {displayText("ApprovalUserId", 123), displayText("ApprovalUserName", 123),
                                   displayText("ApprovalUserNetWorkAccount", 50), displayText("ApprovalUserEmail", 250),
                                   displayText("FolderName", 100), displayText("ApproveStatusText", 20)}),
      47};
  return kind;
}

QObject* Approval::Approvals() const { return list(); }
void Approval::setApprovals(QObject* o) { setList(qobject_cast<ChildList*>(o)); }

std::int32_t Approval::ApproveStatus() {
  if (com::isNull(bag().value(QStringLiteral("ApproveStatus")))) return 0;
  return number("ApproveStatus");
}

bool Approval::ApprovalEnabled() {
  const QVariant approver = bag().value(QStringLiteral("TOVUser"));
  return (!com::isBlank(approver) && com::longOf(approver) == values().currentUser()) || sessionUserIsAdmin();
}

QVariant Approval::storedApprover() {
  ado::Recordset rs = TOVSDocument::Approvals().View(Document(), ConnectionString());
  for (; !rs.Eof(); rs.MoveNext())
    if (com::longOf(rs.value(QStringLiteral("SeqNumber"))) == SeqNumber()) return rs.value(QStringLiteral("TOVUser"));
  return {};
}

void Approval::sign(bool approve) {
  const client::ClientValues v = values();
  // The stored row decides, not the bag, whose TOVUser a caller can set.
  const QVariant approver = storedApprover();
  const bool own = !com::isBlank(approver) && com::longOf(approver) == v.currentUser();
  if (!own && !(userIsAdmin_ && sessionUserIsAdmin())) raise(1051);
  static const std::array<QString, 4> signedEntries = {QStringLiteral("DoneDate"), QStringLiteral("DoneBy"),
                                                       QStringLiteral("ApproveStatus"), QStringLiteral("Comment")};
  std::array<QVariant, 4> before;
  for (std::size_t i = 0; i < signedEntries.size(); ++i) before[i] = bag().value(signedEntries[i]);
  try {
    client::guarded(v, client::rules::save(), [&] {
      TOVSDocument::Approval server;
      if (approve)
        server.ApproveDoc(this, v.connectionString(), v.sqlServer(), v.currentUser(), v.currentUserId(), v.currentUserName());
      else
        server.RejectDoc(this, v.connectionString(), v.sqlServer(), v.currentUser(), v.currentUserId(), v.currentUserName());
    });
  } catch (...) {
    // Nothing was stored: the row keeps what it showed before.
    for (std::size_t i = 0; i < signedEntries.size(); ++i) bag().setValue(signedEntries[i], before[i]);
    throw;
  }
}

void Approval::ApproveDoc(QObject* oDocument) {
  sign(true);
  LastCheck(oDocument);
}

void Approval::RejectDoc() {
  sign(false);
  LastCheck(nullptr);
}

void Approval::LastCheck(QObject* oDocument) {
  const client::ClientValues v = values();
  std::unique_ptr<TOVCDocument::Approvals> spare;
  auto* rows = qobject_cast<TOVCDocument::Approvals*>(list());
  if (!rows) {
    spare = std::make_unique<TOVCDocument::Approvals>(session());
    spare->setDocument(Document());
    spare->setDocumentType(documentType_);
    rows = spare.get();
  }
  rows->Refresh();
  bool open = false, rejected = false;
  for (int i = 1; i <= rows->Count(); ++i) {
    Approval* a = rows->at(i);
    open = open || a->DoneBy().isEmpty();
    rejected = rejected || a->ApproveStatus() == 1;
  }
  if (open) return;
  if (rejected) {
    StopApproval();
    raise(1053);
  }
  client::guarded(v, client::rules::save(),
                  [&] { TOVSDocument::Approval().SystemApprovalDoc(this, v.connectionString()); });
  if (oDocument && settings().flag("MailApproversWhenReadyForSystemApproval"))
    client::guarded(v, client::rules::save(), [&] { com::call(oDocument, u"mprocMailApprovers"); });
  raise(documentType_ > 0 ? 1058 : 1052);
}

void Approval::StopApproval() {
  const client::ClientValues v = values();
  client::guarded(v, client::rules::save(), [&] { TOVSDocument::Approval().StopApproval(this, v.connectionString()); });
}

ado::Recordset Approval::GetRecordset() {
  return rowOrBlank(TOVSDocument::Approval().GetRecordset(SeqNumber(), ConnectionString(), true));
}

std::unique_ptr<Approval> Approvals::add(std::int32_t lDocument, const QString& sComment) {
  auto a = fresh<Approval>(lDocument);
  a->setComment(sComment.isEmpty() ? QStringLiteral("Comment") : sComment);
  a->setDocumentType(documentType_);
  a->setTOVUser(values().currentUser());
  a->setDoneDate(QDateTime(QDate::currentDate(), QTime(0, 0)));
  return a;
}

ado::Recordset Approvals::view(bool buildCollection, const QString& sort) {
  const client::ClientValues v = values();
  const QString cs = v.connectionString();
  return list(
      approvalKind(), buildCollection, [&](std::int32_t d) { return TOVSDocument::Approvals().View(d, cs, sort); },
      [&] {
        auto a = std::make_shared<Approval>(session());
        a->setDocumentType(documentType_);
        return a;
      },
      [&](ChildItem& item) {
        auto& a = static_cast<Approval&>(item);
        const std::int32_t status = a.ApproveStatus();
        if (status > 0) a.set("ApproveStatusText", client::errorText(v, status == 1 ? 1047 : 1048));
      });
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Approval", TOVCDocument::Approval);
COM_REGISTER_CLASS("TOVCDocument.Approvals", TOVCDocument::Approvals);
