// The collection members: stored-query lists, the in-memory result and the folder-tree walk.
#include "server/common/template/collection.h"

#include "platform/ado/command.h"
#include "platform/ado/connection.h"
#include "platform/ado/errors.h"
#include "platform/ado/firstrows.h"
#include "platform/com/error.h"
#include "server/common/codes.h"
#include "server/common/template/folderwalk.h"
#include "server/common/template/querysql.h"
#include "server/common/template/searchfilter.h"

namespace server::collection {

namespace {

// The errors that the users' list falls back on: the name is no stored query (or no table), or
// the query takes other parameters. Any other error (a locked database, a lost connection)
// reaches the caller.
bool isAnotherKindOfList(const com::Error& e) {
  return e.code() == ado::err::ItemNotFound || e.code() == ado::err::InvalidArgument;
}

// The stored query sSQL with the whole-number parameters in the order given.
ado::Recordset runWith(const std::vector<std::pair<QString, std::int32_t>>& params, const QString& sSQL,
                       const QString& cs, const QString& sort, const QString& filter) {
  return readOnlyList(cs, [&](const ado::Connection& c, ado::Recordset& rs) {
    ado::Command command;
    command.setActiveConnection(c);
    command.setCommandText(sSQL);
    command.setCommandType(ado::adCmdStoredProc);
    for (const auto& [name, value] : params) command.appendParameter(name, ado::adInteger, ado::adParamInput, 0, value);
    if (!filter.isEmpty()) rs.setFilter(filter);
    if (!sort.isEmpty()) rs.setSort(sort);
    // A caller that shows the first rows of a folder's list before the rest reads only those.
    if (filter.isEmpty() && sort.isEmpty())
      for (const auto& [name, value] : params)
        if (name == u"Number")
          if (const int first = ado::FirstRows::take(value)) rs.setMaxRecords(first);
    rs.Open(command);
  });
}

}  // namespace

ado::Recordset runStoredQuery(std::int32_t lFolder, const QString& sSQL, const QString& cs, const QString& sort,
                              const QString& filter, bool withParameter) {
  if (!withParameter) return runWith({}, sSQL, cs, sort, filter);
  return runWith({{QStringLiteral("Number"), lFolder}}, sSQL, cs, sort, filter);
}

ado::Recordset runUserListQuery(std::int32_t lFolder, std::int32_t lUser, const QString& sSQL, const QString& cs,
                                const QString& sort, const QString& filter) {
  std::vector<std::pair<QString, std::int32_t>> params;
  if (lUser != 0) params.emplace_back(QStringLiteral("UserNumber"), lUser);
  params.emplace_back(QStringLiteral("Number"), lFolder);
  return runWith(params, sSQL, cs, sort, filter);
}

ado::Recordset viewWithView(const QString& sSQL, const QString& cs, const QString& sort) {
  // The name of a view or table, never a statement: checked and quoted; the sort is checked
  // against the rows' columns instead of going into the SQL.
  if (!ado::Dialect::isValidIdentifier(sSQL))
    refuseInput(QStringLiteral("\"%1\" is not the name of a list query").arg(sSQL));
  return readOnlyList(cs, [&](const ado::Connection& c, ado::Recordset& rs) {
    if (!sort.isEmpty()) rs.setSort(sort);
    rs.Open(QStringLiteral("SELECT * FROM ") + c.dialect().quote(sSQL), c);
  });
}

ado::Recordset viewWithoutParameter(std::int32_t lFolder, const QString& sSQL, const QString& cs, const QString& sort,
                                    const QString& filter) {
  try {
    return runStoredQuery(lFolder, sSQL, cs, sort, filter, false);
  } catch (const com::Error& e) {
    if (!isAnotherKindOfList(e)) throw;
    return viewWithView(sSQL, cs, sort);
  }
}

namespace {

// The rows of one folder as the collection lists them, secrets still in (for the copy).
ado::Recordset listRows(const CollectionSpec& spec, std::int32_t lFolder, const QString& sSQL, const QString& cs,
                        const QString& sort, const QString& filter) {
  if (spec.view == ViewFallback::ParameterOnly) return runStoredQuery(lFolder, sSQL, cs, sort, filter, true);
  try {
    return runStoredQuery(lFolder, sSQL, cs, sort, filter, true);
  } catch (const com::Error& e) {
    if (!isAnotherKindOfList(e)) throw;
    return viewWithoutParameter(lFolder, sSQL, cs, sort, filter);
  }
}

void copyAll(const CollectionSpec& spec, CollectionState& state, ado::Recordset& rows) {
  if (rows.RecordCount() == 0) return;
  for (rows.MoveFirst(); !rows.Eof(); rows.MoveNext()) copyRecord(spec, state, rows);
}

}  // namespace

ado::Recordset view(const CollectionSpec& spec, std::int32_t lFolder, const QString& sSQL, const QString& cs,
                    const QString& sort, const QString& filter) {
  return blankSecrets(listRows(spec, lFolder, sSQL, cs, sort, filter), spec.secret);
}

void createRecordset(const CollectionSpec& spec, CollectionState& state, const QString& cs, const QString& sort) {
  state.result = buildResult(cs, spec.entityTable, spec.extra);
  state.walked.clear();
  // Checked now, before the walk; set again when the rows are in (a sort on the empty result
  // would also order the rows as they are appended).
  state.result.setSort(sort);
  state.result.setSort({});
  state.sort = sort;
}

void copyRecord(const CollectionSpec& spec, CollectionState& state, const ado::Recordset& rsSource) {
  copyByPosition(rsSource, state.result, spec.secret);
}

void searchInFolder(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder, const QString& sSQL,
                    const QString& cs, const QString& filter) {
  ado::Recordset rows = listRows(spec, lFolder, sSQL, cs, QString(), filter);
  copyAll(spec, state, rows);
}

void searchInSubFolders(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder,
                        ado::Recordset& rsFolders, const QString& sSQL, const QString& cs, const QString& filter,
                        bool bStartFolder) {
  walkFolders(spec.folderTable, lFolder, rsFolders, cs, bStartFolder, state.walked,
              [&](std::int32_t f) { searchInFolder(spec, state, f, sSQL, cs, filter); });
}

ado::Recordset search(const CollectionSpec& spec, CollectionState& state, std::int32_t lFolder, const QString& sSQL,
                      const QString& cs, const QString& sort, const QString& sSearchString, bool bSearchSubFolders) {
  const QString filter = containsFilter(spec.filterColumns, sSearchString, spec.dateColumns);
  createRecordset(spec, state, cs, sort);
  if (bSearchSubFolders) {
    ado::Recordset folders;
    searchInSubFolders(spec, state, lFolder, folders, sSQL, cs, filter, true);
    folders.Close();
  } else {
    searchInFolder(spec, state, lFolder, sSQL, cs, filter);
  }
  if (!state.sort.isEmpty()) state.result.setSort(state.sort);
  return atFirstRow(state.result);
}

}  // namespace server::collection
