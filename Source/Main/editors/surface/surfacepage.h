// The parts of the edit surface behind its facade: the channel object the kernel talks to, the
// gate that lets the page fetch only files of its folders, the page that refuses to navigate,
// and the view whose context menu is the surface's.
#pragma once

#include <QMutex>
#include <QObject>
#include <QStringList>
#include <QWebEnginePage>
#include <QWebEngineUrlRequestInterceptor>
#include <QWebEngineView>
#include <functional>

namespace editors::detail {

// The object the kernel sees as "host": its slots are the kernel's messages, `request` carries
// the program's requests to it.
class SurfaceBridge : public QObject {
  Q_OBJECT
 public:
  using QObject::QObject;

 public slots:
  void ready() { emit kernelReady(); }
  void state(const QString& json) { emit stateArrived(json); }
  void changed() { emit contentChanged(); }
  void body(const QString& html, const QString& head, const QString& bodyAttributes, int seq) {
    emit bodyArrived(html, head, bodyAttributes, seq);
  }
  void result(int seq, const QString& json) { emit resultArrived(seq, json); }

 signals:
  void request(const QString& json);
  void kernelReady();
  void stateArrived(const QString& json);
  void contentChanged();
  void bodyArrived(const QString& html, const QString& head, const QString& bodyAttributes, int seq);
  void resultArrived(int seq, const QString& json);
};

// Lets through data addresses and the files inside the folders; everything else is blocked.
class FolderGate : public QWebEngineUrlRequestInterceptor {
 public:
  void setFolders(const QStringList& folders);
  void interceptRequest(QWebEngineUrlRequestInfo& info) override;
  // Whether the address may be fetched: a data address, or an existing file whose real path
  // (links and ".." resolved) lies inside one of the folders.
  static bool allows(const QUrl& url, const QStringList& folders);

 private:
  QMutex mutex_;
  QStringList folders_;
};

// The page of one surface: it loads the surface's own page once and goes nowhere else.
class SurfacePage : public QWebEnginePage {
  Q_OBJECT
 public:
  using QWebEnginePage::QWebEnginePage;
  // The next load is the surface's own page.
  void expectOwnLoad() { ownLoad_ = true; }

 protected:
  bool acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame) override;
  void javaScriptConsoleMessage(JavaScriptConsoleMessageLevel level, const QString& message, int line,
                                const QString& source) override;

 private:
  bool ownLoad_ = false;
};

// The view: its right click asks the surface for a menu instead of showing the browser's.
class SurfaceView : public QWebEngineView {
  Q_OBJECT
 public:
  using QWebEngineView::QWebEngineView;
  std::function<void(QContextMenuEvent*)> onContextMenu;

 protected:
  void contextMenuEvent(QContextMenuEvent* e) override;
};

// A profile for showing a document as it stands: none of its scripts run, nothing is kept, and
// only what the gate lets through is fetched.
QWebEngineProfile* inertProfile(QObject* parent, FolderGate* gate);

}  // namespace editors::detail
