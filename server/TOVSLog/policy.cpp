// The log module's policy for the server template.
#include "server/TOVSLog/policy.h"

#include "server/common/template/shapes.h"

namespace TOVSLog {

using namespace server;

// Each method hands the server template a specification that is built on the first call, kept in a
// function-local static and returned by reference from then on. All four describe the same pair of
// tables, TOVLog for the entries and TOVLogFolder for the tree, so a renamed table or column has
// to be changed in each of them.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVLog"),
                               QStringLiteral("ConnectionString"),
                               {QStringLiteral("DELETE FROM TOVLog WHERE SeqNumber = ?")},
                               {},
                               {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  static const CollectionSpec spec = [] {
    // Takes the ready-made list shape and changes only the filter columns.
    CollectionSpec c = markedList(QStringLiteral("TOVLog"), QStringLiteral("TOVLogFolder"), {});
    // What an entry says: the object, who acted and the page of changes.
    c.filterColumns = {QStringLiteral("ObjectString"), QStringLiteral("OperatedBy"), QStringLiteral("Changes")};
    return c;
  }();
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    FolderSpec f = cascadingTree(QStringLiteral("TOVLogFolder"), QString(), {}, true);
    f.subfolderOrder = QStringLiteral("SeqNumber");  // the standard folders 1 to 4 first
    f.remove.perFolder = {QStringLiteral("DELETE FROM TOVLog WHERE Folder = ?")};
    // Saving a folder would otherwise add a row to the very log it organises.
    f.logSave = false;
    return f;
  }();
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec = [] {
    GlobalSearchSpec s;
    s.table = QStringLiteral("TOVLog");
    s.folderTable = QStringLiteral("TOVLogFolder");
    s.columns = globalsearch::textColumns({"TOVLog.ObjectString", "TOVLog.Changes", "TOVLog.OperatedBy"});
    // OperationDate serves twice: as a searched column of kind Date and, below, as the column that
    // the date range limits.
    s.columns.push_back({QStringLiteral("TOVLog.OperationDate"), ColumnKind::Date});
    s.modifiedColumn = QStringLiteral("TOVLog.OperationDate");
    return s;
  }();
  return spec;
}

}  // namespace TOVSLog
