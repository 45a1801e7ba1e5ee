// The shapes that most components' policies share, built once: the standard global search, a
// folder's list with its extra fields, and a folder tree whose delete takes the records in it.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace server {

// The search on table.Name, table.Id, the description column, table.CreatedBy and
// table.ModifiedBy (the search for a user's objects: the last two only).
GlobalSearchSpec standardGlobalSearch(const QString& table, const QString& folderTable,
                                      const QString& descriptionColumn = QStringLiteral("DescriptionText"));

// A list whose result has FolderName and then `markers` (whole numbers) after the table's
// columns, searched in Name, Id and the description column, without fallbacks.
CollectionSpec markedList(const QString& table, const QString& folderTable, const QStringList& markers,
                          const QString& descriptionColumn = QStringLiteral("DescriptionText"));

// A folder tree whose delete runs `perRecord` for each record of entityTable in the folder;
// folderRowFirst: the folder row goes before its rights rows.
FolderSpec cascadingTree(const QString& folderTable, const QString& entityTable, const QStringList& perRecord,
                         bool folderRowFirst);

// The specs of a reference-data module (requirements, the word list): records in a folder tree,
// each deleted with the documents' links to it (linkDelete, one `?`), searched in Name, Id and
// the description column.
struct ReferenceData {
  EntitySpec entity;
  CollectionSpec collection;
  FolderSpec folder;
  GlobalSearchSpec globalSearch;
};
ReferenceData referenceData(const QString& table, const QString& folderTable, const QString& linkDelete,
                            const QString& descriptionColumn);

// The policy of such a module, on the specs that Data() gives.
template <const ReferenceData& (*Data)()>
struct ReferencePolicy {
  static const EntitySpec& entity() { return Data().entity; }
  static const CollectionSpec& collection() { return Data().collection; }
  static const FolderSpec& folder() { return Data().folder; }
  static const GlobalSearchSpec& globalSearch() { return Data().globalSearch; }
};

}  // namespace server
