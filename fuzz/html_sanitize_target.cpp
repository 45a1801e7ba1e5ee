// Fuzz target: the sanitiser of HTML shown as content. Besides not crashing, what it writes
// holds no script, style or frame element and no event attribute.
#include "Source/Web/host/html.h"
#include "fuzz/driver.h"

#include <QRegularExpression>

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QString input = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const QString out = web::Html::sanitized(input).toString();
  // Every "<" of text and every '"' of a value is escaped, so one of these can only be markup
  // the sanitiser let through: without the quoted values, what is left in a tag are names.
  for (const char* banned : {"<script", "<style", "<iframe", "<object", "<embed", "<svg"})
    if (out.contains(QLatin1String(banned), Qt::CaseInsensitive)) std::abort();
  static const QRegularExpression quotedValue(QStringLiteral("=\"[^\"]*\""));
  static const QRegularExpression eventAttribute(QStringLiteral("<[^>]*\\son\\w*="),
                                                 QRegularExpression::CaseInsensitiveOption);
  if (QString(out).replace(quotedValue, QStringLiteral("=")).contains(eventAttribute)) std::abort();
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  return {"<p class=\"x\" onclick=\"a()\">t<b>b</b><a href=\"javascript:x\">l</a></p><script>s</script>",
          "<table><tr><td colspan=2>c</td></tr></table><img src=x onerror=alert(1)><!-- c -->",
          // Nesting far deeper than the parser keeps.
          fuzz::repeated("<div>", 20000) + "<script>s</script>" + fuzz::repeated("<b onclick=x>", 5000)};
}

std::vector<std::string> dictionary() {
  return {"<script>", "</script>", "<a href=\"", "javascript:", "onerror=", "<img ", "<style>", "<svg>",
          "<iframe>", "&amp;", "&#", "<!--", "-->", "<![CDATA[", "\"", "'", "<p>", "</p>", "\xef\xbb\xbf"};
}

}  // namespace fuzz
