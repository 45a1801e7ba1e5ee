// TOVSDocument.Actions: the open actions of a document row.
#include "server/TOVSDocument/actions.h"

#include "platform/com/registry.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {

COM_REGISTER_CLASS("TOVSDocument.Actions", Actions);

ado::Recordset Actions::View(std::int32_t lDocument, const QString& sConnectionString, bool /*bSQLServer*/) {
  const ado::Dialect& d = ado::Dialect::forEngine(ado::ConnectionInfo::parse(sConnectionString).engine);
  // Not completed: 0, or Null as older server rows may hold; the same test on either engine.
  const QString sql =
      QStringLiteral(
          "SELECT TOVDocumentAction.Action, %1 AS \"ActionRespNameId\", TOVDocumentAction.ActionDate, "
          "TOVDocumentAction.Description, TOVDocumentAction.DescriptionText, TOVDocumentAction.ActionPosition, "
          "TOVDocumentAction.ActionResp, TOVDocumentAction.Document, TOVDocumentAction.RemindDate, "
          "TOVDocumentAction.Parent, TOVDocumentAction.SeqNumber, TOVDocumentAction.HighImportance "
          "FROM TOVDocumentAction LEFT JOIN TOVUser ON TOVDocumentAction.ActionResp = TOVUser.SeqNumber "
          "WHERE %2 AND TOVDocumentAction.Document = ? ORDER BY TOVDocumentAction.SeqNumber")
          .arg(d.concat({QStringLiteral("TOVUser.Id"), QStringLiteral("' - '"), QStringLiteral("TOVUser.Name")}),
               d.isFalse(QStringLiteral("TOVDocumentAction.Completed")));
  return server::open(server::Kind::List, sql, {lDocument}, sConnectionString);
}

}  // namespace TOVSDocument
