// TOVCDocument.Document: one row of TOVDocument (a version and issue of a document, a
// registration form or a data structure) over its bag, saved, loaded and deleted through the
// document data server, with its typed properties and the collections it hands out.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <memory>
#include <optional>

#include "client/TOVCRelationship/relationships.h"
#include "client/common/entity.h"
#include "client/TOVCDocument/policy.h"
#include "client/common/record.h"
#include "platform/adox/tabledef.h"
#include "platform/html/document.h"

namespace TOVCDocument {

class Approvals;
class Actions;
class WorkflowSteps;
class Comments;

// A collection that the document makes at its first read and keeps until a caller replaces it;
// after a replacement with nothing the next read makes a fresh one.
template <class T>
class Held {
 public:
  template <class Make>
  T& get(Make make) {
    if (T* t = qobject_cast<T*>(current_.data())) return *t;
    owned_ = make();
    current_ = ownedObject_ = owned_.get();
    return *owned_;
  }
  void set(QObject* o) {
    current_ = o;
    if (o == ownedObject_) return;
    owned_.reset();
    ownedObject_ = nullptr;
  }

 private:
  std::unique_ptr<T> owned_;
  QObject* ownedObject_ = nullptr;
  QPointer<QObject> current_;
};

class Document : public client::Entity<Policy, client::RecordBase> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QObject* Documents READ documentsObject WRITE setDocumentsObject)
  Q_PROPERTY(QObject* DocumentHistory READ documentHistoryObject WRITE setDocumentHistoryObject)
  Q_PROPERTY(QObject* Approvals READ approvalsObject WRITE setApprovalsObject)
  Q_PROPERTY(QObject* Actions READ actionsObject WRITE setActionsObject)
  Q_PROPERTY(QObject* WorkflowSteps READ workflowStepsObject WRITE setWorkflowStepsObject)
  Q_PROPERTY(QObject* Comments READ commentsObject WRITE setCommentsObject)
  Q_PROPERTY(bool DebugMode READ DebugMode WRITE setDebugMode)
  // The log-in value that the server's approval reads: rows approved only when ready for it.
  Q_PROPERTY(bool AdvancedApproval READ AdvancedApproval)
  // Written by the registration forms engine only (the approval of a data structure).
  Q_PROPERTY(QString RegistrationTable READ RegistrationTable)
  Q_PROPERTY(QString FileTemplate READ FileTemplate WRITE setFileTemplate)
  Q_PROPERTY(std::uint8_t VersionControl READ VersionControl WRITE setVersionControl)
  Q_PROPERTY(std::int32_t Master READ Master WRITE setMaster)
  Q_PROPERTY(std::int32_t Parent READ Parent WRITE setParent)
  Q_PROPERTY(std::int32_t Version READ Version WRITE setVersion)
  Q_PROPERTY(std::int32_t Issue READ Issue WRITE setIssue)
  Q_PROPERTY(std::uint8_t Stage READ Stage WRITE setStage)
  Q_PROPERTY(std::int32_t StatusReady READ Status)
  Q_PROPERTY(std::int32_t Status READ Status WRITE setStatus)
  Q_PROPERTY(std::int32_t StatusFolder READ StatusFolder WRITE setStatusFolder)
  Q_PROPERTY(QDateTime Approved READ Approved WRITE setApproved)
  Q_PROPERTY(QDateTime ValidFrom READ ValidFrom WRITE setValidFrom)
  Q_PROPERTY(std::uint8_t InternetStatus READ InternetStatus WRITE setInternetStatus)
  Q_PROPERTY(std::int32_t DocumentType READ DocumentType WRITE setDocumentType)
  Q_PROPERTY(QString DocumentOldFile READ DocumentOldFile WRITE setDocumentOldFile)
  Q_PROPERTY(QString DocumentPath READ DocumentPath)
  Q_PROPERTY(QString DocumentFile READ DocumentFile WRITE setDocumentFile)
  Q_PROPERTY(QString DocumentFilePath READ DocumentFilePath)
  Q_PROPERTY(QString RegistrationConfirmation READ RegistrationConfirmation WRITE setRegistrationConfirmation)
  Q_PROPERTY(QString Changes READ Changes WRITE setChanges)
  Q_PROPERTY(QString DescriptionText READ DescriptionText WRITE setDescriptionText)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(std::int32_t TOVUser READ TOVUser WRITE setTOVUser)
  Q_PROPERTY(bool DocumentActions READ DocumentActions)
  Q_PROPERTY(bool DocumentComments READ DocumentComments)
  Q_PROPERTY(bool DocumentApprovers READ DocumentApprovers)
  Q_PROPERTY(bool DocumentReferences READ DocumentReferences)
  Q_PROPERTY(QDateTime ReadDate READ ReadDate WRITE setReadDate)
  Q_PROPERTY(std::int16_t ReadStatusImage READ ReadStatusImage)
  Q_PROPERTY(std::int16_t AttachmentImage READ AttachmentImage)
  Q_PROPERTY(QString VersionInfo READ VersionInfo)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser)
  Q_PROPERTY(bool Enabled READ Enabled WRITE setEnabled)
  Q_PROPERTY(bool AddApproversMode READ AddApproversMode WRITE setAddApproversMode)
  Q_PROPERTY(bool AddFieldsMode READ AddFieldsMode WRITE setAddFieldsMode)
  Q_PROPERTY(QObject* Handbooks READ Handbooks)
  Q_PROPERTY(QString DocumentPropertiesFile READ DocumentPropertiesFile)
  Q_PROPERTY(QString NotificationString READ NotificationString)
  Q_PROPERTY(QString StopApprovalNotificationString READ StopApprovalNotificationString)
  Q_PROPERTY(QString ReadyForSystemApprovalNotificationString READ ReadyForSystemApprovalNotificationString)
  Q_PROPERTY(QString ChangesString READ ChangesString)
  Q_PROPERTY(QString DocumentDataString READ DocumentDataString)
  Q_PROPERTY(QString NotifyApproverSubject READ NotifyApproverSubject)
  Q_PROPERTY(QString NotifyApproverFooter READ NotifyApproverFooter)

 public:
  explicit Document(com::Session& session, QObject* parent = nullptr);
  ~Document() override;

  Settings settings() const { return Settings(session()); }

  // Id - Name - Version - Issue.
  QString ToString() override;
  // 55 a registration form, 56 a data structure, 16 any other document.
  std::int16_t ObjectId() const override;
  std::int16_t Image() const override;

  Q_INVOKABLE QString GenerateFileName(const QString& sExt);
  QObject* documentsObject() const { return documents_; }
  void setDocumentsObject(QObject* o) { documents_ = o; }
  TOVCDocument::Documents& DocumentHistory();
  QObject* documentHistoryObject();
  void setDocumentHistoryObject(QObject* o);
  // The document's approvers, actions, workflow steps and comments; each lists the rows of this
  // document's record number at the time of its View.
  TOVCDocument::Approvals& Approvals();
  TOVCDocument::Actions& Actions();
  TOVCDocument::WorkflowSteps& WorkflowSteps();
  TOVCDocument::Comments& Comments();
  QObject* approvalsObject();
  void setApprovalsObject(QObject* o);
  QObject* actionsObject();
  void setActionsObject(QObject* o);
  QObject* workflowStepsObject();
  void setWorkflowStepsObject(QObject* o);
  QObject* commentsObject();
  void setCommentsObject(QObject* o);
  // The Id of the first system approver, or the empty text.
  Q_INVOKABLE QString GetSystemApprover();
  Q_INVOKABLE ado::Recordset GetHandbooks();
  // The handbook folders holding this document, from the handbook component by ProgID.
  QObject* Handbooks();
  std::unique_ptr<TOVCRelationship::Relationships> relationshipsFor(std::int16_t iProgramFolder);
  Q_INVOKABLE QObject* Relationships(std::int16_t iProgramFolder);

  bool DebugMode() const { return settings().flag("DebugMode"); }
  // The component's debug switch is set through the draft module's entry object only.
  void setDebugMode(bool) {}
  bool AdvancedApproval() const { return settings().flag("AdvancedApproval"); }
  QString RegistrationTable() { return text("RegistrationTable"); }
  QString FileTemplate() { return text("FileTemplate"); }
  void setFileTemplate(const QString& s) { set("FileTemplate", s); }
  std::uint8_t VersionControl() { return byte("VersionControl"); }
  void setVersionControl(std::uint8_t n) { set("VersionControl", n); }
  std::int32_t Master() { return number("Master"); }
  void setMaster(std::int32_t n) { set("Master", n); }
  std::int32_t Parent() { return number("Parent"); }
  void setParent(std::int32_t n) { set("Parent", n); }
  std::int32_t Version() { return number("Version"); }
  void setVersion(std::int32_t n) { set("Version", n); }
  std::int32_t Issue() { return number("Issue"); }
  void setIssue(std::int32_t n) { set("Issue", n); }
  // The stored stage; a stored 2 reads 3 for the document's valid row.
  std::uint8_t Stage();
  void setStage(std::uint8_t n);
  std::uint8_t storedStage() { return byte("Stage"); }
  // A stored row that is no draft: its file is the approved one and never changes.
  bool keepsItsFile() { return SeqNumber() != 0 && storedStage() != 1; }
  static constexpr std::int32_t kApprovedFile = 1065;
  static constexpr std::int32_t kOnlyDraftsApproved = 1066;
  std::int32_t Status();  // Null reads 0
  void setStatus(std::int32_t n) { set("Status", n); }
  std::int32_t StatusFolder() { return number("StatusFolder"); }
  void setStatusFolder(std::int32_t n) { set("StatusFolder", n); }
  QDateTime Approved() { return date("Approved"); }
  void setApproved(const QDateTime& d) { set("Approved", d); }
  QDateTime ValidFrom() { return date("ValidFrom"); }
  void setValidFrom(const QDateTime& d) { set("ValidFrom", d); }
  std::uint8_t InternetStatus() { return byte("InternetStatus"); }
  void setInternetStatus(std::uint8_t n) { set("InternetStatus", n); }
  std::int32_t DocumentType() { return number("DocumentType"); }
  void setDocumentType(std::int32_t n) { set("DocumentType", n); }
  QString DocumentOldFile() { return text("DocumentOldFile"); }
  void setDocumentOldFile(const QString& s) { set("DocumentOldFile", s); }
  QString DocumentPath() const { return values().documentPath(); }
  QString DocumentFile() { return text("DocumentFile"); }
  void setDocumentFile(const QString& s) { set("DocumentFile", s); }
  // The document folder and the file name joined with "/"; the server confines the name.
  QString DocumentFilePath() { return DocumentPath() + u'/' + DocumentFile(); }
  QString RegistrationConfirmation() { return text("RegistrationConfirmation"); }
  void setRegistrationConfirmation(const QString& s) { set("RegistrationConfirmation", s); }
  QString Changes() { return text("Changes"); }
  void setChanges(const QString& s) { set("Changes", s); }
  QString DescriptionText() { return text("DescriptionText"); }
  void setDescriptionText(const QString& s) { set("DescriptionText", s); }
  QString Description() { return text("Description"); }
  void setDescription(const QString& s) { set("Description", s); }
  std::int32_t TOVUser() { return number("TOVUser"); }
  void setTOVUser(std::int32_t n) { set("TOVUser", n); }
  bool DocumentActions() { return flag("DocumentActionsExist"); }
  bool DocumentComments() { return flag("DocumentCommentsExist"); }
  bool DocumentApprovers() { return flag("DocumentApproversExist"); }
  bool DocumentReferences();  // the value itself; Null reads False
  QDateTime ReadDate() { return date("ReadDate"); }
  void setReadDate(const QDateTime& d) { set("ReadDate", d); }
  std::int16_t ReadStatusImage() { return static_cast<std::int16_t>(number("ReadStatusImage")); }
  std::int16_t AttachmentImage() { return static_cast<std::int16_t>(number("AttachmentImage")); }

  QString VersionInfo() const { return settings().text("VersionInfo"); }
  std::int32_t CurrentUser() const { return values().currentUser(); }
  // True only for a draft that is not in approval and was not disabled.
  bool Enabled();
  void setEnabled(bool b) { enabled_ = b; }
  bool AddApproversMode() const { return addApproversMode_; }
  void setAddApproversMode(bool b) { addApproversMode_ = b; }
  bool AddFieldsMode() const { return addFieldsMode_; }
  void setAddFieldsMode(bool b) { addFieldsMode_ = b; }

  Q_INVOKABLE void Save();
  Q_INVOKABLE void Delete();
  Q_INVOKABLE void Import(const QString& sImportFileName, bool bHyperlink = false);
  Q_INVOKABLE ado::Recordset GetRecordset();
  // The folder path of lFolder; 0 stands for the document's folder, written back.
  QString folderPath(std::int32_t& lFolder);
  Q_INVOKABLE QString FolderPath(std::int32_t lFolder = 0) { return folderPath(lFolder); }
  Q_INVOKABLE std::int32_t GetNextSeqNumber();
  Q_INVOKABLE void DeleteFromHist();

  // The life cycle: approval, versions and issues, historic. The version and issue rules look
  // at the document's stored rows.
  Q_INVOKABLE void SendToApproval();
  Q_INVOKABLE void StopApproval();
  // A data structure gets its data table and list views (CreateRegistrationTable) inside the
  // approval's transaction: when either fails, neither is done.
  Q_INVOKABLE void Approve(bool bTransferRegistrations = false, bool bKeepSettings = false);
  Q_INVOKABLE void AddVersion();
  Q_INVOKABLE void AddIssue();
  Q_INVOKABLE void DeleteVersion();
  Q_INVOKABLE void DeleteIssue();
  Q_INVOKABLE void DocDelete();
  Q_INVOKABLE void SendToHist();
  Q_INVOKABLE QString CheckDocumentEditable();
  // Why the document's file may not change now, for the user interfaces' file commands (edit,
  // import, a new file): CheckDocumentEditable's text, or the text of 1065 for a row that is no
  // draft (an approved, valid or historic row keeps its file); empty when it may change.
  Q_INVOKABLE QString CheckFileChangeable();
  Q_INVOKABLE bool ApproverExists();
  // Mails the approvers that the document is ready for system approval, with the configured
  // mail settings.
  Q_INVOKABLE void mprocMailApprovers();
  Q_INVOKABLE void SubmitRegistration(std::uint8_t bAction, const QString& sCreatedBy);

  // Reading marks, sign-off, favourites and the file history, all for the session's user.
  // Drafts and historic rows are not marked.
  Q_INVOKABLE void MarkAsRead(bool bOpen = false);
  Q_INVOKABLE void MarkAsUnRead();
  Q_INVOKABLE void SignOffRead();
  Q_INVOKABLE void AddToFavorites();
  Q_INVOKABLE void RemoveFromFavorites();
  Q_INVOKABLE void AddToFileHistory(std::uint8_t bOperation);
  Q_INVOKABLE ado::Recordset GetFileHistory();
  QString DocumentPropertiesFile() { return QStringLiteral("TOVProperties%1.txt").arg(SeqNumber()); }
  Q_INVOKABLE ado::Recordset DocumentDocumentReferences(const QString& sort = {});
  Q_INVOKABLE ado::Recordset DocumentWordlistReferences(const QString& sort = {});
  Q_INVOKABLE QString UpdateDocumentLinks(std::uint8_t bType = 0);
  // "DOCLINK=" and the document (Parent) of row lToDocument, 0 when there is none.
  Q_INVOKABLE QString CreateDocumentLink(std::int32_t lToDocument, std::uint8_t bType = 0);
  // Writes the stored copy of an approved row's file back into the document folder.
  Q_INVOKABLE void UpdateAttachment();

  // The approver mails' texts in the session's language, by DocumentType.
  QString NotificationString() { return byType(1354, 1366); }
  QString StopApprovalNotificationString() { return byType(1374, 1375); }
  QString ReadyForSystemApprovalNotificationString() { return byType(1377, 1376); }
  QString ChangesString() { return byType(1364, 1364); }
  QString DocumentDataString() { return byType(1363, 1368); }
  QString NotifyApproverSubject() { return byType(1362, 1367); }
  QString NotifyApproverFooter() { return byType(1365, 1365); }

  // The registration fields and workflow steps, as the data server lists them.
  Q_INVOKABLE bool ExtendsSystemField(const QString& sFieldName, const QString& sSystemFieldName);
  Q_INVOKABLE ado::Recordset SystemFieldExtensions(const QString& sSystemFieldName);
  Q_INVOKABLE ado::Recordset FindField(std::int32_t lSeqNumber);
  Q_INVOKABLE ado::Recordset GetSystemFields(bool bAll = true);
  Q_INVOKABLE ado::Recordset GetFieldsToShowInViewer();
  Q_INVOKABLE void UpdateFieldsToShowInViewer(const QList<std::int32_t>& lSeqNumbers, const QList<std::int16_t>& iWidths);
  Q_INVOKABLE ado::Recordset GetFields2(std::int32_t lSeqNumber, bool bAll = true);
  Q_INVOKABLE ado::Recordset GetFields(bool bAll = true);
  Q_INVOKABLE ado::Recordset GetWorkflowStep(std::int32_t lStep);
  Q_INVOKABLE ado::Recordset GetWorkflowSteps(bool bAll = false);
  Q_INVOKABLE ado::Recordset GetWorkflowStepUsers();
  Q_INVOKABLE ado::Recordset GetWorkflowStepApprovers(std::int32_t lStep);
  Q_INVOKABLE ado::Recordset GetArrayFields(std::int32_t lSeqNumber);

  // The data table of a registration data structure and its list views. Without transfer the
  // table is this version's own (the default name); with transfer it is the table of the
  // folder's valid data structure, extended by the new fields. Table, columns and the three
  // views are made in one transaction: a failure leaves nothing and is raised.
  Q_INVOKABLE QString GetRegistrationTableName(bool bTransferRegistrations = false);
  Q_INVOKABLE void CreateRegistrationTable(bool bTransferRegistrations, const QString& sTableName,
                                           bool bKeepSettings = false);
  // Appends the column of the field row rs stands on (and its "ORG" column) to table, unless the
  // table has a column of that name; raises 1002 naming a field name that cannot be a column.
  Q_INVOKABLE void AddFieldToTable(const ado::Recordset& rs, adox::TableDef& table);
  Q_INVOKABLE QString GetValidRegistrationTable();
  Q_INVOKABLE std::int32_t GetValidDataStructure();
  Q_INVOKABLE ado::Recordset GetRegistrationRecordset(std::int32_t lSeqNumber);
  Q_INVOKABLE ado::Recordset GetApprovedRegistrationRecordset(std::int32_t lSeqNumber);
  Q_INVOKABLE std::int32_t GetNumberOfWorkflows(const QString& sWorkflowFieldName = {});
  Q_INVOKABLE std::int32_t GetNumberOfRegistrationsInWorkflow(std::int32_t lParent);
  // Writes the default view of this data structure at iViewPosition, in place of the one there:
  // new from the fields, or with bKeepSettings a copy of the valid data structure's view at that
  // position (none when it has none).
  Q_INVOKABLE void CreateRegistrationView(std::int16_t iCaption, std::int16_t iDescription, const QString& sTableName,
                                          std::int16_t iViewPosition, bool bKeepSettings = false);
  // Adds the view column of the field row rs stands on to rsViewField when the field is listed.
  Q_INVOKABLE void AddFieldToView(const ado::Recordset& rs, ado::Recordset& rsViewField, std::int32_t lView, std::int16_t iPos);

  // Filling a registration form: the stored row written into the form's elements, each element
  // locked or hidden for the workflow step shown (the view number names the situation). A new
  // document is made from sHTML when o holds none.
  // These five are reached by name too: the document, table and row arguments cross as the
  // values they are, and what a reference argument receives goes back to the caller.
  Q_INVOKABLE void UpdateForm(std::shared_ptr<html::Document>& o, QObject* oRegistration = nullptr,
                              const QString& sHTML = {}, QString sAttachmentPath = {},
                              std::int16_t iRegistrationView = 1, std::int32_t lStep = 0,
                              QObject* oRegistrationApplication = nullptr);
  Q_INVOKABLE void AddDataToForm(const html::Node& node, const std::optional<ado::Recordset>& rs,
                                 QString& sAttachmentPath, std::int32_t lCurrentStep, std::uint8_t bAppearance,
                                 bool bEnableLowerSteps, bool bEnableCurrentStep, bool bDynamic);
  Q_INVOKABLE void SetNodeState(html::Node node, std::int32_t lCurrentStep, std::uint8_t bAppearance,
                                bool bEnableLowerSteps, bool bEnableCurrentStep, bool bTextArea = false);
  // The system fields replaced in the form's text, then the form filled: the body's HTML.
  QString updateRegistrationForm(std::shared_ptr<html::Document>& oDocument, QObject* oRegistration, QString& sHTML,
                                 QString& sPath, std::int16_t iRegistrationView, std::int32_t lStep,
                                 std::int32_t lDataStructure, QObject* oRegistrationApplication);
  Q_INVOKABLE QString UpdateRegistrationForm(QObject* oRegistration = nullptr, QString sHTML = {}, QString sPath = {},
                                             std::int16_t iRegistrationView = 1, std::int32_t lStep = 0,
                                             std::int32_t lDataStructure = 0, QObject* oRegistrationApplication = nullptr);
  Q_INVOKABLE QString GetUserNameAndId(std::int32_t lSeqNumber);
  Q_INVOKABLE QString ResolveUserField(const QString& sFieldName, const QString& sId, const QString& sDefaultValue = {},
                                       bool bEnabled = true, std::int32_t lStep = 0, bool bExtendsSystemField = false,
                                       std::int16_t iBasicData = 0, std::int32_t lGroup = 0);
  Q_INVOKABLE QString UpdateSystemFields(const QString& sHTML, QObject* oRegistration = nullptr,
                                         std::int32_t lDataStructure = 0);
  Q_INVOKABLE void UpdateSystemField2(QString& sTemp, const QString& sName, const QString& sValue);
  Q_INVOKABLE QString GetApprovers();

  // Whether this row is its document's valid row, when a list has already found out; a later
  // Stage read then asks no server. Any write through the server forgets it.
  void setKnownValid(std::optional<bool> valid) { knownValid_ = valid; }
  Q_INVOKABLE bool IsValid();

 private:
  void setRegistrationTable(const QString& s) { set("RegistrationTable", s); }
  std::uint8_t byte(const char* name) { return static_cast<std::uint8_t>(number(name)); }
  bool flag(const char* name);
  // Raises code with its text and the source given (the component when none).
  [[noreturn]] void refuse(std::int32_t code, const char* source = nullptr) const;
  void checkEditable(const char* source);
  bool isSet(const char* name);
  QString byType(std::int32_t documentCode, std::int32_t folderCode);  // a value other than Null and Empty
  // The stored rows of this document (all versions and issues) other than this one.
  struct Row {
    std::int32_t seq, version, issue, stage;
  };
  std::vector<Row> otherRows();
  // The registration engine's steps on the connection of its transaction.
  // CreateRegistrationTable's checks and changes on c, inside a transaction of the caller's.
  void makeRegistrationTable(ado::Connection& c, bool bTransferRegistrations, const QString& sTableName,
                             bool bKeepSettings);
  void writeRegistrationView(ado::Connection& c, std::int16_t iCaption, std::int16_t iDescription,
                             const QString& sTableName, std::int16_t iViewPosition, bool bKeepSettings,
                             std::int32_t validStructure);

  QPointer<QObject> documents_;
  template <class T>
  std::unique_ptr<T> child();
  Held<TOVCDocument::Documents> history_;
  Held<TOVCDocument::Approvals> approvals_;
  Held<TOVCDocument::Actions> actions_;
  Held<TOVCDocument::WorkflowSteps> steps_;
  Held<TOVCDocument::Comments> comments_;
  std::optional<bool> knownValid_;
  bool enabled_ = true;
  bool addApproversMode_ = false;
  bool addFieldsMode_ = false;
};

}  // namespace TOVCDocument
