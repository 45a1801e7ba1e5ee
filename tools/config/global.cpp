// The configuration utility's shared state and procedures.
#include "tools/config/global.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTimer>
#include <chrono>
#include <csignal>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

#include "Source/Main/gfile/gfile.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/settings/location.h"
#include "platform/text/languages.h"
#include "platform/text/stringtable.h"

extern char** environ;

namespace GLOBAL {

std::int32_t giLanguageOffset = text::English;
API::RootKey ghRootKey = API::HKEY_LOCAL_MACHINE;
QString gsInstallationPath;
QString gsApplPath;
QString gsSQLScriptsPath;
QString gsConfigurationKey;
QString gsSQLServerName;
QString gsAdminUserName;
QString gsAdminUserPassword;
QString gsJXUserName;
QString gsJXUserPassword;
QString gsNewConfigurationName;
QString gsCopyFromOriginal;

QString gfuncGetText(std::int32_t textNumber) {
  const int offset = text::isLanguageOffset(giLanguageOffset) ? giLanguageOffset : text::English;
  return text::get(kTexts, offset, textNumber);
}

std::int32_t gfuncLanguageOffsetOf(const QString& stored) {
  bool ok = false;
  const int offset = stored.trimmed().toInt(&ok);
  return ok && text::isLanguageOffset(offset) ? offset : text::English;
}

namespace {

// Programs that ran past their time-out: reaped once they have ended, so that none is left
// behind as a zombie while the utility runs.
std::vector<pid_t>& leftOver() {
  static std::vector<pid_t> pids;
  return pids;
}

void reapLeftOver() {
  auto& pids = leftOver();
  std::erase_if(pids, [](pid_t pid) { return ::waitpid(pid, nullptr, WNOHANG) != 0; });
}

// Lets the window handle its events for a short while, sleeping in the event loop.
void pumpEvents() {
  QEventLoop loop;
  QTimer::singleShot(std::chrono::milliseconds(20), &loop, &QEventLoop::quit);
  loop.exec();
}

// The server's own message of a failed statement, without the statement.
QString serverMessage(const com::Error& e) {
  QString text = e.description();
  const qsizetype at = text.indexOf(QStringLiteral(" -- in: "));
  if (at >= 0) text.truncate(at);
  return text;
}

}  // namespace

int gfuncSpawn(const QString& program, const QStringList& arguments, const QString& workingFolder, bool ownSession, qint64& pid) {
  if (program.isEmpty()) return ENOENT;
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
  if (!workingFolder.isEmpty()) posix_spawn_file_actions_addchdir_np(&actions, folder.constData());
  pid_t child = 0;
  const int error = ::posix_spawnp(&child, argv[0], &actions, &attr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  posix_spawnattr_destroy(&attr);
  pid = child;
  return error;
}

RunResult gprocRunAndWait(const QString& program, const QStringList& arguments, int timeoutSeconds) {
  reapLeftOver();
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
    const pid_t done = ::waitpid(pid, &status, WNOHANG);
    if (done == pid) {
      result.outcome = RunResult::Outcome::Exited;
      result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return result;
    }
    if (done < 0) {  // reaped elsewhere: its outcome is not known
      result.outcome = RunResult::Outcome::Exited;
      result.exitCode = -1;
      return result;
    }
    if (timeoutSeconds > 0 && std::chrono::steady_clock::now() >= deadline) {
      leftOver().push_back(pid);
      result.outcome = RunResult::Outcome::TimedOut;
      return result;
    }
    pumpEvents();
  }
}

bool gbfuncTestSQLServerLogon() {
  try {
    ado::Connection c(ado::ConnectionInfo::onServer(gsSQLServerName, QStringLiteral("postgres"), gsAdminUserName,
                                                    gsAdminUserPassword)
                          .toString());
    c.Close();
    return true;
  } catch (const com::Error& e) {
    if (ado::err::is(e, ado::err::ConnectionFailed)) gprocMessage(gfuncGetText(1080), kWizardTitle, QMessageBox::Warning);
    return false;
  }
}

bool gbfuncExecuteSQLScript(const QString& sql, const QString& loginName, const QString& password) {
  try {
    ado::Connection c(ado::ConnectionInfo::onServer(gsSQLServerName, QStringLiteral("postgres"), loginName, password).toString());
    c.Execute(sql);
    c.Close();
    return true;
  } catch (const com::Error& e) {
    gprocMessage(serverMessage(e), kWizardTitle, QMessageBox::Critical);
    return false;
  }
}

QString gfuncScramblePassword(const QString& password) { return password; }
QString gfuncUnscramblePassword(const QString& stored) { return stored; }

QString gfuncInstallationFolder(const QString& programDir) {
  QString path = QDir::cleanPath(programDir);
  for (const QString& marker : {QStringLiteral("/SOURCE/CONFIG"), QStringLiteral("/BIN")}) {
    const qsizetype at = (path + u'/').indexOf(marker + u'/', 0, Qt::CaseInsensitive);
    if (at >= 0) path = path.left(at);
  }
  return path.isEmpty() ? QStringLiteral("/") : path;
}

void gprocSetInstallationPaths(const QString& programDir) {
  gsInstallationPath = gfuncInstallationFolder(programDir);
  const QString base = gsInstallationPath.endsWith(u'/') ? gsInstallationPath : gsInstallationPath + u'/';
  gsApplPath = base + QStringLiteral("appl/");
  gsSQLScriptsPath = base + QStringLiteral("SQLScripts/");
}

void gprocUseInstallationSettings(const QString& installationFolder) {
  const QString own = QDir(installationFolder).filePath(QStringLiteral("settings"));
  if (qEnvironmentVariableIsEmpty("SORVANI_SETTINGS_DIR") && GFILE::gfuncFolderExists(own)) settings::setDirectory(own);
}

QString gfuncCurrentUserName() {
  const passwd* pw = ::getpwuid(::geteuid());
  return pw && pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString();
}

void gprocMessage(const QString& text, const QString& title, QMessageBox::Icon icon) {
  QMessageBox box(icon, title, text, QMessageBox::Ok, QApplication::activeWindow());
  box.setObjectName(QStringLiteral("message"));
  box.exec();
}

}  // namespace GLOBAL
