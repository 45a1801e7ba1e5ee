// TOVSRight.Folder: one user group — read, saved (its Admin and RegistrationTesters flags are
// never written), deleted with its memberships, its rights, its workflow-step links and the
// rights held on it; the administrators' and testers' groups are never deleted.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSRight/policy.h"

namespace TOVSRight {

class Folder : public QObject, public server::Folder<Policy> {
  Q_OBJECT
 public:
  Folder() = default;

  // The group as the template saves it; refused (70) to a user who is no administrator.
  void Save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);
  // Refused with 1024 (administrators), 1059 (registration testers), 70 (a user who is no
  // administrator), 1007 (subgroups).
  void Delete(QObject* o, const QString& sConnectionString, std::uint8_t bProgramFolder);
  // The current employees, by Id: the users that can be made members.
  ado::Recordset GetUserRecordset(const QString& sConnectionString, bool bDisconnect = true);

 private:
  using server::Folder<Policy>::FolderPath;  // not a member of the user groups' folder
};

}  // namespace TOVSRight
