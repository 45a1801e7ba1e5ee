// Application and Session values.
#include "Source/Web/host/values.h"

#include <QJsonValue>
#include <QRegularExpression>

namespace web {

QString Values::text(const QString& name) const {
  const QVariant v = value(name);
  if (!v.isValid() || v.isNull()) return {};
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
  return v.toString();
}

qint64 Values::number(const QString& name) const {
  const QVariant v = value(name);
  if (v.typeId() == QMetaType::Bool) return v.toBool() ? -1 : 0;
  bool ok = false;
  const qint64 n = v.toLongLong(&ok);
  if (ok) return n;
  const double d = v.toDouble(&ok);
  return ok ? static_cast<qint64>(d) : 0;
}

bool Values::flag(const QString& name) const {
  const QVariant v = value(name);
  if (v.typeId() == QMetaType::Bool) return v.toBool();
  if (!v.isValid() || v.isNull()) return false;
  const QString t = v.toString();
  if (t.compare(u"True", Qt::CaseInsensitive) == 0) return true;
  bool ok = false;
  const qint64 n = t.toLongLong(&ok);
  return ok && n != 0;
}

bool Values::set(const QString& name, const QVariant& value) {
  auto it = map_.find(QStringView(name));
  if (it == map_.end()) {
    map_.emplace(name, value);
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
    // JSON numbers come back as doubles: whole ones are numbers of the Parts' integer types.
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
  passing_.remove(name.toLower());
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

void SessionState::setPassing(const QString& name, const QVariant& value) {
  if (namesPassword(name)) return;
  Values::set(name, value);
  passing_.insert(name.toLower());
}

}  // namespace web

namespace web {

QJsonObject SessionState::withoutPassing(QJsonObject stored) const {
  for (auto it = stored.begin(); it != stored.end();) it = passing_.contains(it.key().toLower()) ? stored.erase(it) : it + 1;
  return stored;
}

QJsonObject SessionState::toStoredJson(bool withPassing) const {
  static const QRegularExpression password(QStringLiteral("(^|;)\\s*(Password|PWD)\\s*=\\s*(\"([^\"]|\"\")*\"|[^;]*)"),
                                           QRegularExpression::CaseInsensitiveOption);
  QJsonObject o = toJson();
  if (!withPassing)
    for (auto it = o.begin(); it != o.end();) it = passing_.contains(it.key().toLower()) ? o.erase(it) : it + 1;
  for (auto it = o.begin(); it != o.end(); ++it)
    if (it.value().isString()) it.value() = it.value().toString().replace(password, QString());
  return o;
}

}  // namespace web
