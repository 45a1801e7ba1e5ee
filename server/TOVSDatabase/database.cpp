// TOVSDatabase.Database.
#include "server/TOVSDatabase/database.h"

#include "platform/com/registry.h"
#include "server/TOVSDatabase/datafolders.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/deletes.h"
#include "server/common/template/rows.h"
#include "server/common/transaction.h"

namespace TOVSDatabase {

// Deletes a database's catalogue row with its data folder and, if the object asks for it, the
// server database, and reads catalogue rows by name. Deletion runs its checks and removes the row
// in one transaction; the log entry, folder and server database follow only once that has
// succeeded.
COM_REGISTER_CLASS("TOVSDatabase.Database", Database);

void Database::Delete(QObject* o, const QString& sConnectionString, const QString& sDataPath) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  const QString current = server::textProp(o, u"ConnectionString");
  // Filled inside the transaction because the later steps need them when the row that held the
  // name is gone.
  QString name;
  QString folder;
  server::inTransaction(sConnectionString, [&](ado::Connection& c) {
    const ado::Recordset row =
        server::open(server::Kind::ReadRow,
                     QStringLiteral("SELECT Name, SystemDB FROM TOVDatabase WHERE SeqNumber = ?"), {n}, {}, c);
    // Each refusal comes before the DELETE, so a missing row, a system database or the database in
    // use leaves the catalogue and the folder untouched.
    if (row.Eof()) server::code::raise(server::code::RowDeleted);
    name = com::textOf(row.value(QStringLiteral("Name")));
    folder = dataFolderOf(sDataPath, name);
    if (com::longOf(row.value(QStringLiteral("SystemDB"))) != 0) server::code::raise(server::code::SystemDatabase);
    if (isCurrentDatabase(current, sDataPath, name)) server::code::raise(server::code::CurrentDatabase);
    c.Execute(QStringLiteral("DELETE FROM TOVDatabase WHERE SeqNumber = ?"), {n});
  });
  server::gprocLogOperation(o, 2, 1, QString());
  removeDataFolder(folder);
  if (server::boolProp(o, u"SQLServer")) dropServerDatabase(current, name);
}

ado::Recordset Database::GetRecordsetByName(const QString& sName, const QString& sConnectionString, bool bDisconnect) {
  return server::openRow(QStringLiteral("SELECT * FROM TOVDatabase WHERE Name = ?"), {sName}, sConnectionString,
                         bDisconnect);
}

}  // namespace TOVSDatabase
