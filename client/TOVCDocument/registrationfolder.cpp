// TOVCDocument.Folder: the members of a registration folder: its form and data structure as the
// held document collection lists them, the fields a new data structure would drop, the checks
// and registrations the server reads, and the export and import through an export file.
#include <QSet>
#include <algorithm>

#include "client/TOVCDocument/documents.h"
#include "client/TOVCDocument/folder.h"

namespace TOVCDocument {
namespace {

constexpr std::int32_t kObjectNotSet = 91;

QSet<std::int32_t> fieldNumbers(ado::Recordset rs) {
  QSet<std::int32_t> numbers;
  for (; !rs.Eof(); rs.MoveNext()) numbers.insert(com::toLong(rs.value(QStringLiteral("SeqNumber"))));
  return numbers;
}

}  // namespace

const Documents& Folder::heldDocuments() const {
  const auto* documents = qobject_cast<const Documents*>(heldObjects());
  if (!documents)
    throw com::Error::runtime(kObjectNotSet, QStringLiteral("The folder's documents were never read (Objects)"));
  return *documents;
}

Document& Folder::required(QObject* document, const char* what) const {
  if (!document)
    throw com::Error::runtime(kObjectNotSet,
                              QStringLiteral("The folder's documents hold no %1").arg(QLatin1String(what)));
  return *static_cast<Document*>(document);
}

bool Folder::RegistrationFormExists() const { return heldDocuments().RegistrationFormExists(); }
QObject* Folder::GetForm() const { return heldDocuments().GetForm(); }
QObject* Folder::GetDataStructure() const { return heldDocuments().GetDataStructure(); }
bool Folder::DataStructureExists() const { return heldDocuments().DataStructureExists(); }
QVariant Folder::GetRegistrationVersion() const { return heldDocuments().GetRegistrationVersion(); }

bool Folder::FieldsRemoved(std::int32_t lValidDataStructure) const {
  Document& structure = required(GetDataStructure(), "data structure");
  const ado::Recordset current = structure.GetFields(true);
  const ado::Recordset valid = structure.GetFields2(lValidDataStructure, true);
  if (valid.RecordCount() > current.RecordCount()) return true;
  // Fields are the same field by their record number, whatever their names.
  return !fieldNumbers(current).contains(fieldNumbers(valid));
}

bool Folder::CheckRegistrationFolder() {
  if (FolderType() == 0) return true;
  return FolderPolicy::ServerFolder().CheckRegistrationFolder(this);
}

std::int32_t Folder::GetValidDataStructure() {
  return FolderPolicy::ServerFolder().GetValidDataStructure(ConnectionString(), SeqNumber());
}

bool Folder::RegistrationsExist() { return FolderPolicy::ServerFolder().RegistrationsExist(this); }
bool Folder::OpenRegistrationsExist() { return FolderPolicy::ServerFolder().OpenRegistrationsExist(this); }

void Folder::ChangeNameOfField(const QString& sImportConnectionString, const QString& sOldName,
                               const QString& sNewName) {
  FolderPolicy::ServerFolder().ChangeNameOfField(this, sImportConnectionString, sOldName, sNewName);
}

void Folder::ExportReg(const QString& sExportConnectionString) {
  const std::int32_t form = required(GetForm(), "registration form").SeqNumber();
  const std::int32_t structure = required(GetDataStructure(), "data structure").SeqNumber();
  FolderPolicy::ServerFolder().ExportReg(this, sExportConnectionString, form, structure);
}

void Folder::ImportReg(const QString& sImportConnectionString, bool bOverwrite) {
  const client::ClientValues v = values();
  const client::ErrorRule rule = FolderPolicy::folderSaveRule();
  const auto mapped = [&](std::int32_t number) {
    return std::any_of(rule.mappings.begin(), rule.mappings.end(), [&](const auto& m) { return m.first == number; });
  };
  client::guarded(v, rule, [&] {
    try {
      FolderPolicy::ServerFolder().ImportReg(this, sImportConnectionString, bOverwrite);
    } catch (const com::Error& e) {
      // The import passes the server's own codes on as plain numbers; they are the component's
      // codes again, with its texts. Database numbers go by the rule's table.
      if (e.isObjectError() || mapped(e.number()) || !client::errorTextIfAny(v, e.number())) throw;
      throw com::Error::object(e.number(), e.description(), e.source());
    }
  });
}

}  // namespace TOVCDocument
