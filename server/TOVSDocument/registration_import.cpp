// TOVSDocument.Folder: a registration folder made from an export file under a folder of the
// current data database: the folder, its form and data structure as new drafts of their own, their
// comments, the structure's fields (a field of the same name is used as it is, or takes the
// export file's settings when asked), the form's workflow steps, and the form's HTML and
// pictures in the document folder. All rows go in one transaction; the files are written once it
// has committed.
#include <QDateTime>

#include "platform/ado/stream.h"
#include "platform/com/error.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/exportfile.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/formpictures.h"
#include "server/TOVSDocument/importpictures.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSDocument {
namespace {

using namespace exportfile;

// The ShowInViewer flag and the other settings of a field in the data structure, from the export
// file's registration-field row of that field; none for a field without one.
std::optional<ado::Recordset> registrationRow(const ado::Connection& x, std::int32_t field) {
  ado::Recordset rs = rows(x, QStringLiteral("SELECT * FROM TOVRegistrationField WHERE Registration = ? AND Field = ?"),
                           {kDataStructure, field});
  if (rs.Eof()) return std::nullopt;
  return rs;
}

// What the overwrite choice takes from the export file's field into the target's field of the
// same name: how the field is shown, filled and checked. What decides its columns in the
// registration tables (type, size, memo, file upload, array and length), its choices, its name
// and its place stay as they are.
const QStringList kOverwritten{QStringLiteral("Caption"),      QStringLiteral("Description"),   QStringLiteral("Field"),
                               QStringLiteral("Enabled"),      QStringLiteral("Required"),      QStringLiteral("AlignInRows"),
                               QStringLiteral("Alignment"),    QStringLiteral("DisplayWidth"),  QStringLiteral("DisplayHeight"),
                               QStringLiteral("DefaultValue"), QStringLiteral("Validation"),    QStringLiteral("ShowAsCombo")};

// The target's field ts takes those values of the export row rs, unless either is a system
// field or their types differ; its Modified moves on, as a save's does (whole seconds, past the
// stored one), so that a copy of the field loaded before the import cannot be saved over it.
void overwriteField(const ado::Recordset& rs, const ado::Connection& t, std::int32_t ts) {
  ado::Connection c(t);
  const ado::Recordset current = rows(c, QStringLiteral("SELECT FieldType, SystemField, Modified FROM TOVField WHERE SeqNumber = ?"), {ts});
  const auto flag = [](const com::Variant& v) { return !com::isNull(v) && com::toBool(v); };
  if (current.Eof() || flag(current.value(QStringLiteral("SystemField"))) || flag(rs.value(QStringLiteral("SystemField"))) ||
      com::longOf(current.value(QStringLiteral("FieldType"))) != com::longOf(rs.value(QStringLiteral("FieldType"))))
    return;
  QDateTime now = QDateTime::currentDateTime();
  now.setTime(QTime(now.time().hour(), now.time().minute(), now.time().second()));
  const com::Variant stored = current.value(QStringLiteral("Modified"));
  if (!com::isNull(stored) && stored.toDateTime() >= now) now = stored.toDateTime().addSecs(1);
  QStringList sets;
  ado::Params values;
  for (const QString& column : kOverwritten) {
    sets << column + QStringLiteral(" = ?");
    values.add(rs.value(column));
  }
  values.add(now).add(ts);
  c.Execute(QStringLiteral("UPDATE TOVField SET %1, Modified = ? WHERE SeqNumber = ?").arg(sets.join(QStringLiteral(", "))), values);
}

// The fields of the import file in the target database: a field of the same name is used as it
// is, or with bOverwrite takes the export field's settings (overwriteField); a new one is copied.
QList<std::pair<std::int32_t, std::int32_t>> importFields(const ado::Connection& x, const ado::Connection& t, bool bOverwrite) {
  QList<std::pair<std::int32_t, std::int32_t>> fields;  // export file number, target number
  FieldNumbers numbers;
  const QString byName = QStringLiteral("SELECT SeqNumber FROM TOVField WHERE %1 ORDER BY SeqNumber")
                             .arg(t.dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?")));
  for (ado::Recordset rs = rows(x, QStringLiteral("SELECT * FROM TOVField ORDER BY SeqNumber")); !rs.Eof(); rs.MoveNext()) {
    const std::int32_t xs = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    const com::Variant found = ado::Connection(t).ExecuteScalar(byName, {rs.value(QStringLiteral("Name"))});
    std::int32_t ts = com::longOf(found);
    if (com::isEmpty(found)) {
      ts = numbers.copy(rs, t);
    } else {
      numbers.note(xs, ts);
      if (bOverwrite) overwriteField(rs, t, ts);
    }
    fields.append({xs, ts});
  }
  return fields;
}

void importRegistrationFields(const ado::Connection& x, const ado::Connection& t, std::int32_t d2,
                              const QList<std::pair<std::int32_t, std::int32_t>>& fields) {
  for (const auto& [xs, ts] : fields) {
    if (const auto row = registrationRow(x, xs))
      copyRow(*row, t, QStringLiteral("TOVRegistrationField"), {{QStringLiteral("Registration"), d2}, {QStringLiteral("Field"), ts}});
    else
      ado::Connection(t).Execute(
          QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer) VALUES (?, ?, ?)"),
          {d2, ts, false});
  }
}

// What an imported draft starts with: a new draft of its own, with no approval under way, no
// master row and no registration table of the database it came from.
QVariantHash draftValues(std::int32_t folder) {
  return {{QStringLiteral("Folder"), folder}, {QStringLiteral("Status"), 0}, {QStringLiteral("Issue"), 1},
          {QStringLiteral("Master"), com::Null()}, {QStringLiteral("RegistrationTable"), com::Null()}};
}

// The comments keep their text and dates; their authors are users of the other database, whom
// the export file does not carry, so no user of this one is named in their place.
QVariantHash commentValues(std::int32_t document) {
  return {{QStringLiteral("Document"), document}, {QStringLiteral("TOVUser"), com::Null()},
          {QStringLiteral("Responser"), com::Null()}};
}

}  // namespace

void Folder::ImportReg(QObject* o, const QString& sImportConnectionString, bool bOverwrite) {
  try {
    exportfile::requireExportFile(sImportConnectionString);
    const QString cs = server::textProp(o, u"ConnectionString");
    const QString documentPath = server::textProp(o, u"DocumentPath");
    const std::int32_t parent = server::longProp(o, u"SeqNumber");
    // The new folder goes below a stored folder, never beside the roots.
    if (com::isEmpty(server::scalar(cs, QStringLiteral("SELECT SeqNumber FROM TOVDocumentFolder WHERE SeqNumber = ?"), {parent})))
      server::code::raise(server::code::InvalidValue, QStringLiteral("The folder %1 does not exist").arg(parent));
    const ado::Connection x(sImportConnectionString);
    const ado::Recordset folder = rows(x, QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE SeqNumber = ?"), {kFolder});
    const ado::Recordset form = rows(x, kDocumentRow, {kForm});
    const ado::Recordset structure = rows(x, kDocumentRow, {kDataStructure});
    if (folder.Eof() || form.Eof() || structure.Eof())
      throw com::Error(schema::kForeignDatabase,
                       QStringLiteral("The export file holds no registration folder with a form and a data structure"));

    ado::Connection t(cs);
    PicturePlan pictures(documentPath, t);
    for (ado::Recordset img = rows(x, QStringLiteral("SELECT * FROM TOVImage ORDER BY SeqNumber")); !img.Eof(); img.MoveNext())
      pictures.add(com::textOf(img.value(QStringLiteral("Name"))), img.value(QStringLiteral("ImageObject")).toByteArray());
    const com::Variant content = form.value(QStringLiteral("DocumentObject"));
    const bool hasContent = !com::isNull(content) && !com::isEmpty(content);
    const QByteArray html = hasContent ? formpictures::renamePictures(content.toByteArray(), pictures.renamed()) : QByteArray();

    std::int32_t d1 = 0;
    QString formName;
    {
      server::Transaction tx(t);
      const std::int32_t nf = copyRow(folder, t, QStringLiteral("TOVDocumentFolder"), {{QStringLiteral("Folder"), parent}});
      QVariantHash values = draftValues(nf);
      values.insert(QStringLiteral("DocumentObject"), com::Null());
      d1 = copyRow(form, t, QStringLiteral("TOVDocument"), values);
      formName = hasContent ? QStringLiteral("TOV%1.htm").arg(d1) : QString();
      t.Execute(QStringLiteral("UPDATE TOVDocument SET DocumentFile = ?, Parent = ? WHERE SeqNumber = ?"),
                {hasContent ? QVariant(formName) : com::Null(), d1, d1});
      copyAll(x, kComments, kForm, t, QStringLiteral("TOVDocumentComment"), commentValues(d1));

      // The data structure names no file of its own.
      values = draftValues(nf);
      values.insert(QStringLiteral("DocumentFile"), com::Null());
      values.insert(QStringLiteral("DocumentOldFile"), com::Null());
      const std::int32_t d2 = copyRow(structure, t, QStringLiteral("TOVDocument"), values);
      t.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d2, d2});
      copyAll(x, kComments, kDataStructure, t, QStringLiteral("TOVDocumentComment"), commentValues(d2));

      importRegistrationFields(x, t, d2, importFields(x, t, bOverwrite));

      // The form's steps; an export file whose steps name no form gives all it has.
      const bool formSteps = !com::isEmpty(ado::Connection(x).ExecuteScalar(
          QStringLiteral("SELECT 1 FROM TOVWorkflowStep WHERE Document = ? LIMIT 1"), {kForm}));
      for (ado::Recordset st = formSteps ? rows(x, kSteps, {kForm})
                                         : rows(x, QStringLiteral("SELECT * FROM TOVWorkflowStep ORDER BY SeqNumber"));
           !st.Eof(); st.MoveNext())
        copyRow(st, t, QStringLiteral("TOVWorkflowStep"), {{QStringLiteral("Document"), d1}});
      tx.commit();
    }

    // The files, once the rows that name them are stored.
    if (hasContent) {
      const QString path = server::fileInFolder(documentPath, formName);
      files::writeReadOnly(path, html);
      fileindex::indexFile(t, d1, path);
    }
    for (const Picture& p : pictures.writes()) ado::Stream::writeFile(p.path, p.bytes);
  } catch (const com::Error& e) {
    throw e.plain();
  }
}

}  // namespace TOVSDocument
