// Each member asks a TOVSApplication server object made for the one call, passing this object;
// the debug file is written here.
#include "client/TOVCApplication/application.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLoggingCategory>
#include <filesystem>
#include <system_error>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "server/TOVSApplication/application.h"

namespace TOVCApplication {
namespace {

// The strings that name no password to hide; off unless asked for.
Q_LOGGING_CATEGORY(lcSecrets, "sorvani.TOVCApplication", QtInfoMsg)

using Server = TOVSApplication::Application;

// <installation>/logs, the installation being the folder that holds the program's bin/.
QString logsFolder() {
  std::error_code ec;
  const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  const QString installation = ec ? QDir::currentPath() : QString::fromStdString(exe.parent_path().parent_path().string());
  return QDir(installation).filePath(QStringLiteral("logs"));
}

// VB's numbers for a file that cannot be opened and for a failed write.
constexpr std::int32_t kPathFileAccessError = 75;
constexpr std::int32_t kDeviceIOError = 57;

[[noreturn]] void raiseFileError(std::int32_t number, const QFile& file) {
  throw com::Error::runtime(number, QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
}

// The text with every password that the session holds for this component (the two mail
// passwords, those of the connection strings) replaced by "********": none reaches a log.
QString withoutSecrets(const client::ClientValues& v, QString text) {
  QStringList secrets{v.extra(QStringLiteral("ProfilePassword")).toString(),
                      v.extra(QStringLiteral("SMTPUserPassword")).toString()};
  for (const QString& cs : {v.connectionString(), v.appConnectionString(), v.applicationsConnectionString(),
                            v.databasesConnectionString()}) {
    try {
      secrets << ado::ConnectionInfo::parse(cs).password;
    } catch (const com::Error& e) {
      // Not a connection string of ours: it names no password to hide.
      qCDebug(lcSecrets).noquote() << "a connection string names no password:" << e.description();
    }
  }
  for (const QString& secret : secrets)
    if (!secret.isEmpty()) text.replace(secret, QStringLiteral("********"));
  return text;
}

}  // namespace

void Application::ApplicationInfo() { Server().ApplicationInfo(this); }
void Application::UpdateApplicationInfo() { Server().UpdateApplicationInfo(this); }
std::int16_t Application::GetLanguageId(const QString& sLanguageName) { return Server().GetLanguageId(this, sLanguageName); }
ado::Recordset Application::GetDatabases(bool inclSystemDB) { return Server().GetDatabases(this, inclSystemDB); }
ado::Recordset Application::GetLanguages() { return Server().GetLanguages(this); }

void Application::AddDebugInfoToFile(QString& sText) {
  const QString folder = logsFolder();
  QDir().mkpath(folder);
  QFile file(QDir(folder).filePath(QStringLiteral("debug.txt")));
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append)) raiseFileError(kPathFileAccessError, file);
  sText = QLocale::system().toString(QDateTime::currentDateTime(), QLocale::ShortFormat) + QStringLiteral(" - ") +
          withoutSecrets(values(), sText);
  const QByteArray line = sText.toUtf8() + "\r\n";
  if (file.write(line) != line.size()) raiseFileError(kDeviceIOError, file);
}

COM_REGISTER_CLASS("TOVCApplication.Application", TOVCApplication::Application);

}  // namespace TOVCApplication
