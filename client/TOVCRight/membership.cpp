// TOVCRight.User and TOVCRight.Users.
#include "client/TOVCRight/membership.h"

#include "client/common/errortext.h"
#include "client/TOVCRight/access.h"
#include "platform/com/registry.h"
#include "server/TOVSRight/user.h"
#include "server/TOVSRight/users.h"

namespace TOVCRight {

// Memberships of users in one group. Users.View fills the list from the server, add() prepares an
// unsaved membership, and User.Save and User.Delete check the permission before they change stored
// rows. The duplicate check in add() sees only the members held, so it depends on an earlier View;
// the server's own 1008 still applies on Save.
COM_REGISTER_CLASS("TOVCRight.User", User);
COM_REGISTER_CLASS("TOVCRight.Users", Users);

namespace {
constexpr std::int32_t kAlreadyMember = 1008;
}

void User::Save() {
  const client::ClientValues v = values();
  requireRightsPermission(v);
  requireGroup(v, Folder());
  save();
}

void User::Delete() {
  if (SeqNumber() == 0) return;
  const client::ClientValues v = values();
  requireRightsPermission(v);
  TOVSRight::User server;
  client::guarded(v, client::rules::save(), [&] { server.Delete(this, Folder(), v.connectionString()); });
}

std::optional<ado::Recordset> Users::View(QObject* cApplication) {
  const QString query = currentViewQuery(cApplication);
  if (query.isEmpty()) return std::nullopt;
  // Comes after the query test but before the server call: if the server raises, the list is left
  // empty.
  Clear();
  ado::Recordset rs = TOVSRight::Users().View(folder_, query, valuesOf(session()).connectionString());
  for (; !rs.Eof(); rs.MoveNext()) {
    auto member = std::make_shared<User>(session());
    member->bag().load(rs, false);
    hold(member);
  }
  // The loop ends at Eof, so the recordset is moved back for the caller to read.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

std::unique_ptr<User> Users::add(std::int32_t lUser) {
  // Positions start at 1. With users 5 and 7 held, add(7) raises 1008 and add(9) returns a new
  // membership.
  for (int i = 1; i <= Count(); ++i)
    if (at(i)->TOVUser() == lUser) client::raiseOwn(valuesOf(session()), kAlreadyMember);
  auto member = std::make_unique<User>(session());
  member->setTOVUser(lUser);
  member->setFolder(folder_);
  member->setSeqNumber(0);
  return member;
}

QObject* Users::Add(std::int32_t lUser) {
  auto member = add(lUser);
  // The list becomes the Qt parent and deletes the object with itself; release() then gives up the
  // unique_ptr's claim, so it is not deleted twice.
  member->QObject::setParent(this);
  return member.release();
}

}  // namespace TOVCRight
