// The alert service through systemctl, and the state table of the tab.
#include "tools/config/alertservice.h"

#include <QProcess>
#include <QStringList>

namespace alertservice {
namespace {

// Runs systemctl as a child process and turns what it prints into what the tab shows. Each query,
// start or stop launches one process and blocks the caller until it ends or the wait runs out. A
// query sorts the result into a Status, which displayOf maps to text, colour and button states.
// Start and stop drop their result.
const QColor kRed(192, 0, 0);
const QColor kGreen(0, 128, 0);

// systemctl's words for "there is no manager to ask": no systemd as init, no bus.
bool noManager(const QString& err) {
  for (const char* sign : {"Failed to connect to bus", "not been booted with systemd", "Failed to get D-Bus connection"})
    if (err.contains(QLatin1String(sign), Qt::CaseInsensitive)) return true;
  return false;
}

// As initialised, a process that never started. With started true, exitCode -1 means a timeout or
// a crash, so testing for zero is enough.
struct Ran {
  bool started = false;
  int exitCode = -1;
  QString out, err;
};

Ran run(const QString& systemctl, const QStringList& args, int waitSeconds) {
  QProcess p;
  p.setProcessChannelMode(QProcess::SeparateChannels);
  p.start(systemctl, args);
  Ran r;
  // Starting and finishing are timed separately: with waitSeconds 30 a call can block for nearly
  // 60 seconds.
  if (!p.waitForStarted(waitSeconds * 1000)) return r;
  r.started = true;
  if (!p.waitForFinished(waitSeconds * 1000)) {
    // The child is killed and given a second to end before p is destroyed. Its output is dropped
    // and exitCode stays -1, which query reports as QueryFailed.
    p.kill();
    p.waitForFinished(1000);
    return r;
  }
  r.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromLocal8Bit(p.readAllStandardOutput());
  r.err = QString::fromLocal8Bit(p.readAllStandardError());
  return r;
}

}  // namespace

Systemd::Systemd(QString systemctl, int waitSeconds) : systemctl_(std::move(systemctl)), waitSeconds_(waitSeconds) {}

Status Systemd::query() {
  const Ran r = run(systemctl_, {QStringLiteral("show"), QStringLiteral("--property=LoadState,ActiveState"), kUnit}, waitSeconds_);
  if (!r.started) return {Status::Kind::NoManager, {}};
  if (r.exitCode != 0) return {noManager(r.err) ? Status::Kind::NoManager : Status::Kind::QueryFailed, {}};
  QString load, active;
  for (const QString& line : r.out.split(u'\n', Qt::SkipEmptyParts)) {
    const QString l = line.trimmed();
    // The offsets are the lengths of the prefixes: "ActiveState=active" loses 12 characters and
    // leaves "active".
    if (l.startsWith(QLatin1String("LoadState="))) load = l.mid(10);
    else if (l.startsWith(QLatin1String("ActiveState="))) active = l.mid(12);
  }
  // systemctl show also succeeds for an unknown unit and calls it inactive, so without this test a
  // missing unit would look merely stopped.
  if (load == u"not-found") return {Status::Kind::NotFound, {}};
  if (load.isEmpty() || active.isEmpty()) return {Status::Kind::QueryFailed, {}};
  return {Status::Kind::Known, active};
}

void Systemd::start() { run(systemctl_, {QStringLiteral("start"), QStringLiteral("--no-block"), kUnit}, waitSeconds_); }
void Systemd::stop() { run(systemctl_, {QStringLiteral("stop"), QStringLiteral("--no-block"), kUnit}, waitSeconds_); }

Display displayOf(const Status& status, const std::function<QString(int)>& text) {
  switch (status.kind) {
    case Status::Kind::NoManager:
      return {QStringLiteral("Unable to connect to Service Manager! You need to run As Administrator"), kRed, {}, {}};
    case Status::Kind::NotFound: return {QStringLiteral("Service not found!"), kRed, {}, {}};
    case Status::Kind::QueryFailed: return {QStringLiteral("Unable to get status!"), kRed, {}, {}};
    case Status::Kind::Known: break;
  }
  const QString& s = status.activeState;
  // A unit on its way up counts as running, one on its way down as stopped, so exactly one button
  // is enabled.
  if (s == u"active" || s == u"activating" || s == u"reloading") return {text(1276), kGreen, false, true};
  if (s == u"inactive" || s == u"failed" || s == u"deactivating") return {text(1275), kRed, true, false};
  return {QString(), Qt::black, {}, {}};
}

}  // namespace alertservice
