// The web viewer's HTTP/1.1 server. One event thread accepts the connections and reads every
// request (head and body) without blocking, so that a client that sends slowly or not at all
// holds no worker; a complete request goes to a fixed pool of workers, which write the answer.
// A worker that has written its answer whole on a connection that stays open readies the
// connection for the next request and hands it back to the event thread's queue itself; the
// event thread wakes only for what it must do (a close, the rest of a long answer, a refusal).
// A worker that then finds no job waiting takes the next ready connection from that queue
// before it sleeps: a plain request (whole, without a body) is read, parsed, served and written
// on its thread; anything else goes on to the event thread.
// Requests that name the same sequence (a web session) are served one after the other in the
// order they came, without a worker waiting for another; other requests run in parallel. The
// next request of a sequence is served as soon as the answer before it is built, by the same
// worker, while another worker writes that answer. The
// requests of one connection are answered in their order (pipelining), and each kind of
// request has its own body limit, decided before any of the body is read: a body over it is
// refused with 413 whether it comes with a length or in chunks, and nothing is kept of it.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Source/Web/host/worker.h"

namespace web::http {

// A request's line and headers, as they came.
struct Head {
  std::string method;   // "GET", "POST", ... as sent
  std::string target;   // the origin form: "/path?query"
  int minor = 1;        // HTTP/1.minor
  std::vector<std::pair<std::string, std::string>> headers;  // names as sent, values trimmed
  std::string peer;     // the connection's address
  std::string local;    // the address and port it came in on: "127.0.0.1:8080", "[::1]:8080"
  bool keepAlive = true;
  bool chunked = false;
  bool expectContinue = false;
  std::int64_t contentLength = -1;  // -1: no Content-Length
  bool bodySkipped = false;         // admitted without its body (Admission::skipBody)
  // By the system clock (ns since the epoch), a moment at or after which the whole head had come
  // in: when the kernel took the last bytes of the read that completed it, or else when that read
  // was made. A reading of shared state begun later than this is newer than the request. 0: not
  // known (a head made elsewhere).
  std::int64_t received = 0;

  // The first header of that name (letter case ignored), or null.
  const std::string* header(std::string_view name) const;
  std::string_view path() const;   // the target before "?", not decoded
  std::string_view query() const;  // after "?" (and before "#"), not decoded
  bool hasBody() const { return chunked || contentLength > 0; }
};

// The system clock as the kernel stamps what comes in (Head::received): ns since the epoch.
std::int64_t systemNow();

// A request's body: in memory, or in a temporary file that goes when the request is done.
struct Body {
  std::string bytes;
  std::string file;
  std::uint64_t size = 0;
  bool inFile() const { return !file.empty(); }
};

// A file sent as (the end of) an answer's body: its descriptor, owned, and the bytes from
// `offset` on, read by the kernel in bounded pieces as the client takes them.
struct FileBody {
  int fd = -1;
  std::uint64_t offset = 0;
  std::uint64_t size = 0;
  FileBody() = default;
  FileBody(const FileBody&) = delete;
  FileBody& operator=(const FileBody&) = delete;
  ~FileBody();
};

struct Reply {
  int status = 200;
  std::vector<std::pair<std::string, std::string>> headers;  // each name once; Content-Length is the server's
  std::string body;  // for HEAD only its length is sent
  bool close = false;
  // A body that its owner keeps, sent from there in place of `body`, its pieces one after
  // another: a page is not copied.
  std::shared_ptr<const void> heldBody;
  std::vector<std::string_view> heldBytes;
  // A file sent after the body above, never read into memory whole.
  std::shared_ptr<const FileBody> file;
  std::uint64_t bodySize() const {
    std::uint64_t n = file ? file->size : 0;
    if (!heldBody) return n + body.size();
    for (std::string_view v : heldBytes) n += v.size();
    return n;
  }
};

// What to do with a request's body before it is read.
struct Admission {
  std::uint64_t limit = 0;      // the most bytes accepted
  bool toFile = false;          // read into a temporary file rather than memory
  std::optional<Reply> refuse;  // answered at once; the body is not read and the connection closes
  // Served at its turn in its sequence (Head::bodySkipped), its body not read; the connection
  // closes after the answer.
  bool skipBody = false;
};

struct Options {
  std::string address = "127.0.0.1";
  int port = 8080;  // 0: a free port
  int threads = 16;
  std::chrono::milliseconds idleTimeout{5000};    // a kept-alive connection without a new request
  std::chrono::milliseconds headerTimeout{10000}; // from a request's first byte to its last header
  std::chrono::milliseconds bodyTimeout{10000};   // a body from which nothing more comes
  std::chrono::milliseconds writeTimeout{30000};  // an answer the client takes nothing of
  std::size_t maxHeaderBytes = 16 * 1024;         // request line and headers together
  int maxHeaders = 100;
  int maxPerAddress = 100;     // open connections from one address
  int maxConnections = 4096;   // open connections in all
  std::size_t maxQueued = 1024;  // requests waiting for a worker
  std::size_t maxPerSequence = 32;  // requests of one sequence waiting for their turn
  std::set<std::string> uncapped;   // addresses without the per-address cap (trusted proxies)
  std::string tempDir;              // where bodies read into files go
};

// What a thread of the server keeps: the Date header's text of the current second, and the
// handlers' own (the host's), in a slot handed to them with each request of a worker.
struct ThreadKept {
  std::time_t dateSecond = 0;
  std::string date;
  Slot handlers;
};

struct Handlers {
  // On the event thread or a worker, and cheap: the sequence of the request ("" for none).
  std::function<std::string(const Head&)> sequence;
  // On a worker, for a request that has a body, before any of the body is read.
  std::function<Admission(const Head&, Slot& worker)> admit;
  // On a worker: the answer to a request whose body has come whole.
  std::function<Reply(const Head&, Body&, Slot& worker)> serve;
};

// The reason phrase of a status ("Not Found").
const char* reasonPhrase(int status);

class Server {
 public:
  Server(Options options, Handlers handlers);
  ~Server();
  Server(const Server&) = delete;
  Server& operator=(const Server&) = delete;

  // Binds the listening socket; returns the port. Raises std::runtime_error when it cannot.
  int bind();
  // Serves until stop(); the workers run while this runs.
  void run();
  // From any thread (a signal thread too): run() ends soon after.
  void stop();

  struct Impl;

 private:
  std::unique_ptr<Impl> d_;
};

}  // namespace web::http
