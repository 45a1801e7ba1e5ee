// TOVSDocument.Documents: the list of a folder by the client's list query, and the folder search:
// the rows of a folder (or of a folder and every folder below it, depth first) whose text
// matches, and, when asked, those whose file holds the search text, merged into one result.
#include <QSet>

#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/documents.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/listquery.h"
#include "server/TOVSDocument/searchresult.h"

namespace TOVSDocument {
namespace {

// An ADO filter literal: the text in single quotes, a quote doubled inside.
QString filterText(const QString& t) {
  QString q = t;
  q.replace(u'\'', QStringLiteral("''"));
  return q;
}

// The rows whose name, Id, description or changes hold the text, and, when the text reads as a
// date, those approved or valid from that day.
QString searchFilter(const QString& t) {
  const QString q = filterText(t);
  QStringList parts;
  for (const char* column : {"Name", "Id", "DescriptionText", "ChangesText"})
    parts << QStringLiteral("%1 like '%%2%'").arg(QLatin1String(column), q);
  if (!t.trimmed().isEmpty() && com::isDate(t)) {
    const QString day = com::toDate(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    parts << QStringLiteral("Approved = #%1#").arg(day) << QStringLiteral("ValidFrom = #%1#").arg(day);
  }
  return parts.join(QStringLiteral(" OR "));
}

const std::vector<searchresult::ExtraField> kLeading = {
    {"ReadDate", ado::adDate, 8, 118},
    {"TOVUser", ado::adInteger, 4, 118},
};
const std::vector<searchresult::ExtraField> kTrailing = {
    {"FolderName", ado::adVarWChar, 100, 102},
    {"DocumentReferences", ado::adInteger, 4, 118},
    {"DocumentActions", ado::adInteger, 4, 118},
    {"DocumentComments", ado::adInteger, 4, 118},
};

// What one search carries from folder to folder.
struct Walk {
  Documents& documents;
  const QString& sql;
  const QString& cs;
  std::int32_t user;
  const QString& filter;
  const fileindex::Hits* hits;  // null: no file search
  QSet<std::int32_t> seen;      // folders searched, so that a cycle in the tree ends the walk
};

// One folder: its file hits first, in the order of its list, then the rows that the filter lets
// through and that were not taken for their file.
void searchFolder(Walk& w, std::int32_t folder, ado::Recordset& result) {
  ado::Recordset view = w.documents.View(w.sql, w.cs, folder, w.user);
  searchresult::RowCopier copier(view, result);
  QSet<std::int32_t> taken;
  if (w.hits) {
    for (; !view.Eof(); view.MoveNext()) {
      const std::int32_t seq = com::longOf(view.value(QStringLiteral("SeqNumber")));
      if (!w.hits->contains(seq, com::textOf(view.value(QStringLiteral("DocumentFile"))))) continue;
      copier.copy();
      taken.insert(seq);
    }
  }
  view.setFilter(w.filter);
  for (; !view.Eof(); view.MoveNext())
    if (!taken.contains(com::longOf(view.value(QStringLiteral("SeqNumber"))))) copier.copy();
  view.Close();
}

ado::Recordset folderRows(const QString& cs, std::int32_t folder, bool start) {
  ado::Recordset rs;
  rs.setCursorType(ado::adOpenKeyset);
  rs.setLockType(ado::adLockOptimistic);
  rs.Open(start ? QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE SeqNumber = ? ORDER BY SeqNumber, Name")
                : QStringLiteral("SELECT * FROM TOVDocumentFolder WHERE Folder = ? ORDER BY SeqNumber, Name"),
          cs, ado::adOpenUnspecified, ado::adLockUnspecified, {folder});
  return rs;
}

// The folders of one level, each searched and then walked into before the next.
void walkLevel(Walk& w, ado::Recordset& folders, ado::Recordset& result) {
  for (; !folders.Eof(); folders.MoveNext()) {
    const std::int32_t folder = com::longOf(folders.value(QStringLiteral("SeqNumber")));
    if (w.seen.contains(folder)) continue;
    w.seen.insert(folder);
    searchFolder(w, folder, result);
    ado::Recordset below = folderRows(w.cs, folder, false);
    walkLevel(w, below, result);
    below.Close();
  }
}

}  // namespace

ado::Recordset Documents::Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                                 const QString& sDocumentPath, std::int32_t lUser, const QString& sSort,
                                 const QString& sSearchstring, bool bSearchSubFolders, bool bSearchAttachments) {
  const QString filter = searchFilter(sSearchstring);
  CreateRecordset(sConnectionString, sSort);
  if (bSearchSubFolders) {
    ado::Recordset folders;
    SearchInSubFolders(lFolder, folders, sSQL, sConnectionString, sDocumentPath, lUser, filter, sSearchstring, true,
                       bSearchAttachments);
  } else {
    SearchInFolder(lFolder, sSQL, sConnectionString, sDocumentPath, lUser, filter, sSearchstring, bSearchAttachments);
  }
  // Rows are appended in the order they are found; the caller's sort, checked when the result
  // was made, orders them at the end.
  if (!sort_.isEmpty()) result_.setSort(sort_);
  if (!result_.Eof() || !result_.Bof()) result_.MoveFirst();
  return result_;
}

void Documents::CreateRecordset(const QString& sConnectionString, const QString& sSort) {
  // The sort's keys are checked against the result's fields now (an unknown one raises 3265
  // before anything is searched) and applied when the search ends.
  result_ = searchresult::create(sConnectionString, kLeading, kTrailing);
  result_.setSort(sSort);
  result_.setSort({});
  sort_ = sSort;
}

ado::Recordset Documents::View(const QString& sSQL, const QString& sConnectionString, std::int32_t lFolder,
                               std::int32_t lUser, const QString& sort, const QString& sSearchClause) {
  lists::StoredQuery q{sSQL, lUser, std::nullopt, sSearchClause, sort};
  if (lFolder != -1) q.number = lFolder;
  return lists::run(q, sConnectionString);
}

void Documents::CopyRecord(ado::Recordset& rsSource) { searchresult::RowCopier(rsSource, result_).copy(); }

void Documents::SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                                   const QString& sConnectionString, const QString& /*sDocumentPath*/,
                                   std::int32_t lUser, const QString& sSearchClause, const QString& sSearchstring,
                                   bool bStartFolder, bool bSearchAttachments) {
  // The walk searches the files for all the words, anywhere in the file.
  std::optional<fileindex::Hits> hits;
  if (bSearchAttachments)
    hits = fileindex::search(ado::Connection(sConnectionString), sSearchstring, fulltext::QueryForm::AllWords);
  Walk w{*this, sSQL, sConnectionString, lUser, sSearchClause, hits ? &*hits : nullptr, {}};
  rsFolders = folderRows(sConnectionString, lFolder, bStartFolder && lFolder > 0);
  walkLevel(w, rsFolders, result_);
  rsFolders.Close();
}

void Documents::SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                               const QString& /*sDocumentPath*/, std::int32_t lUser, const QString& sSearchClause,
                               const QString& sSearchstring, bool bSearchAttachments) {
  // One folder searches its files for the exact phrase.
  std::optional<fileindex::Hits> hits;
  if (bSearchAttachments)
    hits = fileindex::search(ado::Connection(sConnectionString), sSearchstring, fulltext::QueryForm::ExactPhrase);
  Walk w{*this, sSQL, sConnectionString, lUser, sSearchClause, hits ? &*hits : nullptr, {}};
  searchFolder(w, lFolder, result_);
}

}  // namespace TOVSDocument
