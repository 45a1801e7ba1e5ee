// The HTTP server around the web class: sessions, form tokens, static resources and headers.
#include "Source/Web/host/host.h"

#include <httplib.h>
#include <sodium.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "Source/Web/host/sessionstore.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/text/stringtable.h"

namespace web {

QString itemName(Item item) {
  switch (item) {
    case Item::Offline: return QStringLiteral("Offline");
    case Item::Online: return QStringLiteral("Online");
    case Item::PrinterFriendly: return QStringLiteral("PrinterFriendly");
    case Item::None: break;
  }
  return {};
}

Item itemFromName(const QString& name) {
  for (Item i : {Item::Offline, Item::Online, Item::PrinterFriendly})
    if (name.compare(itemName(i), Qt::CaseInsensitive) == 0) return i;
  return Item::None;
}

namespace {

constexpr int kLeaseSeconds = 30;
constexpr int kLeaseWaitMs = 10000;
constexpr int kFailureLimit = 5;
constexpr int kFailureMinutes = 15;
constexpr int kTouchSeconds = 60;
constexpr size_t kCachedSessions = 5000;
// The viewer's text of a refused post.
constexpr int kTextFormRefused = 1604;
// The values of a logged-on user, which a log-off drops.
const char* const kUserValues[] = {"Online", "UserNo", "UserId", "UserName", "Admin", "Menu", "SeqNumber",
                                   "CurrentURL", "PreviousURL", "PreviousPreviousURL", "SF", "SSF", "SA"};

std::string utf8(const QString& s) { return s.toStdString(); }
QString qs(const std::string& s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A web session as this process keeps it between requests.
struct LiveSession {
  std::mutex lock;  // one request at a time
  QString token;    // the cookie's value; empty while the session has no row
  QString hash;
  qint32 number = 0;
  QDateTime created;
  QDateTime lastSeen;
  QString csrf;
  SessionState state;
  QString storedState;  // the State as last read or written
  QString storedCore;   // the same without the passing values
  bool stored = false;
  std::shared_ptr<com::Session> com = std::make_shared<com::Session>();
};

std::shared_ptr<LiveSession> newSession() {
  auto s = std::make_shared<LiveSession>();
  s->number = newSessionNumber();
  s->created = s->lastSeen = com::now();
  s->csrf = newToken();
  return s;
}

std::shared_ptr<LiveSession> fromStored(const StoredSession& row) {
  auto s = std::make_shared<LiveSession>();
  s->hash = row.tokenHash;
  s->number = row.number;
  s->created = row.created;
  s->lastSeen = row.lastSeen;
  s->csrf = row.csrfToken;
  s->storedState = s->storedCore = row.state;
  s->state = SessionState();
  static_cast<Values&>(s->state) = Values::fromJson(QJsonDocument::fromJson(row.state.toUtf8()).object());
  s->state.markSaved();
  s->stored = true;
  return s;
}

bool sameToken(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  return x.size() == y.size() && !x.isEmpty() && sodium_memcmp(x.constData(), y.constData(), static_cast<size_t>(x.size())) == 0;
}

}  // namespace

struct Host::Impl {
  HostOptions o;
  WebClassFactory factory;
  SessionStore store;
  Site site;
  ApplicationStore application;
  httplib::Server svr;
  QString cookieName;
  bool secureCookie = false;
  QString owner = newToken();  // this process, as the holder of leases
  int lockFd = -1;
  int boundPort = 0;

  std::mutex cacheMutex;
  std::unordered_map<QString, std::shared_ptr<LiveSession>> cache;  // by token hash

  std::mutex sweepMutex;
  std::condition_variable sweepWake;
  bool stopping = false;
  std::thread sweeper;

  Impl(HostOptions options, WebClassFactory f)
      : o(std::move(options)), factory(std::move(f)), store(o.sessionStore), site(o.webRoot) {
    secureCookie = o.publicUrl.startsWith(u"https://", Qt::CaseInsensitive);
    cookieName = secureCookie ? QStringLiteral("__Host-TOVSID") : QStringLiteral("TOVSID");
  }

  // --- sessions ---
  bool isExpired(const LiveSession& s, const QDateTime& now) const {
    return s.lastSeen.addSecs(qint64(o.idleMinutes) * 60) < now || s.created.addSecs(qint64(o.absoluteHours) * 3600) < now;
  }

  std::shared_ptr<LiveSession> cached(const QString& hash) {
    std::lock_guard lock(cacheMutex);
    auto it = cache.find(hash);
    return it == cache.end() ? nullptr : it->second;
  }

  void remember(const std::shared_ptr<LiveSession>& s) {
    std::lock_guard lock(cacheMutex);
    if (cache.size() >= kCachedSessions) {
      // Sessions that no request holds are read again from the store when they come back.
      for (auto it = cache.begin(); it != cache.end();) it = it->second.use_count() == 1 ? cache.erase(it) : std::next(it);
    }
    cache[s->hash] = s;
  }

  void forget(const QString& hash) {
    std::lock_guard lock(cacheMutex);
    cache.erase(hash);
  }

  // The session the cookie names, or nothing (no cookie, no such session, or expired).
  std::shared_ptr<LiveSession> find(const QString& token, bool* expired) {
    if (token.isEmpty() || token.size() > 128) return nullptr;
    const QString hash = tokenHash(token);
    std::shared_ptr<LiveSession> s = cached(hash);
    const bool fresh = !s;
    if (!s) {
      const auto row = store.find(hash);
      if (!row) return nullptr;
      s = fromStored(*row);
      s->token = token;
      remember(s);
    }
    // On a shared store another process may have seen the session since: the lease reads it
    // again and judges its age then.
    if ((fresh || !store.isShared()) && isExpired(*s, com::now())) {
      *expired = true;
      forget(hash);
      store.remove(hash);
      return nullptr;
    }
    return s;
  }

  // On a shared store: takes the session's lease and reads its values again when another
  // process changed them. False: the session is busy beyond the wait, or gone.
  bool lease(LiveSession& s, bool* gone) {
    if (!store.isShared() || !s.stored) return true;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(kLeaseWaitMs);
    for (;;) {
      const QDateTime now = com::now();
      const auto r = store.lease(s.hash, owner, now, now.addSecs(kLeaseSeconds));
      if (r == SessionStore::Lease::Gone) {
        *gone = true;
        return false;
      }
      if (r == SessionStore::Lease::Taken) break;
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    const auto row = store.find(s.hash);
    if (!row) {
      *gone = true;
      return false;
    }
    s.lastSeen = row->lastSeen;
    if (row->state != s.storedState) {
      auto fresh = fromStored(*row);
      s.state = fresh->state;
      s.storedState = s.storedCore = row->state;
      s.lastSeen = row->lastSeen;
      s.csrf = row->csrfToken;
      s.com = std::make_shared<com::Session>();
    }
    return true;
  }

  void sweep() {
    std::unique_lock lock(sweepMutex);
    while (!stopping) {
      try {
        const QDateTime now = com::now();
        store.removeExpired(now.addSecs(-qint64(o.idleMinutes) * 60), now.addSecs(-qint64(o.absoluteHours) * 3600));
        store.removeFailuresBefore(now.addSecs(-kFailureMinutes * 60));
      } catch (const com::Error& e) {
        qWarning("tovweb: expired sessions could not be removed: %s", qPrintable(e.description()));
      }
      sweepWake.wait_for(lock, std::chrono::hours(1), [&] { return stopping; });
    }
  }

  // --- requests ---
  Request toRequest(const httplib::Request& req, const std::string& body, const Fields* multipartForm) const {
    Request r;
    r.method = qs(req.method);
    const std::string& target = req.target;
    const size_t q = target.find('?');
    r.path = QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(0, q)));
    r.queryString = q == std::string::npos ? QString() : qs(target.substr(q + 1));
    if (const int hash = r.queryString.indexOf(u'#'); hash >= 0) r.queryString.truncate(hash);
    r.query = Fields::parseUrlEncoded(r.queryString);
    for (const auto& [name, value] : req.headers) r.headers.add(qs(name), qs(value));
    r.peerAddress = qs(req.remote_addr);
    const bool trusted = o.trustedProxies.contains(r.peerAddress);
    if (trusted) {
      const QString forwarded = r.headers.value(u"X-Forwarded-For").section(u',', -1).trimmed();
      if (!forwarded.isEmpty()) r.peerAddress = forwarded;
      r.secure = r.headers.value(u"X-Forwarded-Proto").compare(u"https", Qt::CaseInsensitive) == 0;
      r.remoteUser = r.headers.value(o.remoteUserHeader).trimmed();
    }
    const QUrl publicUrl(o.publicUrl);
    r.serverName = publicUrl.isValid() && !publicUrl.host().isEmpty() ? publicUrl.host() : o.listenAddress;
    const QString type = r.headers.value(u"Content-Type");
    if (multipartForm)
      r.form = *multipartForm;
    else if (r.isPost() && type.startsWith(u"application/x-www-form-urlencoded", Qt::CaseInsensitive))
      r.form = Fields::parseUrlEncoded(qs(body));
    return r;
  }

  void pageHeaders(httplib::Response& res) const {
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Referrer-Policy", "same-origin");
    res.set_header("X-Frame-Options", "SAMEORIGIN");
    res.set_header("Content-Security-Policy",
                   "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
                   "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'self'");
    res.set_header("Cache-Control", "no-store");
  }

  void plain(httplib::Response& res, int status, const char* text) const {
    res.status = status;
    pageHeaders(res);
    res.set_content(text, "text/plain; charset=utf-8");
  }

  void serveStatic(const httplib::Request& req, httplib::Response& res) const {
    const std::string& target = req.target;
    const QString path = QUrl::fromPercentEncoding(QByteArray::fromStdString(target.substr(0, target.find('?'))));
    const QString rel = path.mid(QStringLiteral("/resources/").size());
    const QString file = site.path(rel);
    const QString type = Site::contentType(file);
    QFile f(file);
    if (file.isEmpty() || type.isEmpty() || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly)) {
      plain(res, 404, "Not found");
      return;
    }
    const QByteArray bytes = f.readAll();
    res.set_header("X-Content-Type-Options", "nosniff");
    res.set_header("Cache-Control", "max-age=3600");
    res.set_content(bytes.toStdString(), utf8(type).c_str());
  }

  // Same-origin posts only: the Fetch metadata and the Origin, where the browser sends them.
  bool sameOrigin(const Request& r) const {
    const QString site = r.headers.value(u"Sec-Fetch-Site");
    if (!site.isEmpty() && site.compare(u"same-origin", Qt::CaseInsensitive) != 0) return false;
    const QString origin = r.headers.value(u"Origin");
    if (origin.isEmpty()) return true;
    if (!o.publicUrl.isEmpty()) {
      const QUrl p(o.publicUrl), g(origin);
      return g.scheme() == p.scheme() && g.host().compare(p.host(), Qt::CaseInsensitive) == 0 &&
             g.port(g.scheme() == u"https" ? 443 : 80) == p.port(p.scheme() == u"https" ? 443 : 80);
    }
    const QUrl g(origin);
    QString hostPort = g.host();
    if (g.port() > 0) hostPort += u':' + QString::number(g.port());
    return hostPort.compare(r.headers.value(u"Host"), Qt::CaseInsensitive) == 0;
  }

  QString cookieHeader(const QString& token, bool remove) const {
    QString c = cookieName + u'=' + (remove ? QString() : token) + QStringLiteral("; Path=/; HttpOnly; SameSite=Lax");
    if (secureCookie) c += QStringLiteral("; Secure");
    if (remove) c += QStringLiteral("; Max-Age=0");
    return c;
  }

  // A failure that no page caught: logged with its details, the user sees a neutral page.
  void failed(httplib::Response& res, const std::exception& e) const {
    const auto* ce = dynamic_cast<const com::Error*>(&e);
    qWarning("tovweb: request failed: %s", ce ? qPrintable(ce->description()) : e.what());
    plain(res, 500, "The page could not be built. The error has been logged.");
  }

  void serveViewer(const httplib::Request& req, httplib::Response& res, const std::string& body,
                   const Fields* multipartForm = nullptr);
};

namespace {

// The host's side of one request's session.
class RequestSession : public Context::Control {
 public:
  RequestSession(Host::Impl& host, std::shared_ptr<LiveSession> s, bool expired, QString address)
      : host_(host), s_(std::move(s)), expired_(expired), address_(std::move(address)) {}

  qint32 number() const override { return s_->number; }
  QString csrfToken() override {
    keep_ = true;
    return s_->csrf;
  }
  void renew() override {
    dropRow();
    s_->csrf = newToken();
    keep_ = true;
  }
  void end() override {
    dropRow();
    for (const char* name : kUserValues) s_->state.remove(QString::fromLatin1(name));
    s_->csrf = newToken();
    // The request goes on with the session's component values; the web class sets them again
    // from the values that are left, without the user.
    s_->com->setAll({});
    cookieGone_ = true;
  }
  bool expired() const override { return expired_; }
  bool throttled(const QString& userId) const override {
    const QDateTime since = com::now().addSecs(-kFailureMinutes * 60);
    return host_.store.failuresSince(userSubject(userId), since) >= kFailureLimit ||
           host_.store.failuresSince(addressSubject(), since) >= kFailureLimit;
  }
  void failed(const QString& userId) override {
    const QDateTime now = com::now();
    host_.store.addFailure(userSubject(userId), now);
    host_.store.addFailure(addressSubject(), now);
  }

  // After the events: the row written as the request left it; the cookie to send, if any.
  QString finish() {
    const QDateTime now = com::now();
    const qint32 userNo = s_->state.flag(QStringLiteral("Online")) ? qint32(s_->state.number(QStringLiteral("UserNo"))) : 0;
    const auto compact = [](const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); };
    const QString json = compact(s_->state.toStoredJson());
    const QString core = compact(s_->state.toStoredJson(false));
    if (!s_->stored && keep_) {
      s_->token = newToken();
      s_->hash = tokenHash(s_->token);
      s_->created = s_->lastSeen = now;
      host_.store.insert({s_->hash, s_->number, now, now, userNo, s_->csrf, json});
      s_->stored = true;
      s_->storedState = json;
      s_->storedCore = core;
      s_->state.markSaved();
      host_.remember(s_);
      return host_.cookieHeader(s_->token, false);
    }
    // The passing values go with a needed write, or at most once a minute with the touch.
    const bool touch = s_->stored && s_->lastSeen.secsTo(now) >= kTouchSeconds;
    if (s_->stored && (s_->state.changed() || core != s_->storedCore || (touch && json != s_->storedState))) {
      host_.store.save(s_->hash, json, userNo, now);
      s_->storedState = json;
      s_->storedCore = core;
      s_->lastSeen = now;
      s_->state.markSaved();
    } else if (touch) {
      host_.store.touch(s_->hash, now);
      s_->lastSeen = now;
    }
    if (cookieGone_) return host_.cookieHeader({}, true);
    return {};
  }

 private:
  QString userSubject(const QString& userId) const { return QStringLiteral("user:") + userId.toLower(); }
  QString addressSubject() const { return QStringLiteral("address:") + address_; }
  void dropRow() {
    if (s_->stored) {
      host_.store.remove(s_->hash);
      host_.forget(s_->hash);
    }
    s_->stored = false;
    s_->token.clear();
    s_->hash.clear();
    s_->storedState.clear();
    s_->storedCore.clear();
    s_->number = newSessionNumber();
    s_->created = com::now();
  }

  Host::Impl& host_;
  std::shared_ptr<LiveSession> s_;
  bool expired_;
  QString address_;
  bool keep_ = false;
  bool cookieGone_ = false;
};

// The web class's events in the order of the web-class layer.
void runEvents(WebClass& wc, Context& ctx) {
  wc.WebClass_BeginRequest();
  if (ctx.request.path == u"/picture") {
    ctx.response.setStatus(404);
    wc.Picture_Respond();
    return;
  }
  const Item item = itemFromName(ctx.request.query.value(u"WCI"));
  if (item == Item::None)
    wc.WebClass_Start();
  else if (ctx.request.query.contains(u"WCE"))
    wc.UserEvent(item, ctx.request.query.value(u"WCE"));
  else
    wc.Respond(item);
  // A handler that names a next item has it shown in the same request; a chain ends after a few.
  for (int i = 0; i < 4 && ctx.nextItem != Item::None; ++i) {
    const Item next = ctx.nextItem;
    ctx.nextItem = Item::None;
    wc.Respond(next);
  }
}

}  // namespace

void Host::Impl::serveViewer(const httplib::Request& req, httplib::Response& res, const std::string& body,
                             const Fields* multipartForm) {
  Request request = toRequest(req, body, multipartForm);
  bool expired = false;
  const QString cookieToken = request.cookie(cookieName);
  std::shared_ptr<LiveSession> s = find(cookieToken, &expired);
  bool hadSession = s != nullptr;
  if (!s) s = newSession();
  std::unique_lock sessionLock(s->lock);
  // A request that waited while another renewed or ended the session finds it under another
  // token: the old cookie names no session any more.
  if (hadSession && s->hash != tokenHash(cookieToken)) {
    sessionLock.unlock();
    s = newSession();
    sessionLock = std::unique_lock(s->lock);
    hadSession = false;
  }
  bool gone = false;
  if (!lease(*s, &gone)) {
    if (!gone) {
      plain(res, 503, "The session is busy; please try again.");
      return;
    }
    sessionLock.unlock();
    forget(s->hash);
    s = newSession();
    sessionLock = std::unique_lock(s->lock);
  }
  if (store.isShared() && s->stored && isExpired(*s, com::now())) {
    store.release(s->hash, owner);
    store.remove(s->hash);
    forget(s->hash);
    expired = true;
    sessionLock.unlock();
    s = newSession();
    sessionLock = std::unique_lock(s->lock);
  }
  const bool leased = store.isShared() && s->stored;
  const QString leasedHash = s->hash;
  struct Release {
    Host::Impl& h;
    bool on;
    QString hash;
    ~Release() {
      if (on) try { h.store.release(hash, h.owner); } catch (const com::Error&) {}
    }
  } release{*this, leased, leasedHash};

  if (request.isPost() && (!hadSession || !sameToken(request.form.value(u"JXToken"), s->csrf) || !sameOrigin(request))) {
    // In the session's language where there is a session; English otherwise.
    const int language = hadSession ? int(s->state.number(QStringLiteral("LanguageId"))) : 5000;
    QString refusal;
    try {
      refusal = text::get(QStringLiteral("web"), language, kTextFormRefused);
    } catch (const com::Error&) {
      refusal = QStringLiteral("The form could not be accepted. Please open the page again and send it once more.");
    }
    plain(res, 403, refusal.toUtf8().constData());
    return;
  }
  Response response;
  RequestSession control(*this, s, expired, request.peerAddress);
  Context ctx(request, response, s->state, *s->com, site, o.site, application, control);
  std::unique_ptr<WebClass> wc = factory(ctx);
  runEvents(*wc, ctx);
  const QString cookie = control.finish();

  pageHeaders(res);
  if (!cookie.isEmpty()) res.set_header("Set-Cookie", utf8(cookie));
  for (const auto& [name, value] : response.headers()) res.set_header(utf8(name), utf8(value));
  if (response.status() == 302) {
    res.status = 302;
    res.set_header("Location", utf8(response.location()));
    return;
  }
  res.status = response.status();
  if (response.hasRawBody())
    res.set_content(response.rawBody().constData(), size_t(response.rawBody().size()), utf8(response.contentType()).c_str());
  else
    res.set_content(response.body().toStdString(), utf8(response.contentType()).c_str());
}

Host::Host(HostOptions options, WebClassFactory factory) : d_(std::make_unique<Impl>(std::move(options), std::move(factory))) {
  if (sodium_init() < 0) throw std::runtime_error("tovweb: the random source could not be initialised");
}

Host::~Host() {
  stop();
  if (d_->sweeper.joinable()) d_->sweeper.join();
  if (d_->lockFd >= 0) ::close(d_->lockFd);
}

void Host::start() {
  Impl& d = *d_;
  if (!d.store.isShared() && !d.o.lockFile.isEmpty()) {
    QDir().mkpath(QFileInfo(d.o.lockFile).absolutePath());
    d.lockFd = ::open(QFile::encodeName(d.o.lockFile).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0640);
    if (d.lockFd < 0 || ::flock(d.lockFd, LOCK_EX | LOCK_NB) != 0)
      throw std::runtime_error(
          "another tovweb serves this installation's sessions (" + utf8(d.o.lockFile) +
          "); several processes need the setting WebSessionStore on a PostgreSQL server");
  }
  try {
    d.store.ensureTables();
  } catch (const com::Error& e) {
    throw std::runtime_error("the session store cannot be used: " + utf8(e.description()));
  }

  d.svr.new_task_queue = [n = std::max(1, d.o.threads)] { return new httplib::ThreadPool(static_cast<size_t>(n)); };
  d.svr.set_tcp_nodelay(true);
  d.svr.set_keep_alive_max_count(100);
  d.svr.set_keep_alive_timeout(5);
  d.svr.set_read_timeout(30);
  d.svr.set_write_timeout(30);
  d.svr.set_payload_max_length(52 * 1024 * 1024);  // the upload limit and a margin
  d.svr.Get("/resources/.*", [&d](const httplib::Request& req, httplib::Response& res) { d.serveStatic(req, res); });
  const auto get = [&d](const httplib::Request& req, httplib::Response& res) {
    try {
      d.serveViewer(req, res, {});
    } catch (const std::exception& e) {
      d.failed(res, e);
    }
  };
  const auto post = [&d](const httplib::Request& req, httplib::Response& res, const httplib::ContentReader& reader) {
    std::string body;
    try {
      if (req.is_multipart_form_data()) {
        // The form's plain fields in post order; files are not taken here.
        std::vector<std::pair<std::string, std::string>> parts;
        bool isFile = false;
        reader(
            [&](const httplib::MultipartFormData& f) {
              isFile = !f.filename.empty();
              if (!isFile) parts.emplace_back(f.name, std::string());
              return true;
            },
            [&](const char* data, size_t len) {
              if (!isFile && !parts.empty()) parts.back().second.append(data, len);
              return true;
            });
        Fields form;
        for (const auto& [name, value] : parts) form.add(qs(name), qs(value));
        d.serveViewer(req, res, {}, &form);
        return;
      }
      reader([&](const char* data, size_t len) {
        body.append(data, len);
        return true;
      });
      d.serveViewer(req, res, body);
    } catch (const std::exception& e) {
      d.failed(res, e);
    }
  };
  d.svr.Get("/picture", get);
  for (const char* path : {"/", "/default.asp"}) {
    d.svr.Get(path, get);
    d.svr.Post(path, post);
  }
  d.svr.set_error_handler([&d](const httplib::Request&, httplib::Response& res) {
    if (res.status == 404) d.plain(res, 404, "Not found");
  });
  if (d.o.port == 0) {
    d.boundPort = d.svr.bind_to_any_port(utf8(d.o.listenAddress));
    if (d.boundPort <= 0) throw std::runtime_error("cannot listen on " + utf8(d.o.listenAddress));
  } else {
    if (!d.svr.bind_to_port(utf8(d.o.listenAddress), d.o.port))
      throw std::runtime_error("cannot listen on " + utf8(d.o.listenAddress) + ":" + std::to_string(d.o.port) +
                               " (the port is in use or the address is not this machine's)");
    d.boundPort = d.o.port;
  }
  d.sweeper = std::thread([&d] { d.sweep(); });
}

void Host::run() { d_->svr.listen_after_bind(); }

void Host::stop() {
  {
    std::lock_guard lock(d_->sweepMutex);
    d_->stopping = true;
  }
  d_->sweepWake.notify_all();
  d_->svr.stop();
}

QString Host::address() const {
  QString host = d_->o.listenAddress;
  if (host.contains(u':')) host = u'[' + host + u']';
  return QStringLiteral("http://%1:%2/").arg(host).arg(d_->boundPort);
}

}  // namespace web
