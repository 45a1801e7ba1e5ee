// The registration folders of the web viewer's tests.
#include "Source/Web/tests/registration_fixture.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

namespace webtest {

namespace {

// The incident form as the form designer writes it: fields named after the data structure's
// fields with their step, required and number marks, a date field with today's date on a
// double click and a calendar button, and a field of each approval step.
const char* const kIncidentForm = R"form(<html><head><title>Incident report</title></head><body>
<h2>Incident report</h2>
<table border="0" cellpadding="4">
<tr><td>Title</td><td><input type="text" id="Title" name="Title" title="Title" size="40" step="1" required="True"></td></tr>
<tr><td>Cost</td><td><input type="text" id="Cost" name="Cost" title="Cost" size="10" step="1" datatype="3"></td></tr>
<tr><td>People involved</td><td><input type="text" id="People" name="People" title="People involved" size="5" step="1" datatype="2"></td></tr>
<tr><td>Date of the incident</td><td><input type="text" id="IncidentDate" name="IncidentDate" title="Date of the incident" size="12" step="1" ondblclick="InsertToday(this)">
 <input type="button" id="TodayButton" value="Today" step="1" onclick="InsertToday(document.all.IncidentDate)">
 <img id="CalendarButton" src="resources/calendar.gif" alt="Calendar" onclick="popUpCalendar(this, document.all.IncidentDate, 'dd/mm/yyyy', 0, 0)"></td></tr>
<tr><td>Severity</td><td><select id="Severity" name="Severity" title="Severity" step="1" required="True"><option>Low</option><option>Medium</option><option>High</option></select></td></tr>
<tr><td>What happened</td><td><textarea id="Description" name="Description" title="What happened" rows="4" cols="50" step="1"></textarea></td></tr>
<tr><td>Quality review</td><td><textarea id="Review" name="Review" title="Quality review" rows="3" cols="50" step="2"></textarea></td></tr>
<tr><td>Closing remark</td><td><input type="text" id="Closing" name="Closing" title="Closing remark" size="40" step="3"></td></tr>
</table>
</body></html>)form";

// The audit form, saved by an old editor in Windows-1252 ("Bemærkning").
const QByteArray kAuditForm = QByteArray(
    "<html><body><h2>Audit</h2><p>Bem\xe6rkning: <input type=\"text\" id=\"Finding\" name=\"Finding\" step=\"1\"></p>"
    "</body></html>");

using Field = FixtureField;

// Expects an INSERT of one row without a RETURNING clause of its own, as it appends one to get the
// new record number. The values are bound to the question marks in order.
int insert(ado::Connection& c, const QString& sql, const QVariantList& values) {
  return c.ExecuteScalar(sql + QStringLiteral(" RETURNING SeqNumber"), values).toInt();
}

}  // namespace

int addFixtureUser(ado::Connection& c, const QString& id, const QString& name, int group) {
  // The number is chosen here instead of by the database: with 7 as the highest number, the new
  // user gets 8. The membership below then uses the same number.
  const int number = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
  c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot, Email) "
                           "VALUES (?, 1, ?, ?, ?, 1, ?)"),
            {number, id, name, security::hashPassword(id + QStringLiteral("-pw")), id + QStringLiteral("@example.org")});
  // Folder holds the group here, not a user folder as in the row above.
  c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, number});
  return number;
}

// Both special flags, Admin and RegistrationTesters, are 0, so what the members may do comes from
// the rights rows added below and not from a flag on the group.
int addReaderGroup(ado::Connection& c, const QString& name) {
  const int group = insert(c,
                           QStringLiteral("INSERT INTO TOVUserGroupFolder (Folder, Name, Admin, RegistrationTesters) "
                                          "VALUES (0, ?, 0, 0)"),
                           {name});
  // One rights row for each module. Folder is the group and FolderOrNot is 1, so the right is
  // given to the group and not to a single user.
  for (int module : {21, 27})
    c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) "
                             "VALUES (?, 1, 0, 1, ?)"),
              {group, module});
  return group;
}

// Fills the session directly with the values of user 1, Admin, without a logon. The data
// connection comes from the caller and the other three are derived from the prefix. It has to run
// before makeRegistrationFolder, which creates its objects with this session.
void adminSession(com::Session& session, const QString& prefix, const QString& data, const QString& dataFolder) {
  com::LogonValues v;
  v.connectionString = data;
  v.applConnectionString = schema::systemConnectionString(prefix, schema::Kind::Appl);
  v.applicationsConnectionString = schema::systemConnectionString(prefix, schema::Kind::Applications);
  v.databasesConnectionString = schema::systemConnectionString(prefix, schema::Kind::Databases);
  v.dataPath = dataFolder;
  v.currentUserNumber = 1;
  v.currentUserId = QStringLiteral("Admin");
  v.currentUserName = QStringLiteral("Admin");
  v.languageId = 5000;
  session.setAll(v);
}

// Builds a folder in the order its parts depend on each other: the folder, the form document and
// its file, the data structure with its fields, and last the approval that makes the table. The
// result holds the record numbers and the table's name. A file that cannot be written or a
// structure that cannot be read throws com::Error, and the rows inserted until then are not
// removed here.
FixtureFolder makeRegistrationFolder(ado::Connection& c, com::Session& session, const QString& documentsFolder,
                                     const QString& name, const QString& description, const QString& file,
                                     const QByteArray& markup, const std::vector<FixtureField>& fields, int folderType) {
  FixtureFolder m;
  // Ten days back, so the form and the structure are already approved and valid when a test uses
  // them today.
  const QDateTime past = QDateTime::currentDateTime().addDays(-10);
  m.folder = insert(c,
                    QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, Enabled, "
                                   "ShowInViewer, Created, CreatedBy, Modified, ModifiedBy) VALUES (2, ?, ?, ?, 1, 1, ?, "
                                   "'Admin: Admin', ?, 'Admin: Admin')"),
                    {name, description, folderType, past, past});
  const QString stamp = QStringLiteral("Admin: Admin");
  // The id is the first three letters of the name in capitals plus a suffix: "Incidents" gives
  // "INC-F" for the form and "INC-D" for the data structure. The form has DocumentType 1 and goes
  // in at stage 2.
  m.form = insert(c,
                  QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                 "Master, Modified, ModifiedBy, Created, CreatedBy, Approved, ValidFrom, DocumentFile, "
                                 "DescriptionText) VALUES (?, ?, ?, 1, 1, 2, 0, 1, 0, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {m.folder, name.left(3).toUpper() + QStringLiteral("-F"), name + QStringLiteral(" form"), past, stamp, past,
                   stamp, past, past, file, QStringLiteral("The form of ") + name.toLower()});
  // A document's first version is its own parent. That takes a second statement, because the
  // number is known only after the insert.
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {m.form, m.form});
  QDir().mkpath(documentsFolder);
  QFile out(QDir(documentsFolder).filePath(file));
  // The markup is written byte for byte, so a form in Windows-1252 keeps its encoding. A short
  // write counts as a failure too.
  if (!out.open(QIODevice::WriteOnly) || out.write(markup) != markup.size())
    throw com::Error::runtime(75, QStringLiteral("The form file cannot be written"));

  // DocumentType 2 marks the data structure. It goes in at stage 1, unlike the form, because it is
  // approved through its own object further down.
  m.structure = insert(c,
                       QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, "
                                      "DocumentType, Master, Modified, ModifiedBy, Created, CreatedBy, Approved, ValidFrom) "
                                      "VALUES (?, ?, ?, 1, 1, 1, 0, 2, 0, ?, ?, ?, ?, ?, ?)"),
                       {m.folder, name.left(3).toUpper() + QStringLiteral("-D"), name + QStringLiteral(" data"), past, stamp,
                        past, stamp, past, past});
  c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {m.structure, m.structure});
  // Counts from 0, so the fields keep the order of the caller's list.
  int position = 0;
  for (const Field& f : fields) {
    const QString n = QString::fromLatin1(f.name);
    // Fields are shared by name between data structures, and 0 means that there is none yet. A
    // field that is found is used as it is: the type, caption and size in the caller's list then
    // have no effect.
    int field = c.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVField WHERE Name = ?"), {n}).toInt();
    if (field == 0)
      field = insert(c,
                     QStringLiteral("INSERT INTO TOVField (Folder, Id, Name, Caption, FieldType, SystemField, Enabled, "
                                    "Required, Size, Memo, FileUpload, ArrayIndex, ShowAsCombo, ExtendSystemField, Modified, "
                                    "Created, ModifiedBy, CreatedBy) VALUES (?, ?, ?, ?, ?, 0, 1, 0, ?, ?, ?, 1, 1, ?, ?, ?, ?, ?)"),
                     {f.type, n, n, QString::fromUtf8(f.caption), f.type, f.type == 1 ? QVariant(100) : QVariant(), f.memo,
                      f.upload, f.extends ? QVariant(QString::fromLatin1(f.extends)) : QVariant(), past, past, stamp, stamp});
    // Ties the field to this data structure. Whether it shows in the viewer is stored here and not
    // on the field, so two structures can share a field and differ in that.
    c.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, Position) "
                             "VALUES (?, ?, ?, 0, 100, ?)"),
              {m.structure, field, f.shown, position++});
  }
  // The desktop's approval of the data structure: the table and its views.
  std::unique_ptr<QObject> entry = com::create(QStringLiteral("TOVCDocument.ApplicationValid"), session);
  com::get(entry.get(), u"Views");
  std::unique_ptr<QObject> documents = com::create(QStringLiteral("TOVCDocument.Documents"), session);
  // The unique_ptr takes over the object found. It is checked before use, so a missing structure
  // gives a clear error instead of a call on null.
  std::unique_ptr<QObject> structure(com::toObject(com::call(documents.get(), u"FindObject", {m.structure})));
  if (!structure) throw com::Error::runtime(91, QStringLiteral("The data structure cannot be read"));
  // Has to come after the field rows, since the table is made from the fields the structure has at
  // this moment.
  com::call(structure.get(), u"Approve", {false, false});
  // The name is put together from the two numbers: folder 12 and structure 40 give
  // TOVRegistrationX12Y40. It must equal the name the approval gives the table, because the rows
  // are inserted through it.
  m.table = QStringLiteral("TOVRegistrationX%1Y%2").arg(m.folder).arg(m.structure);
  return m;
}

// Adds one step to the form's workflow. The number is the one that the step attributes of the
// form's inputs and JXStep in the registrations refer to. An empty approve or reject text is
// replaced by a standard sentence.
void addWorkflowStep(ado::Connection& c, int form, int number, const QString& name, bool showClosed, const QList<int>& users,
                     const QString& approveText, const QString& rejectText) {
  const int s = insert(c,
                       QStringLiteral("INSERT INTO TOVWorkflowStep (Document, Name, Description, Step, Appearance, "
                                      "ShowClosed, ShowAll, ApproveText, RejectText) VALUES (?, ?, ?, ?, 0, ?, 0, ?, ?)"),
                       {form, name, name, number, showClosed,
                        approveText.isEmpty() ? QStringLiteral("The registration is approved.") : approveText,
                        rejectText.isEmpty() ? QStringLiteral("The registration is rejected.") : rejectText});
  // One row for each user of the step; with an empty list the step has no users.
  for (int u : users) c.Execute(QStringLiteral("INSERT INTO TOVWorkflowStepUser (WorkflowStep, TOVUser) VALUES (?, ?)"), {s, u});
}

namespace {

using Made = FixtureFolder;

// Places the form file in the "documents" folder below the installation's data folder. Folder type
// 1 applies unless the caller says otherwise, as the machine folder does with 2.
Made makeFolder(ado::Connection& c, com::Session& session, const ConfiguredData& data, const QString& name,
                const QString& description, const QString& file, const QByteArray& markup, const std::vector<Field>& fields,
                int folderType = 1) {
  return makeRegistrationFolder(c, session, QDir(data.folder).filePath(QStringLiteral("documents")), name, description, file,
                                markup, fields, folderType);
}

// Leaves out the approve and reject texts, so the steps made here get the defaults of
// addWorkflowStep's declaration.
void step(ado::Connection& c, int form, int number, const QString& name, bool showClosed, const QList<int>& users) {
  addWorkflowStep(c, form, number, name, showClosed, users);
}

int addUser(ado::Connection& c, const QString& id, const QString& name, int group) { return addFixtureUser(c, id, name, group); }

}  // namespace

// Fills an installation with three registration folders, their workflows and rows, and returns the
// numbers the tests need. The order matters: users come before the steps that store their numbers,
// the session before the folders, and each folder before its rows, because its approval makes the
// table.
RegistrationFixture addRegistrationFolders(const QString& prefix) {
  RegistrationFixture f;
  const ConfiguredData data = configuredData(prefix);
  ado::Connection c(data.connectionString);

  // The staff may read the registrations (module 21, as the registrations module is asked).
  const int group = addReaderGroup(c, QStringLiteral("Quality staff"));
  // The three users share one group and so have the same rights; they differ only in the workflow
  // steps they are put in below.
  f.carol = addUser(c, QStringLiteral("carol"), QStringLiteral("Carol Creator"), group);
  f.arne = addUser(c, QStringLiteral("arne"), QStringLiteral("Arne Approver"), group);
  f.otto = addUser(c, QStringLiteral("otto"), QStringLiteral("Otto Outsider"), group);

  com::Session session;
  adminSession(session, prefix, data.connectionString, data.folder);

  // The field names must match the names of the form's inputs and the columns that the inserts
  // below write. Types 2 and 3 of People and Cost are the same numbers as the datatype marks in
  // the form.
  const Made incidents = makeFolder(c, session, data, QStringLiteral("Incidents"),
                                    QStringLiteral("Incidents and near misses"), QStringLiteral("incident report.htm"),
                                    QByteArray(kIncidentForm),
                                    {{"Title", "Title", 1, false, true},
                                     {"Cost", "", 3, false, true},
                                     {"People", "People involved", 2, false, false},
                                     {"IncidentDate", "Date of the incident", 4, false, true},
                                     {"Severity", "Severity", 5, false, true},
                                     {"Description", "What happened", 1, true, true},
                                     {"Review", "Quality review", 1, true, false},
                                     {"Closing", "Closing remark", 1, false, false}});
  f.folder = incidents.folder;
  f.form = incidents.form;
  f.structure = incidents.structure;
  f.table = incidents.table;
  // The three steps match step="1" to step="3" in the form: carol reports, arne reviews and user
  // 1, Admin, closes. otto is in none of them.
  step(c, f.form, 1, QStringLiteral("Report"), true, {f.carol});
  step(c, f.form, 2, QStringLiteral("Quality review"), false, {f.arne});
  step(c, f.form, 3, QStringLiteral("Closing"), false, {1});

  // The form goes in as raw bytes, so its \xe6 reaches the file as a single byte and not as UTF-8.
  const Made audits = makeFolder(c, session, data, QStringLiteral("Audits"), QStringLiteral("Internal audits"),
                                 QStringLiteral("audit.htm"), kAuditForm, {{"Finding", "Finding", 1, false, true}});
  f.auditFolder = audits.folder;
  f.auditForm = audits.form;
  f.auditStructure = audits.structure;
  f.auditTable = audits.table;
  // All three users share the only step, so otto takes part in this workflow although he has no
  // step in the incidents.
  step(c, f.auditForm, 1, QStringLiteral("Audit"), true, {f.carol, f.arne, f.otto});

  // A folder of dynamic registrations: each approved one can be continued by a new one.
  const Made dynamic = makeFolder(c, session, data, QStringLiteral("Machines"), QStringLiteral("Machine records"),
                                  QStringLiteral("machine.htm"),
                                  QByteArray("<html><body><h2>Machine</h2><p>Machine <input type=\"text\" id=\"Machine\" "
                                             "name=\"Machine\" step=\"1\" basicdata=\"1\"></p></body></html>"),
                                  {{"Machine", "Machine", 1, false, true}}, 2);
  f.dynamicFolder = dynamic.folder;
  f.dynamicForm = dynamic.form;
  f.dynamicStructure = dynamic.structure;
  step(c, f.dynamicForm, 1, QStringLiteral("Record"), true, {f.carol});
  // Both rows have step 1 and status 3 and the same JXDynamicParent, 100, which ties them together
  // as records of one machine. They are stored in this order, so dynamicRows[0] is the first
  // record. The table name goes in with arg(), because a bound value cannot stand for a table.
  for (const char* machine : {"Press 4, first record", "Press 4, second record"})
    f.dynamicRows.push_back(insert(c,
                                   QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, "
                                                  "JXCreatedBy, JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, "
                                                  "JXStatus, JXDynamicParent, JXDynamicApproved, Machine) VALUES (?, "
                                                  "'carol - Carol Creator', ?, 'carol - Carol Creator', ?, 1, 0, 0, 1, 3, 100, "
                                                  "1, ?)")
                                       .arg(dynamic.table),
                                   {f.dynamicForm, f.carol, f.carol, QString::fromLatin1(machine)}));

  // The rows, as the saves of the workflows left them.
  const QDateTime when(QDate(2026, 3, 2), QTime(9, 15));
  // Gives the text form of a user as the rows store it, "carol - Carol Creator". It has a dash
  // where the documents' stamp, "Admin: Admin", has a colon.
  const auto who = [&](int user) {
    return user == 1 ? QStringLiteral("Admin - Admin")
                     : c.ExecuteScalar(QStringLiteral("SELECT Id || ' - ' || Name FROM TOVUser WHERE SeqNumber = ?"), {user})
                           .toString();
  };
  // One registration in a given state of the workflow. In the rows below, status 0 goes with
  // drafts, 1 with those under way, 2 with the rejected one and 3 with the closed one. created,
  // submitted and responsible are user numbers, with 0 for nobody responsible.
  struct Row {
    const char* key;
    const char* parent;  // the key of the workflow's first row; null: the row itself
    // active is false for a row that a later one of the same workflow has replaced.
    bool active, draft;
    int status, step, created, submitted, responsible;
    const char* title;
  };
  // A parent must stand above the rows that name it, because the loop looks its number up by key:
  // "approvedStep2" before "approved". Those two are one workflow, the first row at step 2 and
  // inactive, the second at step 3 and active. The rejected row is back at step 1 with carol
  // responsible. The closed row's title is markup, which a page has to show as plain text.
  const Row rows[] = {
      {"awaiting", nullptr, true, false, 1, 2, f.carol, f.carol, 0, "Forklift collision in the warehouse"},
      {"approvedStep2", nullptr, false, false, 1, 2, f.carol, f.carol, 0, "Oil leak at press 4"},
      {"approved", "approvedStep2", true, false, 1, 3, f.carol, f.arne, 0, "Oil leak at press 4"},
      {"closed", nullptr, true, false, 3, 3, f.carol, 1, 0, "\"><script>alert(1)</script>"},
      {"rejected", nullptr, true, false, 2, 1, f.carol, f.arne, f.carol, "Missing guard on saw"},
      {"draft", nullptr, true, true, 0, 1, f.carol, f.carol, 0, "Slippery stairs (draft)"},
      {"adminDraft", nullptr, true, true, 0, 1, 1, 1, 0, "Broken window (draft)"},
  };
  // Makes the rows differ. The first, with n = 0, is submitted on 2 March 2026 and created the day
  // before, with workflow number 1, cost 12.5 and 1 person. The third, with n = 2, is submitted on
  // 4 March, with number 3, cost 37.5 and 3 persons. The incident date does not use n and is 27
  // February in all of them.
  int n = 0;
  for (const Row& r : rows) {
    // The form's id and name are written out and must agree with what makeRegistrationFolder
    // derives from "Incidents". Review and Closing are not among the columns, so they stay unset
    // even in the closed row.
    const int seq = insert(c,
                           QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXFormId, JXFormName, JXFormVersion, "
                                          "JXSubmittedBy, JXSubmittedDate, JXSubmittedBySeqNumber, JXCreatedBy, JXCreatedDate, "
                                          "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXResponsible, JXStatus, "
                                          "JXWorkflowNumber, JXDynamicApproved, JXDynamicParent, Title, Cost, People, "
                                          "IncidentDate, Severity, Description) VALUES (?, 'INC-F', 'Incidents form', 1, ?, ?, "
                                          "?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, 'Medium', ?)")
                               .arg(f.table),
                           {f.form, who(r.submitted), when.addDays(n), r.submitted, who(r.created), when.addDays(n - 1),
                            r.created, r.active, r.draft, r.step, r.responsible, r.status, n + 1,
                            QString::fromUtf8(r.title), 12.5 * (n + 1), n + 1, QDateTime(when.date().addDays(-3), QTime(0, 0)),
                            QStringLiteral("Reported on the web")});
    // A row that starts a workflow points to itself, which needs its number and so a second
    // statement. A later row gets the number of its first row: if "approvedStep2" became 2, the
    // parent of "approved" is 2. An unknown key makes at() throw.
    const int parent = r.parent ? f.rows.at(QString::fromLatin1(r.parent)) : seq;
    c.Execute(QStringLiteral("UPDATE %1 SET JXParent = ? WHERE SeqNumber = ?").arg(f.table), {parent, seq});
    // Stored under its key for the rows that follow and for the tests, which find a registration
    // by its state instead of its number.
    f.rows[QString::fromLatin1(r.key)] = seq;
    ++n;
  }
  // A finished audit that otto both created and submitted. It keeps JXParent 0, as the machine
  // rows do; only the incident rows get their parent set afterwards.
  f.auditRow = insert(c,
                      QStringLiteral("INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                                     "JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus, Finding) VALUES "
                                     "(?, 'otto - Otto Outsider', ?, 'otto - Otto Outsider', ?, 1, 0, 0, 1, 3, 'Audit finding')")
                          .arg(f.auditTable),
                      {f.auditForm, f.otto, f.otto});
  return f;
}

}  // namespace webtest
