// Viewer links with percent-encoded values.
#include "Source/Web/host/link.h"

#include <algorithm>

#include <QUrl>

namespace web {

// Builds a viewer link piece by piece in one string. The constructor lays down the item and the
// event, add appends one more parameter through param, which encodes the value, and append takes
// text that is encoded already. decode turns a received name or value back into text and needs no
// Link.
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

// The name goes in unencoded, so it must hold no "&", "=" or "#".
QString Link::param(const QString& name, const QString& value) {
  return QLatin1Char('&') + name + QLatin1Char('=') + encode(value);
}

QString Link::encode(const QString& value) {
  return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

QString Link::decode(const QString& value) {
  // Most names and values hold nothing to decode: they are taken as they are. A surrogate goes
  // the long way, which replaces a lone one.
  if (std::none_of(value.cbegin(), value.cend(), [](QChar c) { return c == u'%' || c == u'+' || c.isSurrogate(); }))
    return value;
  // An escape stands for one UTF-8 byte, not one character: "%C3%A9" must become two bytes before
  // they can be read as "é".
  const QByteArray in = value.toUtf8();
  QByteArray out;
  out.reserve(in.size());
  const auto hex = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  for (qsizetype i = 0; i < in.size(); ++i) {
    const char c = in.at(i);
    if (c == '+') {
      out += ' ';
    } else if (c == '%' && i + 2 < in.size() && hex(in.at(i + 1)) >= 0 && hex(in.at(i + 2)) >= 0) {
      out += char(hex(in.at(i + 1)) * 16 + hex(in.at(i + 2)));
      // Decoded output is not scanned again: "%2541" gives "%41", not "A".
      i += 2;
    } else {
      out += c;
    }
  }
  return QString::fromUtf8(out);
}

}  // namespace web
