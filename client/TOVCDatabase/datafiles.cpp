// Data folders and sizes of the catalogue's databases.
#include "client/TOVCDatabase/datafiles.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QLoggingCategory>
#include <filesystem>
#include <system_error>

#include "client/TOVCDatabase/policy.h"
#include "platform/ado/connection.h"
#include "platform/com/currenterror.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"
#include "platform/text/languages.h"
#include "server/TOVSDatabase/database.h"
#include "server/TOVSDatabase/datafolders.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"

namespace TOVCDatabase {
namespace {

// What the list of databases gives up.
Q_LOGGING_CATEGORY(lcDataFiles, "sorvani.TOVCDatabase")

QLocale localeOf(std::int32_t languageId) {
  switch (languageId) {
    case text::Danish: return QLocale(QLocale::Danish, QLocale::Denmark);
    case text::Estonian: return QLocale(QLocale::Estonian, QLocale::Estonia);
    case text::French: return QLocale(QLocale::French, QLocale::France);
    case text::German: return QLocale(QLocale::German, QLocale::Germany);
    case text::Spanish: return QLocale(QLocale::Spanish, QLocale::Spain);
    default: return QLocale(QLocale::English, QLocale::UnitedStates);
  }
}

bool catalogued(const client::ClientValues& v, const QString& name) {
  TOVSDatabase::Database server;
  return server.GetRecordsetByName(name, v.databasesConnectionString(), true).RecordCount() > 0;
}

// The catalogued database whose data folder is `folder` once both are resolved (a catalogued
// folder may itself be a link to another folder of the data path); empty when there is none.
QString cataloguedAt(const client::ClientValues& v, const QString& folder) {
  const QString resolved = QFileInfo(folder).canonicalFilePath();
  if (resolved.isEmpty()) return {};  // not there yet: no database's folder
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT Name FROM TOVDatabase"), v.databasesConnectionString(), ado::adOpenForwardOnly,
          ado::adLockReadOnly);
  for (; !rs.Eof(); rs.MoveNext()) {
    const QString name = com::textOf(rs.value(0));
    if (!server::isBareFileName(name)) continue;
    const QString own = QFileInfo(TOVSDatabase::dataFolderOf(dataPath(v), name)).canonicalFilePath();
    if (!own.isEmpty() && own == resolved) return name;
  }
  return {};
}

}  // namespace

QString sizeText(std::int64_t bytes, std::int32_t languageId) {
  return localeOf(languageId).toString(static_cast<double>(bytes) / 1000000.0, 'f', 1) + QStringLiteral(" MB");
}

QString sizeOf(const client::ClientValues& v, const QString& name) {
  const QString notAvailable = QStringLiteral("N/A");
  if (!server::isBareFileName(name)) return notAvailable;
  try {
    if (v.sqlServer()) {
      ado::Connection c(v.connectionString());
      return com::textOf(c.ExecuteScalar(QStringLiteral("SELECT pg_size_pretty(pg_database_size(?))"), {name}));
    }
    const QString folder = TOVSDatabase::dataFolderOf(dataPath(v), name);
    const QFileInfo file(QDir(folder).filePath(QLatin1String(schema::kDatabaseFolder) + u'/' +
                                               schema::fileName(schema::Kind::Data)));
    return file.isFile() ? sizeText(file.size(), v.languageId()) : QString();
  } catch (...) {
    qCWarning(lcDataFiles).noquote() << "the size of the database" << name << "is not known:" << com::currentError().description();
    return notAvailable;
  }
}

QString folderInDataPath(const client::ClientValues& v, QString name, bool* subfoldersOnly) {
  if (subfoldersOnly) {
    *subfoldersOnly = name.endsWith(QStringLiteral("/*")) || name.endsWith(QStringLiteral("\\*"));
    if (*subfoldersOnly) name.chop(2);
  }
  return TOVSDatabase::dataFolderOf(dataPath(v), name);
}

QString writableFolder(const client::ClientValues& v, const QString& target) {
  QString name = target;
  // The data path followed by the name, as the main client passes it, stands for the name.
  const QFileInfo given(target);
  const QString root = QFileInfo(dataPath(v)).canonicalFilePath();
  if (given.isAbsolute() && !root.isEmpty() && QFileInfo(given.absolutePath()).canonicalFilePath() == root)
    name = given.fileName();
  const QString folder = folderInDataPath(v, name);
  // A link stands for the folder it leads to, which folderInDataPath has found to lie in the
  // data path as well: under either name it may not be a catalogued database's folder.
  const QString linkedName = QFileInfo(QFileInfo(folder).canonicalFilePath()).fileName();
  if (catalogued(v, name) || (!linkedName.isEmpty() && linkedName != name && catalogued(v, linkedName)) ||
      !cataloguedAt(v, folder).isEmpty())
    server::code::raise(server::code::InvalidValue,
                        QStringLiteral("\"%1\" is the data folder of a database in the catalogue").arg(name));
  return folder;
}

void copyFolder(const QString& source, const QString& target, bool subfoldersOnly) {
  namespace fs = std::filesystem;
  const fs::path from = source.toStdString();
  const fs::path to = target.toStdString();
  std::error_code ec;
  if (!fs::is_directory(from, ec)) throw com::Error(76, QStringLiteral("Path not found: %1").arg(source));
  fs::create_directory(to, ec);
  const auto copy = [&](const fs::path& a, const fs::path& b) {
    fs::copy(a, b, fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
    if (ec)
      throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be copied (%2)")
                               .arg(QString::fromStdString(a.string()), QString::fromStdString(ec.message())));
  };
  if (!subfoldersOnly) return copy(from, to);
  for (const fs::directory_entry& e : fs::directory_iterator(from, ec))
    if (e.is_directory(ec)) copy(e.path(), to / e.path().filename());
  if (ec) throw com::Error(75, QStringLiteral("Path/File access error: %1 (%2)").arg(source, QString::fromStdString(ec.message())));
}

}  // namespace TOVCDatabase
