// The optimistic save.
#include "server/common/template/save.h"

#include "platform/com/error.h"
#include "server/common/logoperation.h"
#include "server/common/template/accesscodes.h"

namespace server {

void copyBag(SaveContext& ctx, const std::function<bool(SaveContext&, const BagItem&)>& handle) {
  const Bag bag(ctx.o);
  const int n = bag.count();
  for (int i = 1; i <= n; ++i) {
    const BagItem item = bag.at(i);
    if (!item.isColumn()) continue;
    if (handle && handle(ctx, item)) continue;
    ctx.row.setValue(item.name, Bag::value(item));
  }
}

void optimisticSave(QObject* o, const QString& sCUserId, const QString& sCUserName, const SaveSteps& steps) {
  const bool isNew = longProp(o, u"SeqNumber") == 0;
  ado::Recordset rs = steps.open(o);
  if (!isNew) checkLoadedRow(rs, o);
  SaveContext ctx{o, rs, isNew, Stamps::take(sCUserId, sCUserName)};
  try {
    if (isNew) rs.AddNew();
    steps.copy(ctx);
    stampRow(rs, ctx.stamps, isNew);
    stampObject(o, ctx.stamps, isNew);
    if (steps.afterStamps) steps.afterStamps(ctx);
    try {
      rs.Update();
    } catch (...) {
      rethrowStoreError();
    }
    if (isNew) setProp(o, u"SeqNumber", rs.value(QStringLiteral("SeqNumber")));
    rs.Close();
    Bag(o).setValue(QStringLiteral("Modified"), ctx.stamps.now);
  } catch (const com::Error& e) {
    if (rs.isOpen()) {
      if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
      rs.Close();
    }
    raisePlain(e);
  }
  if (steps.log) gprocLogOperation(o, isNew ? 0 : 1, 1, QString());
}

}  // namespace server
