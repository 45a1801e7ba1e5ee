// The password rules.
#include "server/TOVSUser/password.h"

#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/security/password.h"
#include "server/common/clientobject.h"

namespace TOVSUser {

// The save steps change only the context's row and bag, while the log-on helpers work on a stored
// value handed in, and rehashIfOld writes to the table through a connection of its own. A typed
// password is hashed before it is stored. In applyPassword, a value that changes nothing returns
// before the date is touched.
void applyPassword(server::SaveContext& ctx, const com::Variant& value) {
  const com::Variant stored = ctx.row.value(QStringLiteral("PassWord"));
  if (com::isBlank(value)) {
    const bool cleared = com::has(ctx.o, u"PassWordChanged") && server::boolProp(ctx.o, u"PassWordChanged");
    if (com::isBlank(stored) || !cleared) return;
    ctx.row.setValue(QStringLiteral("PassWord"), com::Null());
  } else {
    const QString typed = com::toText(value);
    // Text equality is tested too, because a hash sent back would not verify against itself.
    if (!com::isBlank(stored) && (com::textOf(stored) == typed || security::verifyPassword(com::textOf(stored), typed)))
      return;  // the password as it is (or its hash given back): no change, no new date
    ctx.row.setValue(QStringLiteral("PassWord"), security::hashPassword(typed));
  }
  const QDateTime now = com::now();
  ctx.row.setValue(QStringLiteral("PassWordDate"), now);
  server::Bag(ctx.o).setValue(QStringLiteral("PasswordDate"), now);
}

void setFirstPassword(server::SaveContext& ctx) {
  ctx.row.setValue(QStringLiteral("PassWord"),
                   security::hashPassword(com::textOf(ctx.row.value(QStringLiteral("Id")))));
}

bool passwordMatches(const com::Variant& stored, const QString& typed) {
  if (com::isBlank(stored)) return typed.isEmpty();
  return security::verifyPassword(com::textOf(stored), typed);
}

void rehashIfOld(const QString& connectionString, const com::Variant& seqNumber, const com::Variant& stored,
                 const QString& typed) {
  if (com::isBlank(stored) || !security::needsRehash(com::textOf(stored))) return;
  // Matching the old hash as well makes the update touch no row when the password was changed
  // after `stored` was read.
  ado::Connection(connectionString)
      .Execute(QStringLiteral("UPDATE TOVUser SET PassWord = ? WHERE SeqNumber = ? AND PassWord = ?"),
               {security::hashPassword(typed), seqNumber, stored});
}

}  // namespace TOVSUser
