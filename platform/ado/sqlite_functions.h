// The case-folding functions and collation of the SQLite files: registered on every connection of
// the data layer, on the read-only connections that check a file, and by the loadable extension
// that gives the sqlite3 shell and other tools the same rules.
#pragma once

struct sqlite3;

namespace ado {

// Registers ufold(x) (Unicode case folding), LIKE without regard to case for all languages,
// like_case(pattern, x [, escape]) and the collation UFOLD, which the unique indexes of the
// system's files use. Returns SQLITE_OK or the first error code.
int registerSqliteFunctions(sqlite3* db);

}  // namespace ado
