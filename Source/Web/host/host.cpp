// The host around the web class: the HTTP server's handlers, sessions, form tokens, static
// resources and headers.
#include "Source/Web/host/host.h"

#include <sodium.h>
#include <strings.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QUrl>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <mutex>
#include <shared_mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "Source/Web/host/httpserver.h"
#include "Source/Web/host/multipart.h"
#include "Source/Web/host/sessionstore.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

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

const QString kRefusalValue = QStringLiteral("JXRefusal");

namespace {

constexpr int kLeaseSeconds = 30;
constexpr int kLeaseWaitMs = 10000;
// Failed password checks in the last kFailureMinutes after which a check waits: for one user
// id from one address, and for one user id from any address.
constexpr int kPairFailureLimit = 5;
constexpr int kUserFailureLimit = 20;
constexpr int kFailureMinutes = 15;
constexpr int kTouchSeconds = 60;
constexpr std::size_t kStoredSessions = 5000;     // logged-on sessions kept in memory
constexpr std::size_t kVisitorSessions = 10000;   // visitors before log-on, kept in memory only
// Bodies: the log-on and log-off forms, every other plain form; a registration post takes the
// setting WebMaxUploadMB.
constexpr std::uint64_t kOfflineBodyLimit = 8 * 1024;
constexpr std::uint64_t kFormBodyLimit = 64 * 1024;
constexpr std::uint64_t kOtherBodyLimit = 4 * 1024;
constexpr std::size_t kMultipartFieldLimit = 1 << 20;
// A visitor's cookie: "A", then base64url of issued-at (4 bytes), a nonce (14) and the key's
// mark over both (18).
constexpr std::size_t kVisitorRaw = 4 + 14;
constexpr std::size_t kVisitorMac = 18;
// The values of a logged-on user, which a log-off drops.
const char* const kUserValues[] = {"Online", "UserNo", "UserId", "UserName", "Admin", "Menu", "SeqNumber",
                                   "CurrentURL", "PreviousURL", "PreviousPreviousURL", "SF", "SSF", "SA"};

std::string utf8(const QString& s) { return s.toStdString(); }
QString qs(std::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A method or header name as sent: the common ones are taken from constant text (nothing
// allocated), any other converted.
QString sentName(std::string_view s) {
  static const std::pair<std::string_view, QString> kKnown[] = {
      {"GET", QStringLiteral("GET")},
      {"POST", QStringLiteral("POST")},
      {"HEAD", QStringLiteral("HEAD")},
      {"Host", QStringLiteral("Host")},
      {"User-Agent", QStringLiteral("User-Agent")},
      {"Accept", QStringLiteral("Accept")},
      {"Accept-Language", QStringLiteral("Accept-Language")},
      {"Accept-Encoding", QStringLiteral("Accept-Encoding")},
      {"Connection", QStringLiteral("Connection")},
      {"Cookie", QStringLiteral("Cookie")},
      {"Referer", QStringLiteral("Referer")},
      {"Upgrade-Insecure-Requests", QStringLiteral("Upgrade-Insecure-Requests")},
      {"Sec-Fetch-Site", QStringLiteral("Sec-Fetch-Site")},
      {"Sec-Fetch-Mode", QStringLiteral("Sec-Fetch-Mode")},
      {"Sec-Fetch-Dest", QStringLiteral("Sec-Fetch-Dest")},
      {"Sec-Fetch-User", QStringLiteral("Sec-Fetch-User")},
      {"Content-Type", QStringLiteral("Content-Type")},
      {"Content-Length", QStringLiteral("Content-Length")},
      {"Origin", QStringLiteral("Origin")},
      {"Cache-Control", QStringLiteral("Cache-Control")},
      {"Pragma", QStringLiteral("Pragma")},
  };
  for (const auto& [name, text] : kKnown)
    if (name == s) return text;
  return qs(s);
}

QString base64url(const unsigned char* bytes, std::size_t n) {
  std::string text(sodium_base64_ENCODED_LEN(n, sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(text.data(), text.size(), bytes, n, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return QString::fromLatin1(text.c_str());
}

qint64 nowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A web session as this process keeps it between requests.
struct LiveSession {
  std::mutex lock;  // one request at a time
  QString token;    // the cookie's value
  QString hash;
  qint32 number = 0;
  QDateTime created;
  QDateTime lastSeen;
  // The same as ms since the epoch, for the checks of every request (no time zone is worked out).
  qint64 createdMs = 0;
  qint64 lastSeenMs = 0;
  QString csrf;
  SessionState state;
  QString storedState;  // the State as last read or written
  QString storedCore;   // the same without the passing values
  bool coreKnown = false;  // storedCore is that of storedState (not yet for a row read from the store)
  qint32 revision = 0;
  // The data side's mark of session writes when the row was last known to hold this revision.
  std::optional<qint64> mark;
  bool stored = false;  // a row in the store (a logged-on session); else a visitor in memory
  std::atomic<bool> online{false};  // read without the lock (the body limit of an upload)
  std::atomic<qint64> used{0};      // when a request last had it (memory's order of leaving)
  std::shared_ptr<com::Session> com = std::make_shared<com::Session>();
};

bool sameToken(const QString& a, const QString& b) {
  const QByteArray x = a.toUtf8(), y = b.toUtf8();
  return x.size() == y.size() && !x.isEmpty() && sodium_memcmp(x.constData(), y.constData(), static_cast<size_t>(x.size())) == 0;
}

// The value of the cookie of that name in a Cookie header ("" when absent).
std::string_view cookieIn(std::string_view header, std::string_view name) {
  while (!header.empty()) {
    const std::size_t semi = header.find(';');
    std::string_view part = header.substr(0, semi);
    while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
    if (part.size() > name.size() && part.substr(0, name.size()) == name && part[name.size()] == '=')
      return part.substr(name.size() + 1);
    if (semi == std::string_view::npos) break;
    header.remove_prefix(semi + 1);
  }
  return {};
}

void put(http::Reply& r, const std::string& name, const std::string& value) {
  if (strcasecmp(name.c_str(), "Set-Cookie") != 0)
    for (auto& [n, v] : r.headers)
      if (strcasecmp(n.c_str(), name.c_str()) == 0) {
        v = value;
        return;
      }
  r.headers.emplace_back(name, value);
}

bool isDocumentPath(std::string_view path) { return path.starts_with("/data/"); }

bool isViewerPath(std::string_view path) {
  return path == "/" || path == "/default.asp" || path == "/picture" || isDocumentPath(path);
}

QString compactJson(const QJsonObject& o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

}  // namespace

struct Host::Impl {
  HostOptions o;
  WebClassFactory factory;
  SessionStore store;
  Site site;
  ApplicationStore application;
  std::unique_ptr<http::Server> server;
  QString cookieName;
  std::string cookieNameUtf8;
  QString serverName;  // the public address's host, or the address listened on
  bool secureCookie = false;
  QString owner = newToken();  // this process, as the holder of leases
  QByteArray key;              // the store's signing key
  int lockFd = -1;
  int boundPort = 0;

  std::shared_mutex cacheMutex;  // shared to look up, alone to change
  std::unordered_map<QString, std::shared_ptr<LiveSession>> cache;  // by token hash
  std::size_t visitors = 0;  // of them, not stored

  std::mutex sweepMutex;
  std::condition_variable sweepWake;
  bool stopping = false;
  std::thread sweeper;

  Impl(HostOptions options, WebClassFactory f)
      : o(std::move(options)), factory(std::move(f)), store(o.sessionStore), site(o.webRoot) {
    o.site.maxPostBytes = std::uint64_t(o.maxUploadMB) * 1024 * 1024;
    secureCookie = o.publicUrl.startsWith(u"https://", Qt::CaseInsensitive);
    cookieName = secureCookie ? QStringLiteral("__Host-TOVSID") : QStringLiteral("TOVSID");
    cookieNameUtf8 = utf8(cookieName);
    const QUrl publicUrl(o.publicUrl);
    serverName = publicUrl.isValid() && !publicUrl.host().isEmpty() ? publicUrl.host() : o.listenAddress;
  }

  // --- visitors' tokens, signed with the store's key

  QByteArray mac(const unsigned char* data, std::size_t n, std::size_t size, const char* purpose) const {
    QByteArray out(static_cast<qsizetype>(size), '\0');
    crypto_generichash_state st;
    crypto_generichash_init(&st, reinterpret_cast<const unsigned char*>(key.constData()), static_cast<size_t>(key.size()), size);
    crypto_generichash_update(&st, reinterpret_cast<const unsigned char*>(purpose), std::strlen(purpose));
    crypto_generichash_update(&st, data, n);
    crypto_generichash_final(&st, reinterpret_cast<unsigned char*>(out.data()), size);
    return out;
  }

  QString newVisitorToken() const {
    unsigned char raw[kVisitorRaw + kVisitorMac];
    const std::uint32_t at = static_cast<std::uint32_t>(std::time(nullptr));
    for (int i = 0; i < 4; ++i) raw[i] = static_cast<unsigned char>(at >> (24 - 8 * i));
    randombytes_buf(raw + 4, kVisitorRaw - 4);
    const QByteArray m = mac(raw, kVisitorRaw, kVisitorMac, "visitor");
    std::memcpy(raw + kVisitorRaw, m.constData(), kVisitorMac);
    return u'A' + base64url(raw, sizeof raw);
  }

  // A visitor's cookie that this store's key signed, not older than a session may live.
  bool isVisitorToken(const QString& token) const {
    if (!token.startsWith(u'A') || token.size() != 49) return false;
    const QByteArray text = token.mid(1).toLatin1();
    unsigned char raw[kVisitorRaw + kVisitorMac];
    size_t n = 0;
    if (sodium_base642bin(raw, sizeof raw, text.constData(), static_cast<size_t>(text.size()), nullptr, &n, nullptr,
                          sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0 ||
        n != sizeof raw)
      return false;
    const QByteArray m = mac(raw, kVisitorRaw, kVisitorMac, "visitor");
    if (sodium_memcmp(m.constData(), raw + kVisitorRaw, kVisitorMac) != 0) return false;
    std::uint32_t at = 0;
    for (int i = 0; i < 4; ++i) at = (at << 8) | raw[i];
    const std::int64_t age = static_cast<std::int64_t>(std::time(nullptr)) - at;
    return age >= -300 && age <= qint64(o.absoluteHours) * 3600;
  }

  // The form token of a visitor: bound to the cookie, so no process needs to keep it.
  QString visitorCsrf(const QString& token) const {
    const QByteArray t = token.toLatin1();
    const QByteArray m = mac(reinterpret_cast<const unsigned char*>(t.constData()), static_cast<size_t>(t.size()), 24, "form");
    return base64url(reinterpret_cast<const unsigned char*>(m.constData()), static_cast<size_t>(m.size()));
  }

  // --- sessions

  std::shared_ptr<LiveSession> newVisitor(const QString& token = {}) {
    auto s = std::make_shared<LiveSession>();
    s->token = token.isEmpty() ? newVisitorToken() : token;
    s->hash = tokenHash(s->token);
    s->number = newSessionNumber();
    const QDateTime now = com::now();
    made(*s, now);
    seen(*s, now);
    s->csrf = visitorCsrf(s->token);
    return s;
  }

  std::shared_ptr<LiveSession> fromStored(const StoredSession& row) {
    auto s = std::make_shared<LiveSession>();
    s->hash = row.tokenHash;
    s->number = row.number;
    made(*s, row.created);
    seen(*s, row.lastSeen);
    s->csrf = row.csrfToken;
    s->storedState = row.state;
    s->revision = row.revision;
    static_cast<Values&>(s->state) = Values::fromJson(QJsonDocument::fromJson(row.state.toUtf8()).object());
    s->state.markSaved();
    s->stored = true;
    s->online = s->state.flag(QStringLiteral("Online"));
    return s;
  }

  bool isExpired(const LiveSession& s) const {
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    return s.lastSeenMs + qint64(o.idleMinutes) * 60000 < now || s.createdMs + qint64(o.absoluteHours) * 3600000 < now;
  }
  static void seen(LiveSession& s, const QDateTime& lastSeen) {
    s.lastSeen = lastSeen;
    s.lastSeenMs = lastSeen.toMSecsSinceEpoch();
  }
  static void made(LiveSession& s, const QDateTime& created) {
    s.created = created;
    s.createdMs = created.toMSecsSinceEpoch();
  }

  std::shared_ptr<LiveSession> cached(const QString& hash) {
    std::shared_lock lock(cacheMutex);
    auto it = cache.find(hash);
    return it == cache.end() ? nullptr : it->second;
  }

  // Drops, of the kind, the sessions that no request holds and that were used longest ago, down
  // to nine tenths of the limit; they are read again from the store (or made anew, for a
  // visitor) when they come back.
  void evict(bool storedKind, std::size_t limit) {
    std::vector<std::pair<qint64, QString>> idle;
    for (const auto& [hash, s] : cache)
      if (s->stored == storedKind && s.use_count() == 1) idle.emplace_back(s->used.load(), hash);
    const std::size_t keep = limit - limit / 10;
    const std::size_t count = storedKind ? cache.size() - visitors : visitors;
    if (count <= keep) return;
    const std::size_t drop = std::min(idle.size(), count - keep);
    std::nth_element(idle.begin(), idle.begin() + static_cast<std::ptrdiff_t>(drop), idle.end());
    for (std::size_t i = 0; i < drop; ++i) {
      cache.erase(idle[i].second);
      if (!storedKind) --visitors;
    }
  }

  void remember(const std::shared_ptr<LiveSession>& s) {
    std::unique_lock lock(cacheMutex);
    auto [it, inserted] = cache.try_emplace(s->hash, s);
    if (!inserted) {
      if (it->second == s) return;
      if (!it->second->stored) --visitors;
      it->second = s;
    }
    if (!s->stored) ++visitors;
    if (!s->stored && visitors > kVisitorSessions) evict(false, kVisitorSessions);
    if (s->stored && cache.size() - visitors > kStoredSessions) evict(true, kStoredSessions);
  }

  void forget(const QString& hash) {
    std::unique_lock lock(cacheMutex);
    auto it = cache.find(hash);
    if (it == cache.end()) return;
    if (!it->second->stored) --visitors;
    cache.erase(it);
  }

  // The session the cookie names, or nothing (no cookie, no such session, or expired).
  std::shared_ptr<LiveSession> find(const QString& token, bool* expired, Worker& w) {
    if (token.isEmpty() || token.size() > 128) return nullptr;
    const QString hash = tokenHash(token, w.hashes);
    std::shared_ptr<LiveSession> s = cached(hash);
    if (s && !s->stored) {
      if (!isExpired(*s)) return s;
      forget(hash);  // an idle visitor starts afresh
      s.reset();
    }
    if (!s && isVisitorToken(token)) {
      s = newVisitor(token);
      return s;
    }
    const bool fresh = !s;
    if (!s) {
      const auto row = store.find(hash);
      if (!row) {
        // A session's cookie whose row is gone (expired and swept, ended elsewhere) is told as
        // expired; a visitor's cookie would have been taken above.
        *expired = token.size() == 43 && !token.startsWith(u'A');
        return nullptr;
      }
      s = fromStored(*row);
      s->token = token;
      remember(s);
    }
    // On a shared store another process may have seen the session since: its row is read
    // again, and its age judged then.
    if ((fresh || !store.isShared()) && isExpired(*s)) {
      *expired = true;
      forget(hash);
      store.remove(hash);
      return nullptr;
    }
    return s;
  }

  // On a shared store, before a request of a stored session: its row is read again when another
  // process wrote it, and for a post the session is leased. False: busy beyond the wait, or gone.
  // A plain view whose data database's mark of session writes has not moved since the row was
  // last read or checked reads nothing of the store: every other process that writes or removes
  // a session's row moves that mark after it.
  bool refresh(LiveSession& s, bool lease, bool* gone, Worker& w) {
    if (!store.isShared() || !s.stored) return true;
    // Read before the row: a write after this reading moves the mark past it.
    const std::optional<qint64> mark = markOf(s, w);
    if (!lease) {
      if (mark && s.mark == mark) return true;
      const auto revision = store.revision(s.hash);
      if (!revision) {
        *gone = true;
        return false;
      }
      if (*revision == s.revision) {
        s.mark = mark;
        return true;
      }
    } else {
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
    }
    const auto row = store.find(s.hash);
    if (!row) {
      *gone = true;
      return false;
    }
    seen(s, row->lastSeen);
    s.revision = row->revision;
    s.mark = mark;
    if (row->state != s.storedState) {
      auto fresh = fromStored(*row);
      s.state = fresh->state;
      s.storedState = row->state;
      s.coreKnown = false;
      s.csrf = row->csrfToken;
      s.online = fresh->online.load();
      s.com = std::make_shared<com::Session>();
    }
    return true;
  }

  std::optional<qint64> markOf(const LiveSession& s, Worker& w) const {
    if (!o.sessionMark) return std::nullopt;
    try {
      return o.sessionMark(s.state, w);
    } catch (const std::exception& e) {
      // Without the mark the session's row is read from the store.
      qWarning("tovweb: the session mark could not be read: %s", e.what());
      return std::nullopt;
    }
  }

  // After the row of a shared session was written or removed: the other processes read it again.
  void written(const LiveSession& s) const {
    if (!store.isShared() || !o.sessionWritten) return;
    try {
      o.sessionWritten(s.state);
    } catch (const com::Error& e) {
      qWarning("tovweb: the mark of session writes could not be moved: %s", qPrintable(e.description()));
    }
  }

  // Every minute: the sessions that expired leave memory; every five the store's expired rows
  // and old failures go.
  void sweep() {
    std::unique_lock lock(sweepMutex);
    for (int round = 0; !stopping; ++round) {
      const QDateTime now = com::now();
      {
        std::unique_lock cacheLock(cacheMutex);
        for (auto it = cache.begin(); it != cache.end();) {
          if (it->second.use_count() == 1 && isExpired(*it->second)) {
            if (!it->second->stored) --visitors;
            it = cache.erase(it);
          } else {
            ++it;
          }
        }
      }
      if (round % 5 == 0) {
        try {
          store.removeExpired(now.addSecs(-qint64(o.idleMinutes) * 60), now.addSecs(-qint64(o.absoluteHours) * 3600));
          store.removeFailuresBefore(now.addSecs(-kFailureMinutes * 60));
        } catch (const com::Error& e) {
          qWarning("tovweb: expired sessions could not be removed: %s", qPrintable(e.description()));
        }
      }
      sweepWake.wait_for(lock, std::chrono::minutes(1), [&] { return stopping; });
    }
  }

  // --- requests

  // The request as the pages see it; 0, or the status of a body that cannot be read.
  int toRequest(const http::Head& h, http::Body& b, Request& r) const {
    r.method = sentName(h.method);
    r.path = QUrl::fromPercentEncoding(QByteArray::fromRawData(h.path().data(), static_cast<qsizetype>(h.path().size())));
    r.queryString = qs(h.query());
    r.query = Fields::parseUrlEncoded(r.queryString);
    r.headers.reserve(h.headers.size());
    for (const auto& [name, value] : h.headers) r.headers.add(sentName(name), qs(value));
    r.peerAddress = qs(h.peer);
    const bool trusted = o.trustedProxies.contains(r.peerAddress);
    if (trusted) {
      const QString forwarded = r.headers.value(u"X-Forwarded-For").section(u',', -1).trimmed();
      if (!forwarded.isEmpty()) r.peerAddress = forwarded;
      r.secure = r.headers.value(u"X-Forwarded-Proto").compare(u"https", Qt::CaseInsensitive) == 0;
      r.remoteUser = r.headers.value(o.remoteUserHeader).trimmed();
    }
    r.serverName = serverName;
    // The site as this request reached it: the Host that a trusted proxy passes on, else the
    // address and port the connection came in on (any client may send a Host header).
    const QString host = trusted ? r.headers.value(u"Host").trimmed() : QString();
    r.siteAddress = (r.secure ? QStringLiteral("https://") : QStringLiteral("http://")) + (plainHost(host) ? host : qs(h.local));
    if (!r.isPost()) return 0;
    const std::string* type = h.header("Content-Type");
    const std::string boundary = type ? MultipartReader::boundaryOf(*type) : std::string();
    if (!boundary.empty()) {
      MultipartReader reader(boundary, kMultipartFieldLimit);
      bool ok = true;
      if (b.inFile()) {
        QFile f(QString::fromStdString(b.file));
        if (!f.open(QIODevice::ReadOnly)) return 500;
        std::string block(64 * 1024, '\0');
        for (qint64 n; ok && (n = f.read(block.data(), static_cast<qint64>(block.size()))) > 0;)
          ok = reader.feed(std::string_view(block.data(), static_cast<std::size_t>(n)));
        r.bodyFile = QString::fromStdString(b.file);
      } else {
        ok = reader.feed(b.bytes);
      }
      if (ok) ok = reader.finish();
      if (reader.tooLarge()) return 413;
      if (!ok && !isRegistrationPost(r)) return 400;
      r.form = reader.fields();
      if (ok)
        r.files = reader.files();
      else
        r.bodyProblem = reader.error();
    } else if (type && QString::fromStdString(*type).startsWith(u"application/x-www-form-urlencoded", Qt::CaseInsensitive)) {
      r.form = Fields::parseUrlEncoded(qs(b.bytes));
    }
    return 0;
  }

  // A host name or address with an optional port, nothing else.
  static bool plainHost(const QString& host) {
    if (host.isEmpty() || host.size() > 255) return false;
    for (QChar c : host) {
      const char16_t u = c.unicode();
      if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '-' ||
            u == ':' || u == '[' || u == ']'))
        return false;
    }
    return true;
  }

  // The post of a registration form, whose page says what was wrong with its body.
  static bool isRegistrationPost(const Request& r) {
    return itemFromName(r.query.value(u"WCI")) == Item::Online &&
           r.query.value(u"WCE").compare(u"REGSAVE", Qt::CaseInsensitive) == 0;
  }

  // The headers of every page, on a reply that has none yet (room kept for the page's own).
  static void pageHeaders(http::Reply& r) {
    static const std::vector<std::pair<std::string, std::string>> kPage{
        {"X-Content-Type-Options", "nosniff"},
        {"Referrer-Policy", "same-origin"},
        {"X-Frame-Options", "SAMEORIGIN"},
        {"Content-Security-Policy",
         "default-src 'self'; script-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; "
         "object-src 'none'; base-uri 'self'; form-action 'self'; frame-ancestors 'self'"},
        {"Cache-Control", "no-store"}};
    r.headers.reserve(kPage.size() + 4);
    r.headers.insert(r.headers.end(), kPage.begin(), kPage.end());
  }

  http::Reply plain(int status, const char* text) const {
    http::Reply r;
    r.status = status;
    pageHeaders(r);
    put(r, "Content-Type", "text/plain; charset=utf-8");
    r.body = text;
    return r;
  }

  http::Reply serveStatic(const Request& req) const {
    if (req.method != u"GET" && req.method != u"HEAD") return plain(405, "Not allowed");
    const QString rel = req.path.mid(QStringLiteral("/resources/").size());
    const QString file = site.path(rel);
    const QString type = Site::contentType(file);
    QFile f(file);
    if (file.isEmpty() || type.isEmpty() || !QFileInfo(file).isFile() || !f.open(QIODevice::ReadOnly))
      return plain(404, "Not found");
    http::Reply r;
    put(r, "X-Content-Type-Options", "nosniff");
    put(r, "Cache-Control", "max-age=3600");
    put(r, "Content-Type", utf8(type));
    r.body = f.readAll().toStdString();
    return r;
  }

  // Same-origin posts only: the Fetch metadata and the Origin, where the browser sends them.
  bool sameOrigin(const Request& r) const {
    const QString fetchSite = r.headers.value(u"Sec-Fetch-Site");
    if (!fetchSite.isEmpty() && fetchSite.compare(u"same-origin", Qt::CaseInsensitive) != 0) return false;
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
  http::Reply failed(const std::exception& e) const {
    const auto* ce = dynamic_cast<const com::Error*>(&e);
    qWarning("tovweb: request failed: %s", ce ? qPrintable(ce->description()) : e.what());
    return plain(500, "The page could not be built. The error has been logged.");
  }

  // --- the server's handlers

  std::string sequence(const http::Head& h) const {
    if (!isViewerPath(h.path())) return {};
    const std::string* c = h.header("Cookie");
    return c ? std::string(cookieIn(*c, cookieNameUtf8)) : std::string();
  }

  http::Admission admit(const http::Head& h, Worker& w) {
    w.received = h.received;
    http::Admission a;
    if (h.method != "POST" || (h.path() != "/" && h.path() != "/default.asp")) {
      a.limit = kOtherBodyLimit;
      return a;
    }
    const Fields query = Fields::parseUrlEncoded(qs(h.query()));
    const Item item = itemFromName(query.value(u"WCI"));
    const std::string* type = h.header("Content-Type");
    const bool multipart = type && !MultipartReader::boundaryOf(*type).empty();
    a.limit = item == Item::Offline ? kOfflineBodyLimit : kFormBodyLimit;
    if (multipart && item != Item::Offline && item != Item::None &&
        query.value(u"WCE").compare(u"REGSAVE", Qt::CaseInsensitive) == 0) {
      // An upload comes only from a logged-on session; any other is refused before it is read.
      bool expired = false;
      const std::string* cookie = h.header("Cookie");
      const auto s = cookie ? find(qs(cookieIn(*cookie, cookieNameUtf8)), &expired, w) : nullptr;
      if (!s || !s->stored || !s->online) {
        Request r;
        http::Body none;
        toRequest(h, none, r);
        a.refuse = serveViewer(r, true, w);
        return a;
      }
      a.limit = o.site.maxPostBytes;
      // Larger than the site takes: the body is not read, and the page says so at its turn in
      // the session (servePostTooLarge).
      a.skipBody = !h.chunked && static_cast<std::uint64_t>(h.contentLength) > a.limit;
      a.toFile = true;
    }
    return a;
  }

  // A registration post larger than the site takes: nothing of it is done; it reaches the page
  // as a GET with its size, and the page names the limit in the site's layout.
  http::Reply servePostTooLarge(const http::Head& h, Worker& w) {
    Request r;
    http::Body none;
    toRequest(h, none, r);
    r.method = QStringLiteral("GET");
    r.form = Fields();
    r.bodyProblem.clear();
    r.refusedBodyBytes = static_cast<std::uint64_t>(h.contentLength);
    http::Reply page = serveViewer(r, false, w);
    if (page.status == 200) page.status = 413;
    return page;
  }

  http::Reply serve(const http::Head& h, http::Body& b, Worker& w) {
    w.received = h.received;
    try {
      if (h.bodySkipped) return servePostTooLarge(h, w);
      Request r;
      if (const int status = toRequest(h, b, r); status != 0)
        return plain(status, status == 413 ? "The request is larger than this server takes." : "The request could not be read.");
      if (r.path.startsWith(u"/resources/")) return serveStatic(r);
      if (!isViewerPath(h.path())) return plain(404, "Not found");
      if (r.method != u"GET" && r.method != u"HEAD" && r.method != u"POST") return plain(405, "Not allowed");
      if ((r.path == u"/picture" || isDocumentPath(h.path())) && r.isPost()) return plain(405, "Not allowed");
      return serveViewer(r, false, w);
    } catch (const std::exception& e) {
      return failed(e);
    }
  }

  http::Reply serveViewer(Request& request, bool refuseUnread, Worker& w);
};

namespace {

// The host's side of one request's session.
class RequestSession : public Context::Control {
 public:
  RequestSession(Host::Impl& host, std::shared_ptr<LiveSession> s, bool expired, QString address, QString cookie)
      : host_(host), s_(std::move(s)), expired_(expired), address_(std::move(address)), cookie_(std::move(cookie)) {}

  qint32 number() const override { return s_->number; }
  QString csrfToken() override { return s_->csrf; }
  void renew() override {
    dropRow();
    renewed_ = true;
  }
  void end() override {
    dropRow();
    for (const char* name : kUserValues) s_->state.remove(QString::fromLatin1(name));
    becomeVisitor();
    // The request goes on with the session's component values; the web class sets them again
    // from the values that are left, without the user.
    s_->com->setAll({});
  }
  bool expired() const override { return expired_; }
  bool throttled(const QString& userId) const override {
    const QDateTime since = com::now().addSecs(-kFailureMinutes * 60);
    return host_.store.failuresSince(pairSubject(userId), since) >= kPairFailureLimit ||
           host_.store.failuresSince(userSubject(userId), since) >= kUserFailureLimit;
  }
  void failed(const QString& userId) override {
    const QDateTime now = com::now();
    host_.store.addFailure(pairSubject(userId), now);
    host_.store.addFailure(userSubject(userId), now);
  }

  // After the events: the session kept as the request left it; the cookie to send, if any.
  QString finish() {
    const bool online = s_->state.flag(QStringLiteral("Online"));
    s_->online = online;
    s_->used = nowMs();
    if (!s_->stored && (renewed_ || online)) {
      // A log-on: the session gets its row, a new cookie token and a new form token.
      const QDateTime now = com::now();
      s_->token = newToken();
      s_->hash = tokenHash(s_->token);
      s_->csrf = newToken();
      Host::Impl::made(*s_, now);
      Host::Impl::seen(*s_, now);
      const QString json = compact(s_->state.toStoredJson());
      const qint32 userNo = online ? qint32(s_->state.number(QStringLiteral("UserNo"))) : 0;
      host_.store.insert({s_->hash, s_->number, now, now, userNo, s_->csrf, json, 0});
      s_->stored = true;
      s_->revision = 0;
      s_->storedState = json;
      s_->storedCore = compact(s_->state.toStoredJson(false));
      s_->coreKnown = true;
      s_->state.markSaved();
      host_.remember(s_);
      return host_.cookieHeader(s_->token, false);
    }
    if (!s_->stored) {
      // A visitor stays in memory; the cookie goes out while the browser has another.
      s_->lastSeenMs = QDateTime::currentMSecsSinceEpoch();
      host_.remember(s_);
      return cookie_ == s_->token ? QString() : host_.cookieHeader(s_->token, false);
    }
    // The passing values go with a needed write, or at most once a minute with the touch.
    const bool touch = QDateTime::currentMSecsSinceEpoch() - s_->lastSeenMs >= kTouchSeconds * 1000;
    // A row read from the store does not say which of its values pass: those of this request do
    // not count, else every process that read the row would write it again.
    if (!s_->coreKnown) {
      s_->storedCore = compact(s_->state.withoutPassing(QJsonDocument::fromJson(s_->storedState.toUtf8()).object()));
      s_->coreKnown = true;
    }
    const bool changed = s_->state.changed();
    if (changed || touch) {
      const QDateTime now = com::now();
      const qint32 userNo = online ? qint32(s_->state.number(QStringLiteral("UserNo"))) : 0;
      const QString json = compact(s_->state.toStoredJson());
      const QString core = compact(s_->state.toStoredJson(false));
      // A value set again as it was stored (the connection string with its password, which the
      // row never holds) writes nothing.
      if (core != s_->storedCore || (touch && json != s_->storedState)) {
        host_.store.save(s_->hash, json, userNo, now);
        host_.written(*s_);
        ++s_->revision;
        s_->storedState = json;
        s_->storedCore = core;
        Host::Impl::seen(*s_, now);
        s_->state.markSaved();
      } else {
        if (touch) {
          host_.store.touch(s_->hash, now);
          Host::Impl::seen(*s_, now);
        }
        s_->state.markSaved();
      }
    }
    return {};
  }

 private:
  static QString compact(const QJsonObject& o) { return compactJson(o); }
  QString userSubject(const QString& userId) const { return QStringLiteral("user:") + userId.toLower(); }
  QString pairSubject(const QString& userId) const { return QStringLiteral("pair:") + userId.toLower() + u'|' + address_; }
  void dropRow() {
    if (s_->stored) {
      host_.store.remove(s_->hash);
      host_.written(*s_);
      host_.forget(s_->hash);
    } else {
      host_.forget(s_->hash);
    }
    s_->stored = false;
    s_->storedState.clear();
    s_->storedCore.clear();
    s_->number = newSessionNumber();
    Host::Impl::made(*s_, com::now());
  }
  // After a log-off the browser goes on as a visitor, under a visitor's cookie.
  void becomeVisitor() {
    s_->token = host_.newVisitorToken();
    s_->hash = tokenHash(s_->token);
    s_->csrf = host_.visitorCsrf(s_->token);
  }

  Host::Impl& host_;
  std::shared_ptr<LiveSession> s_;
  bool expired_;
  QString address_;
  QString cookie_;
  bool renewed_ = false;
};

// The web class's events in the order of the web-class layer.
void runEvents(WebClass& wc, Context& ctx) {
  wc.WebClass_BeginRequest();
  if (ctx.request.path == u"/picture") {
    ctx.response.setStatus(404);
    wc.Picture_Respond();
    return;
  }
  if (ctx.request.path.startsWith(u"/data/")) {
    ctx.response.setStatus(404);
    wc.Document_Respond();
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

// The page's bytes into the reply where they are (shared, not copied), with what keeps its views.
void holdBody(Response& response, http::Reply& r) {
  struct Held {
    std::vector<QByteArray> parts;
    Html::Owners owners;
  };
  auto held = std::make_shared<Held>();
  held->parts = response.hasRawBody() ? std::vector<QByteArray>{response.rawBody()} : response.takeBodyParts();
  held->owners = response.takeOwners();
  for (const QByteArray& p : held->parts) r.heldBytes.emplace_back(p.constData(), static_cast<std::size_t>(p.size()));
  r.heldBody = std::shared_ptr<const Held>(std::move(held));
}

}  // namespace

// `refuseUnread`: the post's body was not read (an upload of a session that may not upload).
http::Reply Host::Impl::serveViewer(Request& request, bool refuseUnread, Worker& w) {
  ++w.serial;
  bool expired = false;
  const QString cookieToken = request.cookie(cookieName);
  std::shared_ptr<LiveSession> s = find(cookieToken, &expired, w);
  bool hadSession = s != nullptr;
  if (!s) s = newVisitor();
  std::unique_lock sessionLock(s->lock);
  // A request that waited while another renewed or ended the session finds it under another
  // token: the old cookie names no session any more.
  if (hadSession && s->hash != tokenHash(cookieToken, w.hashes)) {
    sessionLock.unlock();
    s = newVisitor();
    sessionLock = std::unique_lock(s->lock);
    hadSession = false;
  }
  bool gone = false;
  if (!refresh(*s, request.isPost(), &gone, w)) {
    if (!gone) return plain(503, "The session is busy; please try again.");
    sessionLock.unlock();
    forget(s->hash);
    s = newVisitor();
    sessionLock = std::unique_lock(s->lock);
    hadSession = false;
  }
  // Another process may have seen the session since this one did: the row's time counts.
  if (store.isShared() && s->stored && isExpired(*s))
    if (const auto row = store.find(s->hash)) seen(*s, row->lastSeen);
  if (store.isShared() && s->stored && isExpired(*s)) {
    store.release(s->hash, owner);
    store.remove(s->hash);
    written(*s);
    forget(s->hash);
    expired = true;
    sessionLock.unlock();
    s = newVisitor();
    sessionLock = std::unique_lock(s->lock);
    hadSession = false;
  }
  const bool leased = store.isShared() && s->stored && request.isPost();
  const QString leasedHash = s->hash;
  struct Release {
    Host::Impl& h;
    bool on;
    QString hash;
    ~Release() {
      if (on) try {
          h.store.release(hash, h.owner);
        } catch (const com::Error& e) {
          // The lease runs out by itself.
          qWarning("tovweb: a session's lease could not be given back: %s", qPrintable(e.description()));
        }
    }
  } release{*this, leased, leasedHash};

  http::Reply r;
  pageHeaders(r);
  RequestSession control(*this, s, expired, request.peerAddress, cookieToken);
  if (request.isPost() &&
      (refuseUnread || !hadSession || !sameToken(request.form.value(u"JXToken"), s->csrf) || !sameOrigin(request))) {
    // Nothing of the post is done. The browser goes on to a page it can use: the logged-on
    // user's start page, else the log-on page, told why.
    const bool online = s->state.flag(QStringLiteral("Online"));
    const bool logonPost = itemFromName(request.query.value(u"WCI")) == Item::Offline &&
                           request.query.value(u"WCE").compare(u"Logon", Qt::CaseInsensitive) == 0;
    if (!(online && logonPost)) s->state.set(kRefusalValue, expired ? QStringLiteral("expired") : QStringLiteral("form"));
    const QString cookie = control.finish();
    if (!cookie.isEmpty()) put(r, "Set-Cookie", utf8(cookie));
    r.status = 303;
    put(r, "Location", online ? "default.asp?WCI=Online&WCE=0&WP=NL" : "default.asp?WCI=Offline&WCE=0&WP=LP");
    put(r, "Content-Type", "text/plain; charset=utf-8");
    return r;
  }
  Response response;
  Context ctx(request, response, s->state, *s->com, site, o.site, application, control, &w);
  std::unique_ptr<WebClass> wc = factory(ctx);
  runEvents(*wc, ctx);
  const QString cookie = control.finish();

  if (!cookie.isEmpty()) put(r, "Set-Cookie", utf8(cookie));
  for (const auto& [name, value] : response.headers()) put(r, utf8(name), utf8(value));
  if (response.status() == 302 || response.status() == 303) {
    r.status = response.status();
    put(r, "Location", utf8(response.location()));
    put(r, "Content-Type", "text/plain; charset=utf-8");
    return r;
  }
  r.status = response.status();
  put(r, "Content-Type", utf8(response.contentType()));
  holdBody(response, r);
  r.file = response.fileBody();
  return r;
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
    d.key = d.store.signingKey();
  } catch (const com::Error& e) {
    throw std::runtime_error("the session store cannot be used: " + utf8(e.description()));
  }
  if (!d.o.tempDir.isEmpty()) {
    QDir().mkpath(d.o.tempDir);
    ::chmod(QFile::encodeName(d.o.tempDir).constData(), 0700);
    // Bodies left by a process that ended before their requests did.
    for (const QString& name : QDir(d.o.tempDir).entryList({QStringLiteral("tovweb-body-*")}, QDir::Files))
      QFile::remove(d.o.tempDir + u'/' + name);
  }

  http::Options so;
  so.address = utf8(d.o.listenAddress);
  so.port = d.o.port;
  so.threads = std::max(1, d.o.threads);
  so.maxPerAddress = d.o.maxConnectionsPerAddress;
  for (const QString& p : d.o.trustedProxies) so.uncapped.insert(utf8(p));
  so.tempDir = utf8(d.o.tempDir);
  http::Handlers handlers;
  handlers.sequence = [&d](const http::Head& h) { return d.sequence(h); };
  handlers.admit = [&d](const http::Head& h, Slot& w) { return d.admit(h, w.get<Worker>()); };
  handlers.serve = [&d](const http::Head& h, http::Body& b, Slot& w) { return d.serve(h, b, w.get<Worker>()); };
  d.server = std::make_unique<http::Server>(std::move(so), std::move(handlers));
  d.boundPort = d.server->bind();
  d.sweeper = std::thread([&d] { d.sweep(); });
}

void Host::run() {
  if (d_->server) d_->server->run();
}

void Host::stop() {
  {
    std::lock_guard lock(d_->sweepMutex);
    d_->stopping = true;
  }
  d_->sweepWake.notify_all();
  if (d_->server) d_->server->stop();
}

QString Host::address() const {
  QString host = d_->o.listenAddress;
  if (host.contains(u':')) host = u'[' + host + u']';
  return QStringLiteral("http://%1:%2/").arg(host).arg(d_->boundPort);
}

}  // namespace web
