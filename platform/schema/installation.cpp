// Laying out an installation.
#include "platform/schema/installation.h"

#include <QDir>

#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/variant.h"
#include "platform/schema/internal.h"
#include "platform/schema/scripts.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace schema {
namespace {

// Lays out an installation under a prefix: data database names are checked, folders made, the
// system databases created or upgraded, then each data database gets its folders, its database
// file and its catalogue entry. Connection strings are built here from the prefix, and
// ensureDatabase does the work behind them. The steps share one list of text lines, which becomes
// the report handed back. Order matters: a folder must exist before the database file in it, and
// the catalogue database before a name is entered there. A failure leaves as an exception and ends
// the run where it stands.
void makeFolder(const QString& path, QStringList& lines) {
  // A folder already there adds no line, so a repeated run reports only what it made.
  if (QDir(path).exists()) return;
  if (!QDir().mkpath(path))
    throw com::Error(ado::err::ConnectionFailed, QStringLiteral("The folder %1 cannot be made").arg(path), QStringLiteral("schema"));
  lines << QStringLiteral("made %1").arg(path);
}

QString describe(const Outcome& o, const QString& what) {
  if (o.created) return QStringLiteral("created %1 (%2 tables, %3 views, %4 rows)").arg(what).arg(o.tablesCreated).arg(o.viewsCreated).arg(o.rowsAdded);
  // viewsCreated is left out of the sum because an upgrade writes the views again on every run;
  // counting them would keep an unchanged database from being reported as checked.
  if (o.tablesCreated + o.fullTextTablesCreated + o.columnsAdded + o.columnsChanged + o.indexesCreated + o.rowsAdded + o.passwordsHashed == 0)
    return QStringLiteral("checked %1: up to the schema").arg(what);
  return QStringLiteral("upgraded %1 (%2 tables and %3 columns added, %4 columns changed, %5 indexes, %6 rows added)")
      .arg(what).arg(o.tablesCreated).arg(o.columnsAdded).arg(o.columnsChanged).arg(o.indexesCreated).arg(o.rowsAdded);
}

void ensure(Kind kind, const QString& cs, const QString& what, const CreateOptions& options, QStringList& lines) {
  const Outcome o = ensureDatabase(kind, cs, options);
  lines << describe(o, what);
  for (const QString& w : o.warnings) lines << QStringLiteral("warning: ") + w;
}

}  // namespace

bool registerDatabase(const QString& catalogue, const QString& name) {
  ado::Connection c(catalogue);
  // The name is compared without regard to letter case, so with "Standard" entered, "STANDARD"
  // counts as present and adds no second row.
  const qint64 n = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase WHERE %1").arg(c.dialect().equalsNoCase(QStringLiteral("Name"), QStringLiteral("?"))),
                                   {name}).toLongLong();
  if (n == 0) {
    // Taken once, so that Created and Modified of the new row are equal.
    const QDateTime now = com::now();
    // MIN over a table without rows yields one row holding NULL, not an empty result. The new
    // entry then gets folder 0; with folders 3 and 7 present it gets 3.
    const QVariant folder = c.ExecuteScalar(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDatabaseFolder"));
    c.Execute(QStringLiteral("INSERT INTO TOVDatabase (Folder, Id, Name, SystemDB, Created, CreatedBy, Modified, ModifiedBy) "
                             "VALUES (?, ?, ?, 0, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
              {folder.isNull() || !folder.isValid() ? QVariant(0) : folder, name, name, now, now});
  }
  c.Close();
  return n == 0;
}

namespace {

// The trailing underscore is needed because register is a reserved word in C++.
void register_(const QString& catalogue, const QString& name, QStringList& lines) {
  if (registerDatabase(catalogue, name)) lines << QStringLiteral("entered %1 in the catalogue of databases").arg(name);
}

// The installation's own machine settings name its folder (InstallDir), where the servers keep
// the pictures; a moved installation gets its new folder.
void recordInstallDir(const QDir& root, QStringList& lines) {
  settings::Machine machine(settings::machineFileIn(root.filePath(QStringLiteral("settings"))));
  // A relative prefix is made absolute here, so that the recorded folder does not depend on the
  // working directory of a later process.
  const QString folder = root.absolutePath();
  if (machine.installDir() == folder) return;
  machine.setInstallDir(folder);
  lines << QStringLiteral("set InstallDir to %1").arg(folder);
}

}  // namespace

QString dataFolder(const QString& prefix, const QString& name) { return QDir(prefix).filePath(QStringLiteral("data/") + name); }

namespace {
QString sqliteFile(const QString& file) {
  ado::ConnectionInfo info;
  info.file = file;
  return info.toString();
}
}  // namespace

QString dataConnectionString(const QString& prefix, const QString& name) {
  // For prefix /srv/app and name Standard the file lies in /srv/app/data/Standard/database/.
  return sqliteFile(QDir(dataFolder(prefix, name)).filePath(QLatin1String(kDatabaseFolder) + u'/' + fileName(Kind::Data)));
}

QString systemConnectionString(const QString& prefix, Kind kind) {
  const QString folder = kind == Kind::ExportTemplate ? QStringLiteral("resources/templates") : QStringLiteral("appl");
  return sqliteFile(QDir(prefix).filePath(folder + u'/' + fileName(kind)));
}

bool isValidDatabaseName(const QString& name) {
  // The length is counted in UTF-16 units: 100 pass, 101 fail.
  if (name.trimmed().isEmpty() || name.size() > 100) return false;
  // The name becomes a folder below data/, so a path separator or ".." would lead out of it.
  static const QString forbidden = QStringLiteral("/\\:*'.,-?\"<>|()");
  for (const QChar c : name)
    if (forbidden.contains(c) || c.category() == QChar::Other_Control) return false;
  return true;
}

void copyDatabaseFile(const QString& source, const QString& destination) {
  // The temporary reader lives until the end of this statement, so the source stays open for the
  // whole backup.
  detail::ReadOnlySqlite(source).backupTo(destination);
}

QStringList layOutInstallation(const QString& prefix, const InstallationOptions& options) {
  // All names are checked before the first folder is made: with "Standard" and "a/b" given, the
  // second raises and nothing of the first exists yet.
  for (const QString& name : options.dataDatabases)
    if (!isValidDatabaseName(name))
      ado::err::raise(ado::err::InvalidArgument, QStringLiteral("'%1' cannot be the name of a database").arg(name.left(100)));
  QStringList lines;
  const QDir root(prefix);
  for (const char* f : {"appl", "data", "resources/templates", "help", "logs"}) makeFolder(root.filePath(QLatin1String(f)), lines);
  ensure(Kind::Appl, systemConnectionString(prefix, Kind::Appl), QStringLiteral("appl/tovappl.db"), options.create, lines);
  ensure(Kind::Databases, systemConnectionString(prefix, Kind::Databases), QStringLiteral("appl/tovdatabases.db"), options.create, lines);
  ensure(Kind::Applications, systemConnectionString(prefix, Kind::Applications), QStringLiteral("appl/tovapplications.db"), options.create, lines);
  ensure(Kind::ExportTemplate, systemConnectionString(prefix, Kind::ExportTemplate), QStringLiteral("resources/templates/jx_template.db"),
         options.create, lines);
  for (const QString& name : options.dataDatabases) {
    const QDir folder(dataFolder(prefix, name));
    for (const char* f : {kDatabaseFolder, kDocumentsFolder, kAttachmentsFolder, kTemporaryDocumentsFolder})
      makeFolder(folder.filePath(QLatin1String(f)), lines);
    ensure(Kind::Data, dataConnectionString(prefix, name), QStringLiteral("data/%1/database/%2").arg(name, fileName(Kind::Data)),
           options.create, lines);
    // Comes after ensure, so a database whose creation raises gets no entry in the catalogue.
    register_(systemConnectionString(prefix, Kind::Databases), name, lines);
  }
  // The server engine's scripts are the program's own files: written again on every run.
  scripts::writeServerScripts(root.filePath(QStringLiteral("SQLScripts")));
  lines << QStringLiteral("wrote the server scripts in %1").arg(root.filePath(QStringLiteral("SQLScripts")));
  // Left to the end, so the folder is recorded only once the databases and scripts are in place.
  recordInstallDir(root, lines);
  return lines;
}

}  // namespace schema
