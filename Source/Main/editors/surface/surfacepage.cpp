// The gate, page and view of the edit surface.
#include "Source/Main/editors/surface/surfacepage.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QUrl>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineUrlRequestInfo>

namespace editors::detail {

// Stores canonical paths, which allows() needs because it compares them with a file's own
// canonical path. They are resolved before the lock is taken, so no file system work happens under
// it.
void FolderGate::setFolders(const QStringList& folders) {
  QStringList real;
  for (const QString& f : folders) {
    const QString canonical = QFileInfo(f).canonicalFilePath();
    // A folder that does not exist resolves to an empty path; kept, it would become "/" in
    // allows() and match every absolute path.
    if (!canonical.isEmpty()) real << canonical;
  }
  QMutexLocker lock(&mutex_);
  folders_ = real;
}

bool FolderGate::allows(const QUrl& url, const QStringList& folders) {
  if (url.scheme() == QLatin1String("data")) return true;
  if (!url.isLocalFile() || !url.host().isEmpty()) return false;
  const QString path = QFileInfo(url.toLocalFile()).canonicalFilePath();
  if (path.isEmpty()) return false;
  for (const QString& folder : folders) {
    // With the slash, the folder /a/doc does not match /a/docs/x.png.
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    if (path.startsWith(inside)) return true;
  }
  return false;
}

void FolderGate::interceptRequest(QWebEngineUrlRequestInfo& info) {
  QStringList folders;
  {
    // A copy keeps the lock short, since allows() touches the file system.
    QMutexLocker lock(&mutex_);
    folders = folders_;
  }
  if (!allows(info.requestUrl(), folders)) info.block(true);
}

bool SurfacePage::acceptNavigationRequest(const QUrl& url, NavigationType, bool isMainFrame) {
  const bool own = ownLoad_ && isMainFrame && url.scheme() == QLatin1String("data");
  // Any request spends the permission, refused ones and subframes included, so one expectOwnLoad()
  // covers one navigation.
  ownLoad_ = false;
  return own;
}

void SurfacePage::javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                           const QString&) {
  // Only the kernel's own failures are worth a line; what the document would have done (the
  // refused scripts and fetches) is as intended.
  if (level == ErrorMessageLevel && message.startsWith(QLatin1String("surface ")))
    qWarning("edit surface, line %d: %s", line, qPrintable(message));
}

void SurfaceView::contextMenuEvent(QContextMenuEvent* e) {
  if (onContextMenu) onContextMenu(e);
  e->accept();
}

// The profile does not take ownership of the gate, which must outlive it. With JavascriptEnabled
// off the document's scripts stay still, while runJavaScript() in the application world still
// works.
QWebEngineProfile* inertProfile(QObject* parent, FolderGate* gate) {
  auto* profile = new QWebEngineProfile(parent);
  profile->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  profile->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  profile->setUrlRequestInterceptor(gate);
  for (const auto a : {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanOpenWindows,
                       QWebEngineSettings::LocalContentCanAccessRemoteUrls, QWebEngineSettings::PluginsEnabled,
                       QWebEngineSettings::HyperlinkAuditingEnabled, QWebEngineSettings::NavigateOnDropEnabled})
    profile->settings()->setAttribute(a, false);
  return profile;
}

}  // namespace editors::detail
