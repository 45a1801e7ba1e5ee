// The pieces of the relation updates.
#include "server/TOVSRelationship/relationrows.h"

#include <algorithm>

#include "platform/ado/command.h"
#include "platform/ado/errors.h"
#include "platform/schema/namedquery.h"
#include "platform/com/variant.h"
#include "server/common/codes.h"
#include "server/common/recordsetkinds.h"

namespace TOVSRelationship {
namespace {

// Supplies the steps of a relation update: check the owner, the users and the query names, clear
// the owner's rows, then append new ones. Clearing and reopening both go through namedQuery, which
// binds the owner as the parameter Number. The functions that take a Connection work on the
// caller's, and so within its transaction; the require functions take a connection string instead.
ado::Command namedQuery(ado::Connection& c, const QString& name, std::int32_t owner) {
  ado::Command command;
  command.setActiveConnection(c);
  command.setCommandText(name);
  command.setCommandType(ado::adCmdStoredProc);
  command.appendParameter(QStringLiteral("Number"), ado::adInteger, ado::adParamInput, 0, owner);
  return command;
}

}  // namespace

NumberSet numberSet(const Numbers& numbers) { return NumberSet(numbers.begin(), numbers.end()); }

void clearRelation(ado::Connection& c, const QString& sClearSQL, std::int32_t owner) {
  namedQuery(c, sClearSQL, owner).Execute();
}

ado::Recordset relationRows(ado::Connection& c, const QString& sViewTable, std::int32_t owner) {
  ado::Recordset rows;
  // The cursor location has to be set before Open.
  rows.setCursorLocation(ado::adUseClient);
  rows.Open(namedQuery(c, sViewTable, owner), ado::adOpenKeyset, ado::adLockOptimistic);
  return rows;
}

void appendByName(ado::Recordset& rows, const QStringList& columns, const QVariantList& values) {
  // AddNew with columns and values posts the row at once, so no Update call follows.
  rows.AddNew(columns, values);
}

void appendByPosition(ado::Recordset& rows, const QVariantList& values) {
  QStringList columns;
  // Three values go to the first three fields, so the view's column order matters here, and there
  // may be no more values than fields.
  for (int i = 0; i < values.size(); ++i) columns << rows.Fields().Item(i).Name();
  rows.AddNew(columns, values);
}

QStringList stampColumns() {
  return {QStringLiteral("Modified"), QStringLiteral("Created"), QStringLiteral("ModifiedBy"),
          QStringLiteral("CreatedBy")};
}

QVariantList stampValues(const server::Stamps& stamps) {
  // Matches stampColumns() position by position; change the order in both or in neither.
  return {stamps.now, stamps.now, stamps.who, stamps.who};
}

Numbers entriesOf(const std::vector<std::int32_t>& list) {
  Numbers entries;
  // Zero and negative elements are dropped; duplicates stay.
  std::copy_if(list.begin(), list.end(), std::back_inserter(entries), [](std::int32_t n) { return n > 0; });
  return entries;
}

Numbers entriesNotIn(const std::vector<std::int32_t>& list, const std::vector<std::int32_t>& other) {
  // Only the other list becomes a set, which keeps the result in list order. For {5, 0, 7, 9}
  // without {7} the result is {5, 9}.
  const NumberSet others = numberSet(entriesOf(other));
  Numbers result;
  for (const std::int32_t n : entriesOf(list))
    if (!others.contains(n)) result.push_back(n);
  return result;
}

void requireRow(const QString& connectionString, const QString& table, std::int32_t seqNumber, const QString& what) {
  // The table name becomes part of the SQL text because a name cannot be bound, so it must be a
  // fixed name from the code; the number is bound.
  const QString sql = QStringLiteral("SELECT SeqNumber FROM %1 WHERE SeqNumber = ?").arg(table);
  // Empty means that no row came back.
  if (com::isEmpty(server::scalar(connectionString, sql, {seqNumber})))
    server::code::raise(server::code::InvalidValue,
                        QStringLiteral("There is no %1 with the record number %2").arg(what).arg(seqNumber));
}

void requireUsers(const QString& connectionString, const Numbers& users) {
  // Stops at the first user without a row, and the error names that number.
  for (const std::int32_t user : users) requireRow(connectionString, QStringLiteral("TOVUser"), user, QStringLiteral("user"));
}

Numbers numbersOf(ado::Connection& c, const QString& sql, const ado::Params& params, bool* anyRow) {
  ado::Recordset rs = server::open(server::Kind::Walk, sql, params, QString(), c);
  Numbers numbers;
  for (; !rs.Eof(); rs.MoveNext()) numbers.push_back(com::longOf(rs.value(0)));
  // Tells no rows apart from a row holding Null: the latter gives {0} and sets anyRow to true.
  // dropUnreachedMarks relies on this for a reader whose handbook holds no documents.
  if (anyRow) *anyRow = !numbers.empty();
  return numbers;
}

void requireNamedQuery(const QString& connectionString, const QString& name) {
  // The registry's resolver refuses a name it does not know; without a resolver a name would be
  // read as a table, which no caller may choose either.
  ado::Connection c(connectionString);
  ado::Command command;
  command.setCommandText(name);
  command.setCommandType(ado::adCmdStoredProc);
  // Resolves the name to its SQL without running it.
  const QString sql = command.resolvedSql(c);
  // Refused only when both signs agree: the registry has no such name, and the resolved SQL is the
  // plain select that treats the name as a table. A name that a resolver turns into other SQL
  // passes.
  if (!schema::NamedQueries::instance().find(name) && sql == QStringLiteral("SELECT * FROM ") + c.dialect().quote(name))
    ado::err::raise(ado::err::ItemNotFound, QStringLiteral("There is no stored query named '%1'").arg(name));
}

}  // namespace TOVSRelationship
