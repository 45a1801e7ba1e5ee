// The loadable SQLite extension sorvani_sqlite: gives the sqlite3 shell, Python's sqlite3 and
// other tools the collation UFOLD and the folding functions of the system's files
// (".load PREFIX/lib/sorvani_sqlite" in the shell).
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1

#include "platform/ado/sqlite_functions.h"

namespace {

int init(sqlite3* db, char** errorText, const sqlite3_api_routines* api) {
  SQLITE_EXTENSION_INIT2(api);
  const int rc = ado::registerSqliteFunctions(db);
  if (rc != SQLITE_OK && errorText) *errorText = sqlite3_mprintf("sorvani_sqlite: the functions cannot be registered (%d)", rc);
  return rc;
}

}  // namespace

// The entry point that SQLite derives from the file name, and the generic one.
extern "C" __attribute__((visibility("default"))) int sqlite3_sorvanisqlite_init(sqlite3* db, char** errorText,
                                                                              const sqlite3_api_routines* api) {
  return init(db, errorText, api);
}
extern "C" __attribute__((visibility("default"))) int sqlite3_extension_init(sqlite3* db, char** errorText,
                                                                          const sqlite3_api_routines* api) {
  return init(db, errorText, api);
}
