// The rules and the file work behind a new data database: the name check, the data folder
// copied beside the others and moved into place only when whole, its row in the catalogue of
// databases, and on the server the database itself with its first rows in the user's language.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>

namespace GFUNC {

// The text that says why `name` cannot be given to a new database copied from `source` while
// `current` is open, or 0 when it can. Besides the general name rule a new name holds letters,
// digits, underscores and blanks only, so that it is a plain identifier on the server as well.
int gfuncNewDatabaseNameRefusal(const QString& name, const QString& source, const QString& current);

// The data folder dataPath/name made anew as a copy of dataPath/source: built under a temporary
// name inside dataPath (the database file copied through the engine, not as a live file) and
// swapped into place at the end, an earlier folder of that name removed only then. `register_`
// gets the copy and must call the swap it is given (so that a row and its folder come together);
// when any step fails nothing is left behind and the earlier folder stays. Raises com::Error; a
// source outside dataPath, or one that is missing, is refused before anything is made.
using Swap = std::function<void()>;
void gprocMakeDataFolder(const QString& dataPath, const QString& source, const QString& name,
                         const std::function<void(const Swap&)>& register_);

// Enters the database in the catalogue under the folder, stamped by the user ("Id: Name"); a row
// of that name already there (letter case ignored) gets the new stamps instead of a second row.
// Runs in a transaction of its own that `swap` (the folder move) ends: a failure of it rolls the
// row back. Raises com::Error.
void gprocRegisterDatabase(const QString& catalogue, const QString& name, std::int32_t folder,
                           const QString& user, const Swap& swap);

// On the server: makes the database when it is missing (an existing one of ours is brought up
// to the schema and kept), its shipped names and descriptions then written in the language in
// force as bound values. Raises com::Error; a failed creation leaves nothing on the server (the
// schema removes what it made), a database made before a later failure stays.
void gprocCreateServerDatabase(const QString& connectionString);

}  // namespace GFUNC
