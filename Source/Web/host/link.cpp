// Viewer links with percent-encoded values.
#include "Source/Web/host/link.h"

#include <QUrl>

namespace web {

Link::Link(const QString& item, const QString& event)
    : s_(QStringLiteral("default.asp?WCI=") + encode(item) + QStringLiteral("&WCE=") + encode(event)) {}

Link& Link::add(const QString& name, const QString& value) {
  s_ += param(name, value);
  return *this;
}

Link& Link::add(const QString& name, qint64 value) { return add(name, QString::number(value)); }

Link& Link::append(const QString& encodedParameters) {
  s_ += encodedParameters;
  return *this;
}

QString Link::param(const QString& name, const QString& value) {
  return QLatin1Char('&') + name + QLatin1Char('=') + encode(value);
}

QString Link::encode(const QString& value) {
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString Link::decode(const QString& value) {
  QByteArray bytes = value.toUtf8();
  bytes.replace('+', ' ');
  return QString::fromUtf8(QByteArray::fromPercentEncoding(bytes));
}

}  // namespace web
