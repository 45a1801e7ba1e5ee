// The event thread, the workers and the HTTP/1.1 framing of the web viewer's server.
#include "Source/Web/host/httpserver.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/sendfile.h>
#include <sys/socket.h>
#include <sys/uio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>

namespace web::http {

namespace {

using Clock = std::chrono::steady_clock;

constexpr std::size_t kReadChunk = 64 * 1024;      // read per round and connection
constexpr std::size_t kChunkLineMax = 1024;         // a chunk's size line
constexpr std::size_t kTrailerMax = 8 * 1024;       // the trailers of a chunked body
constexpr std::size_t kLingerDiscardMax = 1 << 20;  // read and dropped after a refusal
constexpr std::size_t kFileRound = 4 << 20;         // of a file, sent per round and connection
constexpr auto kLinger = std::chrono::seconds(2);
constexpr auto kSweepEvery = std::chrono::milliseconds(200);

char lower(char c) { return c >= 'A' && c <= 'Z' ? char(c + 32) : c; }

bool iequals(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (lower(a[i]) != lower(b[i])) return false;
  return true;
}

bool tokenChar(char c) {
  if (c >= '0' && c <= '9') return true;
  if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') return true;
  return std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0;
}

std::string_view trim(std::string_view v) {
  while (!v.empty() && (v.front() == ' ' || v.front() == '\t')) v.remove_prefix(1);
  while (!v.empty() && (v.back() == ' ' || v.back() == '\t')) v.remove_suffix(1);
  return v;
}

// Whether a comma-separated header value holds the token (letter case ignored).
bool hasToken(std::string_view value, std::string_view token) {
  while (!value.empty()) {
    const std::size_t comma = value.find(',');
    if (iequals(trim(value.substr(0, comma)), token)) return true;
    if (comma == std::string_view::npos) break;
    value.remove_prefix(comma + 1);
  }
  return false;
}

enum class State { Idle, Head, Admitting, Body, Queued, Serving, Writing, Lingering };

struct Conn {
  int fd = -1;
  std::uint32_t gen = 0;  // tells this connection's events from those of an earlier one on its descriptor
  std::string peer;
  std::string local;
  std::string in;
  std::size_t pos = 0;      // in[pos..] is not parsed yet
  std::size_t scanned = 0;  // in[pos..pos+scanned] holds no end of the head
  std::int64_t received = 0;  // the latest moment of a read that added to `in` (Head::received)
  // Admitting, Serving and Queued: with the workers; every other state: the event thread's. A
  // worker that gives a connection back stores Idle as the last thing it does with it (after
  // arming it), and the event thread and the sweep read the state before anything the worker
  // wrote. A worker that takes an idle connection's event from the event set itself claims it by
  // storing Serving under the map's lock, which the sweep holds while it picks what to close.
  std::atomic<State> state{State::Idle};
  // The event thread's own mark: it has handed the connection to the workers and has had no
  // event of it since, so it leaves it alone (but for the sweep, which goes by the state).
  bool away = false;
  Clock::time_point deadline;
  int served = 0;

  Head head;
  Body body;
  std::string key;
  bool sequenced = false;

  std::uint64_t limit = 0;
  int fileFd = -1;
  enum class Chunk { Size, Data, DataEnd, Trailer } chunk = Chunk::Size;
  std::uint64_t chunkLeft = 0;
  std::size_t trailerBytes = 0;

  std::string outHead;
  std::string outBody;                    // the answer's own body, or
  std::shared_ptr<const void> outHeld;    // the keeper of a body held elsewhere
  std::vector<std::string_view> outParts;  // what is sent after the head
  std::shared_ptr<const FileBody> outFile;  // sent after them
  std::uint64_t outSize = 0;               // their bytes and the file's
  std::uint64_t outPos = 0;
  bool closeAfter = false;
  bool writeFailed = false;
  std::size_t discarded = 0;
};

struct Job {
  // Admit: decide on a request's body; Serve: build the answer and write it; Write: write an
  // answer built by a worker that went on to the next request of the same sequence.
  enum class Kind { Admit, Serve, Write };
  Conn* c;
  Kind kind;
};

// What a worker leaves to the event thread.
struct Done {
  // Busy: a waiting request that found the queue full, or a sequence that is full. Read: a
  // connection the worker took from the event set and read, holding no plain whole request (`open`:
  // the client has not closed). Event: an event the worker took of a connection that was not idle
  // (`c` is null: the connection is looked up by descriptor and generation).
  enum class Kind { Admitted, Served, Busy, Read, Event } kind;
  Conn* c;
  Admission admission;
  bool open = true;
  int fd = -1;
  std::uint32_t gen = 0;
  std::uint32_t events = 0;
};

// An event's data: the descriptor, and above it the connection's generation.
std::uint64_t eventTag(const Conn& c) { return static_cast<std::uint32_t>(c.fd) | std::uint64_t(c.gen) << 32; }

// The Date header's value, made once a second.
const std::string& httpDate(ThreadKept& kept) {
  const std::time_t now = std::time(nullptr);
  if (now != kept.dateSecond) {
    std::tm tm{};
    gmtime_r(&now, &tm);
    char buf[64];
    std::strftime(buf, sizeof buf, "%a, %d %b %Y %H:%M:%S GMT", &tm);
    kept.date = buf;
    kept.dateSecond = now;
  }
  return kept.date;
}

bool safeHeaderText(const std::string& s) {
  const char* p = s.data();
  const std::size_t n = s.size();
  return !std::memchr(p, '\r', n) && !std::memchr(p, '\n', n) && !std::memchr(p, '\0', n);
}

void serialize(Conn& c, Reply&& r, bool headOnly, ThreadKept& kept) {
  // The body first, so that its length is summed once.
  const std::uint64_t bodySize = headOnly ? r.bodySize() : 0;
  c.outBody.clear();
  c.outHeld.reset();
  c.outParts.clear();
  c.outFile.reset();
  if (!headOnly && r.file && r.file->size > 0) c.outFile = std::move(r.file);
  if (headOnly) {
  } else if (r.heldBody) {
    c.outHeld = std::move(r.heldBody);
    c.outParts = std::move(r.heldBytes);
  } else {
    c.outBody = std::move(r.body);
    c.outParts.push_back(c.outBody);
  }
  c.outSize = c.outFile ? c.outFile->size : 0;
  for (std::string_view v : c.outParts) c.outSize += v.size();
  std::string& h = c.outHead;
  h.clear();
  h.reserve(512);  // the security headers alone are some 300 bytes
  h += "HTTP/1.1 ";
  h += std::to_string(r.status);
  h += ' ';
  h += reasonPhrase(r.status);
  h += "\r\nDate: ";
  h += httpDate(kept);
  h += "\r\n";
  for (const auto& [name, value] : r.headers) {
    if (iequals(name, "Content-Length") || iequals(name, "Connection") || iequals(name, "Transfer-Encoding") ||
        iequals(name, "Date") || !safeHeaderText(name) || !safeHeaderText(value) || name.empty())
      continue;
    h += name;
    h += ": ";
    h += value;
    h += "\r\n";
  }
  h += "Content-Length: ";
  h += std::to_string(headOnly ? bodySize : c.outSize);
  h += "\r\n";
  if (r.close) h += "Connection: close\r\n";
  else if (c.head.minor == 0) h += "Connection: keep-alive\r\n";
  h += "\r\n";
  c.outPos = 0;
  c.closeAfter = r.close;
}

Reply plainReply(int status, const char* text) {
  Reply r;
  r.status = status;
  r.headers = {{"Content-Type", "text/plain; charset=utf-8"}, {"X-Content-Type-Options", "nosniff"},
               {"Cache-Control", "no-store"}};
  r.body = text;
  r.body += '\n';
  r.close = true;
  return r;
}

enum class WriteResult { Done, Again, Failed };

// The file of an answer from `at` (its own count) on, at most one round of it: a large file
// leaves the thread to other connections between rounds.
WriteResult sendFile(Conn& c, std::uint64_t at) {
  const FileBody& f = *c.outFile;
  std::size_t round = 0;
  while (at < f.size) {
    if (round >= kFileRound) return WriteResult::Again;
    off_t offset = static_cast<off_t>(f.offset + at);
    const std::size_t n = static_cast<std::size_t>(std::min<std::uint64_t>(f.size - at, kFileRound - round));
    const ssize_t sent = ::sendfile(c.fd, f.fd, &offset, n);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return WriteResult::Again;
      return WriteResult::Failed;
    }
    if (sent == 0) return WriteResult::Failed;  // the file became shorter than its announced length
    at += static_cast<std::uint64_t>(sent);
    round += static_cast<std::size_t>(sent);
    c.outPos += static_cast<std::uint64_t>(sent);
  }
  return WriteResult::Done;
}

WriteResult writeSome(Conn& c) {
  const std::uint64_t total = c.outHead.size() + c.outSize;
  const std::uint64_t inMemory = total - (c.outFile ? c.outFile->size : 0);
  while (c.outPos < total) {
    if (c.outPos >= inMemory) return sendFile(c, c.outPos - inMemory);
    // What is left from outPos on: the rest of the head, then the body's pieces.
    constexpr int kMaxPieces = 256;  // a page of kept parts comes in a hundred or more
    iovec iov[kMaxPieces];
    int n = 0;
    std::size_t skip = c.outPos;
    const auto add = [&](std::string_view v) {
      if (skip >= v.size()) {
        skip -= v.size();
        return;
      }
      if (n < kMaxPieces) iov[n++] = {const_cast<char*>(v.data()) + skip, v.size() - skip};  // only read
      skip = 0;
    };
    add(c.outHead);
    for (std::string_view v : c.outParts) add(v);
    msghdr msg{};
    msg.msg_iov = iov;
    msg.msg_iovlen = static_cast<std::size_t>(n);
    const ssize_t sent = ::sendmsg(c.fd, &msg, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) return WriteResult::Again;
      return WriteResult::Failed;
    }
    c.outPos += static_cast<std::size_t>(sent);
  }
  return WriteResult::Done;
}

// Parses the request line and headers in `text` (without the blank line). Returns 0, or the
// status of the refusal.
int parseHead(std::string_view text, const Options& o, Head& h) {
  std::size_t eol = text.find("\r\n");
  const std::string_view line = text.substr(0, eol);
  const std::size_t sp1 = line.find(' ');
  if (sp1 == std::string_view::npos || sp1 == 0 || sp1 > 32) return 400;
  const std::size_t sp2 = line.find(' ', sp1 + 1);
  if (sp2 == std::string_view::npos || line.find(' ', sp2 + 1) != std::string_view::npos) return 400;
  const std::string_view method = line.substr(0, sp1);
  const std::string_view target = line.substr(sp1 + 1, sp2 - sp1 - 1);
  const std::string_view version = line.substr(sp2 + 1);
  for (char c : method)
    if (!tokenChar(c)) return 400;
  if (target.empty() || target.front() != '/') return 400;
  for (unsigned char c : target)
    if (c <= 0x20 || c == 0x7f) return 400;
  if (version == "HTTP/1.1") h.minor = 1;
  else if (version == "HTTP/1.0") h.minor = 0;
  else return 400;
  h.method.assign(method);
  h.target.assign(target);
  h.keepAlive = h.minor == 1;

  bool sawLength = false, sawEncoding = false;
  while (eol != std::string_view::npos) {
    const std::size_t start = eol + 2;
    eol = text.find("\r\n", start);
    const std::string_view l = text.substr(start, eol == std::string_view::npos ? std::string_view::npos : eol - start);
    if (l.empty()) continue;
    if (l.front() == ' ' || l.front() == '\t') return 400;  // folded lines are not taken
    const std::size_t colon = l.find(':');
    if (colon == std::string_view::npos || colon == 0) return 400;
    const std::string_view name = l.substr(0, colon);
    for (char c : name)
      if (!tokenChar(c)) return 400;
    const std::string_view value = trim(l.substr(colon + 1));
    for (unsigned char c : value)
      if ((c < 0x20 && c != '\t') || c == 0x7f) return 400;
    if (static_cast<int>(h.headers.size()) >= o.maxHeaders) return 431;
    h.headers.emplace_back(std::string(name), std::string(value));
    if (iequals(name, "Content-Length")) {
      if (value.empty() || value.size() > 18) return value.size() > 18 ? 413 : 400;
      std::int64_t n = 0;
      for (char c : value) {
        if (c < '0' || c > '9') return 400;
        n = n * 10 + (c - '0');
      }
      if (sawLength && n != h.contentLength) return 400;
      h.contentLength = n;
      sawLength = true;
    } else if (iequals(name, "Transfer-Encoding")) {
      if (sawEncoding || !iequals(value, "chunked") || h.minor == 0) return 400;
      h.chunked = true;
      sawEncoding = true;
    } else if (iequals(name, "Connection")) {
      if (hasToken(value, "close")) h.keepAlive = false;
      else if (hasToken(value, "keep-alive") && h.minor == 0) h.keepAlive = true;
    } else if (iequals(name, "Expect")) {
      if (!iequals(value, "100-continue")) return 417;
      h.expectContinue = h.minor == 1;
    }
  }
  if (sawLength && sawEncoding) return 400;
  return 0;
}

// The refusal of a head over the limit: 414 when the request line makes up most of it (an
// address too long, or one that has not ended yet), else 431.
int oversized(std::string_view head) {
  const std::size_t eol = head.find("\r\n");
  const std::size_t line = eol == std::string_view::npos ? head.size() : eol;
  return line * 2 > head.size() ? 414 : 431;
}

std::string addressText(const sockaddr_storage& a) {
  char buf[INET6_ADDRSTRLEN] = {};
  if (a.ss_family == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(a).sin_addr, buf, sizeof buf);
  } else if (a.ss_family == AF_INET6) {
    const auto& a6 = reinterpret_cast<const sockaddr_in6&>(a);
    if (IN6_IS_ADDR_V4MAPPED(&a6.sin6_addr)) {
      inet_ntop(AF_INET, &a6.sin6_addr.s6_addr[12], buf, sizeof buf);
    } else {
      inet_ntop(AF_INET6, &a6.sin6_addr, buf, sizeof buf);
    }
  }
  return buf;
}

// The address and port a connection came in on ("[...]:port" for IPv6).
std::string localAddress(int fd) {
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  if (getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len) != 0) return {};
  const std::string host = addressText(a);
  if (host.empty()) return {};
  const bool v6 = a.ss_family == AF_INET6 && host.find(':') != std::string::npos;
  const int port = a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(a).sin6_port)
                                           : ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port);
  return (v6 ? "[" + host + "]" : host) + ":" + std::to_string(port);
}

}  // namespace

const std::string* Head::header(std::string_view name) const {
  for (const auto& [n, v] : headers)
    if (iequals(n, name)) return &v;
  return nullptr;
}

std::string_view Head::path() const {
  const std::string_view t = target;
  return t.substr(0, t.find('?'));
}

std::string_view Head::query() const {
  std::string_view t = target;
  const std::size_t q = t.find('?');
  if (q == std::string_view::npos) return {};
  t.remove_prefix(q + 1);
  return t.substr(0, t.find('#'));
}

const char* reasonPhrase(int status) {
  switch (status) {
    case 100: return "Continue";
    case 200: return "OK";
    case 204: return "No Content";
    case 301: return "Moved Permanently";
    case 302: return "Found";
    case 303: return "See Other";
    case 304: return "Not Modified";
    case 400: return "Bad Request";
    case 403: return "Forbidden";
    case 404: return "Not Found";
    case 405: return "Method Not Allowed";
    case 408: return "Request Timeout";
    case 411: return "Length Required";
    case 413: return "Content Too Large";
    case 414: return "URI Too Long";
    case 417: return "Expectation Failed";
    case 429: return "Too Many Requests";
    case 431: return "Request Header Fields Too Large";
    case 500: return "Internal Server Error";
    case 503: return "Service Unavailable";
    default: return "Unknown";
  }
}

struct Server::Impl {
  Options o;
  Handlers h;
  int listenFd = -1;
  int epollFd = -1;
  int wakeFd = -1;
  int spareFd = -1;  // closed to accept and drop a connection when no descriptor is left
  std::atomic<bool> stopping{false};

  // Changed by the event thread only, under connsMutex; read by it without the lock, by the
  // workers under it.
  std::unordered_map<int, std::unique_ptr<Conn>> conns;
  std::mutex connsMutex;
  std::uint32_t nextGen = 0;
  std::unordered_map<std::string, int> perAddress;
  std::mutex seqMutex;  // the sequences: running; the waiting ones in order
  std::unordered_map<std::string, std::deque<Conn*>> sequences;

  std::mutex jobMutex;
  std::condition_variable jobWake;
  std::deque<Job> jobs;
  bool workersEnd = false;
  std::vector<std::thread> workers;
  ThreadKept loopKept;  // the event thread's

  std::mutex doneMutex;
  std::vector<Done> done;

  Impl(Options options, Handlers handlers) : o(std::move(options)), h(std::move(handlers)) {}

  ~Impl() {
    for (auto& [fd, c] : conns) dropFile(*c), ::close(fd);
    for (int fd : {listenFd, epollFd, wakeFd, spareFd})
      if (fd >= 0) ::close(fd);
  }

  // ---- the event thread

  // Every connection is registered one-shot: an event disarms it, and it is armed again for what
  // its state waits for. A connection with a worker waits for nothing (not even a hang-up).
  static std::uint32_t wanted(const Conn& c) {
    switch (c.state) {
      case State::Idle:
      case State::Head:
      case State::Body:
      case State::Lingering: return EPOLLIN | EPOLLRDHUP;
      case State::Writing: return EPOLLOUT;
      default: return 0;
    }
  }

  void settle(int fd, const Conn* c) {
    auto it = conns.find(fd);
    if (it == conns.end() || it->second.get() != c) return;  // closed meanwhile
    if (c->away) return;  // a worker arms it again when it gives it back
    const std::uint32_t events = wanted(*c);
    if (events == 0) return;
    epoll_event ev{};
    ev.events = events | EPOLLONESHOT;
    ev.data.u64 = eventTag(*c);
    epoll_ctl(epollFd, EPOLL_CTL_MOD, fd, &ev);
  }

  static void dropFile(Conn& c) {
    if (c.fileFd >= 0) ::close(c.fileFd);
    c.fileFd = -1;
    if (!c.body.file.empty()) ::unlink(c.body.file.c_str());
    c.body.file.clear();
  }

  void closeConn(Conn* c) {
    dropFile(*c);
    epoll_ctl(epollFd, EPOLL_CTL_DEL, c->fd, nullptr);
    ::close(c->fd);
    if (auto it = perAddress.find(c->peer); it != perAddress.end() && --it->second <= 0) perAddress.erase(it);
    std::lock_guard lock(connsMutex);
    conns.erase(c->fd);
  }

  void acceptAll() {
    for (;;) {
      sockaddr_storage addr{};
      socklen_t len = sizeof addr;
      const int fd = ::accept4(listenFd, reinterpret_cast<sockaddr*>(&addr), &len, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (fd < 0) {
        if (errno == EINTR || errno == ECONNABORTED) continue;
        if ((errno == EMFILE || errno == ENFILE) && spareFd >= 0) {
          // No descriptor left: the connection is taken and closed, so the queue moves.
          ::close(spareFd);
          const int drop = ::accept(listenFd, nullptr, nullptr);
          if (drop >= 0) ::close(drop);
          spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
          continue;
        }
        return;
      }
      std::string peer = addressText(addr);
      const bool capped = !o.uncapped.count(peer);
      if (static_cast<int>(conns.size()) >= o.maxConnections || (capped && perAddress[peer] >= o.maxPerAddress)) {
        if (perAddress[peer] == 0) perAddress.erase(peer);
        ::close(fd);
        continue;
      }
      const int one = 1;
      setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
      // The kernel stamps what comes in with the moment it came (Head::received).
      setsockopt(fd, SOL_SOCKET, SO_TIMESTAMPNS, &one, sizeof one);
      auto c = std::make_unique<Conn>();
      c->fd = fd;
      c->gen = ++nextGen ? nextGen : ++nextGen;  // 0 is no connection's
      c->peer = std::move(peer);
      c->local = localAddress(fd);
      c->state = State::Idle;
      c->deadline = Clock::now() + o.idleTimeout;
      ++perAddress[c->peer];
      epoll_event ev{};
      ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
      ev.data.u64 = eventTag(*c);
      Conn* const added = c.get();
      {
        std::lock_guard lock(connsMutex);
        conns.emplace(fd, std::move(c));
      }
      // Registered once in the map: a worker may take its first event at once.
      if (epoll_ctl(epollFd, EPOLL_CTL_ADD, fd, &ev) != 0) closeConn(added);
    }
  }

  // Sends what the loop itself answers (a refusal, a timeout) and closes after it.
  void refuse(Conn* c, Reply r) {
    dropFile(*c);
    r.close = true;
    serialize(*c, std::move(r), c->head.method == "HEAD", loopKept);
    const int fd = c->fd;
    startWrite(c);
    settle(fd, c);
  }

  void refuse(Conn* c, int status) {
    const char* text = status == 413   ? "The request is larger than this server takes."
                       : status == 408 ? "The request did not come in time."
                       : status == 431 ? "The request's headers are too large."
                       : status == 414 ? "The address is longer than this server takes."
                       : status == 503 ? "The server is busy; please try again."
                       : status == 417 ? "The expectation cannot be met."
                                       : "The request could not be read.";
    refuse(c, plainReply(status, text));
  }

  void startWrite(Conn* c) {
    switch (writeSome(*c)) {
      case WriteResult::Done: return written(c);
      case WriteResult::Again:
        c->state = State::Writing;
        c->deadline = Clock::now() + o.writeTimeout;
        return;
      case WriteResult::Failed: return closeConn(c);
    }
  }

  static void clearOut(Conn& c) {
    c.outHead.clear();
    c.outBody.clear();
    c.outBody.shrink_to_fit();
    c.outHeld.reset();
    c.outParts.clear();
    c.outFile.reset();
    c.outSize = 0;
  }

  // The answer has gone: the next request of the connection, or the close.
  void written(Conn* c) {
    clearOut(*c);
    if (c->closeAfter) {
      // The rest of what the client sends is read and dropped for a moment, so that the answer
      // is not lost to a reset.
      ::shutdown(c->fd, SHUT_WR);
      c->state = State::Lingering;
      c->deadline = Clock::now() + kLinger;
      c->in.clear();
      c->pos = 0;
      return;
    }
    c->head = Head{};
    c->body = Body{};
    c->key.clear();
    c->state = State::Idle;
    c->deadline = Clock::now() + o.idleTimeout;
    parse(c);
  }

  // Reads what the socket holds, and when the last of it came in. False when the connection is
  // gone.
  bool readIn(Conn* c) {
    std::size_t got = 0;
    char buf[16 * 1024];
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(timespec))];
    while (got < kReadChunk) {
      iovec io{buf, sizeof buf};
      msghdr m{};
      m.msg_iov = &io;
      m.msg_iovlen = 1;
      m.msg_control = control;
      m.msg_controllen = sizeof control;
      const ssize_t n = ::recvmsg(c->fd, &m, 0);
      if (n > 0) {
        got += static_cast<std::size_t>(n);
        if (c->state == State::Lingering) {
          c->discarded += static_cast<std::size_t>(n);
          if (c->discarded > kLingerDiscardMax) return false;
          continue;
        }
        c->in.append(buf, static_cast<std::size_t>(n));
        // Bytes that came without the kernel's moment came before this one.
        if (!takeStamp(*c, m)) c->received = std::max(c->received, systemNow());
        // Less than asked for: the socket is empty for now (what comes later arms the event
        // again, an end of stream too), so no second call to learn it.
        if (static_cast<std::size_t>(n) < sizeof buf) break;
        continue;
      }
      if (n == 0) return false;
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) break;
      return false;
    }
    return true;
  }

  // The kernel's moment of the bytes just read, when it gave one.
  static bool takeStamp(Conn& c, msghdr& m) {
    for (cmsghdr* h = CMSG_FIRSTHDR(&m); h; h = CMSG_NXTHDR(&m, h)) {
      if (h->cmsg_level != SOL_SOCKET || h->cmsg_type != SCM_TIMESTAMPNS) continue;
      timespec t{};
      std::memcpy(&t, CMSG_DATA(h), sizeof t);
      const std::int64_t at = std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
      if (at <= 0) return false;
      c.received = std::max(c.received, at);
      return true;
    }
    return false;
  }

  void compact(Conn* c) {
    if (c->pos == 0) return;
    if (c->pos >= c->in.size()) {
      c->in.clear();
      c->pos = 0;
    } else if (c->pos > 32 * 1024) {
      c->in.erase(0, c->pos);
      c->pos = 0;
    }
  }

  void onReadable(Conn* c) { afterRead(c, readIn(c)); }

  void afterRead(Conn* c, bool open) {
    if (c->state == State::Lingering) {
      if (!open) closeConn(c);
      return;
    }
    if (open) return parse(c);
    // The client closed its side: a request it sent whole is still answered, the rest goes.
    const int fd = c->fd;
    parse(c);
    auto it = conns.find(fd);
    if (it == conns.end() || it->second.get() != c) return;
    if (!c->away && (c->state == State::Idle || c->state == State::Head || c->state == State::Body)) closeConn(c);
  }

  void parse(Conn* c) {
    for (;;) {
      if (c->state == State::Idle || c->state == State::Head) {
        // Blank lines before a request are passed over.
        while (c->state == State::Idle && c->in.size() - c->pos >= 2 && c->in.compare(c->pos, 2, "\r\n") == 0) c->pos += 2;
        if (c->pos >= c->in.size()) {
          compact(c);
          return;
        }
        if (c->state == State::Idle) {
          c->state = State::Head;
          c->scanned = 0;
          c->deadline = Clock::now() + o.headerTimeout;
        }
        const std::size_t from = c->pos + (c->scanned > 3 ? c->scanned - 3 : 0);
        const std::size_t end = c->in.find("\r\n\r\n", from);
        if (end == std::string::npos) {
          c->scanned = c->in.size() - c->pos;
          if (c->scanned > o.maxHeaderBytes) return refuse(c, oversized(std::string_view(c->in).substr(c->pos)));
          return;
        }
        if (end - c->pos > o.maxHeaderBytes) return refuse(c, oversized(std::string_view(c->in).substr(c->pos, end - c->pos)));
        c->head = Head{};
        c->head.peer = c->peer;
        c->head.local = c->local;
        c->head.received = c->received;
        const int status = parseHead(std::string_view(c->in).substr(c->pos, end - c->pos), o, c->head);
        c->pos = end + 4;
        if (status != 0) return refuse(c, status);
        ++c->served;
        c->key = h.sequence ? h.sequence(c->head) : std::string();
        c->body = Body{};
        if (c->head.hasBody()) {
          c->state = State::Admitting;
          c->away = true;
          if (enqueue({c, Job::Kind::Admit})) return;
          c->away = false;
          return refuse(c, 503);
        }
        return dispatch(c);
      }
      if (c->state == State::Body) {
        const int r = consumeBody(c);
        compact(c);
        if (r < 0) return;  // more to come
        if (r > 0) return refuse(c, r);
        if (c->fileFd >= 0) {
          ::close(c->fileFd);
          c->fileFd = -1;
        }
        return dispatch(c);
      }
      return;
    }
  }

  bool store(Conn* c, const char* data, std::size_t n) {
    if (c->fileFd < 0) {
      c->body.bytes.append(data, n);
    } else {
      while (n > 0) {
        const ssize_t w = ::write(c->fileFd, data, n);
        if (w < 0) {
          if (errno == EINTR) continue;
          return false;
        }
        data += w;
        n -= static_cast<std::size_t>(w);
      }
    }
    return true;
  }

  // -1: more to come; 0: the body is whole; else the status of the refusal.
  int consumeBody(Conn* c) {
    if (!c->head.chunked) {
      const std::uint64_t need = static_cast<std::uint64_t>(c->head.contentLength) - c->body.size;
      const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(need, c->in.size() - c->pos));
      if (take > 0) {
        if (!store(c, c->in.data() + c->pos, take)) return 503;
        c->pos += take;
        c->body.size += take;
        c->deadline = Clock::now() + o.bodyTimeout;
      }
      return c->body.size == static_cast<std::uint64_t>(c->head.contentLength) ? 0 : -1;
    }
    for (;;) {
      const std::size_t avail = c->in.size() - c->pos;
      switch (c->chunk) {
        case Conn::Chunk::Size: {
          const std::size_t eol = c->in.find("\r\n", c->pos);
          if (eol == std::string::npos) return avail > kChunkLineMax ? 400 : -1;
          if (eol - c->pos > kChunkLineMax) return 400;
          std::string_view line(c->in.data() + c->pos, eol - c->pos);
          line = trim(line.substr(0, line.find(';')));
          if (line.empty() || line.size() > 15) return 400;
          std::uint64_t size = 0;
          for (char ch : line) {
            const int d = ch >= '0' && ch <= '9' ? ch - '0' : (ch | 0x20) >= 'a' && (ch | 0x20) <= 'f' ? (ch | 0x20) - 'a' + 10 : -1;
            if (d < 0) return 400;
            size = size * 16 + static_cast<std::uint64_t>(d);
          }
          c->pos = eol + 2;
          c->deadline = Clock::now() + o.bodyTimeout;
          if (size == 0) {
            c->chunk = Conn::Chunk::Trailer;
            break;
          }
          if (c->body.size + size > c->limit) return 413;
          c->chunkLeft = size;
          c->chunk = Conn::Chunk::Data;
          break;
        }
        case Conn::Chunk::Data: {
          const std::size_t take = static_cast<std::size_t>(std::min<std::uint64_t>(c->chunkLeft, avail));
          if (take == 0) return -1;
          if (!store(c, c->in.data() + c->pos, take)) return 503;
          c->pos += take;
          c->chunkLeft -= take;
          c->body.size += take;
          c->deadline = Clock::now() + o.bodyTimeout;
          if (c->chunkLeft > 0) return -1;
          c->chunk = Conn::Chunk::DataEnd;
          break;
        }
        case Conn::Chunk::DataEnd:
          if (avail < 2) return -1;
          if (c->in.compare(c->pos, 2, "\r\n") != 0) return 400;
          c->pos += 2;
          c->chunk = Conn::Chunk::Size;
          break;
        case Conn::Chunk::Trailer: {
          const std::size_t eol = c->in.find("\r\n", c->pos);
          if (eol == std::string::npos) return avail > kTrailerMax ? 400 : -1;
          const std::size_t len = eol - c->pos;
          c->pos = eol + 2;
          if (len == 0) return 0;
          c->trailerBytes += len;
          if (c->trailerBytes > kTrailerMax) return 400;
          break;
        }
      }
    }
  }

  void admitted(Conn* c, Admission&& a) {
    if (a.refuse) return refuse(c, std::move(*a.refuse));
    if (a.skipBody) {
      c->head.bodySkipped = true;
      c->head.keepAlive = false;
      return dispatch(c);
    }
    if (!c->head.chunked && static_cast<std::uint64_t>(c->head.contentLength) > a.limit) return refuse(c, 413);
    c->limit = a.limit;
    c->chunk = Conn::Chunk::Size;
    c->chunkLeft = 0;
    c->trailerBytes = 0;
    if (a.toFile) {
      std::string path = (o.tempDir.empty() ? std::string("/tmp") : o.tempDir) + "/tovweb-body-XXXXXX";
      const int fd = ::mkostemp(path.data(), O_CLOEXEC);
      if (fd < 0) return refuse(c, 503);
      c->fileFd = fd;
      c->body.file = std::move(path);
    } else if (c->head.contentLength > 0) {
      c->body.bytes.reserve(static_cast<std::size_t>(c->head.contentLength));
    }
    if (c->head.expectContinue) {
      static const char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";
      // Best effort: a client that gets no interim answer sends its body after a wait.
      [[maybe_unused]] const ssize_t n = ::send(c->fd, kContinue, sizeof kContinue - 1, MSG_NOSIGNAL | MSG_DONTWAIT);
    }
    c->state = State::Body;
    c->deadline = Clock::now() + o.bodyTimeout;
    parse(c);
  }

  enum class Turn { Now, Later, Full };

  // Whether a whole request runs now (no other of its sequence is running), waits behind the
  // running one, or finds its sequence's queue full.
  Turn takeTurn(Conn* c) {
    c->sequenced = false;
    if (c->key.empty()) return Turn::Now;
    std::lock_guard lock(seqMutex);
    auto it = sequences.find(c->key);
    if (it == sequences.end()) {
      sequences.emplace(c->key, std::deque<Conn*>());
      c->sequenced = true;
      return Turn::Now;
    }
    if (it->second.size() >= o.maxPerSequence) return Turn::Full;
    c->state = State::Queued;  // from here on a worker that ends the running one may take it
    it->second.push_back(c);
    return Turn::Later;
  }

  // A whole request: to a worker, or behind the running request of its sequence.
  void dispatch(Conn* c) {
    const Turn turn = takeTurn(c);
    if (turn == Turn::Full) return refuse(c, 503);
    c->away = true;
    if (turn == Turn::Later) return;
    c->state = State::Serving;
    c->away = true;
    if (!enqueue({c, Job::Kind::Serve})) {
      c->away = false;
      release(c);
      refuse(c, 503);
    }
  }

  // The sequence of a served request moves on: its next request goes to a worker. Under
  // seqMutex; what finds the queue full is left in `busy` for the event thread to refuse.
  void releaseLocked(Conn* c, std::vector<Conn*>& busy) {
    if (!c->sequenced) return;
    c->sequenced = false;
    auto it = sequences.find(c->key);
    if (it == sequences.end()) return;
    while (!it->second.empty()) {
      Conn* next = it->second.front();
      it->second.pop_front();
      next->state = State::Serving;
      next->sequenced = true;
      if (enqueue({next, Job::Kind::Serve})) return;
      next->sequenced = false;
      busy.push_back(next);
    }
    sequences.erase(it);
  }

  void release(Conn* c) {
    std::vector<Conn*> busy;
    {
      std::lock_guard lock(seqMutex);
      releaseLocked(c, busy);
    }
    for (Conn* b : busy) {
      b->away = false;
      refuse(b, 503);
    }
  }

  void onDone() {
    std::vector<Done> batch;
    {
      std::lock_guard lock(doneMutex);
      batch.swap(done);
    }
    for (Done& d : batch) {
      Conn* c = d.c;
      if (d.kind == Done::Kind::Event) {
        auto it = conns.find(d.fd);
        if (it == conns.end() || it->second->gen != d.gen) continue;  // closed meanwhile
        onEvent(it->second.get(), d.events);
        continue;
      }
      const int fd = c->fd;
      c->away = false;
      if (d.kind == Done::Kind::Admitted) {
        admitted(c, std::move(d.admission));
      } else if (d.kind == Done::Kind::Read) {
        c->state = State::Idle;
        afterRead(c, d.open);
      } else if (d.kind == Done::Kind::Busy) {
        refuse(c, 503);
      } else {
        release(c);
        if (c->writeFailed) {
          closeConn(c);
          continue;
        }
        if (c->outPos < c->outHead.size() + c->outSize) {
          c->state = State::Writing;
          c->deadline = Clock::now() + o.writeTimeout;
        } else {
          written(c);
        }
      }
      settle(fd, c);
    }
  }

  void sweep() {
    const auto now = Clock::now();
    std::vector<Conn*> late;
    {
      // Under the lock, so that no worker claims an idle connection picked here.
      std::lock_guard lock(connsMutex);
      for (auto& [fd, c] : conns) {
        // The state first: a worker that gave the connection back wrote its deadline before it.
        const State s = c->state;
        if ((s == State::Idle || s == State::Head || s == State::Body || s == State::Writing || s == State::Lingering) &&
            c->deadline < now) {
          if (s == State::Idle) c->state = State::Lingering;  // closed below, claimed by none
          late.push_back(c.get());
        }
      }
    }
    for (Conn* c : late) {
      const int fd = c->fd;
      if (c->state == State::Head || c->state == State::Body) {
        refuse(c, 408);
        settle(fd, c);
      } else {
        closeConn(c);
      }
    }
  }

  void loop() {
    epoll_event events[256];
    auto nextSweep = Clock::now() + kSweepEvery;
    while (!stopping.load()) {
      const int n = epoll_wait(epollFd, events, 256, static_cast<int>(kSweepEvery.count()));
      for (int i = 0; i < n; ++i) {
        const int fd = events[i].data.fd;
        if (fd == listenFd) {
          acceptAll();
          continue;
        }
        if (fd == wakeFd) {
          std::uint64_t v;
          [[maybe_unused]] const ssize_t r = ::read(wakeFd, &v, sizeof v);
          onDone();
          continue;
        }
        auto it = conns.find(fd);
        if (it == conns.end() || it->second->gen != events[i].data.u64 >> 32) continue;
        Conn* c = it->second.get();
        // Given back by a worker, which arms it and then, last, stores its state: the event can
        // come in between, for a moment.
        waitGivenBack(*c);
        onEvent(c, events[i].events);
      }
      if (Clock::now() >= nextSweep) {
        sweep();
        nextSweep = Clock::now() + kSweepEvery;
      }
    }
  }

  static void waitGivenBack(const Conn& c) {
    for (int spins = 0; c.state == State::Serving; ++spins)
      if (spins > 64) std::this_thread::yield();
  }

  // An event of a connection that is the event thread's.
  void onEvent(Conn* c, std::uint32_t ev) {
    const State s = c->state;
    if (s == State::Admitting || s == State::Queued || s == State::Serving) return;  // not armed: a stale event
    c->away = false;
    const int fd = c->fd;
    if (s == State::Writing) {
      if (ev & (EPOLLERR | EPOLLHUP)) return closeConn(c);
      switch (writeSome(*c)) {
        case WriteResult::Done: written(c); break;
        case WriteResult::Again: c->deadline = Clock::now() + o.writeTimeout; break;
        case WriteResult::Failed: return closeConn(c);
      }
    } else {
      onReadable(c);
    }
    settle(fd, c);
  }

  // ---- the workers

  bool enqueue(Job job) {
    {
      std::lock_guard lock(jobMutex);
      if (jobs.size() >= o.maxQueued) return false;
      jobs.push_back(job);
    }
    jobWake.notify_one();
    return true;
  }

  // After an answer written whole on a connection that stays open and holds nothing more to
  // parse: the worker readies the connection for its next request and arms it again itself,
  // without waking the event thread. False when the event thread must see to it (a close, an
  // answer only partly written, a request already waiting in the buffer).
  bool giveBack(Conn& c, WriteResult written) {
    if (written != WriteResult::Done || c.closeAfter || c.pos < c.in.size()) return false;
    clearOut(c);
    c.in.clear();
    c.pos = 0;
    c.head = Head{};
    c.body = Body{};
    std::vector<Conn*> busy;
    {
      std::lock_guard lock(seqMutex);
      releaseLocked(&c, busy);
    }
    c.key.clear();
    c.deadline = Clock::now() + o.idleTimeout;
    epoll_event ev{};
    ev.events = EPOLLIN | EPOLLRDHUP | EPOLLONESHOT;
    ev.data.u64 = eventTag(c);
    epoll_ctl(epollFd, EPOLL_CTL_MOD, c.fd, &ev);
    // The connection is the event thread's again (and the sweep's): not touched after this.
    c.state = State::Idle;
    for (Conn* b : busy) finished({Done::Kind::Busy, b, {}});
    return true;
  }

  void finished(Done d) {
    {
      std::lock_guard lock(doneMutex);
      const bool woken = !done.empty();  // the loop is already woken for the batch this joins
      done.push_back(std::move(d));
      if (woken) return;
    }
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(wakeFd, &one, sizeof one);
  }

  void work() {
    ThreadKept kept;    // this worker's, handed to every request it serves
    bool poll = false;  // the last job gave its connection back: the event set may hold more
    for (;;) {
      Job job;
      {
        std::unique_lock lock(jobMutex);
        if (poll && jobs.empty() && !workersEnd) {
          lock.unlock();
          poll = takeReady(kept);
          continue;
        }
        jobWake.wait(lock, [&] { return workersEnd || !jobs.empty(); });
        if (jobs.empty()) return;
        job = jobs.front();
        jobs.pop_front();
      }
      Conn& c = *job.c;
      if (job.kind == Job::Kind::Write) {
        poll = writeOut(c);
        continue;
      }
      if (job.kind == Job::Kind::Admit) {
        Admission a;
        try {
          a = h.admit ? h.admit(c.head, kept.handlers) : Admission{};
        } catch (const std::exception& e) {
          std::fprintf(stderr, "tovweb: a request could not be taken: %s\n", e.what());
          a.refuse = plainReply(500, "The request could not be taken.");
        }
        finished({Done::Kind::Admitted, job.c, std::move(a)});
        continue;
      }
      poll = serve(c, kept);
    }
  }

  // Serves a whole request and writes its answer. When a request of the same sequence waits,
  // the answer just built goes to another worker to write (as a job of the queue, where the
  // waiting request would have gone) and this thread serves the waiting one at once, so that the
  // requests of one session follow one another without a write or a wake between them. With
  // the queue full the sequence moves on as it does after a write. True when a connection was
  // given back or an answer handed on (the event set may hold more).
  bool serve(Conn& first, ThreadKept& kept) {
    bool given = false;
    for (Conn* c = &first; c;) {
      Reply r;
      try {
        r = h.serve(c->head, c->body, kept.handlers);
      } catch (const std::exception& e) {
        std::fprintf(stderr, "tovweb: a page could not be built: %s\n", e.what());
        r = plainReply(500, "The page could not be built. The error has been logged.");
      }
      dropFile(*c);
      c->body = Body{};
      if (!c->head.keepAlive) r.close = true;
      serialize(*c, std::move(r), c->head.method == "HEAD", kept);
      Conn* const next = handOn(*c);
      given = (next ? true : writeOut(*c)) || given;
      c = next;
    }
    return given;
  }

  // The next waiting request of the served request's sequence, now running and the caller's to
  // serve, once the served answer's write is queued; null (nothing queued) when none waits (the
  // sequence ends) or the queue is full (the write moves it on as before).
  Conn* handOn(Conn& c) {
    if (!c.sequenced) return nullptr;
    std::lock_guard lock(seqMutex);
    auto it = sequences.find(c.key);
    if (it == sequences.end() || it->second.empty()) {
      // None waits: the sequence ends now, before the write.
      if (it != sequences.end()) sequences.erase(it);
      c.sequenced = false;
      return nullptr;
    }
    if (!enqueue({&c, Job::Kind::Write})) return nullptr;
    c.sequenced = false;
    Conn* next = it->second.front();
    it->second.pop_front();
    next->state = State::Serving;
    next->sequenced = true;
    return next;
  }

  // Writes a built answer; the connection goes back to the event set, or to the event thread for
  // the rest. True when it was given back.
  bool writeOut(Conn& c) {
    const WriteResult w = writeSome(c);
    if (giveBack(c, w)) return true;
    c.writeFailed = w == WriteResult::Failed;
    finished({Done::Kind::Served, &c, {}});
    return false;
  }

  // A worker with no job waiting takes a ready connection from the event set before it sleeps,
  // so that a plain request on a kept connection is read, parsed, served and written on one
  // thread, without a wake on either side. What is not that (a body, a refusal, a close, a head
  // in parts, a connection that is not idle) goes to the event thread as if it had the event.
  // False when there was nothing to take (the listening socket and the wake count as nothing:
  // they stay ready for the event thread).
  bool takeReady(ThreadKept& kept) {
    if (stopping.load()) return false;
    epoll_event ev{};
    if (epoll_wait(epollFd, &ev, 1, 0) != 1) return false;
    const int fd = static_cast<int>(static_cast<std::uint32_t>(ev.data.u64));
    const std::uint32_t gen = static_cast<std::uint32_t>(ev.data.u64 >> 32);
    if (gen == 0) return false;  // the listening socket or the wake
    Conn* c = nullptr;
    {
      std::lock_guard lock(connsMutex);
      auto it = conns.find(fd);
      if (it == conns.end() || it->second->gen != gen) return true;  // closed meanwhile
      c = it->second.get();
      waitGivenBack(*c);
      if (c->state != State::Idle) {
        finished({Done::Kind::Event, nullptr, {}, true, fd, gen, ev.events});
        return true;
      }
      c->state = State::Serving;
    }
    const bool open = readIn(c);
    if (!open || !plainRequest(*c)) {
      finished({Done::Kind::Read, c, {}, open});
      return true;
    }
    switch (takeTurn(c)) {
      case Turn::Now: serve(*c, kept); break;
      case Turn::Later: break;
      case Turn::Full: finished({Done::Kind::Busy, c, {}}); break;
    }
    return true;
  }

  // Parses the first request in the buffer when it is whole, well formed and without a body, and
  // takes it; otherwise leaves the buffer as it was, for the event thread.
  bool plainRequest(Conn& c) {
    std::size_t p = c.pos;
    while (c.in.size() - p >= 2 && c.in.compare(p, 2, "\r\n") == 0) p += 2;
    if (p >= c.in.size()) return false;
    const std::size_t end = c.in.find("\r\n\r\n", p);
    if (end == std::string::npos || end - p > o.maxHeaderBytes) return false;
    Head head;
    head.peer = c.peer;
    head.local = c.local;
    head.received = c.received;
    if (parseHead(std::string_view(c.in).substr(p, end - p), o, head) != 0 || head.hasBody()) return false;
    c.pos = end + 4;
    ++c.served;
    c.head = std::move(head);
    c.key = h.sequence ? h.sequence(c.head) : std::string();
    c.body = Body{};
    return true;
  }
};

std::int64_t systemNow() {
  timespec t{};
  clock_gettime(CLOCK_REALTIME, &t);
  return std::int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
}

FileBody::~FileBody() {
  if (fd >= 0) ::close(fd);
}

Server::Server(Options options, Handlers handlers) : d_(std::make_unique<Impl>(std::move(options), std::move(handlers))) {}

Server::~Server() {
  stop();
}

int Server::bind() {
  Impl& d = *d_;
  addrinfo hints{};
  hints.ai_family = AF_UNSPEC;
  hints.ai_socktype = SOCK_STREAM;
  hints.ai_flags = AI_NUMERICHOST | AI_PASSIVE;
  addrinfo* res = nullptr;
  const std::string port = std::to_string(d.o.port);
  if (getaddrinfo(d.o.address.c_str(), port.c_str(), &hints, &res) != 0 || !res)
    throw std::runtime_error("cannot listen on " + d.o.address + " (not an address of this machine)");
  int fd = -1;
  int err = 0;
  for (addrinfo* a = res; a && fd < 0; a = a->ai_next) {
    fd = ::socket(a->ai_family, a->ai_socktype | SOCK_NONBLOCK | SOCK_CLOEXEC, a->ai_protocol);
    if (fd < 0) continue;
    const int one = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    if (::bind(fd, a->ai_addr, a->ai_addrlen) != 0 || ::listen(fd, 1024) != 0) {
      err = errno;
      ::close(fd);
      fd = -1;
    }
  }
  freeaddrinfo(res);
  if (fd < 0)
    throw std::runtime_error("cannot listen on " + d.o.address + ":" + port +
                             (err == EADDRINUSE ? " (the port is in use)" : " (the address is not this machine's)"));
  d.listenFd = fd;
  sockaddr_storage a{};
  socklen_t len = sizeof a;
  getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  const int bound = a.ss_family == AF_INET6 ? ntohs(reinterpret_cast<sockaddr_in6&>(a).sin6_port)
                                            : ntohs(reinterpret_cast<sockaddr_in&>(a).sin_port);
  d.epollFd = epoll_create1(EPOLL_CLOEXEC);
  d.wakeFd = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
  d.spareFd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
  if (d.epollFd < 0 || d.wakeFd < 0) throw std::runtime_error("the server's event queue could not be made");
  for (int f : {d.listenFd, d.wakeFd}) {
    epoll_event ev{};
    ev.events = EPOLLIN;
    ev.data.fd = f;
    epoll_ctl(d.epollFd, EPOLL_CTL_ADD, f, &ev);
  }
  return bound;
}

void Server::run() {
  Impl& d = *d_;
  for (int i = 0; i < std::max(1, d.o.threads); ++i) d.workers.emplace_back([&d] { d.work(); });
  d.loop();
  {
    std::lock_guard lock(d.jobMutex);
    d.workersEnd = true;
  }
  d.jobWake.notify_all();
  for (std::thread& t : d.workers) t.join();
  d.workers.clear();
}

void Server::stop() {
  d_->stopping.store(true);
  if (d_->wakeFd >= 0) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t r = ::write(d_->wakeFd, &one, sizeof one);
  }
}

}  // namespace web::http
