// Opening, building and copying the template's recordsets.
#include "server/common/template/rows.h"

#include "platform/ado/types.h"
#include "server/common/recordsetkinds.h"

namespace server {

// Opens recordsets by kind, builds empty ones in memory and keeps secret values out of copies.
// buildResult() reads a table's fields and leaves the shaping to buildResultLike(); blankSecrets()
// asks holdsSecret() whether a copy is needed and fills it through copyByPosition(). That copy
// goes by index, so the target must begin with the source's fields in the same order.
const QStringList& userSecretColumns() {
  static const QStringList columns{QStringLiteral("PassWord")};
  return columns;
}

const QStringList& linkedUserLeftOut() {
  static const QStringList columns = userSecretColumns() + QStringList{QStringLiteral("Picture")};
  return columns;
}

ResultField folderNameField() { return {QStringLiteral("FolderName"), ado::adVarWChar, 100, 102}; }

ResultField markerField(const QString& name) { return {name, ado::adInteger, 4, 118}; }

ado::Recordset openRow(const QString& sql, const ado::Params& params, const QString& connectionString,
                       bool bDisconnect) {
  return open(bDisconnect ? Kind::ReadRow : Kind::UpdateRow, sql, params, connectionString);
}

ado::Recordset openList(const QString& sql, const ado::Params& params, const QString& connectionString) {
  return open(Kind::List, sql, params, connectionString);
}

namespace {

bool isSecret(const QString& name, const QStringList& secret) { return secret.contains(name, Qt::CaseInsensitive); }

int resultType(int columnType) {
  switch (columnType) {
    case ado::adWChar:
    case ado::adVarChar:
    case ado::adLongVarChar:
    case ado::adVarWChar:
    case ado::adLongVarWChar:
      return ado::adBSTR;
    default:
      return columnType;
  }
}

}  // namespace

ado::Recordset buildResult(const QString& connectionString, const QString& table,
                           const std::vector<ResultField>& extra) {
  ado::Recordset schema;
  schema.setCursorLocation(ado::adUseServer);
  schema.Open(QStringLiteral("SELECT * FROM %1 WHERE 1 = 0").arg(table), connectionString, ado::adOpenKeyset,
              ado::adLockOptimistic);
  ado::Recordset result = buildResultLike(schema, extra);
  schema.Close();
  return result;
}

ado::Recordset buildResultLike(const ado::Recordset& source, const std::vector<ResultField>& extra) {
  ado::Recordset result;
  for (const ado::Field f : source.Fields())
    result.Fields().Append(f.Name(), resultType(f.Type()), f.DefinedSize(), f.Attributes());
  // The extra fields come after the source's, so each source field keeps its index for
  // copyByPosition(). All fields must be appended before Open().
  for (const auto& x : extra) result.Fields().Append(x.name, x.type, x.size, x.attributes);
  result.Open();
  return result;
}

void copyByPosition(const ado::Recordset& src, ado::Recordset& dst, const QStringList& secret) {
  if (src.Eof()) return;
  const ado::Fields from = src.Fields();
  dst.AddNew();
  // Runs over the source's fields only; further fields of dst, such as the extra ones of a search
  // result, are not written here.
  for (int i = 0; i < from.Count(); ++i) {
    const ado::Field f = from.Item(i);
    dst.setValue(i, isSecret(f.Name(), secret) ? com::Null() : f.Value());
  }
  dst.Update();
}

namespace {

// Back on the row of position `at` (1-based, as AbsolutePosition gives it) when rs stood on a
// row, else on its first row.
void standAt(ado::Recordset& rs, int at) {
  if (rs.RecordCount() == 0) return;
  // AbsolutePosition is negative at BOF, at EOF or when unknown, so a number above 0 means a real
  // row.
  if (at > 0 && at <= rs.RecordCount())
    rs.setAbsolutePosition(at);
  else
    rs.MoveFirst();
}

// Whether any row of rs holds a value in a secret field (its current or its original value).
// rs is left on the row it stood on (on its first row when it stood on none).
bool holdsSecret(ado::Recordset& rs, const QStringList& secret) {
  std::vector<int> columns;
  // A secret name that rs lacks is skipped. With no such column, or no row, the function returns
  // without moving rs.
  for (const QString& s : secret)
    if (const int i = rs.Fields().indexOf(s); i >= 0) columns.push_back(i);
  if (columns.empty() || rs.RecordCount() == 0) return false;
  const int at = rs.AbsolutePosition();
  bool held = false;
  for (rs.MoveFirst(); !rs.Eof() && !held; rs.MoveNext())
    for (int i : columns)
      if (!com::isBlank(rs.Fields().Item(i).Value()) || !com::isBlank(rs.Fields().Item(i).OriginalValue())) held = true;
  standAt(rs, at);
  return held;
}

}  // namespace

ado::Recordset blankSecrets(ado::Recordset rs, const QStringList& secret) {
  if (!rs.isOpen()) return rs;
  // Noted before the scan and the copy, which both move through rows: when rs stood on row 3 of 5,
  // the copy is set back to its row 3, while rs itself ends past its last row.
  const int at = rs.AbsolutePosition();
  if (!holdsSecret(rs, secret)) return rs;
  ado::Recordset out;
  // Field types are kept as they are, unlike in buildResultLike(), so the copy has the same shape
  // as rs.
  for (const ado::Field f : rs.Fields()) out.Fields().Append(f.Name(), f.Type(), f.DefinedSize(), f.Attributes());
  out.Open();
  if (rs.RecordCount() > 0) {
    for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) copyByPosition(rs, out, secret);
    standAt(out, at);
  }
  return out;
}

ado::Recordset atFirstRow(ado::Recordset rs) {
  if (rs.isOpen() && rs.RecordCount() > 0) rs.MoveFirst();
  return rs;
}

}  // namespace server
