// TOVSDataAnalysis.Registrations.
#include "server/TOVSDataAnalysis/registrations.h"

#include <QStringList>

#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDataAnalysis/viewkinds.h"
#include "server/common/registration.h"
#include "server/common/codes.h"
#include "server/common/template/querysql.h"
#include "server/common/template/rows.h"

namespace TOVSDataAnalysis {

// Lists registrations by view kind and searches within those lists. View builds one statement per
// kind, and for two kinds passes its rows on to approvable or withCurrentStep, which refill
// result_. Search first creates result_ and the condition, then calls View and gathers the rows in
// result_. That member is shared by the copying methods, so CreateRecordset has to run before any
// of them.
COM_REGISTER_CLASS("TOVSDataAnalysis.Registrations", Registrations);

namespace {

const QString kApprover = QStringLiteral("JXNotifyApprover");
const QString kList = QStringLiteral("Registrations");

// The approver columns of the rows: JXNotifyApprover, and the columns of the fields that extend it.
std::vector<int> approverColumns(const ado::Connection& c, const ado::Recordset& rows) {
  QStringList names{kApprover};
  // A field that names JXNotifyApprover as the system field it extends holds approver choices as
  // well.
  ado::Recordset extending = server::openList(QStringLiteral("SELECT Name FROM TOVField WHERE ExtendSystemField = ?"),
                                              {kApprover}, c.ConnectionString());
  for (; !extending.Eof(); extending.MoveNext()) names << com::textOf(extending.value(0));
  std::vector<int> columns;
  const ado::Fields fields = rows.Fields();
  // Positions are collected rather than names, so that approvable can read each row by index;
  // names the rows do not have are passed over.
  for (int i = 0; i < fields.Count(); ++i)
    if (names.contains(fields.Item(i).Name())) columns.push_back(i);
  return columns;
}

// Whether an approver choice lets the user approve: no choice, all approvers (0), the empty
// choice (-999) or the user's own (-n). The choices may be stored as text.
bool choiceSelects(const com::Variant& v, std::int32_t user) {
  // Tested before the numeric check, because a missing choice selects the user while text that is
  // no number does not.
  if (com::isNull(v) || com::isEmpty(v)) return true;
  if (!com::isNumeric(v)) return false;
  const double n = com::toDouble(v);
  // For user 12 the values 0, -999 and -12 select, while 12 and -7 do not. Comparing as doubles
  // lets a number beyond the 32-bit range simply fail to match.
  return n == 0 || n == -999 || n == -static_cast<double>(user);
}

}  // namespace

void Registrations::CreateRecordset(const QString& sConnectionString, const QString& sSQLView) {
  const ado::Connection c(sConnectionString);
  // Each call replaces result_, so rows of an earlier list do not mix with the new ones.
  result_ = server::buildResult(sConnectionString, server::registration::checkedTable(c, sSQLView), {});
}

SearchCondition Registrations::CreateRecordsetAndSearchClause(const QString& sConnectionString,
                                                              const QString& sSQLView, const QString& sSearchString,
                                                              bool /*bSQLServer*/) {
  // Comes first because the condition is built from the columns of result_.
  CreateRecordset(sConnectionString, sSQLView);
  return SearchCondition::containing(ado::Connection(sConnectionString), result_, sSearchString);
}

void Registrations::CopyRecordset(ado::Recordset& rsSource) {
  // Copies from the source's current row onwards, and leaves the source at its end.
  for (; !rsSource.Eof(); rsSource.MoveNext()) CopyRecord(rsSource);
}

// Fields are matched by position, so the source must have its columns in the order of the table
// that result_ was made from.
void Registrations::CopyRecord(const ado::Recordset& rsSource) { server::copyByPosition(rsSource, result_, {}); }

bool Registrations::FieldExists(const ado::Recordset& rs, const QString& sName) {
  const ado::Fields fields = rs.Fields();
  for (int i = 0; i < fields.Count(); ++i)
    if (fields.Item(i).Name() == sName) return true;
  return false;
}

ado::Recordset Registrations::approvable(const ado::Connection& c, ado::Recordset& rows, const QString& table,
                                         std::int32_t lUser) {
  const std::vector<int> columns = approverColumns(c, rows);
  CreateRecordset(c.ConnectionString(), table);
  for (; !rows.Eof(); rows.MoveNext()) {
    // Without approver columns every row is kept. Otherwise one matching column is enough: for
    // user 12, choices of -7 and -12 keep the row.
    bool selected = columns.empty();
    for (int i : columns) selected = selected || choiceSelects(rows.value(i), lUser);
    if (selected) CopyRecord(rows);
  }
  return result_;
}

ado::Recordset Registrations::withCurrentStep(const ado::Connection& c, ado::Recordset& rows, const QString& table) {
  CreateRecordset(c.ConnectionString(), table);
  // Finds the active row of the same workflow, the one that tells where the workflow stands now.
  const QString current = QStringLiteral("SELECT JXStep, JXStatus FROM %1 WHERE JXParent = ? AND JXActive <> 0")
                              .arg(server::registration::checkedTable(c, table));
  for (; !rows.Eof(); rows.MoveNext()) {
    CopyRecord(rows);
    // An active row already carries the current step and status, so it stays as copied.
    if (com::longOf(rows.value(QStringLiteral("JXActive"))) != 0) continue;
    const ado::Recordset now =
        server::openRow(current, {rows.value(QStringLiteral("JXParent"))}, c.ConnectionString(), true);
    // A workflow with no active row keeps the step and status of the copied row.
    if (now.Eof()) continue;
    // The row just copied is the current one in result_, so these writes land on it: an inactive
    // row at step 2 whose workflow is active at step 4 is listed with step 4. The table itself is
    // not changed.
    result_.setValue(QStringLiteral("JXStep"), now.value(0));
    result_.setValue(QStringLiteral("JXStatus"), now.value(1));
    result_.Update();
  }
  return result_;
}

server::Query Registrations::list() { return server::Query::shape(kList); }

ado::Recordset Registrations::queried(const ado::Connection& c, const QString& table, const QString& sort,
                                      const SearchCondition& condition, const server::Query& query) {
  if (query.source() != server::Query::Source::Shape)
    server::refuseInput(QStringLiteral("Registrations are listed from their own table"));
  // Worked on as a copy, because the sort keys are added to it and the caller's query is const.
  server::Query q = query.name().isEmpty() ? list() : query;
  // Added after the query's own keys, these only order rows that tie on those.
  for (const server::SortKey& k : viewkinds::sortKeys(c, table, sort)) q.orderBy(k.column, k.descending);
  return server::runQuery(q, {{kList, QStringLiteral("SELECT * FROM ") + server::registration::checkedTable(c, table)}},
                          c.ConnectionString(), {0, condition.sql()});
}

ado::Recordset Registrations::View(std::int32_t /*lFolder*/, const QString& sSQLView, const QString& sConnectionString,
                                   std::int16_t iRegistrationView, QString& sort, std::int32_t lUser,
                                   const QString& sSteps, bool bShowAll, const SearchCondition& sSearchClause,
                                   const server::Query& query) {
  // Cleared before the statement is built from it, so the list and the caller's variable agree
  // that there is no sort.
  if (iRegistrationView == viewkinds::Dynamic && !bShowAll) sort.clear();
  const ado::Connection c(sConnectionString);
  // This kind leaves before statementOf and does not touch result_; the user and the steps play no
  // part in it.
  if (iRegistrationView == viewkinds::Query) return queried(c, sSQLView, sort, sSearchClause, query);
  const viewkinds::Statement s =
      viewkinds::statementOf(c, {sSQLView, iRegistrationView, sort, lUser, sSteps, bShowAll, sSearchClause});
  ado::Recordset rows = server::openList(s.sql, s.params, sConnectionString);
  // Every kind blanks the secret columns, as kind 100's query does.
  if (rows.Eof()) return server::blankSecretColumns(rows);
  if (iRegistrationView == viewkinds::AwaitingMe) return server::blankSecretColumns(approvable(c, rows, sSQLView, lUser));
  if (iRegistrationView == viewkinds::ApprovedByMe) return server::blankSecretColumns(withCurrentStep(c, rows, sSQLView));
  return server::blankSecretColumns(rows);
}

ado::Recordset Registrations::Search(const QString& sSearchString, std::int32_t lFolder, const QString& sSQL,
                                     const QString& sConnectionString, std::int16_t iRegistrationView,
                                     const QString& sSort, std::int32_t lUser, bool bShowAll, bool bSQLServer) {
  // Has to precede View, which needs the condition and, for most kinds, leaves result_ as created
  // here.
  const SearchCondition condition = CreateRecordsetAndSearchClause(sConnectionString, sSQL, sSearchString, bSQLServer);
  // View takes the sort by reference and may empty it, so it gets a local copy.
  QString sort = sSort;
  ado::Recordset rows =
      View(lFolder, sSQL, sConnectionString, iRegistrationView, sort, lUser, QString(), bShowAll, condition);
  const bool filledResult =
      iRegistrationView == viewkinds::AwaitingMe || iRegistrationView == viewkinds::ApprovedByMe;
  // For the two refilled kinds the rows are already in result_, and copying them would add them a
  // second time. An empty list has nothing to copy, whatever its kind.
  if (!filledResult || rows.Eof()) CopyRecordset(rows);
  // Copying leaves result_ on its last row, so it is moved back for the caller to read from the
  // start.
  return server::atFirstRow(server::blankSecretColumns(result_));
}

}  // namespace TOVSDataAnalysis
