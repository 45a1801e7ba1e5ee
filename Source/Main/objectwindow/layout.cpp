// Reading an object layout from the application settings database.
#include "Source/Main/objectwindow/layout.h"

#include "Source/Main/core/globals.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace objectwindow {

namespace {
// Builds an object layout in nested reads over one connection: the first matching view row, its
// field groups in order, and the visible fields of each group. A type without a view row returns
// the empty layout, whose seqNumber stays 0. The numbers pass through intOf, which turns a Null
// into 0, the value that a layout uses for no caption.
int intOf(const ado::Recordset& rs, const char* column) {
  const com::Variant v = rs.value(QLatin1String(column));
  return v.isNull() || !v.isValid() ? 0 : v.toInt();
}
}  // namespace

ObjectLayout loadLayout(std::int16_t objectId, bool objectList, int viewPosition) {
  ObjectLayout out;
  const ado::Connection cn(TOV::installation().AppConnectionString);
  ado::Recordset view;
  QString sql = QStringLiteral(
      "SELECT SeqNumber, Caption, ToolBars, MenuBar FROM TOVObjectView WHERE Object = ? AND ObjectList = ? AND "
      "Viewer = ?");
  // The parameters are bound by position, so viewPosition has to be added after the three that the
  // base text already asks for.
  ado::Params params{objectId, objectList, false};
  if (objectList) {
    sql += QStringLiteral(" AND ViewPosition = ?");
    params.add(viewPosition);
  }
  view.Open(sql + QStringLiteral(" ORDER BY ViewPosition, SeqNumber"), cn, ado::adOpenStatic, ado::adLockReadOnly,
            params);
  // Only the first row in the stored order is used; further matching rows are ignored.
  if (view.Eof()) return out;
  out.seqNumber = intOf(view, "SeqNumber");
  out.caption = intOf(view, "Caption");
  out.toolBars = view.value(QStringLiteral("ToolBars")).toString();
  out.menuBar = view.value(QStringLiteral("MenuBar")).toString();
  ado::Recordset groups;
  // SeqNumber decides between groups of equal position, so the pages keep one order from one
  // reading to the next.
  groups.Open(QStringLiteral("SELECT SeqNumber, Caption FROM TOVObjectViewFieldGroup WHERE ObjectView = ? "
                             "ORDER BY GroupPosition, SeqNumber"),
              cn, ado::adOpenStatic, ado::adLockReadOnly, ado::Params{out.seqNumber});
  for (; !groups.Eof(); groups.MoveNext()) {
    FieldGroup g;
    g.caption = intOf(groups, "Caption");
    ado::Recordset fields;
    fields.Open(QStringLiteral("SELECT Name, Caption, EditType, DisplayWidth FROM TOVObjectViewField WHERE "
                               "ViewFieldGroup = ? AND Visible = ? ORDER BY FieldPosition, SeqNumber"),
                cn, ado::adOpenStatic, ado::adLockReadOnly, ado::Params{intOf(groups, "SeqNumber"), true});
    for (; !fields.Eof(); fields.MoveNext())
      g.fields.push_back({fields.value(QStringLiteral("Name")).toString(), intOf(fields, "Caption"),
                          static_cast<std::int16_t>(intOf(fields, "EditType")), intOf(fields, "DisplayWidth")});
    out.groups.push_back(std::move(g));
  }
  return out;
}

}  // namespace objectwindow
