// The child process of an extraction: fork, a pipe of framed messages (text as it is gathered,
// then the outcome), and a parent that polls against a deadline and kills at it. A process
// rather than a thread because the readers (poppler above all) cannot be stopped from outside,
// and a thread left spinning would keep its CPU and its memory for as long as the file holds it.
#include "platform/fulltext/child_reader.h"

#include <QString>
#include <chrono>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

// A message: one byte of kind, four of payload length, the payload.
enum Kind : char { TextPart = 'T', Outcome = 'E' };
constexpr std::size_t kHeader = 5;

bool writeAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

void send(int fd, Kind kind, const QByteArray& payload) {
  char header[kHeader];
  header[0] = kind;
  const auto size = static_cast<std::uint32_t>(payload.size());
  std::memcpy(header + 1, &size, sizeof size);
  // A parent that has gone (or stopped listening) leaves this child nothing to do.
  if (!writeAll(fd, header, kHeader) || !writeAll(fd, payload.constData(), payload.size())) ::_exit(3);
}

QByteArray utf16Bytes(QStringView text) {
  return QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
}

QString fromUtf16Bytes(const char* data, std::size_t size) {
  QString s(static_cast<qsizetype>(size / 2), Qt::Uninitialized);
  std::memcpy(s.data(), data, size / 2 * 2);
  return s;
}

QByteArray outcome(const Extraction& e) {
  const std::int32_t head[2] = {static_cast<std::int32_t>(e.status), static_cast<std::int32_t>(e.reason)};
  return QByteArray(reinterpret_cast<const char*>(head), sizeof head) + utf16Bytes(e.detail);
}

// Only the pipe stays open: a descriptor of another extraction's pipe, inherited by a fork
// made at the same moment on another thread, would otherwise keep that pipe from closing.
void closeOtherDescriptors(int keep) {
  if (keep > 3) ::close_range(3, static_cast<unsigned>(keep - 1), 0);
  ::close_range(static_cast<unsigned>(keep + 1), ~0u, 0);
}

[[noreturn]] void childMain(int fd, const std::function<void(TextCollector&)>& read, const Limits& limits) {
  try {
    closeOtherDescriptors(fd);
    TextCollector out(limits.maxTextLength);
    out.streamTo([fd](QStringView part) { send(fd, TextPart, utf16Bytes(part)); });
    read(out);
    send(fd, Outcome, outcome(out.finish()));
  } catch (...) {
    ::_exit(2);
  }
  // No exit handlers or static destructors: they belong to the parent's process.
  ::_exit(0);
}

// The parent's side: the messages of the child as the bytes arrive.
class Receiver {
 public:
  explicit Receiver(qsizetype maxLength) : out_(maxLength) {}

  void take(const char* data, std::size_t size) {
    buffer_.append(data, static_cast<qsizetype>(size));
    qsizetype at = 0;
    while (!ended_ && buffer_.size() - at >= static_cast<qsizetype>(kHeader)) {
      std::uint32_t length = 0;
      std::memcpy(&length, buffer_.constData() + at + 1, sizeof length);
      if (buffer_.size() - at - static_cast<qsizetype>(kHeader) < static_cast<qsizetype>(length)) break;
      handle(buffer_.at(at), buffer_.constData() + at + kHeader, length);
      at += static_cast<qsizetype>(kHeader + length);
    }
    buffer_.remove(0, at);
  }

  bool ended() const { return ended_; }
  TextCollector& collector() { return out_; }

  Extraction finish() {
    Extraction e = out_.finish();
    if (ended_ && outcome_.status != Extraction::Status::Complete) {
      e.status = outcome_.status;
      e.reason = outcome_.reason;
      e.detail = outcome_.detail;
    }
    return e;
  }

 private:
  void handle(char kind, const char* payload, std::size_t length) {
    if (kind == TextPart) {
      out_.append(fromUtf16Bytes(payload, length));
      return;
    }
    if (kind != Outcome || length < 2 * sizeof(std::int32_t)) return;
    std::int32_t head[2];
    std::memcpy(head, payload, sizeof head);
    outcome_.status = static_cast<Extraction::Status>(head[0]);
    outcome_.reason = static_cast<Reason>(head[1]);
    outcome_.detail = fromUtf16Bytes(payload + sizeof head, length - sizeof head);
    ended_ = true;
  }

  TextCollector out_;
  QByteArray buffer_;
  bool ended_ = false;
  Extraction outcome_;
};

// Reads the child's messages until its outcome, the end of the pipe, or the deadline.
// Returns false when the deadline passed first.
bool receive(int fd, Receiver& r, std::chrono::steady_clock::time_point deadline) {
  char chunk[64 * 1024];
  while (!r.ended()) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) continue;  // the deadline is checked above
    if (ready < 0) return true;
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return true;  // the child is gone
    r.take(chunk, static_cast<std::size_t>(n));
  }
  return true;
}

int reap(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

}  // namespace

Extraction readInChild(const std::function<void(TextCollector&)>& read, const Limits& limits) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(limits.timeLimitMs);
  Receiver r(limits.maxTextLength);
  const auto cannotStart = [&r] {
    r.collector().problem(Reason::Unreadable,
                          QStringLiteral("cannot start the reader of the file: ") + QString::fromLocal8Bit(std::strerror(errno)));
    return r.finish();
  };
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return cannotStart();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::close(fds[0]);
    childMain(fds[1], read, limits);
  }
  ::close(fds[1]);
  if (pid < 0) {
    Extraction e = cannotStart();
    ::close(fds[0]);
    return e;
  }
  const bool inTime = receive(fds[0], r, deadline);
  ::close(fds[0]);
  if (!r.ended()) ::kill(pid, SIGKILL);
  const int status = reap(pid);
  if (!inTime)
    r.collector().problem(Reason::TimedOut, QStringLiteral("reading the file took longer than %1 ms; the text read by then is kept")
                                                .arg(limits.timeLimitMs));
  else if (!r.ended())
    r.collector().problem(Reason::Damaged, WIFSIGNALED(status)
                                               ? QStringLiteral("the reader of the file stopped on signal %1").arg(WTERMSIG(status))
                                               : QStringLiteral("the reader of the file stopped without its result"));
  return r.finish();
}

}  // namespace fulltext::detail
