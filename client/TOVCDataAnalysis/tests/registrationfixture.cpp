// The registration component's test fixture.
#include "client/TOVCDataAnalysis/tests/registrationfixture.h"

#include <QDateTime>

#include "client/TOVCUser/application.h"
#include "platform/adox/catalog.h"
#include "platform/com/registry.h"
#include "server/common/registrationviewsql.h"
#include "server/common/template/testing/datafixture.h"

namespace registrationtest {

// Builds one test database from the bottom up and then opens the client objects on it. Each step
// feeds the next: the folder's number goes into the table name, the table name into the view
// statements, and the views must be stored before the entry object reads them. The users come
// before the rows that name them. The helpers below turn a recordset or the built collection into
// a comma-separated text of SeqNumbers, so that a test can compare rows and order in one string.
void RegistrationTest::SetUp() {
  ClientTest::SetUp();
  // This return leaves only this function and app stays null, so a derived SetUp has to test app
  // before it relies on any row.
  if (IsSkipped() || !db().available()) return;
  // The registration component finds the user component by ProgID only; the tests load it.
  ASSERT_TRUE(TOVCUser::Application::staticMetaObject.className());
  folder = servertest::insert(cs(), "TOVDocumentFolder", {{"Folder", 0}, {"Name", "Complaints"}, {"FolderType", 1}});
  // A folder stored as number 12 gives the table TOVRegistrationX12Y45.
  table = QStringLiteral("TOVRegistrationX%1Y%2").arg(folder).arg(kDataStructure);
  ann = servertest::insert(cs(), "TOVUser", {{"Folder", 0}, {"Id", "ann"}, {"Name", "Ann Lee"}, {"EmployeeOrNot", true}});
  bob = servertest::insert(cs(), "TOVUser", {{"Folder", 0}, {"Id", "bob"}, {"Name", "Bob Dam"}, {"EmployeeOrNot", true}});
  // Extending JXUser is what makes the built list show a Handler number as a user text, such as
  // "ann - Ann Lee".
  servertest::insert(cs(), "TOVField", {{"Folder", 1}, {"Name", "Handler"}, {"FieldType", 2}, {"ExtendSystemField", "JXUser"}});

  adox::TableDef t{table, {}, {}};
  // The rows below are inserted without a SeqNumber, so the database numbers them. The tests
  // address rows as 1 to 10 and depend on that numbering.
  t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
  for (const char* c : {"JXParent", "JXStatus", "JXStep", "JXCreatedBySeqNumber", "JXSubmittedBySeqNumber",
                        "JXResponsible", "JXDynamicParent", "JXWorkflowNumber", "JXNotifyApprover", "Handler",
                        "JXFormSeqNumber"})
    t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
  for (const char* c : {"JXActive", "JXDraft"}) t.columns.push_back({QLatin1String(c), ado::adBoolean, 0, false, false, false});
  t.columns.push_back({QStringLiteral("JXCreatedDate"), ado::adDate, 0, true, false, {}});
  t.columns.push_back({QStringLiteral("JXSubmittedBy"), ado::adVarWChar, 100, true, false, {}});
  t.columns.push_back({QStringLiteral("Note"), ado::adVarWChar, 100, true, false, {}});
  t.columns.push_back({QStringLiteral("Attachment"), ado::adLongVarBinary, 0, true, false, {}});
  adox::Catalog(cs()).createTable(t);

  // An invalid QVariant stands for a database Null, which the tests tell apart from 0: row 1 has a
  // Null approver and row 2 has 0.
  const QVariant null;
  const int me = userNumber();
  // Parent, active, draft, status, step, created by, submitted by, responsible, chain, workflow
  // number, approver, handler, note.
  const std::vector<std::vector<QVariant>> data{
      {1, 1, 0, 1, 2, me, me, 0, null, 1, null, ann, "one"},
      {2, 1, 0, 1, 3, bob, bob, 0, null, 1, 0, null, "two"},
      {3, 1, 0, 1, 2, bob, bob, 0, null, 1, -999, bob, "three"},
      {4, 0, 0, 3, 2, bob, me, 0, null, 3, -ann, null, "four"},
      {4, 1, 0, 1, 3, bob, bob, 0, null, 3, ann, null, "five"},
      {6, 1, 0, 3, 2, me, bob, 0, 4710, 1, null, null, "six"},
      {7, 1, 0, 3, 2, bob, bob, 0, 4710, 1, null, null, "seven"},
      {8, 1, 1, 0, 1, me, me, 0, null, null, null, null, "eight"},
      {9, 1, 1, 0, 1, bob, bob, 0, null, 1, null, null, "nine"},
      {10, 1, 0, 2, 2, bob, me, me, null, 1, null, null, "ten"}};
  // Values and names are paired by index alone, so this list must keep the order of the data
  // columns. A row with fewer values than there are names would be read past its end.
  const QStringList names{"JXParent", "JXActive", "JXDraft", "JXStatus", "JXStep", "JXCreatedBySeqNumber",
                          "JXSubmittedBySeqNumber", "JXResponsible", "JXDynamicParent", "JXWorkflowNumber",
                          "JXNotifyApprover", "Handler", "Note"};
  // Each row is one day older than the row before it: row 1 is 30 days old and row 10 is 39. Row 5
  // is therefore older than row 4, which is why a list sorted by creation within workflow 4 gives
  // 5 before 4.
  QDateTime created = QDateTime::currentDateTime().addDays(-30);
  created.setTime(QTime(9, 0));
  for (std::size_t n = 0; n < data.size(); ++n) {
    servertest::Row row;
    for (int i = 0; i < names.size(); ++i) row.push_back({names[i], data[n][i]});
    row.push_back({"JXCreatedDate", created.addDays(-static_cast<int>(n))});
    row.push_back({"JXSubmittedBy", "Submitter " + QString::number(n + 1)});
    row.push_back({"JXFormSeqNumber", 0});
    // Slot 0 stays unused so that the index equals the row's number. The array has room for
    // exactly these ten rows and must grow with them.
    seq[n + 1] = servertest::insert(cs(), table, row);
  }

  namespace reg = server::registration;
  // Tests pick a view by this position, so the order of the kinds matters: 1 lists all
  // registrations, 2 the completed ones and 3 whole completed workflows.
  int position = 1;
  for (reg::ViewKind k : {reg::ViewKind::AllRegistrations, reg::ViewKind::CompletedRegistrations,
                          reg::ViewKind::CompletedWorkflows}) {
    servertest::insert(cs(), "TOVView", {{"ProgramFolder", kDataStructure}, {"TOVUser", 1}, {"ViewPosition", position},
                                         {"Name", QStringLiteral("V%1").arg(position)}, {"Caption", "View"},
                                         {"Viewer", false}, {"ObjectSQL", reg::viewObjectSql(k, table)}});
    ++position;
  }
  // The entry object is created by ProgID, while the list is built directly and has to be given
  // its folder by hand. Both work on the same session.
  app = com::createAs<TOVCDataAnalysis::Application>(QStringLiteral("TOVCDataAnalysis.Application"), session());
  app->views(folder, kDataStructure);
  list = std::make_unique<TOVCDataAnalysis::Registrations>(session());
  list->setFolder(folder);
}

// Reading starts at the first row wherever the cursor stood, and leaves it past the last one.
// MoveFirst is skipped for an empty recordset, where it would raise; the result is then an empty
// text.
QString RegistrationTest::seqs(ado::Recordset rs) {
  QStringList out;
  if (rs.RecordCount() > 0) rs.MoveFirst();
  for (; !rs.Eof(); rs.MoveNext()) out << QString::number(com::toLong(rs.value(QStringLiteral("SeqNumber"))));
  return out.join(u',');
}

// The collection counts from 1, hence the inclusive upper bound.
QString RegistrationTest::seqsOf(const TOVCDataAnalysis::Registrations& l) {
  QStringList out;
  for (int i = 1; i <= l.Count(); ++i) out << QString::number(l.at(i)->SeqNumber());
  return out.join(u',');
}

// The caller sees the kind that was really used, but not a changed sort, which is a local copy
// here. The word "nothing" marks a missing recordset, as distinct from one without rows, which
// gives an empty text.
QString RegistrationTest::listed(std::int16_t& kind, const QString& steps, bool showAll, QString sort) {
  auto rs = list->view(app.get(), false, kind, sort, userNumber(), steps, showAll);
  return rs ? seqs(*rs) : QStringLiteral("nothing");
}

std::int32_t RegistrationTest::rows() const { return servertest::count(cs(), table); }

}  // namespace registrationtest
