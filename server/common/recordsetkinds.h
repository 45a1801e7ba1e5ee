// The kinds of recordset that server members open: how each is set up before Open and whether it
// stays connected. Every value travels as a bound parameter of `sql`.
#pragma once

#include <QString>

#include "platform/ado/recordset.h"

namespace server {

enum class Kind {
  UpdateRow,  // A: server cursor, keyset, optimistic, at most one row, stays connected
  ReadRow,    // B: client cursor, keyset, optimistic, at most one row, disconnected
  AddBeside,  // C: client cursor, keyset, optimistic, at most one row, stays connected
  Walk,       // D: read-only rows to walk, static on a passed connection, else forward-only
  List,       // a list for the client: client cursor, read-only, all rows, disconnected
};

// Opens `sql` as that kind: on `c` when it is open (so the work joins the caller's transaction),
// otherwise on a connection of its own opened from `connectionString`.
ado::Recordset open(Kind kind, const QString& sql, const ado::Params& params, const QString& connectionString,
                    const ado::Connection& c = {});

// The first column of the first row of a query on a connection of its own, Empty without a row.
com::Variant scalar(const QString& connectionString, const QString& sql, const ado::Params& params = {});

}  // namespace server
