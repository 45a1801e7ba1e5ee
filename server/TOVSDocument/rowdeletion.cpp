// Removing document rows and what hangs on them.
#include "server/TOVSDocument/rowdeletion.h"

#include <QSet>

#include "platform/ado/recordset.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/filenames.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSDocument {
namespace {

// Ties one flag of the dependents mask to the table it clears and the column there that holds the
// document's number.
struct DependentTable {
  Dependent kind;
  const char* table;
  const char* column;
};

// In the order in which they are deleted.
constexpr DependentTable kTables[] = {
    {References, "TOVDocumentReference", "DocumentFrom"},
    {Actions, "TOVDocumentAction", "Document"},
    {Comments, "TOVDocumentComment", "Document"},
    {ReadMarks, "TOVDocumentUser", "Document"},
    {Approvers, "TOVDocumentUserRole", "Document"},
    {Words, "TOVDocumentWordlist", "Document"},
    {Requirements, "TOVDocumentRequirement", "Document"},
    {Signatures, "TOVHandbookDocumentUser", "Document"},
    {RegistrationFields, "TOVRegistrationField", "Registration"},
};

}  // namespace

// The condition is pasted into three statements and params is bound afresh to each, so it must
// hold just the placeholders that params fills, such as "Folder = ?" with one value.
QList<std::int32_t> RowDeletion::deleteRows(const QString& where, const ado::Params& params, unsigned dependents) {
  QList<std::int32_t> rows;
  ado::Recordset rs = server::open(server::Kind::Walk,
                                   QStringLiteral("SELECT SeqNumber, DocumentFile FROM TOVDocument WHERE ") + where,
                                   params, QString(), c_);
  for (; !rs.Eof(); rs.MoveNext()) {
    rows.append(com::longOf(rs.value(0)));
    // The names pile up over several calls until removeFilesAfterCommit takes them; they must be
    // read now, as the rows are about to go.
    files_.append(com::textOf(rs.value(1)));
  }
  rs.Close();
  if (rows.isEmpty()) return rows;
  // Dependents go first: their subquery finds them through the document rows and would match
  // nothing once those are deleted.
  deleteDependents(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE ") + where, params, dependents);
  c_.Execute(QStringLiteral("DELETE FROM TOVDocument WHERE ") + where, params);
  fileindex::forget(c_, rows);
  return rows;
}

// rows is the text of a subquery, not a list of numbers. Each statement contains it exactly once,
// even nested inside steps, so the same params fit them all.
void RowDeletion::deleteDependents(const QString& rows, const ado::Params& params, unsigned dependents) {
  for (const auto& t : kTables)
    if (dependents & t.kind)
      c_.Execute(QStringLiteral("DELETE FROM %1 WHERE %2 IN (%3)").arg(QLatin1String(t.table), QLatin1String(t.column), rows),
                 params);
  // Workflow steps are not in kTables because they have dependents of their own, one level further
  // down.
  if (!(dependents & WorkflowSteps)) return;
  const QString steps = QStringLiteral("SELECT SeqNumber FROM TOVWorkflowStep WHERE Document IN (%1)").arg(rows);
  // Users and groups are found through the steps, so the steps themselves are deleted last.
  c_.Execute(QStringLiteral("DELETE FROM TOVWorkflowStepUser WHERE WorkflowStep IN (%1)").arg(steps), params);
  c_.Execute(QStringLiteral("DELETE FROM TOVWorkflowStepUserGroup WHERE WorkflowStep IN (%1)").arg(steps), params);
  c_.Execute(QStringLiteral("DELETE FROM TOVWorkflowStep WHERE Document IN (%1)").arg(rows), params);
}

// The links carry the parent number, which several document rows can share, so they stay while one
// such row is left. Call it after the rows are deleted.
void RowDeletion::dropHandbookLinksIfGone(std::int32_t parent) {
  if (parent == 0) return;
  c_.Execute(QStringLiteral("DELETE FROM TOVHandbookDocument WHERE Document = ? "
                            "AND NOT EXISTS (SELECT 1 FROM TOVDocument WHERE Parent = ?)"),
             {parent, parent});
}

bool RowDeletion::exists(std::int32_t row) {
  return !com::isEmpty(c_.ExecuteScalar(QStringLiteral("SELECT SeqNumber FROM TOVDocument WHERE SeqNumber = ?"), {row}));
}

// Reads the stored row, so ask before deleteRows removes it.
std::int32_t RowDeletion::parentOf(std::int32_t row) {
  return com::longOf(c_.ExecuteScalar(QStringLiteral("SELECT Parent FROM TOVDocument WHERE SeqNumber = ?"), {row}));
}

// Belongs after deleteRows on the same connection, so that the query for names still in use no
// longer sees the deleted rows.
void RowDeletion::removeFilesAfterCommit(const QString& documentPath) {
  QStringList names;
  // A hyperlink names no file in the document folder, and a name with a path could lead out of it;
  // both are skipped.
  for (const QString& name : files_)
    if (!name.isEmpty() && !files::isHyperlink(name) && server::isBareFileName(name)) names << name;
  files_.clear();
  // Without names the query below would end in an empty IN list.
  if (names.isEmpty()) return;
  // The names that rows still hold, in one query.
  ado::Params p;
  QStringList marks;
  for (const QString& name : names) {
    p.add(name);
    // One mark for each name: three names give "?,?,?".
    marks << QStringLiteral("?");
  }
  QSet<QString> named;
  ado::Recordset rs = server::open(
      server::Kind::Walk,
      QStringLiteral("SELECT DISTINCT DocumentFile FROM TOVDocument WHERE DocumentFile IN (%1)").arg(marks.join(u',')), p,
      QString(), c_);
  for (; !rs.Eof(); rs.MoveNext()) named.insert(com::textOf(rs.value(0)));
  rs.Close();
  // A file that a remaining row still names is kept: if rows 12 and 14 both name a.htm and 12 is
  // deleted, a.htm stays for 14.
  for (const QString& name : names)
    if (!named.contains(name)) server::removeFileAfterCommit(c_, server::fileInFolder(documentPath, name));
}

}  // namespace TOVSDocument
