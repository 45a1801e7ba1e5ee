// Building the search results in memory and copying found rows into them.
#include "server/TOVSDocument/searchresult.h"

#include <map>
#include <mutex>

#include "platform/adox/catalog.h"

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

struct Column {
  QString name;
  int type, size, attributes;
};

// The columns of TOVDocument as a database last gave them, with the table's stamp then.
struct ReadColumns {
  QString stamp;
  std::vector<Column> columns;
};

// The columns of TOVDocument in their order, read again only when the table's stamp moved
// since they were last read from that database: a column that an upgrade or another program
// adds is in the next result, and a search of an unchanged table costs a look at its stamp.
std::vector<Column> documentColumns(const ado::Connection& connection) {
  static std::mutex mutex;
  static std::map<QString, ReadColumns> read;
  // Taken before the read: a change between the two only makes the next search read again.
  const QString& connectionString = connection.ConnectionString();
  const QString stamp = adox::Catalog(connection).tableStamp(QStringLiteral("TOVDocument"));
  if (!stamp.isEmpty()) {
    std::lock_guard lock(mutex);
    const auto it = read.find(connectionString);
    if (it != read.end() && it->second.stamp == stamp) return it->second.columns;
  }
  ado::Recordset shape;
  shape.setCursorLocation(ado::adUseServer);
  shape.setCursorType(ado::adOpenKeyset);
  shape.setLockType(ado::adLockOptimistic);
  shape.Open(QStringLiteral("SELECT * FROM TOVDocument WHERE 1 = 0"), connection);  // the shape alone
  std::vector<Column> columns;
  for (const ado::Field f : shape.Fields()) columns.push_back({f.Name(), f.Type(), f.DefinedSize(), f.Attributes()});
  shape.Close();
  if (!stamp.isEmpty()) {
    std::lock_guard lock(mutex);
    read[connectionString] = {stamp, columns};
  }
  return columns;
}

}  // namespace

ado::Recordset create(const ado::Connection& connection, const std::vector<ExtraField>& leading,
                      const std::vector<ExtraField>& trailing) {
  const std::vector<Column> columns = documentColumns(connection);
  ado::Recordset result;
  const ado::Fields fields = result.Fields();
  append(fields, leading);
  for (const Column& c : columns) fields.Append(c.name, becomesBstr(c.type) ? ado::adBSTR : c.type, c.size, c.attributes);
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
