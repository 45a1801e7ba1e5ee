// A member's work on a connection of its own, inside one transaction: committed when `work`
// returns, rolled back and the error raised again when it fails; the connection is closed
// either way.
#pragma once

#include <QString>
#include <functional>

#include "platform/ado/connection.h"
#include "server/common/transaction.h"

namespace TOVSDocument {

inline void inOwnTransaction(const QString& connectionString, const std::function<void(ado::Connection& c)>& work) {
  ado::Connection c(connectionString);
  {
    server::Transaction t(c);
    work(c);
    t.commit();
  }
  c.Close();
}

}  // namespace TOVSDocument
