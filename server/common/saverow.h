// The steps of the save pattern that every server's save shares: the optimistic check of a
// loaded row, the copy rule from the object's bag into the row, and the stamps.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include "platform/ado/recordset.h"
#include "server/common/actor.h"

namespace server {

// For an object that has a row (o.SeqNumber not 0): raises 1005 when rs holds no row, 1006 when
// the row's Modified differs from o.Modified. A Null on either side never differs.
void checkLoadedRow(const ado::Recordset& rs, const QObject* o);

// The copy rule: every item of o.TOVProperties that is neither read-only nor user-defined gives
// its Value to the row's field of the same name; nothing else is copied and nothing converted.
void copyBagToRow(const QObject* o, ado::Recordset& rs);

// One save's stamps: one instant (whole seconds) and the who-stamp text.
struct Stamps {
  QDateTime now;
  QString who;
  static Stamps take(const Actor& actor);
};

// Modified and ModifiedBy into the row, and on insert Created and CreatedBy too. On an update
// s.now first becomes the later of itself and the row's stored Modified plus one second: stamps
// are whole seconds, and a save in the same second as another writer's load must still change
// the stamp that the other writer's save is checked against. Callers write s.now back.
void stampRow(ado::Recordset& rs, Stamps& s, bool insert);
// The bag's ModifiedBy, and on insert its CreatedBy and o.Created (Modified goes into the bag
// only once the row is stored).
void stampObject(QObject* o, const Stamps& s, bool insert);

// Stores the current row; the data layer's refusals are raised as 1005 and 1006 (below).
void storeRow(ado::Recordset& rs);

// Maps the data layer's refusal of an optimistic store (the row deleted or changed by another
// writer between the check and the store) to 1005 and 1006; other errors pass unchanged.
[[noreturn]] void rethrowStoreError();

}  // namespace server
