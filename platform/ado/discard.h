// Closing a connection without handing it back to the pool.
#pragma once

#include "platform/ado/connection.h"

namespace ado {

// Closes the physical connection itself instead of returning it to this thread's pool: for a
// connection whose state its user changed (databases attached) and cannot be sure to restore.
// Every handle of it is closed; an open transaction is rolled back. No-op when closed.
void discard(Connection& c);

}  // namespace ado
