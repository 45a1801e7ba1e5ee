// TOVSDocument.Document: the workflow steps of a registration form as the form and the web
// viewer read them: one step, the approvers of a step, the steps of the current user.
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/rowsets.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

using server::Kind;

namespace {

ado::Connection connectionOf(const QObject* o) { return ado::Connection(server::textProp(o, u"ConnectionString")); }

// Users assigned to the step directly, then the members of the step's user groups. The left
// joins give a row of Nulls for a step without users and for a group without members.
const char* const kApproverQueries[] = {
    "SELECT TOVUser.SeqNumber, TOVUser.Id, TOVUser.Name, TOVUser.Email "
    "FROM (TOVWorkflowStep LEFT JOIN TOVWorkflowStepUser ON TOVWorkflowStep.SeqNumber = TOVWorkflowStepUser.WorkflowStep) "
    "LEFT JOIN TOVUser ON TOVWorkflowStepUser.TOVUser = TOVUser.SeqNumber "
    "WHERE TOVWorkflowStep.Document = ? AND TOVWorkflowStep.Step = ?",
    "SELECT TOVUser.SeqNumber, TOVUser.Id, TOVUser.Name, TOVUser.Email "
    "FROM (((TOVWorkflowStep INNER JOIN TOVWorkflowStepUserGroup ON TOVWorkflowStep.SeqNumber = TOVWorkflowStepUserGroup.WorkflowStep) "
    "LEFT JOIN TOVUserGroupFolder ON TOVWorkflowStepUserGroup.UserGroup = TOVUserGroupFolder.SeqNumber) "
    "LEFT JOIN TOVUserGroupUser ON TOVUserGroupFolder.SeqNumber = TOVUserGroupUser.Folder) "
    "LEFT JOIN TOVUser ON TOVUserGroupUser.TOVUser = TOVUser.SeqNumber "
    "WHERE TOVWorkflowStep.Document = ? AND TOVWorkflowStep.Step = ?",
};

// Appending leaves the cursor away from the first row, so both list builders call this before
// returning, and the caller can read from the top. The count guard covers an empty result, where
// ADO's MoveFirst raises an error because there is no row to move to.
void rewind(ado::Recordset& rs) {
  if (rs.RecordCount() > 0) rs.MoveFirst();
}

// Whether the acting user (the session's, actor.h) has a row of `sql` for the step.
bool anyRow(const QObject* o, const QString& sql, std::int32_t step) {
  // Parameters bind by position: `sql` needs exactly two placeholders, the step first and the user
  // second. Swapping them would still run but compare the wrong numbers.
  const ado::Recordset rs = server::open(Kind::ReadRow, sql, {step, server::actorOf(o).number},
                                         server::textProp(o, u"ConnectionString"));
  return !rs.Eof();
}

}  // namespace

// `lStep` is matched against the Step column within the object's document, not against the step
// row's SeqNumber, which the two assignment checks below expect.
ado::Recordset Document::GetWorkflowStep(QObject* o, std::int32_t lStep) {
  return openConnected(QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ? AND Step = ?"),
                       {server::prop(o, u"SeqNumber"), lStep}, connectionOf(o));
}

// Returns an in-memory list filled from both approver queries. With `bUsers` false, step 1 gives
// an empty list that still has its four fields, while step 2 runs the queries; with `bUsers` true,
// step 1 is queried as well. Neither query excludes the other's users, so someone assigned
// directly and through a group is found by both.
ado::Recordset Document::GetWorkflowStepApprovers(QObject* o, std::int32_t lStep, bool bUsers) {
  ado::Recordset out = inMemory({{"SeqNumber", ado::adInteger},
                                 {"Id", ado::adVarWChar, 20},
                                 {"Name", ado::adVarWChar, 100},
                                 {"Email", ado::adVarWChar, 100}});
  // The submitting step has no approvers.
  if (!bUsers && lStep < 2) return out;
  const ado::Connection c = connectionOf(o);
  for (const char* sql : kApproverQueries) {
    // The connection string is empty because both queries run on the connection opened above.
    ado::Recordset rs = server::open(Kind::Walk, QLatin1String(sql), {server::prop(o, u"SeqNumber"), lStep}, QString(), c);
    appendRows(out, rs);
  }
  rewind(out);
  return out;
}

// The fields are declared in the same order as the columns selected below; keep the two lists in
// step when adding one. Rows are appended as they are read, so the result keeps the query's order
// by Step.
ado::Recordset Document::GetWorkflowSteps(QObject* o, bool bAll) {
  ado::Recordset out = inMemory({{"SeqNumber", ado::adInteger},
                                 {"Name", ado::adVarWChar, 100},
                                 {"Description", ado::adVarWChar, 255},
                                 {"Step", ado::adInteger},
                                 {"Appearance", ado::adUnsignedTinyInt},
                                 {"ShowClosed", ado::adBoolean},
                                 {"ShowAll", ado::adBoolean},
                                 {"ApproveText", ado::adLongVarWChar},
                                 {"RejectText", ado::adLongVarWChar}});
  ado::Recordset steps = server::open(
      Kind::Walk,
      QStringLiteral("SELECT SeqNumber, Name, Description, Step, Appearance, ShowClosed, ShowAll, ApproveText, RejectText "
                     "FROM TOVWorkflowStep WHERE Document = ? ORDER BY Step"),
      {server::prop(o, u"SeqNumber")}, server::textProp(o, u"ConnectionString"));
  for (; !steps.Eof(); steps.MoveNext()) {
    // Column 0 is the row's SeqNumber, the key the assignment tables refer to. For a row with
    // SeqNumber 40 and Step 2, the checks must get 40, not 2.
    const std::int32_t step = com::longOf(steps.value(0));
    // The tests short-circuit: `bAll` skips both lookups, and a direct assignment skips the group
    // lookup. Otherwise a step costs up to two queries, so five steps can take eleven with the
    // list itself.
    if (bAll || UserAssignedToStep(o, step) || UserInGroupAssignedToStep(o, step)) appendRow(out, steps);
  }
  rewind(out);
  return out;
}

bool Document::UserAssignedToStep(QObject* o, std::int32_t lWorkflowStep) {
  return anyRow(o, QStringLiteral("SELECT WorkflowStep FROM TOVWorkflowStepUser WHERE WorkflowStep = ? AND TOVUser = ?"),
                lWorkflowStep);
}

// The condition on TOVUserGroupUser.TOVUser drops the Null rows that the left joins produce, so a
// group without members never counts as a match.
bool Document::UserInGroupAssignedToStep(QObject* o, std::int32_t lWorkflowStep) {
  return anyRow(o,
                QStringLiteral("SELECT TOVWorkflowStepUserGroup.WorkflowStep FROM (TOVWorkflowStepUserGroup "
                               "LEFT JOIN TOVUserGroupFolder ON TOVWorkflowStepUserGroup.UserGroup = TOVUserGroupFolder.SeqNumber) "
                               "LEFT JOIN TOVUserGroupUser ON TOVUserGroupFolder.SeqNumber = TOVUserGroupUser.Folder "
                               "WHERE TOVWorkflowStepUserGroup.WorkflowStep = ? AND TOVUserGroupUser.TOVUser = ?"),
                lWorkflowStep);
}

}  // namespace TOVSDocument
