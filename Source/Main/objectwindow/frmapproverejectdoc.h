// The sign-off dialog of an approver row: the signer types his password again (and a
// comment); a signature never makes the typed user the program's current user.
#pragma once

#include <QPlainTextEdit>

#include "Source/Main/core/obj.h"
#include "Source/Main/dialogs/frmauthenticate.h"

class frmApproveRejectDoc : public CredentialsDialog {
  Q_OBJECT
 public:
  explicit frmApproveRejectDoc(QWidget* parent = nullptr);
  void setApproval(const TOV::Obj& approval) { approval_ = approval; }
  void setApproveDocument(bool approve) {
    approve_ = approve;
    refreshCaption();
  }
  void IsDocument(bool isDocument) {
    isDocument_ = isDocument;
    refreshCaption();
  }

 private:
  void cmdOK_Click() override;
  void refreshCaption();

  TOV::Obj approval_;
  QPlainTextEdit* txtComment_;
  bool approve_ = true, isDocument_ = true;
};
