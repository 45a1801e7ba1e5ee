// TOVSRight.Folder.
#include "server/TOVSRight/folder.h"

#include "platform/com/registry.h"
#include "server/TOVSRight/groups.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/deletes.h"

namespace TOVSRight {

// Puts the user-group rules in front of the server template, which does the actual saving and
// deleting. Delete and Save raise before they reach the template, so a refused call changes
// nothing.
COM_REGISTER_CLASS("TOVSRight.Folder", Folder);

void Folder::Delete(QObject* o, const QString& sConnectionString, std::uint8_t bProgramFolder) {
  {
    // The inner block ends this connection before the later steps work from the connection string.
    // As this check comes first, a protected group is refused with its own code even to a user who
    // is no administrator.
    ado::Connection c(sConnectionString);
    refuseProtectedGroup(c, server::longProp(o, u"SeqNumber"));
  }
  requireAdministrator(o, sConnectionString);
  server::FolderDeleteSpec spec;
  spec.folderTable = QStringLiteral("TOVUserGroupFolder");
  // These match the rights the group holds; rights that others hold on it carry its number in
  // ObjectNo and are left to deleteFolder.
  spec.perFolder = {QStringLiteral("DELETE FROM TOVUserGroupUser WHERE Folder = ?"),
                    QStringLiteral("DELETE FROM TOVUserRights WHERE Folder = ?"),
                    QStringLiteral("DELETE FROM TOVWorkflowStepUserGroup WHERE UserGroup = ?")};
  spec.folderRowFirst = true;
  server::deleteFolder(o, sConnectionString, bProgramFolder, spec);
}

void Folder::Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  requireAdministrator(o, server::textProp(o, u"ConnectionString"));
  // The qualified name is needed: a plain Save would call this method again without end.
  server::Folder<Policy>::Save(o, lCUser, sCUserId, sCUserName);
}

// bDisconnect is accepted: the list is always handed over disconnected.
ado::Recordset Folder::GetUserRecordset(const QString& sConnectionString, bool /*bDisconnect*/) {
  return server::open(server::Kind::List,
                      QStringLiteral("SELECT SeqNumber, Id, Name FROM TOVUser WHERE EmployeeOrNot <> 0 ORDER BY Id"),
                      {}, sConnectionString);
}

}  // namespace TOVSRight
