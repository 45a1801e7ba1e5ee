// The catalogue module's entry object, entries and folders.
#include "client/TOVCDatabase/database.h"

#include <QDir>
#include <QFileInfo>

#include "client/TOVCDatabase/databases.h"
#include "client/TOVCDatabase/datafiles.h"
#include "client/common/errortext.h"
#include "platform/com/registry.h"
#include "server/TOVSDatabase/application.h"
#include "server/common/codes.h"
#include "server/common/template/modifiedrange.h"

// Makes the module's classes available by ProgID and carries out their searches, deletions and
// size readings. The methods take paths and connection strings from the shared session values,
// check on the client what must be refused, and leave the work on the catalogue to the
// TOVSDatabase server objects.
COM_REGISTER_CLASS("TOVCDatabase.Application", TOVCDatabase::Application);
COM_REGISTER_CLASS("TOVCDatabase.Database", TOVCDatabase::Database);
COM_REGISTER_CLASS("TOVCDatabase.Folder", TOVCDatabase::Folder);
COM_REGISTER_CLASS("TOVCDatabase.Folders", TOVCDatabase::Folders);

namespace TOVCDatabase {

ado::Recordset Application::Search(const QString& sSearchText, const QString& sModifiedSearchClause, bool bMatchCase,
                                   const QVariant& /*sSQLServer*/, bool bUserRelationSearch,
                                   std::int16_t /*iSearchContext*/) {
  TOVSDatabase::Application server;
  ado::Recordset rs = server.Search(ConnectionString(), sSearchText,
                                    server::ModifiedRange::fromClause(sModifiedSearchClause), bMatchCase,
                                    bUserRelationSearch);
  // The caller gets the cursor on the first match; an empty result is returned as it is, since
  // MoveFirst would raise.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

// The names are compared first, so "Sales" matches "sales" without touching the disk. Otherwise
// both names are resolved under the data path, which catches two spellings or links that lead to
// one folder. With no current database or no data path there is nothing to compare, and the answer
// is false.
bool Database::isCurrent() {
  const client::ClientValues v = values();
  const QString current = currentDatabase(v);
  const QString name = Name();
  if (current.isEmpty()) return false;
  if (name.compare(current, Qt::CaseInsensitive) == 0) return true;
  const QString root = dataPath(v);
  if (root.isEmpty()) return false;
  const QString a = QFileInfo(QDir(root).filePath(name)).canonicalFilePath();
  // canonicalFilePath is empty for a path that does not exist. Without the first test, two missing
  // folders would count as the same database.
  return !a.isEmpty() && a == QFileInfo(QDir(root).filePath(current)).canonicalFilePath();
}

void Database::Delete() {
  // An entry that was never stored has number 0 and no row to delete.
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  if (isCurrent()) client::raiseOwn(v, 1030);
  if (SystemDB()) client::raiseOwn(v, 1031);
  TOVSDatabase::Database server;
  server.Delete(this, v.databasesConnectionString(), dataPath(v));
}

QString Database::GetSize() { return sizeOf(values(), Name()); }

// The size is measured once and put in both the row and the entry, so the recordset and the
// collection show the same text.
void Policy::listed(Database& entry, ado::Recordset& row) {
  const QString size = entry.GetSize();
  row.setValue(QStringLiteral("Size"), size);
  entry.set("Size", size);
}

void Folder::Delete() {
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  client::guarded(v, client::rules::folderDelete(), [&] {
    // The server knows the database in use by the data connection; the session also names it,
    // which holds when that connection was pointed elsewhere (the find window's search).
    const ado::Recordset current =
        TOVSDatabase::Database().GetRecordsetByName(currentDatabase(v), v.databasesConnectionString(), true);
    // The count is tested first because an empty recordset has no Folder to read. If the current
    // database lies in folder 7, deleting folder 7 stops here, before the server is asked to
    // delete anything; only the folder that directly holds it is compared.
    if (current.RecordCount() > 0 && com::toLong(current.value(QStringLiteral("Folder"))) == SeqNumber())
      server::code::raise(server::code::CurrentDatabase);
    TOVSDatabase::Folder server;
    server.Delete(this, dataPath(v));
  });
}

}  // namespace TOVCDatabase
