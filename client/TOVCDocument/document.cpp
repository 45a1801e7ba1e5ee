// The document's typed properties, its save, load and delete, and the objects it hands out.
#include "client/TOVCDocument/document.h"

#include <QRegularExpression>

#include "client/TOVCDocument/childlists.h"
#include "client/TOVCDocument/documents.h"
#include "platform/adox/catalog.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace TOVCDocument {
namespace {

// The types that the members reached by name take by reference, known by their names to the
// late-bound calls (a reference parameter has no meta-type of its own).
[[maybe_unused]] const bool kReferenceTypesNamed = [] {
  // The registrations run as the initializer of a namespace-level constant, so no function has to
  // call them; the returned true only gives the constant a value.
  qRegisterMetaType<ado::Recordset>("ado::Recordset");
  qRegisterMetaType<adox::TableDef>("adox::TableDef");
  qRegisterMetaType<std::shared_ptr<html::Document>>("std::shared_ptr<html::Document>");
  return true;
}();

// A registration data table's name, as the tables are named; nothing else is dropped.
bool isRegistrationTable(const QString& name) {
  // Both ends are anchored: "TOVRegistrationX12Y345" passes in any letter case, while
  // "TOVRegistrationX12" or "dbo.TOVRegistrationX12Y345" does not.
  static const QRegularExpression pattern(QStringLiteral("^TOVRegistrationX\\d+Y\\d+$"),
                                          QRegularExpression::CaseInsensitiveOption);
  return pattern.match(name).hasMatch();
}

}  // namespace

Document::Document(com::Session& session, QObject* parent)
    : client::Entity<Policy, client::RecordBase>(session, parent) {}
Document::~Document() = default;

// Version 2, issue 1 may read "QP-7 - Cleaning - 2 - 1". child() hands this text to a list when
// the list is made, so a later rename does not reach that list by itself.
QString Document::ToString() {
  return Id() + QStringLiteral(" - ") + Name() + QStringLiteral(" - ") + QString::number(Version()) +
         QStringLiteral(" - ") + QString::number(Issue());
}

// DocumentType() is not const, hence the cast. A type other than 1 and 2, zero included, falls to
// 16; relationshipsFor passes the result on to the relations.
std::int16_t Document::ObjectId() const {
  switch (const_cast<Document*>(this)->DocumentType()) {
    case 1: return 55;
    case 2: return 56;
    default: return 16;
  }
}

std::int16_t Document::Image() const {
  return static_cast<std::int16_t>(const_cast<Document*>(this)->number("Image"));
}

QString Document::GenerateFileName(const QString& sExt) {
  TOVSDocument::Document server;
  return server.GenerateFileName(SeqNumber(), sExt);
}

TOVCDocument::Documents& Document::DocumentHistory() {
  return history_.get([&] { return std::make_unique<TOVCDocument::Documents>(session()); });
}
QObject* Document::documentHistoryObject() { return &DocumentHistory(); }

template <class T>
std::unique_ptr<T> Document::child() {
  auto list = std::make_unique<T>(session());
  // setDocument clears the list's owner, so it has to come before setOwner; swapped, a list made
  // for a new document would stay at number 0 after the first save.
  list->setDocument(SeqNumber());
  list->setOwner(this);
  list->setToString(ToString());
  return list;
}

TOVCDocument::Approvals& Document::Approvals() {
  return approvals_.get([&] {
    auto list = child<TOVCDocument::Approvals>();
    list->setDocumentType(static_cast<std::int16_t>(DocumentType()));
    return list;
  });
}
TOVCDocument::Actions& Document::Actions() { return actions_.get([&] { return child<TOVCDocument::Actions>(); }); }
TOVCDocument::WorkflowSteps& Document::WorkflowSteps() {
  return steps_.get([&] { return child<TOVCDocument::WorkflowSteps>(); });
}
TOVCDocument::Comments& Document::Comments() { return comments_.get([&] { return child<TOVCDocument::Comments>(); }); }
QObject* Document::approvalsObject() { return &Approvals(); }
QObject* Document::actionsObject() { return &Actions(); }
QObject* Document::workflowStepsObject() { return &WorkflowSteps(); }
QObject* Document::commentsObject() { return &Comments(); }
void Document::setDocumentHistoryObject(QObject* o) { history_.set(o); }
void Document::setApprovalsObject(QObject* o) { approvals_.set(o); }
void Document::setActionsObject(QObject* o) { actions_.set(o); }
void Document::setWorkflowStepsObject(QObject* o) { steps_.set(o); }
void Document::setCommentsObject(QObject* o) { comments_.set(o); }

QString Document::GetSystemApprover() {
  TOVCDocument::Approvals& list = Approvals();
  // Positions start at 1 and the first match wins. No View is called here, so the search covers
  // the approvals the list already holds; none found gives an empty text.
  for (int i = 1; i <= list.Count(); ++i)
    if (list.at(i)->SystemApprover()) return list.at(i)->ApprovalUserId();
  return {};
}

ado::Recordset Document::GetHandbooks() {
  TOVSDocument::Document server;
  return server.ViewDocumentHandbooks(SeqNumber(), QStringLiteral("View_Document_Handbooks"), ConnectionString());
}

QObject* Document::Handbooks() {
  // The folders are created and called by name, so no handbook type is needed here. The document
  // becomes their parent only after the call has succeeded; if it throws, the unique_ptr still
  // frees them. Each call makes another object, which the document then owns.
  std::unique_ptr<QObject> folders = com::create(QStringLiteral("TOVCHandbook.Folders"), session());
  com::call(folders.get(), u"ViewDocumentHandbooks", {com::fromObject(this)});
  folders->setParent(this);
  return folders.release();
}

std::unique_ptr<TOVCRelationship::Relationships> Document::relationshipsFor(std::int16_t iProgramFolder) {
  const client::ClientValues v = values();
  client::shareLanguageWithRelations(v, session());
  auto r = std::make_unique<TOVCRelationship::Relationships>(session());
  r->setAppConnectionString(v.appConnectionString());
  r->setConnectionString(v.connectionString());
  r->setObjectId(ObjectId());
  r->Enabled = Stage() == 1;
  // The approvers' relation (4) alone while approvers are added, else hidden; the fields'
  // relation (5) likewise for forms and data structures.
  std::int16_t only = 0, exclude = 4, exclude2 = 0;
  // Traced as only, exclude, exclude2: approvers mode gives 4, 0, 0 for any type; otherwise a type
  // of 0 or less gives 0, 4, 0, a positive type in fields mode 5, 0, 0, and a positive type
  // without a mode 0, 4, 5. exclude starts at 4 and must go back to 0 wherever only is set.
  if (addApproversMode_)
    only = 4, exclude = 0;
  else if (DocumentType() <= 0)
    ;
  else if (addFieldsMode_)
    only = 5, exclude = 0;
  else
    exclude2 = 5;
  std::int32_t objectId = 0;
  r->Populate(objectId, iProgramFolder, only, exclude, exclude2);
  return r;
}

QObject* Document::Relationships(std::int16_t iProgramFolder) {
  auto r = relationshipsFor(iProgramFolder);
  r->setParent(this);
  return r.release();
}

// A stored 2 reads as 3 while the document is valid; any other stored stage is returned as it is.
// IsValid, which may ask the server, is reached only for a stored 2.
std::uint8_t Document::Stage() {
  const std::uint8_t stored = storedStage();
  return stored == 2 && IsValid() ? 3 : stored;
}

void Document::setStage(std::uint8_t n) {
  // A remembered validity belongs to the old stage; kept, it could turn a newly set 2 into 3.
  knownValid_.reset();
  set("Stage", n);
}

bool Document::IsValid() {
  // The server's answer is not put into knownValid_ here, so without a known value each call asks
  // again.
  if (knownValid_) return *knownValid_;
  TOVSDocument::Document server;
  return server.IsValid(this);
}

std::int32_t Document::Status() {
  const QVariant v = bag().value(QStringLiteral("Status"));
  return com::isNull(v) ? 0 : com::toLong(v);
}

bool Document::DocumentReferences() {
  const QVariant v = bag().value(QStringLiteral("DocumentReferences"));
  return !com::isNull(v) && !com::isEmpty(v) && com::toLong(v) != 0;
}

bool Document::flag(const char* name) {
  const QVariant v = bag().value(QString::fromLatin1(name));
  return !com::isNull(v) && !com::isEmpty(v) && com::toBool(v);
}

// The stored stage spares the validity query that Stage() may make; the answer is the same, as
// Stage() changes only a stored 2.
bool Document::Enabled() { return enabled_ && Status() == 0 && storedStage() == 1; }

void Document::refuse(std::int32_t code, const char* source) const {
  const client::ClientValues v = values();
  throw com::Error::object(code, client::errorText(v, code), source ? QString::fromLatin1(source) : v.component());
}

// With the AdvancedApproval setting off, every status passes; with it on, status 0 passes and 1 is
// refused with 1056.
void Document::checkEditable(const char* source) {
  if (settings().flag("AdvancedApproval") && Status() > 0) refuse(1056, source);
}

void Document::Save() {
  const client::ClientValues v = values();
  if (Id().isEmpty() || Name().isEmpty()) client::raiseOwn(v, 1002);
  if (Version() < 0) client::raiseOwn(v, 1061);
  // Saving can change what IsValid answers, so the remembered value is dropped before the server
  // call; it stays when a check above raises.
  knownValid_.reset();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.Save(this, v.currentUser(), v.currentUserId(), v.currentUserName(), settings().flag("SecureDocuments"));
  });
}

void Document::Delete() {
  if (SeqNumber() == 0) return;
  // A stored stage of 4 leaves here, so neither checkEditable nor the form check below applies to
  // it.
  if (storedStage() == 4) return DeleteFromHist();
  checkEditable("Delete");
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  if (DocumentType() == 2) {
    // A form of the folder stored beside this data structure uses its fields.
    ado::Recordset rs = server.GetFormAndDataStructureRecordset(this, v.connectionString());
    bool formStored = false;
    // One stored form (type 1) is enough to end the loop, and the refusal comes before the server
    // is asked to delete.
    for (; !rs.Eof() && !formStored; rs.MoveNext()) formStored = com::toLong(rs.value(QStringLiteral("DocumentType"))) == 1;
    rs.Close();
    if (formStored) refuse(1057, "Delete");
  }
  // The bare code with its text; an error that is no business code passes unchanged.
  client::guarded(v, client::rules::folderDelete(),
                  [&] { server.Delete(this, Parent(), DocumentFilePath(), v.connectionString()); });
}

void Document::DeleteFromHist() {
  const client::ClientValues v = values();
  QString table;
  // The table name is settled and checked before the server deletes, so a bad name raises while
  // everything is still stored. A blank one is built from folder and number: folder 12, number 345
  // gives TOVRegistrationX12Y345. Other types leave it empty and return right after the delete.
  if (DocumentType() == 2) {
    table = RegistrationTable();
    if (table.isEmpty()) table = QStringLiteral("TOVRegistrationX%1Y%2").arg(Folder()).arg(SeqNumber());
    if (!isRegistrationTable(table))
      throw com::Error::runtime(com::vb::InvalidProcedureCall,
                                QStringLiteral("'%1' is not a registration table").arg(table));
  }
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(),
                  [&] { server.DeleteFromHist(this, DocumentFilePath(), v.connectionString()); });
  if (table.isEmpty()) return;
  // The data table goes only when no other row of the folder still keeps its records in it.
  ado::Recordset rs;
  // The count runs after the delete, so that this document's own row is no longer in it; counted
  // earlier, that row would keep the table in use.
  rs.Open(QStringLiteral("SELECT COUNT(*) AS N FROM TOVDocument WHERE RegistrationTable = ?"), v.connectionString(),
          ado::adOpenUnspecified, ado::adLockUnspecified, {table});
  const bool stillUsed = com::toLong(rs.value(QStringLiteral("N"))) > 0;
  rs.Close();
  if (!stillUsed) adox::Catalog(v.connectionString()).dropTableIfExists(table);
}

void Document::Import(const QString& sImportFileName, bool bHyperlink) {
  checkEditable("Import");
  if (keepsItsFile()) refuse(kApprovedFile, "Import");
  const client::ClientValues v = values();
  TOVSDocument::Document server;
  client::guarded(v, client::rules::save(), [&] {
    server.Import(this, sImportFileName, v.currentUser(), v.currentUserId(), v.currentUserName(), bHyperlink);
  });
}

ado::Recordset Document::GetRecordset() {
  TOVSDocument::Document server;
  ado::Recordset rs = server.GetRecordset(SeqNumber(), ConnectionString(), true);
  // A document without a stored row gets a blank one with starting values. Stage 1 is the stage
  // Enabled requires, so a new document does not start out locked by its stage.
  if (rs.RecordCount() > 0) return rs;
  rs = client::blankRecordset(client::schemas(session(), component()).get(QStringLiteral("entity")));
  rs.setValue(QStringLiteral("Version"), 1);
  rs.setValue(QStringLiteral("Issue"), 1);
  rs.setValue(QStringLiteral("Master"), -1);
  rs.setValue(QStringLiteral("Stage"), 1);
  return rs;
}

QString Document::folderPath(std::int32_t& lFolder) {
  // lFolder goes in and out: a 0 is replaced by the document's own folder, and the caller sees
  // that number afterwards.
  if (lFolder == 0) lFolder = Folder();
  TOVSDocument::Document server;
  return server.FolderPath(ConnectionString(), lFolder);
}

std::int32_t Document::GetNextSeqNumber() {
  TOVSDocument::Document server;
  return server.GetNextSeqNumber(this);
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.Document", TOVCDocument::Document);
