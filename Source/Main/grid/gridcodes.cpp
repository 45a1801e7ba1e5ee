// The stored grid codes and their meaning for the list grid.
#include "Source/Main/grid/gridcodes.h"

#include <QColor>
#include <QDateTime>
#include <QLocale>
#include <optional>
#include <vector>

#include "Source/Main/core/changetable.h"
#include "Source/Main/core/helpers.h"

namespace grid {

// Turns the codes and values of stored view settings into what a list grid works with: alignments,
// widths, comparisons, condition checks, colours and display text. The functions work from their
// arguments and the default QLocale; the one state that changes is the pair of date plans that
// datePlan keeps per thread. Sorting by value and the format conditions share compareValues, so
// both rank nulls, dates, numbers and texts alike. A cell's text runs from cellText through
// displayText to dateText, which writes dates from a prepared DatePlan and falls back to QLocale.
bool isNarrowColumn(int columnType) { return columnType == IconColumn || columnType == IconTextColumn; }
bool showsValue(int columnType) { return columnType != IconColumn; }

// Stored 1 becomes 2 and stored 2 becomes 1. An unknown code becomes left, so it does not survive
// a round trip through storedAlignmentFromGrid.
int gridAlignmentFromStored(int stored) {
  switch (stored) {
    case 1: return AlignRight;
    case 2: return AlignCentre;
    default: return AlignLeft;
  }
}

// The exchange is its own inverse.
int storedAlignmentFromGrid(int gridCode) { return gridAlignmentFromStored(gridCode); }

Qt::Alignment qtAlignment(int gridCode) {
  switch (gridCode) {
    case AlignCentre: return Qt::AlignHCenter | Qt::AlignVCenter;
    case AlignRight: return Qt::AlignRight | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
  }
}

bool isEditable(int editType) { return editType != 0; }

namespace {

// A number, or a text that reads wholly as one.
bool isNumber(const QVariant& v, double* out) {
  if (v.metaType().id() == QMetaType::QString && v.toString().trimmed().isEmpty()) return false;
  bool ok = false;
  *out = v.toDouble(&ok);
  return ok;
}

// Compares two values by kind: numbers as numbers, dates as dates, else the texts case-blind.
int compareValues(const QVariant& a, const QVariant& b) {
  const bool aNull = !a.isValid() || a.isNull();
  const bool bNull = !b.isValid() || b.isNull();
  // Two nulls are equal and a null ranks below any other value, so it sorts first and satisfies
  // OpLess against a non-null bound.
  if (aNull || bNull) return aNull == bNull ? 0 : (aNull ? -1 : 1);
  // One date side is enough to compare as dates: the other side is converted, a plain date to the
  // start of its day and a string from its ISO form.
  if (a.metaType().id() == QMetaType::QDateTime || b.metaType().id() == QMetaType::QDateTime ||
      a.metaType().id() == QMetaType::QDate || b.metaType().id() == QMetaType::QDate) {
    const QDateTime x = a.toDateTime(), y = b.toDateTime();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  double x = 0, y = 0;
  // Both sides must be numbers. "10" ranks above "9" here, but "10" against "9a" goes on to the
  // text comparison and ranks below it.
  if (isNumber(a, &x) && isNumber(b, &y)) return x < y ? -1 : (y < x ? 1 : 0);
  return QString::compare(a.toString(), b.toString(), Qt::CaseInsensitive);
}

}  // namespace

namespace {
// The text of a value, read in place when the value holds a string (a sort compares often).
const QString& textIn(const QVariant& v, QString& spare) {
  // The reference points into the variant itself, so it holds only while the variant lives
  // unchanged. In the other case it points to the caller's spare, which is why sortCompare needs
  // two of them.
  if (v.metaType() == QMetaType::fromType<QString>()) return *static_cast<const QString*>(v.constData());
  spare = v.toString();
  return spare;
}
}  // namespace

int sortCompare(const QVariant& a, const QVariant& b, int sortType) {
  // SortAuto, SortValue and any unknown code take the same path; only SortText skips the null,
  // date and number rules.
  if (sortType != SortText) return compareValues(a, b);
  QString spareA, spareB;
  return QString::compare(textIn(a, spareA), textIn(b, spareB), Qt::CaseInsensitive);
}

bool sortLess(const QVariant& a, const QVariant& b, int sortType) { return sortCompare(a, b, sortType) < 0; }

bool showsGridLines(int gridlines) { return gridlines != 0; }

// A null or missing setting selects single cells, as False does.
int selectionStyle(const QVariant& fullRowSelect) {
  return fullRowSelect.isValid() && !fullRowSelect.isNull() && fullRowSelect.toBool() ? SelectRow : SelectCell;
}

bool conditionHolds(int op, const QVariant& value, const QVariant& v1, const QVariant& v2) {
  const QString text = value.toString();
  switch (op) {
    case OpEqual: return compareValues(value, v1) == 0;
    case OpNotEqual: return compareValues(value, v1) != 0;
    case OpGreater: return compareValues(value, v1) > 0;
    case OpGreaterOrEqual: return compareValues(value, v1) >= 0;
    case OpLess: return compareValues(value, v1) < 0;
    case OpLessOrEqual: return compareValues(value, v1) <= 0;
    // Both bounds belong to the range: with bounds 5 and 10 the values 5 and 10 hold. OpNotBetween
    // is the exact opposite, so it holds for 4 and 11.
    case OpBetween: return compareValues(value, v1) >= 0 && compareValues(value, v2) <= 0;
    case OpNotBetween: return compareValues(value, v1) < 0 || compareValues(value, v2) > 0;
    case OpContains: return text.contains(v1.toString(), Qt::CaseInsensitive);
    case OpNotContains: return !text.contains(v1.toString(), Qt::CaseInsensitive);
    case OpBeginsWith: return text.startsWith(v1.toString(), Qt::CaseInsensitive);
    case OpEndsWith: return text.endsWith(v1.toString(), Qt::CaseInsensitive);
    default: return false;
  }
}

// Ten characters give 1200 twips, which is 80 pixels at 15 twips a pixel.
int widthToTwips(int characters) { return characters * 120; }

// Anything below 4, zero and negative numbers included, falls in the narrowest class.
int iconWidthTwips(int storedWidth) {
  if (storedWidth > 4) return 330;
  if (storedWidth == 4) return 280;
  return 230;
}

bool isUsableWidth(int characters) { return characters >= 1 && characters <= 255; }

QString objectDragText(std::int32_t seqNumber) { return QStringLiteral("Object%1").arg(seqNumber); }

std::optional<std::int32_t> objectFromDragText(const QString& text) {
  static const QLatin1String prefix("Object");
  // The prefix is matched with its case, and the bare prefix without digits is refused.
  if (!text.startsWith(prefix) || text.size() == prefix.size()) return std::nullopt;
  // The digits are checked one by one because toInt alone would also take a sign or surrounding
  // blanks.
  const QStringView digits = QStringView(text).mid(prefix.size());
  for (QChar c : digits)
    if (c < u'0' || c > u'9') return std::nullopt;
  bool ok = false;
  const std::int32_t n = digits.toInt(&ok);
  // toInt fails above 2147483647, so a longer run of digits gives no object instead of a wrapped
  // number. "Object42" gives 42.
  return ok ? std::optional<std::int32_t>(n) : std::nullopt;
}

QString dateFormat(bool withTime) {
  const QLocale locale;
  QString date = locale.dateFormat(QLocale::ShortFormat);
  // The test for four digits comes first because replace acts on each "yy": "dd.MM.yy" becomes
  // "dd.MM.yyyy", while an unguarded "yyyy" would double to eight letters.
  if (!date.contains(QLatin1String("yyyy"))) date.replace(QLatin1String("yy"), QLatin1String("yyyy"));
  return withTime ? date + QLatin1Char(' ') + locale.timeFormat(QLocale::ShortFormat) : date;
}

namespace {

// A date format read once: its fields (day, month, year, hour, minute, second, each with its
// width; the names of months and days; AM/PM) and the text between them, written without
// QLocale, which reads the format again for every date. A format with any other field
// (fractions, a time zone, quoted text), a locale whose digits are not 0 to 9 or a year outside
// 1000 to 9999 is left to QLocale.
class DatePlan {
 public:
  DatePlan() = default;
  // Each early return leaves usable_ false, so write refuses every date and the caller hands
  // format_ to QLocale.
  DatePlan(const QString& format, const QLocale& locale) : format_(format), locale_(locale) {
    if (locale.zeroDigit() != QLatin1String("0")) return;
    for (qsizetype i = 0; i < format.size();) {
      const QChar c = format[i];
      if (!c.isLetter()) {
        if (c == u'\'') return;
        // Neighbouring separators gather in one text part; a new part starts only at the beginning
        // or after a field.
        if (parts_.empty() || parts_.back().field) parts_.push_back({0, 0, {}});
        parts_.back().text += c;
        ++i;
        continue;
      }
      // A letter outside ASCII becomes 0, which matches no known field and so makes the plan
      // unusable.
      const char field = static_cast<char>(c.unicode() < 128 ? c.unicode() : 0);
      if (field == 'a' || field == 'A') {
        // "AP" or "A" upper case, "ap" or "a" lower case; the hours count 1 to 12 then.
        const bool pair = i + 1 < format.size() && format[i + 1] == QChar(field == 'a' ? u'p' : u'P');
        parts_.push_back({field, 1, {}});
        // The marker may stand after the hours in the format, so the switch to twelve hours is
        // only noted here and applied in write.
        twelve_ = true;
        i += pair ? 2 : 1;
        continue;
      }
      qsizetype run = 1;
      while (i + run < format.size() && format[i + run] == c) ++run;
      // A run of another length, such as "yyy", is left to QLocale as well.
      const bool known = ((field == 'd' || field == 'M') && run <= 4) ||
                         ((field == 'h' || field == 'H' || field == 'm' || field == 's') && run <= 2) ||
                         (field == 'y' && (run == 2 || run == 4));
      if (!known) return;
      parts_.push_back({field, static_cast<int>(run), {}});
      i += run;
    }
    usable_ = true;
  }
  const QString& format() const { return format_; }
  // The date's text, or nothing where QLocale must write it.
  std::optional<QString> write(QDate date, QTime time) const {
    // Within this range a year has exactly four digits; number does not pad to four, so the year
    // 999 would come out too short.
    if (!usable_ || date.year() < 1000 || date.year() > 9999) return std::nullopt;
    QString out;
    out.reserve(24);
    // Leading zeros are added for width 2 only: 7 gives "07" at width 2 and "7" at width 1.
    const auto number = [&out](int n, int width) {
      if (n >= 1000) out += QChar(u'0' + n / 1000 % 10);
      if (n >= 100) out += QChar(u'0' + n / 100 % 10);
      if (n >= 10 || width == 2) out += QChar(u'0' + n / 10 % 10);
      out += QChar(u'0' + n % 10);
    };
    for (const Part& p : parts_) {
      switch (p.field) {
        case 0: out += p.text; break;
        case 'd':
          if (p.width <= 2) number(date.day(), p.width);
          else out += locale_.dayName(date.dayOfWeek(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
          break;
        case 'M':
          if (p.width <= 2) number(date.month(), p.width);
          else out += locale_.monthName(date.month(), p.width == 3 ? QLocale::ShortFormat : QLocale::LongFormat);
          break;
        case 'y': number(p.width == 2 ? date.year() % 100 : date.year(), p.width == 2 ? 2 : 4); break;
        // Maps 0 to 12, 12 to 12 and 13 to 1. Without an AM/PM field the hour stays at 0 to 23.
        case 'h': number(twelve_ ? (time.hour() + 11) % 12 + 1 : time.hour(), p.width); break;
        case 'H': number(time.hour(), p.width); break;
        case 'A': out += (time.hour() < 12 ? locale_.amText() : locale_.pmText()).toUpper(); break;
        case 'a': out += (time.hour() < 12 ? locale_.amText() : locale_.pmText()).toLower(); break;
        case 'm': number(time.minute(), p.width); break;
        case 's': number(time.second(), p.width); break;
      }
    }
    return out;
  }

 private:
  struct Part {
    char field;  // 0 for text
    int width;
    QString text;
  };
  QString format_;
  QLocale locale_;
  std::vector<Part> parts_;
  bool usable_ = false;
  bool twelve_ = false;  // hours of AM/PM
};

// The two formats of the locale in use, per thread (QLocale::setDefault may change it).
const DatePlan& datePlan(const QLocale& locale, bool withTime) {
  struct Plans {
    std::optional<QLocale> locale;
    DatePlan plan[2];
  };
  // Being per thread, the plans need no lock. The returned reference is good until the same thread
  // asks with a different locale, which replaces both plans.
  thread_local Plans plans;
  if (!plans.locale || !(*plans.locale == locale)) {
    plans.locale = locale;
    plans.plan[0] = DatePlan(dateFormat(false), locale);
    plans.plan[1] = DatePlan(dateFormat(true), locale);
  }
  return plans.plan[withTime ? 1 : 0];
}

QString dateText(const QLocale& locale, QDate date, QTime time, bool withTime) {
  const DatePlan& plan = datePlan(locale, withTime);
  if (std::optional<QString> text = plan.write(date, time)) return *std::move(text);
  return withTime ? locale.toString(QDateTime(date, time), plan.format()) : locale.toString(date, plan.format());
}

}  // namespace

QString displayText(const QVariant& v) {
  if (!v.isValid() || v.isNull()) return {};
  const QLocale locale;
  switch (v.metaType().id()) {
    case QMetaType::QDateTime: {
      const QDateTime dt = v.toDateTime();
      if (!dt.isValid()) return {};
      // Midnight counts as having no time of day, so a value stamped exactly 00:00 shows its date
      // alone.
      return dt.time() == QTime(0, 0) ? dateText(locale, dt.date(), {}, false) : dateText(locale, dt.date(), dt.time(), true);
    }
    case QMetaType::QDate: return dateText(locale, v.toDate(), {}, false);
    case QMetaType::Double:
    // Fifteen significant digits hide binary rounding: 0.1 + 0.2 shows as 0.3. Integers take the
    // default branch and get no group separators.
    case QMetaType::Float: return locale.toString(v.toDouble(), 'g', 15);
    default: return v.toString();
  }
}

namespace {
// The operation log's program.
constexpr int kLogProgram = 41;
}  // namespace

QString cellText(const QString& key, const QVariant& v, int program) {
  if (key == QLatin1String("Status") && GFUNC::isDocumentProgram(static_cast<std::uint8_t>(program)))
    return GFUNC::statusText(v, static_cast<std::uint8_t>(program));
  // The log's change table is markup: a list shows it as one line of text.
  if (key == QLatin1String("Changes") && program == kLogProgram) return changetable::oneLine(displayText(v));
  return displayText(v);
}

QColor colourFromStored(const QVariant& stored) {
  // Going through 64 bits keeps the low 32 bits of a negative number too. The top byte is ignored,
  // and a null reads as 0, black. For example, 65280 (0x00FF00) is pure green.
  const quint32 n = static_cast<quint32>(stored.toLongLong());
  return QColor(static_cast<int>(n & 0xFF), static_cast<int>((n >> 8) & 0xFF), static_cast<int>((n >> 16) & 0xFF));
}

qint32 storedFromColour(const QColor& colour) {
  // Alpha is dropped, so the result lies between 0 and 16777215.
  return static_cast<qint32>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace grid
