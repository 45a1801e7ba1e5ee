// TOVSDocument.Document: the document rows of the data database, their files in the document
// folder, versions and issues, deletes, read marks, approval, registration fields and records.
// Stateless: the client makes one instance per call. Members keep the interface's slot order.
//
// The contract of `o` (the client document; the log's reads are in clientobject.h; the acting
// user comes from o's session, actor.h):
//   Save            reads SeqNumber, Modified, Id, Folder, Stage, DocumentPath, ConnectionString,
//                   TOVProperties (column items, DocumentFile); writes SeqNumber, Parent and
//                   Created (insert) and the bag's Modified, ModifiedBy, CreatedBy (insert)
//   AddVersion, AddIssue  read SeqNumber, DocumentPath, ConnectionString and the bag's Parent,
//                   Version, DocumentFile; write the bag's Created, Modified, stamps
//   Approve         as Save, and DocumentType, Parent, Version, AdvancedApproval (when o has
//                   it); writes the bag's Issue, Stage, Status (put back when the approval fails)
//   SendToApproval, SendToHist, StopApproval  read SeqNumber, Modified, Folder, DocumentType,
//                   Approved, ValidFrom, Parent, Version; write Stage, Status, Modified and the
//                   bag's ModifiedBy
//   Delete, DeleteVersion, DeleteIssue, DeleteFromHist, DocDelete  read SeqNumber, DocumentType,
//                   DocumentPath; DocDelete writes Modified and the bag's ModifiedBy and
//                   attachment items
//   MarkAsRead, MarkAsUnRead, SignOffRead  read SeqNumber; the favourites read Parent
//   Import          reads DocumentPath, SeqNumber and the bag's file items; writes the bag's
//                   DocumentFile, DocumentOldFile, DocumentIcon, then as Save
//   UserAssignedToStep, UserInGroupAssignedToStep  read SeqNumber (the acting user's rows)
//
// A stored row that is no draft (approved, valid or historic) keeps its approved file: Import
// and a Save that changes DocumentFile, DocumentOldFile or DocumentIcon are refused with 1065,
// DocDelete with 1016, the stored row deciding whatever o says of its stage.
#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"
#include "server/common/query.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

class Document : public QObject {
  Q_OBJECT
 public:
  Document() = default;

  QString GetUserNameAndId(const QString& sConnectionString, std::int32_t lSeqNumber);
  QString FolderName(const QString& sConnectionString, std::int32_t lSeqNumber);
  QString FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber);
  bool ExtendsSystemField(const QString& sConnectionString, const QString& sFieldName,
                          const QString& sSystemFieldName);
  ado::Recordset SystemFieldExtensions(const QString& sConnectionString, const QString& sSystemFieldName);
  void StopApproval(QObject* o, const QString& sConnectionString, bool bNotifyWhenApprovalStopped,
                    std::uint8_t bMailSystem = 0, const QString& sProfileName = {},
                    const QString& sProfilePassword = {}, const QString& sIPAddress = {},
                    std::int32_t iPort = 25, const QString& sFrom = {}, bool bSMTPAuthentication = false,
                    const QString& sSMTPUserName = {}, const QString& sSMTPUserPassword = {},
                    bool bSMTPUseSSL = false);
  ado::Recordset FindField(const QString& sConnectionString, std::int32_t lSeqNumber);
  void AddToFileHistory(const QString& sConnectionString, std::int32_t lSeqNumber,
                        const QString& sDocumentFilePath, std::uint8_t bOperation,
                        const QString& sCUserId, const QString& sCUserName);
  ado::Recordset GetFileHistory(QObject* o);
  ado::Recordset GetWorkflowStep(QObject* o, std::int32_t lStep);
  ado::Recordset GetSystemFields(QObject* o, bool bAll = true);
  ado::Recordset GetArrayFields(QObject* o, std::int32_t lSeqNumber);
  ado::Recordset GetWorkflowStepApprovers(QObject* o, std::int32_t lStep, bool bUsers = false);
  QString GetValidRegistrationTable(const QString& sConnectionString, std::int32_t lFolder);
  std::int32_t GetValidDataStructure(const QString& sConnectionString, std::int32_t lFolder);
  ado::Recordset GetWorkflowSteps(QObject* o, bool bAll);
  void CopyRecord(ado::Recordset& rsSource, ado::Recordset& rsTarget);
  ado::Recordset GetFieldsToShowInViewer(QObject* o);
  void UpdateFieldsToShowInViewer(QObject* o, const QList<std::int32_t>& lSeqNumbers,
                                  const QList<std::int16_t>& iWidths);
  ado::Recordset GetFields(QObject* o, bool bAll = true);
  ado::Recordset GetFields2(QObject* oObject, std::int32_t lSeqNumber, bool bAll = true);
  void RemoveFromFavorites(QObject* o, std::int32_t lUser);
  void AddToFavorites(QObject* o, std::int32_t lUser);
  void SendToApproval(QObject* o, bool bNotifyApprovers, bool bMailApprovers, std::int32_t lCUser,
                      const QString& sCUserId, const QString& sCUserName,
                      std::uint8_t bMailSystem = 0, const QString& sProfileName = {},
                      const QString& sProfilePassword = {}, const QString& sIPAddress = {},
                      std::int32_t iPort = 25, const QString& sFrom = {}, bool bSMTPAuthentication = false,
                      const QString& sSMPTUserName = {}, const QString& sSMPTUserPassword = {},
                      bool bSMTPUseSSL = false);
  void Delete(QObject* o, std::int32_t lParentSeqNumber, const QString& sDocumentFile,
              const QString& sConnectionString);
  void DeleteVersion(QObject* o, std::int32_t lParentSeqNumber, std::int32_t lVersion,
                     const QString& sDocumentFile, const QString& sConnectionString);
  // Inside the caller's transaction on cConnection. The row's file goes once that transaction has
  // committed, whoever began it (dropped by its rollback); at once when cConnection holds none.
  void DeleteIssue2(std::int32_t lSeqNumber, const QString& sDocumentFile, const ado::Connection& cConnection);
  void DeleteIssue(QObject* o, const QString& sDocumentFile, const QString& sConnectionString);
  void DocDelete(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                 const QString& sCUserName);
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName,
            bool bSecureDocuments = false, const ado::Connection& cActiveConnection = {});
  void AddVersion(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                  const QString& sCUserName, bool bTransferActions = false);
  void AddIssue(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                const QString& sCUserName, bool bTransferActions = false);
  std::int32_t GetMaxVersion(std::int32_t lParent, const QString& sConnectionString, bool bDisconnect = true,
                             const ado::Connection& cActiveConnection = {});
  std::int32_t GetMaxIssue(std::int32_t lVersion, std::int32_t lParent, const QString& sConnectionString,
                           bool bDisconnect = true);
  ado::Recordset GetRecordset2(std::int32_t lSeqNumber, const QString& sConnectionString,
                             const ado::Connection& cActiveConnection = {});
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true,
                            const ado::Connection& cConnection = {});
  ado::Recordset GetFormAndDataStructureRecordset(QObject* o, const QString& sConnectionString);
  ado::Recordset GetApprovedRegistrationRecordset(QObject* o, const QString& sTableName, std::int32_t lSeqNumber);
  std::int32_t GetNumberOfWorkflows(QObject* o, const QString& sTableName, const QString& sWorkflowFieldName = {});
  std::int32_t GetNumberOfRegistrationsInWorkflow(QObject* o, const QString& sTableName, std::int32_t lParent);
  ado::Recordset GetRegistrationRecordset(QObject* o, const QString& sTableName, std::int32_t lSeqNumber);
  // The approval stands once it has committed: what fails after that (the log rows, the file
  // history, removing the files of the version's other drafts) is returned as its warnings, each
  // also written to the process log. `first` (a data structure's data table and list views)
  // runs on the approval's connection inside its transaction, before the row is saved, so that
  // a failed approval undoes it too. With o.AdvancedApproval True (when o has it) only a row
  // ready for system approval is approved (1063 otherwise).
  server::Warnings Approve(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                           const QString& sCUserName, bool bSecureDocuments = false,
                           bool bTransferActions = false,
                           const std::function<void(ado::Connection&)>& first = {});
  void SendToHist(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                  const QString& sCUserName);
  void MarkAsRead(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                  const QString& sCUserName, bool bOpen = false);
  void MarkAsUnRead(QObject* o, std::int32_t lCUser, const QString& sCUserId,
                    const QString& sCUserName);
  void DeleteFromHist(QObject* o, const QString& sDocumentFile, const QString& sConnectionString);
  void Import(QObject* o, const QString& sImportFileName, std::int32_t lCUser, const QString& sCUserId,
              const QString& sCUserName, bool bHyperlink = false);
  // Replaces sFileName by the result, as the caller's by-reference argument.
  QString GetBaseFileName2(QString& sFileName);
  void SubmitRegistration(QObject* o, std::uint8_t bAction, const QString& sCreatedBy);
  ado::Recordset ViewDocumentHandbooks(std::int32_t lDocumentNumber, const QString& sSQL,
                                     const QString& sConnectionString);
  void SignOffRead(QObject* o, std::int32_t lUser);
  ado::Recordset MyFavorites(std::int32_t lUser, const QString& sSQL, const QString& sConnectionString,
                           const QString& sort = {});
  std::int32_t NumberOfUnreadDocuments(std::int32_t lUser, const QString& sSQL, const QString& sConnectionString);
  ado::Recordset MyMissingApprovalDocuments(const server::Query& sSQL, const QString& sConnectionString);
  ado::Recordset MyUnreadDocuments(std::int32_t lUser, const server::Query& sSQL, const QString& sConnectionString,
                                 const QString& sort = {}, bool bSP = true);
  ado::Recordset DocumentGetReferences(std::int32_t lSeqNumber, const QString& sSQL,
                                     const QString& sConnectionString, const QString& sort = {},
                                     const QString& sSearchClause = {}, std::int32_t lUser = 0);
  QString GenerateFileName(const com::Variant& lSeqNumber, const QString& sExt);
  bool FindDocument(const QString& sId, std::int32_t lFolder, const QString& sConnectionString);
  void mprocMailApprovers(QObject* o, std::uint8_t bOutlookMailSystem, const QString& sProfileName,
                          const QString& sProfilePassword, const QString& sIPAddress, std::int32_t iPort,
                          const QString& sFrom, bool bSMTPAuthentication, const QString& sSMPTUserName = {},
                          const QString& sSMPTUserPassword = {}, bool bSMTPUseSSL = false,
                          std::uint8_t bOperation = 0);
  bool IsValid(QObject* o);
  void mprocNotifyApprovers(QObject* o);
  QString UpdateDocumentLinks(QObject* o);
  std::int32_t GetNextSeqNumber(QObject* o);
  std::int32_t GetParent(QObject* o, std::int32_t lDocument);
  void UpdateAttachment(QObject* o);
  void mprocSMTPMailApprovers(QObject* o, const QString& sIPAddres, std::int32_t iPort, const QString& sFrom,
                              bool bSMTPAuthentication, const QString& sSMTPUserName,
                              const QString& sSMTPUserPassword, bool bSMTPUseSSL, std::uint8_t bOperation);
  bool ApproverExists(QObject* o);
  bool UserInGroupAssignedToStep(QObject* o, std::int32_t lWorkflowStep);
  bool UserAssignedToStep(QObject* o, std::int32_t lWorkflowStep);
};

}  // namespace TOVSDocument
