// What the upgrade program's tests share: a data database taken back to an older release, a
// dump of a database's rows, and an installation laid out with its own settings.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/testing/fixtures.h"

namespace upgradetest {

// The system fields that older releases lacked.
const QStringList& systemFieldNames();

// Makes a current data database look as an older release left it: without the version table,
// the tables, columns and rows that the upgrade adds, with a favourite-folders table without its
// key that holds one row twice, and with no owner on the view fields.
void takeBack(const QString& connectionString);

// Every row of every table but those skipped, as text in a fixed order (columns by name).
QString dump(const QString& connectionString, const QStringList& skipTables = {});

qint64 count(const QString& connectionString, const QString& sql);

// An installation laid out in a temporary folder (system databases, data database "Standard",
// the export template, logs/) with its own settings: InstallDir, and a configuration "Standard"
// on SQLite that is active. The settings directory points at it while the object lives.
class Installation {
 public:
  Installation();
  ~Installation();
  const QString& prefix() const { return prefix_; }
  QString dataFile(const QString& name) const;
  QString catalogue() const;
  QString applications() const;
  QString appl() const;
  QString templateFile() const;
  void setConfig(const QString& value, const QString& text);
  void setInstallDir(const QString& folder);
  // Enters a name in the catalogue of databases.
  void catalogueAdd(const QString& name);
  void catalogueClear();
  QStringList logLines() const;

 private:
  fixture::TempDir dir_;
  QString prefix_;
};

}  // namespace upgradetest
