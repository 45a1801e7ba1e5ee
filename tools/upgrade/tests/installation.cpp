// Fixtures of the upgrade program's tests.
#include "tools/upgrade/tests/installation.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/schema/namedquery.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace upgradetest {

const QStringList& systemFieldNames() {
  // Built once and kept for the life of the program, so the returned reference stays valid.
  static const QStringList names = {QStringLiteral("JXApprovers"),       QStringLiteral("JXWorkflowNumber"),
                                    QStringLiteral("JXReferenceNumber"), QStringLiteral("JXUserToNotify"),
                                    QStringLiteral("JXCurrentUser"),     QStringLiteral("JXRegistrationLink"),
                                    QStringLiteral("JXUserInGroup")};
  return names;
}

// Expects a database at the current release. Most drops have no IF EXISTS, so a second call on the
// same database fails at the first table. Views go before the tables and columns they read,
// because a database can refuse to drop what a view still uses.
void takeBack(const QString& cs) {
  ado::Connection c(cs);
  const auto views = schema::NamedQueries::instance().views(QStringLiteral("data"));
  // Backwards through the list, so that a view goes before the ones listed ahead of it, which it
  // may read.
  for (auto it = views.crbegin(); it != views.crend(); ++it)
    c.Execute(QStringLiteral("DROP VIEW IF EXISTS %1").arg(c.dialect().quote((*it)->name)));
  for (const char* table : {"TOVFileHistory", "TOVUserRegistration", "TOVNewsUser", "TOVFieldFolder", "TOVSchemaVersion"})
    c.Execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
  c.Execute(QStringLiteral("DROP TABLE TOVMyFavoriteFolders"));
  // Made anew without a key, since a key could refuse the second of the two equal rows (1, 5, 2,
  // 7). After the upgrade one of them must be left.
  c.Execute(QStringLiteral("CREATE TABLE TOVMyFavoriteFolders (TOVUser INTEGER, Folder INTEGER, ProgramId SMALLINT, Icon INTEGER)"));
  c.Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders VALUES (1, 5, 2, 7)"));
  c.Execute(QStringLiteral("INSERT INTO TOVMyFavoriteFolders VALUES (1, 5, 2, 7)"));
  // Pairs of table and column, each dropped in the loop below.
  const char* columns[][2] = {
      {"TOVNews", "TOVLanguage"},          {"TOVField", "ShowAsCombo"},          {"TOVField", "Modified"},
      {"TOVField", "Created"},             {"TOVField", "ModifiedBy"},           {"TOVField", "CreatedBy"},
      {"TOVField", "ExtendSystemField"},   {"TOVDocumentFolder", "ShowInViewer"}, {"TOVDocumentFolder", "AllowGrouping"},
      {"TOVDocumentFolder", "AllowReorder"}, {"TOVDocumentFolder", "AltColor"},   {"TOVRegistrationField", "ShowInViewer"},
      {"TOVRegistrationField", "Pinned"},  {"TOVWorkflowStep", "ShowAll"},       {"TOVWorkflowStep", "ApproveText"},
      {"TOVWorkflowStep", "RejectText"},   {"TOVDocumentAction", "RemindDate"},  {"TOVDocumentAction", "Parent"},
      {"TOVDocumentAction", "HighImportance"}, {"TOVDocumentAction", "Completed"}, {"TOVUser", "PrivateEmail"},
      {"TOVDocument", "FileTemplate"},     {"TOVDocument", "RegistrationTable"},
  };
  adox::Catalog cat(c);
  for (const auto& col : columns) {
    const QString table = QLatin1String(col[0]), column = QLatin1String(col[1]);
    // SQLite refuses to drop a column that an index uses, so each such index goes first, as a
    // whole even when it covers other columns too. The comparison ignores case, as SQL does for
    // plain column names.
    for (const adox::IndexDef& ix : cat.tableOrThrow(table).indexes)
      if (ix.columns.contains(column, Qt::CaseInsensitive)) cat.dropIndex(table, ix.name);
    c.Execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(table, column));
  }
  // The separator closes one quote and opens the next, and the statement supplies the outer two:
  // IN ('JXApprovers', 'JXWorkflowNumber', ...).
  c.Execute(QStringLiteral("DELETE FROM TOVField WHERE Name IN ('%1')").arg(systemFieldNames().join(QStringLiteral("', '"))));
  c.Execute(QStringLiteral("DELETE FROM TOVModules WHERE ModuleId = 70"));
  c.Execute(QStringLiteral("DELETE FROM TOVUserRights WHERE Folder = 1 AND ModuleNo = 70 AND ObjectNo = 0"));
  c.Execute(QStringLiteral("UPDATE TOVViewField SET TOVUser = NULL"));
  c.Execute(QStringLiteral("UPDATE TOVView SET TOVUser = NULL"));
  c.Close();
  // The tables have changed shape, so pooled connections and what is remembered of this database's
  // schema must not be used again.
  ado::pool::clear();
  ado::pool::invalidateSchema(cs);
}

QString dump(const QString& cs, const QStringList& skipTables) {
  QStringList tables = adox::Catalog(cs).tables();
  tables.sort(Qt::CaseInsensitive);
  QString out;
  ado::Connection c(cs);
  for (const QString& table : tables) {
    if (skipTables.contains(table, Qt::CaseInsensitive)) continue;
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM %1").arg(c.dialect().quote(table)), c);
    QStringList rows;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      // Cells are written as name=value and sorted, so a column that an upgrade appended at the
      // end of a table compares equal to one created in its usual place. A row with Name x and Id
      // 1 becomes "id=1|name=x".
      for (int i = 0; i < rs.Fields().Count(); ++i)
        cells << rs.Fields().Item(i).Name().toLower() + u'=' + com::textOf(rs.value(i));
      cells.sort();
      rows << cells.join(u'|');
    }
    rs.Close();
    // A SELECT without ORDER BY promises no order. Equal rows all stay in, so a duplicate still
    // shows as a difference.
    rows.sort();
    out += table.toLower() + u'\n' + rows.join(u'\n') + u'\n';
  }
  c.Close();
  return out;
}

qint64 count(const QString& cs, const QString& sql) { return ado::Connection(cs).ExecuteScalar(sql).toLongLong(); }

// prefix_ is built from dir_, which works because the class declares dir_ first; swapping the two
// members would read dir_ before it is constructed.
Installation::Installation() : prefix_(dir_.file(QStringLiteral("sorvani"))) {
  schema::layOutInstallation(prefix_);
  // Must come before the Machine below, so that the configuration is written to the temporary
  // folder and not to the settings in use on this computer.
  settings::setDirectory(QDir(prefix_).filePath(QStringLiteral("settings")));
  settings::Machine m;
  m.create(QStringLiteral("Standard"));
  setConfig(QStringLiteral("Database"), QStringLiteral("Standard"));
  setConfig(QStringLiteral("SQLServer"), QStringLiteral("0"));
  m.setCurrentConfig(QStringLiteral("Standard"));
}

Installation::~Installation() {
  // Runs before the member dir_ is destroyed, so that no pooled connection still has a database
  // open when the temporary folder goes.
  ado::pool::clear();
  settings::setDirectory(QString());
}

QString Installation::dataFile(const QString& name) const {
  // The path is read out of the connection string, so it can be asked for before the file exists.
  return ado::ConnectionInfo::parse(schema::dataConnectionString(prefix_, name)).file;
}
QString Installation::catalogue() const { return schema::systemConnectionString(prefix_, schema::Kind::Databases); }
QString Installation::applications() const { return schema::systemConnectionString(prefix_, schema::Kind::Applications); }
QString Installation::appl() const { return schema::systemConnectionString(prefix_, schema::Kind::Appl); }
QString Installation::templateFile() const {
  return ado::ConnectionInfo::parse(schema::systemConnectionString(prefix_, schema::Kind::ExportTemplate)).file;
}

void Installation::setConfig(const QString& value, const QString& text) {
  settings::Machine().configuration(QStringLiteral("Standard")).setValue(value, text);
}
void Installation::setInstallDir(const QString& folder) { settings::Machine().setInstallDir(folder); }

void Installation::catalogueAdd(const QString& name) {
  ado::Connection c(catalogue());
  // The name serves as both Id and Name. It is passed as a parameter and not checked, which lets a
  // test enter one such as ../x.
  c.Execute(QStringLiteral("INSERT INTO TOVDatabase (Folder, Id, Name, SystemDB) VALUES (0, ?, ?, 0)"), {name, name});
}

void Installation::catalogueClear() { ado::Connection(catalogue()).Execute(QStringLiteral("DELETE FROM TOVDatabase")); }

QStringList Installation::logLines() const {
  QFile f(QDir(prefix_).filePath(QStringLiteral("logs/jxupgrade.log")));
  // No log gives an empty list, so callers check for that before they use last().
  if (!f.open(QIODevice::ReadOnly)) return {};
  // Without SkipEmptyParts the newline at the end of the log would make last() an empty text.
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

}  // namespace upgradetest
