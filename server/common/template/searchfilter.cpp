// Building the collection search's filter text.
#include "server/common/template/searchfilter.h"

#include "platform/com/variant.h"

namespace server {

QString containsFilter(const QStringList& columns, const QString& text, const QString& dateColumn) {
  QString quoted = text;
  quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
  QStringList parts;
  for (const QString& c : columns) parts << QStringLiteral("%1 LIKE '%%2%'").arg(c, quoted);
  if (!dateColumn.isEmpty() && !text.trimmed().isEmpty() && com::isDate(text))
    parts << QStringLiteral("%1 = #%2#").arg(dateColumn, com::toDate(text).date().toString(Qt::ISODate));
  return parts.join(QStringLiteral(" OR "));
}

}  // namespace server
