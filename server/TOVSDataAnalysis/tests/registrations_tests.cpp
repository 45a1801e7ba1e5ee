// Registration records: the lists of every view kind over one ten-row table, the approver
// choices of kind 4, the current step of kind 5, the chains of kind 53, the search text that
// narrows every kind, the typed condition of kind 100, and the refusals of names, sorts and
// kinds that are no such thing, before anything runs or is deleted.
#include <gtest/gtest.h>

#include <QDateTime>
#include <algorithm>

#include "platform/adox/catalog.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "server/TOVSDataAnalysis/registration.h"
#include "server/TOVSDataAnalysis/registrations.h"
#include "server/common/query.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/template/testing/datatest.h"

namespace {

using servertest::codeOf;
using TOVSDataAnalysis::SearchCondition;

const QString kTable = QStringLiteral("TOVRegistrationX1Y2");
constexpr int kMe = 7;

class Registrations : public servertest::DataTest {
 protected:
  void SetUp() override {
    DataTest::SetUp();
    if (!db().available()) return;
    adox::TableDef t{kTable, {}, {}};
    t.columns.push_back({QStringLiteral("SeqNumber"), ado::adInteger, 0, false, true, {}});
    for (const char* c : {"JXParent", "JXStatus", "JXStep", "JXCreatedBySeqNumber", "JXSubmittedBySeqNumber",
                          "JXResponsible", "JXDynamicParent", "JXWorkflowNumber"})
      t.columns.push_back({QLatin1String(c), ado::adInteger, 0, true, false, {}});
    for (const char* c : {"JXActive", "JXDraft"}) t.columns.push_back({QLatin1String(c), ado::adBoolean, 0, false, false, false});
    t.columns.push_back({QStringLiteral("JXCreatedDate"), ado::adDate, 0, true, false, {}});
    for (const char* c : {"JXNotifyApprover", "Approver2"}) t.columns.push_back({QLatin1String(c), ado::adVarWChar, 20, true, false, {}});
    t.columns.push_back({QStringLiteral("Note"), ado::adVarWChar, 100, true, false, {}});
    adox::Catalog(cs()).createTable(t);
    servertest::insert(cs(), "TOVField", {{"Folder", 1}, {"Name", "Approver2"}, {"FieldType", 1}, {"ExtendSystemField", "JXNotifyApprover"}});
    const QVariant null;
    // Parent, active, draft, status, step, created by, submitted by, responsible, chain, the two
    // approver choices, the note.
    const std::vector<std::vector<QVariant>> rows{
        {1, 1, 0, 1, 2, 7, 7, 0, null, null, "-8", "alpha"},
        {2, 1, 0, 1, 3, 8, 8, 0, null, "-7", "5", "beta O'Neil"},
        {3, 1, 0, 1, 4, 8, 8, 0, null, "0", null, "gamma"},
        {4, 0, 0, 3, 2, 8, 7, 0, null, "5", "4", "delta"},
        {4, 1, 0, 1, 3, 8, 8, 0, null, "5", "-999", "epsilon"},
        {6, 1, 0, 3, 2, 7, 8, 0, 4710, null, null, "zeta"},
        {7, 1, 0, 3, 2, 8, 8, 0, 4710, null, null, "eta"},
        {8, 1, 0, 3, 2, 8, 8, 0, 4711, null, null, "theta"},
        {9, 1, 1, 0, 1, 7, 7, 0, 4711, null, null, "iota"},
        {10, 1, 0, 2, 2, 8, 7, 7, null, null, null, "kappa"}};
    const QStringList names{"JXParent", "JXActive", "JXDraft", "JXStatus", "JXStep", "JXCreatedBySeqNumber",
                            "JXSubmittedBySeqNumber", "JXResponsible", "JXDynamicParent", "JXNotifyApprover",
                            "Approver2", "Note"};
    QDateTime created = QDateTime::currentDateTime().addDays(-30);
    created.setTime(QTime(9, 0));
    for (std::size_t n = 0; n < rows.size(); ++n) {
      const auto& r = rows[n];
      servertest::Row row;
      for (int i = 0; i < names.size(); ++i) row.push_back({names[i], r[i]});
      row.push_back({"JXWorkflowNumber", 1});
      // Each row is older than the one before, so kind 0 orders workflow 4 by creation.
      row.push_back({"JXCreatedDate", created.addDays(-static_cast<int>(n))});
      servertest::insert(cs(), kTable, row);
    }
  }
  // The rows' numbers in the order of the rows, or sorted where the kind orders nothing.
  static QString seqs(ado::Recordset rs, bool inOrder = false) {
    std::vector<int> out;
    if (rs.RecordCount() > 0)
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) out.push_back(rs.value("SeqNumber").toInt());
    if (!inOrder) std::sort(out.begin(), out.end());
    QStringList text;
    for (int n : out) text << QString::number(n);
    return text.join(u',');
  }
  static QString ordered(ado::Recordset rs) { return seqs(std::move(rs), true); }
  ado::Recordset view(int kind, int user = kMe, const QString& steps = {}, bool showAll = false, QString sort = {},
                      const SearchCondition& c = {}) {
    return TOVSDataAnalysis::Registrations().View(0, kTable, cs(), static_cast<std::int16_t>(kind), sort, user, steps,
                                                  showAll, c);
  }
  QString search(int kind, const QString& text, bool showAll = false) {
    return seqs(TOVSDataAnalysis::Registrations().Search(text, 0, QStringLiteral("[%1]").arg(kTable), cs(),
                                                         static_cast<std::int16_t>(kind), {}, kMe, showAll, isServer()));
  }
};

TEST_P(Registrations, EachKindListsItsRows) {
  struct Case {
    int kind;
    int user;
    const char* steps;
    bool showAll;
    const char* rows;
  };
  EXPECT_EQ(ordered(view(0)), "1,2,3,5,4,6,7,8,9,10");
  for (const Case& k : std::initializer_list<Case>{
                                                  {2, kMe, "", false, "1,6"},
                                                  {3, kMe, "", false, "9"},
                                                  {4, kMe, "2,3", false, "1,2,5"},   // Null, -7, -999
                                                  {4, 8, "2,3", false, "1,5"},       // -7 is not user 8's
                                                  {4, 8, "2,,3", false, "1"},        // steps end at the empty item
                                                  {5, kMe, "", false, "1,4"},
                                                  {6, kMe, "", false, "10"},
                                                  {7, kMe, "", false, "10"},
                                                  {53, kMe, "", false, "4,7"},       // chain 4711's newest is open; 4 is of no chain
                                                  {53, kMe, "", true, "4,6,7,8"},
                                                  {99, kMe, "", false, "4,6,7,8"}})
    EXPECT_EQ(seqs(view(k.kind, k.user, k.steps, k.showAll)), k.rows) << "kind " << k.kind << " user " << k.user;
}

TEST_P(Registrations, KindsFourAndFiveEndOnTheLastCopiedRow) {
  ado::Recordset awaiting = view(4, kMe, "2,3");
  EXPECT_EQ(awaiting.value("SeqNumber").toInt(), 5);
  ado::Recordset approved = view(5);
  EXPECT_EQ(approved.value("SeqNumber").toInt(), 4);
  // Row 4 is not the workflow's current row: it shows the current row's step and status.
  EXPECT_EQ(approved.value("JXStep").toInt(), 3);
  EXPECT_EQ(approved.value("JXStatus").toInt(), 1);
  // Without the field that extends it, JXNotifyApprover alone chooses.
  servertest::scalar(cs(), "DELETE FROM TOVField WHERE Name = 'Approver2'");
  EXPECT_EQ(seqs(view(4, kMe, "2,3")), "1,2");
}

TEST_P(Registrations, KindFiftyThreeHandsBackAnEmptySort) {
  QString sort = QStringLiteral("Note");
  TOVSDataAnalysis::Registrations().View(0, kTable, cs(), 53, sort, kMe, {}, false);
  EXPECT_TRUE(sort.isEmpty());
  sort = QStringLiteral("Note");
  EXPECT_EQ(ordered(TOVSDataAnalysis::Registrations().View(0, kTable, cs(), 53, sort, kMe, {}, true)), "4,7,8,6");
  EXPECT_EQ(sort, QStringLiteral("Note"));
}

TEST_P(Registrations, TheSearchTextNarrowsEveryKind) {
  EXPECT_EQ(search(99, "eta"), "6,7,8");
  EXPECT_EQ(search(0, "ETA"), "2,6,7,8");  // without regard to case
  EXPECT_EQ(search(2, "alp"), "1");
  EXPECT_EQ(search(5, "delta"), "4");      // each row once
  EXPECT_EQ(search(0, "O'Neil"), "2");     // the quote is a character of the text
  EXPECT_EQ(search(0, "%"), "");           // and so is a wildcard
  EXPECT_EQ(search(0, "4710"), "6,7");     // numbers are searched as their text
  EXPECT_EQ(codeOf([&] { search(4, "alpha"); }), 1002);  // kind 4 needs its steps
}

TEST_P(Registrations, SortsReplaceTheOrderAndNameColumnsOnly) {
  EXPECT_EQ(ordered(view(0, kMe, {}, false, "Note DESC")), "6,8,10,9,3,7,5,4,2,1");
  EXPECT_EQ(ordered(view(99, kMe, {}, false, "[JXStep] asc, SeqNumber DESC")), "8,7,6,4");
  for (const char* bad : {"Nope", "Note; DELETE FROM TOVUser", "Note DESC DESC", "Note,", "(SELECT 1)", "Note]"})
    EXPECT_EQ(codeOf([&] { view(0, kMe, {}, false, bad); }), 1002) << bad;
}

TEST_P(Registrations, KindsNamesAndStepsThatAreNoSuchThingAreRefused) {
  for (int kind : {1, 8, 101, -1}) EXPECT_EQ(codeOf([&] { view(kind); }), 1002) << kind;
  EXPECT_EQ(codeOf([&] { view(4); }), 1002);
  EXPECT_EQ(codeOf([&] { view(4, kMe, "2,x"); }), 13);
  const int users = servertest::count(cs(), "TOVUser");
  QString sort;
  for (const char* table : {"TOVRegistrationX1Y2]; DELETE FROM TOVUser", "[TOVRegistrationX1Y2];", "TOVUser",
                            "SELECT * FROM [TOVRegistrationX1Y2]"})
    EXPECT_EQ(codeOf([&] { TOVSDataAnalysis::Registrations().View(0, table, cs(), 100, sort, kMe, {}, false); }), 1002)
        << table;
  EXPECT_EQ(servertest::count(cs(), "TOVUser"), users);
}

// A data structure's stored name (a draft's, here) names no table but the engine's own, in any
// kind; and whatever a registration table holds in a secret column never leaves the server.
TEST_P(Registrations, OnlyRegistrationTablesAreListedAndSecretsStayBlank) {
  servertest::insert(cs(), "TOVDocument", {{"Folder", 1}, {"DocumentType", 2}, {"Stage", 1}, {"RegistrationTable", "TOVUser"}});
  TOVSDataAnalysis::Registrations r;
  for (int kind : {0, 2, 3, 4, 5, 6, 7, 53, 99, 100}) {
    QString sort = QStringLiteral("SeqNumber");
    EXPECT_EQ(codeOf([&] { r.View(0, "TOVUser", cs(), static_cast<std::int16_t>(kind), sort, kMe, "2", true); }), 1002)
        << kind;
  }
  EXPECT_EQ(codeOf([&] { r.Search("a", 0, "[TOVUser]", cs(), 0, {}, kMe, false, isServer()); }), 1002);
  EXPECT_EQ(codeOf([&] { TOVSDataAnalysis::Registration().GetRecordset(1, cs(), "TOVUser"); }), 1002);

  servertest::scalar(cs(), QStringLiteral("ALTER TABLE %1 ADD ContactPassword VARCHAR(20)").arg(kTable));
  servertest::scalar(cs(), QStringLiteral("UPDATE %1 SET ContactPassword = 'hash'").arg(kTable));
  auto blank = [](ado::Recordset rs) {
    int held = 0;
    if (rs.RecordCount() > 0)
      for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) held += rs.value("ContactPassword").isNull() ? 0 : 1;
    return held == 0;
  };
  for (int kind : {0, 2, 4, 5, 53, 99}) EXPECT_TRUE(blank(view(kind, kMe, "2,3", true, "Note"))) << kind;
  QString sort;
  EXPECT_TRUE(blank(r.View(0, kTable, cs(), 100, sort, kMe, {}, false)));
  for (int kind : {0, 5}) {
    ado::Recordset found = TOVSDataAnalysis::Registrations().Search("a", 0, kTable, cs(), static_cast<std::int16_t>(kind),
                                                                    {}, kMe, false, isServer());
    EXPECT_GT(found.RecordCount(), 0) << kind;
    EXPECT_TRUE(blank(found)) << kind;
  }
  EXPECT_TRUE(blank(TOVSDataAnalysis::Registration().GetRecordset(3, cs(), kTable)));
}

// A secret column beside the others changes where no kind stands: kinds 4 and 5 on the last row
// copied, every other kind on its first row, each with the secret blank there.
TEST_P(Registrations, EachKindStandsWhereItWouldWithoutASecretColumn) {
  servertest::scalar(cs(), QStringLiteral("ALTER TABLE %1 ADD ContactPassword VARCHAR(20)").arg(kTable));
  servertest::scalar(cs(), QStringLiteral("UPDATE %1 SET ContactPassword = 'hash'").arg(kTable));
  const struct {
    int kind;
    const char* steps;
    bool showAll, onLast;
    int rows;
  } cases[] = {{0, "", false, false, 10}, {2, "", false, false, 2}, {3, "", false, false, 1},
               {4, "2,3", false, true, 3}, {5, "", false, true, 2},  {6, "", false, false, 1},
               {7, "", false, false, 1},   {53, "", false, false, 2}, {53, "", true, false, 4},
               {99, "", false, false, 4}};
  for (const auto& c : cases) {
    ado::Recordset rs = view(c.kind, kMe, QLatin1String(c.steps), c.showAll);
    ASSERT_EQ(rs.RecordCount(), c.rows) << "kind " << c.kind;
    EXPECT_EQ(rs.AbsolutePosition(), c.onLast ? c.rows : 1) << "kind " << c.kind;
    EXPECT_TRUE(rs.value("ContactPassword").isNull()) << "kind " << c.kind;
  }
  ado::Recordset awaiting = view(4, kMe, "2,3");
  EXPECT_EQ(awaiting.value("SeqNumber").toInt(), 5);
}

TEST_P(Registrations, KindOneHundredTakesATableAndAStructuredQuery) {
  using server::Condition;
  using server::Op;
  QString sort;
  auto listed = [&](const server::Query& q, const SearchCondition& c = {}) {
    return TOVSDataAnalysis::Registrations().View(0, kTable, cs(), 100, sort, kMe, {}, false, c, q);
  };
  EXPECT_EQ(seqs(listed({})), "1,2,3,4,5,6,7,8,9,10");
  const server::Query closed =
      TOVSDataAnalysis::Registrations::list().where(Condition::test(u"JXStatus", Op::Equal, 3)).orderBy(u"SeqNumber", true);
  EXPECT_EQ(ordered(listed(closed)), "8,7,6,4");
  sort = QStringLiteral("[JXStep] DESC");  // the view's sort follows the query's own keys
  EXPECT_EQ(ordered(listed(TOVSDataAnalysis::Registrations::list().where(Condition::test(u"JXNotifyApprover", Op::IsNull))
                               .orderBy(u"JXStep"))),
            "9,1,6,7,8,10");
  sort.clear();
  TOVSDataAnalysis::Registrations r;
  const SearchCondition eta = r.CreateRecordsetAndSearchClause(cs(), kTable, "eta", isServer());
  EXPECT_EQ(seqs(listed(closed, eta)), "6,7,8");  // the search text narrows it too
  // Names that are no column of the table, and another source than the table, are refused.
  EXPECT_EQ(codeOf([&] { listed(TOVSDataAnalysis::Registrations::list().where(Condition::test(u"1=1 OR JXStatus", Op::Equal, 3))); }), 5);
  EXPECT_EQ(codeOf([&] { listed(TOVSDataAnalysis::Registrations::list().orderBy(u"Note; DELETE FROM TOVUser")); }), 5);
  EXPECT_EQ(codeOf([&] { listed(server::Query::named(u"View_Users")); }), 1002);
  EXPECT_EQ(codeOf([&] { listed(server::Query::shape(u"TOVUser")); }), 5);
}

TEST_P(Registrations, DeleteTakesTheWorkflowOnlyWhenThereIsOne) {
  auto reg = [&](int seq, int parent, QVariant workflow) {
    auto o = std::make_unique<servertest::Object>(cs(), 63);
    o->with("SeqNumber", seq).with("JXParent", parent).with("JXWorkflowNumber", workflow).with("LogOperations", true);
    return o;
  };
  TOVSDataAnalysis::Registration r;
  EXPECT_EQ(r.GetWorkflowNumber(reg(1, 1, com::Null()).get()), -1);
  r.Delete(reg(5, 4, com::Null()).get(), kTable);                 // a Null workflow number: the row alone
  EXPECT_EQ(servertest::count(cs(), kTable, "JXParent = 4"), 1);
  r.Delete(reg(4, 4, 1).get(), "[TOVRegistrationX1Y2]");
  EXPECT_EQ(servertest::count(cs(), kTable, "JXParent = 4"), 0);
  r.Delete(reg(1, 0, com::Null()).get(), kTable);                 // no workflow: the row alone
  r.Delete(reg(2, 2, 0).get(), kTable);                           // workflow number 0: the row alone
  EXPECT_EQ(servertest::count(cs(), kTable), 6);
  EXPECT_EQ(servertest::logRows(cs(), 2), 4);
  EXPECT_EQ(codeOf([&] { r.Delete(reg(3, 3, 1).get(), "TOVRegistrationX1Y2 WHERE 1=1 OR SeqNumber"); }), 1002);
  EXPECT_EQ(servertest::count(cs(), kTable), 6);
  EXPECT_EQ(servertest::logRows(cs(), 2), 4);
}

TEST_P(Registrations, RowsAndFormFilesAreReadByNumber) {
  TOVSDataAnalysis::Registration r;
  EXPECT_EQ(r.GetRecordset(QStringLiteral("3"), cs(), "[TOVRegistrationX1Y2]").value("Note").toString(), "gamma");
  EXPECT_EQ(codeOf([&] { r.GetRecordset(QStringLiteral("3 OR 1=1"), cs(), kTable); }), 13);
  const int form = servertest::insert(cs(), "TOVDocument", {{"Folder", 1}, {"DocumentFile", "TOV5.htm"}});
  servertest::Object o(cs(), 63);
  o.with("JXFormSeqNumber", form);
  EXPECT_EQ(r.GetFormFileName(&o), "TOV5.htm");
  EXPECT_EQ(r.GetFormFileName(&o, form + 1), "0");
}

SORVANI_INSTANTIATE_ENGINES(Registrations);

}  // namespace
