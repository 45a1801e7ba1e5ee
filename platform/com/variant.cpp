// VB Variant conversions, comparison and formatting on QVariant.
#include "platform/com/variant.h"

#include <QLocale>
#include <QTimeZone>
#include <cfenv>
#include <cmath>
#include <limits>

#include "platform/com/error.h"

namespace com {
namespace {

// Converts a QVariant to numbers, dates, flags and text through a few shared helpers, and reports
// failure by throwing runtime errors through raise. Numeric conversions meet in numberOf, which
// reads text with parseNumber and dates through toDate and toOleDate; wholeNumber adds rounding
// and range checks on top. toDate and isDate both read text with parseDate, so the test and the
// conversion agree on what text is a date. toText and textOf share format and differ only on Null.
// Nothing is remembered between calls, but the order of tests matters: a typed null still reports
// the id of its type, so Null has to be ruled out before the id is trusted.
[[noreturn]] void raise(std::int32_t number) { throw Error::runtime(number); }

bool isIntegral(int id) {
  switch (id) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::Char: case QMetaType::SChar:
    case QMetaType::UChar: case QMetaType::Long: case QMetaType::ULong:
      return true;
    default:
      return false;
  }
}

bool isFloating(int id) { return id == QMetaType::Double || id == QMetaType::Float; }

bool isCurrency(const Variant& v) { return v.metaType() == QMetaType::fromType<Currency>(); }

// Byte arrays count as text here, so numberOf, toDate and compare read them as strings, although
// varType reports them as Binary.
bool isText(const Variant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QString || id == QMetaType::QByteArray || id == QMetaType::QChar;
}

bool isDateType(const Variant& v) {
  const int id = v.metaType().id();
  return id == QMetaType::QDateTime || id == QMetaType::QDate || id == QMetaType::QTime;
}

std::optional<double> parseNumber(QString s) {
  s = s.trimmed();
  if (s.isEmpty()) return std::nullopt;
  if (s.startsWith(QLatin1String("&H"), Qt::CaseInsensitive)) {
    bool ok = false;
    // The two prefix characters are skipped and the rest must be hexadecimal throughout: "&H1F"
    // gives 31, "&HXY" gives nothing.
    const qlonglong n = s.mid(2).toLongLong(&ok, 16);
    if (ok) return static_cast<double>(n);
    return std::nullopt;
  }
  bool ok = false;
  const double d = s.toDouble(&ok);
  if (ok) return d;
  return std::nullopt;
}

// The Variant as a double, for the numeric conversions; raises 94 and 13 as VB does.
double numberOf(const Variant& v) {
  if (isEmpty(v)) return 0.0;
  if (isNull(v)) raise(vb::InvalidUseOfNull);
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) return v.toBool() ? -1.0 : 0.0;
  if (isIntegral(id) || isFloating(id)) return v.toDouble();
  if (isCurrency(v)) return v.value<Currency>().toDouble();
  if (isDateType(v)) return toOleDate(toDate(v));
  if (isText(v)) {
    const QString s = v.toString();
    if (auto d = parseNumber(s)) return *d;
    const QString t = s.trimmed();
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0) return -1.0;
    if (t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0) return 0.0;
  }
  raise(vb::TypeMismatch);
}

template <typename T>
T wholeNumber(const Variant& v) {
  const int id = v.metaType().id();
  // Integers stay in 64-bit arithmetic because a double cannot hold every 64-bit value exactly. A
  // typed null integer skips this branch and gets its error 94 from numberOf.
  if (v.isValid() && !v.isNull() && isIntegral(id)) {
    const qlonglong n = v.toLongLong();
    // An unsigned value above the signed maximum turns negative in n, the largest one becoming -1,
    // and would then pass the range test below. It is therefore checked in its own type.
    if (id == QMetaType::ULongLong && v.toULongLong() > static_cast<qulonglong>(std::numeric_limits<qlonglong>::max()))
      raise(vb::Overflow);
    if (n < std::numeric_limits<T>::min() || n > std::numeric_limits<T>::max()) raise(vb::Overflow);
    return static_cast<T>(n);
  }
  const double d = numberOf(v);
  // NaN makes both comparisons of the range test false, so without this line it would reach the
  // cast.
  if (std::isnan(d)) raise(vb::Overflow);
  const double r = std::nearbyint(d);  // the default rounding mode rounds half to even
  // The range is tested after rounding: for 16 bits, 32767.4 becomes 32767 and fits, while 32767.5
  // becomes 32768 and raises 6.
  if (r < static_cast<double>(std::numeric_limits<T>::min()) || r > static_cast<double>(std::numeric_limits<T>::max()))
    raise(vb::Overflow);
  return static_cast<T>(r);
}

// The first matching form wins, so their order settles ambiguous text. "03-04-2024 10:00:00" is 3
// April, because day-first forms precede the month-first one; "12-31-2024 10:00:00" has no month
// 31 and falls through to the last form. Unreadable text gives an invalid QDateTime, which callers
// must test.
QDateTime parseDate(const QString& text) {
  const QString s = text.trimmed();
  static const char* const kForms[] = {
      "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-ddTHH:mm:ss.zzz", "yyyy-MM-dd HH:mm",
      "yyyy-MM-dd",          "dd-MM-yyyy HH:mm:ss", "dd-MM-yyyy",              "dd.MM.yyyy HH:mm:ss",
      "dd.MM.yyyy",          "dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy",              "MM-dd-yyyy HH:mm:ss"};
  for (const char* form : kForms) {
    QDateTime dt = QDateTime::fromString(s, QString::fromLatin1(form));
    if (dt.isValid()) return dt;
  }
  QDateTime iso = QDateTime::fromString(s, Qt::ISODate);
  if (iso.isValid()) return iso.toLocalTime();
  const QTime t = QTime::fromString(s, QStringLiteral("HH:mm:ss"));
  // A time alone is placed on day zero of the VB date serial, which format recognises and leaves
  // out again.
  if (t.isValid()) return QDateTime(QDate(1899, 12, 30), t);
  return {};
}

int sign(double d) { return d < 0 ? -1 : (d > 0 ? 1 : 0); }

}  // namespace

// Rounds to four decimals: 12.34567 scales to 123456.7 and is kept as 123457, that is 12.3457.
Currency Currency::fromDouble(double d) {
  const double scaled = std::nearbyint(d * 10000.0);
  // The limit lies just under the largest 64-bit integer, so the cast below stays in range. NaN
  // needs its own test because it compares false with the limit.
  if (std::isnan(scaled) || std::fabs(scaled) > 9.2e18) raise(vb::Overflow);
  return Currency{static_cast<std::int64_t>(scaled)};
}

Variant Empty() { return Variant(); }
Variant Null() { return Variant(QMetaType::fromType<std::nullptr_t>()); }
bool isEmpty(const Variant& v) { return !v.isValid(); }
bool isNull(const Variant& v) { return v.isValid() && v.isNull(); }
bool isBlank(const Variant& v) { return !v.isValid() || v.isNull() || (isText(v) && v.toString().isEmpty()); }

VarType varType(const Variant& v) {
  if (isEmpty(v)) return VarType::Empty;
  if (isNull(v)) return VarType::Null;
  switch (v.metaType().id()) {
    case QMetaType::Bool: return VarType::Boolean;
    case QMetaType::Short: case QMetaType::SChar: case QMetaType::Char: return VarType::Integer;
    case QMetaType::UChar: return VarType::Byte;
    case QMetaType::Int: case QMetaType::UShort: return VarType::Long;
    case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong: case QMetaType::Long:
    case QMetaType::ULong: return VarType::LongLong;
    case QMetaType::Float: return VarType::Single;
    case QMetaType::Double: return VarType::Double;
    case QMetaType::QDateTime: case QMetaType::QDate: case QMetaType::QTime: return VarType::Date;
    case QMetaType::QString: case QMetaType::QChar: return VarType::String;
    case QMetaType::QByteArray: return VarType::Binary;
    case QMetaType::QObjectStar: return VarType::Object;
    default: break;
  }
  // Currency gets its metatype id at run time, so it cannot be a case label in the switch.
  if (isCurrency(v)) return VarType::Currency;
  return VarType::Variant;
}

bool isNumericType(const Variant& v) {
  if (!v.isValid() || v.isNull()) return false;
  const int id = v.metaType().id();
  return isIntegral(id) || isFloating(id) || isCurrency(v) || id == QMetaType::Bool;
}

bool isNumeric(const Variant& v) {
  if (isEmpty(v)) return true;
  if (isNull(v)) return false;
  if (isNumericType(v)) return true;
  if (isText(v)) return parseNumber(v.toString()).has_value();
  return false;
}

bool isDate(const Variant& v) {
  if (isDateType(v) && !v.isNull()) return true;
  if (isText(v)) return parseDate(v.toString()).isValid();
  return false;
}

QString toText(const Variant& v) {
  if (isNull(v)) raise(vb::InvalidUseOfNull);
  return format(v);
}

std::int32_t toLong(const Variant& v) { return wholeNumber<std::int32_t>(v); }
std::int16_t toInteger(const Variant& v) { return wholeNumber<std::int16_t>(v); }

// Goes through 32 bits so that rounding comes first: 255.4 gives 255, while 255.5 rounds to 256
// and raises 6.
std::uint8_t toByte(const Variant& v) {
  const auto n = wholeNumber<std::int32_t>(v);
  if (n < 0 || n > 255) raise(vb::Overflow);
  return static_cast<std::uint8_t>(n);
}

bool toBool(const Variant& v) {
  if (isEmpty(v)) return false;
  if (isNull(v)) raise(vb::InvalidUseOfNull);
  if (v.metaType().id() == QMetaType::Bool) return v.toBool();
  // Without this test a date would go on to numberOf and be judged by its serial.
  if (isDateType(v)) raise(vb::TypeMismatch);
  return numberOf(v) != 0.0;
}

double toDouble(const Variant& v) { return numberOf(v); }

QDateTime toDate(const Variant& v) {
  if (isEmpty(v)) return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  if (isNull(v)) raise(vb::InvalidUseOfNull);
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: break;
  }
  // Text is read only as a date, never as a serial number, so "45000" raises 13.
  if (isText(v)) {
    const QDateTime dt = parseDate(v.toString());
    if (!dt.isValid()) raise(vb::TypeMismatch);
    return dt;
  }
  if (v.metaType().id() == QMetaType::Bool) raise(vb::TypeMismatch);
  // numberOf calls toDate for date types, but those have returned above, so the two cannot call
  // each other without end.
  const double d = numberOf(v);
  if (d < -657434.0 || d > 2958465.99999) raise(vb::Overflow);
  return fromOleDate(d);
}

Currency toCurrency(const Variant& v) {
  if (isCurrency(v)) return v.value<Currency>();
  return Currency::fromDouble(numberOf(v));
}

QString textOf(const Variant& v) { return isNull(v) ? QString() : format(v); }
std::int32_t longOf(const Variant& v) {
  // Whole numbers as the data layer reads them, first and without the checks of a conversion.
  if (v.metaType() == QMetaType::fromType<int>()) return *static_cast<const int*>(v.constData());
  // The blank test turns "" into 0, where toLong would raise 13. A string of spaces is not blank
  // and still raises.
  return isNull(v) || isBlank(v) ? 0 : toLong(v);
}
bool boolOf(const Variant& v) { return isNull(v) || isBlank(v) ? false : toBool(v); }

// Returns -1, 0 or 1. Dates and Booleans take part as numbers, so True equals -1. Number and text
// are never converted to each other: 10 against "9" gives -1, and 10 does not equal "10".
std::optional<int> compare(const Variant& a, const Variant& b, bool textCompare) {
  if (isNull(a) || isNull(b)) return std::nullopt;
  const bool aNum = isNumericType(a) || isDateType(a) || isEmpty(a);
  const bool bNum = isNumericType(b) || isDateType(b) || isEmpty(b);
  if (isEmpty(a) && isEmpty(b)) return 0;
  if (isText(a) && isText(b)) {
    return sign(QString::compare(a.toString(), b.toString(), textCompare ? Qt::CaseInsensitive : Qt::CaseSensitive));
  }
  // Both tests of Empty against text must precede the number rules, since Empty also counts as a
  // number and would otherwise sort before "" instead of equalling it.
  if (isText(a) && isEmpty(b)) return a.toString().isEmpty() ? 0 : 1;
  if (isEmpty(a) && isText(b)) return b.toString().isEmpty() ? 0 : -1;
  if (aNum && bNum) return sign(numberOf(a) - numberOf(b));
  if (aNum && isText(b)) return -1;  // a number sorts before text
  if (isText(a) && bNum) return 1;
  // Anything else (objects, binary): equal only if Qt says so.
  if (a == b) return 0;
  raise(vb::TypeMismatch);
}

bool equals(const Variant& a, const Variant& b, bool textCompare) {
  const auto c = compare(a, b, textCompare);
  return c.has_value() && *c == 0;
}

QString format(const Variant& v) {
  if (!v.isValid() || v.isNull()) return {};
  const int id = v.metaType().id();
  if (id == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  if (isIntegral(id)) return QString::number(v.toLongLong());
  if (isFloating(id)) {
    const double d = v.toDouble();
    // Whole values print without a decimal point or exponent, 3.0 as "3". Below 1e15 the cast to
    // an integer is exact.
    if (d == std::floor(d) && std::fabs(d) < 1e15) return QString::number(static_cast<qlonglong>(d));
    // Fifteen digits hide binary noise, so 0.1 + 0.2 prints as "0.3"; a Float holds fewer digits
    // and gets seven. From 1e15 upwards the exponent appears, as in "1E+15".
    QString s = QString::number(d, 'g', id == QMetaType::Float ? 7 : 15);
    s.replace(QLatin1String("e+"), QLatin1String("E+")).replace(QLatin1String("e-"), QLatin1String("E-"));
    return s;
  }
  if (isCurrency(v)) {
    const auto c = v.value<Currency>();
    return format(Variant(c.toDouble()));
  }
  if (isDateType(v)) {
    const QDateTime dt = toDate(v);
    const bool noTime = dt.time() == QTime(0, 0);
    const bool noDate = dt.date() == QDate(1899, 12, 30);
    // Day zero at midnight has neither part to show, so it falls to the next line and prints as
    // "1899-12-30".
    if (noDate && !noTime) return dt.time().toString(QStringLiteral("HH:mm:ss"));
    if (noTime) return dt.date().toString(QStringLiteral("yyyy-MM-dd"));
    return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
  }
  if (id == QMetaType::QByteArray) return QString::fromUtf8(v.toByteArray());
  if (isText(v)) return v.toString();
  if (v.canConvert<QString>()) return v.toString();
  raise(vb::TypeMismatch);
}

// Cuts the milliseconds off without rounding: 10:15:30.900 becomes 10:15:30. An invalid value is
// returned unchanged.
QDateTime wholeSeconds(const QDateTime& dt) {
  if (!dt.isValid()) return dt;
  QDateTime r = dt;
  r.setTime(QTime(dt.time().hour(), dt.time().minute(), dt.time().second()));
  return r;
}

QDateTime now() { return wholeSeconds(QDateTime::currentDateTime()); }

// The day is cut towards zero and the fraction always counts forward from midnight: 1.5 is
// 1899-12-31 12:00, and -1.25 is 1899-12-29 06:00, not 18:00 on the day before.
QDateTime fromOleDate(double serial) {
  const QDate epoch(1899, 12, 30);
  const double days = std::floor(serial);
  double frac = std::fabs(serial - days);
  // VB keeps the fraction's sign apart from the day for negative serials.
  if (serial < 0 && serial != days) frac = std::fabs(serial) - std::floor(std::fabs(serial));
  const qint64 wholeDays = static_cast<qint64>(serial < 0 ? std::ceil(serial) : days);
  // Rounding absorbs the small error a time picks up as a fraction of a day. It can reach 86400,
  // in which case addSecs carries into the next day.
  const int secs = static_cast<int>(std::llround(frac * 86400.0));
  QDateTime dt(epoch.addDays(wholeDays), QTime(0, 0));
  return dt.addSecs(secs);
}

double toOleDate(const QDateTime& dt) {
  const QDate epoch(1899, 12, 30);
  const qint64 days = epoch.daysTo(dt.date());
  const double frac = QTime(0, 0).secsTo(dt.time()) / 86400.0;
  // Before the epoch the time is subtracted, mirroring fromOleDate: 1899-12-29 06:00 is day -1
  // with fraction 0.25 and gives -1.25.
  return days >= 0 ? static_cast<double>(days) + frac : static_cast<double>(days) - frac;
}

}  // namespace com
