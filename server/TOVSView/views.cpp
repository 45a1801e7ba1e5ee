// TOVSView.Views: merging a user's own list views with the template views of owner 1.
#include "server/TOVSView/views.h"

#include <vector>

#include "platform/ado/connection.h"
#include "platform/ado/types.h"
#include "platform/com/registry.h"
#include "server/common/recordsetkinds.h"

namespace TOVSView {

COM_REGISTER_CLASS("TOVSView.Views", Views);

namespace {

constexpr std::int32_t kTemplateOwner = 1;

// The fields of the result, in the order the rows are copied into them.
ado::Recordset emptyResult() {
  ado::Recordset rs;
  const ado::Fields f = rs.Fields();
  f.Append(QStringLiteral("SeqNumber"), ado::adInteger, 0, -1);
  f.Append(QStringLiteral("Caption"), ado::adVarChar, 50, ado::adFldIsNullable);
  f.Append(QStringLiteral("Name"), ado::adVarChar, 50, ado::adFldIsNullable);
  f.Append(QStringLiteral("Description"), ado::adVarChar, 100, ado::adFldIsNullable);
  f.Append(QStringLiteral("ViewPosition"), ado::adTinyInt, 0, -1);
  f.Append(QStringLiteral("ObjectSQL"), ado::adVarChar, 250, ado::adFldIsNullable);
  f.Append(QStringLiteral("FilterApplied"), ado::adBoolean, 0, -1);
  f.Append(QStringLiteral("AllObjects"), ado::adBoolean, 0, -1);
  f.Append(QStringLiteral("Parameter1"), ado::adVarChar, 20, ado::adFldIsNullable);
  f.Append(QStringLiteral("Parameter2"), ado::adVarChar, 20, ado::adFldIsNullable);
  rs.Open();
  return rs;
}

// The views of one owner, in ViewPosition order. Module views leave out the web viewer's
// (Viewer stored true) and are limited per statement; registration views are not.
QString viewsOfOwner(const ado::Dialect& dialect, bool bDataAnalysis, std::uint8_t bMaxViews) {
  QString sql = QStringLiteral(
      "SELECT SeqNumber, Caption, Name, Description, ViewPosition, ObjectSQL, FilterApplied, AllObjects, "
      "Parameter1, Parameter2 FROM TOVView WHERE ProgramFolder = ? AND TOVUser = ?");
  if (!bDataAnalysis) sql += QStringLiteral(" AND Viewer = 0");
  sql += QStringLiteral(" ORDER BY ViewPosition");
  if (!bDataAnalysis && bMaxViews != 0) sql += dialect.limit(bMaxViews);
  return sql;
}

bool mbfuncNameExists(const ado::Recordset& rsSource, ado::Recordset& rsTarget) {
  const com::Variant name = rsSource.value(QStringLiteral("Name"));
  if (com::isNull(name) || rsTarget.RecordCount() == 0) return false;
  const QString wanted = com::toText(name);
  for (rsTarget.MoveFirst(); !rsTarget.Eof(); rsTarget.MoveNext()) {
    const com::Variant held = rsTarget.value(QStringLiteral("Name"));
    if (!com::isNull(held) && com::toText(held) == wanted) return true;
  }
  return false;
}

}  // namespace

void Views::CopyRecord(const ado::Recordset& rsSource, ado::Recordset& rsTarget) {
  if (rsSource.Eof() || mbfuncNameExists(rsSource, rsTarget)) return;
  const ado::Fields from = rsSource.Fields();
  rsTarget.AddNew();
  for (int i = 0; i < from.Count(); ++i) rsTarget.setValue(i, from.Item(i).Value());
  rsTarget.Update();
}

ado::Recordset Views::View(std::int32_t lProgramFolder, std::int32_t lCurrentUser, bool bDataAnalysis,
                         std::uint8_t bMaxViews) {
  ado::Recordset result = emptyResult();
  const QString sql = viewsOfOwner(ado::Connection(connectionString_).dialect(), bDataAnalysis, bMaxViews);
  // The templates' owner has read them all already: a second pass would only repeat the nameless.
  const std::vector<std::int32_t> owners =
      lCurrentUser == kTemplateOwner ? std::vector<std::int32_t>{kTemplateOwner}
                                     : std::vector<std::int32_t>{lCurrentUser, kTemplateOwner};
  for (const std::int32_t owner : owners) {
    for (ado::Recordset rows = server::open(server::Kind::List, sql, {lProgramFolder, owner}, connectionString_);
         !rows.Eof(); rows.MoveNext())
      CopyRecord(rows, result);
  }
  if (result.RecordCount() > 0) result.MoveFirst();
  return result;
}

}  // namespace TOVSView
