// Reading and saving the row of an entity.
#include "server/common/template/entity.h"

#include "server/common/clientobject.h"

namespace server::entity {

ado::Recordset getRecordset(const EntitySpec& spec, std::int32_t lSeqNumber, const QString& cs, bool bDisconnect) {
  ado::Recordset rs =
      openRow(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(spec.table), {lSeqNumber}, cs, bDisconnect);
  // Blanking is limited to the disconnected copy. The connected row is the one a save writes
  // through, so a blank set there could be written back over the stored value.
  return bDisconnect ? blankSecrets(rs, spec.secret) : rs;
}

ado::Recordset rowForSave(const EntitySpec& spec, QObject* o) {
  return getRecordset(spec, longProp(o, u"SeqNumber"), textProp(o, spec.connectionMember), false);
}

void save(const EntitySpec& spec, QObject* o, const Actor& actor,
          const std::function<bool(SaveContext&, const BagItem&)>& copyItem,
          const std::function<void(SaveContext&)>& afterStamps) {
  SaveSteps steps;
  steps.open = [&spec](QObject* x) { return rowForSave(spec, x); };
  steps.copy = [&spec, &copyItem](SaveContext& ctx) {
    copyBag(ctx, [&](SaveContext& x, const BagItem& item) {
      // True tells copyBag that the item is dealt with, so a skipped item reaches neither the
      // component's hook nor a column of the row. Names match whatever their case.
      if (spec.skipItems.contains(item.name, Qt::CaseInsensitive)) return true;
      // A policy without a copyItem hook passes an empty function. Testing it first avoids the
      // exception that calling one throws, and false leaves the item to copyBag.
      return copyItem && copyItem(x, item);
    });
  };
  steps.afterStamps = afterStamps;
  optimisticSave(o, actor, steps);
}

}  // namespace server::entity
