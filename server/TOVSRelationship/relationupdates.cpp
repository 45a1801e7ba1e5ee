// TOVSRelationship.Relationship: the seven relation updates. Each checks its input, then
// clears and appends the relation rows (and keeps the reading marks) in one transaction, then
// notifies the readers, then logs operation 17 for the owner.
#include <functional>

#include "server/TOVSRelationship/readernotice.h"
#include "server/TOVSRelationship/readingmarks.h"
#include "server/TOVSRelationship/relationrows.h"
#include "server/TOVSRelationship/relationship.h"
#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/logoperation.h"
#include "server/common/recordsetkinds.h"
#include "server/common/transaction.h"

namespace TOVSRelationship {
namespace {

// Written as the last step of each update, after the commit, so an update that throws earlier
// leaves no such entry.
constexpr std::int32_t kRelationsChanged = 17;
constexpr std::int32_t kLogDone = 1;
// Goes into ReaderNotice together with the caller's mail and notify flags: 31 when readers join a
// handbook, 30 when documents are added to one.
constexpr std::int32_t kMailToNewReader = 31;
constexpr std::int32_t kMailAboutNewDocuments = 30;

const QString kHandbookTable = QStringLiteral("TOVHandbookFolder");

// Appends the row of one list entry: its 1-based index in the list and its record number.
using AppendEntry = std::function<void(ado::Recordset& rows, std::int32_t index, std::int32_t entry)>;
// More work inside the same transaction, after the rows are written.
using AlsoInside = std::function<void(ado::Connection& c)>;

// Read once at the start of an update; the row callbacks then capture the number by value, so
// checks, clear, appended rows and log concern one owner.
std::int32_t ownerOf(const QObject* o) { return server::longProp(o, u"SeqNumber"); }

void requireQueries(const QString& connectionString, const QString& sClearSQL, const QString& sViewTable) {
  requireNamedQuery(connectionString, sClearSQL);
  requireNamedQuery(connectionString, sViewTable);
}

// Clear, then one row per entry, in one transaction.
void rewriteRelation(const QString& connectionString, std::int32_t owner, const NumberList& list,
                     const QString& sClearSQL, const QString& sViewTable, const AppendEntry& append,
                     const AlsoInside& also = {}) {
  // Both names are checked before the connection is opened, so an unregistered view query is
  // refused before the clear query has deleted anything.
  requireQueries(connectionString, sClearSQL, sViewTable);
  ado::Connection c(connectionString);
  // Declared after c and therefore destroyed before it. An exception from the clear, an append or
  // `also` leaves the scope without reaching commit, and the old rows stay.
  server::Transaction t(c);
  // The clear has to come before the appends, since it deletes the owner's rows without regard to
  // the list. Entries that stay in the list are deleted too and written anew.
  clearRelation(c, sClearSQL, owner);
  ado::Recordset rows = relationRows(c, sViewTable, owner);
  // Skipped entries still count in the index: {12, 0, 7} appends 12 with index 1 and 7 with index
  // 3. Duplicates are not filtered; if the table refuses the second row, the whole update fails.
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] > 0) append(rows, static_cast<std::int32_t>(i + 1), list[i]);
  rows.Close();
  // The new rows are written and their recordset is closed by now, so statements run here on the
  // same connection work on the new relation, and a failure still undoes it.
  if (also) also(c);
  t.commit();
}

void logRelationsChanged(QObject* o) { server::gprocLogOperation(o, kRelationsChanged, kLogDone, QString()); }

// A handbook's documents by name: Folder, Document, Position and the stamps.
AppendEntry documentRow(std::int32_t owner, const server::Stamps& stamps) {
  // Captured by value because the callback outlives this function's parameters. One set of stamps
  // serves every row of the update.
  return [owner, stamps](ado::Recordset& rows, std::int32_t index, std::int32_t document) {
    // Names and values are paired by index, so stampColumns() and stampValues() must keep the same
    // order, and a column added to one list needs its value at the same place in the other.
    appendByName(rows, QStringList{QStringLiteral("Folder"), QStringLiteral("Document"), QStringLiteral("Position")} +
                           stampColumns(),
                 QVariantList{owner, document, index} + stampValues(stamps));
  };
}

// A member or reader by name: Folder, TOVUser and the stamps.
void appendUserRow(ado::Recordset& rows, std::int32_t owner, std::int32_t user, const server::Stamps& stamps) {
  // Serves user groups and handbooks alike, because both relation tables call the owner Folder and
  // the related user TOVUser.
  appendByName(rows, QStringList{QStringLiteral("Folder"), QStringLiteral("TOVUser")} + stampColumns(),
               QVariantList{owner, user} + stampValues(stamps));
}

// The readers of a handbook, in the order read.
Numbers handbookReaders(const QString& connectionString, std::int32_t handbook) {
  // Uses its own connection, as it is called before the update's transaction exists; a reader
  // added by someone else afterwards is missing from the result.
  ado::Connection c(connectionString);
  return entriesOf(numbersOf(
      c, QStringLiteral("SELECT TOVHandbookUser.TOVUser FROM TOVHandbookUser WHERE TOVHandbookUser.Folder = ?"),
      {handbook}));
}

}  // namespace

// The table is known here only through the two queries. The view query's column order decides
// where the numbers go: owner first, entry second.
void Relationship::UpdateRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                                   const QString& sViewTable) {
  const std::int32_t owner = ownerOf(o);
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  [owner](ado::Recordset& rows, std::int32_t, std::int32_t entry) {
                    appendByPosition(rows, {owner, entry});
                  });
  logRelationsChanged(o);
}

void Relationship::UpdateApprovers(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                                   const QString& sViewTable, std::int32_t lSystemApprover) {
  const std::int32_t owner = ownerOf(o);
  // An approver deleted since the list was shown is refused, as a member of a group is.
  requireUsers(connectionString_, entriesOf(lSeqNumbers));
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  [owner, lSystemApprover](ado::Recordset& rows, std::int32_t, std::int32_t entry) {
                    // The third value is true just for the entry equal to lSystemApprover. If that
                    // number is not in the list, no row gets the mark and no error is raised.
                    appendByPosition(rows, {owner, entry, entry == lSystemApprover});
                  });
  logRelationsChanged(o);
}

void Relationship::UpdateFields(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                                const QString& sViewTable, const std::vector<bool>& bShowInViewer) {
  // Marks are found by list index, skipped entries included, so a shorter vector would be read
  // past its end. Extra marks are accepted and ignored.
  if (bShowInViewer.size() < lSeqNumbers.size())
    server::code::raise(server::code::InvalidValue, QStringLiteral("Every field of the list needs its show-in-viewer mark"));
  const std::int32_t owner = ownerOf(o);
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  [owner, &bShowInViewer](ado::Recordset& rows, std::int32_t index, std::int32_t entry) {
                    // The index is 1-based: with the list {3, 0, 4}, field 4 arrives with index 3
                    // and takes bShowInViewer[2].
                    appendByPosition(rows, {owner, entry, static_cast<bool>(bShowInViewer[index - 1])});
                  });
  logRelationsChanged(o);
}

// Leaves reading marks and readers alone. Documents that stay in the list also get new rows, with
// new positions and stamps.
void Relationship::UpdateDocumentRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                                           const QString& sViewTable, const QString& sUserId,
                                           const QString& sUserName) {
  const std::int32_t owner = ownerOf(o);
  requireRow(connectionString_, kHandbookTable, owner, QStringLiteral("handbook"));
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  documentRow(owner, server::Stamps::take(server::actor(o, 0, sUserId, sUserName))));
  logRelationsChanged(o);
}

void Relationship::UpdateUserRelations(QObject* o, const NumberList& lSeqNumbers, const QString& sClearSQL,
                                       const QString& sViewTable, const QString& sUserId, const QString& sUserName) {
  const std::int32_t owner = ownerOf(o);
  const ado::Recordset group = server::open(
      server::Kind::ReadRow, QStringLiteral("SELECT Admin FROM TOVUserGroupFolder WHERE SeqNumber = ?"), {owner},
      connectionString_);
  if (group.Eof())
    server::code::raise(server::code::InvalidValue, QStringLiteral("There is no user group with the record number %1").arg(owner));
  const Numbers members = entriesOf(lSeqNumbers);
  // Judged on the entries and not on the list's length: {0} counts as empty and is refused for an
  // administrators' group, while {0, 5} passes.
  if (com::longOf(group.value(QStringLiteral("Admin"))) != 0 && members.empty())
    server::code::raise(server::code::LastAdministrator);
  requireUsers(connectionString_, members);
  // The callback below may hold this by reference, since rewriteRelation has finished with it
  // before it returns.
  const server::Stamps stamps = server::Stamps::take(server::actor(o, 0, sUserId, sUserName));
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  [owner, &stamps](ado::Recordset& rows, std::int32_t, std::int32_t user) {
                    appendUserRow(rows, owner, user, stamps);
                  });
  logRelationsChanged(o);
}

// Writes only the difference between the two lists, so readers in both keep their rows and stamps.
// That is why the clear query is neither run nor checked, and callers may pass an empty name.
void Relationship::UpdateHandbookUserRelations(QObject* o, const NumberList& lSeqNumbers,
                                               const NumberList& lOldSeqNumbers, const QString& /*sClearSQL*/,
                                               const QString& sViewTable, const QString& sUserId,
                                               const QString& sUserName, bool bMailReaders, bool bNotifyReaders,
                                               const server::MailSettings& mail) {
  const std::int32_t owner = ownerOf(o);
  // For the new list {4, 9} and the old list {4, 6}, added is {9} and removed is {6}.
  const Numbers added = entriesNotIn(lSeqNumbers, lOldSeqNumbers);
  const Numbers removed = entriesNotIn(lOldSeqNumbers, lSeqNumbers);
  const ReaderNotice notice{bMailReaders, bNotifyReaders, kMailToNewReader, mail};
  requireNamedQuery(connectionString_, sViewTable);
  requireRow(connectionString_, kHandbookTable, owner, QStringLiteral("handbook"));
  // Covers the added readers only, so a reader whose user row is already gone can still be taken
  // out of the handbook.
  requireUsers(connectionString_, added);
  // Built before the transaction begins, so an error here leaves nothing to undo. When no notice
  // is wanted the list is empty.
  const Readers newReaders(*session_, connectionString_, notice.wanted() ? added : Numbers{});

  ado::Connection c(connectionString_);
  server::Transaction t(c);
  ado::Recordset rows = relationRows(c, sViewTable, owner);
  const server::Stamps stamps = server::Stamps::take(server::actor(o, 0, sUserId, sUserName));
  for (const std::int32_t reader : added) appendUserRow(rows, owner, reader, stamps);
  rows.Close();
  for (const std::int32_t reader : removed)
    c.Execute(QStringLiteral("DELETE FROM TOVHandbookUser WHERE TOVUser = ? AND Folder = ?"), {reader, owner});
  // Shares the transaction with the deletes above, so reader rows and reading marks change
  // together or not at all.
  dropMarksOfRemovedReaders(c, owner, removed);
  t.commit();

  // Comes after the commit, so nobody is told of a change that was rolled back.
  newReaders.notifyAll(o, notice);
  logRelationsChanged(o);
}

void Relationship::UpdateDocumentRelationsRequiredReading(QObject* o, const NumberList& lSeqNumbers,
                                                          const NumberList& lOldSeqNumbers, const QString& sClearSQL,
                                                          const QString& sViewTable, const QString& sUserId,
                                                          const QString& sUserName, bool bMailReaders,
                                                          bool bNotifyReaders, const server::MailSettings& mail) {
  const std::int32_t owner = ownerOf(o);
  const Numbers added = entriesNotIn(lSeqNumbers, lOldSeqNumbers);
  const Numbers removed = entriesNotIn(lOldSeqNumbers, lSeqNumbers);
  const ReaderNotice notice{bMailReaders, bNotifyReaders, kMailAboutNewDocuments, mail};
  requireRow(connectionString_, kHandbookTable, owner, QStringLiteral("handbook"));
  // Needed for two purposes, the marks of removed documents and the notice about added ones. A
  // list that was merely reordered has neither, so the query is saved.
  const Numbers readers = added.empty() && removed.empty() ? Numbers{} : handbookReaders(connectionString_, owner);
  // Removing documents tells nobody: from {1, 2, 3} to {3}, added is empty and so is this list.
  const Readers toNotify(*session_, connectionString_, !added.empty() && notice.wanted() ? readers : Numbers{});

  // Runs even when nothing was added or removed, since the order of the list may have changed and
  // positions come from it. The marks are dropped inside the same transaction.
  rewriteRelation(connectionString_, owner, lSeqNumbers, sClearSQL, sViewTable,
                  documentRow(owner, server::Stamps::take(server::actor(o, 0, sUserId, sUserName))),
                  [&](ado::Connection& c) { dropMarksOfRemovedDocuments(c, removed, readers); });

  toNotify.notifyAll(o, notice);
  logRelationsChanged(o);
}

}  // namespace TOVSRelationship
