// tovweb under load and attack, from outside over plain sockets: bodies over their limits,
// visitors who never log on, connections that send nothing, pipelined requests, log-off by a
// link, the log-on's answers and lockouts, and malformed requests. Memory is read from the
// process's /proc/<pid>/status before and after, with generous bounds; nothing is timed. Last,
// the HTTP server alone in this process, with handlers of the test's own: how it hands requests
// of one sequence and of several to its workers.
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>

#include "Source/Web/host/httpserver.h"
#include "Source/Web/tests/webtest.h"
#include "platform/ado/connection.h"
#include "platform/schema/installation.h"

using namespace webtest;
using namespace std::chrono_literals;

namespace {

const QString kLogon = QStringLiteral("/default.asp?WCI=Offline&WCE=Logon&WP=NL");
const QString kWait = QStringLiteral("Too many failed log-on attempts. Please wait a few minutes and try again.");

QString enc(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

qint64 sessionRows(const Installation& inst) {
  return ado::Connection(inst.applicationsConnectionString())
      .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebSession"))
      .toLongLong();
}

struct RawReply {
  int status = 0;  // 0: the connection closed without an answer
  std::map<std::string, std::vector<std::string>> headers;  // lower-case names
  std::string body;
};

// A plain TCP connection to tovweb that sends exactly what it is given.
class Raw {
 public:
  // receiveBuffer: a small receive window (a slow reader), when not 0.
  explicit Raw(int port, int receiveBuffer = 0) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    if (receiveBuffer > 0) ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_port = htons(static_cast<uint16_t>(port));
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    connected_ = ::connect(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
  }
  ~Raw() {
    if (fd_ >= 0) ::close(fd_);
  }
  Raw(const Raw&) = delete;
  Raw& operator=(const Raw&) = delete;

  bool connected() const { return connected_; }
  // False once the server no longer takes what is sent.
  bool send(std::string_view data) {
    while (!data.empty()) {
      const ssize_t n = ::send(fd_, data.data(), data.size(), MSG_NOSIGNAL);
      if (n <= 0) return false;
      data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
  }
  void shutdownWrite() { ::shutdown(fd_, SHUT_WR); }
  // Whether the server has answered (or closed) already.
  bool answered() {
    pollfd p{fd_, POLLIN, 0};
    return ::poll(&p, 1, 0) > 0;
  }

  // The next whole answer; status 0 when the connection closes first or nothing comes in `wait`.
  RawReply read(std::chrono::milliseconds wait = 15s, bool headOnly = false) {
    RawReply r;
    std::size_t end;
    while ((end = buf_.find("\r\n\r\n")) == std::string::npos)
      if (!fill(wait)) return r;
    const std::string head = buf_.substr(0, end);
    buf_.erase(0, end + 4);
    r.status = std::atoi(head.substr(9, 3).c_str());
    std::size_t at = head.find("\r\n");
    while (at != std::string::npos) {
      const std::size_t next = head.find("\r\n", at + 2);
      const std::string line = head.substr(at + 2, next == std::string::npos ? std::string::npos : next - at - 2);
      const std::size_t colon = line.find(':');
      if (colon != std::string::npos) {
        std::string name = line.substr(0, colon);
        for (char& c : name) c = char(std::tolower(static_cast<unsigned char>(c)));
        r.headers[name].push_back(line.substr(line.find_first_not_of(' ', colon + 1)));
      }
      at = next;
    }
    const std::size_t length =
        !headOnly && r.headers.count("content-length") ? std::stoul(r.headers["content-length"].front()) : 0;
    while (buf_.size() < length)
      if (!fill(wait)) break;
    r.body = buf_.substr(0, length);
    buf_.erase(0, std::min(length, buf_.size()));
    return r;
  }

  // True when the server closes the connection within `wait` (what it sends meanwhile is dropped).
  bool closedWithin(std::chrono::milliseconds wait) {
    const auto until = std::chrono::steady_clock::now() + wait;
    while (std::chrono::steady_clock::now() < until) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 100) <= 0) continue;
      char b[4096];
      const ssize_t n = ::recv(fd_, b, sizeof b, 0);
      if (n <= 0) return true;
    }
    return false;
  }

 private:
  bool fill(std::chrono::milliseconds wait) {
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(wait.count())) <= 0) return false;
    char b[65536];
    const ssize_t n = ::recv(fd_, b, sizeof b, 0);
    if (n <= 0) return false;
    buf_.append(b, static_cast<std::size_t>(n));
    return true;
  }
  int fd_ = -1;
  bool connected_ = false;
  std::string buf_;
};

std::string request(const std::string& method, const std::string& target, const std::string& extraHeaders = {},
                    const std::string& body = {}) {
  std::string r = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n" + extraHeaders;
  if (method == "POST" && extraHeaders.find("Transfer-Encoding") == std::string::npos &&
      extraHeaders.find("Content-Length") == std::string::npos)
    r += "Content-Length: " + std::to_string(body.size()) + "\r\n";
  return r + "\r\n" + body;
}

// The body streamed in chunks of 64 KB until `total` bytes are sent or the server stops taking
// them; then the answer.
RawReply chunked(int port, const std::string& target, const std::string& headers, std::size_t total) {
  Raw c(port);
  c.send("POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nTransfer-Encoding: chunked\r\n" + headers + "\r\n");
  const std::string block(64 * 1024, 'x');
  char size[32];
  std::snprintf(size, sizeof size, "%zx\r\n", block.size());
  bool answered = false;
  for (std::size_t sent = 0; sent < total && !answered; sent += block.size())
    answered = !c.send(std::string(size) + block + "\r\n") || c.answered();
  if (!answered) c.send("0\r\n\r\n");
  return c.read();
}

// A visitor logged on through the form, with its cookie and the token of its last page.
Visitor loggedOn(int port, const QString& user, const QString& password) {
  Visitor v(port);
  EXPECT_TRUE(heading(v.logOn(user, password)).startsWith(u"Welcome ")) << user.toStdString();
  return v;
}

std::string cookieHeader(const Visitor& v) { return "Cookie: " + v.cookie().toStdString() + "\r\n"; }

std::string multipart(const QString& token, std::size_t fileBytes) {
  std::string b = "--XyZ\r\nContent-Disposition: form-data; name=\"JXToken\"\r\n\r\n" + token.toStdString() + "\r\n";
  b += "--XyZ\r\nContent-Disposition: form-data; name=\"Attachment\"; filename=\"big.bin\"\r\n"
       "Content-Type: application/octet-stream\r\n\r\n";
  b += std::string(fileBytes, 'u');
  return b + "\r\n--XyZ--\r\n";
}

const char kNulTarget[] = "GET /default.asp\0x HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
// Under the address sanitizer freed memory is held back for a while: the bounds grow with it.
#if defined(__SANITIZE_ADDRESS__)
constexpr long kSlack = 8;
#else
constexpr long kSlack = 1;
#endif

const std::string kMultipart = "Content-Type: multipart/form-data; boundary=XyZ\r\n";
const std::string kForm = "Content-Type: application/x-www-form-urlencoded\r\n";

// ------------------------------------------------------------ bodies

TEST(WebLimits, BodiesOverTheirLimitAreRefusedWith413AndLeaveNoMemoryBehind) {
  Installation inst({{QStringLiteral("WebMaxUploadMB"), QStringLiteral("10")}});
  Server server(inst);
  ASSERT_TRUE(server.started());
  const int port = server.port();
  Visitor admin = loggedOn(port, QStringLiteral("Admin"), QStringLiteral("Admin"));
  admin.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"));
  const std::string cookie = cookieHeader(admin);
  const std::string regsave = "/default.asp?WCI=Online&WCE=REGSAVE&WP=DA";
  const std::string online = "/default.asp?WCI=Online&WCE=0&WP=NL";
  const std::string logon = kLogon.toStdString();
  const long base = server.residentKb();
  ASSERT_GT(base, 0);

  struct Case {
    const char* what;
    std::function<RawReply()> send;
    int status;
    long growthKb;
  };
  const auto once = [port](const std::string& text) {
    Raw c(port);
    c.send(text);
    return c.read();
  };
  const Case cases[] = {
      {"a log-on post announcing 100 MB", [&] { return once(request("POST", logon, kForm + "Content-Length: 104857600\r\n")); }, 413, 8 * 1024},
      {"a log-on post of 100 MB in chunks", [&] { return chunked(port, logon, kForm, 100u << 20); }, 413, 16 * 1024},
      {"a log-on post of 10 KB", [&] { return once(request("POST", logon, kForm, std::string(10 * 1024, 'a'))); }, 413, 8 * 1024},
      {"a plain form of 100 KB", [&] { return once(request("POST", online, cookie + kForm, std::string(100 * 1024, 'a'))); }, 413, 8 * 1024},
      {"a plain multipart post of 100 KB", [&] { return once(request("POST", online, cookie + kMultipart, multipart(admin.token(), 100 * 1024))); }, 413, 8 * 1024},
      {"an upload of 6 MB", [&] { return once(request("POST", regsave, cookie + kMultipart, multipart(admin.token(), 6u << 20))); }, 200, 16 * 1024},
      {"an upload announcing 12 MB", [&] { return once(request("POST", regsave, cookie + kMultipart + "Content-Length: 12582912\r\n")); }, 413, 8 * 1024},
      {"an upload of 12 MB in chunks", [&] { return chunked(port, regsave, cookie + kMultipart, 12u << 20); }, 413, 16 * 1024},
      {"an upload by a visitor", [&] { return once(request("POST", regsave, kMultipart, multipart({}, 100 * 1024))); }, 303, 8 * 1024},
      {"eight visitors' posts of 50 MB at once",
       [&] {
         std::vector<std::thread> posts;
         std::vector<RawReply> replies(8);
         for (int i = 0; i < 8; ++i) posts.emplace_back([&, i] { replies[static_cast<std::size_t>(i)] = chunked(port, logon, kForm, 50u << 20); });
         for (auto& t : posts) t.join();
         for (const RawReply& r : replies)
           if (r.status != 413) return r;
         return replies.front();
       },
       413, 24 * 1024},
  };
  long before = base;
  for (const Case& c : cases) {
    const RawReply r = c.send();
    EXPECT_EQ(r.status, c.status) << c.what;
    const long after = server.residentKb();
    EXPECT_LT(after - before, c.growthKb * kSlack) << c.what;
    before = after;
  }
  EXPECT_LT(before - base, 48 * 1024 * kSlack) << "all of them";
  // The upload's body went through a file of its own, which is gone again.
  EXPECT_TRUE(QDir(inst.prefix() + QStringLiteral("/logs/web/incoming")).entryList(QDir::Files).isEmpty());
  EXPECT_EQ(heading(admin.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
}

// ------------------------------------------------------------ sessions and connections

TEST(WebLimits, VisitorsWhoNeverLogOnStoreNothing) {
  Installation inst;
  auto server = std::make_unique<Server>(inst);
  ASSERT_TRUE(server->started());
  Raw warm(server->port());
  warm.send(request("GET", "/"));
  ASSERT_EQ(warm.read().status, 200);
  const long base = server->residentKb();
  Raw c(server->port());
  for (int i = 0; i < 1000; ++i) {
    c.send(request("GET", "/"));
    ASSERT_EQ(c.read().status, 200) << i;
  }
  EXPECT_EQ(sessionRows(inst), 0);
  EXPECT_LT(server->residentKb() - base, 64 * 1024 * kSlack);
  // A visitor's cookie and form token are signed by the store's key: a new process takes them.
  Visitor v(server->port());
  v.get(QStringLiteral("/"));
  server.reset();  // one process serves the embedded store at a time
  server = std::make_unique<Server>(inst);
  ASSERT_TRUE(server->started());
  Visitor next(server->port());
  next.setCookie(v.cookie());
  EXPECT_EQ(heading(next.post(kLogon, QStringLiteral("Username=Admin&PassWord=Admin&Database=Standard&JXToken=") + enc(v.token()))),
            u"Welcome Admin");
  EXPECT_EQ(sessionRows(inst), 1) << "a log-on stores its session";
}

TEST(WebLimits, SilentAndSlowConnectionsHoldNoWorker) {
  Installation inst;
  Server server(inst, {QStringLiteral("--threads"), QStringLiteral("2")});
  ASSERT_TRUE(server.started());
  std::vector<std::unique_ptr<Raw>> idle;
  for (int i = 0; i < 50; ++i) idle.push_back(std::make_unique<Raw>(server.port()));
  std::vector<std::unique_ptr<Raw>> trickle;
  for (int i = 0; i < 16; ++i) {
    trickle.push_back(std::make_unique<Raw>(server.port()));
    trickle.back()->send("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ");
  }
  // Answered while all of them are still open (the client waits less than they are given).
  Raw normal(server.port());
  normal.send(request("GET", "/"));
  EXPECT_EQ(normal.read(4s).status, 200);
  // The silent ones are closed when their time is up; the unfinished header gets 408.
  EXPECT_TRUE(idle.front()->closedWithin(15s));
  EXPECT_EQ(trickle.front()->read(20s).status, 408);
}

TEST(WebLimits, ConnectionsPerAddressAreCapped) {
  Installation inst({{QStringLiteral("WebMaxConnectionsPerAddress"), QStringLiteral("8")}});
  Server server(inst);
  ASSERT_TRUE(server.started());
  std::vector<std::unique_ptr<Raw>> held;
  for (int i = 0; i < 8; ++i) held.push_back(std::make_unique<Raw>(server.port()));
  Raw ninth(server.port());
  EXPECT_TRUE(ninth.closedWithin(3s));
  held.clear();
  std::this_thread::sleep_for(200ms);  // the server sees them go
  Raw after(server.port());
  after.send(request("GET", "/"));
  EXPECT_EQ(after.read().status, 200);
}

TEST(WebLimits, PipelinedRequestsAreAnsweredInOrderOnAKeptConnection) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor admin = loggedOn(server.port(), QStringLiteral("Admin"), QStringLiteral("Admin"));
  const std::string cookie = cookieHeader(admin);
  Raw c(server.port());
  // Four requests in one packet, two of them of one session's pages.
  c.send(request("GET", "/resources/tov.css") + request("GET", "/default.asp?WCI=Online&WCE=0&WP=Help", cookie) +
         request("GET", "/default.asp?WCI=Online&WCE=0&WP=AboutJX", cookie) + request("HEAD", "/resources/scripts/menubar.js"));
  const RawReply css = c.read(), help = c.read(), about = c.read(), head = c.read(15s, true);
  EXPECT_EQ(css.status, 200);
  EXPECT_EQ(css.headers.at("content-type").front(), "text/css; charset=utf-8");
  EXPECT_EQ(help.status, 200);
  EXPECT_EQ(about.status, 200);
  EXPECT_FALSE(QString::fromStdString(help.body).contains(u"Sorvani Rarodevidi Edition</H1>"));
  EXPECT_TRUE(QString::fromStdString(about.body).contains(u"Sorvani Rarodevidi Edition</H1>")) << about.body.substr(0, 400);
  EXPECT_NE(head.headers.at("content-length").front(), "0") << "the length of what a GET gets";
  EXPECT_EQ(head.status, 200);
  EXPECT_TRUE(head.body.empty());
  c.send(request("GET", "/resources/tov.css"));
  EXPECT_EQ(c.read().status, 200) << "the connection is kept";
}

// A page goes out in pieces (the template's text and each tag's HTML). To a reader that takes
// its answers a little at a time the server sends what is left of each in many writes, which
// may end inside a piece. What arrives is the page that a quick reader gets, byte for byte.
TEST(WebLimits, PagesSentInPiecesToASlowReaderArriveWhole) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor admin = loggedOn(server.port(), QStringLiteral("Admin"), QStringLiteral("Admin"));
  const std::string get = request("GET", "/default.asp?WCI=Online&WCE=0&WP=Help", cookieHeader(admin));
  Raw quick(server.port());
  quick.send(get);
  const RawReply whole = quick.read();
  ASSERT_EQ(whole.status, 200);
  // Five hundred answers (some 5 MB), more than the server's send buffer takes while the reader's
  // window is small.
  Raw slow(server.port(), 1024);
  constexpr int kAnswers = 500;
  std::string all;
  for (int i = 0; i < kAnswers; ++i) all += get;
  slow.send(all);
  std::this_thread::sleep_for(300ms);  // the server's writes stop at the full buffer
  for (int i = 0; i < kAnswers; ++i) {
    const RawReply r = slow.read();
    ASSERT_EQ(r.status, 200) << "answer " << i;
    EXPECT_EQ(r.headers.at("content-length").front(), std::to_string(whole.body.size())) << "answer " << i;
    EXPECT_TRUE(r.body == whole.body) << "answer " << i << " differs from the quick reader's page";
  }
}

// ------------------------------------------------------------ log-on and log-off

TEST(WebLimits, OnlyAPostedFormLogsOff) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v = loggedOn(server.port(), QStringLiteral("Admin"), QStringLiteral("Admin"));
  for (const char* link : {"WCI=Offline&WCE=0&WP=Help", "WCI=Offline&WCE=0&WP=OP", "WCI=Offline&WCE=0&WP=LP",
                           "WCI=Offline", "WCI=Offline&WCE=Logon&WP=NL"}) {
    const Reply r = v.get(QStringLiteral("/default.asp?") + QLatin1String(link));
    EXPECT_EQ(r.status, 200) << link;
    EXPECT_TRUE(r.redirectedFrom.startsWith(u"default.asp?WCI=Online&WCE=0&WP=")) << link;
    EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin") << link;
  }
  // A post without the token does nothing either.
  v.post(QStringLiteral("/default.asp?WCI=Offline&WCE=0&WP=LP"), {});
  EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
  const QString cookie = v.cookie();
  EXPECT_TRUE(isLogonPage(v.logOff()));
  Visitor old(server.port());
  old.setCookie(cookie);
  old.follow = false;
  const Reply gone = old.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"));
  EXPECT_EQ(gone.status, 303) << "an Online address without a session";
  EXPECT_EQ(gone.headers.value(QStringLiteral("location")), u"default.asp?WCI=Offline&WCE=0&WP=LP");
}

TEST(WebLimits, WrongPasswordAndUnknownUserGetTheSameAnswerAndOnlyTheGuessedAccountWaits) {
  Installation inst;
  inst.addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("b0b-secret"));
  Server server(inst);
  ASSERT_TRUE(server.started());
  const int port = server.port();
  const auto masked = [](QString body) {
    static const QRegularExpression token(QStringLiteral("(name=\"JXToken\" value=\")[^\"]*"));
    return body.replace(token, QStringLiteral("\\1"));
  };
  Visitor known(port), unknown(port);
  const Reply a = known.logOn(QStringLiteral("Admin"), QStringLiteral("wrong"));
  const Reply b = unknown.logOn(QStringLiteral("Nobody"), QStringLiteral("wrong"));
  EXPECT_EQ(a.status, b.status);
  EXPECT_EQ(masked(a.body), masked(b.body));
  EXPECT_TRUE(isLogonPage(a));

  for (int i = 0; i < 4; ++i) Visitor(port).logOn(QStringLiteral("Admin"), QStringLiteral("wrong"));
  for (int i = 0; i < 5; ++i) Visitor(port).logOn(QStringLiteral("Nobody"), QStringLiteral("wrong"));
  // The right password waits too; an id that no one has gets the same answer.
  EXPECT_EQ(paragraphs(Visitor(port).logOn(QStringLiteral("Admin"), QStringLiteral("Admin")), QStringLiteral("error")),
            QStringList{kWait});
  EXPECT_EQ(paragraphs(Visitor(port).logOn(QStringLiteral("Nobody"), QStringLiteral("x")), QStringLiteral("error")),
            QStringList{kWait});
  // Bob, behind the same address, never failed and is not held up.
  Visitor bob = loggedOn(port, QStringLiteral("bob"), QStringLiteral("b0b-secret"));

  // The check of the sign-off: never from the address, and it waits after failures too.
  for (int i = 0; i < 8; ++i)
    bob.get(QStringLiteral("/default.asp?WCI=Online&WCE=SignOff%2C1&WP=DL&PassWord=x"));
  const QString signOff = QStringLiteral("/default.asp?WCI=Online&WCE=SignOff%2C1&WP=DD");
  const auto sign = [&](const QString& password) {
    return bob.post(signOff, QStringLiteral("PassWord=") + password + QStringLiteral("&JXToken=") + enc(bob.token()));
  };
  EXPECT_TRUE(paragraphs(sign(QStringLiteral("b0b-secret")), QStringLiteral("error")).isEmpty()) << "the links counted nothing";
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(paragraphs(sign(QStringLiteral("wrong")), QStringLiteral("error")).isEmpty());
  EXPECT_EQ(paragraphs(sign(QStringLiteral("b0b-secret")), QStringLiteral("error")), QStringList{kWait});
}

TEST(WebLimits, RepeatedAndExpiredPostsLeadToAPageThatGoesOn) {
  Installation inst;
  QString cookie, token;
  {
    Server server(inst);
    ASSERT_TRUE(server.started());
    Visitor v(server.port());
    v.get(QStringLiteral("/"));
    const QString first = v.token();
    const QString body = QStringLiteral("Username=Admin&PassWord=Admin&Database=Standard&JXToken=") + enc(first);
    ASSERT_EQ(heading(v.post(kLogon, body)), u"Welcome Admin");
    // F5 on the first page after the log-on posts the form again: the start page, nothing else.
    const Reply again = v.post(kLogon, body);
    EXPECT_EQ(heading(again), u"Welcome Admin");
    EXPECT_TRUE(paragraphs(again, QStringLiteral("error")).isEmpty());
    EXPECT_TRUE(paragraphs(again, QStringLiteral("information")).isEmpty());
    cookie = v.cookie();
    token = v.token();
  }
  ado::Connection(inst.applicationsConnectionString())
      .Execute(QStringLiteral("UPDATE TOVWebSession SET LastSeen = ?"), {QDateTime::currentDateTime().addSecs(-3600)});
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor late(server.port());
  late.setCookie(cookie);
  const Reply r = late.post(QStringLiteral("/default.asp?WCI=Online&WCE=CLCA&WP=NL"), QStringLiteral("JXToken=") + enc(token));
  EXPECT_TRUE(isLogonPage(r));
  EXPECT_EQ(r.redirectedFrom, u"default.asp?WCI=Offline&WCE=0&WP=LP");
  EXPECT_EQ(paragraphs(r, QStringLiteral("information")), QStringList{QStringLiteral("Your session has expired. Please log on again.")});
}

// ------------------------------------------------------------ bad input

TEST(WebLimits, MalformedRequestsGet4xxOrACloseAndTheNextIsServed) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  const int port = server.port();
  const std::string logon = kLogon.toStdString();
  std::string thousand;
  for (int i = 0; i < 1000; ++i) thousand += "X-H" + std::to_string(i) + ": v\r\n";
  struct Case {
    const char* what;
    std::string text;
    bool shutWrite;
  };
  const Case cases[] = {
      {"Content-Length shorter than the body", request("POST", logon, kForm + "Content-Length: 5\r\n") + "Username=Admin&PassWord=Admin\r\n\r\n", false},
      {"Content-Length longer than the body", request("POST", logon, kForm + "Content-Length: 100\r\n") + "Username=A", true},
      {"a header of 100 KB", request("GET", "/", "X-Big: " + std::string(100 * 1024, 'b') + "\r\n"), false},
      {"1,000 headers", request("GET", "/", thousand), false},
      {"a NUL in the target", std::string(kNulTarget, sizeof kNulTarget - 1), false},
      {"both lengths", request("POST", logon, kForm + "Content-Length: 4\r\nTransfer-Encoding: chunked\r\n") + "4\r\nabcd\r\n0\r\n\r\n", false},
      {"a chunk size that is no number", request("POST", logon, kForm + "Transfer-Encoding: chunked\r\n") + "zz\r\nabc\r\n", false},
      {"another transfer coding", request("POST", logon, kForm + "Transfer-Encoding: gzip\r\n") + "abc", false},
      {"a folded header", "GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nX-A: a\r\n b\r\n\r\n", false},
      {"HTTP/2's preface", "PRI * HTTP/2.0\r\n\r\nSM\r\n\r\n", false},
      {"no request line", "\r\n\r\nhello\r\n\r\n", false},
  };
  for (const Case& c : cases) {
    Raw raw(port);
    raw.send(c.text);
    if (c.shutWrite) raw.shutdownWrite();
    std::vector<int> statuses;
    for (RawReply r = raw.read(); r.status != 0; r = raw.read()) statuses.push_back(r.status);
    for (int s : statuses) EXPECT_LT(s, 500) << c.what;
    EXPECT_TRUE(statuses.empty() || statuses.back() >= 400) << c.what << ": the last answer " << statuses.back();
    Raw next(port);
    next.send(request("GET", "/"));
    EXPECT_EQ(next.read().status, 200) << "after " << c.what;
  }
}

// A head over its 16 KB: 414 when the address is what makes it too long (whole or still
// coming), 431 when the headers are; an address of 8 KB is still served.
TEST(WebLimits, AnAddressTooLongGets414AndHeadersTooLarge431) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  const std::string page = "/default.asp?WCI=Offline&WCE=0&WP=LP&X=";
  struct Case {
    const char* what;
    std::string text;
    int status;
  };
  const Case cases[] = {
      {"an address of 8 KB", request("GET", page + std::string(8 * 1024, 'a')), 200},
      {"an address of 16 KB", request("GET", page + std::string(16 * 1024, 'a')), 414},
      {"an address of 100 KB", request("GET", page + std::string(100 * 1024, 'a')), 414},
      {"an address of 20 KB without its end", "GET " + page + std::string(20 * 1024, 'a'), 414},
      {"headers of 17 KB", request("GET", page, "X-Big: " + std::string(17 * 1024, 'b') + "\r\n"), 431},
  };
  for (const Case& c : cases) {
    Raw raw(server.port());
    raw.send(c.text);
    EXPECT_EQ(raw.read().status, c.status) << c.what;
  }
}

// Item by item: internal wording stays in the log, each header comes once, a failure written to
// a closed standard error does not end the process.
TEST(WebLimits, NeutralTextsSingleHeadersAndALogThatCannotBeWritten) {
  Installation inst;
  ado::Connection(schema::systemConnectionString(inst.prefix(), schema::Kind::Databases))
      .Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, SystemDB) VALUES ('Ghost', 0)"));
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v = loggedOn(server.port(), QStringLiteral("Admin"), QStringLiteral("Admin"));
  const Reply list = v.get(QStringLiteral("/default.asp?WCI=Online&WCE=abc&WP=DL"));
  const QStringList errors = paragraphs(list, QStringLiteral("error"));
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors.front().startsWith(u"The list could not be shown. (Reference: ")) << errors.front().toStdString();
  EXPECT_FALSE(list.body.contains(u"mismatch", Qt::CaseInsensitive));

  // The standard error of the test's tovweb is a closed pipe: this failure's warning goes nowhere.
  EXPECT_EQ(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&MOD=300&WP=NL")).status, 500);
  EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");

  Raw picture(server.port());
  picture.send(request("GET", "/picture?user=1", cookieHeader(v)));
  const RawReply p = picture.read();
  for (const char* name : {"cache-control", "content-security-policy", "x-content-type-options", "content-type"})
    EXPECT_EQ(p.headers.count(name) ? p.headers.at(name).size() : 0u, 1u) << name;

  // A database of the catalogue that cannot be read: a neutral text, no path.
  const Reply ghost = Visitor(server.port()).logOn(QStringLiteral("Admin"), QStringLiteral("Admin"), QStringLiteral("Ghost"));
  const QStringList shown = paragraphs(ghost, QStringLiteral("error"));
  ASSERT_EQ(shown.size(), 1);
  EXPECT_TRUE(shown.front().startsWith(u"The database could not be opened.")) << shown.front().toStdString();
  EXPECT_FALSE(ghost.body.contains(inst.prefix()));
}

// ------------------------------------------------------------ the server's hand-off

namespace http = web::http;

// The server in this process on a free port, its loop on a thread of its own.
class InProcess {
 public:
  InProcess(http::Options o, http::Handlers h) : server_((o.port = 0, std::move(o)), std::move(h)) {
    port_ = server_.bind();
    thread_ = std::thread([this] { server_.run(); });
  }
  ~InProcess() {
    server_.stop();
    thread_.join();
  }
  int port() const { return port_; }

 private:
  http::Server server_;
  int port_ = 0;
  std::thread thread_;
};

std::string sequenceOf(const http::Head& h) {
  const std::string* s = h.header("X-Seq");
  return s ? *s : std::string();
}

// Waits (up to ten seconds) until `n` reaches `want`.
bool reaches(const std::atomic<int>& n, int want) {
  for (int i = 0; i < 10000 && n.load() < want; ++i) std::this_thread::sleep_for(1ms);
  return n.load() >= want;
}

// One sequence's requests come over four kept connections at once: never two of them are
// served at the same time, and each gets its answer. A request of another sequence is served
// while one of a third waits for it. The connections, answered by the workers, are closed when
// they have been silent for their idle time.
TEST(WebServer, ASequencesRequestsNeverOverlapWhileOtherSequencesRunBeside) {
  std::atomic<int> inFlight{0};
  std::atomic<bool> overlapped{false};
  std::mutex m;
  std::condition_variable cv;
  bool otherStarted = false;
  http::Options o;
  o.threads = 4;
  o.idleTimeout = 1s;
  http::Handlers h;
  h.sequence = sequenceOf;
  h.serve = [&](const http::Head& head, http::Body&, web::Slot&) {
    http::Reply r;
    const std::string seq = sequenceOf(head);
    if (seq == "S") {
      if (inFlight.fetch_add(1) > 0) overlapped = true;
      std::this_thread::sleep_for(100us);  // long enough for another to come in if it could
      inFlight.fetch_sub(1);
      r.body = "s";
    } else if (seq == "B") {
      std::unique_lock lock(m);
      r.body = cv.wait_for(lock, 10s, [&] { return otherStarted; }) ? "met" : "alone";
    } else if (seq == "C") {
      {
        std::lock_guard lock(m);
        otherStarted = true;
      }
      cv.notify_all();
      r.body = "c";
    }
    return r;
  };
  InProcess server(o, h);

  Raw b(server.port());
  b.send(request("GET", "/", "X-Seq: B\r\n"));
  std::vector<std::unique_ptr<Raw>> kept;
  for (int i = 0; i < 4; ++i) kept.push_back(std::make_unique<Raw>(server.port()));
  std::atomic<int> answered{0};
  std::vector<std::thread> clients;
  for (auto& c : kept)
    clients.emplace_back([&, raw = c.get()] {
      for (int i = 0; i < 100; ++i) {
        raw->send(request("GET", "/", "X-Seq: S\r\n"));
        const RawReply r = raw->read(10s);
        if (r.status == 200 && r.body == "s") ++answered;
      }
    });
  Raw c(server.port());
  c.send(request("GET", "/", "X-Seq: C\r\n"));
  EXPECT_EQ(c.read().body, "c");
  EXPECT_EQ(b.read().body, "met") << "the other sequence was served while this one waited";
  for (std::thread& t : clients) t.join();
  EXPECT_EQ(answered.load(), 400);
  EXPECT_FALSE(overlapped.load());
  EXPECT_TRUE(kept.front()->closedWithin(10s)) << "a silent kept connection is closed";
}

using web::http::systemNow;

// A request's head carries when its last bytes came in: after they were sent, before it was
// served, and for a head sent in two parts after the second was sent, on a kept connection too,
// whether the event loop or a worker took it.
TEST(WebServer, AHeadCarriesWhenItsLastBytesCameIn) {
  std::mutex m;
  std::vector<std::int64_t> received, served;
  http::Options o;
  o.threads = 2;
  http::Handlers h;
  h.serve = [&](const http::Head& head, http::Body&, web::Slot&) {
    std::lock_guard lock(m);
    received.push_back(head.received);
    served.push_back(systemNow());
    http::Reply r;
    r.body = "ok";
    return r;
  };
  InProcess server(o, h);
  Raw raw(server.port());
  const std::string whole = request("GET", "/");
  std::vector<std::int64_t> sent;
  for (int i = 0; i < 3; ++i) {
    sent.push_back(systemNow());
    ASSERT_TRUE(raw.send(whole));
    ASSERT_EQ(raw.read().body, "ok");
  }
  // The head in two parts, the second a while after the first.
  ASSERT_TRUE(raw.send(whole.substr(0, 10)));
  std::this_thread::sleep_for(50ms);
  sent.push_back(systemNow());
  ASSERT_TRUE(raw.send(whole.substr(10)));
  ASSERT_EQ(raw.read().body, "ok");
  std::lock_guard lock(m);
  ASSERT_EQ(received.size(), sent.size());
  for (std::size_t i = 0; i < sent.size(); ++i) {
    EXPECT_GE(received[i], sent[i]) << "request " << i << ": stamped before its last bytes were sent";
    EXPECT_LE(received[i], served[i]) << "request " << i << ": stamped after it was served";
  }
}

// One worker, two places in its queue. While the worker serves a request of sequence A, a second
// request of A waits behind it and two others fill the queue (a fifth is refused at once). When
// the first is done its follower finds the queue full: it is refused with 503, the others are
// served, and the first connection serves again.
TEST(WebServer, AFollowerThatFindsTheQueueFullIsRefusedAndTheRestAreServed) {
  std::atomic<int> parsed{0};
  std::atomic<int> started{0};
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  http::Options o;
  o.threads = 1;
  o.maxQueued = 2;
  http::Handlers h;
  h.sequence = [&](const http::Head& head) {
    ++parsed;
    return sequenceOf(head);
  };
  h.serve = [&](const http::Head& head, http::Body&, web::Slot&) {
    ++started;
    if (head.target == "/hold") {
      std::unique_lock lock(m);
      cv.wait_for(lock, 10s, [&] { return open; });
    }
    http::Reply r;
    r.body = head.target;
    return r;
  };
  InProcess server(o, h);

  Raw first(server.port()), follower(server.port()), filler1(server.port()), filler2(server.port()), probe(server.port());
  first.send(request("GET", "/hold", "X-Seq: A\r\n"));
  ASSERT_TRUE(reaches(started, 1));
  // The event thread parses one request after another: each is placed before the next is parsed.
  follower.send(request("GET", "/follower", "X-Seq: A\r\n"));
  ASSERT_TRUE(reaches(parsed, 2));
  filler1.send(request("GET", "/1"));
  ASSERT_TRUE(reaches(parsed, 3));
  filler2.send(request("GET", "/2"));
  ASSERT_TRUE(reaches(parsed, 4));
  probe.send(request("GET", "/probe"));
  EXPECT_EQ(probe.read().status, 503) << "the queue is full";
  {
    std::lock_guard lock(m);
    open = true;
  }
  cv.notify_all();
  EXPECT_EQ(first.read().body, "/hold");
  EXPECT_EQ(follower.read().status, 503);
  EXPECT_EQ(filler1.read().body, "/1");
  EXPECT_EQ(filler2.read().body, "/2");
  first.send(request("GET", "/again", "X-Seq: A\r\n"));
  EXPECT_EQ(first.read().body, "/again");
}

}  // namespace
