// The old binary Office formats (Word .doc, Excel .xls, PowerPoint .ppt) through the readers of
// Debian's catdoc package: catdoc, xls2csv and catppt, each run as a program of its own with
// the file's name as its one operand (no shell), its text read from a pipe as it comes.
//
// catdoc rather than antiword for Word: catdoc reads the text pieces of either width (antiword
// stops with a crash on a file whose text is stored as UTF-16) and reads a Rich Text or plain
// text file that was saved with the name ".doc" as text, where antiword refuses it. catdoc may
// spin on a file cut short: the time limit of the extraction ends it (the reader runs in the
// extraction's child, and the program dies with that child).
#include "platform/fulltext/formats.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

const char* programOf(LegacyKind kind) {
  switch (kind) {
    case LegacyKind::Word: return "catdoc";
    case LegacyKind::Excel: return "xls2csv";
    case LegacyKind::PowerPoint: return "catppt";
  }
  return "catdoc";
}

// The program on `path` with its output on a pipe; -1 when it cannot be started. The program
// gets no input, its messages go nowhere, and it is killed when the process that started it
// ends (so a reader stopped at its time limit takes the program with it).
pid_t start(const char* program, const QByteArray& path, int& output) {
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return -1;
  const pid_t parent = ::getpid();
  const pid_t pid = ::fork();
  if (pid == 0) {
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (::getppid() != parent) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    if (null < 0 || ::dup2(null, 0) < 0 || ::dup2(fds[1], 1) < 0 || ::dup2(null, 2) < 0) ::_exit(126);
    ::close_range(3, ~0u, 0);
    // "-d utf-8": the text in UTF-8 whatever the locale; "--" ends the options, and the name is
    // absolute anyway, so no file name is read as an option.
    const char* argv[] = {program, "-d", "utf-8", "--", path.constData(), nullptr};
    ::execvp(program, const_cast<char* const*>(argv));
    ::_exit(127);
  }
  ::close(fds[1]);
  if (pid < 0) {
    ::close(fds[0]);
    return -1;
  }
  output = fds[0];
  return pid;
}

int finish(pid_t pid, bool kill) {
  if (kill) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

int limitOf(const Limits& limits) { return limits.timeLimitMs > 0 ? limits.timeLimitMs : Limits{}.timeLimitMs; }

// A program is never waited for without end, not even where the extraction itself has no time
// limit (then it gets the default limit). It is stopped a little before the extraction's own
// limit, so that the text it gave is passed on before the reader itself is stopped.
std::chrono::steady_clock::time_point deadlineOf(const Limits& limits) {
  const int ms = limitOf(limits);
  return std::chrono::steady_clock::now() + std::chrono::milliseconds(ms - std::min(500, ms / 10));
}

// Waits for output until the deadline; false when it passed first.
bool readable(int fd, std::chrono::steady_clock::time_point deadline) {
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd p{fd, POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno == EINTR) continue;
    if (ready != 0) return true;
  }
}

void readFrom(const char* program, const QString& file, const Limits& limits, TextCollector& out) {
  const auto deadline = deadlineOf(limits);
  const QByteArray path = QFile::encodeName(QFileInfo(file).absoluteFilePath());
  int fd = -1;
  const pid_t pid = start(program, path, fd);
  if (pid < 0) {
    out.problem(Reason::Unreadable, QStringLiteral("cannot start %1: %2")
                                        .arg(QLatin1StringView(program), QString::fromLocal8Bit(std::strerror(errno))));
    return;
  }
  QStringDecoder utf8(QStringDecoder::Utf8);
  char chunk[16 * 1024];
  bool late = false;
  for (;;) {
    if (!readable(fd, deadline)) {
      late = true;
      break;
    }
    const ssize_t n = ::read(fd, chunk, sizeof chunk);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    const QString text = utf8.decode(QByteArrayView(chunk, n));
    // Line by line, so that what was read is passed on should the program stop answering.
    qsizetype from = 0;
    for (qsizetype at = text.indexOf(u'\n'); at >= 0; from = at + 1, at = text.indexOf(u'\n', from)) {
      out.append(QStringView(text).sliced(from, at - from));
      out.endBlock();
    }
    out.append(QStringView(text).sliced(from));
    if (out.full()) break;
  }
  ::close(fd);
  const int status = finish(pid, out.full() || late);
  if (out.full()) return;
  if (late) {
    out.problem(Reason::TimedOut, QStringLiteral("%1 took longer than %2 ms; the text read by then is kept")
                                      .arg(QLatin1StringView(program))
                                      .arg(limitOf(limits)));
    return;
  }
  if (WIFEXITED(status) && WEXITSTATUS(status) == 127)
    out.problem(Reason::Unreadable, QStringLiteral("%1 is not installed (Debian package catdoc)").arg(QLatin1StringView(program)));
  else if (WIFSIGNALED(status))
    out.problem(Reason::Damaged, QStringLiteral("%1 stopped on signal %2").arg(QLatin1StringView(program)).arg(WTERMSIG(status)));
  else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    out.problem(Reason::Damaged,
                QStringLiteral("%1 could not read the whole file (exit code %2)").arg(QLatin1StringView(program)).arg(WEXITSTATUS(status)));
}

// The first bytes of the file, which say what it is.
QByteArray headOf(const Input& in) {
  constexpr qsizetype kHead = 4096;
  if (!in.isFile()) return in.bytes.left(kHead);
  QFile f(in.path);
  return f.open(QIODevice::ReadOnly) ? f.read(kHead) : QByteArray();
}

// Why the file is not given to the program; empty when it is. The programs read a compound
// file (the container of all three formats); catdoc reads anything else as text, which suits a
// Rich Text or text file saved as ".doc", but a binary file of another kind would give its
// bytes as words, and an empty file gives what catdoc finds in its own memory.
QString refusal(const Input& in, LegacyKind kind) {
  if (in.isFile() && !QFileInfo(in.path).isFile()) return {};  // the program says it is missing
  const QByteArray head = headOf(in);
  if (head.startsWith(QByteArrayView("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8))) return {};
  if (head.isEmpty()) return QStringLiteral("the file is empty");
  if (kind == LegacyKind::Word && !head.contains('\0')) return {};
  return QStringLiteral("the file is not a compound document file");
}

}  // namespace

void extractLegacyOffice(const Input& in, LegacyKind kind, const Limits& limits, TextCollector& out) {
  const char* program = programOf(kind);
  if (const QString why = refusal(in, kind); !why.isEmpty()) {
    out.problem(Reason::Damaged, why);
    return;
  }
  if (in.isFile()) {
    readFrom(program, in.path, limits, out);
    return;
  }
  // Bytes held in memory are given to the program as a file of this process's own.
  QTemporaryFile file;
  if (!file.open() || file.write(in.bytes) != in.bytes.size() || !file.flush()) {
    out.problem(Reason::Unreadable, QStringLiteral("cannot write the file for %1: %2")
                                        .arg(QLatin1StringView(program), file.errorString()));
    return;
  }
  readFrom(program, file.fileName(), limits, out);
}

}  // namespace fulltext::detail
