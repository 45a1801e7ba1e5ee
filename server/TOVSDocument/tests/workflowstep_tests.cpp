// The workflow steps of a registration form on both engines: saving and deleting a step, the
// steps of a form, the approvers of a step (direct users first, then group members, with the
// Null rows of the joins) and the steps of the current user.
#include <gtest/gtest.h>

#include <QHash>
#include <memory>

#include "docfixture.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/workflowstep.h"
#include "server/TOVSDocument/workflowsteps.h"

namespace doctest {
namespace {

class WorkflowStepTest : public DocTest {
 protected:
  // A form with step 1 (the current user, 7, assigned directly), step 2 (users Bo and Cy, and a
  // group of Cy, Di and Ed), step 3 (nothing assigned), step 4 (an empty group, and the current
  // user through a group); another form has a step named "Check".
  void SetUp() override {
    DocTest::SetUp();
    if (IsSkipped()) return;
    folder_ = addFolder(QStringLiteral("Complaints"), 2, 1);
    form_ = addRow(Row().folder(folder_).documentType(1));
    other_ = addRow(Row().folder(folder_).id(QStringLiteral("F2")).documentType(1));
    for (const char* id : {"bo", "cy", "di", "ed", "fi", "ann"}) users_[QLatin1String(id)] = user(QLatin1String(id));
    const int g = group(QStringLiteral("Inspectors"), {"cy", "di", "ed"});
    const int empty = group(QStringLiteral("Nobody"), {});
    const int mine = group(QStringLiteral("Mine"), {"ann"});
    s1_ = step(form_, 1, QStringLiteral("Submit"), {"ann"}, {});
    s2_ = step(form_, 2, QStringLiteral("Check"), {"bo", "cy"}, {g});
    s3_ = step(form_, 3, QStringLiteral("Close"), {}, {});
    s4_ = step(form_, 4, QStringLiteral("Archive"), {}, {empty, mine});
    step(other_, 1, QStringLiteral("Other"), {}, {});
  }
  int user(const QString& id) {
    return fake::insert(cs(), QStringLiteral("TOVUser"), {"Folder", "Id", "Name", "Email"},
                        {1, id, id.toUpper(), id + QStringLiteral("@example.org")});
  }
  int group(const QString& name, std::initializer_list<const char*> members) {
    const int g = fake::insert(cs(), QStringLiteral("TOVUserGroupFolder"), {"Folder", "Name"}, {0, name});
    for (const char* m : members) fake::insert(cs(), QStringLiteral("TOVUserGroupUser"), {"Folder", "TOVUser"}, {g, users_[QLatin1String(m)]});
    return g;
  }
  int step(int form, int number, const QString& name, std::initializer_list<const char*> users, std::initializer_list<int> groups) {
    const int s = fake::insert(cs(), QStringLiteral("TOVWorkflowStep"), {"Document", "Step", "Name", "ShowAll"}, {form, number, name, true});
    for (const char* u : users) fake::insert(cs(), QStringLiteral("TOVWorkflowStepUser"), {"WorkflowStep", "TOVUser"}, {s, users_[QLatin1String(u)]});
    for (const int g : groups) fake::insert(cs(), QStringLiteral("TOVWorkflowStepUserGroup"), {"WorkflowStep", "UserGroup"}, {s, g});
    return s;
  }
  // The Ids of the rows, "-" for a row of Nulls, from the current row on.
  static QStringList ids(ado::Recordset rs) {
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext()) {
      const auto id = rs.value(QStringLiteral("Id"));
      out << (com::isNull(id) ? QStringLiteral("-") : id.toString());
    }
    return out;
  }
  // The form as the current user's client sees it.
  std::unique_ptr<fake::Document> formObject() {
    auto o = std::make_unique<fake::Document>(cs(), docs(), form_);
    o->with("CurrentUser", users_[QStringLiteral("ann")]);
    return o;
  }

  int folder_ = 0, form_ = 0, other_ = 0, s1_ = 0, s2_ = 0, s3_ = 0, s4_ = 0;
  QHash<QString, int> users_;
  TOVSDocument::Document d_;
};

TEST_P(WorkflowStepTest, TheApproversOfAStepAreItsUsersThenTheMembersOfItsGroups) {
  const auto form = formObject();
  fake::Document& o = *form;
  struct Case {
    int step;
    bool users;
    QStringList direct, members;  // each part in any order
  };
  const Case cases[] = {
      {2, false, {"bo", "cy"}, {"cy", "di", "ed"}},  // cy twice: directly and through the group
      {3, false, {"-"}, {}},                          // no users: one row of Nulls
      {4, false, {"-"}, {"-", "ann"}},                // an empty group gives a row of Nulls too
      {1, false, {}, {}},                             // the submitting step has no approvers
      {0, false, {}, {}},
      {1, true, {"ann"}, {}},                         // but its users may submit
      {9, false, {}, {}},                             // no such step
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    ado::Recordset rs = d_.GetWorkflowStepApprovers(&o, c.step, c.users);
    ASSERT_EQ(rs.RecordCount(), c.direct.size() + c.members.size());
    QStringList got = ids(rs);
    QStringList direct = got.mid(0, c.direct.size()), members = got.mid(c.direct.size());
    direct.sort();
    members.sort();
    QStringList wantMembers = c.members;
    wantMembers.sort();
    EXPECT_EQ(direct, c.direct);
    EXPECT_EQ(members, wantMembers);
  }
  ado::Recordset rs = d_.GetWorkflowStepApprovers(&o, 2, false);
  EXPECT_EQ(rs.Fields().Item(QStringLiteral("Id")).DefinedSize(), 20);
  rs.Find(QStringLiteral("Id = 'bo'"));
  EXPECT_EQ(rs.value(QStringLiteral("Email")).toString(), QStringLiteral("bo@example.org"));
  EXPECT_EQ(rs.value(QStringLiteral("SeqNumber")).toInt(), users_[QStringLiteral("bo")]);
}

TEST_P(WorkflowStepTest, TheStepsOfAFormAndOfTheCurrentUser) {
  const auto form = formObject();
  fake::Document& o = *form;
  QStringList all;
  for (ado::Recordset rs = d_.GetWorkflowSteps(&o, true); !rs.Eof(); rs.MoveNext()) all << rs.value(QStringLiteral("Name")).toString();
  EXPECT_EQ(all, (QStringList{"Submit", "Check", "Close", "Archive"}));
  // The current user's: assigned directly (1) or through a group (4).
  QStringList mine;
  for (ado::Recordset rs = d_.GetWorkflowSteps(&o, false); !rs.Eof(); rs.MoveNext()) mine << rs.value(QStringLiteral("Name")).toString();
  EXPECT_EQ(mine, (QStringList{"Submit", "Archive"}));
  EXPECT_TRUE(d_.UserAssignedToStep(&o, s1_));
  EXPECT_FALSE(d_.UserInGroupAssignedToStep(&o, s1_));
  EXPECT_TRUE(d_.UserInGroupAssignedToStep(&o, s4_));
  o.with("CurrentUser", users_[QStringLiteral("fi")]);
  EXPECT_TRUE(d_.GetWorkflowSteps(&o, false).Eof());

  ado::Recordset one = d_.GetWorkflowStep(&o, 2);
  EXPECT_EQ(one.value(QStringLiteral("SeqNumber")).toInt(), s2_);
  EXPECT_TRUE(d_.GetWorkflowStep(&o, 7).Eof());
  QStringList viewed;
  for (ado::Recordset rs = TOVSDocument::WorkflowSteps().View(form_, cs()); !rs.Eof(); rs.MoveNext())
    viewed << rs.value(QStringLiteral("Step")).toString();
  EXPECT_EQ(viewed, (QStringList{"1", "2", "3", "4"}));
  TOVSDocument::WorkflowSteps steps;
  EXPECT_TRUE(steps.WorkflowStepExists(form_, QStringLiteral("Check"), cs()));
  EXPECT_FALSE(steps.WorkflowStepExists(form_, QStringLiteral("Other"), cs()));
  EXPECT_FALSE(steps.WorkflowStepExists(form_, QStringLiteral("Check' OR '1' = '1"), cs()));
}

TEST_P(WorkflowStepTest, ASavedStepIsAddedThenChangedAndADeletedOneIsNotSavedAgain) {
  fake::Object o;
  o.logIn(cs());
  o.loadRow(TOVSDocument::WorkflowStep().GetRecordset(0, cs()));
  o.with("SeqNumber", 0).with("ObjectId", 62).with("ToString", QStringLiteral("D1 - Plan - 1 - 1"));
  o.setBagValue(QStringLiteral("Document"), form_);
  o.setBagValue(QStringLiteral("Step"), 5);
  o.setBagValue(QStringLiteral("Name"), QStringLiteral("Sign"));
  TOVSDocument::WorkflowStep ws;
  ws.Save(&o, 0, {}, {});
  const int seq = o.property("SeqNumber").toInt();
  ASSERT_GT(seq, s4_);
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVWorkflowStep WHERE SeqNumber = ?"), {seq}).toString(), QStringLiteral("Sign"));
  EXPECT_EQ(logCount(0), 1);

  o.setBagValue(QStringLiteral("Name"), QStringLiteral("Sign off"));
  ws.Save(&o, 0, {}, {});
  EXPECT_EQ(value(QStringLiteral("SELECT Name FROM TOVWorkflowStep WHERE SeqNumber = ?"), {seq}).toString(), QStringLiteral("Sign off"));
  EXPECT_EQ(logCount(1), 1);

  exec(QStringLiteral("DELETE FROM TOVWorkflowStep WHERE SeqNumber = ?"), {seq});
  EXPECT_EQ(errorOf([&] { ws.Save(&o, 0, {}, {}); }), objectError(1005));
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep"), QStringLiteral("SeqNumber = ?"), {seq}), 0);
  EXPECT_EQ(logCount(1), 1);
}

TEST_P(WorkflowStepTest, DeletingAStepRemovesItsAssignmentsButNotTheUsersAndGroups) {
  fake::Object o;
  o.with("SeqNumber", s2_);
  const int users = count(QStringLiteral("TOVUser")), groups = count(QStringLiteral("TOVUserGroupFolder"));
  TOVSDocument::WorkflowStep().Delete(&o, cs());
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep"), QStringLiteral("SeqNumber = ?"), {s2_}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("WorkflowStep = ?"), {s2_}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("WorkflowStep = ?"), {s2_}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("WorkflowStep = ?"), {s1_}), 1);
  EXPECT_EQ(count(QStringLiteral("TOVUser")), users);
  EXPECT_EQ(count(QStringLiteral("TOVUserGroupFolder")), groups);
}

SORVANI_INSTANTIATE_ENGINES(WorkflowStepTest);

}  // namespace
}  // namespace doctest
