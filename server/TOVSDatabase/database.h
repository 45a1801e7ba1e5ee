// TOVSDatabase.Database: one entry of the catalogue of databases — read by number or name,
// saved optimistically, and deleted with its data folder and, on the server engine, its server
// database. The database in use and the system database are never deleted.
#pragma once

#include <QObject>
#include <QString>

#include "platform/ado/recordset.h"
#include "server/TOVSDatabase/policy.h"

namespace TOVSDatabase {

class Database : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  Database() = default;

  // Deletes catalogue row o.SeqNumber of the databases list sConnectionString; once that has
  // committed, its data folder inside sDataPath, then (o.SQLServer) its server database, and
  // logs operation 2 in o's data database. The name is the stored row's, never o's. Refused
  // before anything changes: 1005 (no such row), 1030 (the database in use, o.ConnectionString),
  // 1031 (a system database), 1002 (a name or data path that names no folder inside the data
  // path). A failure after the commit reaches the caller; the row stays deleted.
  void Delete(QObject* o, const QString& sConnectionString, const QString& sDataPath);
  ado::Recordset GetRecordsetByName(const QString& sName, const QString& sConnectionString, bool bDisconnect = true);

 private:
  using server::Entity<Policy>::Delete;
};

}  // namespace TOVSDatabase
