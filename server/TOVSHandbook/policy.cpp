// The handbook-copy module's policy for the server template.
#include "server/TOVSHandbook/policy.h"

#include "server/common/codes.h"
#include "server/common/template/shapes.h"

namespace TOVSHandbook {

using namespace server;

// Describes the handbook tables to the server template through one spec for each of its parts.
// Each spec is a local static, built on the first call and returned by reference from then on. The
// folder and search specs start from a standard shape and are then adjusted inside a lambda, so
// that the finished object can be const.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVHandbookCopy"),
                               QStringLiteral("ConnectionString"),
                               {QStringLiteral("DELETE FROM TOVHandbookCopy WHERE SeqNumber = ?")},
                               {},
                               {}};
  return spec;
}

const CollectionSpec& Policy::collection() {
  static const CollectionSpec spec = markedList(QStringLiteral("TOVHandbookCopy"), QStringLiteral("TOVHandbookFolder"),
                                                {}, QStringLiteral("Description"));
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    // No item table or item deletes are passed, because the perFolder statement below takes all
    // copies of a folder at once.
    FolderSpec f = cascadingTree(QStringLiteral("TOVHandbookFolder"), QString(), {}, true);
    f.pathSeparator = QStringLiteral("\\");
    f.remove.perFolder = {QStringLiteral("DELETE FROM TOVHandbookCopy WHERE Folder = ?")};
    // A handbook that still holds documents or readers stays: their links, and the reading
    // marks that follow from them, are the handbook-document and handbook-user modules' work.
    f.remove.check = [](ado::Connection& c, std::int32_t n, ado::Recordset&) {
      // Documents are looked up before readers, but both refusals carry the same code, so a caller
      // cannot tell which one applied.
      refuseWhenAnyRow(c, QStringLiteral("SELECT SeqNumber FROM TOVHandbookDocument WHERE Folder = ?"), n,
                       code::FolderNotEmpty);
      refuseWhenAnyRow(c, QStringLiteral("SELECT SeqNumber FROM TOVHandbookUser WHERE Folder = ?"), n,
                       code::FolderNotEmpty);
    };
    return f;
  }();
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec = [] {
    GlobalSearchSpec s = standardGlobalSearch(QStringLiteral("TOVHandbookCopy"), QStringLiteral("TOVHandbookFolder"),
                                              QStringLiteral("Description"));
    // Location becomes the fourth column and the later ones move back by one. The standard search
    // must therefore supply at least three columns, or the insert position lies past the end.
    s.columns.insert(s.columns.begin() + 3, {QStringLiteral("TOVHandbookCopy.Location"), ColumnKind::Text});
    return s;
  }();
  return spec;
}

}  // namespace TOVSHandbook
