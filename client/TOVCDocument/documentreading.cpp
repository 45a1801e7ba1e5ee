// What a user does with an approved document (read marks, sign-off, favourites, file history),
// its links and references, the approver mails' texts and the forwarders to the data server's
// registration field and workflow step lists.
#include "client/TOVCDocument/document.h"

namespace TOVCDocument {

void Document::MarkAsRead(bool bOpen) {
  const std::uint8_t stage = Stage();
  if (stage == 1 || stage == 4) return;
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.MarkAsRead(this, v.currentUser(), v.currentUserId(), v.currentUserName(), bOpen);
  });
}

void Document::MarkAsUnRead() {
  const std::uint8_t stage = Stage();
  if (stage == 1 || stage == 4) refuse(1019);
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(),
                  [&] { server.MarkAsUnRead(this, v.currentUser(), v.currentUserId(), v.currentUserName()); });
}

void Document::SignOffRead() {
  TOVSDocument::Document server;
  server.SignOffRead(this, CurrentUser());
}

void Document::AddToFavorites() {
  TOVSDocument::Document server;
  server.AddToFavorites(this, CurrentUser());
}

void Document::RemoveFromFavorites() {
  TOVSDocument::Document server;
  server.RemoveFromFavorites(this, CurrentUser());
}

void Document::AddToFileHistory(std::uint8_t bOperation) {
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  server.AddToFileHistory(v.connectionString(), SeqNumber(), DocumentFilePath(), bOperation, v.currentUserId(),
                          v.currentUserName());
}

ado::Recordset Document::GetFileHistory() {
  TOVSDocument::Document server;
  return server.GetFileHistory(this);
}

ado::Recordset Document::DocumentDocumentReferences(const QString& sort) {
  TOVSDocument::Document server;
  return server.DocumentGetReferences(SeqNumber(), QStringLiteral("View_DocumentReferences"), ConnectionString(), sort,
                                      QString(), CurrentUser());
}

ado::Recordset Document::DocumentWordlistReferences(const QString& sort) {
  TOVSDocument::Document server;
  return server.DocumentGetReferences(SeqNumber(), QStringLiteral("View_DocumentWordlist"), ConnectionString(), sort,
                                      QString(), 0);
}

QString Document::UpdateDocumentLinks(std::uint8_t) {
  TOVSDocument::Document server;
  return server.UpdateDocumentLinks(this);
}

QString Document::CreateDocumentLink(std::int32_t lToDocument, std::uint8_t) {
  TOVSDocument::Document server;
  return QStringLiteral("DOCLINK=%1").arg(server.GetParent(this, lToDocument));
}

void Document::UpdateAttachment() {
  // The stored stage: the valid row is approved too, and its stored copy is restored as well.
  if (storedStage() != 2) return;
  TOVSDocument::Document server;
  server.UpdateAttachment(this);
}

QString Document::byType(std::int32_t documentCode, std::int32_t folderCode) {
  return client::errorText(values(), DocumentType() == 0 ? documentCode : folderCode);
}

bool Document::ExtendsSystemField(const QString& sFieldName, const QString& sSystemFieldName) {
  return TOVSDocument::Document().ExtendsSystemField(ConnectionString(), sFieldName, sSystemFieldName);
}
ado::Recordset Document::SystemFieldExtensions(const QString& sSystemFieldName) {
  return TOVSDocument::Document().SystemFieldExtensions(ConnectionString(), sSystemFieldName);
}
ado::Recordset Document::FindField(std::int32_t lSeqNumber) {
  return TOVSDocument::Document().FindField(ConnectionString(), lSeqNumber);
}
ado::Recordset Document::GetSystemFields(bool bAll) { return TOVSDocument::Document().GetSystemFields(this, bAll); }
ado::Recordset Document::GetFieldsToShowInViewer() { return TOVSDocument::Document().GetFieldsToShowInViewer(this); }
void Document::UpdateFieldsToShowInViewer(const QList<std::int32_t>& lSeqNumbers, const QList<std::int16_t>& iWidths) {
  TOVSDocument::Document().UpdateFieldsToShowInViewer(this, lSeqNumbers, iWidths);
}
ado::Recordset Document::GetFields2(std::int32_t lSeqNumber, bool bAll) {
  return TOVSDocument::Document().GetFields2(this, lSeqNumber, bAll);
}
ado::Recordset Document::GetFields(bool bAll) { return TOVSDocument::Document().GetFields(this, bAll); }
ado::Recordset Document::GetWorkflowStep(std::int32_t lStep) { return TOVSDocument::Document().GetWorkflowStep(this, lStep); }
ado::Recordset Document::GetWorkflowSteps(bool bAll) { return TOVSDocument::Document().GetWorkflowSteps(this, bAll); }
ado::Recordset Document::GetWorkflowStepUsers() { return TOVSDocument::Document().GetWorkflowStepApprovers(this, 1, true); }
ado::Recordset Document::GetWorkflowStepApprovers(std::int32_t lStep) {
  return TOVSDocument::Document().GetWorkflowStepApprovers(this, lStep, false);
}
ado::Recordset Document::GetArrayFields(std::int32_t lSeqNumber) {
  return TOVSDocument::Document().GetArrayFields(this, lSeqNumber);
}

}  // namespace TOVCDocument
