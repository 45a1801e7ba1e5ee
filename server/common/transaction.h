// The one transaction of the servers: begun on a member's connection, rolled back by the
// destructor unless committed, so an error leaving the member undoes its work and still reaches
// the caller (a member never reports a rolled-back change as done). The transaction owns the
// work that may only follow its commit — removing the files of deleted rows and writing the log
// entries of changes made inside it — whoever began it: a member handed a caller's connection
// queues that work on the caller's transaction, and a rollback drops it.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ado/connection.h"
#include "platform/com/error.h"

namespace server {

// What failed after a commit. The committed work stands; each failure is a warning of it, also
// written to the process log (category "sorvani.transaction").
using Warnings = std::vector<com::Error>;

class Transaction {
 public:
  explicit Transaction(ado::Connection& c);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  // Commits (a failure of the commit itself is raised, nothing queued runs), then runs the work
  // queued on it in order and returns what of that failed.
  Warnings commit();

 private:
  ado::Connection& c_;
  bool open_ = true;
};

// Runs `work` in one transaction on a connection of its own opened from connectionString; a
// failure rolls it back and is raised again. Returns the warnings of the commit.
Warnings inTransaction(const QString& connectionString, const std::function<void(ado::Connection&)>& work);

// Queues `step` (described by `what` in a warning) after the commit of the transaction open on
// c, whoever began it; runs it at once, raising its failure, when c holds no open transaction.
void afterCommit(const ado::Connection& c, const QString& what, std::function<void()> step);
// The file at `path` (read-only or not; a missing one is no error) removed after that commit.
void removeFileAfterCommit(const ado::Connection& c, const QString& path);
// The log entry of operation lOperation for o (logoperation.h), composed now, from o as it is,
// so that composing errors reach the caller; written once the transaction has committed.
void logAfterCommit(const ado::Connection& c, QObject* o, std::int32_t lOperation, std::int32_t lFolder,
                    const QString& sText = {});

// Raises the first warning, for members whose Part reports a failed file removal as their own.
void raiseFirst(const Warnings& warnings);

}  // namespace server
