// Placeholders and values: binding a statement, and making engine and caller values into the
// types that fields hold (field.h).
#include <QLoggingCategory>
#include <QUuid>
#include <cmath>
#include <cstring>
#include <limits>
#include <list>
#include <mutex>
#include <new>
#include <optional>
#include <type_traits>
#include <utility>
#include <vector>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/ado/dialect.h"
#include "platform/ado/internal.h"

namespace ado::detail {

namespace {
// The values handed over unconverted, one line each; off unless asked for (they can be many).
Q_LOGGING_CATEGORY(lcValues, "sorvani.ado.values", QtInfoMsg)
}  // namespace

std::size_t foldedHash(const QString& s) {
  std::size_t h = 1469598103934665603ull;
  for (const QChar c : s) {
    char16_t u = c.unicode();
    if (u < 128) {
      if (u >= 'A' && u <= 'Z') u += 32;
    } else {
      u = c.toCaseFolded().unicode();
    }
    h = (h ^ u) * 1099511628211ull;
  }
  return h;
}

int TableInfo::find(const QString& column) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (sameName(columns[i].name, column)) return static_cast<int>(i);
  return -1;
}

bool sameShape(const TableInfo& a, const TableInfo& b) {
  if (a.name != b.name || a.columns.size() != b.columns.size()) return false;
  for (std::size_t i = 0; i < a.columns.size(); ++i) {
    const ColumnInfo& x = a.columns[i];
    const ColumnInfo& y = b.columns[i];
    if (x.name != y.name || x.type.type != y.type.type || x.type.size != y.type.size ||
        x.type.precision != y.type.precision || x.type.scale != y.type.scale || x.nullable != y.nullable ||
        x.autoIncrement != y.autoIncrement || x.primaryKey != y.primaryKey || x.defaultSql != y.defaultSql)
      return false;
  }
  return true;
}

void Schema::index() {
  byName.clear();
  fits.clear();
  fits.reserve(fields.size());
  for (int i = 0; i < count(); ++i) {
    byName[foldedHash(fields[i].name)].push_back(i);
    fits.emplace_back(fields[i]);
  }
}

void Schema::add(FieldInfo f) {
  fields.push_back(std::move(f));
  byName[foldedHash(fields.back().name)].push_back(count() - 1);
  fits.emplace_back(fields.back());
}

int Schema::find(const QString& name) const {
  const auto it = byName.constFind(foldedHash(name));
  if (it == byName.constEnd()) return -1;
  for (int i : *it)
    if (sameName(fields[i].name, name)) return i;
  return -1;
}

QString withStatement(const QString& message, const QString& sql) {
  QString s = sql.simplified();
  if (s.size() > 300) s = s.left(300) + QStringLiteral("...");
  return message + QStringLiteral(" -- in: ") + s;
}

// --- Placeholders ---

BoundStatement bindStatement(const QString& sql, const Params& params, Engine engine) {
  BoundStatement out;
  // SQLite takes ?, PostgreSQL $1, $2, ... in the order of the values.
  const auto mark = [&](QString& text) {
    if (engine == Engine::PostgreSQL) text += u'$' + QString::number(out.values.size());
    else text += u'?';
  };
  if (params.empty() && !sql.contains(u'?') && !sql.contains(u':')) {
    out.sql = sql;
    return out;
  }
  QString text;
  text.reserve(sql.size());
  int positional = 0;
  bool sawNamed = false;
  const qsizetype n = sql.size();
  const QChar* s = sql.constData();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = s[i];
    if (c == u'\'' || c == u'"') {  // a literal or a quoted name, quotes doubled inside
      const QChar q = c;
      text += c;
      ++i;
      while (i < n) {
        text += s[i];
        if (s[i] == q) {
          if (i + 1 < n && s[i + 1] == q) {
            text += s[++i];
          } else {
            break;
          }
        }
        ++i;
      }
      continue;
    }
    if (c == u'-' && i + 1 < n && s[i + 1] == u'-') {  // comment to the end of the line
      while (i < n && s[i] != u'\n') text += s[i++];
      if (i < n) text += s[i];
      continue;
    }
    if (c == u'/' && i + 1 < n && s[i + 1] == u'*') {
      const qsizetype end = sql.indexOf(QStringLiteral("*/"), i + 2);
      const qsizetype stop = end < 0 ? n : end + 2;
      text += QStringView(s + i, stop - i);
      i = stop - 1;
      continue;
    }
    if (c == u'?') {
      if (sawNamed) err::raise(err::InvalidArgument, withStatement(QStringLiteral("A statement may not mix ? and :name placeholders"), sql));
      if (positional >= static_cast<int>(params.positional().size()))
        err::raise(err::InvalidArgument,
                   withStatement(QStringLiteral("The statement has more ? placeholders than the %1 values given")
                                     .arg(params.positional().size()), sql));
      out.values.push_back(params.positional()[positional++]);
      mark(text);
      continue;
    }
    if (c == u':') {
      if (i + 1 < n && s[i + 1] == u':') {  // PostgreSQL's cast
        text += QStringLiteral("::");
        ++i;
        continue;
      }
      if (i + 1 < n && (s[i + 1].isLetter() || s[i + 1] == u'_') && (i == 0 || s[i - 1] != u':')) {
        qsizetype j = i + 1;
        while (j < n && (s[j].isLetterOrNumber() || s[j] == u'_')) ++j;
        const QString name = sql.mid(i + 1, j - i - 1);
        if (positional > 0) err::raise(err::InvalidArgument, withStatement(QStringLiteral("A statement may not mix ? and :name placeholders"), sql));
        const com::Variant* v = params.find(name);
        if (!v) err::raise(err::InvalidArgument, withStatement(QStringLiteral("No value given for the parameter :%1").arg(name), sql));
        sawNamed = true;
        out.values.push_back(*v);
        mark(text);
        i = j - 1;
        continue;
      }
    }
    text += c;
  }
  if (!sawNamed && positional != static_cast<int>(params.positional().size()))
    err::raise(err::InvalidArgument, withStatement(QStringLiteral("The statement has %1 ? placeholders but %2 values were given")
                                                       .arg(positional).arg(params.positional().size()), sql));
  out.sql = text;
  return out;
}

// --- Memory of cells ---

namespace {

// The pool behind takeChunk and giveChunk: free chunks by size (a result's width gives its
// size), at most kKeep bytes in all. A flow that reads a list and builds a result of another
// width in memory, again and again, finds the chunks of both; when the bytes kept would pass
// the bound, the chunks of the size used longest ago go first.
class ChunkPool {
 public:
  void* take(std::size_t bytes) {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      if (Size* s = find(bytes); s && !s->free.empty()) {
        void* p = s->free.back();
        s->free.pop_back();
        kept_ -= bytes;
        s->used = ++clock_;
        return p;
      }
    }
    return ::operator new(bytes);
  }
  void give(void* p, std::size_t bytes) {
    std::vector<void*> dropped;
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      Size* s = find(bytes);
      if (!s) {
        sizes_.push_back(Size{bytes, {}, 0});
        s = &sizes_.back();
      }
      s->used = ++clock_;
      while (kept_ + bytes > kKeep && evictOldest(s, dropped)) {
      }
      if (kept_ + bytes <= kKeep) {
        s->free.push_back(p);
        kept_ += bytes;
        p = nullptr;
      }
    }
    for (void* d : dropped) ::operator delete(d);
    if (p) ::operator delete(p);
  }

 private:
  struct Size {
    std::size_t bytes;
    std::vector<void*> free;
    std::uint64_t used;
  };
  Size* find(std::size_t bytes) {
    for (Size& s : sizes_)
      if (s.bytes == bytes) return &s;
    return nullptr;
  }
  // Moves the chunks of the size used longest ago (other than keep) to dropped and forgets
  // the size; false when there is none.
  bool evictOldest(const Size* keep, std::vector<void*>& dropped) {
    auto oldest = sizes_.end();
    for (auto it = sizes_.begin(); it != sizes_.end(); ++it)
      if (&*it != keep && (oldest == sizes_.end() || it->used < oldest->used)) oldest = it;
    if (oldest == sizes_.end()) return false;
    kept_ -= oldest->bytes * oldest->free.size();
    dropped.insert(dropped.end(), oldest->free.begin(), oldest->free.end());
    sizes_.erase(oldest);
    return true;
  }

  static constexpr std::size_t kKeep = std::size_t{64} << 20;
  std::mutex mutex_;
  std::list<Size> sizes_;  // a few sizes: a list keeps `keep` valid while others are erased
  std::size_t kept_ = 0;
  std::uint64_t clock_ = 0;
};

ChunkPool& chunkPool() {
  static ChunkPool* pool = new ChunkPool;  // never destroyed: results may be freed after exit() began
  return *pool;
}

}  // namespace

void* takeChunk(std::size_t bytes) { return chunkPool().take(bytes); }
void giveChunk(void* p, std::size_t bytes) { chunkPool().give(p, bytes); }

// --- Dates ---

namespace {

// The number that `count` digits at s[at] write; a character that is not a digit sets `bad`
// (one test for the whole text rather than a branch per character).
template <typename Ch>
[[gnu::always_inline]] inline int digits(const Ch* s, qsizetype at, int count, bool& bad) {
  int v = 0;
  for (int k = 0; k < count; ++k) {
    const unsigned c = static_cast<unsigned>(static_cast<std::make_unsigned_t<Ch>>(s[at + k])) - '0';
    bad |= c > 9;
    v = v * 10 + static_cast<int>(c);
  }
  return v;
}

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  return m == 2 && leap ? 29 : kDays[m - 1];
}

// Local date-times without a time-zone conversion per value. Qt makes every QDateTime in local
// time through mktime() (about 300 ns), which was most of the time of reading a large result
// with date columns. Within one day that has a single UTC offset and daylight-saving state, a
// local QDateTime differs from the one of the day's midnight only in its count of local
// milliseconds: Qt 6 keeps such a value in one word, a status byte below the milliseconds. So
// midnight is made once per day by Qt, and the values of that day from it. A check on the first
// use compares values made both ways bit for bit and, should this Qt keep them otherwise, every
// value is made by Qt again. Days with a change of offset are always made by Qt.
// Days are found in the table by their year, month and day as read, so that a value of a day
// already there costs no QDate, nor a check of the day against its month: only a valid date
// enters the table.
class LocalDays {
 public:
  // A date (year from 1, month 1..12, day 1..31) and second of its day; invalid when the month
  // has no such day.
  QDateTime make(int y, int m, int d, int secondOfDay) {
    if (const std::optional<quint64> word = bits(y, m, d, secondOfDay)) return fromBits(*word);
    return valid(y, m, d) ? byQt(QDate(y, m, d), secondOfDay) : QDateTime();
  }
  // The one word of the QDateTime that make() gives, when it is made from its day's midnight;
  // nullopt when make() must be asked (Qt makes it, or the date is invalid).
  std::optional<quint64> bits(int y, int m, int d, int secondOfDay) {
    if (!fast()) return std::nullopt;
    const Day* day = this->day(y, m, d);
    if (!day || !day->uniform) return std::nullopt;
    return shiftedBits(day->midnight, secondOfDay);
  }

 private:
  struct Day {
    qint64 key = -1;  // key(y, m, d) of the day held
    QDateTime midnight;
    bool uniform = false;  // one offset and daylight-saving state from 00:00:00 to 23:59:59
  };
  static_assert(sizeof(QDateTime) == sizeof(quint64), "a QDateTime is one word in Qt 6");

  static quint64 shiftedBits(const QDateTime& midnight, int secondOfDay) {
    quint64 bits;
    std::memcpy(&bits, static_cast<const void*>(&midnight), sizeof bits);
    return bits + (static_cast<quint64>(secondOfDay) * 1000u << 8);
  }
  static QDateTime fromBits(quint64 bits) {
    QDateTime out;
    std::memcpy(static_cast<void*>(&out), &bits, sizeof bits);
    return out;
  }

  static bool valid(int y, int m, int d) { return d <= daysInMonth(y, m); }
  static qint64 key(int y, int m, int d) { return (static_cast<qint64>(y) << 9) | (m << 5) | d; }

  // A direct-mapped table: a day's slot holds the day last made there (31 slots a month, so
  // about five years of days fit without a clash; a clash makes the day again). Nothing for a
  // day that its month does not have.
  const Day* day(int y, int m, int d) {
    const qint64 k = key(y, m, d);
    Day& slot = days_[static_cast<std::size_t>(y * 372 + m * 31 + d) % kSlots];
    if (slot.key == k) return &slot;
    if (!valid(y, m, d)) return nullptr;
    return &fill(slot, k, QDate(y, m, d));
  }
  const Day& fill(Day& d, qint64 k, const QDate& date) {
    d.key = k;
    d.midnight = QDateTime(date, QTime(0, 0));
    const QDateTime end(date, QTime(23, 59, 59));
    d.uniform = d.midnight.isValid() && end.isValid() && d.midnight.time() == QTime(0, 0) &&
                end.time() == QTime(23, 59, 59) && d.midnight.offsetFromUtc() == end.offsetFromUtc() &&
                d.midnight.isDaylightTime() == end.isDaylightTime() && isShort(d.midnight);
    return d;
  }

  static QDateTime byQt(const QDate& date, int secondOfDay) {
    return QDateTime(date, QTime::fromMSecsSinceStartOfDay(secondOfDay * 1000));
  }

  static bool isShort(const QDateTime& dt) {
    quint64 bits;
    std::memcpy(&bits, static_cast<const void*>(&dt), sizeof bits);
    return (bits & 1u) != 0;
  }

  // Whether values made from midnight are those Qt makes, tried once per thread.
  bool fast() { return checked_ ? fast_ : check(); }
  bool check() {
    checked_ = true;
    fast_ = true;
    const QDate dates[] = {QDate(2021, 5, 1), QDate(2024, 2, 29), QDate(1999, 12, 31), QDate(2030, 7, 15)};
    for (const QDate& date : dates)
      for (const int second : {0, 1, 8 * 3600 + 30 * 60 + 15, 86399}) {
        const Day* d = day(date.year(), date.month(), date.day());
        if (!d || !d->uniform) continue;
        const QDateTime ours = fromBits(shiftedBits(d->midnight, second));
        const QDateTime qts(date, QTime::fromMSecsSinceStartOfDay(second * 1000));
        if (std::memcmp(static_cast<const void*>(&ours), static_cast<const void*>(&qts), sizeof ours) != 0 || ours != qts)
          fast_ = false;
      }
    return fast_;
  }

  static constexpr std::size_t kSlots = 2048;
  std::vector<Day> days_ = std::vector<Day>(kSlots);
  bool checked_ = false;
  bool fast_ = false;
};

// The parts of 'yyyy-MM-dd[ T]HH:mm[:ss[...]]' or 'yyyy-MM-dd', each in its range (the day
// not yet checked against its month); nullopt for any other text.
struct DateParts {
  int year, month, day, secondOfDay;
};

template <typename Ch>
std::optional<DateParts> dateParts(const Ch* s, qsizetype n) {
  if (n < 10 || s[4] != '-' || s[7] != '-') return std::nullopt;
  bool bad = false;
  const int y = digits(s, 0, 4, bad), mo = digits(s, 5, 2, bad), d = digits(s, 8, 2, bad);
  int h = 0, mi = 0, se = 0;
  if (n >= 16) {
    if (!(s[10] == ' ' || s[10] == 'T') || s[13] != ':') return {};
    h = digits(s, 11, 2, bad);
    mi = digits(s, 14, 2, bad);
    if (n >= 19) {
      if (s[16] != ':') return {};
      se = digits(s, 17, 2, bad);
    }
  } else if (n != 10) {
    return std::nullopt;
  }
  if (bad || y < 1 || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || se > 59) return std::nullopt;
  return DateParts{y, mo, d, (h * 60 + mi) * 60 + se};
}

template <typename Ch>
QDateTime parseDate(LocalDays& days, const Ch* s, qsizetype n) {
  const std::optional<DateParts> p = dateParts(s, n);
  return p ? days.make(p->year, p->month, p->day, p->secondOfDay) : QDateTime();
}

QString guidText(const QString& s) {
  const QUuid u(s);
  if (u.isNull() && !s.trimmed().isEmpty() && s.count(u'0') < 32) return s;
  return u.toString(QUuid::WithBraces).toUpper();
}

[[noreturn]] void conversion(const com::Variant& v, const FieldInfo& f) {
  err::raise(err::DataConversion, QStringLiteral("The value '%1' cannot be stored in the field %2 (type %3)")
                                      .arg(v.toString().left(60), f.name).arg(f.type));
}

[[noreturn]] void doesNotFit(const com::Variant& v, const FieldInfo& f) {
  err::raise(err::ValueDoesNotFit, QStringLiteral("The value '%1' does not fit the field %2 (type %3, size %4)")
                                       .arg(v.toString().left(60), f.name).arg(f.type).arg(f.size));
}

}  // namespace


// --- Values ---

com::Variant bindable(const com::Variant& v, Engine engine) {
  if (!v.isValid() || v.isNull()) return com::Null();
  switch (v.metaType().id()) {
    case QMetaType::Bool: return QVariant(v.toBool() ? 1 : 0);
    case QMetaType::QDateTime: return QVariant(Dialect::dateText(com::wholeSeconds(v.toDateTime())));
    case QMetaType::QDate: return QVariant(Dialect::dateText(QDateTime(v.toDate(), QTime(0, 0))));
    case QMetaType::QTime: return QVariant(Dialect::dateText(QDateTime(QDate(1899, 12, 30), v.toTime())));
    case QMetaType::Short: case QMetaType::UShort: case QMetaType::UChar: case QMetaType::SChar:
    case QMetaType::Char: case QMetaType::UInt:
      return QVariant(v.toLongLong());
    case QMetaType::Float: return QVariant(static_cast<double>(v.toFloat()));
    case QMetaType::QUuid: return QVariant(v.toUuid().toString(QUuid::WithBraces).toUpper());
    default: break;
  }
  if (v.metaType() == QMetaType::fromType<com::Currency>()) {
    const auto c = v.value<com::Currency>();
    if (engine == Engine::SQLite) return QVariant(c.toDouble());
    const std::int64_t a = c.scaled < 0 ? -c.scaled : c.scaled;
    return QVariant(QStringLiteral("%1%2.%3").arg(c.scaled < 0 ? QStringLiteral("-") : QString())
                        .arg(a / 10000).arg(a % 10000, 4, 10, QChar(u'0')));
  }
  return v;
}

com::Variant fromEngine(const com::Variant& v, int adoType) {
  if (!v.isValid() || v.isNull()) return com::Null();
  switch (adoType) {
    case adBoolean: return QVariant(v.metaType().id() == QMetaType::Bool ? v.toBool() : v.toLongLong() != 0);
    case adSmallInt: return QVariant::fromValue<short>(static_cast<short>(v.toInt()));
    case adUnsignedTinyInt: return QVariant::fromValue<uchar>(static_cast<uchar>(v.toInt()));
    case adTinyInt: return QVariant::fromValue<signed char>(static_cast<signed char>(v.toInt()));
    case adInteger: return QVariant(v.toInt());
    case adBigInt: return QVariant(v.toLongLong());
    case adSingle: return QVariant(v.toFloat());
    case adDouble: case adNumeric: case adDecimal: return QVariant(v.toDouble());
    case adCurrency: {
      if (v.metaType().id() == QMetaType::QString) {
        const QString s = v.toString();
        const qsizetype dot = s.indexOf(u'.');
        const QString whole = dot < 0 ? s : s.left(dot);
        QString frac = dot < 0 ? QString() : s.mid(dot + 1);
        frac = (frac + QStringLiteral("0000")).left(4);
        bool ok1 = false, ok2 = false;
        const qlonglong w = whole.toLongLong(&ok1);
        const qlonglong f = frac.toLongLong(&ok2);
        if (ok1 && ok2) {
          const bool neg = s.startsWith(u'-');
          const qlonglong absw = w < 0 ? -w : w;
          const qlonglong scaled = absw * 10000 + f;
          return QVariant::fromValue(com::Currency{neg ? -scaled : scaled});
        }
      }
      return QVariant::fromValue(com::Currency::fromDouble(v.toDouble()));
    }
    case adDate: case adDBDate: case adDBTimeStamp: case adDBTime: {
      switch (v.metaType().id()) {
        case QMetaType::QDateTime: return QVariant(com::wholeSeconds(v.toDateTime()));
        case QMetaType::QDate: return QVariant(QDateTime(v.toDate(), QTime(0, 0)));
        case QMetaType::QString: {
          const QString s = v.toString();
          const QDateTime dt = parseDateText(reinterpret_cast<const char16_t*>(s.utf16()), s.size());
          if (dt.isValid()) return QVariant(dt);
          try {
            return QVariant(com::wholeSeconds(com::toDate(v)));
          } catch (const com::Error& e) {
            // Text that is no date, stored by someone else: handed over as it is.
            qCDebug(lcValues).noquote() << "a date column's text that is no date is handed over as it is:" << e.description();
            return v;
          }
        }
        default: return v;
      }
    }
    case adGUID: return QVariant(guidText(v.toString()));
    default: break;
  }
  if (isTextType(adoType) && v.metaType().id() != QMetaType::QString) return QVariant(v.toString());
  return v;
}

// "[-]digits[.digits]" as currency, the fraction cut at four places (as fromEngine reads it).
std::optional<com::Currency> currencyText(const char* p, qsizetype len) {
  qsizetype i = 0;
  const bool neg = len > 0 && p[0] == '-';
  if (neg || (len > 0 && p[0] == '+')) ++i;
  const qsizetype start = i;
  std::int64_t whole = 0;
  for (; i < len && p[i] >= '0' && p[i] <= '9'; ++i) {
    if (i - start >= 14) return std::nullopt;  // beyond currency's range: the slow path says so
    whole = whole * 10 + (p[i] - '0');
  }
  if (i == start) return std::nullopt;
  std::int64_t frac = 0;
  int places = 0;
  if (i < len && p[i] == '.') {
    for (++i; i < len && p[i] >= '0' && p[i] <= '9'; ++i)
      if (places < 4) {
        frac = frac * 10 + (p[i] - '0');
        ++places;
      }
  }
  if (i != len) return std::nullopt;
  for (; places < 4; ++places) frac *= 10;
  const std::int64_t scaled = whole * 10000 + frac;
  return com::Currency{neg ? -scaled : scaled};
}

namespace {

// Short ASCII texts of results widened into shared blocks: one allocation holds the texts of
// many cells, each a QString pointing into the block and holding a reference to it, so reading
// and freeing a large result costs a few allocations instead of one per text (which, with
// freeing, was a third of reading a result). A QString that is changed detaches as usual while
// the block is shared; the block goes when its last text does. A text kept alone keeps its
// block (at most kBlockChars characters) alive.
class TextBlocks {
 public:
  TextBlocks() = default;
  TextBlocks(const TextBlocks&) = delete;
  TextBlocks& operator=(const TextBlocks&) = delete;
  ~TextBlocks() { close(); }

  // The text when it is ASCII of 1..kMaxChars bytes, else nothing (the caller decodes it).
  std::optional<QString> ascii(const char* p, qsizetype len) {
    if (len <= 0 || len > kMaxChars) return std::nullopt;
    if (!d_ || used_ + len + 1 > kBlockChars) open();
    char16_t* out = base_ + used_;
    unsigned char any = 0;
    qsizetype i = 0;
#if defined(__SSE2__)
    // Sixteen bytes at a time: any byte with its high bit set ends the fast path.
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= len; i += 16) {
      const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(chunk) != 0) return std::nullopt;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(chunk, zero));
    }
    if (i + 8 <= len) {  // eight more, the upper half of the register left zero
      const __m128i chunk = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + i));
      if (_mm_movemask_epi8(chunk) != 0) return std::nullopt;
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(chunk, zero));
      i += 8;
    }
#endif
    for (; i < len; ++i) {
      const auto c = static_cast<unsigned char>(p[i]);
      any |= c;
      out[i] = c;
    }
    if (any & 0x80) return std::nullopt;  // not ASCII: the space is used by the next text
    out[len] = u'\0';
    used_ += len + 1;
    --reserved_;  // the new text owns one of the references taken in advance
    return QString(QArrayDataPointer<char16_t>(d_, out, len));
  }

 private:
  using Data = QTypedArrayData<char16_t>;
  static constexpr qsizetype kBlockChars = 2048;
  static constexpr qsizetype kMaxChars = 255;

  // A block holds at most kBlockChars texts (each takes its terminator), so taking that many
  // references at once, plus the builder's own, leaves every text's reference counted without
  // an atomic operation per text; close() gives back the ones not used.
  void open() {
    close();
    auto [d, p] = Data::allocate(kBlockChars);
    if (!d) throw std::bad_alloc();
    d_ = d;
    base_ = p;
    used_ = 0;
    reserved_ = static_cast<int>(kBlockChars);
    d_->ref_.storeRelaxed(reserved_ + 1);
  }
  void close() {
    if (!d_) return;
    const int mine = reserved_ + 1;
    if (d_->ref_.fetchAndSubOrdered(mine) == mine) Data::deallocate(d_);
    d_ = nullptr;
  }

  Data* d_ = nullptr;
  char16_t* base_ = nullptr;
  qsizetype used_ = 0;
  int reserved_ = 0;
};

}  // namespace

// What reading the cells of a result keeps between cells, one per thread: taken once per result
// rather than per cell, since a thread_local of a shared library is reached through a call.
struct CellContext {
  TextBlocks blocks;
  LocalDays days;
};

CellContext& cellContext() {
  thread_local CellContext context;
  return context;
}

QDateTime parseDateText(const char16_t* s, qsizetype n) { return parseDate(cellContext().days, s, n); }
QDateTime parseDateText(const char* s, qsizetype n) { return parseDate(cellContext().days, s, n); }

namespace {

// A value kept inside the variant (every type a cell holds but binary ones is) constructed in
// place as Qt's own inline templates do: Qt's constructors for these types are out of line and
// go through the type's interface, which cost more than reading the value from the engine.
template <typename T>
void put(com::Variant* slot, T&& value) {
  using V = std::decay_t<T>;
  static_assert(QVariant::Private::CanUseInternalSpace<V>, "the value is kept inside the variant");
  QVariant::Private& d = (new (slot) com::Variant())->data_ptr();
  d = QVariant::Private(QMetaType::fromType<V>());
  new (&d.data.data) V(std::forward<T>(value));
}

}  // namespace

const com::Variant& nullCell() {
  static const com::Variant v = com::Null();
  return v;
}

void integerCell(com::Variant* slot, qint64 n, int type) {
  switch (type) {
    case adInteger: return put(slot, static_cast<int>(n));
    case adBoolean: return put(slot, n != 0);
    case adSmallInt: return put(slot, static_cast<short>(n));
    case adUnsignedTinyInt: return put(slot, static_cast<uchar>(n));
    case adTinyInt: return put(slot, static_cast<signed char>(n));
    case adBigInt: case adEmpty: return put(slot, static_cast<qlonglong>(n));
    case adDouble: case adNumeric: case adDecimal: return put(slot, static_cast<double>(n));
    case adSingle: return put(slot, static_cast<float>(n));
    case adCurrency: return put(slot, com::Currency{n * 10000});
    default:
      if (isTextType(type)) return put(slot, QString::number(n));
      return put(slot, static_cast<qlonglong>(n));
  }
}

void realCell(com::Variant* slot, double d, int type) {
  switch (type) {
    case adCurrency: return put(slot, com::Currency::fromDouble(d));
    case adSingle: return put(slot, static_cast<float>(d));
    case adBoolean: return put(slot, d != 0.0);
    default:
      if (isTextType(type)) return put(slot, QString::number(d, 'g', 15));
      return put(slot, d);
  }
}

void textCell(CellContext& context, com::Variant* slot, const char* p, qsizetype len, int type) {
  if (type == adDate) {
    if (const std::optional<DateParts> parts = dateParts(p, len)) {
      if (const auto bits = context.days.bits(parts->year, parts->month, parts->day, parts->secondOfDay)) {
        // The QDateTime that make() gives is this one word, written as such into the variant.
        QVariant::Private& d = (new (slot) com::Variant())->data_ptr();
        d = QVariant::Private(QMetaType::fromType<QDateTime>());
        std::memcpy(static_cast<void*>(&d.data.data), &*bits, sizeof(quint64));
        return;
      }
      QDateTime dt = context.days.make(parts->year, parts->month, parts->day, parts->secondOfDay);
      if (dt.isValid()) return put(slot, std::move(dt));
    }
  }
  if (type == adCurrency)
    if (const auto c = currencyText(p, len)) return put(slot, *c);
  std::optional<QString> ascii = context.blocks.ascii(p, len);
  QString s = ascii ? std::move(*ascii) : QString::fromUtf8(p, len);
  if (type == adBoolean || type == adInteger || type == adSmallInt || type == adDouble || type == adCurrency ||
      type == adDate || type == adGUID) {
    new (slot) com::Variant(fromEngine(QVariant(s), type));
    return;
  }
  put(slot, std::move(s));
}

namespace {

// The type a field of an ADO type holds (field.h), where one type stands for it alone, by its
// interface (nullptr for none): a value made of that type carries the same interface, so the
// common case is told without a call into Qt.
const QtPrivate::QMetaTypeInterface* heldType(int adoType) {
  switch (adoType) {
    case adBoolean: return QMetaType::fromType<bool>().iface();
    case adSmallInt: return QMetaType::fromType<short>().iface();
    case adUnsignedTinyInt: return QMetaType::fromType<uchar>().iface();
    case adTinyInt: return QMetaType::fromType<signed char>().iface();
    case adInteger: return QMetaType::fromType<int>().iface();
    case adBigInt: return QMetaType::fromType<qlonglong>().iface();
    case adSingle: return QMetaType::fromType<float>().iface();
    case adDouble: case adNumeric: case adDecimal: return QMetaType::fromType<double>().iface();
    case adCurrency: return QMetaType::fromType<com::Currency>().iface();
    case adDate: case adDBDate: case adDBTimeStamp: case adDBTime: return QMetaType::fromType<QDateTime>().iface();
    case adBSTR: case adChar: case adWChar: case adVarChar: case adLongVarChar: case adVarWChar: case adLongVarWChar:
      return QMetaType::fromType<QString>().iface();
    default: return nullptr;
  }
}

// Whether toFieldType keeps v as it is: a value of the field's held type in the field's form
// (a text within the size, a date at whole seconds; the rest hold any value of their type).
bool inFieldType(const com::Variant& v, const FieldInfo& f) {
  const QtPrivate::QMetaTypeInterface* held = heldType(f.type);
  if (!held) return false;
  if (v.data_ptr().typeInterface() != held && v.metaType() != QMetaType(held)) return false;
  if (held == QMetaType::fromType<QString>().iface()) {
    const bool sized = f.type == adVarWChar || f.type == adWChar || f.type == adVarChar || f.type == adChar;
    return !sized || f.size <= 0 || static_cast<const QString*>(v.constData())->size() <= f.size;
  }
  if (held == QMetaType::fromType<QDateTime>().iface()) {
    const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
    return dt.isValid() && dt.time().msec() == 0;  // the time of day as kept: no time-zone look-up
  }
  return true;
}

}  // namespace

CellFit::CellFit(const FieldInfo& f) : held_(heldType(f.type)), null_(nullCell().data_ptr().typeInterface()) {
  if (held_ == QMetaType::fromType<QString>().iface()) {
    const bool sized = f.type == adVarWChar || f.type == adWChar || f.type == adVarChar || f.type == adChar;
    if (sized && f.size > 0) {
      form_ = Form::SizedText;
      maxText_ = f.size;
    }
  } else if (held_ == QMetaType::fromType<QDateTime>().iface()) {
    form_ = Form::WholeSeconds;
  }
}

bool CellFit::slowFit(const com::Variant& v, const FieldInfo& f) { return storedAsItStands(v, f); }

bool CellFit::wholeSeconds(const com::Variant& v) {
  const QDateTime& dt = *static_cast<const QDateTime*>(v.constData());
  return dt.isValid() && dt.time().msec() == 0;
}

bool storedAsItStands(const com::Variant& v, const FieldInfo& f) {
  // Empty (no type) and Null, told by the type's interface as a cell keeps it.
  static const QtPrivate::QMetaTypeInterface* const null = nullCell().data_ptr().typeInterface();
  const QtPrivate::QMetaTypeInterface* type = v.data_ptr().typeInterface();
  return !type || type == null || inFieldType(v, f);
}

void storeCell(com::Variant& cell, const com::Variant& v, const FieldInfo& f) {
  if (storedAsItStands(v, f))
    assignCell(cell, v);
  else if (v.isNull())
    assignCell(cell, nullCell());
  else
    cell = toFieldType(v, f);
}

com::Variant toFieldType(const com::Variant& v, const FieldInfo& f) {
  if (!v.isValid()) return v;
  if (v.isNull()) return copyCell(nullCell());
  // A value copied from a field of the same kind (rows copied between recordsets) is kept.
  if (inFieldType(v, f)) return copyCell(v);
  try {
    switch (f.type) {
      case adBoolean: return QVariant(com::toBool(v));
      case adSmallInt: return QVariant::fromValue<short>(com::toInteger(v));
      case adUnsignedTinyInt: return QVariant::fromValue<uchar>(com::toByte(v));
      case adTinyInt: {
        const auto n = com::toInteger(v);
        if (n < -128 || n > 127) doesNotFit(v, f);
        return QVariant::fromValue<signed char>(static_cast<signed char>(n));
      }
      case adInteger: return QVariant(com::toLong(v));
      case adBigInt: {
        if (v.metaType().id() == QMetaType::LongLong || v.metaType().id() == QMetaType::Int) return QVariant(v.toLongLong());
        const double d = com::toDouble(v);
        if (std::fabs(d) > 9.2e18) doesNotFit(v, f);
        return QVariant(static_cast<qlonglong>(std::nearbyint(d)));
      }
      case adSingle: return QVariant(static_cast<float>(com::toDouble(v)));
      case adDouble: case adNumeric: case adDecimal: return QVariant(com::toDouble(v));
      case adCurrency: return QVariant::fromValue(com::toCurrency(v));
      case adDate: case adDBDate: case adDBTimeStamp: case adDBTime:
        return QVariant(com::wholeSeconds(com::toDate(v)));
      case adGUID: {
        if (v.metaType().id() == QMetaType::QUuid) return QVariant(v.toUuid().toString(QUuid::WithBraces).toUpper());
        const QString s = v.toString();
        if (QUuid(s).isNull() && s.count(u'0') < 32) conversion(v, f);
        return QVariant(guidText(s));
      }
      case adBinary: case adVarBinary: case adLongVarBinary:
        if (v.metaType().id() == QMetaType::QByteArray) {
          if (f.type != adLongVarBinary && f.size > 0 && v.toByteArray().size() > f.size) doesNotFit(v, f);
          return v;
        }
        if (v.metaType().id() == QMetaType::QString) return QVariant(v.toString().toUtf8());
        conversion(v, f);
      case adVariant: case adEmpty: return v;
      default: break;
    }
    if (isTextType(f.type)) {
      QString s = v.metaType().id() == QMetaType::QString ? v.toString() : com::toText(v);
      const bool sized = f.type == adVarWChar || f.type == adWChar || f.type == adVarChar || f.type == adChar;
      if (sized && f.size > 0 && s.size() > f.size) doesNotFit(v, f);
      return QVariant(s);
    }
  } catch (const com::Error& e) {
    if (e.number() == com::vb::Overflow) doesNotFit(v, f);
    if (e.number() == com::vb::TypeMismatch || e.number() == com::vb::InvalidUseOfNull) conversion(v, f);
    throw;
  }
  return v;
}

}  // namespace ado::detail
