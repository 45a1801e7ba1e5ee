// Application and Session values.
#include "Source/Web/host/values.h"

#include <QJsonValue>
#include <QRegularExpression>
#include <QVarLengthArray>

#include <cstdint>
#include <cstring>

namespace web {

namespace {

constexpr std::uint64_t kNotAscii = 0xFF80FF80FF80FF80ull;
constexpr std::uint64_t kLower = 0x0020002000200020ull;

std::uint64_t four(const char16_t* p) {
  std::uint64_t x;
  std::memcpy(&x, p, sizeof x);
  return x;
}

// Four folded characters into the hash. An ASCII character counts with its 0x20 bit set (a
// letter's case is that bit), so names equal without regard to case hash alike.
std::size_t mix(std::size_t h, std::uint64_t x) {
  h = (h ^ (x | kLower)) * 0x9E3779B97F4A7C15ull;
  return h ^ (h >> 29);
}

std::size_t hashUnits(const char16_t* p, qsizetype n) {
  std::size_t h = 14695981039346656037ull ^ std::size_t(n);
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) h = mix(h, four(p + i));
  if (i < n) {
    char16_t rest[4] = {};
    std::memcpy(rest, p + i, std::size_t(n - i) * sizeof(char16_t));
    h = mix(h, four(rest));
  }
  return h;
}

}  // namespace

bool Values::NoCaseEqual::operator()(QStringView a, QStringView b) const { return sameNameNoCase(a, b); }

bool sameNameNoCase(QStringView a, QStringView b) {
  const qsizetype n = a.size();
  if (n != b.size()) return false;
  const char16_t* p = a.utf16();
  const char16_t* q = b.utf16();
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    const std::uint64_t x = four(p + i);
    if (x != four(q + i) || (x & kNotAscii)) break;
  }
  for (; i < n; ++i) {
    char16_t x = p[i];
    char16_t y = q[i];
    if ((x | y) >= 0x80) return a.compare(b, Qt::CaseInsensitive) == 0;
    if (x >= 'A' && x <= 'Z') x += 32;
    if (y >= 'A' && y <= 'Z') y += 32;
    if (x != y) return false;
  }
  return true;
}

std::size_t Values::NoCaseHash::operator()(QStringView s) const {
  const char16_t* p = s.utf16();
  const qsizetype n = s.size();
  // ASCII names (all but a few) are hashed in the same pass that tells them ASCII.
  std::size_t h = 14695981039346656037ull ^ std::size_t(n);
  qsizetype i = 0;
  for (; i + 4 <= n; i += 4) {
    const std::uint64_t x = four(p + i);
    if (x & kNotAscii) break;
    h = mix(h, x);
  }
  if (i + 4 > n) {
    char16_t rest[4] = {};
    std::memcpy(rest, p + i, std::size_t(n - i) * sizeof(char16_t));
    const std::uint64_t x = four(rest);
    if (!(x & kNotAscii)) return i < n ? mix(h, x) : h;
  }
  for (qsizetype k = i; k < n; ++k)
    if (p[k] >= 0x80) {
      // Folded as Qt's case-blind comparison folds: by code point.
      QVarLengthArray<char16_t, 64> folded;
      for (qsizetype j = 0; j < n; ++j) {
        char32_t u = p[j];
        if (QChar::isHighSurrogate(u) && j + 1 < n && QChar::isLowSurrogate(p[j + 1])) {
          u = QChar::toCaseFolded(QChar::surrogateToUcs4(char16_t(u), p[++j]));
        } else {
          u = QChar::toCaseFolded(u);
        }
        if (QChar::requiresSurrogates(u)) {
          folded.append(QChar::highSurrogate(u));
          folded.append(QChar::lowSurrogate(u));
        } else {
          folded.append(char16_t(u));
        }
      }
      return hashUnits(folded.constData(), folded.size());
    }
  return hashUnits(p, n);
}

// The readers take the value where it is kept, and the common types (text, whole numbers,
// booleans) without Qt's conversions: some seventy look-ups a request.
QString Values::textOf(const QVariant* v) {
  if (!v) return {};
  switch (v->typeId()) {
    case QMetaType::QString: return *static_cast<const QString*>(v->constData());
    case QMetaType::Bool: return *static_cast<const bool*>(v->constData()) ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int: return QString::number(*static_cast<const int*>(v->constData()));
    case QMetaType::LongLong: return QString::number(*static_cast<const qlonglong*>(v->constData()));
    default: break;
  }
  if (!v->isValid() || v->isNull()) return {};
  return v->toString();
}

qint64 Values::numberOf(const QVariant* v) {
  if (!v) return 0;
  switch (v->typeId()) {
    case QMetaType::Bool: return *static_cast<const bool*>(v->constData()) ? -1 : 0;
    case QMetaType::Int: return *static_cast<const int*>(v->constData());
    case QMetaType::LongLong: return *static_cast<const qlonglong*>(v->constData());
    default: break;
  }
  bool ok = false;
  const qint64 n = v->toLongLong(&ok);
  if (ok) return n;
  const double d = v->toDouble(&ok);
  return ok ? static_cast<qint64>(d) : 0;
}

namespace {
bool textFlag(const QString& t) {
  if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  return ok && n != 0;
}
}  // namespace

bool Values::flagOf(const QVariant* v) {
  if (!v) return false;
  switch (v->typeId()) {
    case QMetaType::Bool: return *static_cast<const bool*>(v->constData());
    case QMetaType::QString: return textFlag(*static_cast<const QString*>(v->constData()));
    default: break;
  }
  if (!v->isValid() || v->isNull()) return false;
  return textFlag(v->toString());
}

bool Values::set(Named name, const QVariant& value) {
  auto it = map_.find(name);
  if (it == map_.end()) {
    map_.emplace(name.text, value);
    return true;
  }
  if (it->second == value && it->second.typeId() == value.typeId()) return false;
  it->second = value;
  return true;
}

QJsonObject Values::toJson() const {
  QJsonObject o;
  for (const auto& [name, value] : map_) o.insert(name, QJsonValue::fromVariant(value));
  return o;
}

Values Values::fromJson(const QJsonObject& json) {
  Values v;
  for (auto it = json.begin(); it != json.end(); ++it) {
    QVariant value = it.value().toVariant();
    // JSON numbers come back as doubles: whole ones are numbers of the pages' integer types.
    if (value.typeId() == QMetaType::Double) {
      const double d = value.toDouble();
      if (d == static_cast<double>(static_cast<qint64>(d))) value = QVariant::fromValue(static_cast<qint64>(d));
    }
    v.set(it.key(), value);
  }
  return v;
}

bool SessionState::set(const QString& name, const QVariant& value) {
  if (name.contains(u"password", Qt::CaseInsensitive)) return false;
  const bool c = Values::set(name, value);
  changed_ = changed_ || c;
  if (!passing_.empty())
    if (const auto it = passing_.find(QStringView(name)); it != passing_.end()) passing_.erase(it);
  return c;
}

namespace {

// Whether the name holds "password" in any case. Qt's case-blind search folds every character
// through the Unicode tables and is called for every passing value of every request: names of
// ASCII letters are compared here, others (which may fold into it) go to Qt.
bool namesPassword(QStringView name) {
  constexpr char16_t word[] = u"password";
  constexpr qsizetype length = 8;
  for (const QChar c : name)
    if (c.unicode() >= 0x80) return name.contains(u"password", Qt::CaseInsensitive);
  for (qsizetype i = 0; i + length <= name.size(); ++i) {
    qsizetype k = 0;
    for (; k < length; ++k) {
      char16_t c = name[i + k].unicode();
      if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
      if (c != word[k]) break;
    }
    if (k == length) return true;
  }
  return false;
}

}  // namespace

void SessionState::setPassing(Named name, const QVariant& value) {
  if (namesPassword(name.text)) return;
  Values::set(name, value);
  if (passing_.find(name) == passing_.end()) passing_.insert(name.text);
}

}  // namespace web

namespace web {

QJsonObject SessionState::withoutPassing(QJsonObject stored) const {
  for (auto it = stored.begin(); it != stored.end();) it = passing_.contains(it.key()) ? stored.erase(it) : it + 1;
  return stored;
}

QJsonObject SessionState::toStoredJson(bool withPassing) const {
  static const QRegularExpression password(QStringLiteral("(^|;)\\s*(Password|PWD)\\s*=\\s*(\"([^\"]|\"\")*\"|[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QJsonObject o = toJson();
  if (!withPassing)
    for (auto it = o.begin(); it != o.end();) it = passing_.contains(it.key()) ? o.erase(it) : it + 1;
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.value().isString()) it.value() = it.value().toString().replace(password, QString());
  return o;
}

}  // namespace web
