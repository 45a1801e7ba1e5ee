// A catalogued database's data folder and server database, and the rules that guard them: a
// name is a bare folder name; the folder is resolved inside the data path (links included) and
// removed only after its catalogue row is gone; the database in use and the system database are
// never deleted; a server database is dropped by its exact name.
#pragma once

#include <QString>

namespace TOVSDatabase {

// Raises 1002 naming the name when it is empty, ".", or holds a separator, ".." or NUL.
void checkDatabaseName(const QString& name);
// The data folder of `name` inside sDataPath (which must be an existing absolute folder), links
// resolved; raises 1002 (bad data path or name) or 52 (a path that would lie outside).
QString dataFolderOf(const QString& sDataPath, const QString& name);
// Removes the folder with everything in it, read-only files included; a missing folder is no
// error. Raises 75 naming what could not be removed.
void removeDataFolder(const QString& folder);

// Whether the data connection string `current` (what the user is logged on to) is the database
// `name` of the catalogue: the server database of that name, or a file inside its data folder.
bool isCurrentDatabase(const QString& current, const QString& sDataPath, const QString& name);

// Drops the server database `name` (exactly that name, as a quoted identifier) on the server of
// the data connection string, through the server's maintenance database. A database the
// server does not have is no error.
void dropServerDatabase(const QString& dataConnectionString, const QString& name);

}  // namespace TOVSDatabase
