// TOVSRight.Folder.
#include "server/TOVSRight/folder.h"

#include "platform/com/registry.h"
#include "server/TOVSRight/groups.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/accesscodes.h"
#include "server/common/template/deletes.h"

namespace TOVSRight {

COM_REGISTER_CLASS("TOVSRight.Folder", Folder);

void Folder::Delete(QObject* o, const QString& sConnectionString, std::uint8_t bProgramFolder) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  {
    ado::Connection c(sConnectionString);
    refuseProtectedGroup(c, n);
  }
  if (!server::open(server::Kind::ReadRow, QStringLiteral("SELECT SeqNumber FROM TOVUserGroupFolder WHERE Folder = ?"),
                    {n}, sConnectionString)
           .Eof())
    server::code::raise(server::code::HasSubfolders);
  server::inTransaction(sConnectionString, [&](ado::Connection& c) {
    server::executeFor(c,
                       {QStringLiteral("DELETE FROM TOVUserGroupUser WHERE Folder = ?"),
                        QStringLiteral("DELETE FROM TOVUserRights WHERE Folder = ?"),
                        QStringLiteral("DELETE FROM TOVWorkflowStepUserGroup WHERE UserGroup = ?"),
                        QStringLiteral("DELETE FROM TOVUserGroupFolder WHERE SeqNumber = ?")},
                       n);
    c.Execute(QStringLiteral("DELETE FROM TOVUserRights WHERE FolderOrNot <> 0 AND ObjectNo = ? AND ModuleNo = ?"),
              {n, static_cast<int>(bProgramFolder)});
  });
  server::gprocLogOperation(o, 2, 1, QString());
}

// bDisconnect is accepted: the list is always handed over disconnected.
ado::Recordset Folder::GetUserRecordset(const QString& sConnectionString, bool /*bDisconnect*/) {
  return server::open(server::Kind::List,
                      QStringLiteral("SELECT SeqNumber, Id, Name FROM TOVUser WHERE EmployeeOrNot <> 0 ORDER BY Id"),
                      {}, sConnectionString);
}

}  // namespace TOVSRight
