// TOVSHandbookDocument.Application.
#include "server/TOVSHandbookDocument/application.h"

#include <optional>

#include "platform/ado/connection.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/clientobject.h"
#include "server/common/template/collection.h"
#include "server/common/template/rows.h"
#include "server/common/template/searchfilter.h"

namespace TOVSHandbookDocument {

// Searches one list query over the handbooks and looks up the position of a predefined view. The
// search runs the query once for the rows found by their files and once more for the rows found by
// their fields, and appends both to one in-memory result that has the columns of the object sSQL
// names. The file hits link the two passes: the first copies the rows that are hits, the second
// leaves them out, so a row found both ways comes once. No state is kept between calls.
COM_REGISTER_CLASS("TOVSHandbookDocument.Application", Application);

namespace {

// The columns the fields search looks in.
const QStringList& searchedColumns() {
  // The fields filter names these columns, so the list query given to Search has to return them
  // all.
  static const QStringList s{"Name", "HandbookFolderName", "Id", "DescriptionText", "ChangesText", "CreatedBy",
                             "ModifiedBy"};
  return s;
}

// The rows of the list query, through the registry of named queries.
ado::Recordset listRows(const QString& cs, const QString& sSQL) {
  return server::collection::runStoredQuery(0, sSQL, cs, QString(), QString(), false);
}

// Without a file search hits is empty and no row counts as a hit, so the fields pass then drops
// nothing. A hit needs both the row number and the file name to agree: a row that now names
// another file no longer matches by its number alone.
bool isHit(const std::optional<TOVSDocument::fileindex::Hits>& hits, const ado::Recordset& row) {
  return hits && hits->contains(com::longOf(row.value(QStringLiteral("SeqNumber"))),
                                com::textOf(row.value(QStringLiteral("DocumentFile"))));
}

}  // namespace

ado::Recordset Application::Search(const QString& sConnectionString, const QString& sSearchText, const QString& sSQL,
                                   const QString& /*sDocumentPath*/, bool& bMatchCase, bool /*bSQLServer*/,
                                   bool bSearchAttachments) {
  bMatchCase = true;
  const ado::Connection c(sConnectionString);
  ado::Recordset result = server::buildResult(sConnectionString, c.dialect().quote(sSQL), {});
  std::optional<TOVSDocument::fileindex::Hits> hits;
  if (bSearchAttachments) {
    hits = TOVSDocument::fileindex::search(c, sSearchText, fulltext::QueryForm::AllWords);
    ado::Recordset rows = listRows(sConnectionString, sSQL);
    for (; !rows.Eof(); rows.MoveNext())
      if (isHit(hits, rows)) server::copyByPosition(rows, result, {});
  }
  ado::Recordset rows = listRows(sConnectionString, sSQL);
  rows.setFilter(server::containsFilter(searchedColumns(), sSearchText));
  // The test works per row, not per document: a document listed in two handbooks has two rows and
  // comes twice, while a row whose file and Name both hold the text was copied above and is
  // skipped here.
  for (; !rows.Eof(); rows.MoveNext())
    if (!isHit(hits, rows)) server::copyByPosition(rows, result, {});
  return result;
}

std::int32_t Application::GetValidView(QObject* o, bool bViewer) {
  // Viewer <> 0 takes 1 as well as -1 for true; a row whose Viewer is null fits neither variant.
  // TOVUser = 1 is fixed, so views stored under other users are not considered.
  const QString sql = QStringLiteral("SELECT ViewPosition FROM TOVView WHERE TOVUser = 1 AND Name = ? AND ") +
                      (bViewer ? QStringLiteral("Viewer <> 0") : QStringLiteral("Viewer = 0"));
  const ado::Recordset rs =
      server::openRow(sql, {QStringLiteral("ValidDocuments")}, server::textProp(o, u"AppConnectionString"), true);
  return rs.Eof() ? 3 : com::toLong(rs.value(0));
}

}  // namespace TOVSHandbookDocument
