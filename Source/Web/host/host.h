// The web viewer's host: its HTTP server (httpserver.h) turns each request into a web::Request,
// finds its web session, checks its form token, runs the web class's events in their order and
// sends the buffered response with the page headers. /resources/... is served from the web
// root; nothing else of the installation is ever served. /picture is the web class's portrait
// of a user, read from the database.
//
// A visitor who has not logged on is kept in this process's memory only (a bounded number of
// them, the idle ones dropped), under a cookie and a form token that the store's key signs, so
// that any process of a shared store takes them; a stored session is made at log-on.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "Source/Web/host/webclass.h"

namespace web {

struct HostOptions {
  SiteSettings site;
  QString webRoot;                  // <resources>/web
  QString listenAddress = QStringLiteral("127.0.0.1");
  int port = 8080;
  int threads = 16;
  int maxUploadMB = 52;              // WebMaxUploadMB: the body of a registration post
  int maxConnectionsPerAddress = 100;  // WebMaxConnectionsPerAddress (trusted proxies have none)
  QString publicUrl;                // WebPublicUrl: server name, https and the cookie's Secure
  QStringList trustedProxies;       // WebTrustedProxies: addresses whose forwarded headers count
  QString remoteUserHeader = QStringLiteral("X-Remote-User");
  int idleMinutes = 30;             // WebSessionIdleMinutes
  int absoluteHours = 12;
  QString sessionStore;             // connection string of the session store
  QString lockFile;                 // held while the store is the embedded one
  QString tempDir;                  // where upload bodies are read to (private to the process's user)
  // With a shared store, the data side's mark of web session writes, so that a plain view need
  // not read its session's row to know that no other process changed it. `sessionMark` gives
  // the mark of the data database that a session's state names, read now (nothing: there is
  // none, and the row's revision is read); `sessionWritten` moves it after the row of such a
  // session was written or removed. Unset: every request of a shared session reads its row's
  // revision. `worker` is that of the thread that serves the request.
  std::function<std::optional<qint64>(const Values& state, Worker& worker)> sessionMark;
  std::function<void(const Values& state)> sessionWritten;
};

class Host {
 public:
  Host(HostOptions options, WebClassFactory factory);
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // Takes the lock of the embedded store, prepares the store and binds the address. Raises
  // std::runtime_error with a message for the user when any of these fails.
  void start();
  // Serves until stop(); returns when the server has ended.
  void run();
  void stop();
  // The address bound, as "http://ADDR:PORT/".
  QString address() const;

  struct Impl;  // the source file's

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace web
