// The program tovweb: the web viewer's own HTTP server over an installation. It finds the
// installation from its own folder (bin/..) and the configuration as tov does, and serves
// until it is stopped (SIGTERM, SIGINT).
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <csignal>
#include <malloc.h>
#include <cstdio>
#include <pthread.h>
#include <thread>

#include "Source/Web/host/host.h"
#include "Source/Web/viewer/tovmain.h"
#include "client/common/schema.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/text/resources.h"

namespace {

const char kUsage[] =
    "usage: tovweb [--port PORT | --listen ADDR:PORT] [--threads N] [--config NAME]\n"
    "  --port PORT         listen on 127.0.0.1:PORT (default 8080; 0 picks a free port)\n"
    "  --listen ADDR:PORT  listen on that address ([::1]:PORT for IPv6)\n"
    "  --threads N         requests served at once (default: the setting WebThreads, else 16)\n"
    "  --config NAME       the configuration to use (default: the active one)\n";

struct Options {
  QString address = QStringLiteral("127.0.0.1");
  int port = 8080;
  int threads = 0;
  QString config;
};

[[noreturn]] void usage(const QString& problem) {
  std::fprintf(stderr, "tovweb: %s\n%s", qPrintable(problem), kUsage);
  std::exit(2);
}

[[noreturn]] void fail(const QString& problem) {
  std::fprintf(stderr, "tovweb: %s\n", qPrintable(problem));
  std::exit(1);
}

int portOf(const QString& text) {
  bool ok = false;
  const int port = text.toInt(&ok);
  if (!ok || port < 0 || port > 65535) usage(QStringLiteral("not a port: %1").arg(text));
  return port;
}

Options parse(const QStringList& args) {
  Options o;
  for (qsizetype i = 0; i < args.size(); ++i) {
    const QString& a = args[i];
    const auto next = [&]() -> QString {
      if (i + 1 >= args.size()) usage(QStringLiteral("%1 needs a value").arg(a));
      return args[++i];
    };
    if (a == u"--port") {
      o.port = portOf(next());
    } else if (a == u"--listen") {
      static const QRegularExpression form(QStringLiteral("^(\\[[0-9A-Fa-f:.]+\\]|[^:\\[\\]]+):(\\d+)$"));
      const QString v = next();
      const auto m = form.match(v);
      if (!m.hasMatch()) usage(QStringLiteral("--listen takes ADDR:PORT, not %1").arg(v));
      o.address = m.captured(1).remove(u'[').remove(u']');
      o.port = portOf(m.captured(2));
    } else if (a == u"--threads") {
      bool ok = false;
      o.threads = next().toInt(&ok);
      if (!ok || o.threads < 1 || o.threads > 1024) usage(QStringLiteral("--threads takes a number from 1 to 1024"));
    } else if (a == u"--config") {
      o.config = next();
    } else if (a == u"--help" || a == u"-h") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    } else {
      usage(QStringLiteral("unknown argument %1").arg(a));
    }
  }
  return o;
}

// The installation of the program's folder: cut before "/bin".
QString installationOf(const QString& programDir) {
  QString path = QDir::cleanPath(programDir);
  const qsizetype at = path.toLower().lastIndexOf(QStringLiteral("/bin"));
  if (at >= 0 && path.mid(at).size() == 4) path = path.left(at);
  return path.isEmpty() ? QStringLiteral("/") : path;
}

QStringList listOf(const QString& text) {
  return text.split(QRegularExpression(QStringLiteral("[,\\s]+")), Qt::SkipEmptyParts);
}

int numberOr(const QString& text, int otherwise, int low, int high) {
  bool ok = false;
  const int n = text.toInt(&ok);
  return ok && n >= low && n <= high ? n : otherwise;
}

// Stops the host on SIGTERM or SIGINT, from a thread of its own (not in a signal handler).
void stopOnSignal(web::Host& host) {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGTERM);
  sigaddset(&set, SIGINT);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
  std::thread([set, &host] {
    int sig = 0;
    sigwait(&set, &sig);
    host.stop();
  }).detach();
}

}  // namespace

int main(int argc, char** argv) {
  // A write to a closed pipe (a client gone, stderr closed) is an error where it happens, not
  // the end of the process.
  std::signal(SIGPIPE, SIG_IGN);
  // Each page is built in a few buffers of its size, freed at its end. The allocator keeps that
  // memory for the next page rather than mapping large buffers afresh and handing freed memory
  // back to the system at once, which made every request fault its pages in again.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 64 << 20);
  QCoreApplication app(argc, argv);  // before the server: the SQL driver plugins
  const Options options = parse(app.arguments().mid(1));

  QString prefix = installationOf(QCoreApplication::applicationDirPath());
  const QString ownSettings = QDir(prefix).filePath(QStringLiteral("settings"));
  if (qEnvironmentVariableIsEmpty("SORVANI_SETTINGS_DIR") && QFileInfo(ownSettings).isDir())
    settings::setDirectory(ownSettings);

  settings::Machine machine;
  QString configName = options.config;
  settings::Configuration* config = nullptr;
  std::optional<settings::Configuration> held;
  try {
    if (configName.isEmpty()) configName = machine.currentConfig();
    if (configName.isEmpty()) fail(QStringLiteral("no configuration is active (%1)").arg(settings::machineFile()));
    held = machine.configuration(configName);
    config = &*held;
  } catch (const com::Error& e) {
    fail(e.description());
  }
  const QString alt = config->altSystemDir();
  if (!alt.isEmpty() && QFileInfo(QDir(alt).filePath(QStringLiteral("appl"))).isDir()) prefix = QDir::cleanPath(alt);
  if (!QFileInfo::exists(QDir(prefix).filePath(QStringLiteral("appl/") + schema::fileName(schema::Kind::Applications))))
    fail(QStringLiteral("%1 is no usable installation: its appl folder has no applications database "
                        "(bash scripts/install.sh lays one out)")
             .arg(prefix));

  web::HostOptions o;
  o.site.installation = prefix;
  settings::setRunningInstallation(prefix);
  o.site.configuration = configName;
  o.site.logsFolder = prefix + QStringLiteral("/logs/web");
  o.site.supportAddress = config->value(QStringLiteral("WebSupportAddress"));
  o.site.logonNotice = config->value(QStringLiteral("WebLogonNotice"));
  if (o.site.logonNotice.isEmpty()) o.site.logonNotice = QStringLiteral("Sorvani %1");
  o.webRoot = text::resourceDir() + QStringLiteral("/web");
  o.listenAddress = options.address;
  o.port = options.port;
  o.threads = options.threads > 0 ? options.threads : numberOr(config->value(QStringLiteral("WebThreads")), 16, 1, 1024);
  o.publicUrl = config->value(QStringLiteral("WebPublicUrl"));
  o.trustedProxies = listOf(config->value(QStringLiteral("WebTrustedProxies")));
  const QString header = config->value(QStringLiteral("WebRemoteUserHeader"));
  if (!header.isEmpty()) o.remoteUserHeader = header;
  o.idleMinutes = numberOr(config->value(QStringLiteral("WebSessionIdleMinutes")), 30, 1, 24 * 60);
  o.maxUploadMB = numberOr(config->value(QStringLiteral("WebMaxUploadMB")), 52, 1, 4096);
  o.maxConnectionsPerAddress = numberOr(config->value(QStringLiteral("WebMaxConnectionsPerAddress")), 100, 1, 100000);
  o.sessionStore = config->value(QStringLiteral("WebSessionStore"));
  if (o.sessionStore.isEmpty()) o.sessionStore = schema::systemConnectionString(prefix, schema::Kind::Applications);
  // A shared store's plain views read no session row while the data database's mark of
  // session writes stands.
  o.sessionMark = [](const web::Values& state, web::Worker& worker) -> std::optional<qint64> {
    if (!state.flag(QStringLiteral("Online"))) return std::nullopt;
    return TOVViewer::readSessionMark(worker, state.text(QStringLiteral("ConnectionString")));
  };
  o.sessionWritten = [](const web::Values& state) { TOVViewer::moveSessionMark(state.text(QStringLiteral("ConnectionString"))); };
  o.lockFile = o.site.logsFolder + QStringLiteral("/tovweb.lock");
  o.tempDir = o.site.logsFolder + QStringLiteral("/incoming");
  QDir().mkpath(o.site.logsFolder);

  // The component tables stay as they are while the server runs: each is read once.
  client::keepLoadedSchemas(true);
  std::unique_ptr<web::Host> host;
  try {
    // What the viewer keeps lives as long as the host that serves it.
    host = std::make_unique<web::Host>(o, [kept = std::make_shared<TOVViewer::ViewerKept>()](web::Context& c) {
      return std::make_unique<TOVViewer::TOVMain>(c, *kept);
    });
    host->start();
  } catch (const com::Error& e) {
    fail(QStringLiteral("the configuration cannot be used: ") + e.description());
  } catch (const std::exception& e) {
    fail(QString::fromUtf8(e.what()));
  }
  stopOnSignal(*host);
  if (o.publicUrl.trimmed().isEmpty())
    std::printf("tovweb: WebPublicUrl is empty: links in mails are made from the address each request came in on\n");
  std::printf("tovweb: listening on %s\n", qPrintable(host->address()));
  std::fflush(stdout);
  host->run();
  return 0;
}
