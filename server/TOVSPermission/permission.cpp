// TOVSPermission.Permission: levels from the stored query GetPermission, the walk up the
// document folder tree, and the two group tests.
#include "server/TOVSPermission/permission.h"

#include <set>
#include <unordered_map>

#include "platform/ado/recordset.h"
#include "platform/com/registry.h"
#include "platform/schema/namedquery.h"
#include "server/common/modules.h"
#include "server/common/recordsetkinds.h"

namespace TOVSPermission {

COM_REGISTER_CLASS("TOVSPermission.Permission", Permission);

namespace {

constexpr std::int32_t kFullRights = 5;
constexpr std::int32_t kNotSet = -1;

// The best level of the user's groups for the module and folder, starting from `start`; a group
// without a level counts as `unset`.
std::int32_t bestLevel(const QString& connectionString, std::int32_t user, std::int32_t module,
                       std::int32_t folder, std::int32_t start, std::int32_t unset) {
  // Number1 (module), Number2 (folder), UserNumber: the query's parameters in their order.
  ado::Recordset rs =
      schema::runNamedQuery(ado::Connection(connectionString), QStringLiteral("GetPermission"), {module, folder, user});
  std::int32_t level = start;
  for (; !rs.Eof(); rs.MoveNext()) {
    const com::Variant v = rs.value(QStringLiteral("RightsType"));
    level = std::max(level, com::isNull(v) ? unset : com::toLong(v));
  }
  return level;
}

bool anyRow(const QString& sql, std::int32_t user, const QString& connectionString) {
  return !server::open(server::Kind::ReadRow, sql, {user}, connectionString).Eof();
}

}  // namespace

std::int32_t Permission::GetPermission(const QString& sConnectionString, std::int32_t lUser,
                                       std::int32_t lProgramFolder, std::int32_t lFolder, std::int32_t lParentRights) {
  if (server::module::isAdministratorsOnly(lProgramFolder)) return IsAdmin(sConnectionString, lUser) ? kFullRights : 0;
  return bestLevel(sConnectionString, lUser, lProgramFolder, lFolder, 0, lParentRights);
}

std::int32_t Permission::GetPermissionForFolder2(const QString& sConnectionString, std::int32_t lUser,
                                                 std::int32_t lProgramFolder, std::int32_t lFolder) {
  return bestLevel(sConnectionString, lUser, lProgramFolder, lFolder, kNotSet, kNotSet);
}

std::int32_t Permission::GetPermissionForFolder(const QString& sConnectionString, std::int32_t lUser,
                                                std::int32_t lProgramFolder, std::int32_t lFolder) {
  if (IsAdmin(sConnectionString, lUser)) return kFullRights;
  // Outside the draft documents a folder has the level its groups have on it, a group without
  // one counting with its level on the module: the rights as stored, never a blanket 5.
  if (lProgramFolder != server::module::DraftDocuments)
    return GetPermission(sConnectionString, lUser, lProgramFolder, lFolder,
                         GetPermission(sConnectionString, lUser, lProgramFolder, 0));
  walkLevel_ = GetPermissionForFolder2(sConnectionString, lUser, lProgramFolder, lFolder);
  if (walkLevel_ < 0) TraverseFolders(sConnectionString, lUser, lProgramFolder, lFolder);
  return walkLevel_;
}

namespace {

// The folders from lFolder up to the top of the tree in one query: each with its parent (when it
// has a row) and the best level of the user's groups on it for the module (-1 when none). The
// UNION keeps each folder once, so a tree that loops still ends the recursion.
constexpr auto kAncestorLevels =
    "WITH RECURSIVE chain(SeqNumber) AS ("
    " SELECT CAST(? AS INTEGER)"
    " UNION"
    " SELECT COALESCE(TOVDocumentFolder.Folder, 0) FROM chain"
    " JOIN TOVDocumentFolder ON TOVDocumentFolder.SeqNumber = chain.SeqNumber)"
    " SELECT chain.SeqNumber, TOVDocumentFolder.SeqNumber AS Found, TOVDocumentFolder.Folder,"
    " (SELECT MAX(TOVUserRights.RightsType) FROM TOVUserRights"
    " JOIN TOVUserGroupUser ON TOVUserRights.Folder = TOVUserGroupUser.Folder"
    " WHERE TOVUserGroupUser.TOVUser = ? AND TOVUserRights.FolderOrNot <> 0"
    " AND TOVUserRights.ModuleNo = ? AND TOVUserRights.ObjectNo = chain.SeqNumber) AS RightsType"
    " FROM chain LEFT JOIN TOVDocumentFolder ON TOVDocumentFolder.SeqNumber = chain.SeqNumber";

struct Ancestor {
  bool found = false;     // the folder has a row
  std::int32_t parent = 0;
  std::int32_t level = kNotSet;
};

std::unordered_map<std::int32_t, Ancestor> ancestors(const QString& connectionString, std::int32_t user,
                                                     std::int32_t module, std::int32_t folder) {
  std::unordered_map<std::int32_t, Ancestor> chain;
  ado::Recordset rs =
      server::open(server::Kind::Walk, QString::fromLatin1(kAncestorLevels), {folder, user, module}, connectionString);
  for (; !rs.Eof(); rs.MoveNext()) {
    const com::Variant level = rs.value(QStringLiteral("RightsType"));
    chain[com::longOf(rs.value(QStringLiteral("SeqNumber")))] =
        Ancestor{!com::isNull(rs.value(QStringLiteral("Found"))), com::longOf(rs.value(QStringLiteral("Folder"))),
                 com::isNull(level) ? kNotSet : std::max(kNotSet, com::toLong(level))};
  }
  return chain;
}

}  // namespace

void Permission::TraverseFolders(const QString& sConnectionString, std::int32_t lUser, std::int32_t lProgramFolder,
                                 std::int32_t lFolder) {
  const auto chain = ancestors(sConnectionString, lUser, lProgramFolder, lFolder);
  std::set<std::int32_t> seen;
  for (std::int32_t folder = lFolder; seen.insert(folder).second;) {
    const auto row = chain.find(folder);
    if (row == chain.end() || !row->second.found) return;
    const std::int32_t parent = row->second.parent;
    const auto above = chain.find(parent);
    const std::int32_t level = above == chain.end() ? kNotSet : above->second.level;
    walkLevel_ = std::max(walkLevel_, level);
    if (level >= 0) return;
    folder = parent;
  }
}

bool Permission::IsAdmin(const QString& sConnectionString, std::int32_t lUser) {
  return anyRow(QStringLiteral("SELECT TOVUserGroupUser.TOVUser, TOVUserGroupFolder.Admin FROM TOVUserGroupUser "
                               "LEFT JOIN TOVUserGroupFolder ON TOVUserGroupUser.Folder = TOVUserGroupFolder.SeqNumber "
                               "WHERE TOVUserGroupUser.TOVUser = ? AND TOVUserGroupFolder.Admin <> 0"),
                lUser, sConnectionString);
}

bool Permission::IsMemberOfRegistrationTest(const QString& sConnectionString, std::int32_t lUser) {
  return anyRow(QStringLiteral("SELECT TOVUserGroupUser.TOVUser FROM TOVUserGroupFolder "
                               "LEFT JOIN TOVUserGroupUser ON TOVUserGroupFolder.SeqNumber = TOVUserGroupUser.Folder "
                               "WHERE TOVUserGroupFolder.RegistrationTesters <> 0 AND TOVUserGroupUser.TOVUser = ?"),
                lUser, sConnectionString);
}

}  // namespace TOVSPermission
