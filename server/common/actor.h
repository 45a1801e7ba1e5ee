// The acting user of a server call: who stamps, logs, signs and is checked for rights. A client
// object that lives in a session (com::Object) names its user through that session alone, so the
// log and the stamps of one call always name the same user and no caller can act in another
// user's name. Only the small client objects of the server tests, which have no session, are
// taken at their explicit values.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

namespace server {

struct Actor {
  std::int32_t number = 0;  // TOVUser.SeqNumber; 0 when the caller did not name one (no session)
  QString id;
  QString name;
  std::int32_t languageId = 0;
  bool logOperations = false;
  bool fromSession = false;

  // CreatedBy and ModifiedBy: "Id: Name".
  QString who() const;
  // As lists, approver rows and the log show a user: "Id - Name".
  QString text() const;
  // The user's record number; refuses (1002) a call that acts for "user 0".
  std::int32_t requireNumber() const;
};

// The acting user of a call on o with the arguments the Part passes for "the current user".
// When o lives in a session: the values of that session for o's component (com::componentOf);
// an argument that names another user (a number other than 0, an Id other than empty) is
// refused with 1002 before anything is written, and so is a session without a logged-on user.
// Otherwise the arguments, and an empty Id is refused (a stamp ": " names nobody).
Actor actor(const QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName);

// The acting user's record number for a member that acts by number alone (read marks, comment
// authors): the session's (lCUser must be 0 or that number), or lCUser, which may not be 0.
std::int32_t actingUserNumber(const QObject* o, std::int32_t lCUser);

// The user, language and log switch that o stands for: its session's values, or for an object
// without a session its own members CurrentUser, CurrentUserId, CurrentUserName, LanguageId
// and LogOperations read late-bound (a member it lacks reads as empty). Never refuses; the
// operation log reads it.
Actor actorOf(const QObject* o);

}  // namespace server
