// Handbook links and handbook contents.
#include "server/TOVSHandbookDocument/links.h"

#include "server/TOVSRelationship/readingmarks.h"
#include "server/TOVSRelationship/relationrows.h"
#include "server/common/actor.h"
#include "server/common/clientobject.h"
#include "server/common/logoperation.h"
#include "server/common/transaction.h"
#include "server/common/template/entity.h"
#include "server/common/template/save.h"

namespace TOVSHandbookDocument::links {

namespace {

// Reads, saves and removes the link rows of handbooks and clears the contents of whole handbooks.
// A removal also drops reading marks, so the numbers of the readers and documents concerned are
// read before their rows are deleted. removeContents keeps this order for emptyHandbook and for
// the folder delete that handbookTree sets up; remove does the like for a single link. remove and
// emptyHandbook write their log entry after the transaction, so a removal that throws is not
// logged.
const server::EntitySpec& linkTable() {
  static const server::EntitySpec spec{QStringLiteral("TOVHandbookDocument")};
  return spec;
}

// The columns of a link row that its save writes from the object.
const QStringList& linkColumns() {
  // Save writes nothing else from the object: Name or Stage, carried along from the list row, are
  // ignored even when changed.
  static const QStringList s{QStringLiteral("Folder"), QStringLiteral("Document"), QStringLiteral("Position")};
  return s;
}

TOVSRelationship::Numbers numbersOf(ado::Connection& c, const QString& sql, std::int32_t n) {
  return TOVSRelationship::numbersOf(c, sql, {n});
}

// The readers and documents of handbook n leave it; so do its copies when `withCopies`.
void removeContents(ado::Connection& c, std::int32_t n, bool withCopies) {
  // Both lists have to be read before the deletes, which take away the rows they come from.
  const auto readers = numbersOf(c, QStringLiteral("SELECT TOVUser FROM TOVHandbookUser WHERE Folder = ?"), n);
  const auto documents = numbersOf(c, QStringLiteral("SELECT Document FROM TOVHandbookDocument WHERE Folder = ?"), n);
  if (withCopies) c.Execute(QStringLiteral("DELETE FROM TOVHandbookCopy WHERE Folder = ?"), {n});
  c.Execute(QStringLiteral("DELETE FROM TOVHandbookUser WHERE Folder = ?"), {n});
  // Called while the document rows of the handbook still exist: it gets the handbook's number and
  // the readers, but not the documents.
  TOVSRelationship::dropMarksOfRemovedReaders(c, n, readers);
  c.Execute(QStringLiteral("DELETE FROM TOVHandbookDocument WHERE Folder = ?"), {n});
  // No readers are passed, since those of this handbook have already left and were dealt with
  // above.
  TOVSRelationship::dropMarksOfRemovedDocuments(c, documents, {});
}

}  // namespace

ado::Recordset getRecordset(std::int32_t lSeqNumber, const QString& cs, bool bDisconnect) {
  return server::entity::getRecordset(linkTable(), lSeqNumber, cs, bDisconnect);
}

// The template runs the save and these two steps fill in what is special to a link: which row to
// open and which columns to copy. A row modified since the object was loaded is refused with error
// 1006, one deleted meanwhile with 1005.
void save(QObject* o, std::int32_t lCUser, const QString& sCUserId, const QString& sCUserName) {
  server::SaveSteps steps;
  steps.open = [](QObject* x) { return server::entity::rowForSave(linkTable(), x); };
  steps.copy = [](server::SaveContext& ctx) {
    const server::Bag bag(ctx.o);
    // A column the object does not carry is skipped, so the row keeps its value there.
    for (const QString& column : linkColumns())
      if (const auto v = bag.valueIfAny(column)) ctx.row.setValue(column, *v);
  };
  server::optimisticSave(o, server::actor(o, lCUser, sCUserId, sCUserName), steps);
}

void remove(QObject* o, const QString& cs) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  server::inTransaction(cs, [n](ado::Connection& c) {
    // Handbook and document are known only from the link row, so they are read before it is
    // deleted.
    const auto handbook = numbersOf(c, QStringLiteral("SELECT Folder FROM TOVHandbookDocument WHERE SeqNumber = ?"), n);
    const auto document = numbersOf(c, QStringLiteral("SELECT Document FROM TOVHandbookDocument WHERE SeqNumber = ?"), n);
    c.Execute(QStringLiteral("DELETE FROM TOVHandbookDocument WHERE SeqNumber = ?"), {n});
    // front() below needs an element. The transaction then ends normally, and operation 2 is
    // logged in this case too.
    if (handbook.empty()) return;  // the row was gone already
    const auto readers =
        numbersOf(c, QStringLiteral("SELECT TOVUser FROM TOVHandbookUser WHERE Folder = ?"), handbook.front());
    TOVSRelationship::dropMarksOfRemovedDocuments(c, document, readers);
  });
  server::gprocLogOperation(o, 2, 1, QString());
}

void emptyHandbook(QObject* o, const QString& cs) {
  const std::int32_t n = server::longProp(o, u"SeqNumber");
  // The false keeps the rows of TOVHandbookCopy; only readers and documents leave.
  server::inTransaction(cs, [n](ado::Connection& c) { removeContents(c, n, false); });
  server::gprocLogOperation(o, 40, 1, QString());
}

server::FolderSpec handbookTree() {
  server::FolderSpec f;
  f.table = QStringLiteral("TOVHandbookFolder");
  f.remove.folderTable = f.table;
  f.remove.folderRowFirst = true;
  // The check step of the folder delete does the clearing, this time with the copies. It works on
  // the connection it is handed and opens no transaction of its own.
  f.remove.check = [](ado::Connection& c, std::int32_t n, ado::Recordset&) { removeContents(c, n, true); };
  return f;
}

}  // namespace TOVSHandbookDocument::links
