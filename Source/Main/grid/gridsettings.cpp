// The column tag and the style look-up of a view layout.
#include "Source/Main/grid/gridsettings.h"

#include <QPalette>
#include <QWidget>

#include "Source/Main/grid/gridcodes.h"

namespace grid {

// ObjectGrid::setCardView reads the flags by position, so their order is fixed: a table-only
// column with excludeFrom 2 gives "0,1,2".
QString ColumnSetting::tag() const {
  return QStringLiteral("%1,%2,%3").arg(cardVisible ? 1 : 0).arg(visible ? 1 : 0).arg(excludeFrom);
}

// The first match wins; the pointer aims into styles and dangles once that vector changes or the
// layout goes.
const FormatStyle* ViewLayout::style(const QString& name) const {
  for (const FormatStyle& s : styles)
    if (s.name == name) return &s;
  return nullptr;
}

ViewLayout windowListLayout(const QWidget& window) {
  // sortColumn stays -1, so ObjectGrid::applyLayout clears the sort indicator.
  ViewLayout layout;
  layout.grid.selectionStyle = SelectRow;
  layout.grid.rowFont = window.font();
  layout.grid.headerFont = window.font();
  layout.grid.foreground = window.palette().color(QPalette::Text);
  layout.grid.background = window.palette().color(QPalette::Base);
  return layout;
}

}  // namespace grid
