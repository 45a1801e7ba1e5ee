// The shared shapes of the policies.
#include "server/common/template/shapes.h"

namespace server {

// Fills in spec structs from table and column names and returns them by value, without running any
// statement. referenceData is put together from the other three builders, so a change in one of
// them also reaches the modules built through it.
GlobalSearchSpec standardGlobalSearch(const QString& table, const QString& folderTable,
                                      const QString& descriptionColumn) {
  const auto q = [&table](const QString& column) { return table + QLatin1Char('.') + column; };
  GlobalSearchSpec s;
  s.table = table;
  s.folderTable = folderTable;
  s.columns = globalsearch::textColumns({q("Name"), q("Id"), q(descriptionColumn), q("CreatedBy"), q("ModifiedBy")});
  s.relationColumns = globalsearch::textColumns({q("CreatedBy"), q("ModifiedBy")});
  return s;
}

CollectionSpec markedList(const QString& table, const QString& folderTable, const QStringList& markers,
                          const QString& descriptionColumn) {
  CollectionSpec c;
  c.entityTable = table;
  c.folderTable = folderTable;
  for (const QString& m : markers) c.extra.push_back(markerField(m));
  // These names carry no table prefix, unlike those of the global search, because this filter
  // looks at the fields of rows already fetched.
  c.filterColumns = {QStringLiteral("Name"), QStringLiteral("Id"), descriptionColumn};
  return c;
}

FolderSpec cascadingTree(const QString& folderTable, const QString& entityTable, const QStringList& perRecord,
                         bool folderRowFirst) {
  FolderSpec f;
  f.table = folderTable;
  f.remove.folderTable = folderTable;
  f.remove.entityTable = entityTable;
  f.remove.perRecord = perRecord;
  f.remove.folderRowFirst = folderRowFirst;
  return f;
}

ReferenceData referenceData(const QString& table, const QString& folderTable, const QString& linkDelete,
                            const QString& descriptionColumn) {
  ReferenceData d;
  d.entity.table = table;
  // Only %1 is filled in here and the `?` stays for the record number: TOVWordlist gives "DELETE
  // FROM TOVWordlist WHERE SeqNumber = ?".
  d.entity.deleteStatements = {QStringLiteral("DELETE FROM %1 WHERE SeqNumber = ?").arg(table), linkDelete};
  d.collection = markedList(table, folderTable, {}, descriptionColumn);
  // Takes over the statements of the single delete, so d.entity must be filled before this line;
  // with an empty list a folder delete would have nothing to run per record.
  d.folder = cascadingTree(folderTable, table, d.entity.deleteStatements, true);
  d.globalSearch = standardGlobalSearch(table, folderTable, descriptionColumn);
  return d;
}

}  // namespace server
