// Reading a search text as a date.
#include "client/TOVCNews/searchdate.h"

#include <QRegularExpression>

#include "platform/text/languages.h"

namespace TOVCNews {

std::optional<QDate> searchDate(const QString& text, int languageId) {
  static const QRegularExpression parts(QStringLiteral("^\\s*(\\d{1,4})[-./](\\d{1,2})[-./](\\d{1,4})\\s*$"));
  const QRegularExpressionMatch m = parts.match(text);
  if (!m.hasMatch()) return std::nullopt;
  int a = m.captured(1).toInt(), b = m.captured(2).toInt(), c = m.captured(3).toInt();
  int year = 0, month = 0, day = 0;
  if (m.captured(1).size() == 4) {
    year = a, month = b, day = c;
  } else if (m.captured(3).size() == 4 || m.captured(3).size() == 2) {
    year = m.captured(3).size() == 2 ? (c < 30 ? 2000 + c : 1900 + c) : c;  // VB's two-digit years
    const bool monthFirst = languageId == text::English;
    month = monthFirst ? a : b;
    day = monthFirst ? b : a;
  } else {
    return std::nullopt;
  }
  // Year 0 does not exist; QDate would read it as 1 BC.
  if (year < 1) return std::nullopt;
  const QDate d(year, month, day);
  if (!d.isValid()) return std::nullopt;
  return d;
}

}  // namespace TOVCNews
