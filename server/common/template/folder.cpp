// The folder members: row, path, save and subfolders.
#include "server/common/template/folder.h"

#include <set>

#include "server/common/clientobject.h"
#include "server/common/template/accesscodes.h"
#include "server/common/template/rows.h"
#include "server/common/template/save.h"

namespace server::folder {

ado::Recordset getRecordset(const FolderSpec& spec, std::int32_t lSeqNumber, const QString& cs, bool bDisconnect) {
  return openRow(QStringLiteral("SELECT * FROM %1 WHERE SeqNumber = ?").arg(spec.table), {lSeqNumber}, cs, bDisconnect);
}

QString folderPath(const QString& table, const QString& cs, std::int32_t lSeqNumber, const QString& separator) {
  QStringList names;
  std::set<std::int32_t> passed;
  const QString sql = QStringLiteral("SELECT SeqNumber, Folder, Name FROM %1 WHERE SeqNumber = ?").arg(table);
  for (std::int32_t n = lSeqNumber; passed.insert(n).second;) {
    ado::Recordset row = openRow(sql, {n}, cs, true);
    if (row.Eof()) break;
    names.prepend(com::textOf(row.value(QStringLiteral("Name"))));
    n = com::longOf(row.value(QStringLiteral("Folder")));
  }
  return names.join(separator);
}

namespace {

// A folder may not become its own ancestor: refused before anything is written.
void refuseCycle(const FolderSpec& spec, QObject* o) {
  const std::int32_t self = longProp(o, u"SeqNumber");
  if (self == 0) return;
  const QString sql = QStringLiteral("SELECT Folder FROM %1 WHERE SeqNumber = ?").arg(spec.table);
  const QString cs = textProp(o, spec.connectionMember);
  std::set<std::int32_t> passed;
  for (std::int32_t n = com::longOf(prop(o, u"Folder")); n != 0 && passed.insert(n).second;) {
    if (n == self) refuseInput(QStringLiteral("A folder cannot be moved into itself or into one of its subfolders"));
    ado::Recordset row = openRow(sql, {n}, cs, true);
    if (row.Eof()) break;
    n = com::longOf(row.value(QStringLiteral("Folder")));
  }
}

}  // namespace

void save(const FolderSpec& spec, QObject* o, const QString& sCUserId, const QString& sCUserName) {
  refuseCycle(spec, o);
  SaveSteps steps;
  steps.open = [&spec](QObject* x) {
    return getRecordset(spec, longProp(x, u"SeqNumber"), textProp(x, spec.connectionMember), false);
  };
  steps.copy = [](SaveContext& ctx) {
    for (const char16_t* member : {u"Name", u"Folder", u"Description"})
      ctx.row.setValue(QString::fromUtf16(member), prop(ctx.o, member));
  };
  steps.log = spec.logSave;
  optimisticSave(o, sCUserId, sCUserName, steps);
}

ado::Recordset subfolders(const FolderSpec& spec, std::int32_t lFolder, const QString& cs) {
  return openList(QStringLiteral("SELECT * FROM %1 WHERE Folder = ? ORDER BY %2").arg(spec.table, spec.subfolderOrder),
                  {lFolder}, cs);
}

}  // namespace server::folder
