// Word splitting and normalisation shared by the index and the query builder.
#include "platform/fulltext/tokens.h"

#include <QChar>
#include <algorithm>

namespace fulltext {
namespace {

// The code point at i (a lone surrogate stands for itself) and how many units it takes.
char32_t codePointAt(QStringView text, qsizetype i, qsizetype& width) {
  const QChar c = text.at(i);
  if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
    width = 2;
    return QChar::surrogateToUcs4(c, text.at(i + 1));
  }
  width = 1;
  return c.unicode();
}

// The code point that ends at i (exclusive), and its width.
char32_t codePointBefore(QStringView text, qsizetype i, qsizetype& width) {
  if (i >= 2 && text.at(i - 1).isLowSurrogate() && text.at(i - 2).isHighSurrogate()) {
    width = 2;
    return QChar::surrogateToUcs4(text.at(i - 2), text.at(i - 1));
  }
  width = 1;
  return text.at(i - 1).unicode();
}

bool startsWord(char32_t c) { return QChar::isLetterOrNumber(c); }

bool continuesWord(char32_t c) {
  return QChar::isLetterOrNumber(c) || QChar::isMark(c);
}

// A starter that nothing before it combines with or is reordered across: combining marks and
// the Hangul vowel and final jamo are not.
bool standsAlone(char32_t c) {
  return QChar::combiningClass(c) == 0 && !QChar::isMark(c) && !(c >= 0x1160 && c < 0x1200);
}

// Whether the text may be cut before c and each side normalised apart with the same result as
// the whole: c stands alone, and so does the character it decomposes to first (halfwidth
// katakana sound marks decompose to combining ones).
bool cutsBefore(char32_t c) {
  if (c < 0x80) return true;
  if (!standsAlone(c)) return false;
  if (QChar::decompositionTag(c) == QChar::NoDecomposition) return true;
  const QString d = QChar::decomposition(c);
  qsizetype width = 1;
  return d.isEmpty() || standsAlone(codePointAt(d, 0, width));
}

// NFKC, case fold, and NFKC again: folding can leave a text that is no longer normalised
// (the NFKC_Casefold closure).
QString normaliseWhole(QStringView text) {
  return text.toString()
      .normalized(QString::NormalizationForm_KC)
      .toCaseFolded()
      .normalized(QString::NormalizationForm_KC);
}

// Whether the text ends inside a word.
bool endsInWord(QStringView text) {
  for (qsizetype i = text.size(), width = 1; i > 0; i -= width) {
    const char32_t c = codePointBefore(text, i, width);
    if (startsWord(c)) return true;
    if (!continuesWord(c)) return false;
  }
  return false;
}

constexpr qsizetype kStretch = 256;                 // code units normalised at a time, about
constexpr qsizetype kLongestRun = 4 * maxTokenLength;  // marks and jamo without a place to cut, read whole

// Qt's normalisation takes time in the square of the text's length (each expanded character
// moves the rest of the string), so the text is normalised a stretch of a few hundred
// characters at a time, each cut made where the result is the same as the whole's. A run
// longer than kLongestRun without such a place (only combining marks and jamo, which all
// continue a word) makes a word longer than maxTokenLength whatever follows: the rest of the
// run is left out and, when a word runs into it, a stand-in keeps that word overlong.
QString normalise(QStringView text) {
  QString out;
  out.reserve(text.size());
  const qsizetype n = text.size();
  qsizetype start = 0;
  while (start < n) {
    qsizetype end = std::min(n, start + kStretch);
    if (end < n && text.at(end).isLowSurrogate()) ++end;
    const qsizetype run = end;
    qsizetype width = 1;
    while (end < n && !cutsBefore(codePointAt(text, end, width))) {
      end += width;
      if (end - run > kLongestRun) break;
    }
    out += normaliseWhole(text.sliced(start, end - start));
    start = end;
    if (end - run <= kLongestRun) continue;
    if (endsInWord(out)) out += QString(maxTokenLength + 1, QLatin1Char('x'));
    while (start < n && !cutsBefore(codePointAt(text, start, width))) start += width;
  }
  return out;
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
