// The launcher.
#include "tools/config/launcher.h"

#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QRegularExpression>
#include <cerrno>

#include "Source/Main/gfile/gfile.h"
#include "platform/settings/registry.h"
#include "tools/config/api.h"
#include "tools/config/global.h"

namespace Launcher {
namespace {

// How long the sudo rule check may take; it asks for no password, so it answers at once.
constexpr int kCheckWaitMs = 30000;

// Starts the program in a session of its own, not waiting for it; returns 0 or the error.
int spawn(const QString& program, const QStringList& arguments, const QString& workingFolder) {
  // The process id is dropped, so the result tells only whether the start worked, not how the
  // program ended.
  qint64 pid = 0;
  return GLOBAL::gfuncSpawn(program, arguments, workingFolder, true, pid);
}

}  // namespace

// Only decides what to start and starts nothing; the folder and file tests come in as functions,
// so the choice can be made without the real file system.
Plan gfuncPlan(const Values& values, const QString& ownFolder, const std::function<bool(const QString&)>& folderExists,
               const std::function<bool(const QString&)>& fileExists) {
  const QString style = values.uiNavigationStyle.isEmpty() ? QStringLiteral("0") : values.uiNavigationStyle;
  const QString name = style == u"2" ? QStringLiteral("tovold") : QStringLiteral("tov");
  QString folder = QDir::cleanPath(ownFolder);
  if (!values.altSystemDir.isEmpty() && folderExists(values.altSystemDir)) {
    const QString bin = QDir::cleanPath(values.altSystemDir + QStringLiteral("/bin"));
    // The alternative folder is taken only when it holds the very program chosen above. With
    // "/srv/jx" and style "2", "/srv/jx/bin/tovold" must exist; otherwise the launcher's own
    // folder stays.
    if (fileExists(bin + u'/' + name)) folder = bin;
  }
  Plan plan;
  plan.program = folder + u'/' + name;
  plan.workingFolder = folder;
  if (values.thisUser != u"1") return plan;
  plan.asOtherUser = true;
  // Splits at the first backslash: "OFFICE\clerk" gives domain "OFFICE" and account "clerk";
  // without a backslash the whole name is the account.
  const qsizetype slash = values.runAsUserName.indexOf(u'\\');
  plan.domain = slash < 0 ? QString() : values.runAsUserName.left(slash);
  plan.account = slash < 0 ? values.runAsUserName : values.runAsUserName.mid(slash + 1);
  return plan;
}

// The first character may not be "-", so that sudo cannot take the name for an option: "a-b"
// passes, "-b" does not.
bool gbfuncIsAccountName(const QString& account) {
  static const QRegularExpression allowed(QStringLiteral("^[A-Za-z0-9._@][A-Za-z0-9._@-]{0,255}$"));
  return allowed.match(account).hasMatch();
}

// The result is 0, a system error number or kLogonFailure, which Main reports in a message of its
// own.
int gfuncStart(const Plan& plan) {
  if (!plan.asOtherUser) return spawn(plan.program, {}, {});
  if (!gbfuncIsAccountName(plan.account)) return kLogonFailure;
  // Asks sudo beforehand whether the rule exists, because the later spawn succeeds as soon as sudo
  // itself starts and would not show a refusal. With -n sudo fails instead of asking for a
  // password.
  QProcess check;
  check.start(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("-l"), QStringLiteral("-u"), plan.account,
                                       QStringLiteral("--"), plan.program});
  if (!check.waitForStarted(kCheckWaitMs)) return ENOENT;
  if (!check.waitForFinished(kCheckWaitMs)) {
    // The check is ended and given a second to go away before the QProcess object is destroyed.
    check.kill();
    check.waitForFinished(1000);
    return ETIMEDOUT;
  }
  if (check.exitStatus() != QProcess::NormalExit || check.exitCode() != 0) return kLogonFailure;
  return spawn(QStringLiteral("sudo"), {QStringLiteral("-n"), QStringLiteral("-u"), plan.account, QStringLiteral("--"), plan.program},
               plan.workingFolder);
}

// Reads the current configuration's settings, plans, starts and returns 0, or 1 after a message;
// it does not wait for the started program.
int Main(const QString& programDir) {
  const QString config = settings::registry::configurationKey(
      API::gfuncReadSetting(settings::registry::baseKey(), QStringLiteral("CurrentConfig")));
  Values values;
  values.uiNavigationStyle = API::gfuncReadSetting(config, QStringLiteral("UINavigationStyle"));
  values.altSystemDir = API::gfuncReadSetting(config, QStringLiteral("AltSystemDir"));
  values.thisUser = API::gfuncReadSetting(config, QStringLiteral("ThisUser"));
  if (values.thisUser == u"1") values.runAsUserName = API::gfuncReadSetting(config, QStringLiteral("RunAsUserName"));
  const Plan plan = gfuncPlan(values, programDir, GFILE::gfuncFolderExists, GFILE::gfuncFileExists);

  const int result = gfuncStart(plan);
  if (result == 0) return 0;
  if (result == kLogonFailure) {
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorvani"),
                    QStringLiteral("Unknown user '") + plan.account +
                        QStringLiteral("' or wrong password. Please check the security section in Sorvani Configuration Utility"),
                    QMessageBox::Ok);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
  } else {
    // Shows the bare error number, for example 2 for ENOENT on Linux.
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("JX"), QString::number(result), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
  }
  return 1;
}

}  // namespace Launcher
