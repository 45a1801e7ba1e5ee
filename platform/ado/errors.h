// The error numbers the data layer raises, as com::Error, and what each means to callers.
// Every error keeps the engine's own message in its description, followed by the engine's code
// in brackets ("[SQLite 2067]", "[SQLSTATE 23505]"), and names the statement, column, filter or
// connection string (password masked) that was at fault.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/com/error.h"

namespace ado::err {

// --- ADO's own errors: raised with the plain number, as VB shows them (Err.Number 3021). ---
inline constexpr std::int32_t InvalidArgument = 3001;     // malformed filter, sort, connection string, argument
inline constexpr std::int32_t FileOpen = 3002;            // Stream: the file could not be read
inline constexpr std::int32_t FileWrite = 3004;           // Stream: the file could not be written
inline constexpr std::int32_t NoCurrentRecord = 3021;     // BOF or EOF is true, or the current row was deleted
inline constexpr std::int32_t IllegalOperation = 3219;    // not allowed in this context: nested BeginTrans,
                                                          // CommitTrans without one, a write to a read-only
                                                          // database, an Update that cannot locate its key
inline constexpr std::int32_t NotUpdatable = 3251;        // the recordset is read-only (adLockReadOnly)
inline constexpr std::int32_t ItemNotFound = 3265;        // no field, column or table of that name
inline constexpr std::int32_t ObjectInCollection = 3367;  // a field or table of that name exists already
inline constexpr std::int32_t DataConversion = 3421;      // a value that cannot become the field's type
inline constexpr std::int32_t ObjectClosed = 3704;        // the recordset or connection is closed
inline constexpr std::int32_t ObjectOpen = 3705;          // the object is open (set before Open only)
inline constexpr std::int32_t ProviderNotFound = 3706;    // a Provider other than SQLite or PostgreSQL
inline constexpr std::int32_t InvalidConnection = 3709;   // no active connection for an operation that needs one

// --- Engine (provider) errors: raised as vbObjectError + n, i.e. the OLE DB HRESULT 0x80040000 + n,
// so com::Error::code() gives n, and a handler that re-raises "number less 0x80040000" (the servers' handlers,
// kind c) hands the callers exactly n, which they map (3219/3361/3631/3617 -> 1003/1004/1008/1029). ---
inline constexpr std::int32_t Locked = 3260;              // busy or lock time-out (SQLITE_BUSY, 55P03, 40P01)
inline constexpr std::int32_t RequiredValue = 3361;       // a NOT NULL column got Null (callers: 1004)
inline constexpr std::int32_t PermissionDenied = 3593;    // 0x80040E09
inline constexpr std::int32_t SyntaxError = 3604;         // 0x80040E14: the engine could not parse the SQL
inline constexpr std::int32_t ValueDoesNotFit = 3617;     // 0x80040E21 DB_E_ERRORSOCCURRED: a value too long for
                                                          // its column, out of range, of the wrong type, or
                                                          // refused by a CHECK (Booleans 0/1, bytes 0..255)
inline constexpr std::int32_t RowDeleted = 3619;          // 0x80040E23: optimistic Update/Delete found the row gone
                                                          // (callers: 1005)
inline constexpr std::int32_t IntegrityViolation = 3631;  // 0x80040E2F: duplicate value in a primary key or unique
                                                          // index (callers: 1008, folders 1029)
inline constexpr std::int32_t RowChanged = 3640;          // 0x80040E38 DB_E_CONCURRENCYVIOLATION: optimistic
                                                          // Update found the row changed by another writer
                                                          // (callers: 1006)
inline constexpr std::int32_t LogonFailed = 3661;         // 0x80040E4D: the server refused the user or password

// Jet's own number for a duplicate key. It is not raised: a duplicate key is raised as
// IntegrityViolation (3631), the number that callers map, and its description ends
// with "(Jet 3022)" so that a reader of a log recognises it.
inline constexpr std::int32_t JetDuplicateKey = 3022;

// --- Failures to reach a database: E_FAIL (0x80004005), a COM failure below -262144, with the
// reason (file cannot be opened, host unreachable, database missing) in the description. ---
inline constexpr std::int32_t ConnectionFailed = static_cast<std::int32_t>(0x80004005u);
// Any other engine error: E_FAIL with the engine's message.
inline constexpr std::int32_t ProviderError = ConnectionFailed;

// True when e carries the error n of this file, in whichever of the two forms above it is raised
// (plain n, or vbObjectError + n). Callers test with this rather than with the raw number.
bool is(const com::Error& e, std::int32_t n);

// Builds the error as this layer raises it (plain for ADO's own numbers, vbObjectError + n for the
// engine numbers, the number itself for ConnectionFailed). Source is "ado".
com::Error make(std::int32_t n, const QString& description);
[[noreturn]] void raise(std::int32_t n, const QString& description);

}  // namespace ado::err
