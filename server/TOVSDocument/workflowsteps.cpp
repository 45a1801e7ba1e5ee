// TOVSDocument.WorkflowSteps: the workflow steps of a registration form.
#include "server/TOVSDocument/workflowsteps.h"

#include "platform/com/registry.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

// Answers two questions about the steps of one document from TOVWorkflowStep: whether a name is
// taken, and which steps there are in Step order. Each call opens its own recordset from the
// connection string passed in, so the class keeps no state.
COM_REGISTER_CLASS("TOVSDocument.WorkflowSteps", WorkflowSteps);

bool WorkflowSteps::WorkflowStepExists(std::int32_t lDocument, const QString& sName, const com::Variant& sConnectionString) {
  const ado::Recordset rs =
      server::open(server::Kind::ReadRow, QStringLiteral("SELECT SeqNumber FROM TOVWorkflowStep WHERE Document = ? AND Name = ?"),
                   {lDocument, sName}, com::toText(sConnectionString));
  // One row is enough: duplicates of the name give the same answer.
  return !rs.Eof();
}

ado::Recordset WorkflowSteps::View(std::int32_t lDocument, const QString& sConnectionString) {
  return server::open(server::Kind::List, QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ? ORDER BY Step"),
                      {lDocument}, sConnectionString);
}

}  // namespace TOVSDocument
