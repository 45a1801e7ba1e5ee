// Opening the recordset kinds of the server frame.
#include "server/common/recordsetkinds.h"

namespace server {

ado::Recordset open(Kind kind, const QString& sql, const ado::Params& params, const QString& connectionString,
                    const ado::Connection& c) {
  ado::Recordset rs;
  const bool single = kind == Kind::UpdateRow || kind == Kind::ReadRow || kind == Kind::AddBeside;
  rs.setCursorLocation(kind == Kind::UpdateRow || kind == Kind::Walk ? ado::adUseServer : ado::adUseClient);
  if (single) {
    rs.setCursorType(ado::adOpenKeyset);
    rs.setLockType(ado::adLockOptimistic);
    rs.setMaxRecords(1);
  } else {
    rs.setCursorType(kind == Kind::Walk && c.isOpen() ? ado::adOpenStatic : ado::adOpenForwardOnly);
    rs.setLockType(ado::adLockReadOnly);
  }
  // The unspecified cursor and lock arguments leave the types set above in force, on either
  // connection.
  if (c.isOpen())
    rs.Open(sql, c, ado::adOpenUnspecified, ado::adLockUnspecified, params);
  else
    rs.Open(sql, connectionString, ado::adOpenUnspecified, ado::adLockUnspecified, params);
  // Only client-cursor kinds are disconnected: their rows are already held on this side and stay
  // readable. UpdateRow and AddBeside keep the connection because a later Update must reach the
  // database through it.
  if (kind == Kind::ReadRow || kind == Kind::List) rs.disconnect();
  return rs;
}

com::Variant scalar(const QString& connectionString, const QString& sql, const ado::Params& params) {
  ado::Connection c(connectionString);
  // The value is taken into v before the connection closes, so the result does not need the
  // connection any more.
  const com::Variant v = c.ExecuteScalar(sql, params);
  c.Close();
  return v;
}

}  // namespace server
