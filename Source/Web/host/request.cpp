// The fields of a request and its cookies.
#include "Source/Web/host/request.h"

#include "Source/Web/host/link.h"
#include "Source/Web/host/values.h"

namespace web {

// Looks up request fields by name, splits URL-encoded text into fields and picks single cookies
// out of the Cookie headers. Fields stay in the order they were added, so value gives the first of
// several with one name and values gives them all. An absent name gives an empty result, which
// contains can tell from an empty value.
QString Fields::value(QStringView name) const {
  for (const auto& [n, v] : fields_)
    if (sameNameNoCase(n, name)) return v;
  return {};
}

QStringList Fields::values(QStringView name) const {
  QStringList out;
  for (const auto& [n, v] : fields_)
    if (sameNameNoCase(n, name)) out << v;
  return out;
}

bool Fields::contains(QStringView name) const {
  for (const auto& [n, v] : fields_)
    if (sameNameNoCase(n, name)) return true;
  return false;
}

Fields Fields::parseUrlEncoded(QStringView text) {
  Fields f;
  f.reserve(std::size_t(text.count(u'&')) + 1);
  for (qsizetype at = 0; at < text.size();) {
    qsizetype end = text.indexOf(u'&', at);
    if (end < 0) end = text.size();
    const QStringView pair = text.sliced(at, end - at);
    at = end + 1;
    if (pair.isEmpty()) continue;
    // Splitting comes before decoding, so an encoded "&" or "=" stays inside its value. "a=1&&b"
    // gives a with "1" and b with an empty value.
    const qsizetype eq = pair.indexOf(u'=');
    const QStringView name = eq < 0 ? pair : pair.left(eq);
    const QStringView value = eq < 0 ? QStringView() : pair.mid(eq + 1);
    f.add(Link::decode(name.toString()), Link::decode(value.toString()));
  }
  return f;
}

QString Request::cookie(const QString& name) const {
  for (const QString& header : headers.values(u"Cookie")) {
    for (QStringView part : QStringView(header).split(u';')) {
      part = part.trimmed();
      const qsizetype eq = part.indexOf(u'=');
      // Cookie names must match exactly, letter case included; only the first "=" splits, so
      // "k=a=b" gives "a=b".
      if (eq > 0 && part.left(eq) == name) return part.mid(eq + 1).toString();
    }
  }
  return {};
}

}  // namespace web
