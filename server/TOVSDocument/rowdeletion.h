// Removing document rows with the rows that hang on them, inside the caller's transaction, and
// their files once that transaction has committed, whoever holds it.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>

#include "platform/ado/connection.h"

namespace TOVSDocument {

// The kinds of dependent rows of a document row R (the column that holds R).
enum Dependent : unsigned {
  References = 1u << 0,          // TOVDocumentReference.DocumentFrom: R refers to another document
  Actions = 1u << 1,             // TOVDocumentAction.Document
  Comments = 1u << 2,            // TOVDocumentComment.Document
  ReadMarks = 1u << 3,           // TOVDocumentUser.Document
  Approvers = 1u << 4,           // TOVDocumentUserRole.Document
  Words = 1u << 5,               // TOVDocumentWordlist.Document
  Requirements = 1u << 6,        // TOVDocumentRequirement.Document
  Signatures = 1u << 7,          // TOVHandbookDocumentUser.Document
  RegistrationFields = 1u << 8,  // TOVRegistrationField.Registration
  WorkflowSteps = 1u << 9,       // TOVWorkflowStep.Document, with each step's users and groups
};
// The rows that every delete of a row removes. Handbook placements are not among them: they hold
// the document's identity and go only with the document's last row (see dropHandbookLinksIfGone).
inline constexpr unsigned kRowDependents =
    References | Actions | Comments | ReadMarks | Approvers | Words | Requirements | Signatures;

class RowDeletion {
 public:
  explicit RowDeletion(const ado::Connection& c) : c_(c) {}

  // Deletes the TOVDocument rows that `where` selects, each with the given dependents, and keeps
  // the names of their files. Returns their record numbers.
  QList<std::int32_t> deleteRows(const QString& where, const ado::Params& params, unsigned dependents);
  // The dependents of every row whose record number `rows` (a SELECT of one column with `params`) gives.
  void deleteDependents(const QString& rows, const ado::Params& params, unsigned dependents);
  // The document's handbook placements, once no row of the document is left.
  void dropHandbookLinksIfGone(std::int32_t parent);
  // Whether a row with that record number exists.
  bool exists(std::int32_t row);
  // The Parent of a row (0 when there is none).
  std::int32_t parentOf(std::int32_t row);

  // Remembers a file name as if its row had been deleted (a row that keeps its row but loses its file).
  void noteFile(const QString& name) { files_.append(name); }
  const ado::Connection& connection() const { return c_; }

  // Queues the removal of the deleted rows' files inside `documentPath` that no remaining row
  // names after the commit of the transaction open on the connection (at once without one). A
  // hyperlink or an empty name is no file; a name that is not a bare name is never touched.
  void removeFilesAfterCommit(const QString& documentPath);

 private:
  ado::Connection c_;
  QStringList files_;
};

}  // namespace TOVSDocument
