// Copying the child rows of a document row to a new row.
#include "server/TOVSDocument/childrows.h"

#include <QHash>

#include "platform/ado/recordset.h"
#include "server/common/recordsetkinds.h"

namespace TOVSDocument {
namespace {

using server::Kind;

ado::Recordset sourceRows(const ado::Connection& c, const QString& sql, std::int32_t key) {
  return server::open(Kind::Walk, sql, {key}, QString(), c);
}

com::Variant orEmptyText(const com::Variant& v) {
  return com::isNull(v) || com::isEmpty(v) ? com::Variant(QStringLiteral("")) : v;
}
com::Variant orFalse(const com::Variant& v) { return com::isNull(v) || com::isEmpty(v) ? com::Variant(false) : v; }
com::Variant orNumber(const com::Variant& v, int n) { return com::isNull(v) || com::isEmpty(v) ? com::Variant(n) : v; }

// Approvers are carried over with their approval reset.
void copyApprovers(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT TOVUser, SystemApprover FROM TOVDocumentUserRole WHERE Document = ?"), source);
  for (; !rs.Eof(); rs.MoveNext())
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentUserRole (Document, RespType, TOVUser, Role, DoneDate, DoneBy, "
                             "ApproveStatus, Comment, SystemApprover) VALUES (?, 0, ?, 0, NULL, NULL, 0, NULL, ?)"),
              {target, rs.value(QStringLiteral("TOVUser")), com::boolOf(rs.value(QStringLiteral("SystemApprover")))});
}

// The reference keeps its folder, so that deleting that folder still removes it.
void copyReferences(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs =
      sourceRows(c, QStringLiteral("SELECT DocumentTo, FolderTo FROM TOVDocumentReference WHERE DocumentFrom = ?"), source);
  for (; !rs.Eof(); rs.MoveNext())
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentReference (DocumentFrom, DocumentTo, FolderTo) VALUES (?, ?, ?)"),
              {target, rs.value(QStringLiteral("DocumentTo")), rs.value(QStringLiteral("FolderTo"))});
}

void copyLinks(ado::Connection c, const QString& table, const QString& column, std::int32_t source,
               std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT %1 FROM %2 WHERE Document = ?").arg(column, table), source);
  for (; !rs.Eof(); rs.MoveNext())
    c.Execute(QStringLiteral("INSERT INTO %1 (Document, %2) VALUES (?, ?)").arg(table, column),
              {target, rs.value(column)});
}

// Copied repetitions point to the copied first action of their series, not to the source's, so
// deleting a series on one row never deletes actions of the other.
void copyActions(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT * FROM TOVDocumentAction WHERE Document = ? ORDER BY SeqNumber"), source);
  if (rs.Eof()) return;
  ado::Recordset add = server::open(Kind::AddBeside, QStringLiteral("SELECT * FROM TOVDocumentAction WHERE Document = 0"), {}, QString(), c);
  QHash<std::int32_t, std::int32_t> newNumber;
  QList<std::pair<std::int32_t, std::int32_t>> repetitions;  // new action, old first action
  for (; !rs.Eof(); rs.MoveNext()) {
    add.AddNew();
    add.setValue(QStringLiteral("Document"), target);
    for (const char* col : {"ActionPosition", "ActionResp", "Action", "ActionDate", "RemindDate", "Parent"})
      add.setValue(QLatin1String(col), rs.value(QLatin1String(col)));
    add.setValue(QStringLiteral("Description"), orEmptyText(rs.value(QStringLiteral("Description"))));
    add.setValue(QStringLiteral("DescriptionText"), orEmptyText(rs.value(QStringLiteral("DescriptionText"))));
    add.Update();
    const std::int32_t added = com::longOf(add.value(QStringLiteral("SeqNumber")));
    newNumber.insert(com::longOf(rs.value(QStringLiteral("SeqNumber"))), added);
    const std::int32_t first = com::longOf(rs.value(QStringLiteral("Parent")));
    if (first != 0) repetitions.append({added, first});
  }
  for (const auto& [added, first] : repetitions)
    if (newNumber.contains(first))
      c.Execute(QStringLiteral("UPDATE TOVDocumentAction SET Parent = ? WHERE SeqNumber = ?"), {newNumber.value(first), added});
}

void copyRegistrationFields(ado::Connection c, std::int32_t source, std::int32_t target) {
  ado::Recordset rs = sourceRows(
      c, QStringLiteral("SELECT Field, ShowInViewer, Pinned, Width, Position FROM TOVRegistrationField WHERE Registration = ?"),
      source);
  for (; !rs.Eof(); rs.MoveNext())
    c.Execute(QStringLiteral("INSERT INTO TOVRegistrationField (Registration, Field, ShowInViewer, Pinned, Width, Position) "
                             "VALUES (?, ?, ?, ?, ?, ?)"),
              {target, rs.value(QStringLiteral("Field")), com::boolOf(rs.value(QStringLiteral("ShowInViewer"))),
               com::boolOf(rs.value(QStringLiteral("Pinned"))), orNumber(rs.value(QStringLiteral("Width")), 5),
               orNumber(rs.value(QStringLiteral("Position")), 0)});
}

void copyStepMembers(ado::Connection c, const QString& table, const QString& column, std::int32_t source,
                     std::int32_t target) {
  ado::Recordset rs = sourceRows(c, QStringLiteral("SELECT %1 FROM %2 WHERE WorkflowStep = ?").arg(column, table), source);
  for (; !rs.Eof(); rs.MoveNext())
    c.Execute(QStringLiteral("INSERT INTO %1 (WorkflowStep, %2) VALUES (?, ?)").arg(table, column), {target, rs.value(column)});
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
    for (const char* col : {"ApproveText", "RejectText"})
      add.setValue(QLatin1String(col), orEmptyText(rs.value(QLatin1String(col))));
    for (const char* col : {"ShowClosed", "ShowAll"}) add.setValue(QLatin1String(col), orFalse(rs.value(QLatin1String(col))));
    add.Update();
    const std::int32_t from = com::longOf(rs.value(QStringLiteral("SeqNumber")));
    const std::int32_t to = com::longOf(add.value(QStringLiteral("SeqNumber")));
    copyStepMembers(c, QStringLiteral("TOVWorkflowStepUser"), QStringLiteral("TOVUser"), from, to);
    copyStepMembers(c, QStringLiteral("TOVWorkflowStepUserGroup"), QStringLiteral("UserGroup"), from, to);
  }
}

}  // namespace

void mprocCopyChildRows(std::int32_t source, std::int32_t target, const ado::Connection& c, CopyMode mode,
                        bool transferActions) {
  copyApprovers(c, source, target);
  copyReferences(c, source, target);
  copyLinks(c, QStringLiteral("TOVDocumentRequirement"), QStringLiteral("Requirement"), source, target);
  copyLinks(c, QStringLiteral("TOVDocumentWordlist"), QStringLiteral("Word"), source, target);
  if (transferActions) copyActions(c, source, target);
  if (mode == CopyMode::DataStructure) copyRegistrationFields(c, source, target);
  if (mode == CopyMode::Form) copyWorkflowSteps(c, source, target);
}

}  // namespace TOVSDocument
