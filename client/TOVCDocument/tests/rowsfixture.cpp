// The fixture of a document's own rows.
#include "client/TOVCDocument/tests/rowsfixture.h"

#include "server/common/template/testing/datafixture.h"

namespace doctest {

// Fills the base fixture's database with rows that hang from document v2i2, keeps their numbers in
// members for the tests, and loads that document at the end. The order matters: a membership needs
// its group's number, the repetitions need the first action's number, and the load comes after the
// change of CreatedBy. The two other methods change who the session is and make chosen statements
// fail in the database. Without a database nothing is inserted, so the numbers stay 0 and `doc`
// stays null.
void RowsTest::SetUp() {
  DocumentTest::SetUp();
  if (!db().available()) return;
  // Each call inserts a new group, so the two memberships below lead to different groups and only
  // the administrator's has Admin set.
  const auto group = [&](const char* name, bool isAdmin) {
    return servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"),
                              {{"Folder", 0}, {"Name", QString::fromLatin1(name)}, {"Admin", isAdmin}});
  };
  admin = servertest::insert(cs(), QStringLiteral("TOVUser"),
                             {{"Folder", 0}, {"Id", QStringLiteral("ad")}, {"Name", QStringLiteral("Admin User")}});
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group("Quality managers", true)}, {"TOVUser", admin}});
  servertest::insert(cs(), QStringLiteral("TOVUserGroupUser"), {{"Folder", group("Reviewers", false)}, {"TOVUser", otherUser}});
  // CreatedBy holds text, "id: name", built from the same id and name that actAsOther() uses.
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET CreatedBy = ? WHERE SeqNumber = ?"), {QStringLiteral("ou: Other User"), v2i2});

  const auto approver = [&](std::int32_t user, int respType) {
    return servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                              {{"Document", v2i2}, {"TOVUser", user}, {"RespType", respType}, {"ApproveStatus", 0},
                               {"Comment", QStringLiteral("first")}, {"SystemApprover", false}});
  };
  ownRow = approver(userNumber(), 0);
  otherRow = approver(otherUser, 1);
  const auto comment = [&](std::int32_t user, const char* text) {
    return servertest::insert(cs(), QStringLiteral("TOVDocumentComment"),
                              {{"Document", v2i2}, {"TOVUser", user}, {"Comment", QString::fromLatin1(text)},
                               {"CommentDate", QDateTime(QDate(2024, 2, 1), QTime(0, 0))}});
  };
  ownComment = comment(userNumber(), "mine");
  otherComment = comment(otherUser, "theirs");
  action = servertest::insert(cs(), QStringLiteral("TOVDocumentAction"),
                              {{"Document", v2i2}, {"Action", QStringLiteral("Check")}, {"ActionResp", userNumber()}});
  // Both repetitions point at the first action through Parent, so that action has to be inserted
  // before them.
  for (int i = 1; i <= 2; ++i)
    servertest::insert(cs(), QStringLiteral("TOVDocumentAction"),
                       {{"Document", v2i2}, {"Action", QStringLiteral("Check")}, {"ActionResp", userNumber()}, {"Parent", action}});
  for (int i = 1; i <= 3; ++i)
    servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"),
                       {{"Document", form}, {"Name", QStringLiteral("Step %1").arg(i)}, {"Step", i}});
  doc = load(v2i2);
}

// Number, id and name must describe the same user: WorkflowStep::Save, for one, passes all three
// to the server.
void RowsTest::actAs(std::int32_t user, const QString& id, const QString& name) {
  const client::ClientValues v(session(), QStringLiteral("TOVCDocument"));
  v.setCurrentUser(user);
  v.setCurrentUserId(id);
  v.setCurrentUserName(name);
}

void RowsTest::refuse(const QString& table, const char* what) {
  // The name joins statement and table, as in refuse_DELETE_TOVDocumentComment, so several
  // refusals can stand side by side; asking for the same pair twice fails because the trigger
  // exists.
  const QString name = QStringLiteral("refuse_%1_%2").arg(QLatin1String(what), table);
  if (isServer()) {
    // PostgreSQL triggers need a function. OR REPLACE lets a second refusal define it again, and
    // the quotes inside its quoted body are doubled.
    exec(cs(), QStringLiteral("CREATE OR REPLACE FUNCTION refuse_change() RETURNS trigger LANGUAGE plpgsql AS "
                              "'BEGIN RAISE EXCEPTION ''refused''; END'"));
    exec(cs(), QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION refuse_change()")
                   .arg(name, QLatin1String(what), table));
  } else {
    // SQLite takes the body in the trigger itself. ABORT undoes the failing statement but leaves
    // the transaction open, so rolling back is up to the caller.
    exec(cs(), QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                   .arg(name, QLatin1String(what), table));
  }
}

}  // namespace doctest
