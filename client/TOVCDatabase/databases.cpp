// TOVCDatabase.Databases.
#include "client/TOVCDatabase/databases.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "client/TOVCDatabase/datafiles.h"
#include "platform/com/registry.h"
#include "server/TOVSDatabase/datafolders.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"

// Finds and creates entries of the database catalogue and carries out steps on their data folders.
// The folder steps first resolve the name they write to or remove through writableFolder, which
// raises for a catalogued database's folder before the disk is touched. Import joins both halves:
// it copies the data, moves it into place and saves the entry last.
COM_REGISTER_CLASS("TOVCDatabase.Databases", TOVCDatabase::Databases);

namespace TOVCDatabase {
namespace {

void refuseExisting(const QString& folder) {
  if (QFileInfo::exists(folder))
    server::code::raise(server::code::InvalidValue, QStringLiteral("The folder \"%1\" exists already").arg(folder));
}

}  // namespace

std::unique_ptr<Database> Databases::findObjectByName(const QString& sName) {
  TOVSDatabase::Database server;
  const ado::Recordset rs = server.GetRecordsetByName(sName, connection(), true);
  if (rs.RecordCount() == 0) return nullptr;
  auto e = std::make_unique<Database>(session());
  e->bag().load(rs);
  return e;
}

std::unique_ptr<Database> Databases::add(QString& Name) {
  if (Name.isEmpty()) Name = QStringLiteral("New Database");
  auto e = std::make_unique<Database>(session());
  e->setName(Name);
  e->setFolder(folder_);
  // The number stays 0 until a save gives the entry its own.
  e->setSeqNumber(0);
  return e;
}

void Databases::DeleteFolder(const QString& sFolder) { TOVSDatabase::removeDataFolder(writableFolder(values(), sFolder)); }

void Databases::CopyFolder(const QString& sSource, const QString& sTarget) {
  bool subfoldersOnly = false;
  const QString source = folderInDataPath(values(), sSource, &subfoldersOnly);
  copyFolder(source, writableFolder(values(), sTarget), subfoldersOnly);
}

void Databases::CreateFolder(const QString& sFolder) {
  const QString folder = writableFolder(values(), sFolder);
  refuseExisting(folder);
  if (!QDir().mkdir(folder)) throw com::Error(76, QStringLiteral("Path not found: %1").arg(folder));
}

void Databases::Import(QString& sDBName, const QString& sSourceDataPath, const QString& sTargetDataPath) {
  // add comes first because it fills in an empty sDBName, so the check below sees "New Database".
  std::unique_ptr<Database> entry = add(sDBName);
  TOVSDatabase::checkDatabaseName(sDBName);
  const client::ClientValues v = values();
  const QString source = server::allowedHandOverPath(sSourceDataPath, QStringLiteral("data folder to import"));
  const QString root = QFileInfo(dataPath(v)).canonicalFilePath();
  // Staging lies inside root, so such a source would be copied into itself. With root
  // /srv/app/data, /srv/app is refused but /srv/ap is not, thanks to the added slash.
  if (root == source || root.startsWith(source + u'/'))
    server::refuseInput(QStringLiteral("The data folder \"%1\" holds the data path itself").arg(sSourceDataPath));
  const QString target = writableFolder(v, sTargetDataPath);
  // This also ensures that the cleanup after a failed save removes this import's copy, not older
  // data.
  refuseExisting(target);

  QTemporaryDir staging(QDir(root).filePath(QStringLiteral(".import-XXXXXX")));
  if (!staging.isValid()) throw com::Error(75, QStringLiteral("Path/File access error: %1").arg(staging.errorString()));
  copyFolder(source, staging.path(), true);
  if (!QDir().rename(staging.path(), target))
    throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be made").arg(target));
  // Until the rename, the destructor of staging removes a partial copy; from here on the catch
  // block has to remove target.
  staging.setAutoRemove(false);
  try {
    entry->Save();
  } catch (...) {
    TOVSDatabase::removeDataFolder(target);
    throw;
  }
}

}  // namespace TOVCDatabase
