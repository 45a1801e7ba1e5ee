// The catalogue module's policy on the client template: every record and folder lives in the
// catalogue of databases; an entry needs only a name, carries a computed Size and never writes
// its SystemDB mark.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "client/common/values.h"
#include "server/TOVSDatabase/database.h"
#include "server/TOVSDatabase/databases.h"
#include "server/TOVSDatabase/folder.h"
#include "server/TOVSDatabase/folders.h"

namespace TOVCDatabase {

class Database;
class Databases;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSDatabase::Database, TOVSDatabase::Databases,
                                TOVSDatabase::Folder, TOVSDatabase::Folders>,
                client::Classes<Database, Databases, Folder, Folders> {
  static constexpr const char* component = "TOVCDatabase";
  static constexpr std::uint8_t module = 40;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVDatabase"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVDatabaseFolder"));
  }
  static QString connection(const client::ClientValues& v) { return v.databasesConnectionString(); }
  static constexpr std::int16_t entityObjectId = 39, folderObjectId = 38;
  static QStringList required() { return {QStringLiteral("Name")}; }
  // Only the upgrade program marks a system database.
  static QStringList readOnly() { return {QStringLiteral("SystemDB")}; }
  static client::SchemaList displayOnly() { return {{QStringLiteral("Size"), 129, 0, 2}}; }
  // A listed entry's size, in the row and in the entry.
  static void listed(Database& entry, ado::Recordset& row);
};

// The module values only this component has: the name of the database logged on to and the
// installation's data folder, where each database's data folder is DataPath/<Name>.
inline QString currentDatabase(const client::ClientValues& v) {
  return v.extra(QStringLiteral("CurrentDatabase")).toString();
}
inline QString dataPath(const client::ClientValues& v) { return v.extra(QStringLiteral("DataPath")).toString(); }

}  // namespace TOVCDatabase
