// The configuration utility's procedures.
#include "tools/config/global.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QRegularExpression>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include "Source/Main/gfile/gfile.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/schema/scripts.h"
#include "platform/settings/location.h"
#include "platform/text/languages.h"
#include "platform/text/stringtable.h"

// Gives the utility's windows their texts, starts programs, and runs log-on tests and scripts on
// the database server. Work on the server follows one path: the server name is checked, a
// connection is opened for that call alone, and a com::Error becomes a ServerOutcome through
// outcomeOf. The gbfunc variants of the log-on test and the script run wrap the gfunc ones and add
// message boxes. Waiting is done through pumpEvents, so the windows stay alive while a program
// runs or a drop is retried, and their slots can be entered in the meantime.
extern char** environ;

namespace GLOBAL {

// An offset that is no known language is replaced by English before the lookup.
QString gfuncGetText(std::int32_t languageOffset, std::int32_t textNumber) {
  const int offset = text::isLanguageOffset(languageOffset) ? languageOffset : text::English;
  return text::get(kTexts, offset, textNumber);
}

// The ok flag matters because toInt gives 0 for unreadable text, and 0 is itself an offset,
// Danish: "abc" must end as 5000, not 0. Blanks around the number are ignored.
std::int32_t gfuncLanguageOffsetOf(const QString& stored) {
  bool ok = false;
  const int offset = stored.trimmed().toInt(&ok);
  return ok && text::isLanguageOffset(offset) ? offset : text::English;
}

namespace {

// A program that ran past its time-out or a stop is reaped once it has ended, by a thread of its
// own, so that none is left behind as a zombie while the utility runs.
void reapWhenEnded(pid_t pid) {
  // The blocking waitpid runs in a detached thread, so the caller returns at once. Nobody receives
  // the exit status from here.
  std::thread([pid] { ::waitpid(pid, nullptr, 0); }).detach();
}

// Lets the window handle its events for a short while, sleeping in the event loop.
void pumpEvents() {
  // The timer ends the loop after about 20 ms even when no event arrives. Slots run inside this
  // call, so a click can change the caller's state before it returns.
  QEventLoop loop;
  QTimer::singleShot(std::chrono::milliseconds(20), &loop, &QEventLoop::quit);
  loop.exec();
}

// The server's own message of a failed statement, without the statement.
QString serverMessage(const com::Error& e) {
  // Cuts at the first marker: "permission denied -- in: ALTER ..." becomes "permission denied".
  // The statement may hold a password, so it must not reach a message box.
  QString text = e.description();
  const qsizetype at = text.indexOf(QStringLiteral(" -- in: "));
  if (at >= 0) text.truncate(at);
  return text;
}

}  // namespace

// Returns the error number directly, as posix_spawnp does, and does not set errno for the caller.
// The child inherits this process's environment.
int gfuncSpawn(const QString& program, const QStringList& arguments, const QString& workingFolder, bool ownSession, qint64& pid) {
  if (program.isEmpty()) return ENOENT;
  // args owns the bytes that argv points into, so it must stay alive and unchanged until the spawn
  // call has returned. The list ends with a null pointer, as the call requires.
  std::vector<QByteArray> args{QFile::encodeName(program)};
  for (const QString& a : arguments) args.push_back(QFile::encodeName(a));
  std::vector<char*> argv;
  for (QByteArray& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawnattr_t attr;
  posix_spawnattr_init(&attr);
  if (ownSession) posix_spawnattr_setflags(&attr, POSIX_SPAWN_SETSID);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  const QByteArray folder = QFile::encodeName(workingFolder);
  // The change of folder takes place in the child only; the utility's own current folder stays as
  // it is.
  if (!workingFolder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  pid = child;
  return error;
}

// Polls the child about every 20 ms instead of blocking. In each round the exit is tested first,
// then the time-out, then stop, so a program that has just ended counts as Exited even when its
// time is up.
RunResult gprocRunAndWait(const QString& program, const QStringList& arguments, int timeoutSeconds,
                          const std::function<bool()>& stop) {
  RunResult result;
  qint64 started = 0;
  if (const int error = gfuncSpawn(program, arguments, {}, false, started); error != 0) {
    result.error = error;
    return result;
  }
  const auto pid = static_cast<pid_t>(started);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
  for (;;) {
    int status = 0;
    // With WNOHANG the call returns 0 while the child still runs, its process id once it has
    // ended, and a negative value on an error.
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.outcome = RunResult::Outcome::Exited;
      // A program ended by signal 9 gives 128 + 9 = 137, the way a shell reports it.
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return result;
    }
    if (done < 0) {  // reaped elsewhere: its outcome is not known
      result.outcome = RunResult::Outcome::Exited;
      result.exitCode = -1;
      return result;
    }
    // With a time-out of 0 the deadline has already passed at the start, so the test for a
    // positive value is what makes 0 mean no limit.
    if (timeoutSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
      reapWhenEnded(pid);
      result.outcome = RunResult::Outcome::TimedOut;
      return result;
    }
    if (stop && stop()) {
      reapWhenEnded(pid);
      result.outcome = RunResult::Outcome::Stopped;
      return result;
    }
    pumpEvents();
  }
}

// The pattern checks the form and the code below it the port's range: "db1" and "db1:5433" pass,
// while "db1:70000" fits the five digits but fails the range. A name cannot begin with "-" or ".".
bool gbfuncValidServerName(const QString& serverName) {
  static const QRegularExpression form(QStringLiteral("^(?:[A-Za-z0-9_][A-Za-z0-9._-]*|/[A-Za-z0-9._/-]*)(?::([0-9]{1,5}))?$"));
  const QRegularExpressionMatch m = form.match(serverName);
  if (!m.hasMatch()) return false;
  // No port was given, which is valid; without this line the empty capture would convert to 0 and
  // be refused.
  if (m.capturedLength(1) == 0) return true;
  const int port = m.captured(1).toInt();
  return port >= 1 && port <= 65535;
}

bool gbfuncValidLoginName(const QString& loginName) {
  static const QRegularExpression form(QStringLiteral("^[A-Za-z0-9_]{1,63}$"));
  return form.match(loginName).hasMatch();
}

namespace {

// Sorts an error into the kinds callers act on. Unreachable needs both the connection error and
// the words "Cannot connect"; a connection error with another text counts as Failed.
ServerOutcome outcomeOf(const com::Error& e) {
  ServerOutcome o;
  o.message = serverMessage(e);
  if (ado::err::is(e, ado::err::LogonFailed)) o.kind = ServerOutcome::Kind::Refused;
  else if (ado::err::is(e, ado::err::ConnectionFailed) && o.message.startsWith(QLatin1String("Cannot connect")))
    o.kind = ServerOutcome::Kind::Unreachable;
  else o.kind = ServerOutcome::Kind::Failed;
  return o;
}

// A DROP DATABASE ... WITH (FORCE) by a log-in that is no superuser is refused while the
// server's own autovacuum worker is in that database: the server counts the worker as a session
// of another role that the log-in may not end. The worker is done within moments (a plain DROP
// would stop it, FORCE does not), so such a drop is tried again for a few seconds before its
// refusal stands. A session of another role that stays is still refused, as before; any other
// refusal (not the owner, say) at once. The server's English words tell the two apart: a server
// that answers in another language gets no second try.
void executeStatement(ado::Connection& c, const QString& statement) {
  // The multiline option lets "^" match at the start of a later line, so a drop that follows
  // comment lines in the same statement is recognised too.
  static const QRegularExpression dropDatabase(QStringLiteral("^\\s*DROP\\s+DATABASE\\b"),
                                               QRegularExpression::CaseInsensitiveOption | QRegularExpression::MultilineOption);
  constexpr auto kRetryFor = std::chrono::seconds(5);
  const bool drop = dropDatabase.match(statement).hasMatch();
  // The limit is set once, before the first try, so all tries share the five seconds.
  const auto until = std::chrono::steady_clock::now() + kRetryFor;
  for (;;) {
    try {
      c.ExecuteScript(statement);
      return;
    } catch (const com::Error& e) {
      const bool otherSession = ado::err::is(e, ado::err::PermissionDenied) && e.description().contains(QLatin1String("terminate"));
      // Rethrows unless all three conditions for another try hold; the caller's catch then turns
      // the error into an outcome.
      if (!drop || !otherSession || std::chrono::steady_clock::now() >= until) throw;
    }
    for (int i = 0; i < 10; ++i) pumpEvents();  // 200 ms, the window still answering
  }
}

// Uses kind Failed, the same as a server error, so a caller that must tell the two apart has to
// test the name again.
ServerOutcome invalidServerName(const ConfigSession& session) {
  return {ServerOutcome::Kind::Failed, session.text(1738).replace(u'%', session.sqlServerName)};
}

QString connectionString(const ConfigSession& session, const QString& database, const QString& loginName, const QString& password) {
  return ado::ConnectionInfo::onServer(session.sqlServerName, database, loginName, password).toString();
}

}  // namespace

// The name is checked before it goes into a connection string. Opening the connection is the whole
// test; no statement is run.
ServerOutcome gfuncTestSQLServerLogon(const ConfigSession& session, const ServerLogin& admin) {
  if (!gbfuncValidServerName(session.sqlServerName)) return invalidServerName(session);
  try {
    ado::Connection c(connectionString(session, kMaintenanceDatabase, admin.name, admin.password));
    c.Close();
    return {};
  } catch (const com::Error& e) {
    return outcomeOf(e);
  }
}

bool gbfuncTestSQLServerLogon(const ConfigSession& session, const ServerLogin& admin) {
  const ServerOutcome o = gfuncTestSQLServerLogon(session, admin);
  if (o.kind == ServerOutcome::Kind::Unreachable) gprocMessage(session.text(1080), kWizardTitle, QMessageBox::Warning);
  else if (!o.ok() && !gbfuncValidServerName(session.sqlServerName)) gprocMessage(o.message, kWizardTitle, QMessageBox::Warning);
  return o.ok();
}

// The first failing statement throws out of the loop, so the statements after it are not run.
ServerOutcome gfuncExecuteSQLScript(const ConfigSession& session, const QString& sql, const QString& loginName, const QString& password,
                                    const QString& database, bool statementByStatement) {
  if (!gbfuncValidServerName(session.sqlServerName)) return invalidServerName(session);
  try {
    ado::Connection c(connectionString(session, database, loginName, password));
    // As the server reads it: no "?" or ":name" of the text is taken for a parameter.
    if (statementByStatement) {
      // Only this branch goes through executeStatement and so gets the retry for DROP DATABASE; a
      // script run whole gets a single try.
      for (const QString& statement : schema::scripts::splitStatements(sql)) executeStatement(c, statement);
    } else {
      c.ExecuteScript(sql);
    }
    c.Close();
    return {};
  } catch (const com::Error& e) {
    return outcomeOf(e);
  }
}

bool gbfuncExecuteSQLScript(const ConfigSession& session, const QString& sql, const QString& loginName, const QString& password,
                            const QString& database, bool statementByStatement) {
  const ServerOutcome o = gfuncExecuteSQLScript(session, sql, loginName, password, database, statementByStatement);
  if (!o.ok()) gprocMessage(o.message, kWizardTitle, QMessageBox::Critical);
  return o.ok();
}

// The script is only filled here, not run. filled is assigned only after the connection and both
// verifiers have succeeded, so on a failure it must not be used.
ServerOutcome gfuncFillUserAccountScript(const ConfigSession& session, const QString& script, const QString& userName,
                                         const QString& password, const QString& oldPassword, const QString& adminName,
                                         const QString& adminPassword, QString& filled) {
  namespace scripts = schema::scripts;
  if (!gbfuncValidLoginName(userName)) return {ServerOutcome::Kind::Failed, session.text(1737).replace(u'%', userName)};
  if (!gbfuncValidServerName(session.sqlServerName)) return invalidServerName(session);
  try {
    ado::Connection c(connectionString(session, kMaintenanceDatabase, adminName, adminPassword));
    // NULL has to stand unquoted as the SQL keyword, while a verifier is a string and is quoted as
    // a literal. The verifier is made for userName, not for the administrator who holds the
    // connection.
    const auto verifier = [&](const QString& pw) {
      return pw.isEmpty() ? QStringLiteral("NULL") : scripts::quoteLiteral(ado::serverPasswordVerifier(c, userName, pw));
    };
    filled = scripts::replacePlaceholders(script, {{QStringLiteral("%TOVUserName"), scripts::quoteIdentifier(userName)},
                                                   {QStringLiteral("%TOVUserPassword"), verifier(password)},
                                                   {QStringLiteral("%TOVOldUserPassword"), verifier(oldPassword)}});
    c.Close();
    return {};
  } catch (const com::Error& e) {
    return outcomeOf(e);
  }
}

QString gfuncScramblePassword(const QString& password) { return password; }
QString gfuncUnscramblePassword(const QString& stored) { return stored; }

// Cuts at the first match of each marker: "/opt/jx/bin" gives "/opt/jx".
QString gfuncInstallationFolder(const QString& programDir) {
  QString path = QDir::cleanPath(programDir);
  for (const QString& marker : {QStringLiteral("/SOURCE/CONFIG"), QStringLiteral("/BIN")}) {
    // The slash added on both sides makes the marker match whole components only: "/opt/jx/bin" is
    // found although it ends there, and "/opt/binary" is not.
    const qsizetype at = (path + u'/').indexOf(marker + u'/', 0, Qt::CaseInsensitive);
    if (at >= 0) path = path.left(at);
  }
  // A program folder of "/bin" is cut down to nothing, which means the root.
  return path.isEmpty() ? QStringLiteral("/") : path;
}

void gprocSetInstallationPaths(ConfigSession& session, const QString& programDir) {
  session.installationPath = gfuncInstallationFolder(programDir);
  // Avoids a double slash when the installation folder is the root: "/" gives "/appl/", and
  // "/opt/jx" gives "/opt/jx/appl/".
  const QString base = session.installationPath.endsWith(u'/') ? session.installationPath : session.installationPath + u'/';
  session.applPath = base + QStringLiteral("appl/");
  session.sqlScriptsPath = base + QStringLiteral("SQLScripts/");
}

void gprocUseInstallationSettings(const QString& installationFolder) {
  const QString own = QDir(installationFolder).filePath(QStringLiteral("settings"));
  // A variable that is set but empty counts as not set. Without a settings folder in the
  // installation, nothing is changed.
  if (qEnvironmentVariableIsEmpty("SORVANI_SETTINGS_DIR") && GFILE::gfuncFolderExists(own)) settings::setDirectory(own);
}

QString gfuncCurrentUserName() {
  // Takes the effective user, whose rights the process has, not the user who logged in.
  const passwd* pw = ::getpwuid(::geteuid());
  return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

void gprocMessage(const QString& text, const QString& title, QMessageBox::Icon icon) {
  // With no active window the parent is null and the box stands on its own. exec() returns only
  // when the box is closed.
  QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("message"));
  box.exec();
}

}  // namespace GLOBAL
