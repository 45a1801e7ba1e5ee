// The document files: the "DA" page, which opens the file of the document msSeqNumber
// (after its read mark), and the download of data/<database>/documents/<file>. The document is
// found by its number and its stored file or hyperlink is used; the address's AF is only a hint
// that must name that file. A file is a bare name inside the documents folder of the session's
// database; a redirect goes to the download address or to a hyperlink stored in the row, never
// to a value of the request.
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringDecoder>

#include "Source/Web/host/link.h"
#include "Source/Web/host/site.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/registrations/registrations.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/TOVCDataAnalysis/rowstore.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/fulltext/text_decoding.h"
#include "platform/schema/installation.h"
#include "Source/Web/viewer/requestlog.h"

namespace TOVViewer {

using namespace Qt::StringLiterals;
using web::Html;
namespace Document = members::TOVCDocument::Document;

namespace {

constexpr std::int16_t kTextFileMissing = 778;
// The viewer's own: an empty address.
constexpr std::int16_t kTextInvalidUrl = 1737;

// A file name that may be looked for in its folder: not empty, no separator of either kind, no
// "..", no NUL.
bool isBareName(const QString& name) {
  return !name.isEmpty() && name != u"." && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(u"..") &&
         !name.contains(QChar(u'\0'));
}

// How a document's file is sent, by its extension.
struct FileType {
  const char* extension;
  const char* contentType;
  bool inlineShown;  // opened in the browser; any other type is offered as an attachment
  bool text;         // the charset is named: UTF-8, or Windows-1252 for bytes that are not UTF-8
};
constexpr FileType kFileTypes[] = {
    {"pdf", "application/pdf", true, false},
    {"doc", "application/msword", false, false},
    {"docx", "application/vnd.openxmlformats-officedocument.wordprocessingml.document", false, false},
    {"xls", "application/vnd.ms-excel", false, false},
    {"xlsx", "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet", false, false},
    {"ppt", "application/vnd.ms-powerpoint", false, false},
    {"pptx", "application/vnd.openxmlformats-officedocument.presentationml.presentation", false, false},
    {"odt", "application/vnd.oasis.opendocument.text", false, false},
    {"ods", "application/vnd.oasis.opendocument.spreadsheet", false, false},
    {"rtf", "application/rtf", false, false},
    {"txt", "text/plain", true, true},
    {"htm", "text/html", true, true},
    {"html", "text/html", true, true},
    {"tif", "image/tiff", false, false},
    {"tiff", "image/tiff", false, false},
    {"png", "image/png", true, false},
    {"jpg", "image/jpeg", true, false},
    {"jpeg", "image/jpeg", true, false},
    {"gif", "image/gif", true, false},
};
constexpr FileType kOtherFile{"", "application/octet-stream", false, false};

const FileType& typeOf(const QString& fileName) {
  const QString extension = QFileInfo(fileName).suffix().toLower();
  for (const FileType& t : kFileTypes)
    if (extension == QLatin1String(t.extension)) return t;
  return kOtherFile;
}

// Whether the file's bytes are UTF-8, read in pieces (a character may span two of them).
bool isUtf8File(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) return false;
  QStringDecoder utf8(QStringDecoder::Utf8);
  QByteArray block(64 * 1024, Qt::Uninitialized);
  for (qint64 n; (n = f.read(block.data(), block.size())) > 0;) {
    (void)utf8(QByteArrayView(block.constData(), n));
    if (utf8.hasError()) return false;
  }
  (void)utf8(QByteArrayView());  // a character cut off at the end
  return !utf8.hasError();
}

// The type of a file sent, with the charset of a text.
QString contentTypeOf(const FileType& type, const QString& path) {
  QString contentType = QString::fromLatin1(type.contentType);
  if (type.text) contentType += isUtf8File(path) ? u"; charset=utf-8"_s : u"; charset=windows-1252"_s;
  return contentType;
}

// The file name for Content-Disposition: a plain ASCII fallback and the UTF-8 name.
QString disposition(bool inlineShown, const QString& fileName) {
  QString ascii;
  for (QChar c : fileName) ascii += c.unicode() >= 0x20 && c.unicode() < 0x7f && c != u'"' && c != u'\\' ? c : u'_';
  return (inlineShown ? u"inline"_s : u"attachment"_s) + u"; filename=\""_s + ascii + u"\"; filename*=UTF-8''"_s +
         web::Link::encode(fileName);
}

// The path of a bare file name in the documents folder of the session's database; empty for any
// other name and for a path that, links resolved, would lie outside the folder.
QString documentsPath(const QString& location, const QString& file) {
  if (!isBareName(file)) return {};
  return web::Site(location + u'/' + QLatin1String(schema::kDocumentsFolder)).path(file);
}

}  // namespace

Html DetailPages::ShowDocumentFile() {
  if (!rq_.filePage) rq_.filePage = documentFilePage();
  return rq_.filePage->html;
}

FilePage DetailPages::documentFilePage() {
  FilePage page;
  // Registration forms and their export have pages of their own.
  bool registration = false;
  try {
    registration = url().GetRegistrationAttachmentFromURL() || url().GetExportToExcelFromURL();
  } catch (const com::Error& e) {
    qCDebug(lcRequest).noquote() << "the attachment or export in the address:" << e.description();
    page.html = m.neutralPage();
    return page;
  }
  if (registration) return RegistrationPages(m).registrationFilePage();
  const std::optional<std::int32_t> seq = recordNumberOf(msSeqNumber);
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  if (!seq || !m.mayReadDocument(*seq, owner, doc)) {
    page.html = m.neutralPage();
    return page;
  }
  const QString file = com::textOf(com::get(doc, Document::DocumentFile)).trimmed();
  const bool hyperlink = Main::gfuncIsHyperlink(file);
  const QString database = session().get(sv::DatabaseName);
  const QString url = hyperlink ? file : Main::gfuncDocumentsURL(file, database);
  // AF, when given, names this document's own file; anything else opens nothing.
  const QString hint = ViewerPart::url().GetAttachedFileFromURL();
  const QString plainUrl = u"data/"_s + database + u'/' + QLatin1String(schema::kDocumentsFolder) + u'/' + file;
  if (!hint.isEmpty() && hint != url && hint != plainUrl && hint != file) {
    page.html = m.neutralPage();
    return page;
  }
  // Opened by the session's user: the read mark, and a secured file put back on disk.
  com::call(doc, Document::MarkAsRead);
  if (ctx_.application()->flag(u"SecureDocuments"_s)) com::call(doc, Document::UpdateAttachment);
  m.refreshCounters();
  for (const char* name :
       {"RegistrationFolder", "RegistrationDataStructure", "RegistrationSeqNumber", "RegistrationParent"})
    ctx_.session.set(QString::fromLatin1(name), 0);
  if (file.isEmpty()) {
    page.html = Main::gfuncErrorParagraph(text(kTextInvalidUrl));
    return page;
  }
  if (hyperlink) {
    // An address without a scheme ("www.example.org") is a web address.
    QString target = file;
    target.replace(u' ', u"%20"_s);
    if (!target.contains(u"://") && !target.startsWith(u"mailto:", Qt::CaseInsensitive)) target.prepend(u"http://"_s);
    if (ctx_.response.redirectToStoredLink(target)) {
      page.redirected = true;
      return page;
    }
    page.html = Main::gfuncErrorParagraph(text(kTextInvalidUrl));
    return page;
  }
  const QString path = documentsPath(session().get(sv::Location), file);
  if (path.isEmpty()) {
    page.html = m.neutralPage();
    return page;
  }
  if (!QFileInfo(path).isFile()) {
    // The name, never the folder it was looked for in.
    page.html = Main::gfuncErrorParagraph(text(kTextFileMissing).replace(u'%', file));
    return page;
  }
  const bool html = url.contains(u".htm", Qt::CaseInsensitive);
  if (html && ctx_.application()->flag(u"ShowHTMLDocumentsInWorkspace"_s)) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return page;
    session().set(sv::RegistrationForm, 0);
    // In the site's own page the document's markup keeps its formatting, without scripts.
    page.html = Html::sanitized(fulltext::detail::decodeTextFile(f.readAll()));
    return page;
  }
  page.redirected = ctx_.response.redirect(url + u"?DOC="_s + QString::number(*seq));
  return page;
}

void TOVMain::Document_Respond() {
  if (RegistrationPages(*this).exportRespond() || RegistrationPages(*this).attachmentRespond()) return;
  // The host has set 404: every refusal below leaves it.
  if (!session().get(sv::Online)) return;
  const QStringList parts = ctx_.request.path.split(u'/');
  if (parts.size() != 5 || !parts.at(0).isEmpty() || parts.at(1) != u"data") return;
  if (parts.at(2).compare(session().get(sv::DatabaseName), Qt::CaseInsensitive) != 0 ||
      parts.at(3).compare(QLatin1String(schema::kDocumentsFolder), Qt::CaseInsensitive) != 0)
    return;
  const QString file = parts.at(4);
  const std::optional<std::int32_t> seq = recordNumberOf(ctx_.request.query.value(u"DOC"));
  if (!seq || !isBareName(file)) return;
  std::unique_ptr<QObject> owner;
  QObject* doc = nullptr;
  if (!mayReadDocument(*seq, owner, doc)) return;
  if (com::textOf(com::get(doc, Document::DocumentFile)).trimmed() != file || Main::gfuncIsHyperlink(file)) return;
  const QString location = session().get(sv::Location);
  QString path = documentsPath(location, file);
  if (path.isEmpty()) return;
  if (!QFileInfo(path).isFile() && ctx_.application()->flag(u"SecureDocuments"_s)) {
    com::call(doc, Document::UpdateAttachment);
    path = documentsPath(location, file);
  }
  if (path.isEmpty() || !ctx_.response.setFileBody(path)) return;
  const FileType& type = typeOf(file);
  ctx_.response.setStatus(200);
  ctx_.response.setContentType(contentTypeOf(type, path));
  // An HTML document runs in a sandbox of its own, never as a page of the site; other files
  // keep only the frame rule (a tighter policy stops the browser's own viewers).
  ctx_.response.setHeader(
      u"Content-Security-Policy"_s,
      QString::fromLatin1(std::string_view(type.contentType) == "text/html" ? "sandbox" : "frame-ancestors 'self'"));
  ctx_.response.setHeader(u"Content-Disposition"_s, disposition(type.inlineShown, file));
}

// ---------------------------------------------------------------- the attachments of registrations

namespace {
namespace Document = members::TOVCDocument::Document;
namespace Documents = members::TOVCDocument::Documents;
}  // namespace

bool RegistrationPages::attachmentRespond() {
  const QStringList parts = ctx_.request.path.split(u'/');
  if (parts.size() != 5 || !parts.at(0).isEmpty() || parts.at(1) != u"data" ||
      parts.at(3).compare(QLatin1String(schema::kAttachmentsFolder), Qt::CaseInsensitive) != 0)
    return false;
  // The host has set 404: every refusal below leaves it.
  if (!session().get(sv::Online) || parts.at(2).compare(session().get(sv::DatabaseName), Qt::CaseInsensitive) != 0)
    return true;
  // A name the save made: the folder, the form, the row and the element.
  const QString file = parts.at(4);
  static const QRegularExpression stored(u"^TOVM(\\d{1,9})F(\\d{1,9})S(\\d{1,9})C([A-Za-z0-9_]{1,64})\\.[A-Za-z0-9]{1,10}$"_s);
  const QRegularExpressionMatch m = stored.match(file);
  if (!m.hasMatch() || !isBareName(file)) return true;
  const std::int32_t folder = m.captured(1).toInt();
  const QString element = m.captured(4);
  try {
    // The rows that name the file (a later step's row keeps an earlier step's file): one of them
    // must be shown to the user, in one of the data tables of the folder.
    ado::Connection c(session().get(sv::ConnectionString));
    QString original;
    bool shown = false;
    for (const std::int32_t structureNumber : TOVCDataAnalysis::rows::dataStructures(c, folder)) {
      if (shown) break;
      RegistrationPage p;
      p.view = regkind::Mine;
      p.folder = folder;
      p.structure = structureNumber;
      msSeqNumber = m.captured(2);
      if (!findRegistrationPlace(p)) continue;
      const std::unique_ptr<QObject> documents = this->m.gofuncCreateObject(u"TOVCDocument.Documents"_s, {});
      std::unique_ptr<QObject> structure(com::toObject(com::call(need(documents), Documents::FindObject, {p.structure})));
      if (structure) structure->setParent(nullptr);
      const QString table = com::textOf(com::call(need(structure.get()), Document::GetRegistrationTableName));
      const auto rows = TOVCDataAnalysis::rows::rowsNaming(c, table, element, file);
      if (!rows) continue;
      for (const std::int32_t row : *rows) {
        if (shown) break;
        p.seq = row;
        if (!findRegistrationRow(p) || !rowVisible(p, 0)) continue;
        shown = true;
        original = com::textOf(p.row->value(element + u"ORG"_s));
      }
    }
    msSeqNumber.clear();
    if (!shown) return true;
    const QString path =
        web::Site(session().get(sv::Location) + u'/' + QLatin1String(schema::kAttachmentsFolder)).path(file);
    if (path.isEmpty() || !ctx_.response.setFileBody(path)) return true;
    const FileType& type = typeOf(file);
    ctx_.response.setStatus(200);
    ctx_.response.setContentType(contentTypeOf(type, path));
    // Whatever it holds, an attachment is a download under the name it was uploaded with.
    ctx_.response.setHeader(u"Content-Security-Policy"_s, u"sandbox"_s);
    ctx_.response.setHeader(u"Content-Disposition"_s,
                            disposition(false, isBareName(original) ? original : file));
    ctx_.response.setHeader(u"Cache-Control"_s, u"private, no-store"_s);
  } catch (const std::exception& e) {
    msSeqNumber.clear();
    qWarning("tovweb: an attachment could not be served: %s", e.what());
  }
  return true;
}

}  // namespace TOVViewer
