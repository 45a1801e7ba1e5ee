// The optimistic save.
#include "server/common/template/save.h"

#include <QPointer>

#include "platform/com/error.h"
#include "server/common/codes.h"
#include "server/common/transaction.h"

namespace server {

// Writes the row of one client object. optimisticSave() opens and checks the row, runs the given
// steps in a fixed order around the stamps, stores and closes it, then logs the save and marks the
// values as saved; copyBag() can serve as the copy step. One SaveContext goes through the steps,
// so they share the row, the isNew flag and a single set of stamps.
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

namespace {

void checkRow(const ado::Recordset& rs, QObject* o, bool stamped) {
  if (stamped) {
    checkLoadedRow(rs, o);
  } else if (rs.Bof() && rs.Eof()) {
    code::raise(code::RowDeleted);
  }
}

}  // namespace

void optimisticSave(QObject* o, const Actor& actor, const SaveSteps& steps) {
  const bool isNew = longProp(o, u"SeqNumber") == 0;
  ado::Recordset rs = steps.open(o);
  if (!isNew) checkRow(rs, o, steps.stamped);
  SaveContext ctx{o, rs, isNew, Stamps::take(actor)};
  if (steps.check) steps.check(ctx);
  try {
    if (isNew) rs.AddNew();
    steps.copy(ctx);
    if (steps.stamped) {
      stampRow(rs, ctx.stamps, isNew);
      stampObject(o, ctx.stamps, isNew);
    }
    if (steps.afterStamps) steps.afterStamps(ctx);
    storeRow(rs);
    // Done before afterStore, which can then use the number. isNew was fixed at the start, so the
    // log entry still says 0 for an added row.
    if (isNew) setProp(o, u"SeqNumber", rs.value(QStringLiteral("SeqNumber")));
    if (steps.afterStore) steps.afterStore(ctx);
    rs.Close();
    if (steps.stamped) Bag(o).setValue(QStringLiteral("Modified"), ctx.stamps.now);
  } catch (const com::Error& e) {
    if (rs.isOpen()) {
      // ADO raises an error when a recordset is closed during an edit, and that would replace e.
      if (rs.EditMode() != ado::adEditNone) rs.CancelUpdate();
      rs.Close();
    }
    raisePlain(e);
  }
  if (steps.log) logAfterCommit(steps.connection, o, isNew ? 0 : 1, 1);
  // The object now matches its row (once a caller's transaction commits): a second save with
  // nothing changed logs nothing, and a later change logs the value it replaced.
  QPointer<QObject> saved(o);
  afterCommit(steps.connection, QStringLiteral("marking the saved values"), [saved] {
    if (saved) Bag(saved).markSaved();
  });
}

}  // namespace server
