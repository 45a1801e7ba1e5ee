// The acting user from the session, or from the explicit values of an object without one.
#include "server/common/actor.h"

#include "platform/com/dispatch.h"
#include "platform/com/object.h"
#include "platform/com/variant.h"
#include "server/common/codes.h"
#include "server/common/stamps.h"

namespace server {
namespace {

// Settles which user a server call acts for. actor, actingUserNumber and actorOf all ask
// sessionValues first, and a session's values win over whatever the object or the arguments say.
// Without a session, actor takes the arguments and actorOf reads the object's own members.
const com::LogonValues* sessionValues(const QObject* o) {
  com::Session* s = com::sessionOf(o);
  return s ? &s->values(com::componentOf(o)) : nullptr;
}

Actor fromValues(const com::LogonValues& v) {
  return {v.currentUserNumber, v.currentUserId, v.currentUserName, v.languageId, v.logOperations, true};
}

com::Variant memberOrEmpty(const QObject* o, QStringView name) {
  return o && com::has(o, name) ? com::get(o, name) : com::Variant();
}

}  // namespace

QString Actor::who() const { return whoStamp(id, name); }
QString Actor::text() const { return userText(id, name); }

std::int32_t Actor::requireNumber() const {
  if (number == 0) code::raise(code::InvalidValue, QStringLiteral("No acting user: the call names no user number"));
  return number;
}

Actor actor(const QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  if (const com::LogonValues* v = sessionValues(o)) {
    if (v->currentUserId.isEmpty() || v->currentUserNumber == 0)
      code::raise(code::InvalidValue, QStringLiteral("No acting user: the session has no logged-on user"));
    // With session user 7, an lCUser of 0 or 7 passes and 9 is refused.
    if (lCUser != 0 && lCUser != v->currentUserNumber)
      code::raise(code::InvalidValue,
                  QStringLiteral("The user number %1 is not the session's user").arg(lCUser));
    // Case is ignored in the comparison, but the result carries the session's own spelling of the
    // Id.
    if (!sCUserId.isEmpty() && sCUserId.compare(v->currentUserId, Qt::CaseInsensitive) != 0)
      code::raise(code::InvalidValue, QStringLiteral("The user '%1' is not the session's user").arg(sCUserId));
    return fromValues(*v);
  }
  if (sCUserId.isEmpty()) code::raise(code::InvalidValue, QStringLiteral("No acting user: the call names no user Id"));
  // The arguments carry no language or log switch, so those two come from the object. A number of
  // 0 passes here and is refused only by requireNumber.
  const Actor own = actorOf(o);
  return {lCUser, sCUserId, sCUserName, own.languageId, own.logOperations, false};
}

// In a session this borrows actor's checks, with the empty Id and name standing for "not given".
std::int32_t actingUserNumber(const QObject* o, std::int32_t lCUser) {
  if (sessionValues(o)) return actor(o, lCUser, {}, {}).number;
  Actor a;
  a.number = lCUser;
  return a.requireNumber();
}

Actor actorOf(const QObject* o) {
  if (const com::LogonValues* v = sessionValues(o)) return fromValues(*v);
  Actor a;
  a.number = com::longOf(memberOrEmpty(o, u"CurrentUser"));
  a.id = com::textOf(memberOrEmpty(o, u"CurrentUserId"));
  a.name = com::textOf(memberOrEmpty(o, u"CurrentUserName"));
  a.languageId = com::longOf(memberOrEmpty(o, u"LanguageId"));
  const com::Variant log = memberOrEmpty(o, u"LogOperations");
  // A missing member arrives as Empty and counts as logging switched off.
  a.logOperations = !com::isEmpty(log) && com::toBool(log);
  return a;
}

}  // namespace server
