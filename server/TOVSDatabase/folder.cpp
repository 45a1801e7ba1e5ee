// TOVSDatabase.Folder.
#include "server/TOVSDatabase/folder.h"

#include "platform/com/registry.h"
#include "server/TOVSDatabase/datafolders.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/template/deletes.h"
#include "server/common/transaction.h"

namespace TOVSDatabase {

COM_REGISTER_CLASS("TOVSDatabase.Folder", Folder);

void Folder::Delete(QObject* o, const QString& sDataPath) {
  const QString current = server::textProp(o, u"ConnectionString");
  server::FolderDeleteSpec spec;
  spec.folderTable = QStringLiteral("TOVDatabaseFolder");
  spec.entityTable = QStringLiteral("TOVDatabase");
  spec.listColumns = QStringLiteral("SeqNumber, Name, SystemDB");
  spec.perRecord = {QStringLiteral("DELETE FROM TOVDatabase WHERE SeqNumber = ?")};
  spec.deleteFolderRights = false;
  spec.check = [&](ado::Connection& c, std::int32_t, ado::Recordset& databases) {
    for (; !databases.Eof(); databases.MoveNext()) {
      const QString name = com::textOf(databases.value(QStringLiteral("Name")));
      const QString folder = dataFolderOf(sDataPath, name);
      if (com::longOf(databases.value(QStringLiteral("SystemDB"))) != 0)
        server::code::raise(server::code::SystemDatabase);
      if (isCurrentDatabase(current, sDataPath, name)) server::code::raise(server::code::CurrentDatabase);
      server::afterCommit(c, QStringLiteral("removing the data folder %1").arg(folder),
                          [folder] { removeDataFolder(folder); });
    }
  };
  server::deleteFolder(o, server::textProp(o, u"DatabasesConnectionString"), ModuleNumber, spec);
}

}  // namespace TOVSDatabase
