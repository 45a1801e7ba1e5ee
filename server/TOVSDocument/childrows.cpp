// Copying the child rows of a document row to a new row.
#include "server/TOVSDocument/childrows.h"

#include <QHash>

#include "platform/ado/recordset.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {
namespace {

using server::Kind;

// Gives a document row its own copies of the rows that hang on another one. Links, approvers and
// registration fields are copied inside the database by a single statement for each table. Actions
// and workflow steps go row by row through a recordset, because later statements need the
// SeqNumber that each new row receives. All of it runs on the caller's connection without
// beginning a transaction, so undoing a copy that fails halfway rests with the caller. Rows
// already under the target are not removed first.
ado::Recordset sourceRows(const ado::Connection& c, const QString& sql, std::int32_t key) {
  return server::open(Kind::Walk, sql, {key}, QString(), c);
}

com::Variant orEmptyText(const com::Variant& v) {
  return com::isNull(v) || com::isEmpty(v) ? com::Variant(QStringLiteral("")) : v;
}
com::Variant orFalse(const com::Variant& v) { return com::isNull(v) || com::isEmpty(v) ? com::Variant(false) : v; }

// Each copy below is one INSERT ... SELECT from the source's rows to the target's.
void copyRows(ado::Connection c, const QString& sql, std::int32_t source, std::int32_t target) {
  // The order follows the marks in the SQL: target fills the one in the SELECT list, source the
  // one in WHERE. A new statement for this helper must keep that order.
  c.Execute(sql, {target, source});
}

// Approvers are carried over with their approval reset.
void copyApprovers(ado::Connection c, std::int32_t source, std::int32_t target) {
  // The old comment history stays with the source too; of the approver's settings only the user
  // and SystemApprover are carried over.
  copyRows(c,
           QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, RespType, TOVUser, Role, DoneDate, DoneBy, "
                          "ApproveStatus, Comment, SystemApprover) SELECT ?, 0, TOVUser, 0, NULL, NULL, 0, NULL, "
                          "SystemApprover FROM TOVDocumentUserRole WHERE Document = ?"),
           source, target);
}

// The reference keeps its folder, so that deleting that folder still removes it.
void copyReferences(ado::Connection c, std::int32_t source, std::int32_t target) {
  copyRows(c,
           QStringLiteral("INSERT INTO TOVDocumentReference (DocumentFrom, DocumentTo, FolderTo) "
                          "SELECT ?, DocumentTo, FolderTo FROM TOVDocumentReference WHERE DocumentFrom = ?"),
           source, target);
}

// `owner` is the column that holds the document (or step), `column` the one copied with it.
void copyLinks(ado::Connection c, const QString& table, const QString& owner, const QString& column,
               std::int32_t source, std::int32_t target) {
  // Names of tables and columns cannot be bound, so they are put into the text; the callers here
  // pass literals only. For the word list it reads INSERT INTO TOVDocumentWordlist (Document,
  // Word) SELECT ?, Word and so on.
  copyRows(c, QStringLiteral("INSERT INTO %1 (%2, %3) SELECT ?, %3 FROM %1 WHERE %2 = ?").arg(table, owner, column),
           source, target);
}

// Copied repetitions point to the copied first action of their series, not to the source's, so
// deleting a series on one row never deletes actions of the other.
void copyActions(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT * FROM TOVDocumentAction WHERE Document = ? ORDER BY SeqNumber"), source);
  if (rs.Eof()) return;
  // The query is there for its columns, to add rows through; it finds no existing action as long
  // as none belongs to document 0.
  ado::Recordset add = server::open(Kind::AddBeside, QStringLiteral("SELECT * FROM TOVDocumentAction WHERE Document = 0"), {}, QString(), c);
  QHash<std::int32_t, std::int32_t> newNumber;
  QList<std::pair<std::int32_t, std::int32_t>> repetitions;  // new action, old first action
  for (; !rs.Eof(); rs.MoveNext()) {
    add.AddNew();
    add.setValue(QStringLiteral("Document"), target);
    // Parent is copied with the old number for now and is corrected after the loop.
    for (const char* col : {"ActionPosition", "ActionResp", "Action", "ActionDate", "RemindDate", "Parent"})
      add.setValue(QLatin1String(col), rs.value(QLatin1String(col)));
    add.setValue(QStringLiteral("Description"), orEmptyText(rs.value(QStringLiteral("Description"))));
    add.setValue(QStringLiteral("DescriptionText"), orEmptyText(rs.value(QStringLiteral("DescriptionText"))));
    add.Update();
    // The new number is read after Update, once the row has been stored.
    const std::int32_t added = com::longOf(add.value(QStringLiteral("SeqNumber")));
    newNumber.insert(com::longOf(rs.value(QStringLiteral("SeqNumber"))), added);
    const std::int32_t first = com::longOf(rs.value(QStringLiteral("Parent")));
    if (first != 0) repetitions.append({added, first});
  }
  // A second pass, so that a repetition may be read before its first action. If actions 10 (Parent
  // 0) and 11 (Parent 10) become 50 and 51, the list holds 51 with 10, the hash maps 10 to 50, and
  // action 51 gets Parent 50.
  for (const auto& [added, first] : repetitions)
    if (newNumber.contains(first))
      c.Execute(QStringLiteral("UPDATE TOVDocumentAction SET Parent = ? WHERE SeqNumber = ?"), {newNumber.value(first), added});
}

void copyRegistrationFields(ado::Connection c, std::int32_t source, std::int32_t target) {
  // In the copy a Null Width becomes 5 and a Null Position 0; ShowInViewer and Pinned go over as
  // they are.
  copyRows(c,
           QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, Position) "
                          "SELECT ?, Field, ShowInViewer, Pinned, COALESCE(Width, 5), COALESCE(Position, 0) "
                          "FROM TOVRegistrationField WHERE Registration = ?"),
           source, target);
}

void copyWorkflowSteps(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = ? ORDER BY SeqNumber"), source);
  if (rs.Eof()) return;
  ado::Recordset add = server::open(Kind::AddBeside, QStringLiteral("SELECT * FROM TOVWorkflowStep WHERE Document = 0"), {}, QString(), c);
  for (; !rs.Eof(); rs.MoveNext()) {
    add.AddNew();
    add.setValue(QStringLiteral("Document"), target);
    for (const char* col : {"Name", "Description", "Step", "Appearance"})
      add.setValue(QLatin1String(col), rs.value(QLatin1String(col)));
    // The button texts and the two flags below never stay Null in the copy, while the four columns
    // above keep a Null.
    for (const char* col : {"ApproveText", "RejectText"})
      add.setValue(QLatin1String(col), orEmptyText(rs.value(QLatin1String(col))));
    for (const char* col : {"ShowClosed", "ShowAll"}) add.setValue(QLatin1String(col), orFalse(rs.value(QLatin1String(col))));
    add.Update();
    // Users and groups hang on the step's number, not on the document's, so they are copied step
    // by step, once the new step has its number.
    const std::int32_t from = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    const std::int32_t to = com::longOf(add.value(QStringLiteral("SeqNumber")));
    copyLinks(c, QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("WorkflowStep"), QStringLiteral("TOVUser"), from, to);
    copyLinks(c, QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("WorkflowStep"), QStringLiteral("UserGroup"),
              from, to);
  }
}

}  // namespace

void mprocCopyChildRows(std::int32_t source, std::int32_t target, const ado::Connection& c, CopyMode mode,
                        bool transferActions) {
  // The first four copies are made in every mode. The mode then adds registration fields or
  // workflow steps, never both, and a mode other than these two adds neither. Source and target
  // must differ, or the row's own child rows would be inserted a second time.
  copyApprovers(c, source, target);
  copyReferences(c, source, target);
  copyLinks(c, QStringLiteral("TOVDocumentRequirement"), QStringLiteral("Document"), QStringLiteral("Requirement"), source,
            target);
  copyLinks(c, QStringLiteral("TOVDocumentWordlist"), QStringLiteral("Document"), QStringLiteral("Word"), source, target);
  if (transferActions) copyActions(c, source, target);
  if (mode == CopyMode::DataStructure) copyRegistrationFields(c, source, target);
  if (mode == CopyMode::Form) copyWorkflowSteps(c, source, target);
}

}  // namespace TOVSDocument
