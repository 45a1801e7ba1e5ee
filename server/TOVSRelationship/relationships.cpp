// TOVSRelationship.Relationships: the relation definitions of one object type.
#include "server/TOVSRelationship/relationships.h"

#include <map>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/registry.h"

namespace TOVSRelationship {

COM_REGISTER_CLASS("TOVSRelationship.Relationships", Relationships);

namespace {

// The relation positions of the other document modules, which a document module leaves out.
const std::map<std::int16_t, std::vector<int>> kPositionsLeftOut{
    {17, {2, 3, 4}}, {19, {1, 3, 4}}, {20, {1, 2, 3}}, {21, {1, 2, 4}}};

// " AND (RelationPosition<>a AND ...)"; a row without a position fails the comparisons.
QString restrictionOf(std::int16_t module) {
  const auto it = kPositionsLeftOut.find(module);
  if (it == kPositionsLeftOut.end()) return {};
  QStringList terms;
  for (const int position : it->second) terms << QStringLiteral("RelationPosition <> %1").arg(position);
  return QStringLiteral(" AND (%1)").arg(terms.join(QStringLiteral(" AND ")));
}

}  // namespace

ado::Recordset Relationships::View(std::int32_t lObjectId, const QString& sConnectionstring, std::int16_t iProgramFolder) {
  ado::Recordset rs;
  rs.setCursorLocation(ado::adUseServer);
  rs.Open(QStringLiteral("SELECT * FROM TOVRelationship WHERE Object = ?%1 ORDER BY RelationPosition")
               .arg(restrictionOf(iProgramFolder)),
           sConnectionstring, ado::adOpenKeyset, ado::adLockOptimistic, {lObjectId});
  return rs;
}

}  // namespace TOVSRelationship
