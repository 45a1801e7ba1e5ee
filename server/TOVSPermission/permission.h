// TOVSPermission.Permission: a user's permission level in a module or on a folder (0 none,
// 1 read, 2 add, 3 edit, 4 approve, 5 delete, -1 not set), the best of the user's groups, and
// whether the user is an administrator or a registration tester.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace TOVSPermission {

class Permission : public QObject {
  Q_OBJECT
 public:
  Permission() = default;

  // The best level of the user's groups for the module and folder (0 for the module itself); a
  // group without a level counts as lParentRights; 0 without any. The administrators-only
  // modules (26, 28 to 31, 40) give 5 to an administrator and 0 to anyone else.
  std::int32_t GetPermission(const QString& sConnectionString, std::int32_t lUser, std::int32_t lProgramFolder,
                             std::int32_t lFolder, std::int32_t lParentRights = 0);
  // The level on a folder. Draft documents (module 17): the levels set on the folder, or else on
  // the nearest folder above it that has any, up to the module's own (folder 0); -1 when none
  // is set. Any other module: GetPermission for the folder, a group without a level there
  // counting with its level on the module. Administrators: 5.
  std::int32_t GetPermissionForFolder(const QString& sConnectionString, std::int32_t lUser,
                                      std::int32_t lProgramFolder, std::int32_t lFolder);
  // One step of the walk up from lFolder: raises the walk level to the parent's, and goes on
  // upwards while it is still not set. Stops at a folder it has seen before (a cycle).
  void TraverseFolders(const QString& sConnectionString, std::int32_t lUser, std::int32_t lProgramFolder,
                       std::int32_t lFolder);
  // As GetPermission for the module and folder, but -1 when no group of the user has a level.
  std::int32_t GetPermissionForFolder2(const QString& sConnectionString, std::int32_t lUser,
                                       std::int32_t lProgramFolder, std::int32_t lFolder);
  bool IsMemberOfRegistrationTest(const QString& sConnectionString, std::int32_t lUser);
  bool IsAdmin(const QString& sConnectionString, std::int32_t lUser);

 private:
  std::int32_t walkLevel_ = -1;  // of the GetPermissionForFolder in progress
};

}  // namespace TOVSPermission
