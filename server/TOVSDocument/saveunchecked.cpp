// Rows saved without an optimistic check, on the template's save.
#include "server/TOVSDocument/saveunchecked.h"

#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/template/save.h"

namespace TOVSDocument {

void saveUnchecked(QObject* o, const QString& table, const std::function<void(ado::Recordset& rs, bool isNew)>& write,
                   const std::function<void(bool isNew)>& stored) {
  server::SaveSteps steps;
  steps.stamped = false;
  steps.open = [&table](QObject* x) {
    ado::Recordset rs = server::open(server::Kind::UpdateRow,
                                     QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(table),
                                     {server::longProp(x, u"SeqNumber")}, server::textProp(x, u"ConnectionString"));
    rs.setUpdateCriteria(ado::adCriteriaKey);  // the row by its key alone: the last save wins
    return rs;
  };
  steps.copy = [&write](server::SaveContext& ctx) { write(ctx.row, ctx.isNew); };
  if (stored)
    steps.afterStore = [&stored](server::SaveContext& ctx) {
      ctx.row.Close();
      stored(ctx.isNew);
    };
  // The row names no user: nothing is stamped, so no acting user is needed.
  server::optimisticSave(o, server::Actor{}, steps);
}

}  // namespace TOVSDocument
