// Removing the reading marks that no handbook justifies any more. Readers leaving a handbook
// and documents leaving one are the same rule seen from either side of a mark.
#include "server/TOVSRelationship/readingmarks.h"

#include "server/TOVSRelationship/relationrows.h"

namespace TOVSRelationship {
namespace {

// A mark names the document row that was signed; a handbook holds the document by its Parent,
// so "the marks of a document" are those of every row with that Parent (and of the number
// itself, should its row be gone). The number is bound twice.
const QString kRowsOfDocument =
    QStringLiteral("(Document = ? OR Document IN (SELECT SeqNumber FROM TOVDocument WHERE Parent = ?))");

// One side of a mark: the statements that drop all marks of one of it, and those of one of it
// with one of the other side, and the statement that gives, for one of it, the other side's
// numbers it still reaches through some handbook (a Null there reads as 0).
struct Side {
  bool isDocument;
  QString dropAll;
  QString dropOne;
  QString stillReached;

  ado::Params allOf(std::int32_t one) const { return isDocument ? ado::Params{one, one} : ado::Params{one}; }
  ado::Params oneOf(std::int32_t one, std::int32_t other) const {
    return isDocument ? ado::Params{one, one, other} : ado::Params{one, other, other};
  }
};

const Side kReader{false, QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE TOVUser = ?"),
                   QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE TOVUser = ? AND ") + kRowsOfDocument,
                   QStringLiteral("SELECT TOVHandbookDocument.Document FROM TOVHandbookUser LEFT JOIN TOVHandbookDocument "
                                  "ON TOVHandbookUser.Folder = TOVHandbookDocument.Folder WHERE TOVHandbookUser.TOVUser = ?")};
const Side kDocument{true, QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE ") + kRowsOfDocument,
                     QStringLiteral("DELETE FROM TOVHandbookDocumentUser WHERE ") + kRowsOfDocument +
                         QStringLiteral(" AND TOVUser = ?"),
                     QStringLiteral("SELECT TOVHandbookUser.TOVUser FROM TOVHandbookDocument LEFT JOIN TOVHandbookUser "
                                    "ON TOVHandbookDocument.Folder = TOVHandbookUser.Folder "
                                    "WHERE TOVHandbookDocument.Document = ?")};

// For each removed one: all its marks when no handbook reaches anything for it any more, else
// its marks with each of `others` that it no longer reaches.
void dropUnreachedMarks(ado::Connection& c, const Side& side, const Numbers& removed, const Numbers& others) {
  for (const std::int32_t one : removed) {
    bool reachesAny = false;
    const NumberSet reached = numberSet(numbersOf(c, side.stillReached, {one}, &reachesAny));
    if (!reachesAny) {
      c.Execute(side.dropAll, side.allOf(one));
      continue;
    }
    for (const std::int32_t other : others)
      if (other > 0 && !reached.contains(other)) c.Execute(side.dropOne, side.oneOf(one, other));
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
