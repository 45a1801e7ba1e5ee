// Opening objects, stored document files and links.
#include "Source/Main/core/opening.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUuid>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "client/common/members/TOVCPermission/Permission.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/error.h"

namespace GPROC {

namespace {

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
  QString dir = TOV::G.TemporaryDocumentsPath;
  if (dir.isEmpty()) dir = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
  dir = QDir(dir).filePath(QUuid::createUuid().toString(QUuid::WithoutBraces));
  if (!QDir().mkpath(dir)) return {};
  const QString copy = QDir(dir).filePath(QFileInfo(path).fileName());
  if (!QFile::copy(path, copy)) return {};
  QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::ReadUser);
  return copy;
}

}  // namespace

void setUrlOpener(UrlOpener o) { opener() = std::move(o); }
bool openUrl(const QUrl& url) { return opener()(url); }

void gprocOpenObject(const TOV::Obj& object, const TOV::Obj& folder, QWidget* caller, std::int32_t permission) {
  if (object.isNothing()) return;
  frmOpenObject window(caller);
  window.mprocSetParent(caller);
  window.mprocSetFolder(folder);
  window.mprocSetPermission(permission);
  window.mprocSetObject(object);
  window.exec();
}

std::int32_t gfuncUserPermission(std::uint8_t program, std::int32_t folder) {
  try {
    TOV::Obj permission = TOV::Obj::create(QLatin1String(members::TOVCPermission::Permission::kProgId));
    permission.put(members::TOVCPermission::Permission::ConnectionString, TOV::G.ConnectionString);
    permission.put(members::TOVCPermission::Permission::CurrentUser, TOV::G.CurrentUser);
    permission.put(members::TOVCPermission::Permission::ProgramFolder, program);
    permission.put(members::TOVCPermission::Permission::Folder, folder);
    // The folder's own level, inherited down the folder tree; an administrator has every right.
    return permission.call(members::TOVCPermission::Permission::GetPermissionForFolder).toInt();
  } catch (const com::Error& e) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("gfuncUserPermission"), e);
    return 0;
  }
}

QString gfuncDocumentFilePath(const QString& storedName) {
  const QString name = storedName.trimmed();
  if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..") ||
      name.contains(QLatin1Char('/')) || name.contains(QChar(0)) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')))
    return {};
  if (TOV::G.DocumentPath.isEmpty()) return {};
  const QString folder = QDir(TOV::G.DocumentPath).canonicalPath();
  if (folder.isEmpty()) return {};
  const QString path = QDir(folder).filePath(name);
  // A link inside the folder that points elsewhere is refused as well.
  const QString target = QFileInfo(path).canonicalFilePath();
  if (!target.isEmpty() && QFileInfo(target).absolutePath() != folder) return {};
  return path;
}

bool gprocOpenDocumentFile(const TOV::Obj& document, bool readOnly) {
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
  if (!QFileInfo(path).isFile()) {
    tell(1761, QFileInfo(path).fileName());
    return false;
  }
  const QString target = readOnly ? readOnlyCopy(path) : path;
  if (target.isEmpty() || !openUrl(QUrl::fromLocalFile(target))) {
    tell(1761, QFileInfo(path).fileName());
    return false;
  }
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
  if (!url.isValid() || scheme.isEmpty() || scheme == QLatin1String("javascript") ||
      scheme == QLatin1String("data") || scheme == QLatin1String("vbscript")) {
    tell(1762, link);
    return false;
  }
  const bool plain = scheme == QLatin1String("http") || scheme == QLatin1String("https") ||
                     scheme == QLatin1String("mailto");
  if (!plain && GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(1763) + QStringLiteral("\n\n") + link, GFUNC::YesNo, {},
                                       GFUNC::Question) != 1)
    return false;
  return openUrl(url);
}

}  // namespace GPROC
