// Building the search results in memory and copying found rows into them.
#include "server/TOVSDocument/searchresult.h"

namespace TOVSDocument::searchresult {
namespace {

bool becomesBstr(int type) {
  switch (type) {
    case ado::adWChar: case ado::adVarChar: case ado::adLongVarChar: case ado::adVarWChar: case ado::adLongVarWChar:
      return true;
    default:
      return false;
  }
}

void append(const ado::Fields& fields, const std::vector<ExtraField>& extra) {
  for (const ExtraField& f : extra) fields.Append(QString::fromLatin1(f.name), f.type, f.size, f.attributes);
}

}  // namespace

ado::Recordset create(const QString& connectionString, const std::vector<ExtraField>& leading,
                      const std::vector<ExtraField>& trailing) {
  ado::Recordset columns;
  columns.setCursorLocation(ado::adUseServer);
  columns.setCursorType(ado::adOpenKeyset);
  columns.setLockType(ado::adLockOptimistic);
  columns.Open(QStringLiteral("SELECT * FROM TOVDocument WHERE 1 = 0"), connectionString);  // the shape alone

  ado::Recordset result;
  const ado::Fields fields = result.Fields();
  append(fields, leading);
  for (const ado::Field f : columns.Fields()) {
    const int type = becomesBstr(f.Type()) ? ado::adBSTR : f.Type();
    fields.Append(f.Name(), type, f.DefinedSize(), f.Attributes());
  }
  columns.Close();
  append(fields, trailing);
  result.Open();
  return result;
}

std::vector<std::pair<int, int>> fieldMap(const ado::Recordset& source, const ado::Recordset& result) {
  std::vector<std::pair<int, int>> map;
  const ado::Fields from = source.Fields();
  const ado::Fields to = result.Fields();
  std::vector<bool> taken(static_cast<std::size_t>(to.Count()), false);
  for (int i = 0; i < from.Count(); ++i) {
    const int j = to.indexOf(from.Item(i).Name());
    // A name that stands twice in the source (a join that gives two "Document" columns) goes
    // in once, from its first field.
    if (j < 0 || taken[static_cast<std::size_t>(j)]) continue;
    taken[static_cast<std::size_t>(j)] = true;
    map.emplace_back(i, j);
  }
  return map;
}

void appendAll(ado::Recordset& source, ado::Recordset& result) { result.AppendRows(source, fieldMap(source, result)); }

RowCopier::RowCopier(const ado::Recordset& source, ado::Recordset& result)
    : source_(source), result_(result), map_(fieldMap(source, result)) {}

void RowCopier::copy() {
  if (source_.Eof()) return;
  result_.AddCopy(source_, map_);
}

}  // namespace TOVSDocument::searchresult
