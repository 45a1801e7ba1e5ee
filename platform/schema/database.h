// Creating the system's databases from the schema description, on SQLite or PostgreSQL, and
// bringing an existing one up to the schema without losing a row.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/schema/schema.h"

namespace schema {

// Error numbers of this file, raised as com::Error with a description that names the database.
// A target that holds something other than a database of the expected kind (Jet's "Unrecognized
// database format"): never changed.
inline constexpr int kForeignDatabase = 3343;
// A database made by a newer release of the system: never changed.
inline constexpr int kNewerDatabase = 3344;
// create: the target is already a database; upgrade: there is none.
inline constexpr int kDatabaseExists = 3204;
inline constexpr int kNoDatabase = 3024;
// Other failures are the data layer's (ado::err): a file or folder that cannot be written, a
// server that refuses the log-on or cannot be reached, an engine error.

struct CreateOptions {
  // The first administrator's first password (data database only). Empty: the user's Id,
  // "Admin", as for every new user. It is stored only as its hash.
  QString firstAdministratorPassword;
};

enum class DatabaseState {
  Missing,  // no file, or no database of that name on the server
  Empty,    // exists and holds no table (an empty file, a new server database)
  Ours,     // a database of the expected kind, at `version` (0: older than the version table)
  Foreign,  // anything else; `detail` says why
};

struct Inspection {
  DatabaseState state = DatabaseState::Missing;
  int version = 0;
  QString detail;
};

// What the target of the connection string holds, without changing it (an SQLite file is read
// through a read-only connection of its own). Raises only when a server cannot be reached or
// refuses the log-on.
Inspection inspect(Kind kind, const QString& connectionString);

struct Outcome {
  bool created = false;
  int tablesCreated = 0;
  int fullTextTablesCreated = 0;
  int columnsAdded = 0;
  int columnsChanged = 0;
  int indexesCreated = 0;
  int viewsCreated = 0;
  int rowsAdded = 0;
  int passwordsHashed = 0;
  // What an upgrade could not do and left as it was (an index that existing rows violate, a
  // column the schema wants narrower or required but whose rows hold values that do not fit).
  QStringList warnings;
};

// Creates a database of the kind: its tables, indexes, views and shipped rows, in one
// transaction, on a missing or empty target. A missing SQLite file is made (with its folders);
// a missing PostgreSQL database is created on the server. On any failure nothing is left: the
// transaction is rolled back, and what this call made (file, folders, server database) removed.
// Raises kDatabaseExists when the target already holds tables, kForeignDatabase when it is not
// a database at all.
Outcome createDatabase(Kind kind, const QString& connectionString, const CreateOptions& options = {});

// Brings an existing database of the kind up to the schema: missing tables and columns are
// added, columns narrower, of another type, nullability or default are changed (keeping their
// values), missing indexes are made, the views are written again, the shipped rows marked for
// it and the upgrade statements are applied, plain-text passwords are hashed, and the version
// is recorded. Columns, tables and rows that the schema does not know are left alone. Each step
// is atomic and the whole is repeatable: running it again changes nothing. Raises kNoDatabase,
// kForeignDatabase, kNewerDatabase.
Outcome upgradeDatabase(Kind kind, const QString& connectionString);

// createDatabase on a missing or empty target, upgradeDatabase on one of ours.
Outcome ensureDatabase(Kind kind, const QString& connectionString, const CreateOptions& options = {});

}  // namespace schema
