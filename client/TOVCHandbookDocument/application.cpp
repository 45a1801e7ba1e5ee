// TOVCHandbookDocument.Application.
#include "client/TOVCHandbookDocument/application.h"

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSHandbookDocument/application.h"

namespace TOVCHandbookDocument {

// Gives callers by name the module's entry object, which hands the view position and the search on
// to the server's application object. The search adds the session's connection string and document
// path, while the reading flag stays on the client among the session's extra values.
COM_REGISTER_CLASS("TOVCHandbookDocument.Application", Application);

bool Application::requiredReading() const { return com::toBool(values().extra(QStringLiteral("RequiredReading"))); }
void Application::setRequiredReading(bool b) { values().setExtra(QStringLiteral("RequiredReading"), b); }

std::int32_t Application::GetValidView(bool bViewer) {
  return TOVSHandbookDocument::Application().GetValidView(this, bViewer);
}

ado::Recordset Application::Search(const QString& sSearchText, const QString& /*sModifiedSearchClause*/,
                                   bool bMatchCase, bool bSearchAttachments, bool bSQLServer) {
  bool matchCase = bMatchCase;  // the server sets its argument; that stays inside this call
  // The server takes bSQLServer before bSearchAttachments, the reverse of this signature; both are
  // bool, so swapping them would still compile.
  ado::Recordset rs = TOVSHandbookDocument::Application().Search(ConnectionString(), sSearchText,
                                                                 QStringLiteral("View_HandbookAllValidDoc"),
                                                                 DocumentPath(), matchCase, bSQLServer,
                                                                 bSearchAttachments);
  // ADO's MoveFirst needs a row to stand on, so an empty result is returned as it came.
  if (rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace TOVCHandbookDocument
