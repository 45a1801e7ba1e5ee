// The web tests' installation, tovweb process, client and page readers.
#include "Source/Web/tests/webtest.h"

#include <httplib.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <chrono>

#include "platform/ado/connection.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/text/resources.h"

// Lays out an installation on disk, runs the tovweb executable over it as a child process and
// talks to it over HTTP as a small browser would. The child learns its settings folder only from
// its environment, so the Installation has to outlive the Server started on it. A Visitor carries
// cookie and form token from one reply to the next, which makes the order of its calls matter. The
// page readers at the end parse a Reply's body again on each call.
extern char** environ;

namespace webtest {

// Both paths are built from dir_, which works because dir_ is declared before them and members are
// initialised in order of declaration.
Installation::Installation(const QMap<QString, QString>& values)
    : prefix_(dir_.file(QStringLiteral("sorvani"))), settingsDir_(dir_.file(QStringLiteral("settings"))) {
  schema::layOutInstallation(prefix_);
  settings::Machine m(settings::machineFileIn(settingsDir_));
  settings::Configuration c = m.create(QStringLiteral("Standard"));
  c.setDatabase(QStringLiteral("Standard"));
  c.setLanguage(QStringLiteral("en-us"));
  c.setUser(QStringLiteral("Admin"));
  c.setAltSystemDir(prefix_);
  // Written after the fixed settings, so a given value that names one of them wins.
  for (auto it = values.begin(); it != values.end(); ++it) c.setValue(it.key(), it.value());
  m.setCurrentConfig(QStringLiteral("Standard"));
}

void Installation::setValue(const QString& name, const QString& value) const {
  settings::Machine(settings::machineFileIn(settingsDir_)).configuration(QStringLiteral("Standard")).setValue(name, value);
}

QString Installation::dataConnectionString() const { return schema::dataConnectionString(prefix_, QStringLiteral("Standard")); }
QString Installation::applicationsConnectionString() const {
  return schema::systemConnectionString(prefix_, schema::Kind::Applications);
}

int Installation::addUser(const QString& id, const QString& name, const QString& password, const QString& account) const {
  ado::Connection c(dataConnectionString());
  // The next free number: a highest SeqNumber of 7 gives 8, and a null result converts to 0 and
  // gives 1.
  const int number = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
  // An empty account is bound as a null value, not as empty text.
  c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot, NetWorkAccount) "
                           "VALUES (?, 1, ?, ?, ?, 1, ?)"),
            {number, id, name, security::hashPassword(password), account.isEmpty() ? QVariant() : QVariant(account)});
  c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"), {number});
  return number;
}

namespace {

// Starts tovweb with the installation's settings and the source tree's resources; the pipe
// gives its output.
int spawn(const Installation& inst, const QStringList& args, int* outFd, const QString& resources = {}) {
  int fds[2];
  if (pipe(fds) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Output and error stream share one pipe, so the message of a failed start is captured too.
  posix_spawn_file_actions_adddup2(&actions, fds[1], 1);
  posix_spawn_file_actions_adddup2(&actions, fds[1], 2);
  posix_spawn_file_actions_addclose(&actions, fds[0]);
  std::vector<std::string> argv{TOVWEB_PATH};
  for (const QString& a : args) argv.push_back(a.toStdString());
  // The pointers are taken only once argv is complete, because a growing vector moves its strings
  // and would leave earlier pointers dangling. The same holds for env and cenv below.
  std::vector<char*> cargv;
  for (auto& a : argv) cargv.push_back(a.data());
  cargv.push_back(nullptr);
  std::vector<std::string> env;
  // Inherited copies of the two variables are dropped so that each occurs once, with the test's
  // value. The lengths 21 and 18 include the equals sign.
  for (char** e = environ; *e; ++e)
    if (strncmp(*e, "SORVANI_SETTINGS_DIR=", 21) != 0 && strncmp(*e, "SORVANI_RESOURCES=", 18) != 0) env.emplace_back(*e);
  env.push_back("SORVANI_SETTINGS_DIR=" + inst.settingsDir().toStdString());
  env.push_back("SORVANI_RESOURCES=" + (resources.isEmpty() ? text::resourceDir() : resources).toStdString());
  std::vector<char*> cenv;
  for (auto& e : env) cenv.push_back(e.data());
  cenv.push_back(nullptr);
  pid_t pid = -1;
  const int rc = posix_spawn(&pid, argv[0].c_str(), &actions, nullptr, cargv.data(), cenv.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent must give up its write end, or reading would never see end of file after the child
  // exits.
  close(fds[1]);
  if (rc != 0) {
    close(fds[0]);
    return -1;
  }
  *outFd = fds[0];
  return pid;
}

// Reads what the process writes until `done` says enough or it closes its output (30 s at most).
QString readUntil(int fd, const std::function<bool(const QString&)>& done) {
  QString out;
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  while (!done(out) && std::chrono::steady_clock::now() < end) {
    pollfd p{fd, POLLIN, 0};
    // Waiting in slices of 200 ms lets the loop check the deadline even when the process stays
    // silent.
    if (poll(&p, 1, 200) <= 0) continue;
    char buf[512];
    const ssize_t n = read(fd, buf, sizeof buf);
    if (n <= 0) break;
    out += QString::fromUtf8(buf, static_cast<int>(n));
  }
  return out;
}

}  // namespace

Server::Server(const Installation& inst, const QStringList& extraArgs, const QString& resources) {
  int fd = -1;
  // Port 0 lets the system choose a free port, so the real one has to be read from the output.
  pid_ = spawn(inst, QStringList{QStringLiteral("--port"), QStringLiteral("0")} + extraArgs, &fd, resources);
  if (pid_ < 0) return;
  // The closing slash matters: output may arrive in pieces, and without it a port cut off as "402"
  // would be accepted before the rest of "40213" came.
  static const QRegularExpression listening(QStringLiteral("listening on http://127\\.0\\.0\\.1:(\\d+)/"));
  const QString out = readUntil(fd, [](const QString& s) { return listening.match(s).hasMatch(); });
  close(fd);  // later output goes nowhere; the process never blocks on it
  const auto m = listening.match(out);
  if (m.hasMatch()) port_ = m.captured(1).toInt();
  else ADD_FAILURE() << "tovweb did not start: " << out.toStdString();
}

Server::~Server() {
  // Without a child pid_ is -1, and kill with -1 would signal every process the user may signal.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Gives the process up to 5 seconds (100 times 50 ms) to end on SIGTERM.
  for (int i = 0; i < 100 && waitpid(pid_, &status, WNOHANG) == 0; ++i) usleep(50000);
  // If the loop has already reaped the child, this returns -1 and not 0, so SIGKILL goes only to
  // one still running.
  if (waitpid(pid_, &status, WNOHANG) == 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, &status, 0);
  }
}

long Server::residentKb() const {
  QFile f(QStringLiteral("/proc/%1/status").arg(pid_));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // From "VmRSS:   5120 kB" the label's six characters are cut, the rest is trimmed and its first
  // word gives 5120.
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').front().toLong();
  return 0;
}

// The predicate never says enough, so reading goes on to end of output or the time limit. The
// arguments must make the process end by itself, since the waitpid here has no limit. Death by a
// signal gives -1, as does a failed spawn.
std::pair<int, QString> Server::runToEnd(const Installation& inst, const QStringList& args) {
  int fd = -1;
  const int pid = spawn(inst, args, &fd);
  if (pid < 0) return {-1, {}};
  const QString out = readUntil(fd, [](const QString&) { return false; });
  close(fd);
  int status = 0;
  waitpid(pid, &status, 0);
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, out};
}

std::shared_ptr<html::Document> Reply::page() const { return html::Document::load(body); }

Reply Visitor::send(bool post, const QString& target, const QString& body, const QMap<QString, QString>& headers) {
  return send(post, target, body.toStdString(), "application/x-www-form-urlencoded", headers);
}

Reply Visitor::send(bool post, const QString& target, const std::string& body, const char* contentType,
                    const QMap<QString, QString>& headers) {
  httplib::Client client("127.0.0.1", port_);
  client.set_read_timeout(30);
  httplib::Headers h;
  if (!cookie_.isEmpty()) h.emplace("Cookie", cookie_.toStdString());
  for (auto it = headers.begin(); it != headers.end(); ++it) h.emplace(it.key().toStdString(), it.value().toStdString());
  const auto res = post ? client.Post(target.toStdString().c_str(), h, body, contentType)
                        : client.Get(target.toStdString().c_str(), h);
  Reply r;
  // Without a response the status stays 0, which no HTTP reply has.
  if (!res) return r;
  r.status = res->status;
  r.body = QString::fromStdString(res->body);
  // Names are lowered because the lookups below use lower case. A repeated header keeps its last
  // value, since insert replaces.
  for (const auto& [name, value] : res->headers) r.headers.insert(QString::fromStdString(name).toLower(), QString::fromStdString(value));
  // The cookie the server set (or removed) is kept, as a browser keeps it.
  const QString set = r.headers.value(QStringLiteral("set-cookie"));
  if (!set.isEmpty()) {
    // "TOVSID=abc; Path=/" is kept as "TOVSID=abc", the form in which the Cookie header returns
    // it.
    const QString pair = set.section(u';', 0, 0);
    cookie_ = set.contains(QStringLiteral("Max-Age=0")) ? QString() : pair;
  }
  static const QRegularExpression token(QStringLiteral("name=\"JXToken\" value=\"([^\"]+)\""));
  // A page without a token leaves the earlier one in place.
  if (const auto m = token.match(r.body); m.hasMatch()) token_ = m.captured(1);
  const QString location = r.headers.value(QStringLiteral("location"));
  // hops_ counts the nested calls: five redirects in a row are followed and a sixth is returned as
  // it stands, which ends a redirect loop.
  if (follow && (r.status == 302 || r.status == 303) && !location.isEmpty() && hops_ < 5) {
    ++hops_;
    Reply next = send(false, location.startsWith(u'/') ? location : u'/' + location, {}, {});
    --hops_;
    // The innermost call sets this first and outer ones leave it, so after several hops it holds
    // the last Location followed.
    if (next.redirectedFrom.isEmpty()) next.redirectedFrom = location;
    return next;
  }
  return r;
}

Reply Visitor::get(const QString& target, const QMap<QString, QString>& headers) { return send(false, target, {}, headers); }

Reply Visitor::post(const QString& target, const QString& body, const QMap<QString, QString>& headers) {
  return send(true, target, body, headers);
}

Reply Visitor::postMultipart(const QString& target, const QByteArray& body, const QString& boundary) {
  const std::string type = "multipart/form-data; boundary=" + boundary.toStdString();
  return send(true, target, body.toStdString(), type.c_str(), {});
}

// The page is fetched first because the post needs its token, and any cookie set with it.
Reply Visitor::logOn(const QString& userId, const QString& password, const QString& database) {
  get(QStringLiteral("/default.asp?WCI=Offline&WCE=0&WP=LP"));
  const auto enc = [](const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
  // The four values go in with one arg call, which replaces in a single pass. Chained calls would
  // take the "%3" in an encoded "%3D" for a placeholder.
  return post(QStringLiteral("/default.asp?WCI=Offline&WCE=Logon&WP=NL"),
              QStringLiteral("JXToken=%1&Username=%2&PassWord=%3&Database=%4")
                  .arg(enc(token_), enc(userId), enc(password), enc(database)));
}

// Fetches nothing first, so an earlier reply must have supplied token_.
Reply Visitor::logOff(const QString& page) {
  return post(QStringLiteral("/default.asp?WCI=Offline&WCE=0&WP=") + page,
              QStringLiteral("JXToken=") + QString::fromLatin1(QUrl::toPercentEncoding(token_)));
}

namespace {
void collect(const html::Node& n, const QString& tag, const QString& attribute, const QString& value,
             std::vector<html::Node>& out) {
  for (const html::Node& c : n.children()) {
    // Parents are added before their descendants, which gives document order. The starting node
    // itself is not tested, so the root element is never among the results.
    if (c.nodeName() == tag && (attribute.isEmpty() || c.getAttribute(attribute) == value)) out.push_back(c);
    collect(c, tag, attribute, value, out);
  }
}
}  // namespace

std::vector<html::Node> elements(const std::shared_ptr<html::Document>& doc, const QString& tag, const QString& attribute,
                                 const QString& value) {
  std::vector<html::Node> out;
  collect(doc->documentElement(), tag, attribute, value, out);
  return out;
}

QString heading(const Reply& r) {
  const auto h1 = elements(r.page(), QStringLiteral("H1"));
  return h1.empty() ? QString() : h1.front().textContent().trimmed();
}

// The whole class attribute is compared, so a paragraph with a second class beside cssClass is not
// found.
QStringList paragraphs(const Reply& r, const QString& cssClass) {
  QStringList out;
  for (const html::Node& p : elements(r.page(), QStringLiteral("P"), QStringLiteral("class"), cssClass))
    out << p.textContent().trimmed();
  return out;
}

// The status is tested first, so a failed request with its empty body is not parsed.
bool isLogonPage(const Reply& r) {
  return r.status == 200 && !elements(r.page(), QStringLiteral("FORM"), QStringLiteral("name"), QStringLiteral("TOVLogon")).empty();
}

}  // namespace webtest
