// The user collection.
#include "client/TOVCUser/users.h"

#include "platform/com/registry.h"

namespace TOVCUser {

// Serves the user collection through two kinds of call. View and Search pass their arguments to
// the base collection and return its recordset; the lower-case add and findObject build a single
// user that the caller owns. Their capitalised wrappers make this collection the user's Qt parent,
// so callers that work by name get a plain pointer.
COM_REGISTER_CLASS("TOVCUser.Users", TOVCUser::Users);

std::optional<ado::Recordset> Users::View(QObject* cApplication, bool buildCollection, const QString& sort,
                                          bool /*bShowAll*/) {
  auto rs = view(cApplication, buildCollection, sort);
  // An empty recordset is left alone, as it has no first row.
  if (rs && rs->RecordCount() > 0) rs->MoveFirst();
  return rs;
}

std::optional<ado::Recordset> Users::Search(QObject* cApplication, const QString& sSearchString, const QString& sort,
                                            bool bSearchSubFolders, bool /*bSearchAttachments*/) {
  return search(cApplication, sSearchString, sort, bSearchSubFolders);
}

std::unique_ptr<User> Users::add(const QString& Id, const QString& Name) {
  auto u = client::Collection<Policy>::add(Id, Name);
  u->setEmployeeOrNot(true);
  return u;
}

QObject* Users::Add(const QString& Id, const QString& Name) {
  auto u = add(Id, Name);
  u->setParent(this);
  return u.release();
}

std::unique_ptr<User> Users::findObject(std::int32_t lSeqNumber) {
  const ado::Recordset rs = TOVSUser::User().GetRecordset2(lSeqNumber, values().connectionString(), true);
  if (rs.RecordCount() == 0) return nullptr;
  auto u = std::make_unique<User>(session());
  u->bag().load(rs);
  return u;
}

QObject* Users::FindObject(std::int32_t lSeqNumber) {
  auto u = findObject(lSeqNumber);
  // Nothing stored gives null, before setParent would need an object.
  if (!u) return nullptr;
  u->setParent(this);
  return u.release();
}

}  // namespace TOVCUser
