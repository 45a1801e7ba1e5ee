// The main window's object commands: adding and opening objects, the version, issue and
// approval commands, the sub-lists of an object, the files of documents, reading marks, and
// deleting and renaming. Each command takes the grid's selected objects (or the command
// object), shows its own failures, and refreshes the list afterwards.
#include <QAbstractItemDelegate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QInputDialog>
#include <QLocale>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QUrl>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <optional>
#include <vector>
#include <xlsxwriter.h>
#include <zip.h>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/helpers.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/dialogs/frmapprovedates.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "Source/Main/editors/designer/frmworkflow.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/grid/rowsource.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCHandbookDocument/HandbookDocument.h"
#include "client/common/members/TOVCNews/NewsItem.h"
#include "client/common/members/TOVCUser/User.h"
#include "platform/text/resources.h"
#include "client/common/members/template.h"
#include "Source/Main/objectwindow/frmobjectlist.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/text/resources.h"

using GFUNC::gfuncGetText;
using namespace commands;

namespace Document = members::TOVCDocument::Document;

// The object type of a user.
constexpr int kUserObject = 1;

namespace commands {

std::vector<TOV::Obj> selectedObjects(const frmMain& w) {
  std::vector<TOV::Obj> out;
  lists::ListPage* page = w.listPage();
  grid::RowSource* source = page ? page->grid()->model()->source() : nullptr;
  if (!source) return out;
  for (int record : page->grid()->selectedRecords())
    if (QObject* o = source->object(record)) out.push_back(TOV::Obj::borrowed(o));
  return out;
}

}  // namespace commands

namespace {


// The document a row stands for: a handbook entry stands for the document it holds, found
// afresh (the entry carries only its number); any other row for itself.
TOV::Obj documentOf(const TOV::Obj& row, const std::shared_ptr<TOV::Program>& program) {
  namespace Entry = members::TOVCHandbookDocument::HandbookDocument;
  if (!program || program->ProgramId != 22 || !com::has(row.get(), Entry::DocumentSeqNumber)) return row;
  TOV::Obj documents = TOV::Obj::create(QLatin1String(members::TOVCDocument::Documents::kProgId));
  return documents.owned(documents.call(members::TOVCDocument::Documents::FindObject, {row.get(Entry::DocumentSeqNumber)}));
}

}  // namespace

namespace commands {

// The file chooser of the commands (the window's common dialog), found by its name.
QString chooseFile(QWidget* parent, const QString& caption, bool save, const QString& suggested) {
  QFileDialog dialog(parent, caption, suggested);
  dialog.setObjectName(QStringLiteral("cdlFile"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace commands

namespace {


}  // namespace

namespace commands {

// Runs one step of a command; a refusal or failure of the component is shown, never passed on.
bool attempt(const std::function<void()>& step) {
  try {
    step();
    return true;
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("command"), e, false);
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
}

}  // namespace commands

namespace {


void tell(const QString& text, std::int16_t icon = GFUNC::Warning) { GFUNC::gfuncMessageBox(text, GFUNC::Ok, {}, icon); }

QString textOf(const TOV::Obj& o, const members::Member& name) { return o.get(name).toString(); }
QString titleOf(const TOV::Obj& o) {
  return com::has(o.get(), members::object::ToString) ? textOf(o, members::object::ToString)
                                                      : textOf(o, members::most::entry::Name);
}

// The list after a command.
void refreshList(frmMain& w) { w.mprocRefresh(true); }

// The component's check before a document changes, by its member `check`: the text it gives
// says why not, and the command stops.
bool passes(const TOV::Obj& doc, const members::Member& check) {
  QString refusal;
  if (!attempt([&] { refusal = doc.call(check).toString(); })) return false;
  if (refusal.isEmpty()) return true;
  tell(refusal);
  return false;
}

// Before a document's rows change: a document in approval under advanced approval says why not.
bool editable(const TOV::Obj& doc) { return passes(doc, Document::CheckDocumentEditable); }
// Before its file changes (edit, import, a new file): also an approved, valid or historic row,
// whose file is the approved one.
bool fileChangeable(const TOV::Obj& doc) { return passes(doc, Document::CheckFileChangeable); }

// The user proves again who he is; the session and its user stay as they are.
bool reauthenticated(QWidget* parent) {
  frmAuthenticate dialog(parent);
  dialog.setUserId(TOV::logOn().CurrentUserId);
  dialog.ChangeUser(false);
  return dialog.exec() == QDialog::Accepted;
}

// A date property of the object; a date not set yet (Null, which the object refuses to read
// as a date) gives the null date.
QDate dateOf(const TOV::Obj& o, const members::Member& name) {
  try {
    return o.get(name).toDate();
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("dateOf"), e);
    return {};
  }
}

// Whether the user keeps dates that the warnings settings warn of: a valid-from date before
// today, or before the approval date. No gives the dates dialog back.
bool datesAccepted(const TOV::Obj& first, const QDate& approved, const QDate& validFrom) {
  const auto shown = [](const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); };
  if (TOV::applicationSettings().WarnIfValidFromIsBeforeToday && validFrom < QDate::currentDate() &&
      !confirmed(gfuncGetText(4565).arg(titleOf(first), shown(validFrom))))
    return false;
  if (TOV::applicationSettings().WarnIfValidFromIsBeforeApproved && validFrom < approved &&
      !confirmed(gfuncGetText(4566).arg(titleOf(first), shown(validFrom), shown(approved))))
    return false;
  return true;
}

// The approval dates for the documents, asked once and written into each of them.
bool askDates(QWidget* parent, const std::vector<TOV::Obj>& docs) {
  const TOV::Obj& first = docs.front();
  QDate approved = dateOf(first, Document::Approved), validFrom = dateOf(first, Document::ValidFrom);
  for (;;) {
    frmApproveDates dialog(approved, validFrom, parent);
    if (dialog.exec() != QDialog::Accepted) return false;
    approved = dialog.approved();
    validFrom = dialog.validFrom();
    if (datesAccepted(first, approved, validFrom)) break;
  }
  for (const TOV::Obj& d : docs)
    if (!attempt([&] {
          d.put(Document::Approved, QDateTime(approved, QTime(0, 0)));
          d.put(Document::ValidFrom, QDateTime(validFrom, QTime(0, 0)));
        }))
      return false;
  return true;
}

}  // namespace

namespace commands {

bool confirmed(const QString& question) { return GFUNC::gfuncMessageBox(question, GFUNC::YesNo, {}, GFUNC::Question) == 1; }

void forEachSelected(frmMain& w, const std::function<void(const TOV::Obj&)>& step, const QString& question) {
  const std::vector<TOV::Obj> objects = selectedObjects(w);
  if (objects.empty()) return;
  if (!question.isEmpty() && !confirmed(question)) return;
  for (const TOV::Obj& o : objects) attempt([&] { step(o); });
  refreshList(w);
}

}  // namespace commands

namespace {

// The sub-list of the first selected object at the user's level for its folder; nothing
// without a selected row. A handbook entry's handbooks are those of the document it holds.
void openSubList(frmMain& w, std::uint8_t kind, std::int32_t permission) {
  const std::vector<TOV::Obj> objects = selectedObjects(w);
  if (objects.empty()) return;
  attempt([&] {
    const TOV::Obj object = kind == frmObjectList::DocumentHandbooks ? documentOf(objects.front(), w.moCurrentProgram) : objects.front();
    if (object.isNothing()) return;
    frmObjectList list(&w);
    list.mprocSetPermission(permission);
    list.mprocSetObject(object);
    list.mprocSetViewPosition(kind);
    list.Form_Load();
    list.exec();
  });
  refreshList(w);
}

// --- New document files ---

bool writeFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size() && f.flush();
}

QByteArray htmlFile(const QString& title) {
  return QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title></head>\n<body>\n<p></p>\n"
                        "</body></html>\n")
      .arg(title.toHtmlEscaped())
      .toUtf8();
}

// Writes (or replaces) the parts of a zip package; false when the package cannot be written.
bool writeParts(const QString& path, const std::vector<std::pair<const char*, QByteArray>>& parts, int flags) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), flags, &error);
  if (!z) return false;
  for (const auto& [name, bytes] : parts) {
    // libzip reads the buffer when the archive is closed: it must own a copy.
    void* copy = malloc(static_cast<size_t>(bytes.size()));
    if (!copy) {
      zip_discard(z);
      return false;
    }
    memcpy(copy, bytes.constData(), static_cast<size_t>(bytes.size()));
    zip_source_t* s = zip_source_buffer(z, copy, static_cast<zip_uint64_t>(bytes.size()), 1);
    if (!s || zip_file_add(z, name, s, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
      if (s) zip_source_free(s);
      zip_discard(z);
      return false;
    }
  }
  return zip_close(z) == 0;
}

std::optional<QByteArray> readPart(const QString& path, const char* name) {
  int error = 0;
  zip_t* z = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error);
  if (!z) return std::nullopt;
  std::optional<QByteArray> out;
  zip_stat_t st;
  if (zip_stat(z, name, 0, &st) == 0 && (st.valid & ZIP_STAT_SIZE) && st.size < 16 * 1024 * 1024) {
    if (zip_file_t* f = zip_fopen(z, name, 0)) {
      QByteArray bytes(static_cast<qsizetype>(st.size), Qt::Uninitialized);
      if (zip_fread(f, bytes.data(), st.size) == static_cast<zip_int64_t>(st.size)) out = bytes;
      zip_fclose(f);
    }
  }
  zip_discard(z);
  return out;
}

// An empty Word document: the least OOXML package a word processor opens.
bool writeBlankDocx(const QString& path) {
  const QByteArray types =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
      "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
      "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
      "<Override PartName=\"/word/document.xml\" "
      "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";
  const QByteArray rels =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
      "<Relationship Id=\"rId1\" Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/"
      "officeDocument\" Target=\"word/document.xml\"/></Relationships>";
  const QByteArray body =
      "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
      "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\">"
      "<w:body><w:p/></w:body></w:document>";
  return writeParts(path, {{"[Content_Types].xml", types}, {"_rels/.rels", rels}, {"word/document.xml", body}},
                    ZIP_CREATE | ZIP_TRUNCATE);
}

// A Word document made from a template: a copy of the template whose main part is declared
// a document instead of a template. A binary template is already a document file.
QString wordFromTemplate(const QString& templateFile, const QString& folder) {
  const QString extension = QFileInfo(templateFile).suffix().toLower();
  struct Kind {
    const char* template_;
    const char* extension;
    QByteArray fromType, toType;
  };
  static const Kind kinds[] = {
      {"dot", "doc", {}, {}},
      {"dotx", "docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml",
       "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml"},
      {"dotm", "docm", "application/vnd.ms-word.template.macroEnabledTemplate.main+xml",
       "application/vnd.ms-word.document.macroEnabled.main+xml"},
  };
  for (const Kind& k : kinds) {
    if (extension != QLatin1String(k.template_)) continue;
    const QString target = QDir(folder).filePath(QFileInfo(templateFile).completeBaseName() + u'.' +
                                                 QLatin1String(k.extension));
    if (!QFile::copy(templateFile, target)) return {};
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (k.fromType.isEmpty()) return target;
    std::optional<QByteArray> types = readPart(target, "[Content_Types].xml");
    if (!types || !types->contains(k.fromType)) return {};
    types->replace(k.fromType, k.toType);
    return writeParts(target, {{"[Content_Types].xml", *types}}, 0) ? target : QString();
  }
  return {};
}

// The template file of the Office template folder that a template tool names; empty when
// the name is not a bare file name of that folder.
QString officeTemplate(const QString& name) {
  if (name.isEmpty() || name.contains(u'/') || name.contains(u'\\') || name == QLatin1String("..") ||
      name.contains(QChar(0)))
    return {};
  const QFileInfo f(QDir(TOV::installation().OfficeTemplatesPath).filePath(name));
  return f.isFile() ? f.absoluteFilePath() : QString();
}

}  // namespace

namespace commands {

QString safeBaseName(const QString& name) {
  QString out;
  for (QChar c : name) out += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : u'_';
  return out.isEmpty() ? QStringLiteral("document") : out.left(60);
}

}  // namespace commands

namespace {

// The template of new RTF documents: "simple.rtf" of the installation's templates folder, else
// of the resources the program was shipped with; empty when neither has it.
QString rtfTemplate() {
  const TOV::Installation& inst = TOV::installation();
  const QString name = QStringLiteral("simple.rtf");
  for (const QString& folder : {inst.TemplatesPath, inst.ResourcesPath.isEmpty() ? QString() : inst.ResourcesPath + QStringLiteral("templates"),
                                QDir(text::resourceDir()).filePath(QStringLiteral("templates"))}) {
    if (folder.isEmpty()) continue;
    const QFileInfo f(QDir(folder).filePath(name));
    if (f.isFile()) return f.absoluteFilePath();
  }
  return {};
}

// Makes the new file of the tool's kind in the folder; empty after a message saying why.
QString makeNewFile(const QString& tool, const QString& caption, const QString& templateName, const TOV::Obj& doc,
                    const QString& folder) {
  const QString base = QDir(folder).filePath(safeBaseName(textOf(doc, Document::Name)));
  QString path;
  bool ok = false;
  if (tool == QLatin1String("NewTextDoc")) {
    path = base + QStringLiteral(".txt");
    ok = writeFile(path, {});
  } else if (tool == QLatin1String("NewHTML")) {
    path = base + QStringLiteral(".htm");
    ok = writeFile(path, htmlFile(textOf(doc, Document::Name)));
  } else if (tool == QLatin1String("NewRTF")) {
    // A copy of the installation's template.
    path = base + QStringLiteral(".rtf");
    const QString source = rtfTemplate();
    ok = !source.isEmpty() && QFile::copy(source, path);
    if (ok) QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  } else if (tool == QLatin1String("NewExcelDoc")) {
    path = base + QStringLiteral(".xlsx");
    lxw_workbook* book = workbook_new(QFile::encodeName(path).constData());
    ok = book && workbook_add_worksheet(book, nullptr) && workbook_close(book) == LXW_NO_ERROR;
  } else if (tool == QLatin1String("NewWordDoc") && templateName.isEmpty()) {
    path = base + QStringLiteral(".docx");
    ok = writeBlankDocx(path);
  } else if (tool == QLatin1String("NewWordDoc")) {
    const QString source = officeTemplate(templateName);
    if (source.isEmpty()) {
      tell(gfuncGetText(1868).arg(templateName));
      return {};
    }
    path = wordFromTemplate(source, folder);
    ok = !path.isEmpty();
    if (!ok) path = templateName;
  } else {
    tell(gfuncGetText(1860).arg(caption));
    return {};
  }
  if (ok) return path;
  tell(gfuncGetText(1861).arg(QFileInfo(path).fileName()), GFUNC::Error);
  return {};
}

// A link the user types for the document: only addresses that open without asking.
QString askLink(QWidget* parent) {
  bool ok = false;
  const QString text =
      QInputDialog::getText(parent, gfuncGetText(1862), gfuncGetText(1863) + u':', QLineEdit::Normal, {}, &ok).trimmed();
  if (!ok || text.isEmpty()) return {};
  const QUrl url(text, QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                        scheme == QLatin1String("mailto")))
    return text;
  tell(gfuncGetText(1864));
  return {};
}

}  // namespace

QObject* frmMain::mofuncGetCommandObject() const {
  return listPage_ ? GFUNC::gfuncGetProgramFolder(listPage_->currentNode()) : nullptr;
}

void frmMain::mprocAddObject() {
  QObject* folder = mofuncGetCommandObject();
  if (!folder) return;
  TOV::Obj added;
  if (!attempt([&] {
        QObject* objects = com::toObject(com::get(folder, members::folder::Objects));
        if (objects) added = TOV::Obj::borrowed(com::toObject(com::call(objects, members::most::collection::Add)));
        // A new employee starts from today as hire date, which every later save of an
        // employee needs; the window shows it, to be changed.
        if (!added.isNothing() && added.get(members::object::ObjectId).toInt() == kUserObject)
          added.put(members::TOVCUser::User::HireDate, QDateTime(QDate::currentDate(), QTime(0, 0)));
      }) ||
      added.isNothing())
    return;
  GPROC::gprocOpenObject(added, TOV::Obj::borrowed(folder), this, mbUserPermissions);
  refreshList(*this);
}

void frmMain::mprocOpenObject() {
  const std::vector<TOV::Obj> objects = selectedObjects(*this);
  if (objects.empty()) return;
  const bool handbookEntry = moCurrentProgram && moCurrentProgram->ProgramId == 22;
  TOV::Obj shown;
  if (!attempt([&] { shown = documentOf(objects.front(), moCurrentProgram); }) || shown.isNothing()) return;
  // A handbook's document is shown, not edited, from the handbook.
  GPROC::gprocOpenObject(shown, handbookEntry ? TOV::Obj() : TOV::Obj::borrowed(mofuncGetCommandObject()), this,
                         handbookEntry ? std::min(mbUserPermissions, 1) : mbUserPermissions);
  if (moCurrentProgram && moCurrentProgram->ProgramId == 27)
    attempt([&] { shown.call(members::TOVCNews::NewsItem::MarkAsRead); });
  refreshList(*this);
}

void frmMain::mprocAddVersion() {
  forEachSelected(*this, [](const TOV::Obj& d) {
    if (editable(d)) d.call(Document::AddVersion);
  });
}

void frmMain::mprocAddIssue() {
  forEachSelected(*this, [](const TOV::Obj& d) {
    if (editable(d)) d.call(Document::AddIssue);
  });
}

void frmMain::mprocRemoveVersion() {
  forEachSelected(*this, [](const TOV::Obj& d) {
    if (editable(d) && confirmed(gfuncGetText(1852).arg(titleOf(d)))) d.call(Document::DeleteVersion);
  });
}

void frmMain::mprocRemoveIssue() {
  forEachSelected(*this, [](const TOV::Obj& d) {
    if (editable(d) && confirmed(gfuncGetText(1853).arg(titleOf(d)))) d.call(Document::DeleteIssue);
  });
}

// A registration form whose workflow lacks mail texts goes on, with a warning: its approvers
// would not be told by mail.
namespace {
void warnOfWorkflowTexts(const TOV::Obj& d) {
  bool gap = false;
  attempt([&] {
    gap = com::has(d.get(), Document::DocumentType) && com::longOf(d.get(Document::DocumentType)) == 1 &&
          GFUNC::gfuncWorkflowTextsIncomplete(d.get());
  });
  if (gap) tell(gfuncGetText(1288), GFUNC::Information);
}
}  // namespace

void frmMain::mprocSendToApproval() {
  std::vector<TOV::Obj> docs;
  for (const TOV::Obj& d : selectedObjects(*this)) {
    warnOfWorkflowTexts(d);
    bool approvers = false;
    if (!attempt([&] { approvers = d.call(Document::ApproverExists).toBool(); })) continue;
    if (approvers) docs.push_back(d);
    else tell(gfuncGetText(1851).arg(titleOf(d)));
  }
  if (docs.empty() || !askDates(this, docs)) return;
  for (const TOV::Obj& d : docs) attempt([&] { d.call(Document::SendToApproval); });
  refreshList(*this);
}

void frmMain::mprocApprove() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  for (const TOV::Obj& d : docs) warnOfWorkflowTexts(d);
  if (docs.empty() || !askDates(this, docs) || !reauthenticated(this)) return;
  for (const TOV::Obj& d : docs) attempt([&] { d.call(Document::Approve, {false, false}); });
  refreshList(*this);
}

void frmMain::mprocStopApproval() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty() || !confirmed(gfuncGetText(1854))) return;
  // The notice speaks of every selected document: it shows only when none was refused.
  bool all = true;
  for (const TOV::Obj& d : docs) all = attempt([&] { d.call(Document::StopApproval); }) && all;
  if (all) tell(gfuncGetText(827), GFUNC::Information);
  refreshList(*this);
}

void frmMain::mprocSendToHistoric() {
  forEachSelected(*this, [](const TOV::Obj& d) { d.call(Document::SendToHist); }, gfuncGetText(1855));
}

void frmMain::mprocComments() { openSubList(*this, frmObjectList::Comments, mbUserPermissions); }
void frmMain::mprocActions() { openSubList(*this, frmObjectList::Actions, mbUserPermissions); }
void frmMain::mprocHistory() { openSubList(*this, frmObjectList::History, mbUserPermissions); }
// The approvers' rows are read-only here; each approver still signs his own row.
void frmMain::mprocApproval() { openSubList(*this, frmObjectList::Approvals, std::min(mbUserPermissions, 1)); }
void frmMain::mprocDocumentHandbooks() { openSubList(*this, frmObjectList::DocumentHandbooks, mbUserPermissions); }
void frmMain::mprocUserHandbooks() { openSubList(*this, frmObjectList::UserHandbooks, mbUserPermissions); }

void frmMain::mprocDocumentOpen(bool bReadOnly, bool bForm) {
  const std::vector<TOV::Obj> rows = selectedObjects(*this);
  for (const TOV::Obj& row : rows) {
    TOV::Obj d;
    if (!attempt([&] { d = documentOf(row, moCurrentProgram); }) || d.isNothing()) continue;
    const QString file = textOf(d, Document::DocumentFile);
    if (GFUNC::gfuncIsURL(file) || QUrl(file).scheme().size() > 1) {
      if (GPROC::gprocOpenLink(file) && bReadOnly) attempt([&] { d.call(Document::MarkAsRead); });
      continue;
    }
    if (!bReadOnly && !fileChangeable(d)) continue;
    // A registration form opens in the form designer whichever command opened it.
    const bool form = bForm || d.get(Document::DocumentType).toInt() == 1;
    // A read-only opening marks the document read once its file was opened.
    if (GPROC::gprocOpenDocumentFile(d, bReadOnly, form ? GPROC::Form : GPROC::NoForm))
      attempt([&] { d.call(Document::AddToFileHistory, {bReadOnly ? 0 : 1}); });
  }
  if (!rows.empty()) refreshList(*this);
}

void frmMain::mprocImport() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty() || !fileChangeable(docs.front())) return;
  const QString file = chooseFile(this, gfuncGetText(1865), false);
  if (file.isEmpty()) return;
  if (attempt([&] { docs.front().call(Document::Import, {file, false}); }))
    attempt([&] { docs.front().call(Document::AddToFileHistory, {4}); });
  refreshList(*this);
}

void frmMain::mprocExport() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty()) return;
  const QString stored = textOf(docs.front(), Document::DocumentFile);
  if (stored.trimmed().isEmpty()) {
    tell(gfuncGetText(292).replace(u'%', titleOf(docs.front())));
    return;
  }
  const QString source = GPROC::gfuncDocumentFilePath(stored);
  if (source.isEmpty() || !QFileInfo(source).isFile()) {
    tell(gfuncGetText(1760) + u' ' + stored);
    return;
  }
  const QString target = chooseFile(this, gfuncGetText(1866), true, QFileInfo(stored).fileName());
  if (target.isEmpty()) return;
  if (QFileInfo(target).absoluteFilePath() == QFileInfo(source).absoluteFilePath()) return;
  if (QFileInfo::exists(target)) QFile::remove(target);
  if (!QFile::copy(source, target)) tell(gfuncGetText(1867).arg(target), GFUNC::Error);
}

void frmMain::mprocRemove() {
  forEachSelected(
      *this,
      [](const TOV::Obj& d) {
        if (textOf(d, Document::DocumentFile).trimmed().isEmpty()) return;
        // The component forgets the file and removes it inside the documents folder once the
        // row is stored; the history records a removal that happened.
        d.call(Document::DocDelete);
        d.call(Document::AddToFileHistory, {3});
      },
      gfuncGetText(1856));
}

void frmMain::mprocNewDocument(const QString& sToolName, bool bForm, const QString& sTemplate) {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty()) return;
  const TOV::Obj& d = docs.front();
  if (!textOf(d, Document::DocumentFile).trimmed().isEmpty()) {
    tell(gfuncGetText(1859).arg(titleOf(d)));
    return;
  }
  if (!fileChangeable(d)) return;
  if (sToolName == QLatin1String("NewHyperlink")) {
    const QString link = askLink(this);
    if (!link.isEmpty()) attempt([&] { d.call(Document::Import, {link, true}); });
    refreshList(*this);
    return;
  }
  QTemporaryDir scratch;
  const QAction* tool = abMain_ ? abMain_->tool(sToolName) : nullptr;
  const QString caption = tool ? tool->text().remove(u'&') : sToolName;
  const QString file = scratch.isValid() ? makeNewFile(sToolName, caption, sTemplate, d, scratch.path()) : QString();
  if (file.isEmpty()) return;
  if (attempt([&] {
        d.call(Document::Import, {file, false});
        d.call(Document::AddToFileHistory, {2});
      }))
    GPROC::gprocOpenDocumentFile(d, false, bForm ? GPROC::Form : GPROC::NoForm);
  refreshList(*this);
}

void frmMain::mprocWorkflow(bool bReadOnly) {
  const std::vector<TOV::Obj> objects = selectedObjects(*this);
  if (objects.empty()) return;
  const TOV::Obj& form = objects.front();
  if (!bReadOnly && !editable(form)) return;
  attempt([&] {
    frmWorkflow dialog(this);
    dialog.setReadOnly(bReadOnly);
    dialog.mprocSetObject(form.get());
    dialog.mprocSetFolder(listPage_ ? listPage_->currentFolder() : nullptr);
    dialog.exec();
  });
  refreshList(*this);
}

void frmMain::mprocSignForReading() {
  const std::vector<TOV::Obj> docs = selectedObjects(*this);
  if (docs.empty() || !reauthenticated(this)) return;
  // The user is told what was signed: the signature is the handbooks' record of her reading,
  // not the list's read mark.
  QStringList signed_;
  for (const TOV::Obj& d : docs)
    if (attempt([&] { d.call(Document::SignOffRead); })) signed_ << textOf(d, Document::Name);
  refreshList(*this);
  if (!signed_.isEmpty()) tell(gfuncGetText(4840).arg(signed_.join(QStringLiteral("', '"))), GFUNC::Information);
}

// A news item answers to the documents' names as well (names match whatever their letter case).
void frmMain::mprocMarkAsRead() {
  forEachSelected(*this, [](const TOV::Obj& o) { o.call(Document::MarkAsRead); });
}

void frmMain::mprocMarkAsUnRead() {
  forEachSelected(*this, [](const TOV::Obj& o) { o.call(Document::MarkAsUnRead); });
}

void frmMain::mprocDelete() {
  if (!selectedObjects(*this).empty()) {
    // Each object's own Delete keeps its rules (a historic document, a data structure in use).
    // A user is retired, not removed: the row stays as a former employee, and the user is told.
    QStringList retired;
    forEachSelected(
        *this,
        [&retired](const TOV::Obj& o) {
          o.call(members::most::entry::Delete);
          if (o.get(members::object::ObjectId).toInt() == kUserObject) retired << textOf(o, members::most::entry::Name);
        },
        gfuncGetText(1857));
    for (const QString& name : retired) tell(gfuncGetText(4800).arg(name), GFUNC::Information);
    return;
  }
  QTreeWidgetItem* node = listPage_ ? listPage_->currentNode() : nullptr;
  frmFolders* folders = listPage_ ? listPage_->folders() : nullptr;
  QObject* folder = mofuncGetCommandObject();
  // A program's root is not a folder of its own.
  if (!node || !node->parent() || !folders || !folder) return;
  if (!confirmed(gfuncGetText(1858).arg(node->text(0)))) return;
  if (!attempt([&] { com::call(folder, members::most::folder::Delete); })) return;
  QTreeWidgetItem* parent = node->parent();
  listPage_->forgetNodes();
  listPage_->setFolders(folders);
  delete node;
  folders->TreeViewControl()->setCurrentItem(parent);
  folders->tvwMain_NodeClick(parent);
}

void frmMain::mprocRename() {
  QTreeWidgetItem* node = listPage_ ? listPage_->currentNode() : nullptr;
  frmFolders* folders = listPage_ ? listPage_->folders() : nullptr;
  if (!node || !folders) return;
  // The panel edits the label in its active tree and saves the name typed.
  QTreeWidget* tree = folders->TreeViewControl();
  tree->setCurrentItem(node);
  folders->mprocStartLabelEdit(tree);
}

QObject* frmMain::mofuncGetSelectedObject() const {
  const std::vector<TOV::Obj> rows = selectedObjects(*this);
  return rows.empty() ? nullptr : rows.front().get();
}

// The objects of the list: new, open, delete, versions and issues, approval, reading, document files.
std::span<const MainCommand> objectCommands() {
  static const MainCommand table[] = {
      {"Delete", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
      {"DeleteFromHistoric", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
      {"NewObject", "mprocAddObject", [](frmMain& w) { w.mprocAddObject(); }},
      {"NewDocument", "mprocAddObject", [](frmMain& w) { w.mprocAddObject(); }},
      {"Rename", "mprocRename", [](frmMain& w) { w.mprocRename(); }},
      {"Open", "mprocOpenObject", [](frmMain& w) { w.mprocOpenObject(); }},
      {"Comments", "mprocComments", [](frmMain& w) { w.mprocComments(); }},
      {"Actions", "mprocActions", [](frmMain& w) { w.mprocActions(); }},
      {"History", "mprocHistory", [](frmMain& w) { w.mprocHistory(); }},
      {"DocumentHandbooks", "mprocDocumentHandbooks", [](frmMain& w) { w.mprocDocumentHandbooks(); }},
      {"UserHandbooks", "mprocUserHandbooks", [](frmMain& w) { w.mprocUserHandbooks(); }},
      {"AddVersion", "mprocAddVersion", [](frmMain& w) { w.mprocAddVersion(); }},
      {"RemoveVersion", "mprocRemoveVersion", [](frmMain& w) { w.mprocRemoveVersion(); }},
      {"AddIssue", "mprocAddIssue", [](frmMain& w) { w.mprocAddIssue(); }},
      {"RemoveIssue", "mprocRemoveIssue", [](frmMain& w) { w.mprocRemoveIssue(); }},
      {"StopApproval", "mprocStopApproval", [](frmMain& w) { w.mprocStopApproval(); }},
      {"Approve", "mprocApprove", [](frmMain& w) { w.mprocApprove(); }},
      {"SendToHistoric", "mprocSendToHistoric", [](frmMain& w) { w.mprocSendToHistoric(); }},
      {"Approval", "mprocApproval", [](frmMain& w) { w.mprocApproval(); }},
      {"SendToApproval", "mprocSendToApproval", [](frmMain& w) { w.mprocSendToApproval(); }},
      {"MarkAsRead", "mprocMarkAsRead", [](frmMain& w) { w.mprocMarkAsRead(); }},
      {"MarkAsUnread", "mprocMarkAsUnRead", [](frmMain& w) { w.mprocMarkAsUnRead(); }},
      {"DocumentImport", "mprocImport", [](frmMain& w) { w.mprocImport(); }},
      {"DocumentExport", "mprocExport", [](frmMain& w) { w.mprocExport(); }},
      {"DocumentRemove", "mprocRemove", [](frmMain& w) { w.mprocRemove(); }},
      {"DocumentOpen", "mprocDocumentOpen", [](frmMain& w) { w.mprocDocumentOpen(false, false); }},
      {"SignForReading", "mprocSignForReading", [](frmMain& w) { w.mprocSignForReading(); }},
      {"DocumentRead", "mprocDocumentOpen", [](frmMain& w) { w.mprocDocumentOpen(true, false); }},
      {"NewHTML", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewHTML"), false, QString()); }},
      {"NewRTF", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewRTF"), false, QString()); }},
      {"NewWordDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewWordDoc"), false, QString()); }},
      {"NewExcelDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewExcelDoc"), false, QString()); }},
      {"NewPowerPointDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewPowerPointDoc"), false, QString()); }},
      {"NewTextDoc", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewTextDoc"), false, QString()); }},
      {"NewHyperlink", "mprocNewDocument", [](frmMain& w) { w.mprocNewDocument(QStringLiteral("NewHyperlink"), false, QString()); }},
      {"RemoveDocument", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
      {"RemoveUser", "mprocDelete", [](frmMain& w) { w.mprocDelete(); }},
      {"Remove", "mprocRemove", [](frmMain& w) { w.mprocRemove(); }},
      {"Workflow", "mprocWorkflow", [](frmMain& w) { w.mprocWorkflow(false); }},
      {"WorkflowRead", "mprocWorkflow", [](frmMain& w) { w.mprocWorkflow(true); }},
  };
  return table;
}
