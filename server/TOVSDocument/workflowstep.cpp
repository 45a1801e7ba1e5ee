// TOVSDocument.WorkflowStep: one workflow step row of a registration form, saved without a
// check of a Modified stamp (the last writer wins) and deleted with its users and user groups.
#include "server/TOVSDocument/workflowstep.h"

#include "platform/com/registry.h"
#include "server/TOVSDocument/saveunchecked.h"
#include "server/common/clientobject.h"
#include "server/common/recordsetkinds.h"
#include "server/common/saverow.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.WorkflowStep", WorkflowStep);

void WorkflowStep::Delete(QObject* o, const QString& sConnectionString) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  ado::Connection c(sConnectionString);
  server::Transaction t(c);
  for (const char* sql : {"DELETE FROM TOVWorkflowStep WHERE SeqNumber = ?",
                          "DELETE FROM TOVWorkflowStepUser WHERE WorkflowStep = ?",
                          "DELETE FROM TOVWorkflowStepUserGroup WHERE WorkflowStep = ?"})
    c.Execute(QLatin1String(sql), {n});
  t.commit();
  c.Close();
}

void WorkflowStep::Save(QObject* o, std::int32_t /*lCUser*/, const QString& /*sCUserId*/, const QString& /*sCUserName*/) {
  // Of two users editing one step, the later save wins.
  saveUnchecked(o, QStringLiteral("TOVWorkflowStep"),
                [o](ado::Recordset& rs, bool) { server::copyBagToRow(o, rs); });
}

ado::Recordset WorkflowStep::GetRecordset(std::int32_t lSeqNumber, const QString& sConnectionString) {
  return server::open(server::Kind::AddBeside, QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE SeqNumber = ?"),
                      {lSeqNumber}, sConnectionString);
}

}  // namespace TOVSDocument
