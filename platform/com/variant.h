// VB Variant conventions on QVariant: Empty is an invalid QVariant, Null is a valid QVariant
// that isNull() (a typed null from the database counts as Null), and the conversions raise
// the errors VB raises: 13 type mismatch, 6 overflow, 94 invalid use of Null.
#pragma once

#include <QDateTime>
#include <QMetaType>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <optional>

namespace com {

using Variant = QVariant;

// VB's Currency: a fixed-point number with four decimals, kept as value * 10000.
struct Currency {
  std::int64_t scaled = 0;
  static Currency fromDouble(double d);
  double toDouble() const { return static_cast<double>(scaled) / 10000.0; }
  friend bool operator==(const Currency&, const Currency&) = default;
};

// VB's VarType numbers.
enum class VarType : int {
  Empty = 0, Null = 1, Integer = 2, Long = 3, Single = 4, Double = 5, Currency = 6, Date = 7,
  String = 8, Object = 9, Boolean = 11, Variant = 12, Byte = 17, LongLong = 20, Binary = 8209
};

Variant Empty();
Variant Null();
bool isEmpty(const Variant& v);
bool isNull(const Variant& v);
// Empty, Null, or a string of zero length: what the components mean by "no value".
bool isBlank(const Variant& v);
VarType varType(const Variant& v);
bool isNumericType(const Variant& v);  // a number or a Boolean held as such
bool isNumeric(const Variant& v);      // VB's IsNumeric: also text that reads as a number
bool isDate(const Variant& v);         // VB's IsDate

// The conversions VB's CStr, CLng, CInt, CByte, CBool, CDbl, CDate and CCur make.
// Empty converts to "", 0, False; Null raises 94; what does not fit raises 6; what cannot be
// read raises 13. Whole-number conversions round half to even, as VB does.
QString toText(const Variant& v);
std::int32_t toLong(const Variant& v);
std::int16_t toInteger(const Variant& v);
std::uint8_t toByte(const Variant& v);
bool toBool(const Variant& v);
double toDouble(const Variant& v);
QDateTime toDate(const Variant& v);
Currency toCurrency(const Variant& v);

// Null-tolerant forms, as the components' "Null reads as '' / 0 / False" rules use them.
QString textOf(const Variant& v);
std::int32_t longOf(const Variant& v);
bool boolOf(const Variant& v);

// VB's comparison of two Variants (the = and < operators): numbers compare as numbers,
// text as text (binary, or without regard to case when textCompare), a number is less than
// text, Empty is 0 beside a number and "" beside text. Null on either side gives no answer.
std::optional<int> compare(const Variant& a, const Variant& b, bool textCompare = false);
// a = b in VB, with Null giving false.
bool equals(const Variant& a, const Variant& b, bool textCompare = false);

// How VB writes a value as text: Booleans "True"/"False", dates in the general form
// (yyyy-MM-dd, hh:mm:ss, or both), numbers with up to 15 significant digits, Null and Empty "".
QString format(const Variant& v);

// Dates at whole seconds, local time, as every component stores them.
QDateTime now();
QDateTime wholeSeconds(const QDateTime& dt);
// VB's Date serial (days since 1899-12-30, the fraction being the time of day).
QDateTime fromOleDate(double serial);
double toOleDate(const QDateTime& dt);

}  // namespace com

Q_DECLARE_METATYPE(com::Currency)
