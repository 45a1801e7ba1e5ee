// Building the collection search's filter text.
#include "server/common/template/searchfilter.h"

#include "platform/com/variant.h"

namespace server {

QString containsFilter(const QStringList& columns, const QString& text, const QStringList& dateColumns) {
  // The text stands for itself: its quotes doubled, the filter's wildcards and brackets bracketed.
  QString quoted;
  for (const QChar c : text) {
    if (c == u'\'') quoted += QStringLiteral("''");
    else if (c == u'%' || c == u'*' || c == u'[') quoted += QLatin1Char('[') + c + QLatin1Char(']');
    else quoted += c;
  }
  QStringList parts;
  for (const QString& c : columns) parts << QStringLiteral("%1 LIKE '%%2%'").arg(c, quoted);
  if (!text.trimmed().isEmpty() && com::isDate(text))
    for (const QString& d : dateColumns)
      parts << QStringLiteral("%1 = #%2#").arg(d, com::toDate(text).date().toString(Qt::ISODate));
  return parts.join(QStringLiteral(" OR "));
}

}  // namespace server
