// TOVSDocument.Folder: a registration folder carried to another data database through an export
// file (its folder, form and data structure, their comments, the structure's fields, the form's
// workflow steps, the form's HTML and pictures), the rename of a field in an export file's form,
// and the test that a registration folder holds a draft form and a draft data structure.
#include <QFileInfo>
#include <QRegularExpression>

#include "platform/ado/stream.h"
#include "platform/com/error.h"
#include "platform/fulltext/text_decoding.h"
#include "platform/schema/database.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/exportfile.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/folder.h"
#include "server/TOVSDocument/formfields.h"
#include "server/TOVSDocument/formpictures.h"
#include "server/common/clientobject.h"
#include "server/common/filenames.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {
namespace {

using exportfile::copyRow;
using exportfile::rows;

// The fixed record numbers of an export file: it is made fresh for every export, so the folder
// is its record 1, the form its document 1 and the data structure its document 2.
constexpr std::int32_t kFolder = 1;
constexpr std::int32_t kForm = 1;
constexpr std::int32_t kDataStructure = 2;

const QString kDocumentRow = QStringLiteral("SELECT * FROM TOVDocument WHERE SeqNumber = ?");
const QString kComments = QStringLiteral("SELECT * FROM TOVDocumentComment WHERE Document = ? ORDER BY SeqNumber");
const QString kSteps = QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ? ORDER BY SeqNumber");

// The form's file in the document folder, when its row names one that is there.
std::optional<QString> formFile(const QString& documentPath, const ado::Recordset& form) {
  const auto path = files::storedFile(documentPath, com::textOf(form.value(QStringLiteral("DocumentFile"))));
  if (!path || !QFileInfo(*path).isFile()) return std::nullopt;
  return path;
}

void copyAll(const ado::Connection& from, const QString& sql, std::int32_t key, const ado::Connection& to,
             const QString& table, const QVariantHash& overrides) {
  for (ado::Recordset rs = rows(from, sql, {key}); !rs.Eof(); rs.MoveNext()) copyRow(rs, to, table, overrides);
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

// --- Import ---

// A picture's name as the import file gives it: its file-name part only (either separator).
QString bareName(const QString& name) {
  const qsizetype slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  return name.mid(slash + 1);
}

// Whether writing the name would replace a document file: the system's own names for them
// ("TOV", a number, "."), and any name a document row of the database names.
bool isDocumentFileName(const QString& name, const ado::Connection& t) {
  static const QRegularExpression systemName(QStringLiteral("^TOV[0-9]+\\."), QRegularExpression::CaseInsensitiveOption);
  if (systemName.match(name).hasMatch()) return true;
  const QString sql = QStringLiteral("SELECT 1 FROM TOVDocument WHERE %1")
                          .arg(t.dialect().equalsNoCase(QStringLiteral("DocumentFile"), QStringLiteral("?")));
  return !com::isEmpty(ado::Connection(t).ExecuteScalar(sql, {name}));
}

struct Picture {
  QString path;
  QByteArray bytes;
};

// Where the pictures of the import file go. A name that would replace a document file, or a
// picture of the same name with other content, gets a fresh name (and the form's img elements
// follow it); a picture already there with the same content is left as it is. A picture shown
// several times stands in the file several times under one name: the first is the one placed.
class PicturePlan {
 public:
  PicturePlan(const QString& documentPath, const ado::Connection& t) : path_(documentPath), t_(t) {}

  void add(const QString& stored, const QByteArray& bytes) {
    const QString name = bareName(stored);
    if (!server::isBareFileName(name) || name == u"." || placed_.contains(name)) return;
    const QString final = fits(name, bytes) ? name : freshName(name, bytes);
    placed_.insert(name);
    if (final != name) renamed_.insert(name, final);
    taken_.insert(final);
    const QString p = server::fileInFolder(path_, final);
    if (!QFileInfo::exists(p)) writes_.push_back({p, bytes});
  }

  const QHash<QString, QString>& renamed() const { return renamed_; }
  const std::vector<Picture>& writes() const { return writes_; }

 private:
  // Not a document file's name, and free or holding these very bytes already.
  bool fits(const QString& name, const QByteArray& bytes) const {
    if (taken_.contains(name) || isDocumentFileName(name, t_)) return false;
    const QString p = server::fileInFolder(path_, name);
    return !QFileInfo::exists(p) || ado::Stream::readFile(p) == bytes;
  }

  QString freshName(const QString& name, const QByteArray& bytes) const {
    const QFileInfo fi(name);
    const QString suffix = fi.suffix().isEmpty() ? QString() : u'.' + fi.suffix();
    for (int k = 1;; ++k) {
      const QString candidate = QStringLiteral("%1-%2%3").arg(fi.completeBaseName()).arg(k).arg(suffix);
      if (fits(candidate, bytes)) return candidate;
    }
  }

  QString path_;
  ado::Connection t_;
  QSet<QString> placed_;             // names of the import file already seen
  QHash<QString, QString> renamed_;  // the names that changed
  QSet<QString> taken_;              // names in the folder given out
  std::vector<Picture> writes_;
};

// Copies field rows and keeps the array elements (Parent: the record number of the array's
// first row) pointing to their first row by its new number.
class FieldNumbers {
 public:
  // A field that is in the target already under another number.
  void note(std::int32_t from, std::int32_t to) { map_.insert(from, to); }
  std::int32_t copy(const ado::Recordset& rs, const ado::Connection& c) {
    const std::int32_t from = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    const std::int32_t parent = com::longOf(rs.value(QStringLiteral("Parent")));
    QVariantHash values;
    if (map_.contains(parent)) values.insert(QStringLiteral("Parent"), map_.value(parent));
    const std::int32_t to = copyRow(rs, c, QStringLiteral("TOVField"), values);
    if (parent == from && parent != 0)
      ado::Connection(c).Execute(QStringLiteral("UPDATE TOVField SET Parent = ? WHERE SeqNumber = ?"), {to, to});
    map_.insert(from, to);
    return to;
  }
  std::int32_t value(std::int32_t from) const { return map_.value(from, 0); }

 private:
  QHash<std::int32_t, std::int32_t> map_;
};

// The ShowInViewer flag and the other settings of a field in the data structure, from the export
// file's registration-field row of that field; none for a field without one.
std::optional<ado::Recordset> registrationRow(const ado::Connection& x, std::int32_t field) {
  ado::Recordset rs = rows(x, QStringLiteral("SELECT * FROM TOVRegistrationField WHERE Registration = ? AND Field = ?"),
                           {kDataStructure, field});
  if (rs.Eof()) return std::nullopt;
  return rs;
}

// The fields of the import file in the target database: a field of the same name is used as it
// is (its type and settings are not compared), a new one is copied.
QList<std::pair<std::int32_t, std::int32_t>> importFields(const ado::Connection& x, const ado::Connection& t) {
  QList<std::pair<std::int32_t, std::int32_t>> fields;  // export file number, target number
  FieldNumbers numbers;
  const QString byName = QStringLiteral("SELECT SeqNumber FROM TOVField WHERE %1 ORDER BY SeqNumber")
                             .arg(t.dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?")));
  for (ado::Recordset rs = rows(x, QStringLiteral("SELECT * FROM TOVField ORDER BY SeqNumber")); !rs.Eof(); rs.MoveNext()) {
    const std::int32_t xs = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    const com::Variant found = ado::Connection(t).ExecuteScalar(byName, {rs.value(QStringLiteral("Name"))});
    std::int32_t ts = com::longOf(found);
    if (com::isEmpty(found))
      ts = numbers.copy(rs, t);
    else
      numbers.note(xs, ts);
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

void Folder::ExportReg(QObject* o, const QString& sExportConnectionString, std::int32_t lForm,
                       std::int32_t lDataStructure) {
  const ado::Connection s(server::textProp(o, u"ConnectionString"));
  const QString documentPath = server::textProp(o, u"DocumentPath");
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  exportfile::prepareForExport(sExportConnectionString);
  ado::Connection x(sExportConnectionString);
  x.BeginTrans();
  try {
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
    x.CommitTrans();
  } catch (...) {
    x.RollbackTrans();
    throw;
  }
}

void Folder::ImportReg(QObject* o, const QString& sImportConnectionString) {
  try {
    exportfile::requireExportFile(sImportConnectionString);
    const QString cs = server::textProp(o, u"ConnectionString");
    const QString documentPath = server::textProp(o, u"DocumentPath");
    const std::int32_t parent = server::longProp(o, u"SeqNumber");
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
    t.BeginTrans();
    try {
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

      importRegistrationFields(x, t, d2, importFields(x, t));

      // The form's steps; an export file whose steps name no form gives all it has.
      const bool formSteps = !com::isEmpty(ado::Connection(x).ExecuteScalar(
          QStringLiteral("SELECT 1 FROM TOVWorkflowStep WHERE Document = ? LIMIT 1"), {kForm}));
      for (ado::Recordset st = formSteps ? rows(x, kSteps, {kForm})
                                         : rows(x, QStringLiteral("SELECT * FROM TOVWorkflowStep ORDER BY SeqNumber"));
           !st.Eof(); st.MoveNext())
        copyRow(st, t, QStringLiteral("TOVWorkflowStep"), {{QStringLiteral("Document"), d1}});
      t.CommitTrans();
    } catch (...) {
      t.RollbackTrans();
      throw;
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
