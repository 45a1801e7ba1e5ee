// The folder members: row, path, save and subfolders.
#include "server/common/template/folder.h"

#include "server/common/clientobject.h"
#include "server/common/codes.h"
#include "server/common/foldertree.h"
#include "server/common/template/rows.h"
#include "server/common/template/save.h"

namespace server::folder {

ado::Recordset getRecordset(const FolderSpec& spec, std::int32_t lSeqNumber, const QString& cs, bool bDisconnect) {
  return openRow(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(spec.table), {lSeqNumber}, cs, bDisconnect);
}

QString folderPath(const QString& table, const QString& cs, std::int32_t lSeqNumber, const QString& separator) {
  QStringList names;
  // The climb yields the folder first and its top ancestor last, so each name is put in front:
  // rows C, B, A with the separator " > " give "A > B > C".
  for (const foldertree::ChainRow& row : foldertree::ancestors(cs, table, lSeqNumber, {QStringLiteral("Name")}).rows)
    names.prepend(com::textOf(row.values[0]));
  return names.join(separator);
}

namespace {

// A folder may not become its own ancestor: refused before anything is written.
void refuseCycle(const FolderSpec& spec, QObject* o) {
  const std::int32_t self = longProp(o, u"SeqNumber");
  const std::int32_t parent = com::longOf(prop(o, u"Folder"));
  // A folder with number 0 has no row yet, so nothing can lie below it, and parent 0 is the top
  // level. Neither can close a loop.
  if (self == 0 || parent == 0) return;
  // The climb starts at the requested parent, because the folder's own row still holds its old
  // one. Moving folder 5 under 9, where 9 lies in 7 and 7 in 5, meets the rows 9, 7, 5 and is
  // refused at 5. Naming the folder as its own parent is caught at the first row.
  const foldertree::Chain chain = foldertree::ancestors(textProp(o, spec.connectionMember), spec.table, parent);
  const auto refuse = [] { refuseInput(QStringLiteral("A folder cannot be moved into itself or into one of its subfolders")); };
  for (const foldertree::ChainRow& row : chain.rows) {
    if (row.seqNumber == 0) return;  // the top: nothing above
    if (row.seqNumber == self) refuse();
  }
  if (chain.end == self) refuse();  // the climb ended at the folder itself, which has no row
}

}  // namespace

void save(const FolderSpec& spec, QObject* o, const Actor& actor) {
  refuseCycle(spec, o);
  SaveSteps steps;
  steps.open = [&spec](QObject* x) {
    // False keeps the row connected, since the save writes through it.
    return getRecordset(spec, longProp(x, u"SeqNumber"), textProp(x, spec.connectionMember), false);
  };
  steps.copy = [](SaveContext& ctx) {
    // Just these three members are taken from o, by direct assignment. Folder is the value that
    // refuseCycle has already tested.
    for (const char16_t* member : {u"Name", u"Folder", u"Description"})
      ctx.row.setValue(QString::fromUtf16(member), prop(ctx.o, member));
  };
  steps.log = spec.logSave;
  optimisticSave(o, actor, steps);
}

ado::Recordset subfolders(const FolderSpec& spec, std::int32_t lFolder, const QString& cs) {
  // The sort order is placed in the SQL as text, because a column name cannot be bound as a
  // parameter. The folder number is bound.
  return openList(QStringLiteral("SELECT * FROM %1 WHERE Folder = ? ORDER BY %2").arg(spec.table, spec.subfolderOrder),
                  {lFolder}, cs);
}

}  // namespace server::folder
