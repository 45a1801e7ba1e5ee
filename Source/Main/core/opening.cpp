// Opening objects, stored document files and links.
#include "Source/Main/core/opening.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QStandardPaths>
#include <QUuid>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gapi.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/error.h"

namespace GPROC {

namespace {

// Holds the one function that openUrl calls, the desktop's own opening until setUrlOpener replaces
// it. Returning a reference to the static lets the setter assign to it.
UrlOpener& opener() {
  static UrlOpener o = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
  return o;
}

void tell(int text, const QString& detail = {}) {
  QString message = GFUNC::gfuncGetText(text);
  if (!detail.isEmpty()) message += QStringLiteral("\n\n") + detail;
  GFUNC::gfuncMessageBox(message, GFUNC::Ok, {}, GFUNC::Warning);
}

// A read-only copy of the file under the temporary documents folder (the system's when the
// session has none), kept for the program that opens it.
QString readOnlyCopy(const QString& path) {
  QString dir = TOV::logOn().TemporaryDocumentsPath;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  // Each copy gets a folder of its own with a fresh UUID as its name. The file can so keep its
  // real name, and opening the same document twice doesn't collide with the earlier copy, which
  // QFile::copy would refuse to overwrite.
  dir = QDir(dir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
  if (!QDir().mkpath(dir)) return {};
  const QString copy = QDir(dir).filePath(QFileInfo(path).fileName());
  // An empty result tells gprocOpenDocumentFile that there is no copy; it then shows the same
  // message as for a failed opening.
  if (!QFile::copy(path, copy)) return {};
  // With only the read permissions set, a program that opens the copy can't simply save changes
  // into it.
  QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  return copy;
}

}  // namespace

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }

bool openUrl(const QUrl& url) { return opener()(url); }

std::int32_t gfuncUserPermission(std::uint8_t program, std::int32_t folder) {
  try {
    TOV::Obj permission = TOV::Obj::create(QLatin1String(members::TOVCPermission::Permission::kProgId));
    // The object works from its properties, so the connection, user, program and folder must all
    // be set before the level is asked for.
    permission.put(members::TOVCPermission::Permission::ConnectionString, TOV::logOn().ConnectionString);
    permission.put(members::TOVCPermission::Permission::CurrentUser, TOV::logOn().CurrentUser);
    permission.put(members::TOVCPermission::Permission::ProgramFolder, program);
    permission.put(members::TOVCPermission::Permission::Folder, folder);
    // The folder's own level, inherited down the folder tree; an administrator has every right.
    return permission.call(members::TOVCPermission::Permission::GetPermissionForFolder).toInt();
  } catch (const com::Error& e) {
    // An error is answered with level 0, so a caller can't tell it from a folder that grants
    // nothing.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gfuncUserPermission"), e);
    return 0;
  }
}

// Gives the full path of a file directly inside the folder, or an empty string when the name or
// folder is refused. The name must be a single path component: separators, a colon, a null
// character, "." and ".." are turned down before the disk is touched.
QString gfuncFileInFolder(const QString& folderPath, const QString& name) {
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
    return {};
  if (folderPath.isEmpty()) return {};
  // The canonical path has its links resolved, which makes it comparable with the target below. It
  // is empty when the folder doesn't exist.
  const QString folder = QDir(folderPath).canonicalPath();
  if (folder.isEmpty()) return {};
  const QString path = QDir(folder).filePath(name);
  // A link inside the folder that points elsewhere is refused as well.
  const QString target = QFileInfo(path).canonicalFilePath();
  // A file that doesn't exist has an empty target and still gets its path, so callers check for
  // existence themselves. If the folder is /docs and the entry links to /other/a.doc, the target's
  // folder is /other and the name is refused.
  if (!target.isEmpty() && QFileInfo(target).absolutePath() != folder) return {};
  return path;
}

QString gfuncDocumentFilePath(const QString& storedName) { return gfuncFileInFolder(TOV::logOn().DocumentPath, storedName.trimmed()); }

namespace {
QHash<QString, FileEditor>& fileEditors() {
  static QHash<QString, FileEditor> editors;
  return editors;
}
}  // namespace

// A second editor for the same suffix replaces the first. gprocOpenDocumentFile looks suffixes up
// in lower case and without the dot, so they must be registered that way, as "docx".
void gprocSetFileEditor(const QString& suffix, FileEditor editor) { fileEditors().insert(suffix, std::move(editor)); }
bool gfuncHasFileEditor(const QString& suffix) { return fileEditors().contains(suffix); }

// Checks the stored name, resolves it inside the document folder, then offers the file to a
// registered editor before the general opener. Returns true only when one of the two took the
// file; each refusal on the way shows its own message.
bool gprocOpenDocumentFile(const TOV::Obj& document, bool readOnly, HtmlFormKind form) {
  namespace Document = members::TOVCDocument::Document;
  const QString stored = document.get(Document::DocumentFile).toString();
  if (stored.trimmed().isEmpty()) {
    // "The document '%' does not have a file attached to it."
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(292).replace(u'%', document.get(Document::Name).toString()),
                           GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  const QString path = gfuncDocumentFilePath(stored);
  if (path.isEmpty()) {
    tell(1760, stored);
    return false;
  }
  // isFile is false for a folder as well as for a missing entry, so both end here.
  if (!QFileInfo(path).isFile()) {
    tell(1761, QFileInfo(path).fileName());
    return false;
  }
  const QString target = readOnly ? readOnlyCopy(path) : path;
  // The suffix comes from the original path, since the target may be empty. value() gives an empty
  // editor for an unknown suffix, which the next line tests before calling.
  const FileEditor editor = fileEditors().value(QFileInfo(path).suffix().toLower());
  const bool edited = !target.isEmpty() && editor && editor(target, readOnly, document, form);
  // An editor that returns false passes the file on to openUrl. The empty target is tested first,
  // so a failed copy never reaches the opener.
  if (!edited && (target.isEmpty() || !openUrl(QUrl::fromLocalFile(target)))) {
    tell(1761, QFileInfo(path).fileName());
    return false;
  }
  // Marking comes after the opening has succeeded, so a document that couldn't be shown isn't
  // marked as read. If marking fails, the error is reported and shown but the result stays true,
  // because the file is already open.
  if (readOnly) {
    try {
      document.call(Document::MarkAsRead);
    } catch (const com::Error& e) {
      GFUNC::gprocReportError(QStringLiteral("gprocOpenObject"), e, false);
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    }
  }
  return true;
}

bool gprocOpenLink(const QString& link) {
  const QUrl url(link.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  // A link without a scheme, such as a bare host name, is refused with message 1762, as are the
  // three schemes that carry script or content of their own.
  if (!url.isValid() || scheme.isEmpty() || scheme == QLatin1String("javascript") ||
      scheme == QLatin1String("data") || scheme == QLatin1String("vbscript")) {
    tell(1762, link);
    return false;
  }
  const bool plain = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("mailto");
  // Web and mail links open without a question. Another scheme, such as file or ftp, first shows
  // the whole link, and only the answer 1 goes on.
  if (!plain && GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(1763) + QStringLiteral("\n\n") + link, GFUNC::YesNo, {},
                                       GFUNC::Question) != 1)
    return false;
  return openUrl(url);
}

namespace {

// The page below the base address, or an invalid URL when the setting is not an http or https
// address of a host.
QUrl webPage(const QString& base, const QString& page) {
  QUrl url(base.trimmed(), QUrl::StrictMode);
  const QString scheme = url.scheme().toLower();
  if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
    return {};
  // Without a page the address stays as it was set, closing slash included.
  if (!page.isEmpty()) {
    // A base address written with its closing "/" gets no second one.
    QString path = url.path();
    while (path.endsWith(u'/')) path.chop(1);
    // The page must bring its own leading slash: a base path of "/site/" is cut to "/site" and
    // becomes "/site/documentation.aspx".
    url.setPath(path + page);
  }
  return url;
}

void openWebPage(const QString& page) {
  // A command that ran before may have left the hourglass.
  while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  const QString base = gfuncWebSiteAddress();
  // An empty setting ends quietly, while one that is filled in but unusable is shown to the user
  // with its name.
  if (base.isEmpty()) return;
  const QUrl url = webPage(base, page);
  if (!url.isValid()) {
    tell(1946, gfuncWebSiteSetting() + QStringLiteral(": ") + base);
    return;
  }
  openUrl(url);
}

// A document of the help folder by its full path as the session set it up.
void openHelpDocument(const QString& path) {
  const QString helpFolder = TOV::installation().HelpPath;
  // A missing path or help folder is passed over without a message.
  if (path.isEmpty() || helpFolder.isEmpty() || !QFileInfo(helpFolder).isDir()) return;
  // The folder part is cut off by its length, so HelpPath must end in its separator. Otherwise the
  // name would begin with one and gfuncFileInFolder would refuse it. A path that doesn't start
  // with the folder goes in whole.
  const QString name = path.startsWith(helpFolder) ? path.mid(helpFolder.size()) : path;
  const QString inFolder = gfuncFileInFolder(helpFolder, name);
  if (inFolder.isEmpty()) {
    tell(1947, name);
    return;
  }
  const QFileInfo file(inFolder);
  // A document that isn't there is skipped silently; an entry that exists but is no file gets a
  // message.
  if (!file.exists()) return;
  if (!file.isFile()) {
    tell(1947, name);
    return;
  }
  openUrl(QUrl::fromLocalFile(file.absoluteFilePath()));
}

}  // namespace

QString gfuncWebSiteSetting() {
  // The application language "da" chooses the Danish setting, every other language the
  // international one. The result is the setting's name, under which gfuncWebSiteAddress looks up
  // the address.
  return QLatin1String(TOV::installation().ApplicationLanguageName == QLatin1String("da") ? kDanishWebSite : kInternationalWebSite);
}

QString gfuncWebSiteAddress() { return gAPI::gfuncQueryValue(gAPI::baseKey(), gfuncWebSiteSetting()).trimmed(); }

void gprocOpenWebDocumentation() { openWebPage(QStringLiteral("/documentation.aspx")); }
void gprocShowHelp() { gprocOpenWebDocumentation(); }
// The empty page makes webPage return the base address itself.
void gprocOpenHomePage() { openWebPage(QString()); }

void gprocOpenWhatsNew() {
  // The document's name holds the language's name, which must not lead out of the help folder.
  const QString& language = TOV::logOn().LanguageName;
  // Tested before the path is used, so the message can show the name built from the language.
  if (language.contains(u'/') || language.contains(u'\\') || language.contains(QLatin1String("..")) || language.contains(QChar(0))) {
    tell(1947, QStringLiteral("WhatsNew") + language + QStringLiteral(".pdf"));
    return;
  }
  openHelpDocument(TOV::logOn().WhatsNewFile);
}

void gprocOpenRegistrationScenario() { openHelpDocument(TOV::logOn().RegistrationScenarioFile); }

}  // namespace GPROC
