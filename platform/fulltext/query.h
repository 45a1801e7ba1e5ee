// Full-text queries built from a user's search text, in the two forms the document search
// uses: all words, or the exact phrase.
#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <cstdint>

namespace fulltext {

enum class QueryForm { AllWords, ExactPhrase };

// The number the document search raises or reports when a search text holds nothing to
// look for ("the query held only ignored words").
inline constexpr std::int32_t errOnlyIgnoredWords = static_cast<std::int32_t>(0x80041605u);
// The number buildQuery raises for a search text of more than maxQueryWords words ("the query
// is too complex").
inline constexpr std::int32_t errQueryTooComplex = static_cast<std::int32_t>(0x80041606u);

// The most words one search text may hold. No one types more; the engines do not take many
// more (PostgreSQL's to_tsquery runs out of stack at some thousands, FTS5 slows with each).
inline constexpr qsizetype maxQueryWords = 64;

struct Query {
  QStringList words;  // the search text's words, as tokens() makes them
  // Bind to "... MATCH ?" on an FTS5 table. Every word is double-quoted, so no operator,
  // column filter or prefix mark from the search text takes effect.
  QString fts5;
  // Bind to "... @@ to_tsquery('simple', ?)" on PostgreSQL. Every word is single-quoted.
  QString tsquery;

  // Nothing searchable is left (empty text, punctuation only). fts5 and tsquery are then
  // empty and must not be run: the engines reject an empty query. The caller decides what
  // follows (the document search treats it as no file hits).
  bool onlyIgnoredWords() const { return words.isEmpty(); }
};

// Raises com::Error errQueryTooComplex, naming the limit, when the text holds more than
// maxQueryWords words.
Query buildQuery(QStringView searchText, QueryForm form);

}  // namespace fulltext
