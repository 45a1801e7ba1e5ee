// The databases module's policy for the server template.
#include "server/TOVSDatabase/policy.h"

#include "server/TOVSDatabase/datafolders.h"
#include "server/common/clientobject.h"
#include "server/common/template/shapes.h"

namespace TOVSDatabase {

using namespace server;

const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVDatabase"), QStringLiteral("DatabasesConnectionString"), {}, {}, {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  static const CollectionSpec spec = [] {
    CollectionSpec c = markedList(QStringLiteral("TOVDatabase"), QStringLiteral("TOVDatabaseFolder"), {});
    c.extra.push_back({QStringLiteral("Size"), ado::adVarWChar, 100, 102});  // filled in by the client
    return c;
  }();
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    FolderSpec f;
    f.table = QStringLiteral("TOVDatabaseFolder");
    f.connectionMember = QStringLiteral("DatabasesConnectionString");
    return f;
  }();
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  // Name and description only, also in the search for a user's objects.
  static const GlobalSearchSpec spec = [] {
    GlobalSearchSpec s;
    s.table = QStringLiteral("TOVDatabase");
    s.folderTable = QStringLiteral("TOVDatabaseFolder");
    s.columns = globalsearch::textColumns({"TOVDatabase.Name", "TOVDatabase.DescriptionText"});
    s.relationColumns = s.columns;
    return s;
  }();
  return spec;
}

void Policy::beforeSave(QObject* o) { checkDatabaseName(com::textOf(Bag(o).value(QStringLiteral("Name")))); }

}  // namespace TOVSDatabase
