// The transaction of the servers and the work that follows its commit.
#include "server/common/transaction.h"

#include <QLoggingCategory>

#include "server/common/filenames.h"
#include "server/common/logoperation.h"

namespace server {
namespace {

Q_LOGGING_CATEGORY(lcTransaction, "sorvani.transaction")

// The warnings of the commit that this thread is running through a Transaction; none for a
// transaction that a caller committed on the connection itself (its warnings are only logged).
thread_local Warnings* tCommitWarnings = nullptr;

constexpr std::int32_t kInternalError = 51;  // VB's "Internal error", for a failure that is no com::Error

com::Error asError(const QString& what) {
  try {
    throw;
  } catch (const com::Error& e) {
    return com::Error(e.number(), what + QStringLiteral(": ") + e.description(), e.source());
  } catch (const std::exception& e) {
    return com::Error(kInternalError, what + QStringLiteral(": ") + QString::fromLocal8Bit(e.what()));
  } catch (...) {
    return com::Error(kInternalError, what);
  }
}

}  // namespace

Transaction::Transaction(ado::Connection& c) : c_(c) { c_.BeginTrans(); }

Transaction::~Transaction() {
  if (!open_) return;
  try {
    c_.RollbackTrans();
  } catch (...) {
    // The error that unwinds us is the one to report.
    qCWarning(lcTransaction).noquote() << "the rollback of an unfinished transaction failed:" << asError(QStringLiteral("rollback")).description();
  }
}

Warnings Transaction::commit() {
  Warnings warnings;
  Warnings* outer = tCommitWarnings;
  tCommitWarnings = &warnings;
  open_ = false;
  try {
    c_.CommitTrans();
  } catch (...) {
    tCommitWarnings = outer;
    throw;
  }
  tCommitWarnings = outer;
  return warnings;
}

Warnings inTransaction(const QString& connectionString, const std::function<void(ado::Connection&)>& work) {
  ado::Connection c(connectionString);
  Warnings warnings;
  {
    Transaction t(c);
    work(c);
    warnings = t.commit();
  }
  c.Close();
  return warnings;
}

void afterCommit(const ado::Connection& c, const QString& what, std::function<void()> step) {
  if (!c.inTransaction()) {
    step();
    return;
  }
  c.afterCommit([what, step = std::move(step)] {
    try {
      step();
    } catch (...) {
      const com::Error e = asError(what);
      qCWarning(lcTransaction).noquote() << "after a commit:" << e.description();
      if (tCommitWarnings) tCommitWarnings->push_back(e);
    }
  });
}

void removeFileAfterCommit(const ado::Connection& c, const QString& path) {
  afterCommit(c, QStringLiteral("removing %1").arg(path), [path] { removeFile(path); });
}

void logAfterCommit(const ado::Connection& c, QObject* o, std::int32_t lOperation, std::int32_t lFolder,
                    const QString& sText) {
  const LogEntry entry = composeLogEntry(o, lOperation, lFolder, sText);
  if (entry.empty()) return;
  afterCommit(c, QStringLiteral("the log entry of operation %1").arg(lOperation), [entry] { writeLogEntry(entry); });
}

void raiseFirst(const Warnings& warnings) {
  if (!warnings.empty()) throw warnings.front();
}

}  // namespace server
