// The column tag and the style look-up of a view layout.
#include "Source/Main/grid/gridsettings.h"

namespace grid {

QString ColumnSetting::tag() const {
  return QStringLiteral("%1,%2,%3").arg(cardVisible ? 1 : 0).arg(visible ? 1 : 0).arg(excludeFrom);
}

const FormatStyle* ViewLayout::style(const QString& name) const {
  for (const FormatStyle& s : styles)
    if (s.name == name) return &s;
  return nullptr;
}

}  // namespace grid
