// The full-text index of document files on SQLite FTS5 and PostgreSQL tsvector, fed from the
// text extraction of platform/fulltext.
#include "server/TOVSDocument/fileindex.h"

#include <QFileInfo>
#include <QMutex>
#include <QSet>
#include <QtDebug>

#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/fulltext/extraction.h"
#include "platform/fulltext/tokens.h"
#include "server/common/transaction.h"
#include "server/TOVSDocument/documentfiles.h"
#include "server/common/transaction.h"

namespace TOVSDocument::fileindex {
namespace {

// The key column of an entry on each engine.
QString key(const ado::Connection& c) { return c.isServer() ? QStringLiteral("SeqNumber") : QStringLiteral("rowid"); }

// Databases known to have the index (seen outside any transaction), so that the check costs a
// catalogue query only once.
QMutex gKnownMutex;
QSet<QString> gKnown;

// A tsvector holds at most 1 MiB. Each distinct word costs its bytes, an entry of 4 bytes and two
// bytes per position (at most 256 positions are kept); the text is cut where the estimate would
// pass the limit, so a large file is indexed as far as the engine allows.
QString fitTsvector(const QString& text) {
  constexpr qsizetype kBudget = 900 * 1024;
  QHash<QString, int> seen;
  qsizetype used = 0;
  qsizetype end = 0;
  for (qsizetype start = 0; start < text.size();) {
    qsizetype stop = text.indexOf(u' ', start);
    if (stop < 0) stop = text.size();
    const QString word = text.mid(start, stop - start);
    int& n = seen[word];
    used += n == 0 ? word.toUtf8().size() + 6 : (n < 256 ? 2 : 0);
    ++n;
    if (used > kBudget) break;
    end = stop;
    start = stop + 1;
  }
  return end == text.size() ? text : text.left(end);
}

// Runs the write inside a savepoint when c holds a transaction, so that a failing index statement
// takes nothing of the caller's work with it (on PostgreSQL a failed statement would otherwise
// doom the whole transaction). Failures are warnings.
template <typename Write>
void guarded(const ado::Connection& connection, const char* what, Write write) noexcept {
  ado::Connection c(connection);
  bool savepoint = false;
  try {
    savepoint = c.inTransaction();
    if (savepoint) c.Execute(QStringLiteral("SAVEPOINT fileindex"));
    write(c);
    if (savepoint) c.Execute(QStringLiteral("RELEASE SAVEPOINT fileindex"));
  } catch (const std::exception& e) {
    if (savepoint) {
      try {
        c.Execute(QStringLiteral("ROLLBACK TO SAVEPOINT fileindex"));
        c.Execute(QStringLiteral("RELEASE SAVEPOINT fileindex"));
      } catch (const std::exception& undo) {
        qWarning().noquote() << "file index: the savepoint of a failed" << what << "was not rolled back:" << undo.what();
      } catch (...) {
        qWarning().noquote() << "file index: the savepoint of a failed" << what << "was not rolled back";
      }
    }
    qWarning().noquote() << "file index:" << what << "failed:" << e.what();
  }
}

void writeEntry(ado::Connection& c, std::int32_t seq, const QString& fileName, const QString& words) {
  c.Execute(QStringLiteral("DELETE FROM TOVDocumentFileIndex WHERE %1 = ?").arg(key(c)), {seq});
  if (c.isServer())
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentFileIndex (SeqNumber, DocumentFile, Body) "
                             "VALUES (?, ?, to_tsvector('simple', ?))"),
              {seq, fileName, fitTsvector(words)});
  else
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentFileIndex (rowid, DocumentFile, Body) VALUES (?, ?, ?)"),
              {seq, fileName, words});
}

fulltext::IndexWords wordsOf(const QString& path) {
  fulltext::IndexWords words = fulltext::indexWords(path);
  if (!words.complete) qInfo().noquote() << "file index:" << path << "was indexed in part:" << words.detail;
  return words;
}

}  // namespace

bool exists(const ado::Connection& c) {
  {
    QMutexLocker lock(&gKnownMutex);
    if (gKnown.contains(c.ConnectionString())) return true;
  }
  const com::Variant n =
      c.isServer()
          ? ado::Connection(c).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM information_schema.tables WHERE "
                                                            "table_schema = current_schema() AND table_name = ?"),
                                             {QStringLiteral("tovdocumentfileindex")})
          : ado::Connection(c).ExecuteScalar(
                QStringLiteral("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table' AND name = ?"),
                {QString::fromLatin1(kTable)});
  const bool found = com::longOf(n) > 0;
  // Inside a transaction the table may be one that a rollback takes away again.
  if (found && !c.inTransaction()) {
    QMutexLocker lock(&gKnownMutex);
    gKnown.insert(c.ConnectionString());
  }
  return found;
}

void ensureIndex(const ado::Connection& c) {
  // The schema makes the table with the data database (and an upgrade puts it back).
  if (!exists(c))
    ado::err::raise(ado::err::ItemNotFound,
               QStringLiteral("The database has no full-text index of the document files; upgrade it to make one"));
}

void indexFile(const ado::Connection& connection, std::int32_t seq, const QString& path) noexcept {
  // Extraction reads the file before any statement runs, so a transaction of the caller is not
  // held open by it longer than the two statements take.
  const fulltext::IndexWords words = wordsOf(path);
  guarded(connection, "indexing a document file", [&](ado::Connection& c) {
    ensureIndex(c);
    writeEntry(c, seq, QFileInfo(path).fileName(), words.words);
  });
}

void indexFile(const QString& connectionString, std::int32_t seq, const QString& path) noexcept {
  try {
    indexFile(ado::Connection(connectionString), seq, path);
  } catch (const std::exception& e) {
    qWarning().noquote() << "file index: indexing a document file failed:" << e.what();
  }
}

void copyEntry(const ado::Connection& connection, std::int32_t source, std::int32_t target,
               const QString& path) noexcept {
  bool copied = false;
  guarded(connection, "copying an entry", [&](ado::Connection& c) {
    if (!exists(c)) return;
    const QString k = key(c);
    c.Execute(QStringLiteral("DELETE FROM TOVDocumentFileIndex WHERE %1 = ?").arg(k), {target});
    const qint64 n = c.Execute(QStringLiteral("INSERT INTO TOVDocumentFileIndex (%1, DocumentFile, Body) "
                                              "SELECT ?, ?, Body FROM TOVDocumentFileIndex WHERE %1 = ?")
                                   .arg(k),
                               {target, QFileInfo(path).fileName(), source});
    copied = n > 0;
  });
  // A source without an entry: the file is read once the caller's transaction has committed, so
  // that a slow file never holds it open.
  if (!copied)
    server::afterCommit(connection, QStringLiteral("indexing a document file"),
                        [cs = connection.ConnectionString(), target, path] { indexFile(cs, target, path); });
}

void forget(const ado::Connection& connection, const QList<std::int32_t>& seqs) noexcept {
  if (seqs.isEmpty()) return;
  guarded(connection, "dropping entries", [&](ado::Connection& c) {
    if (!exists(c)) return;
    const QString sql = QStringLiteral("DELETE FROM TOVDocumentFileIndex WHERE %1 = ?").arg(key(c));
    for (const std::int32_t seq : seqs) c.Execute(sql, {seq});
  });
}

void forget(const QString& connectionString, std::int32_t seq) noexcept {
  try {
    forget(ado::Connection(connectionString), {seq});
  } catch (const std::exception& e) {
    qWarning().noquote() << "file index: dropping an entry failed:" << e.what();
  }
}

RebuildOutcome rebuild(const QString& connectionString, const QString& documentPath) {
  ado::Connection c(connectionString);
  ensureIndex(c);
  // Every file is read before the transaction, which then only writes: writers elsewhere wait
  // for the writes alone, never for the extraction.
  struct Entry {
    std::int32_t seq;
    QString file;
    QString words;
  };
  std::vector<Entry> entries;
  RebuildOutcome out;
  {
    ado::Recordset rows;
    rows.Open(QStringLiteral("SELECT SeqNumber, DocumentFile FROM TOVDocument ORDER BY SeqNumber"), c);
    for (; !rows.Eof(); rows.MoveNext()) {
      const std::int32_t seq = com::longOf(rows.value(0));
      const QString file = com::textOf(rows.value(1));
      if (file.isEmpty() || files::isHyperlink(file)) continue;
      std::optional<QString> path;
      try {
        path = files::storedFile(documentPath, file);
      } catch (const com::Error& e) {
        // A name that is not a file of the folder is never opened.
        qWarning().noquote() << "file index: the file of document" << seq << "is counted missing:" << e.description();
      }
      if (!path || !QFileInfo(*path).isFile()) {
        ++out.missing;
        continue;
      }
      fulltext::IndexWords words = wordsOf(*path);
      if (!words.complete) ++out.incomplete;
      entries.push_back({seq, file, std::move(words.words)});
    }
  }
  c.BeginTrans();
  try {
    c.Execute(QStringLiteral("DELETE FROM TOVDocumentFileIndex"));
    for (const Entry& e : entries) writeEntry(c, e.seq, e.file, e.words);
    c.CommitTrans();
  } catch (...) {
    c.RollbackTrans();
    throw;
  }
  out.indexed = static_cast<int>(entries.size());
  return out;
}

bool Hits::contains(std::int32_t seq, const QString& documentFile) const {
  const auto it = files.constFind(seq);
  return it != files.constEnd() && *it == documentFile;
}

Hits search(const ado::Connection& connection, const QString& searchText, fulltext::QueryForm form) {
  Hits hits;
  const fulltext::Query q = fulltext::buildQuery(searchText, form);
  if (q.onlyIgnoredWords()) {
    hits.onlyIgnoredWords = true;
    return hits;
  }
  if (!exists(connection)) return hits;
  ado::Recordset rs;
  if (connection.isServer())
    rs.Open(QStringLiteral("SELECT SeqNumber, DocumentFile FROM TOVDocumentFileIndex "
                           "WHERE Body @@ to_tsquery('simple', ?)"),
            connection, ado::adOpenForwardOnly, ado::adLockReadOnly, {q.tsquery});
  else
    rs.Open(QStringLiteral("SELECT rowid, DocumentFile FROM TOVDocumentFileIndex WHERE TOVDocumentFileIndex MATCH ?"),
            connection, ado::adOpenForwardOnly, ado::adLockReadOnly, {q.fts5});
  for (; !rs.Eof(); rs.MoveNext()) hits.files.insert(com::longOf(rs.value(0)), com::textOf(rs.value(1)));
  return hits;
}

}  // namespace TOVSDocument::fileindex
