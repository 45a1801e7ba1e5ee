// TOVSDocument.Documents: the list of a folder by the client's list query, and the folder search:
// the rows of a folder (or of a folder and every folder below it, depth first) whose text
// matches, and, when asked, those whose file holds the search text, merged into one result.
#include <QSet>
#include <optional>
#include <unordered_map>

#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "server/TOVSDocument/documents.h"
#include "server/TOVSDocument/fileindex.h"
#include "server/TOVSDocument/listquery.h"
#include "server/TOVSDocument/searchresult.h"
#include "server/common/foldertree.h"

namespace TOVSDocument {
namespace {

// The columns whose text is searched, and the date columns that a text reading as a date matches.
constexpr const char* kTextColumns[] = {"Name", "Id", "DescriptionText", "ChangesText"};
constexpr const char* kDateColumns[] = {"Approved", "ValidFrom"};

// Asked several times for the one text of a search (and for each row when its files are
// searched): the answer for the text last asked is kept, as a date is read by trying form after
// form.
bool readsAsDate(const QString& t) {
  thread_local std::optional<std::pair<QString, bool>> last;
  if (!last || last->first != t) last = std::pair(t, !t.trimmed().isEmpty() && com::isDate(t));
  return last->second;
}

// An ADO filter literal: the text in single quotes, a quote doubled inside.
QString filterText(const QString& t) {
  QString q = t;
  q.replace(u'\'', QStringLiteral("''"));
  return q;
}

// The rows whose name, Id, description or changes hold the text, and, when the text reads as a
// date, those approved or valid from that day: as an ADO filter on rows already read.
QString searchFilter(const QString& t) {
  const QString q = filterText(t);
  QStringList parts;
  for (const char* column : kTextColumns) parts << QStringLiteral("%1 like '%%2%'").arg(QLatin1String(column), q);
  if (readsAsDate(t)) {
    const QString day = com::toDate(t).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    for (const char* column : kDateColumns) parts << QStringLiteral("%1 = #%2#").arg(QLatin1String(column), day);
  }
  return parts.join(QStringLiteral(" OR "));
}

}  // namespace

// The same condition in SQL for the engine, over the list's columns: the text bound, matched
// literally and without regard to case as the filter does; the day bound as a date.
lists::RowCondition lists::searchCondition(const ado::Dialect& dialect, const QString& t) {
  lists::RowCondition where;
  QStringList parts;
  if (t.isEmpty()) {
    // "%%" matches every text that is there: the rows with any of the columns set.
    for (const char* column : kTextColumns) parts << QStringLiteral("%1 IS NOT NULL").arg(QLatin1String(column));
    where.sql = parts.join(QStringLiteral(" OR "));
    return where;
  }
  for (const char* column : kTextColumns) parts << dialect.like(QLatin1String(column), QStringLiteral(":SearchText"));
  where.values = {{QStringLiteral("SearchText"), ado::Dialect::likePattern(t, true, true)}};
  if (readsAsDate(t)) {
    for (const char* column : kDateColumns) parts << QStringLiteral("%1 = :SearchDay").arg(QLatin1String(column));
    where.values.emplace_back(QStringLiteral("SearchDay"), com::toDate(t));
  }
  where.sql = parts.join(QStringLiteral(" OR "));
  return where;
}

namespace {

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

// Whether the row `rs` stands on matches the search text as the engine's condition does: the
// text itself (% and _ included) in a text column without regard to case, or the day.
bool rowMatches(const ado::Recordset& rs, const QString& t) {
  for (const char* column : kTextColumns) {
    const com::Variant v = rs.value(QLatin1String(column));
    if (!com::isNull(v) && v.isValid() && com::textOf(v).contains(t, Qt::CaseInsensitive)) return true;
  }
  if (!readsAsDate(t)) return false;
  const QDateTime day = com::toDate(t);
  for (const char* column : kDateColumns) {
    const com::Variant v = rs.value(QLatin1String(column));
    if (!com::isNull(v) && v.isValid() && com::toDate(v) == day) return true;
  }
  return false;
}

// What one search carries over the rows of its list.
struct Walk {
  const fileindex::Hits* hits;  // null: no file search
  const QString& filter;        // a caller's own filter on the rows, or empty
  const QString* text = nullptr;  // the search text, matched here when the engine did not
};

// The rows of `view` into the result, folder by folder in `order` (a list of one folder takes
// its rows whatever their Folder): in each, its file hits first, in the order of its list, then
// the rows that the filter lets through and that were not taken for their file.
void takeRows(const Walk& w, ado::Recordset& view, const std::vector<std::int32_t>& order, ado::Recordset& result) {
  const bool oneFolder = order.size() == 1;
  const int folderField = oneFolder ? -1 : view.Fields().indexOf(QStringLiteral("Folder"));
  const int seqField = view.Fields().indexOf(QStringLiteral("SeqNumber"));
  const auto seqOf = [&] {
    return seqField >= 0 ? com::longOf(view.valueRef(seqField)) : com::longOf(view.value(QStringLiteral("SeqNumber")));
  };
  const auto folderOf = [&] { return oneFolder ? order.front() : com::longOf(view.valueRef(folderField)); };
  std::unordered_map<std::int32_t, std::vector<int>> files, rows;  // bookmarks per folder
  QSet<std::int32_t> taken;
  if (w.hits) {
    for (; !view.Eof(); view.MoveNext()) {
      const std::int32_t seq = seqOf();
      if (!w.hits->contains(seq, com::textOf(view.value(QStringLiteral("DocumentFile"))))) continue;
      files[folderOf()].push_back(view.Bookmark().toInt());
      taken.insert(seq);
    }
  }
  if (!w.filter.isEmpty())
    view.setFilter(w.filter);
  else if (w.hits && !view.Bof())
    view.MoveFirst();
  for (; !view.Eof(); view.MoveNext()) {
    if (taken.contains(seqOf())) continue;
    if (w.text && !rowMatches(view, *w.text)) continue;
    rows[folderOf()].push_back(view.Bookmark().toInt());
  }
  std::vector<int> marks;
  const auto inOrder = [&](const auto& byFolder, std::int32_t folder) {
    const auto it = byFolder.find(folder);
    if (it != byFolder.end()) marks.insert(marks.end(), it->second.begin(), it->second.end());
  };
  for (const std::int32_t folder : order) {
    inOrder(files, folder);
    inOrder(rows, folder);
  }
  // The rows go in at once, in that order (view is closed then).
  result.AppendRows(view, marks, searchresult::fieldMap(view, result));
}

bool hasField(const ado::Recordset& rs, const QString& name) {
  for (const ado::Field f : rs.Fields())
    if (f.Name().compare(name, Qt::CaseInsensitive) == 0) return true;
  return false;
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
  result_ = searchresult::create(ado::Connection(sConnectionString), kLeading, kTrailing);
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

namespace {

// The condition on the list's rows for the search. Without a file search the engine applies the
// text condition; with one every row is read, since a row may be found by its file alone, and
// the filter then picks the rows by their text (`filter` comes back empty when the engine does).
lists::RowCondition searchedRows(const QString& sConnectionString, const QString& sSearchstring,
                                 const fileindex::Hits* hits, QString& filter) {
  if (hits) return {};
  filter.clear();
  return lists::searchCondition(ado::Connection(sConnectionString).dialect(), sSearchstring);
}

// With a file search every row is read; the text is then matched here by the engine's rule
// (the filter Search made stands for it), a caller's own filter is applied as it is.
const QString* textMatchedHere(const fileindex::Hits* hits, QString& filter, const QString& sSearchstring) {
  if (!hits || filter != searchFilter(sSearchstring)) return nullptr;
  filter.clear();
  return &sSearchstring;
}

}  // namespace

void Documents::SearchInSubFolders(std::int32_t lFolder, ado::Recordset& /*rsFolders*/, const QString& sSQL,
                                   const QString& sConnectionString, const QString& /*sDocumentPath*/,
                                   std::int32_t lUser, const QString& sSearchClause, const QString& sSearchstring,
                                   bool bStartFolder, bool bSearchAttachments) {
  // The walk searches the files for all the words, anywhere in the file.
  std::optional<fileindex::Hits> hits;
  if (bSearchAttachments)
    hits = fileindex::search(ado::Connection(sConnectionString), sSearchstring, fulltext::QueryForm::AllWords);
  QString filter = sSearchClause;
  const bool withStart = bStartFolder && lFolder > 0;
  const std::vector<std::int32_t> order =
      server::foldertree::subtree(sConnectionString, QStringLiteral("TOVDocumentFolder"), lFolder, withStart);
  if (order.empty()) return;
  const fileindex::Hits* found = hits ? &*hits : nullptr;
  // The list of every folder at once when its query allows it and its rows say their folder;
  // else folder by folder.
  const lists::RowCondition where = searchedRows(sConnectionString, sSearchstring, found, filter);
  const Walk walk{found, filter, textMatchedHere(found, filter, sSearchstring)};
  lists::StoredQuery q{sSQL, lUser, lFolder, {}, {}};
  std::optional<ado::Recordset> all = lists::runOverSubtree(q, sConnectionString, withStart, where);
  if (all && hasField(*all, QStringLiteral("Folder"))) {
    takeRows(walk, *all, order, result_);
    return;
  }
  if (all) all->Close();
  for (const std::int32_t folder : order) {
    q.number = folder;
    ado::Recordset view = lists::run(q, sConnectionString, where);
    takeRows(walk, view, {folder}, result_);
  }
}

void Documents::SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                               const QString& /*sDocumentPath*/, std::int32_t lUser, const QString& sSearchClause,
                               const QString& sSearchstring, bool bSearchAttachments) {
  // One folder searches its files for the exact phrase.
  std::optional<fileindex::Hits> hits;
  if (bSearchAttachments)
    hits = fileindex::search(ado::Connection(sConnectionString), sSearchstring, fulltext::QueryForm::ExactPhrase);
  const fileindex::Hits* found = hits ? &*hits : nullptr;
  QString filter = sSearchClause;
  const lists::RowCondition where = searchedRows(sConnectionString, sSearchstring, found, filter);
  const Walk walk{found, filter, textMatchedHere(found, filter, sSearchstring)};
  lists::StoredQuery q{sSQL, lUser, std::nullopt, {}, {}};
  if (lFolder != -1) q.number = lFolder;
  ado::Recordset view = lists::run(q, sConnectionString, where);
  takeRows(walk, view, {lFolder}, result_);
}

}  // namespace TOVSDocument
