// A document row's approver rows: approving and rejecting with a new block on the row's comment
// history, the check over all rows of the document that follows (ready for system approval, or
// the approval stopped after a rejection, both told as notices), and the list of the rows.
#pragma once

#include "client/TOVCDocument/childitem.h"
#include "client/common/errortext.h"

namespace TOVCDocument {

const ChildKind& approvalKind();

class Approval : public ChildItem {
  Q_OBJECT
  Q_PROPERTY(QObject* Approvals READ Approvals WRITE setApprovals)
  Q_PROPERTY(QString ModifiedBy READ DoneBy)
  Q_PROPERTY(bool ApprovalEnabled READ ApprovalEnabled)
  Q_PROPERTY(std::int16_t DocumentType READ DocumentType WRITE setDocumentType)
  Q_PROPERTY(QDateTime DoneDate READ DoneDate WRITE setDoneDate)
  Q_PROPERTY(QDateTime Modified READ DoneDate)
  Q_PROPERTY(QString DoneBy READ DoneBy)
  Q_PROPERTY(bool SystemApprover READ SystemApprover)
  Q_PROPERTY(std::int32_t TOVUser READ TOVUser WRITE setTOVUser)
  Q_PROPERTY(bool UserIsAdmin READ UserIsAdmin WRITE setUserIsAdmin)
  Q_PROPERTY(QString FolderName READ FolderName WRITE setFolderName)
  Q_PROPERTY(QString ApprovalUserEmail READ ApprovalUserEmail WRITE setApprovalUserEmail)
  Q_PROPERTY(QString ApprovalUserNetWorkAccount READ ApprovalUserNetWorkAccount WRITE setApprovalUserNetWorkAccount)
  Q_PROPERTY(QString ApprovalUserName READ ApprovalUserName WRITE setApprovalUserName)
  Q_PROPERTY(QString ApprovalUserId READ ApprovalUserId WRITE setApprovalUserId)
  Q_PROPERTY(std::int32_t ApproveStatus READ ApproveStatus WRITE setApproveStatus)
  Q_PROPERTY(std::int32_t RespType READ RespType WRITE setRespType)
  Q_PROPERTY(std::int32_t Role READ Role WRITE setRole)
  Q_PROPERTY(QString Comment READ Comment WRITE setComment)
  Q_PROPERTY(QString RejectedString READ RejectedString)
  Q_PROPERTY(QString ApprovedString READ ApprovedString)
 public:
  explicit Approval(com::Session& session, QObject* parent = nullptr) : ChildItem(session, approvalKind(), parent) {}

  QObject* Approvals() const;
  void setApprovals(QObject* o);
  // Whether the session's user may act on this row: their own row, or any row (one that names
  // no user included) for a member of an administrators' group.
  bool ApprovalEnabled();
  std::int16_t DocumentType() const { return documentType_; }
  void setDocumentType(std::int16_t n) { documentType_ = n; }
  QDateTime DoneDate() { return date("DoneDate"); }
  void setDoneDate(const QDateTime& d) { set("DoneDate", d); }
  QString DoneBy() { return text("DoneBy"); }
  bool SystemApprover() { return flag("SystemApprover"); }
  std::int32_t TOVUser() { return number("TOVUser"); }
  void setTOVUser(std::int32_t n) { set("TOVUser", n); }
  // The caller's word that the user is an administrator: it can only narrow what the user's
  // groups allow.
  bool UserIsAdmin() const { return userIsAdmin_; }
  void setUserIsAdmin(bool b) { userIsAdmin_ = b; }
  QString FolderName() { return text("FolderName"); }
  void setFolderName(const QString& s) { set("FolderName", s); }
  QString ApprovalUserEmail() { return text("ApprovalUserEmail"); }
  void setApprovalUserEmail(const QString& s) { set("ApprovalUserEmail", s); }
  QString ApprovalUserNetWorkAccount() { return text("ApprovalUserNetWorkAccount"); }
  void setApprovalUserNetWorkAccount(const QString& s) { set("ApprovalUserNetWorkAccount", s); }
  QString ApprovalUserName() { return text("ApprovalUserName"); }
  void setApprovalUserName(const QString& s) { set("ApprovalUserName", s); }
  QString ApprovalUserId() { return text("ApprovalUserId"); }
  void setApprovalUserId(const QString& s) { set("ApprovalUserId", s); }
  std::int32_t ApproveStatus();
  void setApproveStatus(std::int32_t n) { set("ApproveStatus", n); }
  std::int32_t RespType() { return number("RespType"); }
  void setRespType(std::int32_t n) { set("RespType", n); }
  std::int32_t Role() { return number("Role"); }
  void setRole(std::int32_t n) { set("Role", n); }
  QString Comment() { return text("Comment"); }
  void setComment(const QString& s) { set("Comment", s); }
  QString RejectedString() const { return client::errorText(values(), 1047); }
  QString ApprovedString() const { return client::errorText(values(), 1048); }

  // Sign this row, then check all rows of the document (LastCheck). 1051 unless the row is the
  // session user's own, or the user is an administrator. A failed write raises and leaves the
  // bag as it was.
  Q_INVOKABLE void ApproveDoc(QObject* oDocument = nullptr);
  Q_INVOKABLE void RejectDoc();
  // Lists the rows again: any open row ends the check; all acted with a rejection stops the
  // approval (1053); all approved makes the document ready for system approval (1052, or 1058
  // for a registration form or data structure), after the approvers' mail when it is asked for.
  Q_INVOKABLE void LastCheck(QObject* oDocument = nullptr);
  Q_INVOKABLE void StopApproval();
  Q_INVOKABLE ado::Recordset GetRecordset();

 private:
  void sign(bool approve);
  // The approver of the stored row as the document's list shows it; blank for a row that names
  // no user or is gone.
  QVariant storedApprover();

  std::int16_t documentType_ = 0;
  bool userIsAdmin_ = false;
};

class Approvals : public ChildList {
  Q_OBJECT
  Q_PROPERTY(std::int16_t DocumentType READ DocumentType WRITE setDocumentType)
 public:
  using ChildList::ChildList;
  std::int16_t DocumentType() const { return documentType_; }
  void setDocumentType(std::int16_t n) { documentType_ = n; }
  // A new approval of this list for the session's user, dated today, neither held nor stored;
  // an empty comment gives "Comment".
  std::unique_ptr<Approval> add(std::int32_t lDocument, const QString& sComment = {});
  // The same handed out by name: this list owns it from now on.
  Q_INVOKABLE QObject* Add(std::int32_t lDocument, const QString& sComment = {}) { return keep(add(lDocument, sComment)); }
  ado::Recordset view(bool buildCollection = true, const QString& sort = {});
  // The same for late-bound callers (the data server's approver notices), without the rows.
  Q_INVOKABLE void View(const QVariant& buildCollection = {}, const QVariant& sort = {}) {
    view(buildCollection.isValid() ? buildCollection.toBool() : true, sort.toString());
  }
  Q_INVOKABLE void Refresh() { view(true); }
  Approval* at(int position) const { return static_cast<Approval*>(Item(position)); }

 private:
  std::int16_t documentType_ = 0;
};

}  // namespace TOVCDocument
