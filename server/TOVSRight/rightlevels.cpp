// Reading the bounds of a right from the stored rights.
#include "server/TOVSRight/rightlevels.h"

#include <map>

#include "platform/ado/connection.h"
#include "platform/com/variant.h"

namespace TOVSRight {

std::optional<QString> moduleFolderTable(std::int32_t module) {
  static const std::map<std::int32_t, QString> tables{
      {2, QStringLiteral("TOVUserFolder")},         {5, QStringLiteral("TOVRoleFolder")},
      {8, QStringLiteral("TOVWordlistFolder")},     {11, QStringLiteral("TOVQualificationFolder")},
      {14, QStringLiteral("TOVRequirementFolder")}, {17, QStringLiteral("TOVDocumentFolder")},
      {19, QStringLiteral("TOVDocumentFolder")},    {20, QStringLiteral("TOVDocumentFolder")},
      {21, QStringLiteral("TOVDocumentFolder")},    {22, QStringLiteral("TOVHandbookFolder")},
      {25, QStringLiteral("TOVHandbookFolder")},    {26, QStringLiteral("TOVUserGroupFolder")},
      {27, QStringLiteral("TOVNewsFolder")},        {41, QStringLiteral("TOVLogFolder")},
      {50, QStringLiteral("TOVHandbookFolder")},    {60, QStringLiteral("TOVDocumentFolder")},
      {70, QStringLiteral("TOVFieldFolder")}};
  const auto it = tables.find(module);
  if (it == tables.end()) return std::nullopt;
  return it->second;
}

namespace {

const QString kRightOf = QStringLiteral(
    "SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND FolderOrNot <> 0 AND ObjectNo = ?");

std::int32_t levelOf(ado::Connection& c, std::int32_t group, std::int32_t module, std::int32_t objectNo) {
  const com::Variant v = c.ExecuteScalar(kRightOf, {group, module, objectNo});
  return com::isBlank(v) ? -1 : com::longOf(v);
}

}  // namespace

Bounds storedBounds(const QString& connectionString, std::int32_t group, std::int32_t module, std::int32_t objectNo) {
  ado::Connection c(connectionString);
  Bounds b;
  const std::optional<QString> table = moduleFolderTable(module);
  std::int32_t parentNode = 0;
  if (table && objectNo > 0)
    parentNode = com::longOf(
        c.ExecuteScalar(QStringLiteral("SELECT Folder FROM %1 WHERE SeqNumber = ?").arg(*table), {objectNo}));
  if (objectNo > 0) b.parent = levelOf(c, group, module, parentNode);
  const QString rightsBelow = QStringLiteral(
      "SELECT MAX(RightsType) FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND FolderOrNot <> 0");
  if (table)
    b.maxChild = com::longOf(c.ExecuteScalar(
        rightsBelow + QStringLiteral(" AND ObjectNo IN (SELECT SeqNumber FROM %1 WHERE Folder = ?)").arg(*table),
        {group, module, objectNo}));
  else if (objectNo == 0)  // folders outside the data database: every folder lies below the module
    b.maxChild = com::longOf(c.ExecuteScalar(rightsBelow + QStringLiteral(" AND ObjectNo <> 0"), {group, module}));
  c.Close();
  return b;
}

}  // namespace TOVSRight
