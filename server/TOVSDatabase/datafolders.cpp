// Data folders and server databases of the catalogue.
#include "server/TOVSDatabase/datafolders.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "platform/ado/connection.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"

namespace TOVSDatabase {

void checkDatabaseName(const QString& name) {
  if (!server::isBareFileName(name))
    server::refuseInput(QStringLiteral("\"%1\" cannot be the name of a database: it must name one folder").arg(name));
}

QString dataFolderOf(const QString& sDataPath, const QString& name) {
  checkDatabaseName(name);
  const QFileInfo root(sDataPath);
  if (sDataPath.isEmpty() || !root.isAbsolute() || !root.isDir())
    server::refuseInput(QStringLiteral("\"%1\" is not the data folder of the installation").arg(sDataPath));
  return server::fileInFolder(root.canonicalFilePath(), name);
}

void removeDataFolder(const QString& folder) {
  namespace fs = std::filesystem;
  const fs::path p = folder.toStdString();
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(p, ec))) return;
  // Read-only folders would keep their files: make each folder writable for its owner first.
  if (fs::is_directory(fs::symlink_status(p, ec))) {
    fs::permissions(p, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(p, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory(ec) && !it->is_symlink(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  ec.clear();
  fs::remove_all(p, ec);
  if (ec)
    throw com::Error(
        75, QStringLiteral("Path/File access error: %1 (%2)").arg(folder, QString::fromStdString(ec.message())));
}

bool isCurrentDatabase(const QString& current, const QString& sDataPath, const QString& name) {
  if (current.isEmpty()) return false;
  const ado::ConnectionInfo info = ado::ConnectionInfo::parse(current);
  if (info.engine == ado::Engine::PostgreSQL) return info.database == name;
  const QString file = QFileInfo(info.file).canonicalFilePath();
  const QString folder = QFileInfo(QDir(sDataPath).filePath(name)).canonicalFilePath();
  return !file.isEmpty() && !folder.isEmpty() && file.startsWith(folder + QLatin1Char('/'));
}

namespace {

QString quotedIdentifier(const QString& name) {
  QString q = name;
  q.replace(QLatin1Char('"'), QStringLiteral("\"\""));
  return QLatin1Char('"') + q + QLatin1Char('"');
}

}  // namespace

void dropServerDatabase(const QString& dataConnectionString, const QString& name) {
  ado::ConnectionInfo info = ado::ConnectionInfo::parse(dataConnectionString);
  if (info.engine != ado::Engine::PostgreSQL) return;
  if (name.contains(QChar(0))) server::refuseInput(QStringLiteral("A database name cannot hold NUL"));
  info.database = QStringLiteral("postgres");
  const QString maintenance = info.toString();
  ado::pool::clear();  // an idle connection of ours to that database would keep it
  ado::Connection admin(maintenance);
  admin.Execute(QStringLiteral("DROP DATABASE IF EXISTS ") + quotedIdentifier(name));
  admin.Close();
}

}  // namespace TOVSDatabase
