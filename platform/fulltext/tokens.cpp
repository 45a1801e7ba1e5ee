// Word splitting and normalisation shared by the index and the query builder.
#include "platform/fulltext/tokens.h"

#include <QChar>

namespace fulltext {
namespace {

// NFKC, case fold, and NFKC again: folding can leave a text that is no longer normalised
// (the NFKC_Casefold closure).
QString normalise(QStringView text) {
  return text.toString()
      .normalized(QString::NormalizationForm_KC)
      .toCaseFolded()
      .normalized(QString::NormalizationForm_KC);
}

// The code point at i (a lone surrogate stands for itself) and how many units it takes.
char32_t codePointAt(const QString& text, qsizetype i, qsizetype& width) {
  const QChar c = text.at(i);
  if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    width = 2;
    return QChar::surrogateToUcs4(c, text.at(i + 1));
  }
  width = 1;
  return c.unicode();
}

bool startsWord(char32_t c) { return QChar::isLetterOrNumber(c); }

bool continuesWord(char32_t c) {
  return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// Calls onWord(word) for each word of an already normalised text.
template <typename OnWord>
void forEachWord(const QString& text, OnWord onWord) {
  const qsizetype n = text.size();
  qsizetype i = 0;
  while (i < n) {
    qsizetype width = 1;
    const char32_t c = codePointAt(text, i, width);
    if (!startsWord(c)) {
      i += width;
      continue;
    }
    const qsizetype start = i;
    i += width;
    while (i < n) {
      if (!continuesWord(codePointAt(text, i, width))) break;
      i += width;
    }
    if (i - start <= maxTokenLength) onWord(QStringView(text).sliced(start, i - start));
  }
}

}  // namespace

QStringList tokens(QStringView text) {
  QStringList words;
  forEachWord(normalise(text), [&](QStringView w) { words.append(w.toString()); });
  return words;
}

QString indexText(QStringView text) {
  const QString normalised = normalise(text);
  QString joined;
  joined.reserve(normalised.size());
  forEachWord(normalised, [&](QStringView w) {
    if (!joined.isEmpty()) joined.append(QLatin1Char(' '));
    joined.append(w);
  });
  return joined;
}

}  // namespace fulltext
