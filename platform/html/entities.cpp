// Character references read back through libxml2's table of HTML's named references.
#include "platform/html/entities.h"

#include <libxml/HTMLparser.h>

namespace html {

namespace {

// The code point of a reference's name ("amp", "#38", "#x26"); 0 for none.
char32_t codeOf(QStringView name) {
  if (name.startsWith(u'#')) {
    bool ok = false;
    const bool hex = name.size() > 1 && (name[1] == u'x' || name[1] == u'X');
    const QStringView digits = name.mid(hex ? 2 : 1);
    if (digits.isEmpty()) return 0;
    const uint code = digits.toUInt(&ok, hex ? 16 : 10);
    if (!ok || code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return code;
  }
  const QByteArray latin = name.toLatin1();
  const htmlEntityDesc* entity = htmlEntityLookup(reinterpret_cast<const xmlChar*>(latin.constData()));
  return entity ? entity->value : 0;
}

}  // namespace

QString decodeEntities(const QString& text) {
  if (!text.contains(u'&')) return text;
  QString out;
  out.reserve(text.size());
  qsizetype at = 0;
  while (at < text.size()) {
    const qsizetype amp = text.indexOf(u'&', at);
    if (amp < 0) break;
    out += QStringView(text).mid(at, amp - at);
    const qsizetype semi = text.indexOf(u';', amp + 1);
    // The longest names of the table have 8 characters, numbers at most 8 digits and "#x".
    const char32_t code = semi > amp + 1 && semi - amp <= 11 ? codeOf(QStringView(text).mid(amp + 1, semi - amp - 1)) : 0;
    if (code) {
      out += QString::fromUcs4(&code, 1);
      at = semi + 1;
    } else {
      out += u'&';
      at = amp + 1;
    }
  }
  out += QStringView(text).mid(at);
  return out;
}

}  // namespace html
