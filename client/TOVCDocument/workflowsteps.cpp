// The workflow steps of a registration form and their list.
#include "client/TOVCDocument/workflowsteps.h"

#include "client/common/entity.h"
#include "client/common/errortext.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/workflowstep.h"
#include "server/TOVSDocument/workflowsteps.h"

namespace TOVCDocument {

// Gives a registration form's workflow steps to client code and leaves storing them to the server
// classes. The list loads its steps through View, using the kind defined here, and each step then
// saves, deletes or rereads itself with the values of its session. Some questions are answered
// from the loaded collection and others by the server, so the two can differ while a step is
// unsaved.
const ChildKind& workflowStepKind() {
  static const ChildKind kind{"step", client::SchemaSource::table(QStringLiteral("TOVWorkflowStep")), 62};
  return kind;
}

QObject* WorkflowStep::WorkflowSteps() const { return list(); }
// An object that is not a ChildList casts to null, so the step then gets a null list.
void WorkflowStep::setWorkflowSteps(QObject* o) { setList(qobject_cast<ChildList*>(o)); }

std::uint8_t WorkflowStep::Appearance() {
  const QVariant v = bag().value(QStringLiteral("Appearance"));
  return com::isBlank(v) ? 0 : com::toByte(v);
}

std::unique_ptr<TOVCRelationship::Relationships> WorkflowStep::Relationships() { return client::relationshipsOf(*this); }

void WorkflowStep::Save() {
  const client::ClientValues v = values();
  // An empty name is refused before the server is called and outside the guarded block, so the
  // error rule does not apply to it.
  if (Name().isEmpty()) raise(1002);
  client::ErrorRule rule = client::rules::save();
  rule.restoreServerNumbers = true;
  client::guarded(v, rule, [&] {
    TOVSDocument::WorkflowStep().Save(this, v.currentUser(), v.currentUserId(), v.currentUserName());
  });
}

void WorkflowStep::Delete() {
  // Number 0 means the step has no stored row, so there is nothing to delete.
  if (SeqNumber() == 0) return;
  TOVSDocument::WorkflowStep().Delete(this, ConnectionString());
}

ado::Recordset WorkflowStep::GetRecordset() {
  return rowOrBlank(TOVSDocument::WorkflowStep().GetRecordset(SeqNumber(), ConnectionString()));
}

// Looks only at the steps in memory, counted from 1. With two steps of the same number the first
// wins; with none the result is null.
WorkflowStep* WorkflowSteps::GetWorkflowStep(std::int32_t lStep) const {
  for (int i = 1; i <= Count(); ++i)
    if (at(i)->Step() == lStep) return at(i);
  return nullptr;
}

std::unique_ptr<WorkflowStep> WorkflowSteps::add(const QString& sName, std::int32_t lStep) {
  auto s = fresh<WorkflowStep>(Document());
  // The placeholder name lets a new step pass the check for an empty name in Save.
  s->setName(sName.isEmpty() ? QStringLiteral("<Step>") : sName);
  s->setStep(lStep);
  s->setAppearance(0);
  return s;
}

ado::Recordset WorkflowSteps::View(bool buildCollection) {
  const QString cs = values().connectionString();
  // Both lambdas capture by reference, `cs` included, so they may only run during this call.
  return list(
      workflowStepKind(), buildCollection, [&](std::int32_t d) { return TOVSDocument::WorkflowSteps().View(d, cs); },
      [&] { return std::make_shared<WorkflowStep>(session()); });
}

bool WorkflowSteps::WorkflowStepExists(const QString& sName) {
  return TOVSDocument::WorkflowSteps().WorkflowStepExists(Document(), sName, values().connectionString());
}

}  // namespace TOVCDocument

COM_REGISTER_CLASS("TOVCDocument.WorkflowStep", TOVCDocument::WorkflowStep);
COM_REGISTER_CLASS("TOVCDocument.WorkflowSteps", TOVCDocument::WorkflowSteps);
