// The folder classes of a server component: one folder of the module's tree (read, path, save,
// delete with the records in it) and the subfolders of a folder. A component supplies its
// FolderSpec through its policy (P::folder()).
//
// The contract of `o`:
//   Save    reads SeqNumber, Modified, Name, Folder, Description, the connection member the
//           policy names;
//           writes SeqNumber (insert), Created (insert) and the bag's Modified, ModifiedBy and
//           CreatedBy (insert)
//   Delete  reads SeqNumber
#pragma once

#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/common/actor.h"
#include "server/common/template/deletes.h"

namespace server {

struct FolderSpec {
  QString table;                                                  // e.g. "TOVRoleFolder"
  QString connectionMember = QStringLiteral("ConnectionString");  // where Save finds the database
  QString subfolderOrder = QStringLiteral("Name");                // the order of Folders.View
  FolderDeleteSpec remove;                                        // what Delete removes
  QString pathSeparator = QStringLiteral(" > ");                  // between the names of FolderPath
  bool logSave = true;                                            // Save writes an operation-log row
};

namespace folder {
ado::Recordset getRecordset(const FolderSpec& spec, std::int32_t lSeqNumber, const QString& cs, bool bDisconnect);
// The names from the top folder down to lSeqNumber joined by `separator`; empty when it has no
// row. The climb stops at a folder it has already passed (a tree that loops).
QString folderPath(const QString& table, const QString& cs, std::int32_t lSeqNumber, const QString& separator);
void save(const FolderSpec& spec, QObject* o, const Actor& actor);
ado::Recordset subfolders(const FolderSpec& spec, std::int32_t lFolder, const QString& cs);
}  // namespace folder

template <class P>
class Folder {
 public:
  ado::Recordset GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString, bool bDisconnect = true) {
    return folder::getRecordset(P::folder(), lSeqNumber, sConnectionString, bDisconnect);
  }
  QString FolderPath(const QString& sConnectionString, std::int32_t lSeqNumber) {
    return folder::folderPath(P::folder().table, sConnectionString, lSeqNumber, P::folder().pathSeparator);
  }
  // The stamps and the log name the acting user (actor.h).
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
    folder::save(P::folder(), o, server::actor(o, lCUser, sCUserId, sCUserName));
  }
  void Delete(QObject* o, const QString& sConnectionString, std::uint8_t bProgramFolder) {
    deleteFolder(o, sConnectionString, bProgramFolder, P::folder().remove);
  }
};

template <class P>
class Folders {
 public:
  ado::Recordset View(std::int32_t lFolder, const QString& sConnectionString) {
    return folder::subfolders(P::folder(), lFolder, sConnectionString);
  }
};

}  // namespace server
