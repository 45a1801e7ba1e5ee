// The shared steps of the save pattern.
#include "server/common/saverow.h"

#include <algorithm>

#include "platform/ado/errors.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"

namespace server {

void checkLoadedRow(const ado::Recordset& rs, const QObject* o) {
  // Bof and Eof are both true only when the recordset is empty.
  if (rs.Bof() && rs.Eof()) code::raise(code::RowDeleted);
  const auto order = com::compare(rs.value(QStringLiteral("Modified")), prop(o, u"Modified"));
  if (order && *order != 0) code::raise(code::RowChanged);
}

void copyBagToRow(const QObject* o, ado::Recordset& rs) {
  const Bag bag(o);
  const int n = bag.count();
  // Bag positions start at 1, so the last item is at n.
  for (int i = 1; i <= n; ++i) {
    const BagItem item = bag.at(i);
    if (item.isColumn()) rs.setValue(item.name, Bag::value(item));
  }
}

Stamps Stamps::take(const Actor& actor) { return Stamps{com::now(), actor.who()}; }

void stampRow(ado::Recordset& rs, Stamps& s, bool insert) {
  if (!insert) {
    // OriginalValue is the Modified that was loaded, even if copyBagToRow has since put another
    // value in the field. Loaded as 10:00:05 and saved in that same second, the row gets 10:00:06;
    // saved at 10:00:09, it keeps 10:00:09. A blank stored stamp leaves s.now alone.
    const com::Variant stored = rs.Fields().Item(QStringLiteral("Modified")).OriginalValue();
    if (!com::isBlank(stored)) s.now = std::max(s.now, com::toDate(stored).addSecs(1));
  }
  rs.setValue(QStringLiteral("Modified"), s.now);
  rs.setValue(QStringLiteral("ModifiedBy"), s.who);
  if (!insert) return;
  rs.setValue(QStringLiteral("Created"), s.now);
  rs.setValue(QStringLiteral("CreatedBy"), s.who);
}

void stampObject(QObject* o, const Stamps& s, bool insert) {
  const Bag bag(o);
  bag.setValue(QStringLiteral("ModifiedBy"), s.who);
  if (!insert) return;
  setProp(o, u"Created", s.now);
  bag.setValue(QStringLiteral("CreatedBy"), s.who);
}

void storeRow(ado::Recordset& rs) {
  try {
    rs.Update();
  } catch (...) {
    rethrowStoreError();
  }
}

// Must be called from within a catch block, as storeRow does: the bare throw raises the current
// exception again to find its type, and with none in flight it ends the program. Exceptions other
// than com::Error leave from that throw directly.
void rethrowStoreError() {
  try {
    throw;
  } catch (const com::Error& e) {
    if (ado::err::is(e, ado::err::RowDeleted)) code::raise(code::RowDeleted);
    if (ado::err::is(e, ado::err::RowChanged)) code::raise(code::RowChanged);
    throw;
  }
}

}  // namespace server
