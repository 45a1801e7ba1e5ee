// Running the client's list queries: stored queries through the schema's named-query registry,
// list queries through the server template's query writer over the document lists.
#include "server/TOVSDocument/listquery.h"

#include "platform/ado/command.h"
#include "platform/ado/firstrows.h"
#include "platform/schema/namedquery.h"
#include "server/common/foldertree.h"

namespace TOVSDocument::lists {

const server::ListShapes& shapes() {
  static const server::ListShapes list = {
      {QStringLiteral("Documents"),
       QStringLiteral("SELECT TOVDocument.*, TOVDocumentFolder.Name AS FolderName FROM TOVDocument "
                      "LEFT JOIN TOVDocumentFolder ON TOVDocument.Folder = TOVDocumentFolder.SeqNumber")},
      {QStringLiteral("DocumentActions"),
       QStringLiteral("SELECT TOVDocumentAction.*, TOVDocument.Name AS DocumentName, TOVDocument.Id AS DocumentId, "
                      "TOVDocument.Stage AS DocumentStage, TOVDocument.Folder AS DocumentFolder, "
                      "TOVDocumentFolder.Name AS FolderName FROM TOVDocumentAction "
                      "INNER JOIN TOVDocument ON TOVDocumentAction.Document = TOVDocument.SeqNumber "
                      "LEFT JOIN TOVDocumentFolder ON TOVDocument.Folder = TOVDocumentFolder.SeqNumber")},
      {QStringLiteral("DocumentApprovers"), QStringLiteral("SELECT * FROM TOVDocumentUserRole")},
      {QStringLiteral("WorkflowStepUsers"),
       QStringLiteral("SELECT TOVWorkflowStep.Document, TOVWorkflowStepUser.TOVUser FROM TOVWorkflowStepUser "
                      "INNER JOIN TOVWorkflowStep ON TOVWorkflowStepUser.WorkflowStep = TOVWorkflowStep.SeqNumber")},
      {QStringLiteral("DocumentComments"), QStringLiteral("SELECT * FROM TOVDocumentComment")},
      {QStringLiteral("HandbookSignOffs"), QStringLiteral("SELECT * FROM TOVHandbookDocumentUser")},
  };
  return list;
}

namespace {

ado::Command storedCommand(const StoredQuery& q, const ado::Connection& c) {
  ado::Command cmd;
  cmd.setPrepared(false);
  cmd.setActiveConnection(c);
  cmd.setCommandText(q.name);
  cmd.setCommandType(ado::adCmdStoredProc);
  if (q.user != 0) cmd.appendParameter(QStringLiteral("UserNumber"), ado::adInteger, ado::adParamInput, 0, q.user);
  if (q.number) cmd.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 0, *q.number);
  return cmd;
}

// The query's condition on its rows, when it has one, as a statement over the query's text.
void restrict(const RowCondition& where, const ado::Connection& c, ado::Command& cmd) {
  if (where.sql.isEmpty()) return;
  cmd.setCommandText(QStringLiteral("SELECT * FROM (%1) AS list WHERE %2").arg(cmd.resolvedSql(c), where.sql));
  cmd.setCommandType(ado::adCmdText);
  for (const auto& [name, value] : where.values)
    cmd.appendParameter(name, ado::adVariant, ado::adParamInput, 0, value);
}

void open(const StoredQuery& q, const RowCondition& where, ado::Command& cmd, const ado::Connection& c,
          ado::Recordset& rs) {
  restrict(where, c, cmd);
  if (!q.filter.isEmpty()) rs.setFilter(q.filter);
  if (!q.sort.isEmpty()) rs.setSort(q.sort);
  // A caller that shows the first rows of a folder's list before the rest reads only those.
  if (q.number && q.filter.isEmpty() && q.sort.isEmpty())
    if (const int first = ado::FirstRows::take(*q.number)) rs.setMaxRecords(first);
  rs.Open(cmd);
}

}  // namespace

ado::Recordset run(const StoredQuery& q, const QString& connectionString, const RowCondition& where) {
  schema::installNamedQueries();
  return server::readOnlyList(connectionString, [&](const ado::Connection& c, ado::Recordset& rs) {
    ado::Command cmd = storedCommand(q, c);
    open(q, where, cmd, c, rs);
  });
}

namespace {

// The command of runOverSubtree before its row condition, or std::nullopt when the query does not fit.
std::optional<ado::Command> subtreeCommand(const StoredQuery& q, const ado::Connection& c, bool withStart) {
  const QString condition = QStringLiteral("TOVDocument.Folder = :Number");
  ado::Command cmd = storedCommand(q, c);
  QString text = cmd.resolvedSql(c);
  if (!q.number || text.count(QLatin1String(":Number")) != 1 || text.count(condition) != 1) return std::nullopt;
  text.replace(condition, QStringLiteral("TOVDocument.Folder IN (%1)")
                              .arg(server::foldertree::subtreeStatement(QStringLiteral("TOVDocumentFolder"), withStart,
                                                                        QStringLiteral(":Number"))));
  cmd.setCommandText(text);
  cmd.setCommandType(ado::adCmdText);
  return cmd;
}

}  // namespace

std::optional<ado::Recordset> runOverSubtree(const StoredQuery& q, const QString& connectionString, bool withStart,
                                             const RowCondition& where) {
  schema::installNamedQueries();
  bool fits = false;
  ado::Recordset rs = server::readOnlyList(connectionString, [&](const ado::Connection& c, ado::Recordset& rs) {
    std::optional<ado::Command> cmd = subtreeCommand(q, c, withStart);
    if (!cmd) return;
    fits = true;
    open(q, where, *cmd, c, rs);
  });
  if (!fits) return std::nullopt;
  return rs;
}

std::optional<QString> subtreeStatement(const StoredQuery& q, const ado::Connection& c, bool withStart,
                                        const RowCondition& where) {
  schema::installNamedQueries();
  std::optional<ado::Command> cmd = subtreeCommand(q, c, withStart);
  if (!cmd) return std::nullopt;
  restrict(where, c, *cmd);
  return cmd->CommandText();
}

ado::Recordset run(const server::Query& q, const QString& connectionString, const server::QueryRun& run,
                   const QString& sort) {
  ado::Recordset rs = server::runQuery(q, shapes(), connectionString, run);
  if (!sort.isEmpty()) rs.setSort(sort);
  return rs;
}

}  // namespace TOVSDocument::lists
