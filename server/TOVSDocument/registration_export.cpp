// TOVSDocument.Folder: a registration folder written into an export file (its folder, form and
// data structure, their comments, the structure's fields, the form's workflow steps, the form's
// HTML and the pictures it shows), the rename of a field in an export file's form, and the test
// that a registration folder holds a draft form and a draft data structure.
#include <QFileInfo>

#include "platform/ado/stream.h"
#include "platform/com/error.h"
#include "platform/fulltext/text_decoding.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/exportfile.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/formfields.h"
#include "server/TOVSDocument/formpictures.h"
#include "server/common/clientobject.h"
#include "server/common/filenames.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSDocument {
namespace {

using namespace exportfile;

// The form's file in the document folder, when its row names one that is there.
std::optional<QString> formFile(const QString& documentPath, const ado::Recordset& form) {
  const auto path = files::storedFile(documentPath, com::textOf(form.value(QStringLiteral("DocumentFile"))));
  if (!path || !QFileInfo(*path).isFile()) return std::nullopt;
  return path;
}

// The row of the data database that an export starts from.
ado::Recordset sourceRow(const ado::Connection& s, const QString& sql, std::int32_t n, const char* what) {
  ado::Recordset rs = rows(s, sql, {n});
  if (rs.Eof())
    throw com::Error(3021, QStringLiteral("There is no %1 with the record number %2").arg(QLatin1String(what)).arg(n));
  return rs;
}

void expect(std::int32_t got, std::int32_t want, const char* what) {
  if (got != want)
    throw com::Error(schema::kForeignDatabase,
                     QStringLiteral("The export file was not fresh: the %1 became record %2, not %3")
                         .arg(QLatin1String(what)).arg(got).arg(want));
}

// One picture of the form into the export file, when its file is in the document folder.
void saveImage(const QString& name, const QString& documentPath, const ado::Connection& x) {
  if (!server::isBareFileName(name)) return;
  const QString path = server::fileInFolder(documentPath, name);
  if (!QFileInfo(path).isFile()) return;
  ado::Recordset target;
  target.setCursorLocation(ado::adUseClient);
  target.setLockType(ado::adLockOptimistic);
  target.Open(QStringLiteral("SELECT * FROM TOVImage WHERE 1 = 0"), x);
  target.AddNew({QStringLiteral("Name"), QStringLiteral("ImageObject")}, {name, ado::Stream::readFile(path)});
  target.Close();
}

}  // namespace

void Folder::ExportReg(QObject* o, const QString& sExportConnectionString, std::int32_t lForm,
                       std::int32_t lDataStructure) {
  const ado::Connection s(server::textProp(o, u"ConnectionString"));
  const QString documentPath = server::textProp(o, u"DocumentPath");
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  exportfile::prepareForExport(sExportConnectionString);
  ado::Connection x(sExportConnectionString);
  server::Transaction tx(x);
  {
    expect(copyRow(sourceRow(s, QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE SeqNumber = ?"), n, "folder"), x,
                   QStringLiteral("TOVDocumentFolder")),
           kFolder, "folder");

    const ado::Recordset form = sourceRow(s, kDocumentRow, lForm, "registration form");
    const std::optional<QString> file = formFile(documentPath, form);
    QVariantHash formValues{{QStringLiteral("Version"), 1}, {QStringLiteral("Stage"), 1},
                            {QStringLiteral("Approved"), com::Null()}, {QStringLiteral("ValidFrom"), com::Null()},
                            {QStringLiteral("DocumentOldFile"), com::Null()}};
    QByteArray html;
    if (file) {
      html = ado::Stream::readFile(*file);
      formValues.insert(QStringLiteral("DocumentObject"), html);
    }
    expect(copyRow(form, x, QStringLiteral("TOVDocument"), formValues), kForm, "form");
    copyAll(s, kComments, lForm, x, QStringLiteral("TOVDocumentComment"), {{QStringLiteral("Document"), kForm}});
    if (file)
      for (const QString& picture : formpictures::pictureNames(html)) saveImage(picture, documentPath, x);

    expect(copyRow(sourceRow(s, kDocumentRow, lDataStructure, "data structure"), x, QStringLiteral("TOVDocument"),
                   {{QStringLiteral("Version"), 1}, {QStringLiteral("Stage"), 1},
                    {QStringLiteral("Approved"), com::Null()}, {QStringLiteral("ValidFrom"), com::Null()}}),
           kDataStructure, "data structure");
    copyAll(s, kComments, lDataStructure, x, QStringLiteral("TOVDocumentComment"),
            {{QStringLiteral("Document"), kDataStructure}});

    // The fields, and the structure's rows naming each by its number in the export file, so that
    // an import finds every field's settings again.
    const ado::Recordset fields = rows(
        s, QStringLiteral("SELECT TOVField.* FROM TOVRegistrationField INNER JOIN TOVField ON "
                          "TOVRegistrationField.Field = TOVField.SeqNumber WHERE TOVRegistrationField.Registration = ? "
                          "ORDER BY TOVField.SeqNumber"),
        {lDataStructure});
    FieldNumbers numbers;
    for (ado::Recordset f = fields; !f.Eof(); f.MoveNext()) numbers.copy(f, x);
    for (ado::Recordset r = rows(s, QStringLiteral("SELECT * FROM TOVRegistrationField WHERE Registration = ?"), {lDataStructure});
         !r.Eof(); r.MoveNext())
      copyRow(r, x, QStringLiteral("TOVRegistrationField"),
              {{QStringLiteral("Registration"), kDataStructure},
               {QStringLiteral("Field"), numbers.value(com::longOf(r.value(QStringLiteral("Field"))))}});

    copyAll(s, kSteps, lForm, x, QStringLiteral("TOVWorkflowStep"), {{QStringLiteral("Document"), kForm}});
  }
  tx.commit();
}

void Folder::ChangeNameOfField(QObject* /*o*/, const QString& sImportConnectionString, const QString& sOldName,
                               const QString& sNewName) {
  exportfile::requireExportFile(sImportConnectionString);
  // The form is renamed in memory: no temporary file in the document folder.
  ado::Recordset rs = server::open(server::Kind::UpdateRow, kDocumentRow, {kForm}, sImportConnectionString);
  if (rs.Eof()) return;
  const com::Variant content = rs.value(QStringLiteral("DocumentObject"));
  if (com::isNull(content) || com::isEmpty(content)) return;
  const QString text = fulltext::detail::decodeTextFile(content.toByteArray());
  rs.setValue(QStringLiteral("DocumentObject"), formfields::renameField(text, sOldName, sNewName).toUtf8());
  rs.Update();
  rs.Close();
}

bool Folder::CheckRegistrationFolder(QObject* o) {
  ado::Recordset rs = server::open(
      server::Kind::Walk,
      QStringLiteral("SELECT DISTINCT DocumentType, Stage FROM TOVDocument WHERE DocumentType > 0 AND Stage = 1 "
                     "AND Folder = ? ORDER BY DocumentType DESC"),
      {server::prop(o, u"SeqNumber")}, server::textProp(o, u"ConnectionString"));
  if (rs.Eof() || com::longOf(rs.value(QStringLiteral("DocumentType"))) != 2) return false;
  rs.MoveNext();
  return !rs.Eof() && com::longOf(rs.value(QStringLiteral("DocumentType"))) == 1;
}

bool Folder::FileExists(const QString& f) { return QFileInfo(f).isFile(); }

void Folder::SaveImageToTable(const QString& sFileName, const QString& sDocumentPath, const QString& sConnectionString) {
  saveImage(sFileName, sDocumentPath, ado::Connection(sConnectionString));
}

}  // namespace TOVSDocument
