// The full-text index of the document files of a data database: one entry per document row,
// holding the words of the row's file, kept in the engine's own index (SQLite FTS5, PostgreSQL
// tsvector with a GIN index) and searched in the two forms of the document searches.
#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <cstdint>

#include "platform/ado/connection.h"
#include "platform/fulltext/query.h"

namespace TOVSDocument::fileindex {

// The index table, a full-text table of the schema description made with the data database: on
// SQLite an FTS5 table whose rowid is the row's SeqNumber, on PostgreSQL a table keyed by
// SeqNumber with a GIN index.
inline constexpr const char* kTable = "TOVDocumentFileIndex";

bool exists(const ado::Connection& c);
// Raises 3265 when the database has no index (one that predates it and was not upgraded).
void ensureIndex(const ado::Connection& c);

// The writers below keep the index current beside the document files. They never raise: a file
// that cannot be read is indexed as far as it can be (a damaged or password-protected file gives
// what text it yields), and a failure of the index itself is reported as a warning and leaves the
// caller's work alone (rebuild() mends it). Inside an open transaction of c they join it, so a
// rollback takes the index change back with the rows.

// The row's entry, from the file at `path` (replacing the entry it had).
void indexFile(const ado::Connection& c, std::int32_t seq, const QString& path) noexcept;
void indexFile(const QString& connectionString, std::int32_t seq, const QString& path) noexcept;
// A new row whose file is a copy of the source row's file takes the source's entry; when the
// source has none, the entry is made from `path` once the transaction open on c has committed
// (at once when there is none), so that reading the file never holds the transaction.
void copyEntry(const ado::Connection& c, std::int32_t source, std::int32_t target, const QString& path) noexcept;
// Drops the entries of rows whose file is gone or that are deleted.
void forget(const ado::Connection& c, const QList<std::int32_t>& seqs) noexcept;
void forget(const QString& connectionString, std::int32_t seq) noexcept;

// Indexes every document row of the database anew from its file in documentPath (rows without a
// file, or with a hyperlink, have no entry). The files are read first; one transaction then
// replaces the entries. Raises the engine's error.
struct RebuildOutcome {
  int indexed = 0;     // entries written
  int incomplete = 0;  // of which the file gave only part of its text (damaged, encrypted, too large)
  int missing = 0;     // rows whose file is not in the folder
};
RebuildOutcome rebuild(const QString& connectionString, const QString& documentPath);

// The rows whose indexed file holds the search text in the given form, with the file name each
// entry was made from. `onlyIgnoredWords` is set when the text holds nothing to look for (only
// punctuation, or empty); no query is then run and there are no hits. A database without an
// index has no hits. The search text reaches the engine only as a bound, quoted query.
struct Hits {
  QHash<std::int32_t, QString> files;
  bool onlyIgnoredWords = false;
  // Whether the row's file (its current DocumentFile) is among the hits.
  bool contains(std::int32_t seq, const QString& documentFile) const;
};
Hits search(const ado::Connection& c, const QString& searchText, fulltext::QueryForm form);

}  // namespace TOVSDocument::fileindex
