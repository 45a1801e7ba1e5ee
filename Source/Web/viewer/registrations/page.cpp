// TOVMain's registration form page: the "DA" page with REGATT (a registration form, filled by
// the forms engine, for a new registration, a draft, an approval step, a rework, a read-only
// display or the continuation of a dynamic registration) and with EEXPORT (a row as a
// workbook). Before any row is shown the folder's right is tested, and so is the user's relation
// to the row: only a row that one of the user's lists would show is opened. The export is
// written into a folder of its own and served once, to the session that made it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>

#include "Source/Web/host/link.h"
#include "Source/Web/host/site.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/rights.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/members/TOVCDataAnalysis/Registration.h"
#include "client/common/members/TOVCDataAnalysis/Registrations.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/fulltext/text_decoding.h"
#include "platform/html/document.h"
#include "platform/schema/installation.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;
namespace Documents = members::TOVCDocument::Documents;
namespace DocumentFolder = members::TOVCDocument::Folder;
namespace DocumentFolders = members::TOVCDocument::Folders;
namespace Permission = members::TOVCPermission::Permission;
namespace Registration = members::TOVCDataAnalysis::Registration;
namespace Registrations = members::TOVCDataAnalysis::Registrations;

namespace {

constexpr std::uint8_t kRegistrationsModule = 99;
constexpr std::int16_t kTextFileMissing = 778;
constexpr std::int16_t kTextDisabledFolder = 1029;
constexpr std::int16_t kTextNoWorkflowAccess = 1128;
constexpr std::int16_t kTextNoValidForm = 1176;
constexpr std::int16_t kTextProcessedByApprover = 1219;
constexpr std::int16_t kTextProcessed = 1221;
constexpr std::int16_t kTextNotResponsible = 1222;
constexpr std::int16_t kTextNotApprover = 1223;
// The viewer's own: an export that failed, a form's file that cannot be read.
constexpr std::int16_t kTextExportFailed = 1721;
constexpr std::int16_t kTextFormFileUnreadable = 1772;

// How long an export that was never fetched is kept.
constexpr qint64 kExportLifetimeSeconds = 3600;
const QString kExportValue = u"RegistrationExport"_s;
const QString kExportFolderPrefix = u"export-"_s;

bool isBareName(const QString& name) {
  return !name.isEmpty() && name != u"." && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..") &&
         !name.contains(QChar(u'\0'));
}

// The page answers a registration view with a form of its own.
bool isFormView(std::int16_t view) {
  switch (view) {
    case regkind::Forms:
    case regkind::Mine:
    case regkind::MyDrafts:
    case regkind::AwaitingMe:
    case regkind::ApprovedByMe:
    case regkind::RejectedByMe:
    case regkind::Rejected:
    case regkind::Dynamic:
    case regkind::Completed: return true;
    default: return false;
  }
}

std::int32_t column(const ado::Recordset& row, const char* name) {
  const QString n = QString::fromLatin1(name);
  return FieldExists(row, n) ? com::longOf(row.value(n)) : 0;
}

// The designer's helpers of a date field, written as inline handlers that the page's policy
// never runs, become the attributes that registration.js reads; the body's own tag goes.
QString designedForm(const QString& filled) {
  static const QRegularExpression today(
      uR"(InsertToday\(\s*(?:this|document\.all\.([A-Za-z_][A-Za-z0-9_]*)|document\.getElementById\(\s*['"]([A-Za-z_][A-Za-z0-9_]*)['"]\s*\))\s*\))"_s);
  static const QRegularExpression calendar(
      uR"(popUpCalendar\(\s*this\s*,\s*document\.all\.([A-Za-z_][A-Za-z0-9_]*)\s*,\s*'([^']*)')"_s);
  static const char* const kHandlers[] = {"onclick", "ondblclick", "onchange", "onblur", "onfocus", "onkeydown",
                                          "onkeyup", "onkeypress", "onmouseover", "onmouseout", "onmousedown",
                                          "onmouseup", "oninput", "onselect"};
  const std::shared_ptr<html::Document> doc = html::Document::load(filled);
  const html::Node body = doc->body();
  if (!body) return {};
  std::function<void(const html::Node&)> walk = [&](const html::Node& parent) {
    for (html::Node n : parent.children()) {
      for (const char* event : {"ondblclick", "onclick"}) {
        const QString handler = n.getAttribute(QString::fromLatin1(event));
        if (handler.isEmpty()) continue;
        const QString on = QString::fromLatin1(event + 2);
        if (const auto m = today.match(handler); m.hasMatch()) {
          n.setAttribute(u"data-jx-today"_s, m.captured(1).isEmpty() ? m.captured(2) : m.captured(1));
          n.setAttribute(u"data-jx-event"_s, on);
        } else if (const auto c = calendar.match(handler); c.hasMatch()) {
          n.setAttribute(u"data-jx-calendar"_s, c.captured(1));
          n.setAttribute(u"data-jx-format"_s, c.captured(2));
          n.setAttribute(u"data-jx-event"_s, on);
        }
      }
      for (const char* handler : kHandlers) n.removeAttribute(QString::fromLatin1(handler));
      walk(n);
    }
  };
  walk(body);
  QString out;
  for (const html::Node& n : body.childNodes()) out += n.outerHtml();
  return out;
}

}  // namespace

void RegistrationPages::clearRegistrationContext() {
  for (const char* name : {"RegistrationFolder", "RegistrationDataStructure", "RegistrationSeqNumber", "RegistrationParent",
                           "RegistrationView"})
    if (ctx_.session.number(QString::fromLatin1(name)) != 0 || !ctx_.session.contains(QString::fromLatin1(name)))
      ctx_.session.set(QString::fromLatin1(name), 0);
  if (!session().get(sv::RegistrationContext).isEmpty()) session().set(sv::RegistrationContext, QString());
}

// A new mark for the form shown now: its post must carry it back.
QString RegistrationPages::newContextMark() {
  const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
  return QString::number(a, 16).rightJustified(16, u'0') + QString::number(b, 16).rightJustified(16, u'0');
}

// The form's file, read for the page or the save: a bare name in the documents folder of the
// session's database. False with the page's answer (a redirect to a form kept as a link, or the
// message) when there is none to fill.
bool RegistrationPages::registrationMarkup(RegistrationPage& p, QString& markup, FilePage& page) {
  const QString file = com::textOf(com::get(p.form, Document::DocumentFile)).trimmed();
  if (Main::gfuncIsHyperlink(file)) {
    // A form kept as a link opens there, as the stored link of any document does.
    QString target = file;
    target.replace(u' ', u"%20"_s);
    if (ctx_.response.redirectToStoredLink(target)) {
      page.redirected = true;
      return false;
    }
    page.html = Main::gfuncErrorParagraph(text(kTextNoValidForm));
    return false;
  }
  if (!isBareName(file) || !file.contains(u".htm", Qt::CaseInsensitive)) {
    page.html = Main::gfuncErrorParagraph(text(kTextNoValidForm));
    return false;
  }
  const QString path = web::Site(session().get(sv::Location) + u'/' + QLatin1String(schema::kDocumentsFolder)).path(file);
  QFile f(path);
  // The name, never the folder it was looked for in.
  page.formFile = file;
  if (path.isEmpty() || !QFileInfo(path).isFile()) {
    page.html = Main::gfuncErrorParagraph(text(kTextFileMissing).replace(u'%', file));
    return false;
  }
  if (!f.open(QIODevice::ReadOnly)) {
    m.log(u"The form's file "_s + file + u" cannot be read: "_s + f.errorString());
    page.html = Main::gfuncErrorParagraph(text(kTextFormFileUnreadable).replace(u"%1"_s, file));
    return false;
  }
  markup = fulltext::detail::decodeTextFile(f.readAll());
  page.formFile.clear();
  return true;
}

// The form filled by the forms engine for the page's view: a new registration's, or the row's.
QString RegistrationPages::fillRegistrationForm(RegistrationPage& p, const QString& markup) {
  const QVariant app = QVariant::fromValue(m.entryObjects.goDataAnalysisApplication.get());
  if (p.view == regkind::Forms || !p.registration)
    return com::textOf(com::call(p.form, Document::UpdateRegistrationForm,
                                 {QVariant::fromValue<QObject*>(nullptr), markup, QString(), p.view}));
  return com::textOf(com::call(
      p.form, Document::UpdateRegistrationForm,
      {QVariant::fromValue(p.registration.get()), markup,
       Main::gfuncAttachmentsFolder(session().get(sv::DatabaseName)), p.view, std::int32_t(0), p.structure, app}));
}

// The folder (a registration folder the user may read), its form and its data structure: the
// folder's own valid form, or the page's form when the folder lists none; a data structure of
// the folder. False for anything else.
bool RegistrationPages::findRegistrationPlace(RegistrationPage& p) {
  if (p.folder <= 0 || m.rights().folderLevel(kRegistrationsModule, p.folder) <= 0) return false;
  m.entryObjects.setupOnce(m.entryObjects.goDocumentApplication, &EntryObjects::SetupDocuments);
  p.folders = m.gofuncCreateObject(QLatin1String(DocumentFolders::kProgId), {});
  QObject* folder = com::toObject(com::call(need(p.folders), DocumentFolders::FindFolder, {p.folder}));
  if (!folder) return false;
  p.folderType = std::uint8_t(com::longOf(com::get(folder, DocumentFolder::FolderType)));
  if (p.folderType != 1 && p.folderType != 2) return false;
  p.enabled = com::boolOf(com::get(folder, DocumentFolder::RegistrationEnabled));
  QObject* documents = need(com::toObject(com::get(folder, DocumentFolder::Objects)));
  com::call(documents, Documents::View, {QVariant::fromValue(m.entryObjects.goDocumentApplication.get())});
  p.form = com::toObject(com::call(folder, DocumentFolder::GetForm));
  const auto ofFolder = [&](QObject* d, int type) {
    return d && com::longOf(com::get(d, Document::DocumentType)) == type && com::longOf(com::get(d, Document::Folder)) == p.folder;
  };
  if (!p.form) {
    const std::optional<std::int32_t> own = recordNumberOf(msSeqNumber);
    if (!own) return false;
    const std::unique_ptr<QObject> all = m.gofuncCreateObject(QLatin1String(Documents::kProgId), {});
    p.formOwner.reset(com::toObject(com::call(need(all), Documents::FindObject, {*own})));
    if (p.formOwner) p.formOwner->setParent(nullptr);
    if (!ofFolder(p.formOwner.get(), 1)) return false;
    p.form = p.formOwner.get();
  }
  p.formSeq = com::longOf(com::get(p.form, Document::SeqNumber));
  if (p.structure == 0) {
    QObject* structure = com::toObject(com::call(folder, DocumentFolder::GetDataStructure));
    if (structure) p.structure = com::longOf(com::get(structure, Document::SeqNumber));
  } else {
    const std::unique_ptr<QObject> all = m.gofuncCreateObject(QLatin1String(Documents::kProgId), {});
    const std::unique_ptr<QObject> structure(com::toObject(com::call(need(all), Documents::FindObject, {p.structure})));
    if (structure) structure->setParent(nullptr);
    if (!ofFolder(structure.get(), 2)) return false;
  }
  p.w = workflowOf(p.form);
  return true;
}

// The row REGSEQ of the folder's data table under the data structure's views.
bool RegistrationPages::findRegistrationRow(RegistrationPage& p) {
  if (p.seq <= 0 || p.structure <= 0) return false;
  std::int32_t folder = p.folder, structure = p.structure;
  m.entryObjects.SetupDataAnalysis(folder, structure);
  p.registrations = m.gofuncCreateObject(QLatin1String(Registrations::kProgId), {});
  p.registration.reset(com::toObject(
      com::call(need(p.registrations), Registrations::FindObject, {QVariant::fromValue(m.entryObjects.goDataAnalysisApplication.get()), p.seq})));
  if (!p.registration) return false;
  p.registration->setParent(nullptr);
  const com::Variant rs = com::call(p.registration.get(), Registration::GetRecordset, {QVariant::fromValue(m.entryObjects.goDataAnalysisApplication.get())});
  p.row = rowsOf(rs);
  return p.row && !p.row->Eof() && column(*p.row, "SeqNumber") == p.seq;
}

// Whether one of the user's lists shows the row.
bool RegistrationPages::rowVisible(RegistrationPage& p, std::int16_t kind) {
  const std::int32_t user = qint32(session().get(sv::UserNo));
  const auto of = [&](std::int16_t k) {
    if (k == regkind::AwaitingMe) {
      return p.w.approverStepUser && IsUserApprover(p.form, column(*p.row, "JXStep")) &&
             rowOfKind(k, *p.row, user, p.w, approverNotifyColumns(p.form));
    }
    return rowOfKind(k, *p.row, user, p.w, {});
  };
  if (kind != 0) return of(kind);
  for (std::int16_t k : {regkind::Mine, regkind::MyDrafts, regkind::AwaitingMe, regkind::ApprovedByMe,
                         regkind::RejectedByMe, regkind::Rejected, regkind::Completed})
    if (of(k)) return true;
  return false;
}

// The row (or the form) as the view opens it to the session's user; false when `page` holds what
// is shown in its place (a refusal, or the export of the row).
bool RegistrationPages::registrationAccess(RegistrationPage& p, bool withRow, FilePage& page) {
  const std::int32_t user = qint32(session().get(sv::UserNo));
  const auto alone = [&](std::int16_t message) {
    page.alone = true;
    QString t = text(message);
    if (message == kTextNotResponsible) t.replace(u"%1"_s, session().get(sv::UserName));
    page.html = Main::gfuncInformationParagraph(t);
    return false;
  };
  if (p.exportRow) {
    if (!rowVisible(p, 0)) {
      page.html = m.neutralPage();
      return false;
    }
    page = exportRegistration(p);
    return false;
  }
  // The user's relation to the row, or to the form for a new registration.
  const bool active = withRow && column(*p.row, "JXActive") != 0;
  switch (p.view) {
    case regkind::Forms:
      if (!p.w.firstStepUser) {
        page.html = Main::gfuncErrorParagraph(text(kTextNoWorkflowAccess));
        return false;
      }
      if (!p.enabled) {
        const std::unique_ptr<QObject> permission = m.gofuncCreateObject(QLatin1String(Permission::kProgId), {});
        com::put(need(permission), Permission::ConnectionString, session().get(sv::ConnectionString));
        com::put(permission.get(), Permission::CurrentUser, user);
        if (!com::call(permission.get(), Permission::IsMemberOfRegistrationTest).toBool()) {
          page.html = Main::gfuncErrorParagraph(text(kTextDisabledFolder));
          return false;
        }
      }
      break;
    case regkind::Mine:
      if (!rowVisible(p, regkind::Mine) && !rowVisible(p, regkind::Completed)) {
        page.html = m.neutralPage();
        return false;
      }
      break;
    case regkind::ApprovedByMe:
    case regkind::RejectedByMe:
    case regkind::Completed:
      if (!rowVisible(p, p.view)) {
        page.html = m.neutralPage();
        return false;
      }
      break;
    case regkind::MyDrafts:
      if (column(*p.row, "JXCreatedBySeqNumber") != user || column(*p.row, "JXDraft") == 0) {
        page.html = m.neutralPage();
        return false;
      }
      // A draft that a later row replaced is no draft to edit.
      if (!active) return alone(kTextProcessed);
      break;
    case regkind::AwaitingMe:
      if (!active) return alone(kTextProcessedByApprover);
      if (!IsUserApprover(p.form, column(*p.row, "JXStep")) ||
          !rowOfKind(regkind::AwaitingMe, *p.row, user, p.w, approverNotifyColumns(p.form))) {
        if (column(*p.row, "JXStatus") != 1 || column(*p.row, "JXDraft") != 0) return alone(kTextProcessedByApprover);
        return alone(kTextNotApprover);
      }
      break;
    case regkind::Rejected:
      if (!active) return alone(kTextProcessed);
      if (column(*p.row, "JXResponsible") != user) return alone(kTextNotResponsible);
      if (column(*p.row, "JXStatus") != 2 || column(*p.row, "JXDraft") != 0) return alone(kTextProcessed);
      break;
    case regkind::Dynamic:
      if (p.folderType != 2 || !p.w.firstStepUser || !rowVisible(p, regkind::Dynamic) ||
          column(*p.row, "JXDynamicParent") != p.parent) {
        page.html = m.neutralPage();
        return false;
      }
      break;
  }
  return true;
}

FilePage RegistrationPages::registrationFilePage() {
  FilePage page;
  clearRegistrationContext();
  RegistrationPage p;
  try {
    if (m.url().GetRegistrationAttachmentFromURL()) p.view = m.url().GetRegistrationViewFromURL();
    if (p.view == 0) p.view = regkind::Forms;
    p.exportRow = m.url().GetExportToExcelFromURL();
    p.folder = m.url().GetRegistrationFolderFromURL();
    p.structure = m.url().GetRegistrationDataStructureFromURL();
    p.seq = m.url().GetRegistrationSeqNumberFromURL();
    p.parent = m.url().GetRegistrationParentFromURL();
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the registration in the address:" << e.description();
    page.html = m.neutralPage();
    return page;
  }
  // A view without a page of its own (50 among them) shows nothing.
  if (!p.exportRow && !isFormView(p.view)) return page;
  if (!findRegistrationPlace(p)) {
    page.html = m.neutralPage();
    return page;
  }
  const bool withRow = p.exportRow || p.view > regkind::Forms;
  if (withRow && !findRegistrationRow(p)) {
    page.html = m.neutralPage();
    return page;
  }
  if (!registrationAccess(p, withRow, page)) return page;
  const std::int32_t user = qint32(session().get(sv::UserNo));

  // Opened by the session's user: the form's read mark, and its file put back when it is secured.
  com::call(p.form, Document::MarkAsRead);
  if (ctx_.application()->flag(u"SecureDocuments"_s)) com::call(p.form, Document::UpdateAttachment);
  m.refreshCounters();

  QString markup;
  if (!registrationMarkup(p, markup, page)) return page;

  // The context that the save reads back (and checks again): the form, the row and the view,
  // the user, and a mark of this showing that the form posts back.
  session().set(sv::RegistrationForm, p.formSeq);
  const bool editable = p.view == regkind::Forms || p.view == regkind::MyDrafts || p.view == regkind::AwaitingMe ||
                        p.view == regkind::Rejected || p.view == regkind::Dynamic;
  if (editable) {
    session().set(sv::RegistrationFolder, p.folder);
    session().set(sv::RegistrationDataStructure, p.structure);
    if (p.view == regkind::Dynamic)
      session().set(sv::RegistrationParent, p.parent);
    else if (p.view != regkind::Forms)
      session().set(sv::RegistrationSeqNumber, p.seq);
    session().set(sv::RegistrationView, p.view);
    session().set(sv::RegistrationUser, user);
    session().set(sv::RegistrationContext, newContextMark());
  }
  const QString filled = fillRegistrationForm(p, markup);
  const Html form = Html::trusted(designedForm(filled));
  if (!editable) {
    page.html = form + BuildRegistrationButtonPanel(regkind::Mine, 0) + dynamicApprovalForm(p);
    return page;
  }
  page.html = BuildCalendarScript() + BuildInsertTodayScript() + BuildValidationScript() +
              BuildRegistrationFormElement() + form +
              BuildRegistrationButtonPanel(p.view, p.view == regkind::Forms ? 0 : column(*p.row, "JXStep"));
  return page;
}

// ---------------------------------------------------------------- the export

// The row as a workbook in a folder of its own among the database's temporary documents; the
// session keeps where, and the browser is sent to fetch it once.
FilePage RegistrationPages::exportRegistration(RegistrationPage& p) {
  FilePage page;
  const QString temporary =
      session().get(sv::Location) + u'/' + QLatin1String(schema::kTemporaryDocumentsFolder);
  // Exports nobody fetched go after an hour.
  const QDateTime now = QDateTime::currentDateTime();
  for (const QFileInfo& old :
       QDir(temporary).entryInfoList({kExportFolderPrefix + u'*'}, QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks))
    if (old.lastModified().secsTo(now) > kExportLifetimeSeconds) QDir(old.absoluteFilePath()).removeRecursively();
  dropPendingExport();

  QString base = Main::gfuncGetBaseName(com::textOf(com::get(p.form, Document::DocumentFile)));
  if (!isBareName(base)) base = u"registration"_s;
  const QString name = base + u'-' + QString::number(p.seq) + u".xlsx"_s;
  const quint64 a = QRandomGenerator::system()->generate64(), b = QRandomGenerator::system()->generate64();
  const QString token = QString::number(a, 16).rightJustified(16, u'0') + QString::number(b, 16).rightJustified(16, u'0');
  const QString folder = temporary + u'/' + kExportFolderPrefix + token;
  try {
    if (!QDir().mkpath(folder)) throw com::Error::runtime(75, u"The export folder cannot be made"_s);
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    m.log(u"--------  BuildWorkspace Start ExportRegistration2Excel ------"_s);
    com::call(p.registration.get(), Registration::ExportRegistration2Excel,
              {QVariant::fromValue(m.entryObjects.goDataAnalysisApplication.get()), folder + u'/' + name});
    m.log(u"--------  BuildWorkspace End ExportRegistration2Excel ------\n"_s);
  } catch (const com::Error& e) {
    QDir(folder).removeRecursively();
    m.log(u"ExportRegistration2Excel: "_s + e.description());
    page.html = Main::gfuncErrorParagraph(text(kTextExportFailed));
    return page;
  }
  ctx_.session.set(kExportValue, token + u'/' + name);
  page.redirected = ctx_.response.redirect(Main::gfuncTemporaryDocumentsURL(name, session().get(sv::DatabaseName)));
  return page;
}

void RegistrationPages::dropPendingExport() {
  const QString pending = ctx_.session.text(kExportValue);
  if (pending.isEmpty()) return;
  const QString token = pending.section(u'/', 0, 0);
  static const QRegularExpression hex(u"^[0-9a-f]{32}$"_s);
  if (hex.match(token).hasMatch())
    QDir(session().get(sv::Location) + u'/' + QLatin1String(schema::kTemporaryDocumentsFolder) + u'/' +
         kExportFolderPrefix + token)
        .removeRecursively();
  ctx_.session.set(kExportValue, QString());
}

bool RegistrationPages::exportRespond() {
  const QStringList parts = ctx_.request.path.split(u'/');
  if (parts.size() != 5 || parts.at(3).compare(QLatin1String(schema::kTemporaryDocumentsFolder), Qt::CaseInsensitive) != 0)
    return false;
  // The host has set 404: every refusal leaves it.
  if (!session().get(sv::Online) || parts.at(2).compare(session().get(sv::DatabaseName), Qt::CaseInsensitive) != 0)
    return true;
  const QString pending = ctx_.session.text(kExportValue);
  const QString token = pending.section(u'/', 0, 0);
  const QString name = pending.section(u'/', 1);
  static const QRegularExpression hex(u"^[0-9a-f]{32}$"_s);
  if (!hex.match(token).hasMatch() || !isBareName(name) || parts.at(4) != name) return true;
  const QString folder = session().get(sv::Location) + u'/' + QLatin1String(schema::kTemporaryDocumentsFolder) + u'/' +
                         kExportFolderPrefix + token;
  // Opened before it goes: served once, the file and its folder go, whatever comes of the answer.
  const QString path = web::Site(folder).path(name);
  const bool opened = QFileInfo(path).size() > 0 && ctx_.response.setFileBody(path);
  dropPendingExport();
  if (!opened) return true;
  ctx_.response.setStatus(200);
  ctx_.response.setContentType(u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
  QString ascii;
  for (QChar c : name) ascii += c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\' ? c : u'_';
  ctx_.response.setHeader(u"Content-Disposition"_s,
                          u"attachment; filename=\""_s + ascii + u"\"; filename*=UTF-8''"_s + web::Link::encode(name));
  ctx_.response.setHeader(u"Cache-Control"_s, u"private, no-store"_s);
  return true;
}

}  // namespace TOVViewer
