// The placeholder filling of texts.
#include "platform/text/placeholders.h"

namespace text {

// Walks the text once, copying characters and putting values in place of their placeholders.
QString fill(const QString& text, const QStringList& values) {
  QString out;
  out.reserve(text.size());
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'%' && i + 1 < text.size()) {
      const int n = text[i + 1].unicode() - u'0';
      // Only one digit counts: "%12" is the first value followed by "2".
      if (n >= 1 && n <= 9 && n <= values.size()) {
        out += values[n - 1];
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

}  // namespace text
