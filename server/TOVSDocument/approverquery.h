// The approver rows of TOVDocumentUserRole with their users, as the approval list and the single
// approval read them; the aliases are the property names of the client's approval objects.
#pragma once

#include <QString>

namespace TOVSDocument {

enum class ApproverQuery {
  // The approvers of one document row (one `?`): every row whose user exists, also a user
  // without a user folder (FolderName Null); with the users' addresses and SystemApprover.
  OfDocument,
  // One approver row (one `?`): found when its user exists, as in the list (a user without a
  // user folder too, FolderName Null), so that a listed row always reads back.
  OneRow,
};

QString approverRowsSql(ApproverQuery query);

}  // namespace TOVSDocument
