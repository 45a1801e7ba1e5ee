// Reading an SQLite file without writing to it: the header test and the read-only connection.
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <memory>

#include "platform/ado/errors.h"
#include "platform/ado/sqlite_functions.h"
#include "platform/schema/internal.h"

namespace schema::detail {
namespace {

// Bytes 18 and 19 of the header: 2 and 2 for a file in WAL mode.
bool walMode(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return false;
  // A file shorter than 20 bytes gives a short array; the size test comes first so that bytes 18
  // and 19 are not read past its end.
  const QByteArray h = f.read(20);
  return h.size() == 20 && h[18] == 2 && h[19] == 2;
}

}  // namespace

// Returns an empty string for a file that passes, otherwise a clause that a caller can put into
// its own message.
QString notSqlite(const QString& file) {
  const QFileInfo fi(file);
  if (fi.isDir()) return QStringLiteral("it is a folder");
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return QStringLiteral("it cannot be read (%1)").arg(f.errorString());
  // The 16 bytes are 15 characters and the closing NUL; the explicit length keeps that NUL in the
  // comparison. An empty or shorter file fails here too.
  if (f.read(16) != QByteArray("SQLite format 3", 16)) return QStringLiteral("it is not an SQLite database");
  return {};
}

ReadOnlySqlite::ReadOnlySqlite(const QString& file) : file_(file) {
  const QString path = QFileInfo(file).absoluteFilePath();
  // Reading a WAL database normally needs side files next to it, even read-only. Without a -wal
  // file all the data is in the main file, so immutable lets SQLite read it and create nothing.
  // With one, immutable would pass over the changes it holds.
  const bool immutable = walMode(path) && !QFileInfo::exists(path + QStringLiteral("-wal"));
  // Encoding keeps a '?', '#' or '%' in the path from being read as part of the URI: "/a b?.db"
  // becomes "file:/a%20b%3F.db?mode=ro".
  const QByteArray uri = "file:" + QUrl::toPercentEncoding(path, "/") + "?mode=ro" + (immutable ? "&immutable=1" : "");
  const int rc = sqlite3_open_v2(uri.constData(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
  if (rc == SQLITE_OK) {
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, 30000);
    if (ado::registerSqliteFunctions(db_) == SQLITE_OK) return;
  }
  // The message is fetched before the close, since it belongs to the handle.
  const QString why = QString::fromUtf8(db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc));
  // The destructor does not run when a constructor throws, so the handle is closed here.
  sqlite3_close_v2(db_);
  db_ = nullptr;
  throw com::Error(ado::err::ConnectionFailed, QStringLiteral("Cannot open the SQLite database '%1': %2").arg(file, why));
}

ReadOnlySqlite::~ReadOnlySqlite() { sqlite3_close_v2(db_); }

QString ReadOnlySqlite::text(sqlite3_stmt* st, int i) {
  return QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), sqlite3_column_bytes(st, i));
}

void ReadOnlySqlite::each(const QString& sql, const QStringList& args, const std::function<void(sqlite3_stmt*)>& row) {
  sqlite3_stmt* raw = nullptr;
  const QByteArray u = sql.toUtf8();
  int rc = sqlite3_prepare_v2(db_, u.constData(), static_cast<int>(u.size()), &raw, nullptr);
  const std::unique_ptr<sqlite3_stmt, int (*)(sqlite3_stmt*)> st(raw, sqlite3_finalize);
  for (int i = 0; rc == SQLITE_OK && i < args.size(); ++i) {
    // SQLITE_TRANSIENT makes SQLite copy the text, because this array is gone after the loop step.
    const QByteArray a = args[i].toUtf8();
    rc = sqlite3_bind_text(raw, i + 1, a.constData(), static_cast<int>(a.size()), SQLITE_TRANSIENT);
  }
  // SQLITE_OK from preparing and binding starts the loop, SQLITE_ROW keeps it going; an earlier
  // failure skips it and raises below.
  while (rc == SQLITE_OK || rc == SQLITE_ROW) {
    rc = sqlite3_step(raw);
    if (rc == SQLITE_ROW) row(raw);
  }
  if (rc != SQLITE_DONE)
    throw com::Error(ado::err::ProviderError, QStringLiteral("%1: %2").arg(file_, QString::fromUtf8(sqlite3_errmsg(db_))));
}

void ReadOnlySqlite::backupTo(const QString& destination) {
  sqlite3* target = nullptr;
  const QByteArray path = QFileInfo(destination).absoluteFilePath().toUtf8();
  int rc = sqlite3_open_v2(path.constData(), &target, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // SQLite usually hands back a handle even when opening fails, so the closer is set before the
  // result is looked at.
  const std::unique_ptr<sqlite3, int (*)(sqlite3*)> closer(target, sqlite3_close_v2);
  QString why;
  if (rc == SQLITE_OK) {
    sqlite3_backup* backup = sqlite3_backup_init(target, "main", db_, "main");
    if (backup) {
      // -1: every page in one step, under one read transaction of the source.
      do rc = sqlite3_backup_step(backup, -1);
      while (rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
      // Finishing releases the backup before the target is closed and leaves its error on the
      // target, where the message is read.
      sqlite3_backup_finish(backup);
      if (rc == SQLITE_DONE) return;
    }
    why = QString::fromUtf8(sqlite3_errmsg(target));
  } else {
    why = QString::fromUtf8(target ? sqlite3_errmsg(target) : sqlite3_errstr(rc));
  }
  throw com::Error(ado::err::ConnectionFailed, QStringLiteral("'%1' cannot be copied to '%2': %3").arg(file_, destination, why));
}

}  // namespace schema::detail
