// Search text to FTS5 and tsquery expressions; every word quoted, so user text is never syntax.
#include "platform/fulltext/query.h"

#include "platform/com/error.h"
#include "platform/fulltext/tokens.h"

namespace fulltext {
namespace {

// A word in quotes, the quote doubled inside (words hold letters and digits only, so this
// never fires today; it keeps the expression sound if the word rules ever widen).
QString quoted(const QString& word, QChar quote) {
  QString inner = word;
  inner.replace(quote, QString(2, quote));
  return quote + inner + quote;
}

QString fts5Expression(const QStringList& words, QueryForm form) {
  if (words.isEmpty()) return {};
  // FTS5 reads one quoted string of several words as a phrase.
  if (form == QueryForm::ExactPhrase) return quoted(words.join(QLatin1Char(' ')), QLatin1Char('"'));
  QStringList parts;
  for (const QString& w : words) parts.append(quoted(w, QLatin1Char('"')));
  return parts.join(QLatin1String(" AND "));
}

QString tsqueryExpression(const QStringList& words, QueryForm form) {
  QStringList parts;
  for (QString w : words) {
    w.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    parts.append(quoted(w, QLatin1Char('\'')));
  }
  return parts.join(form == QueryForm::ExactPhrase ? QLatin1String(" <-> ") : QLatin1String(" & "));
}

}  // namespace

Query buildQuery(QStringView searchText, QueryForm form) {
  Query q;
  q.words = tokens(searchText);
  if (q.words.size() > maxQueryWords)
    throw com::Error(errQueryTooComplex,
                     QStringLiteral("The search text holds %1 words; at most %2 words are searched for").arg(q.words.size()).arg(maxQueryWords),
                     QStringLiteral("fulltext"));
  q.fts5 = fts5Expression(q.words, form);
  q.tsquery = tsqueryExpression(q.words, form);
  return q;
}

}  // namespace fulltext
