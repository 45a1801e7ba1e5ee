// Checking a database of the system: the engine's own integrity check and the comparison of its
// tables, columns, indexes and views with the schema description.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/schema/schema.h"

namespace schema {

struct CheckResult {
  // false: the target is no database of the kind (missing, empty, foreign, not SQLite at all);
  // `faults` then says why in its one line and nothing else was checked.
  bool ours = false;
  QStringList faults;  // one line per fault; none when the database is sound
  bool sound() const { return ours && faults.isEmpty(); }
};

// Checks the database without writing to it. SQLite: the file's header is read first, then the
// file is opened read-only for PRAGMA integrity_check, foreign_key_check and the schema
// comparison; every view must compile. PostgreSQL: the schema comparison and that no index of the
// schema is invalid (a failed concurrent build, a broken rebuild). A version other than this
// release's is a fault. Raises com::Error only when a server cannot be reached or refuses the
// log-on.
CheckResult checkDatabase(Kind kind, const QString& connectionString);

}  // namespace schema
