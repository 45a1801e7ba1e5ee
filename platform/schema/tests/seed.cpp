// The rows of the tests' data database.
#include "seed.h"

#include "platform/com/variant.h"

namespace seed {
namespace {

// One moment for every row, so that two databases seeded one after the other hold the same values.
QDateTime seedTime() {
  // The static is set on the first call and keeps that value for the rest of the process, whatever
  // number of databases is seeded.
  static const QDateTime t = com::now();
  return t;
}
// Midnight at the start of the seed day, for values that must sit exactly on a day boundary.
QDateTime today() { return QDateTime(seedTime().date(), QTime(0, 0)); }
// Keeps the time of day of the seed moment, so daysAgo(1) is exactly one calendar day earlier and
// not midnight.
QDateTime daysAgo(int n) { return seedTime().addDays(-n); }

// Inserts one version of a document. Versions of the same document share the parent, which is the
// number of the first version: 10, 11 and 12 all have parent 10. Name and both description texts
// are built from the id, so all versions of P-1 carry the same texts.
void doc(ado::Connection& c, int seq, int parent, int folder, const char* id, int version, int stage, const QVariant& validFrom,
         int type = 0) {
  // The fourteen placeholders are filled by position, so a column added here needs its value at
  // the same place in the list. Approved is derived as one day before ValidFrom: document 20,
  // valid in two days, is approved as of tomorrow. A null ValidFrom gives a null Approved, as the
  // draft 12 needs.
  c.Execute(QStringLiteral("INSERT INTO TOVDocument (SeqNumber, Parent, Folder, Id, Name, Version, Issue, Stage, Status, ValidFrom, "
                           "Approved, DocumentType, DocumentIcon, Description, DescriptionText, Created, CreatedBy, Modified, ModifiedBy) "
                           "VALUES (?, ?, ?, ?, ?, ?, 0, ?, 0, ?, ?, ?, 61, ?, ?, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
            {seq, parent, folder, QString::fromLatin1(id), QStringLiteral("Document %1").arg(id), version, stage, validFrom,
             validFrom.isNull() ? validFrom : QVariant(validFrom.toDateTime().addDays(-1)), type,
             QStringLiteral("<p>Text of %1</p>").arg(id), QStringLiteral("Text of %1").arg(id), daysAgo(200), daysAgo(1)});
}

}  // namespace

// Expects a data database that has just been created, because most rows use fixed numbers and
// later rows refer to them. All rows go in under one transaction, which is committed only after
// the last insert. The tests count on these exact rows, so a change here can shift their expected
// numbers.
void data(const QString& connectionString) {
  ado::Connection c(connectionString);
  c.BeginTrans();
  const QDateTime now = seedTime();
  // The names hold letters outside ASCII, so a text damaged on its way in or out shows up in a
  // comparison. Anna has neither password nor e-mail, which gives the tests a user with nulls in
  // both.
  c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot, Email) VALUES "
                           "(2, 1, 'jens', 'Jens Ærø', 'hash', 1, 'jens@example.org'), (3, 1, 'anna', 'Anna Õun', NULL, 0, NULL)"));
  c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, 2), (2, 3)"));
  c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, 0, 17, 3)"));
  c.Execute(QStringLiteral("INSERT INTO TOVRoleFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Roles')"));
  c.Execute(QStringLiteral("INSERT INTO TOVRole (SeqNumber, Folder, Id, Name) VALUES (1, 1, 'R1', 'Auditor'), (2, 1, 'R2', 'Buyer'), (3, 1, 'R3', 'Clerk')"));
  // Role 1 is held by both users, and user 2 has user 3 as substitute there. Role 2 is held by
  // user 2 alone, and role 3 by nobody, so queries meet a role without users too.
  c.Execute(QStringLiteral("INSERT INTO TOVRoleUser (Role, TOVUser, Substitute) VALUES (2, 2, 0), (1, 2, 3), (1, 3, 0)"));
  c.Execute(QStringLiteral("INSERT INTO TOVQualificationFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Skills')"));
  c.Execute(QStringLiteral("INSERT INTO TOVQualification (SeqNumber, Folder, Id, Name) VALUES (1, 1, 'Q1', 'Welding'), (2, 1, 'Q2', 'Forklift')"));
  // Qualification 1 gets both users and, below, two roles; qualification 2 stays without either.
  c.Execute(QStringLiteral("INSERT INTO TOVQualificationUser (Qualification, TOVUser) VALUES (1, 2), (1, 3)"));
  c.Execute(QStringLiteral("INSERT INTO TOVQualificationRole (Qualification, Role) VALUES (1, 1), (1, 2)"));
  c.Execute(QStringLiteral("INSERT INTO TOVWordlistFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Words')"));
  c.Execute(QStringLiteral("INSERT INTO TOVWordlist (SeqNumber, Folder, Id, Name) VALUES (1, 1, 'W1', 'Safety'), (2, 1, 'W2', 'Quality')"));
  c.Execute(QStringLiteral("INSERT INTO TOVRequirementFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Standards')"));
  c.Execute(QStringLiteral("INSERT INTO TOVRequirement (SeqNumber, Folder, Id, Name) VALUES (1, 1, 'ISO', 'ISO 9001')"));
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType) VALUES (3, 1, 'Procedures', 0)"));
  // Stages 4, 2 and 1 are the historic, the valid and the draft version of P-1. Only the draft has
  // no date from which it is valid.
  doc(c, 10, 10, 3, "P-1", 1, 4, QVariant(daysAgo(100)));
  doc(c, 11, 10, 3, "P-1", 2, 2, QVariant(daysAgo(10)));
  doc(c, 12, 10, 3, "P-1", 3, 1, com::Null());
  // This document has the stage of a valid one but a date in the future, so a query that looks at
  // the stage alone would wrongly return it.
  doc(c, 20, 20, 3, "P-2", 1, 2, QVariant(today().addDays(2)));
  // Valid from midnight of the seed day: the edge case where the date is today itself.
  doc(c, 21, 21, 3, "P-3", 1, 2, QVariant(today()));
  doc(c, 30, 30, 2, "F-1", 1, 2, QVariant(daysAgo(5)), 1);
  doc(c, 31, 31, 2, "D-1", 1, 2, QVariant(daysAgo(5)), 2);
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentReference (DocumentFrom, DocumentTo, FolderTo) VALUES (11, 21, 3), (12, 21, 3)"));
  // The actions fall three and four days after the seed moment, each with another responsible
  // user.
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentAction (Document, Action, ActionDate, ActionResp, Description) VALUES (11, 'Check', ?, 2, 'x'), (11, 'Sign', ?, 3, 'y')"),
            {now.addDays(3), now.addDays(4)});
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentDate, TOVUser) VALUES (11, 'Fine', ?, 2)"), {today()});
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentComment (Document, Comment, CommentDate, TOVUser) VALUES (21, 'Late', ?, 3)"), {today()});
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentWordlist (Document, Word) VALUES (11, 1), (11, 2), (12, 3)"));
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentRequirement (Document, Requirement) VALUES (11, 1), (10, 1)"));
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, TOVUser, ApproveStatus, SystemApprover) VALUES (12, 2, 0, 0), (12, 3, 2, 1)"));
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (11, 2, ?), (11, 3, ?)"), {now, now});
  c.Execute(QStringLiteral("INSERT INTO TOVHandbookFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Handbook')"));
  // The handbook lists P-1 by number 10, although its valid version is 11. Of the three entries,
  // 20 is not valid yet, so a view of valid handbook documents has two rows. The positions put 21
  // before 20, so order by position differs from order by number.
  c.Execute(QStringLiteral("INSERT INTO TOVHandbookDocument (SeqNumber, Folder, Document, Position) VALUES (1, 1, 10, 1), (2, 1, 21, 2), (3, 1, 20, 3)"));
  c.Execute(QStringLiteral("INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (1, 2), (1, 3)"));
  // Both users read the handbook, but only user 2 has signed off version 11, which leaves user 3
  // as the open case.
  c.Execute(QStringLiteral("INSERT INTO TOVHandbookDocumentUser (Document, TOVUser, ReadDate) VALUES (11, 2, ?)"), {now});
  c.Execute(QStringLiteral("INSERT INTO TOVMyFavorites (Document, TOVUser) VALUES (10, 2), (21, 2)"));
  c.Execute(QStringLiteral("INSERT INTO TOVWorkflowStep (SeqNumber, Document, Name, Step) VALUES (1, 30, 'Submit', 1)"));
  c.Execute(QStringLiteral("INSERT INTO TOVWorkflowStepUser (WorkflowStep, TOVUser) VALUES (1, 2)"));
  c.Execute(QStringLiteral("INSERT INTO TOVWorkflowStepUserGroup (WorkflowStep, UserGroup) VALUES (1, 2)"));
  c.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Width, Position) VALUES (31, 1, 1, 5, 0), (31, 2, 0, 5, 1)"));
  c.Execute(QStringLiteral("INSERT INTO TOVNewsFolder (SeqNumber, Folder, Name) VALUES (1, 0, 'Intranet')"));
  // The news rows are given no number, so the read marks below have to look it up by headline.
  // Each user has read one of the two.
  c.Execute(QStringLiteral("INSERT INTO TOVNews (Folder, Headline, Priority, TOVLanguage) VALUES (1, 'Audit', 1, 5000), (1, 'Party', 2, 5000)"));
  c.Execute(QStringLiteral("INSERT INTO TOVNewsUser (TOVNews, TOVUser, ReadDate) SELECT SeqNumber, 2, ? FROM TOVNews WHERE Headline = 'Audit'"), {now});
  c.Execute(QStringLiteral("INSERT INTO TOVNewsUser (TOVNews, TOVUser, ReadDate) SELECT SeqNumber, 3, ? FROM TOVNews WHERE Headline = 'Party'"), {now});
  // Ages of 0, 1, 800, 1600 and 4000 days, so that limits of different lengths each cut the list
  // elsewhere. The fourth row also differs in folder, object type, object and operation.
  c.Execute(QStringLiteral("INSERT INTO TOVLog (Folder, ObjectString, ObjectType, Object, OperationDate, OperatedBy, Operation) VALUES "
                           "(1, 'a', 16, 11, ?, '1 - Admin', 1), (1, 'b', 16, 11, ?, '1 - Admin', 1), (1, 'c', 16, 11, ?, '1 - Admin', 1), "
                           "(2, 'd', 1, 2, ?, '1 - Admin', 25), (1, 'e', 16, 11, ?, '1 - Admin', 1)"),
            {now, daysAgo(1), daysAgo(800), daysAgo(1600), daysAgo(4000)});
  c.CommitTrans();
  c.Close();
}

// Settings for the same user numbers 2 and 3 that data() inserts, but written to the application
// database. It is one statement, so no transaction is opened. User 3 has an empty style name, not
// a null one.
void appl(const QString& connectionString) {
  ado::Connection c(connectionString);
  c.Execute(QStringLiteral("INSERT INTO TOVUserSetting (TOVUser, Language, CSS) VALUES (2, 2, 'blue'), (3, 6, '')"));
  c.Close();
}

}  // namespace seed
