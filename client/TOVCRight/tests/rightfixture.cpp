// The rights component's test fixture.
#include "client/TOVCRight/tests/rightfixture.h"

#include "platform/com/registry.h"

namespace righttest {
namespace {
// An old stamp, so that a save's new stamp differs from it at whole seconds.
const QDateTime kStamp(QDate(2020, 1, 1), QTime(8, 0));
}  // namespace

// Builds the rows in order of dependence: a parent before its children, since each insert returns
// the number that the next one stores as Folder.
void RightTest::SetUp() {
  ClientTest::SetUp();
  // Without a database the numbers stay 0 and app stays null, so a derived SetUp has to make this
  // check as well.
  if (!db().available()) return;
  admins = addGroup(QStringLiteral("Admins"), 0, true);
  addMember(admins, userNumber());
  testers = addGroup(QStringLiteral("Testers"), 0, false, true);
  quality = addGroup(QStringLiteral("Quality"));
  audit = addGroup(QStringLiteral("Audit"), quality);
  lead = addGroup(QStringLiteral("Lead"), audit);
  member = addUser(QStringLiteral("mu"), QStringLiteral("Member User"));
  addMember(quality, member);
  docTop = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"), {{"Folder", 0}, {"Name", QStringLiteral("Top")}});
  docChild = servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"), {{"Folder", docTop}, {"Name", QStringLiteral("Child")}});
  docGrandChild =
      servertest::insert(cs(), QStringLiteral("TOVDocumentFolder"), {{"Folder", docChild}, {"Name", QStringLiteral("Grand")}});
  // Must come before Views() below, which reads the user's views; a test that adds a view later
  // creates a second Application to see it.
  addView(26, userNumber(), 1, QStringLiteral("Members"), QStringLiteral("View_UserGroupUser"));
  app = com::createAs<TOVCRight::Application>(QStringLiteral("TOVCRight.Application"), session());
  app->Views();
}

// The Folders list is a temporary; the group returned belongs to the caller and outlives it.
std::unique_ptr<TOVCRight::Folder> RightTest::group(std::int32_t seqNumber) {
  return TOVCRight::Folders(session()).findFolder(seqNumber);
}

// Writes the row directly, which is how a group gets the two flags that a client save never
// stores.
std::int32_t RightTest::addGroup(const QString& name, std::int32_t parent, bool admin, bool testers) {
  return servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                            {{"Folder", parent},
                             {"Name", name},
                             {"Admin", admin},
                             {"RegistrationTesters", testers},
                             {"Modified", kStamp}});
}

std::int32_t RightTest::addMember(std::int32_t group, std::int32_t user) {
  return servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"),
                            {{"Folder", group}, {"TOVUser", user}, {"Modified", kStamp}});
}

// An employee, so the user counts among those GetUserRecordset offers.
std::int32_t RightTest::addUser(const QString& id, const QString& name) {
  return servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Folder", 0}, {"Id", id}, {"Name", name}, {"EmployeeOrNot", true}});
}

// No bounds are checked here, so a test can store levels out of order, such as a subfolder above
// its parent.
std::int32_t RightTest::addRight(std::int32_t group, std::int32_t module, std::int32_t objectNo, std::int32_t level) {
  return servertest::insert(cs(), QStringLiteral("TOVUserRights"),
                            {{"Folder", group}, {"FolderOrNot", true}, {"ObjectNo", objectNo}, {"ModuleNo", module}, {"RightsType", level}});
}

std::int32_t RightTest::storedLevel(std::int32_t group, std::int32_t module, std::int32_t objectNo) {
  const QVariant v = servertest::scalar(
      cs(), QStringLiteral("SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND ModuleNo = ? AND ObjectNo = ?"),
      {group, module, objectNo});
  // No row, or a Null level, gives -1, because 0 is itself a level that can be stored.
  return v.isValid() && !v.isNull() ? v.toInt() : -1;
}

}  // namespace righttest
