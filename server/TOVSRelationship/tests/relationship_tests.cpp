// The relationship server on both engines: relation definitions per module, relation rows
// through named queries, the seven updates (each whole or not at all), the reading marks, and
// the reader notices sent to a real SMTP listener after the commit.
#include <QObject>
#include <gtest/gtest.h>
#include <memory>

#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/schema/namedquery.h"
#include "platform/testing/fixtures.h"
#include "platform/testing/smtp_listener.h"
#include "server/TOVSRelationship/relationship.h"
#include "server/TOVSRelationship/relationships.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using fixture::SmtpListener;
using TOVSRelationship::NumberList;

// These numbers are written out instead of being taken from the server's headers, so a number
// changed in the server shows up as a failing test.
constexpr int kRelationsChanged = 17;
constexpr int kRequiredReadingMail = 30;
constexpr int kNewReaderMail = 31;
constexpr int kInvalidValue = 1002;
constexpr int kNoSuchQuery = 3265;
constexpr int kLastAdministrator = 1025;

// The user component's entry object, as far as the relationship server uses it: FindUser gives
// a new user object with the user's Id, Name, Email and, in its bag, NetWorkAccount.
class UserApplication : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString MEMBER connectionString)
 public:
  // Q_INVOKABLE makes the method callable by name through Qt's meta-object, without the caller
  // knowing this class. The connection string has to be set before the call, as each call opens
  // its own connection.
  Q_INVOKABLE QObject* FindUser(int lSeqNumber) {
    ado::Connection c(connectionString);
    const QVariant id = c.ExecuteScalar(QStringLiteral("SELECT Id FROM TOVUser WHERE SeqNumber = ?"), {lSeqNumber});
    // An invalid variant is taken to mean that no user has this number, and the caller then gets a
    // null pointer instead of an object.
    if (!id.isValid()) return nullptr;
    auto* user = new servertest::Object(connectionString, 1);
    // A column name cannot be bound as a parameter, so it is put into the text from this fixed
    // list; the record number is bound.
    for (const char* column : {"Id", "Name", "Email"})
      user->setProperty(column, c.ExecuteScalar(QStringLiteral("SELECT %1 FROM TOVUser WHERE SeqNumber = ?").arg(column),
                                                {lSeqNumber}));
    user->bag().add(QStringLiteral("NetWorkAccount"),
                    c.ExecuteScalar(QStringLiteral("SELECT NetWorkAccount FROM TOVUser WHERE SeqNumber = ?"), {lSeqNumber}));
    return user;
  }
  QString connectionString;
};

// The shipped queries of a relation: the one that clears the owner's rows and the one that
// gives them to append to.
QString clear(const char* relation) { return QStringLiteral("Clear_%1_Relations").arg(QLatin1String(relation)); }
// For RoleUser this gives View_RoleUser_Relations, and clear gives Clear_RoleUser_Relations. The
// server refuses names that are not registered, so a misspelt relation fails the test instead of
// touching a wrong table.
QString rows(const char* relation) { return QStringLiteral("View_%1_Relations").arg(QLatin1String(relation)); }

class Relations : public fixture::EngineTest {
 protected:
  static void SetUpTestSuite() {
    listener_ = new SmtpListener;
    // Registered under the name the server creates its user look-up with, so that Readers gets its
    // users from UserApplication.
    com::registerClass(QStringLiteral("TOVCUser.Application"),
                       [](com::Session&) -> std::unique_ptr<QObject> { return std::make_unique<UserApplication>(); });
  }
  static void TearDownTestSuite() {
    // Takes the component out of the registry again, so suites that run later in the same process
    // do not find this one.
    com::unregisterClass(QStringLiteral("TOVCUser.Application"));
    delete listener_;
    listener_ = nullptr;
  }

  void SetUp() override {
    fixture::EngineTest::SetUp();
    // A skip in the base SetUp returns from that function only, so it has to be tested here before
    // a database is created.
    if (IsSkipped()) return;
    ASSERT_TRUE(listener_->running()) << listener_->error().toStdString();
    servertest::createDatabase(schema::Kind::Data, connectionString());
    rel_ = std::make_unique<TOVSRelationship::Relationship>(session_);
    rel_->setConnectionString(connectionString());
    // The listener keeps the mails of earlier tests, so each test remembers how many there were
    // and looks only at the later ones.
    mailsBefore_ = listener_->messages().size();
  }

  const QString& cs() const { return connectionString(); }

  // Returns the new record number. The Id is cut from the name, so "Only A" gets "Onl". Without an
  // email argument the user has no address to mail to.
  int user(const QString& name, const QString& email = {}) {
    return servertest::insert(cs(), QStringLiteral("TOVUser"), {{"Id", name.left(3)}, {"Name", name}, {"Email", email}});
  }
  int handbook(const QString& name) {
    return servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"), {{"Folder", 0}, {"Name", name}});
  }
  int group(const QString& name, bool admin) {
    return servertest::insert(cs(), QStringLiteral("TOVUserGroupFolder"), {{"Folder", 0}, {"Name", name}, {"Admin", admin}});
  }
  // For relation tables whose owner column is Folder. Goes past the server, so it writes no log
  // entry and no stamps.
  void put(const QString& table, int folder, const char* column, int value) {
    servertest::insert(cs(), table, {{"Folder", folder}, {column, value}});
  }
  // A reading mark is one row per document and reader. No check is made that either exists, which
  // lets tests use plain numbers for documents.
  void mark(int document, int reader) {
    ado::Connection(cs()).Execute(QStringLiteral("INSERT INTO TOVHandbookDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, ?)"),
                                  {document, reader, com::now()});
  }
  // Handbook A holds documents 1, 2 and 3 and is read by `both` and `onlyA`; handbook B holds
  // document 2 and is read by `both`. Both readers have read documents 1 and 2.
  struct TwoHandbooks {
    // The order of the members matters: the tests unpack the struct by position, and
    // twoHandbooks() fills it the same way.
    int a, b, both, onlyA;
  };
  TwoHandbooks twoHandbooks();

  // The owner object the editor hands over.
  std::unique_ptr<servertest::Object> owner(int seqNumber, int objectId = 23) {
    auto o = std::make_unique<servertest::Object>(cs(), objectId);
    // LogOperations is switched on because most tests count the log entries that an update leaves
    // for its owner.
    o->with("SeqNumber", seqNumber).with("LogOperations", true).with("toString", QStringLiteral("Owner"));
    // The %1 is where the reader's name is expected; the mail test checks the filled-in text.
    o->with("NotificationString", QStringLiteral("<HTML>Dear %1. Documents were added to your list.</HTML>"));
    return o;
  }
  server::MailSettings smtp() const {
    server::MailSettings s;
    s.sIPAddress = listener_->host();
    s.iPort = listener_->port();
    s.sFrom = QStringLiteral("sorvani@example.org");
    s.bSMTPAuthentication = false;
    return s;
  }

  // The values of one column of a table's rows, in the order of `order`.
  QVariantList column(const QString& sql, const ado::Params& p = {}) const {
    // Opens a connection of its own for each call, so it reads what the server has committed and
    // nothing that is still pending.
    ado::Connection c(cs());
    ado::Recordset rs;
    rs.Open(sql, c, ado::adOpenStatic, ado::adLockReadOnly, p);
    QVariantList out;
    for (; !rs.Eof(); rs.MoveNext()) out << rs.value(0);
    return out;
  }
  // Turns each value into an int, so that integer types that differ between engines compare equal.
  // A Null would come out as 0; use column() where that matters.
  QVariantList numbers(const QString& sql, const ado::Params& p = {}) const {
    QVariantList out;
    for (const QVariant& v : column(sql, p)) out << v.toInt();
    return out;
  }
  // Folder tells the outcomes apart in these tests: 1 for what was done, 2 for a notice that could
  // not be delivered.
  int logs(int operation, int folder = 1) const {
    return servertest::count(cs(), QStringLiteral("TOVLog"), QStringLiteral("Operation = ? AND Folder = ?"), {operation, folder});
  }
  QList<fixture::ReceivedMail> newMails() const { return listener_->messages().mid(mailsBefore_); }

  static SmtpListener* listener_;
  // Declared before rel_ and so destroyed after it; the server object keeps a plain pointer to
  // this session.
  com::Session session_;
  std::unique_ptr<TOVSRelationship::Relationship> rel_;
  qsizetype mailsBefore_ = 0;
};

// A static member that is not inline needs this one definition outside the class.
SmtpListener* Relations::listener_ = nullptr;

// --- The plain updates ---

TEST_P(Relations, DocumentsKeepTheirListIndexAsPosition) {
  const int h = handbook(QStringLiteral("A"));
  // A row from before the update. It has no place in the new list, so it shows that the clear
  // query ran.
  put(QStringLiteral("TOVHandbookDocument"), h, "Document", 99);
  auto o = owner(h);
  rel_->UpdateDocumentRelations(o.get(), {12, 0, 7}, clear("HandbookDocument"), rows("HandbookDocument"),
                                QStringLiteral("ann"), QStringLiteral("Ann Berg"));
  EXPECT_EQ(numbers(QStringLiteral("SELECT Document FROM TOVHandbookDocument WHERE Folder = ? ORDER BY Position"), {h}),
            (QVariantList{12, 7}));
  // The 0 in {12, 0, 7} writes no row but uses up position 2, so document 7 lands at 3.
  EXPECT_EQ(numbers(QStringLiteral("SELECT Position FROM TOVHandbookDocument WHERE Folder = ? ORDER BY Position"), {h}),
            (QVariantList{1, 3}));
  // DISTINCT gives a single value because all rows of one update share the same stamps. User id
  // and name are joined with a colon.
  EXPECT_EQ(column(QStringLiteral("SELECT DISTINCT CreatedBy FROM TOVHandbookDocument WHERE Folder = ?"), {h}),
            QVariantList{QStringLiteral("ann: Ann Berg")});
  EXPECT_EQ(logs(kRelationsChanged), 1);
}

TEST_P(Relations, PositionalRelationsApproversAndFields) {
  const int document = 40;
  // An approver left from before. If the first update did not clear it, the counts of two further
  // down would be three.
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"), {{"Document", document}, {"TOVUser", 1}});
  auto o = owner(document, 16);
  const int ada = user(QStringLiteral("Ada")), bea = user(QStringLiteral("Bea"));
  rel_->UpdateApprovers(o.get(), {ada, bea}, clear("DocumentApproval"), rows("DocumentApproval"), bea);
  // Two approvers are written, and just the one whose number equals the last argument carries the
  // mark.
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVDocumentUserRole WHERE Document = ? AND SystemApprover <> 0"),
                    {document}),
            QVariantList{bea});
  // An approver deleted since the list was read: refused, the stored approvers stay.
  try {
    // Ada is a user and 9999 is not. One unknown entry refuses the whole list, before the clear
    // query has run.
    rel_->UpdateApprovers(o.get(), {ada, 9999}, clear("DocumentApproval"), rows("DocumentApproval"), 0);
    ADD_FAILURE() << "an approver who is no user was written";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), kInvalidValue);
    EXPECT_EQ(e.description(), QStringLiteral("There is no user with the record number 9999"));
  }
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ?"), {document}), 2);
  // No entry of the list equals 9, so both approvers are written without the mark and the update
  // still succeeds.
  rel_->UpdateApprovers(o.get(), {ada, bea}, clear("DocumentApproval"), rows("DocumentApproval"), 9);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVDocumentUserRole"), QStringLiteral("SystemApprover <> 0")), 0);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ?"), {document}), 2);

  // Marks go by list index. Field 3 takes the first, the 0 uses up the second without a row, and
  // field 4 takes the third, which is false.
  rel_->UpdateFields(o.get(), {3, 0, 4}, clear("RegistrationField"), rows("RegistrationField"),
                     {true, false, false});
  EXPECT_EQ(numbers(QStringLiteral("SELECT Field FROM TOVRegistrationField WHERE Registration = ? AND ShowInViewer <> 0"),
                    {document}),
            QVariantList{3});

  // An empty list (one 0) removes every row and is still a change of relations.
  rel_->UpdateRelations(o.get(), {0}, clear("DocumentApproval"), rows("DocumentApproval"));
  // The general update works on the approvers' queries here because an empty list appends nothing,
  // and so the extra mark column plays no part.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVDocumentUserRole"), QStringLiteral("Document = ?"), {document}), 0);
  // Four updates succeeded: two of approvers, one of fields and one of relations. The refused one
  // in between logged nothing.
  EXPECT_EQ(logs(kRelationsChanged), 4);
}

// Every relation of two record numbers that ships its queries: the update leaves the owner with
// exactly the list's entries, in the right columns, and the rows of other owners alone.
TEST_P(Relations, EveryShippedGeneralRelationHoldsExactlyTheList) {
  // One shipped relation: the name its two queries are built from, the table behind them, and
  // which column holds the owner and which the entries.
  struct Case {
    const char* relation;
    const char* table;
    const char* ownerColumn;
    const char* entryColumn;
  };
  // Pairs such as UserRole and RoleUser use one table with the columns swapped. Since rows are
  // appended by position, a view query with its columns in the wrong order would put the numbers
  // on the wrong side, and the check by column name would show it.
  const std::vector<Case> cases{
      {"DocumentReference", "TOVDocumentReference", "DocumentFrom", "DocumentTo"},
      {"DocumentWordlist", "TOVDocumentWordlist", "Document", "Word"},
      {"DocumentRequirement", "TOVDocumentRequirement", "Document", "Requirement"},
      {"RequirementDocument", "TOVDocumentRequirement", "Requirement", "Document"},
      {"UserQual", "TOVQualificationUser", "TOVUser", "Qualification"},
      {"UserRole", "TOVRoleUser", "TOVUser", "Role"},
      {"RoleUser", "TOVRoleUser", "Role", "TOVUser"},
      {"RoleQual", "TOVQualificationRole", "Role", "Qualification"},
      {"QualUser", "TOVQualificationUser", "Qualification", "TOVUser"},
      {"QualRole", "TOVQualificationRole", "Qualification", "Role"},
      {"WorkflowStepUser", "TOVWorkflowStepUser", "WorkflowStep", "TOVUser"},
      {"WorkflowStepUserGroup", "TOVWorkflowStepUserGroup", "WorkflowStep", "UserGroup"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // Numbers of their own per case: some cases share a table from its two sides.
    const int base = 100 * ++n, mine = base + 1, theirs = base + 2;
    const QString table = QLatin1String(c.table);
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)").arg(table, c.ownerColumn, c.entryColumn);
    ado::Connection(cs()).Execute(insert, {mine, base + 50});  // an entry the new list drops
    // A second owner's row, there to show that the clear query deletes by owner and does not empty
    // the table.
    ado::Connection(cs()).Execute(insert, {theirs, base + 60});
    auto o = owner(mine, 16);
    rel_->UpdateRelations(o.get(), {base + 11, 0, base + 10}, clear(c.relation), rows(c.relation));
    // Sorted by the entry, because these relations store no position. The list is given as 111, 0,
    // 110 in the first case and read back as 110, 111.
    const QString entries = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? ORDER BY %1").arg(c.entryColumn, table, c.ownerColumn);
    EXPECT_EQ(numbers(entries, {mine}), (QVariantList{base + 10, base + 11})) << c.relation;
    EXPECT_EQ(numbers(entries, {theirs}), QVariantList{base + 60}) << c.relation;
  }
  // One entry per case. Has to stand before the update below, which would add one more.
  EXPECT_EQ(logs(kRelationsChanged), static_cast<int>(cases.size()));

  // What an update wrote is what the relation's list shows.
  const int u = user(QStringLiteral("Ulla"));
  const int weld = servertest::insert(cs(), QStringLiteral("TOVQualification"), {{"Folder", 0}, {"Id", "W"}, {"Name", "Welding"}});
  const int lift = servertest::insert(cs(), QStringLiteral("TOVQualification"), {{"Folder", 0}, {"Id", "F"}, {"Name", "Forklift"}});
  auto ulla = owner(u, 1);
  rel_->UpdateRelations(ulla.get(), {weld, lift}, clear("UserQual"), rows("UserQual"));
  ado::Recordset listed = rel_->View(u, QStringLiteral("Relation_UserQual"));
  ASSERT_EQ(listed.RecordCount(), 2);
  // Welding was listed and inserted first, yet Forklift comes first here: the listing query has an
  // order of its own and does not follow the editor's list.
  EXPECT_EQ(listed.value(QStringLiteral("QualName")).toString(), QStringLiteral("Forklift"));
}

// The same call, with a list of one 0, is refused for the administrators' group and accepted for
// the other, so the Admin column alone makes the difference.
TEST_P(Relations, AnAdministratorsGroupKeepsAMember) {
  const int admins = group(QStringLiteral("Admins"), true);
  const int others = group(QStringLiteral("Others"), false);
  const int a = user(QStringLiteral("Ada")), b = user(QStringLiteral("Bea"));
  // Ada belongs to both groups, so emptying the one must leave her row in the other untouched.
  put(QStringLiteral("TOVUserGroupUser"), admins, "TOVUser", a);
  put(QStringLiteral("TOVUserGroupUser"), others, "TOVUser", a);
  auto adminGroup = owner(admins, 32);
  try {
    rel_->UpdateUserRelations(adminGroup.get(), {0}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann");
    FAIL() << "an administrators' group was emptied";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.code(), kLastAdministrator);
  }
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVUserGroupUser WHERE Folder = ?"), {admins}), QVariantList{a});
  // Refused before the transaction begins, so there is neither a changed row nor a log entry.
  EXPECT_EQ(logs(kRelationsChanged), 0);

  // A list that names a member is not empty, whatever its first element.
  rel_->UpdateUserRelations(adminGroup.get(), {0, b}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann");
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVUserGroupUser WHERE Folder = ?"), {admins}), QVariantList{b});
  auto otherGroup = owner(others, 32);
  rel_->UpdateUserRelations(otherGroup.get(), {0}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann");
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVUserGroupUser"), QStringLiteral("Folder = ?"), {others}), 0);
}

// Whatever fails, the relation is as it was: nothing cleared, nothing appended, nothing logged.
TEST_P(Relations, AFailedUpdateLeavesTheOldRelationWhole) {
  const int g = group(QStringLiteral("Team"), false);
  const int a = user(QStringLiteral("Ada")), b = user(QStringLiteral("Bea"));
  put(QStringLiteral("TOVUserGroupUser"), g, "TOVUser", a);
  const int h = handbook(QStringLiteral("Manual"));
  put(QStringLiteral("TOVHandbookUser"), h, "TOVUser", a);
  auto team = owner(g, 32);
  auto manual = owner(h, 51);
  // A number that no row in this test has. It serves as a missing user and, further down, as a
  // missing group.
  const int noUser = 98765;
  // A failing update and the error expected from it. With code 0 only the exception itself is
  // required, because the number for a refused insert belongs to the engine.
  struct Case {
    const char* what;
    std::function<void()> update;
    int code;  // 0: an engine error
  };
  // The first case is the one that needs the rollback: Bea is a user, so the checks pass, the old
  // rows are cleared and one insert succeeds before the second fails. The others are refused
  // before the transaction begins. Two of them pass table names, which are no registered queries.
  const std::vector<Case> cases{
      {"a member twice (the second insert fails)",
       [&] { rel_->UpdateUserRelations(team.get(), {b, b}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann"); }, 0},
      {"a member who is no user",
       [&] { rel_->UpdateUserRelations(team.get(), {b, noUser}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann"); },
       kInvalidValue},
      {"a clear query the registry does not know",
       [&] { rel_->UpdateUserRelations(team.get(), {b}, QStringLiteral("TOVUserGroupUser"), rows("UserGroupUser"), "ann", "Ann"); },
       kNoSuchQuery},
      {"a rows query the registry does not know",
       [&] { rel_->UpdateUserRelations(team.get(), {b}, clear("UserGroupUser"), QStringLiteral("TOVUser"), "ann", "Ann"); },
       kNoSuchQuery},
      {"a group that does not exist",
       [&] {
         auto nobody = owner(noUser, 32);
         rel_->UpdateUserRelations(nobody.get(), {b}, clear("UserGroupUser"), rows("UserGroupUser"), "ann", "Ann");
       },
       kInvalidValue},
      {"a new reader who is no user",
       [&] {
         // Ada is in the old list only, so this update would also remove her. The refusal of the
         // new reader has to come first and leave her row in place. Mail is requested, so a notice
         // sent too early would be noticed.
         rel_->UpdateHandbookUserRelations(manual.get(), {noUser}, {a}, QString(), rows("HandbookUser"), "ann", "Ann",
                                           true, false, smtp());
       },
       kInvalidValue},
  };
  for (const Case& c : cases) {
    try {
      // The cases run one after another on the same rows, so each has to leave them as it found
      // them for the next one to start right.
      c.update();
      ADD_FAILURE() << c.what << ": no error";
    } catch (const com::Error& e) {
      if (c.code) {
        EXPECT_EQ(e.code(), c.code) << c.what;
      }
    }
    // Both relations are checked after every case, though each case aims at one of them.
    EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVUserGroupUser WHERE Folder = ?"), {g}), QVariantList{a}) << c.what;
    EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVHandbookUser WHERE Folder = ?"), {h}), QVariantList{a}) << c.what;
  }
  EXPECT_EQ(logs(kRelationsChanged), 0);
  // One case asks for mail and fails, so a single message here would mean a notice went out
  // without a committed change.
  EXPECT_TRUE(newMails().isEmpty());
}

// --- Handbooks: reading marks and reader notices ---

Relations::TwoHandbooks Relations::twoHandbooks() {
  // Document 3 is left unread, which keeps it out of all checks on marks. The documents are bare
  // numbers without rows in TOVDocument.
  const int a = handbook(QStringLiteral("A")), b = handbook(QStringLiteral("B"));
  const int both = user(QStringLiteral("Both")), onlyA = user(QStringLiteral("Only A"));
  for (const int doc : {1, 2, 3}) put(QStringLiteral("TOVHandbookDocument"), a, "Document", doc);
  put(QStringLiteral("TOVHandbookDocument"), b, "Document", 2);
  put(QStringLiteral("TOVHandbookUser"), a, "TOVUser", both);
  put(QStringLiteral("TOVHandbookUser"), a, "TOVUser", onlyA);
  put(QStringLiteral("TOVHandbookUser"), b, "TOVUser", both);
  // Gives four marks: documents 1 and 2 for each of the two readers.
  for (const int reader : {both, onlyA})
    for (const int doc : {1, 2}) mark(doc, reader);
  return {a, b, both, onlyA};
}

TEST_P(Relations, ARemovedReaderKeepsOnlyTheMarksAnotherHandbookJustifies) {
  const auto [a, b, both, onlyA] = twoHandbooks();
  auto o = owner(a, 51);
  // The new list is empty and the old one names both readers, so both are removed. The empty clear
  // query name is accepted because this update works on the difference of the lists.
  rel_->UpdateHandbookUserRelations(o.get(), {0}, {both, onlyA}, QString(), rows("HandbookUser"), "ann", "Ann", false,
                                    false);
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookUser"), QStringLiteral("Folder = ?"), {a}), 0);
  // Document 2 is also in handbook B, which this reader still reads, so that mark stays. Document
  // 1 was reachable through A alone, so its mark goes.
  EXPECT_EQ(numbers(QStringLiteral("SELECT Document FROM TOVHandbookDocumentUser WHERE TOVUser = ?"), {both}), QVariantList{2});
  // This reader had no other handbook, so both marks go, including the one for document 2 that B
  // still holds.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookDocumentUser"), QStringLiteral("TOVUser = ?"), {onlyA}), 0);

  // Identical lists: nothing appended, nothing deleted, still a change of relations.
  auto ownerB = owner(b, 51);
  rel_->UpdateHandbookUserRelations(ownerB.get(), {both}, {both}, QString(), rows("HandbookUser"), "ann", "Ann", false,
                                    false);
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVHandbookUser WHERE Folder = ?"), {b}), QVariantList{both});
  EXPECT_EQ(numbers(QStringLiteral("SELECT Document FROM TOVHandbookDocumentUser WHERE TOVUser = ?"), {both}), QVariantList{2});
  // One entry for the update that removed two readers and one for the update that changed nothing.
  EXPECT_EQ(logs(kRelationsChanged), 2);
}

TEST_P(Relations, ARemovedDocumentKeepsTheMarksOfReadersWhoStillReachIt) {
  // The names b and onlyA are not used below, and the attribute keeps the compiler from warning
  // about them.
  [[maybe_unused]] const auto [a, b, both, onlyA] = twoHandbooks();
  auto o = owner(a);
  // Documents 1 and 2 leave and 3 stays. Mail is switched on, so the empty mailbox at the end
  // comes from there being no added document and not from the flag.
  rel_->UpdateDocumentRelationsRequiredReading(o.get(), {3}, {1, 2, 3}, clear("HandbookDocument"), rows("HandbookDocument"),
                                               "ann", "Ann", true, false, smtp());
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookDocumentUser"), QStringLiteral("Document = 1")), 0);
  // Handbook B still holds document 2 and is read by one of the two readers, who keeps the mark.
  // The other reached it through A alone and loses it.
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVHandbookDocumentUser WHERE Document = 2")), QVariantList{both});
  EXPECT_TRUE(newMails().isEmpty());  // documents went, none came: nobody is told
}

// A handbook holds a document by its Parent, and a mark names the row that was signed: here
// version 2 of document D. A reader who leaves the handbook (still reading another one), or
// whose handbook lets D go, loses that mark; a reader who still reaches D keeps hers.
TEST_P(Relations, MarksOfALaterVersionFollowTheDocumentOfTheHandbook) {
  const int first = servertest::insert(cs(), QStringLiteral("TOVDocument"), {{"Folder", 1}, {"Id", "D1"}, {"Version", 1}, {"Stage", 2}});
  // The first version names itself as Parent. Its number is known only after the insert, so this
  // takes a second statement.
  ado::Connection(cs()).Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {first, first});
  const int second = servertest::insert(cs(), QStringLiteral("TOVDocument"),
                                        {{"Folder", 1}, {"Id", "D1"}, {"Version", 2}, {"Stage", 2}, {"Parent", first}});
  // A and C hold D, B another document; the leaver reads A and B, the reader A, the other C.
  const int a = handbook(QStringLiteral("A")), b = handbook(QStringLiteral("B")), c = handbook(QStringLiteral("C"));
  const int leaver = user(QStringLiteral("Leaver")), reader = user(QStringLiteral("Reader")), other = user(QStringLiteral("Other"));
  put(QStringLiteral("TOVHandbookDocument"), a, "Document", first);
  // A number that belongs to neither version, so that handbook B gives its readers no way to D.
  put(QStringLiteral("TOVHandbookDocument"), b, "Document", second + 100);
  put(QStringLiteral("TOVHandbookDocument"), c, "Document", first);
  for (const int u : {leaver, reader}) put(QStringLiteral("TOVHandbookUser"), a, "TOVUser", u);
  put(QStringLiteral("TOVHandbookUser"), b, "TOVUser", leaver);
  put(QStringLiteral("TOVHandbookUser"), c, "TOVUser", other);
  // All marks are on the second version, while the handbooks name the first. Comparing the two
  // numbers directly would find no match; they meet only through Parent.
  for (const int u : {leaver, reader, other}) mark(second, u);
  const auto marked = [&] {
    return numbers(QStringLiteral("SELECT TOVUser FROM TOVHandbookDocumentUser WHERE Document = ? ORDER BY TOVUser"), {second});
  };

  auto ownerA = owner(a, 51);
  // The leaver still reads B, but B does not hold D, so reading some other handbook is not enough
  // to keep the mark.
  rel_->UpdateHandbookUserRelations(ownerA.get(), {reader}, {leaver, reader}, QString(), rows("HandbookUser"), "ann", "Ann",
                                    false, false);
  EXPECT_EQ(marked(), (QVariantList{reader, other}));

  auto docsA = owner(a);
  // The reader has A alone, so the mark goes with the document. The third user reaches D through C
  // and is not affected by a change to A.
  rel_->UpdateDocumentRelationsRequiredReading(docsA.get(), {0}, {first}, clear("HandbookDocument"), rows("HandbookDocument"),
                                               "ann", "Ann", false, false, smtp());
  EXPECT_EQ(marked(), QVariantList{other});

  // C lets it go too: no handbook holds D, and no mark of any of its rows stays.
  mark(first, other);
  auto docsC = owner(c);
  rel_->UpdateDocumentRelationsRequiredReading(docsC.get(), {0}, {first}, clear("HandbookDocument"), rows("HandbookDocument"),
                                               "ann", "Ann", false, false, smtp());
  // Counts without a condition, so a mark left on either version by any reader would fail it.
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookDocumentUser")), 0);
}

TEST_P(Relations, NewDocumentsUnderRequiredReadingMailEachReaderOnce) {
  const int h = handbook(QStringLiteral("Safety"));
  // The ampersand in the name shows whether names are escaped when they are put into the HTML
  // text.
  const int ann = user(QStringLiteral("Ann & Co"), QStringLiteral("ann@example.org"));
  const int bob = user(QStringLiteral("Bob"), QStringLiteral("bob@example.org"));
  const int cid = user(QStringLiteral("Cid"));  // no address
  for (const int reader : {ann, bob, cid}) put(QStringLiteral("TOVHandbookUser"), h, "TOVUser", reader);
  put(QStringLiteral("TOVHandbookDocument"), h, "Document", 1);

  auto o = owner(h);
  // Documents 2 and 3 are new and 1 is kept. Two additions must still give each reader a single
  // mail.
  rel_->UpdateDocumentRelationsRequiredReading(o.get(), {1, 2, 3}, {1}, clear("HandbookDocument"), rows("HandbookDocument"),
                                               "ann", "Ann", true, false, smtp());
  EXPECT_EQ(servertest::count(cs(), QStringLiteral("TOVHandbookDocument"), QStringLiteral("Folder = ?"), {h}), 3);
  const auto mails = newMails();
  // Three readers but two mails, as the third has no address. The order checked below is the one
  // in which the readers were entered.
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ann@example.org")});
  EXPECT_EQ(mails[1].recipients, QStringList{QStringLiteral("bob@example.org")});
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/html"));
  // The template has a space after the full stop where the received text has a line break. Both
  // forms of line ending are accepted.
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("Dear Ann &amp; Co.\r\nDocuments")) ||
              mails[0].body.contains(QStringLiteral("Dear Ann &amp; Co.\nDocuments")))
      << mails[0].body.toStdString();
  // The two delivered mails are logged in folder 1 and the reader without an address in folder 2,
  // so a failed notice leaves a trace without failing the update.
  EXPECT_EQ(logs(kRequiredReadingMail, 1), 2);
  EXPECT_EQ(logs(kRequiredReadingMail, 2), 1);
  EXPECT_EQ(logs(kRelationsChanged), 1);
}

TEST_P(Relations, ANewReaderIsAppendedAndMailed) {
  const int h = handbook(QStringLiteral("Safety"));
  const int old = user(QStringLiteral("Old"), QStringLiteral("old@example.org"));
  const int fresh = user(QStringLiteral("Fresh"), QStringLiteral("fresh@example.org"));
  put(QStringLiteral("TOVHandbookUser"), h, "TOVUser", old);
  auto o = owner(h, 51);
  // Both kinds of notice are requested. The old reader is in both lists and so counts as not
  // added, gets no second row and receives no mail.
  rel_->UpdateHandbookUserRelations(o.get(), {old, fresh}, {old}, QString(), rows("HandbookUser"), "ann", "Ann", true, true,
                                    smtp());
  EXPECT_EQ(numbers(QStringLiteral("SELECT TOVUser FROM TOVHandbookUser WHERE Folder = ? ORDER BY TOVUser"), {h}),
            (QVariantList{old, fresh}));
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("fresh@example.org")});
  // Mail to a new reader is logged under 31, but the network message for the same reader under 30,
  // so the two kinds have to be counted apart.
  EXPECT_EQ(logs(kNewReaderMail, 1), 1);
  EXPECT_EQ(logs(kRequiredReadingMail, 2), 1);  // the network message cannot be delivered here
}

// --- Definitions and rows ---

TEST_P(Relations, DefinitionsOfADocumentModuleKeepTheirOwnPositionAndTheOthers) {
  // The definitions live in the settings database, which has a schema of its own, so this test
  // creates a second database on the same engine.
  fixture::Database appl(GetParam(), QStringLiteral("appl"));
  servertest::createDatabase(schema::Kind::Appl, appl.connectionString());
  ado::Connection(appl.connectionString()).Execute(QStringLiteral("DELETE FROM TOVRelationship"));  // only the rows below
  // Six rows for object type 16: positions 1 to 5 and one row whose position is Null.
  for (const QVariant& position : {QVariant(1), QVariant(2), QVariant(3), QVariant(4), QVariant(5), QVariant()})
    servertest::insert(appl.connectionString(), QStringLiteral("TOVRelationship"),
                       {{"Object", 16}, {"RelationPosition", position}, {"Caption", 100}});
  // A row of another object type. It would add another position 1 to the results if the filter on
  // Object were lost.
  servertest::insert(appl.connectionString(), QStringLiteral("TOVRelationship"), {{"Object", 1}, {"RelationPosition", 1}});
  // Keeps a Null position as an invalid variant, since toInt would turn it into 0. The
  // Relationships object is a temporary that is gone after the first part of the loop; the
  // recordset goes on without it.
  auto positions = [&](int module) {
    QVariantList out;
    for (ado::Recordset rs = TOVSRelationship::Relationships().View(16, appl.connectionString(), module); !rs.Eof();
         rs.MoveNext())
      out << (rs.value(QStringLiteral("RelationPosition")).isNull() ? QVariant() : QVariant(rs.value(QStringLiteral("RelationPosition")).toInt()));
    return out;
  };
  // Module 19 leaves out 1, 3 and 4, which gives 2 and 5. The row with the Null position is
  // missing as well, because a comparison with Null is not true in SQL.
  EXPECT_EQ(positions(19), (QVariantList{2, 5}));
  EXPECT_EQ(positions(17), (QVariantList{1, 5}));
  // Neither 0 nor 18 has an entry in the map, so no restriction is added and even the row without
  // a position is returned.
  EXPECT_EQ(positions(0).size(), 6);
  EXPECT_EQ(positions(18).size(), 6);

  // The caption of a definition, saved with the check that nobody changed it meanwhile.
  TOVSRelationship::Relationship definitions(session_);
  definitions.setConnectionString(appl.connectionString());
  QObject o;
  // A number of 0 asks Save for a new row, and the check of Modified is skipped. Save then writes
  // the row's number and the new stamp back into the object.
  o.setProperty("SeqNumber", 0);
  o.setProperty("Modified", com::Null());
  o.setProperty("Caption", 321);
  definitions.Save(&o);
  const int seq = o.property("SeqNumber").toInt();
  ASSERT_GT(seq, 0);
  // Stands for a change by someone else: the stored stamp now differs from the one the first Save
  // left in the object.
  servertest::scalar(appl.connectionString(), QStringLiteral("UPDATE TOVRelationship SET Modified = ? WHERE SeqNumber = ?"),
                     {QDateTime(QDate(2001, 1, 1), QTime(0, 0)), seq});
  o.setProperty("Caption", 999);
  // The stamps are compared before any value is set, so the caption read back below is still 321
  // and not 999.
  EXPECT_THROW(definitions.Save(&o), com::Error);
  EXPECT_EQ(servertest::scalar(appl.connectionString(), QStringLiteral("SELECT Caption FROM TOVRelationship WHERE SeqNumber = ?"),
                               {seq})
                .toInt(),
            321);
}

TEST_P(Relations, RelationRowsComeFromNamedQueriesOnly) {
  const int a = handbook(QStringLiteral("A")), b = handbook(QStringLiteral("B"));
  put(QStringLiteral("TOVHandbookDocument"), a, "Document", 1);
  put(QStringLiteral("TOVHandbookDocument"), b, "Document", 2);
  // Each handbook has one document. A count of one shows that the owner reached the query as its
  // parameter.
  EXPECT_EQ(rel_->View(a, rows("HandbookDocument")).RecordCount(), 1);
  EXPECT_EQ(rel_->View(a, QStringLiteral("View_DocShow_Actions")).RecordCount(), 0);  // a query without parameter
  // A table name, an unknown name and a text of two statements. Each is refused with the same
  // error because the name is looked up in the registry and not run as SQL.
  for (const QString& name : {QStringLiteral("TOVHandbookDocument"), QStringLiteral("No_Such_Query"),
                              QStringLiteral("TOVUser; DELETE FROM TOVUser")}) {
    try {
      rel_->View(a, name);
      ADD_FAILURE() << name.toStdString() << " was run";
    } catch (const com::Error& e) {
      EXPECT_EQ(e.code(), kNoSuchQuery) << name.toStdString();
    }
  }
  // A user's row never carries the password.
  const int u = user(QStringLiteral("Pat"));
  servertest::scalar(cs(), QStringLiteral("UPDATE TOVUser SET PassWord = 'hash' WHERE SeqNumber = ?"), {u});
  ado::Recordset row = rel_->FindUserRecordset(u, cs());
  ASSERT_EQ(row.RecordCount(), 1);
  // The column is still part of the row, so callers can ask for it, but its value has been
  // blanked.
  EXPECT_TRUE(row.value(QStringLiteral("PassWord")).isNull());
  // An unknown number gives an empty recordset and no error, so blanking has to cope with having
  // no row.
  EXPECT_EQ(rel_->FindUserRecordset(98765, cs()).RecordCount(), 0);
}

// Resolves stored queries as the installation does, except that the first resolution of
// `name` raises `error`: a failure on the way to the database at the first try.
class FirstTryFails {
 public:
  // The error is copied into the resolver, which is called long after the constructor's argument
  // is gone. The resolver also holds `this`, so the object has to live until its destructor has
  // put another one in place.
  FirstTryFails(const QString& name, const QString& sql, const com::Error& error) : name_(name), sql_(sql) {
    ado::setStoredQueryResolver([this, error](const ado::Connection& c, const QString& n) -> std::optional<QString> {
      // Queries with other names are resolved as usual, for the engine of the connection at hand.
      // The name is compared without regard to case.
      if (n.compare(name_, Qt::CaseInsensitive) != 0) return schema::NamedQueries::instance().statement(n, c.engine());
      // Set before the throw, so the next resolution of the name gets the SQL text. This lets a
      // test see whether a second attempt was made.
      if (!failed_) {
        failed_ = true;
        throw error;
      }
      return sql_;
    });
  }
  // Puts the fixture's resolver back (it sets itself again on every query it is given).
  ~FirstTryFails() { servertest::addQuery(name_, sql_); }

 private:
  QString name_, sql_;
  bool failed_ = false;
};

TEST_P(Relations, OnlyARefusedParameterFallsBackToTheQueryWithoutIt) {
  const int a = handbook(QStringLiteral("A")), b = handbook(QStringLiteral("B"));
  put(QStringLiteral("TOVHandbookDocument"), a, "Document", 1);
  put(QStringLiteral("TOVHandbookDocument"), b, "Document", 2);
  const QString owned = QStringLiteral("SELECT * FROM TOVHandbookDocument WHERE Folder = :Number");
  const QString all = QStringLiteral("SELECT * FROM TOVHandbookDocument");
  struct Case {
    const char* what;
    // The two query texts are declared before the cases, so the reference below this member stays
    // valid while they run.
    int error;        // raised at the first try
    const QString& sql;
    int rows;         // -1: the error reaches the caller
  };
  // Only the first case may try again, and it then sees the documents of both handbooks, hence 2.
  // In the other two a second attempt would find a working resolver, so a wrong fallback could not
  // hide behind the first error.
  const Case cases[] = {
      {"a refused parameter", ado::err::InvalidArgument, all, 2},
      {"a locked database", ado::err::Locked, owned, -1},
      {"a lost connection", ado::err::ConnectionFailed, owned, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Made anew in each round, so the failure is armed again; its destructor restores the usual
    // resolver before the next round starts.
    FirstTryFails flaky(QStringLiteral("View_Flaky_Relations"), c.sql, ado::err::make(c.error, QString::fromUtf8(c.what)));
    try {
      EXPECT_EQ(rel_->View(a, QStringLiteral("View_Flaky_Relations")).RecordCount(), c.rows);
    } catch (const com::Error& e) {
      // Reaching this point is right only for the cases marked -1. The next check makes sure that
      // the error is the one raised at first, not another one from a second attempt.
      EXPECT_EQ(c.rows, -1) << e.description().toStdString();
      EXPECT_TRUE(ado::err::is(e, c.error)) << e.code();
    }
  }
}

// Parameterized tests do not run until the suite is instantiated, so without this line none of the
// tests above would be executed.
SORVANI_INSTANTIATE_ENGINES(Relations);

}  // namespace

#include "relationship_tests.moc"
