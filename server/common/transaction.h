// A transaction on a member's own connection: begun on construction, rolled back by the
// destructor unless committed, so an error leaving the member undoes its work and still reaches
// the caller (the "rollback and re-raise" handler; a member never reports a rolled-back change
// as done).
#pragma once

#include "platform/ado/connection.h"

namespace server {

class Transaction {
 public:
  explicit Transaction(ado::Connection& c) : c_(c) { c_.BeginTrans(); }
  ~Transaction() {
    if (!open_) return;
    try {
      c_.RollbackTrans();
    } catch (...) {
      // The error that unwinds us is the one to report.
    }
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

  void commit() {
    c_.CommitTrans();
    open_ = false;
  }

 private:
  ado::Connection& c_;
  bool open_ = true;
};

}  // namespace server
