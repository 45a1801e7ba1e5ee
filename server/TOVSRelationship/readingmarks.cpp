// Removing the reading marks that no handbook justifies any more. Readers leaving a handbook
// and documents leaving one are the same rule seen from either side of a mark.
#include "server/TOVSRelationship/readingmarks.h"

#include "server/TOVSRelationship/relationrows.h"

namespace TOVSRelationship {
namespace {

// One side of a mark: the column that names it, and the statement that gives, for one of it,
// the other side's numbers it still reaches through some handbook (a Null there reads as 0).
struct Side {
  QString column;
  QString otherColumn;
  QString stillReached;
};

const Side kReader{QStringLiteral("TOVUser"), QStringLiteral("Document"),
                   QStringLiteral("SELECT TOVHandbookDocument.Document FROM TOVHandbookUser LEFT JOIN TOVHandbookDocument "
                                  "ON TOVHandbookUser.Folder = TOVHandbookDocument.Folder WHERE TOVHandbookUser.TOVUser = ?")};
const Side kDocument{QStringLiteral("Document"), QStringLiteral("TOVUser"),
                     QStringLiteral("SELECT TOVHandbookUser.TOVUser FROM TOVHandbookDocument LEFT JOIN TOVHandbookUser "
                                    "ON TOVHandbookDocument.Folder = TOVHandbookUser.Folder "
                                    "WHERE TOVHandbookDocument.Document = ?")};

// For each removed one: all its marks when no handbook reaches anything for it any more, else
// its marks with each of `others` that it no longer reaches.
void dropUnreachedMarks(ado::Connection& c, const Side& side, const Numbers& removed, const Numbers& others) {
  const QString dropAll = QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE %1 = ?").arg(side.column);
  const QString dropOne =
      QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE %1 = ? AND %2 = ?").arg(side.column, side.otherColumn);
  for (const std::int32_t one : removed) {
    bool reachesAny = false;
    const NumberSet reached = numberSet(numbersOf(c, side.stillReached, {one}, &reachesAny));
    if (!reachesAny) {
      c.Execute(dropAll, {one});
      continue;
    }
    for (const std::int32_t other : others)
      if (other > 0 && !reached.contains(other)) c.Execute(dropOne, {one, other});
  }
}

}  // namespace

void dropMarksOfRemovedReaders(ado::Connection& c, std::int32_t handbook, const std::vector<std::int32_t>& readers) {
  if (readers.empty()) return;
  const Numbers documents = numbersOf(
      c, QStringLiteral("SELECT TOVHandbookDocument.Document FROM TOVHandbookDocument WHERE TOVHandbookDocument.Folder = ?"),
      {handbook});
  dropUnreachedMarks(c, kReader, readers, documents);
}

void dropMarksOfRemovedDocuments(ado::Connection& c, const std::vector<std::int32_t>& documents,
                                 const std::vector<std::int32_t>& readers) {
  dropUnreachedMarks(c, kDocument, documents, readers);
}

}  // namespace TOVSRelationship
