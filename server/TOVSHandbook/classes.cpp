// The classes of TOVSHandbook, registered by their ProgIDs.
#include "server/TOVSHandbook/classes.h"

#include "platform/com/registry.h"
#include "server/common/template/links.h"
#include "server/common/template/rows.h"

namespace TOVSHandbook {

// Supplies the handbook calls that the server template does not. The lists of Folders and
// HandbookCopys all go through numbered(), which runs the stored query the caller names with a
// single number. Application::Search branches on iSearchContext, either to the template's search
// or to a query over the reader links.
COM_REGISTER_CLASS("TOVSHandbook.Folder", Folder);
COM_REGISTER_CLASS("TOVSHandbook.Folders", Folders);
COM_REGISTER_CLASS("TOVSHandbook.HandbookCopy", HandbookCopy);
COM_REGISTER_CLASS("TOVSHandbook.HandbookCopys", HandbookCopys);
COM_REGISTER_CLASS("TOVSHandbook.Application", Application);

namespace {

// The two empty arguments leave out sorting and filtering, so the rows come as the stored query
// gives them.
ado::Recordset numbered(std::int32_t n, const QString& sSQL, const QString& cs) {
  return server::collection::runStoredQuery(n, sSQL, cs, {}, {}, true);
}

}  // namespace

ado::Recordset Folders::ViewUserHandbooks(std::int32_t lUserNumber, const QString& sSQL,
                                          const QString& sConnectionString) {
  return numbered(lUserNumber, sSQL, sConnectionString);
}

ado::Recordset Folders::ViewDocumentHandbooks(std::int32_t lDocumentNumber, const QString& sSQL,
                                              const QString& sConnectionString) {
  return numbered(lDocumentNumber, sSQL, sConnectionString);
}

ado::Recordset HandbookCopys::View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString) {
  return numbered(lFolder, sSQL, sConnectionString);
}

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText,
                                   const server::ModifiedRange& modified, bool bMatchCase, bool /*bSQLServer*/,
                                   bool bUserRelationSearch, std::int16_t iSearchContext) {
  // Only this branch uses the date range, bMatchCase and bUserRelationSearch; the user's handbooks
  // below ignore them.
  if (iSearchContext == 0)
    return server::globalsearch::search(Policy::globalSearch(), sConnectionString, sSearchText, modified, bMatchCase,
                                        bUserRelationSearch);
  // The text is turned into a number before the query is opened, and the number is bound: " 7 "
  // finds user 7, while "7 OR 1=1" raises 13.
  return server::openList(
      QStringLiteral("SELECT TOVHandbookFolder.* FROM TOVHandbookFolder"
                     " INNER JOIN TOVHandbookUser ON TOVHandbookFolder.SeqNumber = TOVHandbookUser.Folder"
                     " WHERE TOVHandbookUser.TOVUser = ? ORDER BY TOVHandbookFolder.SeqNumber"),
      {server::userNumberOf(sSearchText)}, sConnectionString);
}

}  // namespace TOVSHandbook
