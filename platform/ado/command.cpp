// Commands: statements and stored (named) queries with their parameters.
#include "platform/ado/command.h"

#include <mutex>

#include "platform/ado/errors.h"
#include "platform/ado/recordset.h"

namespace ado {
namespace {
// Turns a command's text into SQL, binds its parameters and runs it. Execute obtains the
// connection first, because resolving a stored query's name and quoting a table's name both depend
// on it. The resolver is shared by the whole process, so installing it and copying it both happen
// under gResolverMutex.
std::mutex gResolverMutex;
StoredQueryResolver& resolver() {
  static StoredQueryResolver r;
  return r;
}
}  // namespace

void setStoredQueryResolver(StoredQueryResolver r) {
  std::lock_guard<std::mutex> lock(gResolverMutex);
  resolver() = std::move(r);
}

void Command::appendParameter(const QString& name, int type, int direction, int size, const com::Variant& value) {
  Parameter p;
  p.name = name;
  p.type = type;
  p.direction = direction;
  p.size = size;
  p.value = value;
  params_.push_back(p);
}

// Only the first match changes: appendParameter accepts duplicate names, and a later duplicate
// keeps its value.
void Command::setParameter(const QString& name, const com::Variant& value) {
  for (Parameter& p : params_)
    if (p.name.compare(name, Qt::CaseInsensitive) == 0) {
      p.value = value;
      return;
    }
  err::raise(err::ItemNotFound, QStringLiteral("The command has no parameter '%1'").arg(name));
}

// An open connection wins over the string. With only a string, each call makes another connection,
// so Execute calls this once and uses the result throughout.
Connection Command::connection() const {
  if (connection_.isOpen()) return connection_;
  if (connectionString_.isEmpty())
    err::raise(err::InvalidConnection, QStringLiteral("The command has no active connection"));
  return Connection(connectionString_);
}

// Under adCmdUnknown, text that the resolver does not know and that is no valid identifier is
// returned as SQL unchanged; for a table or stored procedure it raises.
QString Command::resolvedSql(const Connection& c) const {
  if (type_ == adCmdStoredProc || type_ == adCmdTable || type_ == adCmdUnknown) {
    const QString name = text_.trimmed();
    if (type_ != adCmdTable) {
      StoredQueryResolver r;
      {
        // The copy lets the resolver run without the lock, so it may itself resolve another
        // command without deadlocking.
        std::lock_guard<std::mutex> lock(gResolverMutex);
        r = resolver();
      }
      if (r) {
        if (std::optional<QString> sql = r(c, name)) return *sql;
      }
    }
    if (Dialect::isValidIdentifier(name)) return QStringLiteral("SELECT * FROM ") + c.dialect().quote(name);
    if (type_ != adCmdUnknown)
      err::raise(err::ItemNotFound, QStringLiteral("There is no stored query or table named '%1'").arg(name));
  }
  return text_;
}

Params Command::boundParams() const {
  // Named for :Name placeholders and positional for ?, both from the same list.
  Params p;
  for (const Parameter& x : params_) {
    p.bind(x.name, x.value);
  }
  return p;
}

Recordset Command::Execute(qint64* affected) const {
  Connection c = connection();
  const QString sql = resolvedSql(c);
  // A statement with ? placeholders takes the parameters in their order.
  Params p;
  if (sql.contains(u'?')) {
    for (const Parameter& x : params_) p.add(x.value);
  } else {
    p = boundParams();
  }
  Recordset rs;
  const QString head = sql.trimmed().left(10).toUpper();
  // RETURNING is looked for anywhere in the text, since an INSERT or UPDATE ending in it yields
  // rows too.
  const bool rows = head.startsWith(QLatin1String("SELECT")) || head.startsWith(QLatin1String("WITH")) ||
                    head.startsWith(QLatin1String("VALUES")) || sql.contains(QLatin1String("RETURNING"), Qt::CaseInsensitive);
  if (rows) {
    rs.setCursorLocation(adUseClient);
    rs.Open(sql, c, adOpenStatic, adLockReadOnly, p);
    if (affected) *affected = -1;
  } else {
    const qint64 n = c.Execute(sql, p);
    if (affected) *affected = n;
  }
  return rs;
}

}  // namespace ado
