// Searching handbook lists by their fields and by the files of their documents.
#include "server/TOVSHandbookDocument/handbooksearch.h"

#include <optional>

#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/common/template/searchfilter.h"
#include "server/common/template/collection.h"
#include "server/common/template/folderwalk.h"

namespace TOVSHandbookDocument {

using server::ResultField;

// Searches handbook lists by document fields and files and gathers the rows in a state the caller
// owns. The spec returned here describes the list: the fields before and after the columns of
// TOVDocument, and the query that reads one folder. createRecordset builds the empty result from
// it, then searchInFolder or searchInSubFolders visits folders and appends; search does both and
// returns the result. Rows are copied by position, so the order of front and back has to match the
// columns of the list query.
const HandbookListSpec& documentList() {
  static const HandbookListSpec spec{
      {server::markerField(QStringLiteral("TOVUser")), {QStringLiteral("ReadDate"), ado::adDate, 8, 118},
       server::markerField(QStringLiteral("HandbookDocSeqNumber")), server::markerField(QStringLiteral("Document")),
       server::markerField(QStringLiteral("Position"))},
      // DocumentWords ends the lists of valid documents, so the result carries it too.
      {server::folderNameField(), server::markerField(QStringLiteral("DocumentReferences")),
       server::markerField(QStringLiteral("DocumentActions")), server::markerField(QStringLiteral("DocumentComments")),
       server::markerField(QStringLiteral("DocumentWords"))},
      [](std::int32_t folder, const QString& sSQL, const QString& cs, std::int32_t lUser) {
        return server::collection::runUserListQuery(folder, lUser, sSQL, cs, QString());
      }};
  return spec;
}

namespace handbooksearch {

namespace {

// One search call: what every visited folder needs.
struct Walk {
  // These references point to the arguments of the search call, so a Walk must not outlive it.
  const HandbookListSpec& spec;
  HandbookSearchState& state;
  const QString& sSQL;
  const QString& cs;
  const QString& filter;
  std::int32_t lUser;
  std::optional<TOVSDocument::fileindex::Hits> hits;  // none: no file search
};

// The file index is asked once here, before any folder is read, and each visited folder is tested
// against the same hits. text is used for this alone; the fields are matched by filter.
Walk walkOf(const HandbookListSpec& spec, HandbookSearchState& state, const QString& sSQL, const QString& cs,
            const QString& filter, const QString& text, bool bSearchAttachments, std::int32_t lUser) {
  Walk w{spec, state, sSQL, cs, filter, lUser, std::nullopt};
  // The file test asks for the search text as one phrase, as the list's file search always has.
  if (bSearchAttachments)
    w.hits = TOVSDocument::fileindex::search(ado::Connection(cs), text, fulltext::QueryForm::ExactPhrase);
  return w;
}

// The row's own file (its row number and current file name) is among the hits.
bool fileMatches(const TOVSDocument::fileindex::Hits& hits, const ado::Recordset& row) {
  return hits.contains(com::longOf(row.value(QStringLiteral("SeqNumber"))),
                       com::textOf(row.value(QStringLiteral("DocumentFile"))));
}

// Reads the folder's list once and passes over it twice, first for the files, then for the fields.
// For a document with "quality" in its Name and its file, both loops copy the row and it comes
// twice; with "torque" in the file only, the first loop alone copies it.
void visit(Walk& w, std::int32_t folder) {
  ado::Recordset rows = w.spec.list(folder, w.sSQL, w.cs, w.lUser);
  // The count is tested first because ADO raises an error on MoveFirst in an empty recordset.
  if (w.hits && rows.RecordCount() > 0)
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext())
      if (fileMatches(*w.hits, rows)) copyRecord(w.state, rows);
  // The filter may be set only after the file pass: set earlier, it would hide rows whose file
  // matches but whose fields do not. From here on RecordCount counts just the rows that pass it.
  rows.setFilter(w.filter);
  if (rows.RecordCount() > 0)
    for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) copyRecord(w.state, rows);
}

}  // namespace

// The middle columns are read from the database, so a column added to TOVDocument enters the
// result without a change here, and the list query then has to return it in the same place.
void createRecordset(const HandbookListSpec& spec, HandbookSearchState& state, const QString& cs) {
  const ado::Recordset documentColumns = server::buildResult(cs, QStringLiteral("TOVDocument"), {});
  ado::Recordset result;
  for (const ResultField& f : spec.front) result.Fields().Append(f.name, f.type, f.size, f.attributes);
  for (const ado::Field f : documentColumns.Fields())
    result.Fields().Append(f.Name(), f.Type(), f.DefinedSize(), f.Attributes());
  for (const ResultField& f : spec.back) result.Fields().Append(f.name, f.type, f.size, f.attributes);
  // ADO takes new fields only while the recordset is closed, so all of them are appended before
  // this.
  result.Open();
  // The state changes only once the new result is open; an exception before this leaves the former
  // result and set as they were. Both are replaced together, so the new result does not start with
  // the folders of an earlier walk.
  state.result = result;
  state.walked.clear();
}

void copyRecord(HandbookSearchState& state, const ado::Recordset& rsSource) {
  server::copyByPosition(rsSource, state.result, {});
}

// The second list holds the date columns. For "2024-03-05" a document approved on that day is
// found even when none of its four text columns contains those characters.
QString fieldFilter(const QString& sSearchstring) {
  return server::containsFilter(
      {QStringLiteral("Name"), QStringLiteral("Id"), QStringLiteral("DescriptionText"), QStringLiteral("ChangesText")},
      sSearchstring, {QStringLiteral("Approved"), QStringLiteral("ValidFrom")});
}

// Appends to state.result, so createRecordset must have run before.
void searchInFolder(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                    const QString& sSQL, const QString& cs, const QString& sSearchClause,
                    const QString& sSearchstring, bool bSearchAttachments, std::int32_t lUser) {
  Walk w = walkOf(spec, state, sSQL, cs, sSearchClause, sSearchstring, bSearchAttachments, lUser);
  visit(w, lFolder);
}

// Needs an open state.result too. state.walked carries over from one call to the next until
// createRecordset empties it.
void searchInSubFolders(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                        ado::Recordset& rsFolders, const QString& sSQL, const QString& cs,
                        const QString& sSearchClause, const QString& sSearchstring, bool bStartFolder,
                        bool bSearchAttachments, std::int32_t lUser) {
  Walk w = walkOf(spec, state, sSQL, cs, sSearchClause, sSearchstring, bSearchAttachments, lUser);
  server::collection::walkFolders(QStringLiteral("TOVHandbookFolder"), lFolder, rsFolders, cs, bStartFolder,
                                  state.walked, [&w](std::int32_t f) { visit(w, f); });
}

ado::Recordset search(const HandbookListSpec& spec, HandbookSearchState& state, std::int32_t lFolder,
                      const QString& sSQL, const QString& cs, const QString& sSearchstring, bool bSearchSubFolders,
                      bool bSearchAttachments, std::int32_t lUser) {
  const QString filter = fieldFilter(sSearchstring);
  createRecordset(spec, state, cs);
  if (bSearchSubFolders) {
    ado::Recordset folders;
    // The true is bStartFolder: the rows of lFolder itself are searched as well and come before
    // those of its subfolders. With lFolder 0 the walk covers the whole handbook tree.
    searchInSubFolders(spec, state, lFolder, folders, sSQL, cs, filter, sSearchstring, true, bSearchAttachments, lUser);
    folders.Close();
  } else {
    searchInFolder(spec, state, lFolder, sSQL, cs, filter, sSearchstring, bSearchAttachments, lUser);
  }
  // Appending leaves the cursor at the rows added last, so it is set back for the caller to read
  // from the start.
  return server::atFirstRow(state.result);
}

}  // namespace handbooksearch

}  // namespace TOVSHandbookDocument
