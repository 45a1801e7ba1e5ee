// posix_spawn with an argument vector, the input through a socket (so a program that stops
// reading gives EPIPE, not SIGPIPE), output collected, and a deadline that nothing outlives.
#include "platform/mail/process.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <thread>
#include <vector>

// POSIX leaves this declaration to the program; the child receives the caller's whole environment
// through it.
extern char** environ;

namespace mail {
namespace {

using Clock = std::chrono::steady_clock;
// Limits what is stored, not what is read: exchange goes on draining the pipe beyond it, so a
// talkative program does not block on a full pipe.
constexpr qsizetype kOutputKept = 4096;

// Owns one descriptor, with -1 meaning none. Copying is disabled because two owners would close
// the same number twice, possibly after it had been reused.
class Fd {
 public:
  Fd() = default;
  ~Fd() { reset(); }
  Fd(const Fd&) = delete;
  Fd& operator=(const Fd&) = delete;
  int get() const { return fd_; }
  void reset(int fd = -1) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }

 private:
  int fd_ = -1;
};

// Named by direction and by the side that uses the end. The destructors close whatever is still
// open on every way out of runProcess.
struct Pipes {
  Fd inParent, inChild, outParent, outChild;
};

QString errnoText(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Each pair is handed to p before the next call that can fail, so nothing leaks on failure, and
// errno is left for the caller. Only the parent's ends become non-blocking; the child keeps
// ordinary blocking input and output.
bool openPipes(Pipes& p) {
  int in[2], out[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, in) != 0) return false;
  p.inParent.reset(in[0]);
  p.inChild.reset(in[1]);
  if (::pipe2(out, O_CLOEXEC) != 0) return false;
  p.outParent.reset(out[0]);
  p.outChild.reset(out[1]);
  ::fcntl(in[0], F_SETFL, O_NONBLOCK);
  ::fcntl(out[0], F_SETFL, O_NONBLOCK);
  return true;
}

// The child gets its own process group (so a timed-out wrapper goes with its children),
// default signal handling and an empty signal mask.
int spawn(pid_t* pid, const QString& program, const QStringList& arguments, const Pipes& p) {
  // The result is an error number, not -1 with errno, which is why runProcess passes it straight
  // to errnoText.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Duplicating onto 0, 1 and 2 clears close-on-exec for the copies, while the originals close
  // themselves when the program starts.
  posix_spawn_file_actions_adddup2(&actions, p.inChild.get(), 0);
  posix_spawn_file_actions_adddup2(&actions, p.outChild.get(), 1);
  posix_spawn_file_actions_adddup2(&actions, p.outChild.get(), 2);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  sigset_t none, all;
  sigemptyset(&none);
  sigfillset(&all);
  posix_spawnattr_setsigmask(&attr, &none);
  posix_spawnattr_setsigdefault(&attr, &all);
  // Group 0 means a new group whose id is the child's own pid; the kill(-pid) in reap depends on
  // that.
  posix_spawnattr_setpgroup(&attr, 0);
  posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETPGROUP);

  std::vector<std::string> args{program.toStdString()};
  for (const QString& a : arguments) args.push_back(a.toStdString());
  std::vector<char*> argv;
  // Pointers are taken only once args is complete, because a growing vector could move its strings
  // and leave earlier pointers dangling.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  const int rc = ::posix_spawn(pid, args[0].c_str(), &actions, &attr, argv.data(), environ);
  posix_spawnattr_destroy(&attr);
  posix_spawn_file_actions_destroy(&actions);
  return rc;
}

// Feeds the input and reads the output until both are done or the deadline passes; poll
// skips whichever of the two is already closed.
void exchange(Pipes& p, const QByteArray& input, Clock::time_point deadline, ProcessResult& r) {
  qsizetype written = 0;
  // With nothing to write, the end is closed at once so that the program sees end of file instead
  // of waiting for input.
  if (input.isEmpty()) p.inParent.reset();
  char buffer[4096];
  while ((p.outParent.get() >= 0 || p.inParent.get() >= 0) && Clock::now() < deadline) {
    // poll ignores a negative descriptor and reports no events for it, so an end already reset to
    // -1 needs no separate handling.
    pollfd fds[2] = {{p.outParent.get(), POLLIN, 0}, {p.inParent.get(), POLLOUT, 0}};
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
    // The added millisecond makes up for rounding down: with 0.4 ms left the wait would otherwise
    // be 0 and the loop would spin.
    if (::poll(fds, 2, static_cast<int>(left.count()) + 1) < 0 && errno != EINTR) return;
    // Any event counts, not just POLLOUT, so that an error or hang-up reaches send, which fails
    // and closes the end.
    if (fds[1].revents) {
      const ssize_t n =
          ::send(p.inParent.get(), input.constData() + written, input.size() - written, MSG_NOSIGNAL);
      if (n > 0) written += n;
      if ((n < 0 && errno != EAGAIN && errno != EINTR) || written == input.size()) p.inParent.reset();
    }
    if (fds[0].revents) {
      const ssize_t n = ::read(p.outParent.get(), buffer, sizeof buffer);
      // With 4000 bytes kept and 500 just read, only 96 are appended and the rest is dropped.
      if (n > 0 && r.output.size() < kOutputKept)
        r.output.append(buffer, std::min<qsizetype>(n, kOutputKept - r.output.size()));
      if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) p.outParent.reset();
    }
  }
  // Counts the bytes the socket accepted; empty input is complete from the start.
  r.inputComplete = written == input.size();
}

// Waits for the child until the deadline, then kills its process group.
void reap(pid_t pid, Clock::time_point deadline, ProcessResult& r) {
  int status = 0;
  pid_t done = 0;
  // The child is asked about before the clock is, so one that has already ended at the deadline is
  // not reported as timed out.
  while ((done = ::waitpid(pid, &status, WNOHANG)) == 0 && Clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (done == 0) {
    r.timedOut = true;
    ::kill(-pid, SIGKILL);
    // This wait may block, since SIGKILL cannot be caught; it collects the child so that no zombie
    // remains. The signal field is then set along with timedOut.
    done = ::waitpid(pid, &status, 0);
  }
  // If waitpid failed, the status means nothing and the defaults stay: exitCode -1 and signal 0.
  if (done != pid) return;
  if (WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

}  // namespace

ProcessResult runProcess(const QString& program, const QStringList& arguments, const QByteArray& input,
                         std::chrono::milliseconds timeout) {
  ProcessResult r;
  Pipes p;
  if (!openPipes(p)) {
    r.startError = errnoText(errno);
    return r;
  }
  pid_t pid = 0;
  if (const int rc = spawn(&pid, program, arguments, p); rc != 0) {
    r.startError = errnoText(rc);
    return r;
  }
  // The parent must drop its copies of the child's ends. While it held outChild, read would never
  // report end of output, and while it held inChild, writing to a dead child would not fail.
  p.inChild.reset();
  p.outChild.reset();
  // One deadline serves both steps, so reap gets only the time exchange has left over.
  const Clock::time_point deadline = Clock::now() + timeout;
  exchange(p, input, deadline, r);
  // exchange can stop with input still unsent; closing the end lets a program that waits for more
  // see end of file.
  p.inParent.reset();
  reap(pid, deadline, r);
  return r;
}

}  // namespace mail
