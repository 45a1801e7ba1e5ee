// The news module's policy for the server template.
#include "server/TOVSNews/policy.h"

#include "server/common/template/shapes.h"

namespace TOVSNews {

using namespace server;

// Supplies the specs that drive the shared delete, folder and search code, each built on first use
// as a function-local static and returned by reference, and sets the language on a row being
// saved. An item's delete can take its marks last, because they are found by the item's own
// number. A folder's delete finds them through its items and so must take them first.
const EntitySpec& Policy::entity() {
  static const EntitySpec spec{QStringLiteral("TOVNews"),
                               QStringLiteral("ConnectionString"),
                               {QStringLiteral("DELETE FROM TOVNews WHERE SeqNumber = ?"),
                                QStringLiteral("DELETE FROM TOVNewsUser WHERE TOVNews = ?")},
                               {},
                               {}};
  return spec;
}

const FolderSpec& Policy::folder() {
  static const FolderSpec spec = [] {
    FolderSpec f = cascadingTree(QStringLiteral("TOVNewsFolder"), QString(), {}, true);
    // The read marks first, while their items still name the folder.
    f.remove.perFolder = {
        QStringLiteral("DELETE FROM TOVNewsUser WHERE TOVNews IN (SELECT SeqNumber FROM TOVNews WHERE Folder = ?)"),
        QStringLiteral("DELETE FROM TOVNews WHERE Folder = ?")};
    return f;
  }();
  return spec;
}

const GlobalSearchSpec& Policy::globalSearch() {
  static const GlobalSearchSpec spec = [] {
    GlobalSearchSpec s;
    s.table = QStringLiteral("TOVNews");
    s.folderTable = QStringLiteral("TOVNewsFolder");
    s.columns = globalsearch::textColumns(
        {"TOVNews.Headline", "TOVNews.DescriptionText", "TOVNews.CreatedBy", "TOVNews.ModifiedBy"});
    s.relationColumns = globalsearch::textColumns({"TOVNews.CreatedBy", "TOVNews.ModifiedBy"});
    s.nameColumn = QStringLiteral("TOVNews.Headline");  // the find lists show an item by its headline
    return s;
  }();
  return spec;
}

// Replaces whatever language the row had: an item stored with 0 and saved by a user whose
// LanguageId is 5000 leaves the lists of 0 for those of 5000.
void Policy::afterStamps(SaveContext& ctx) {
  ctx.row.setValue(QStringLiteral("TOVLanguage"), longProp(ctx.o, u"LanguageId"));
}

}  // namespace TOVSNews
