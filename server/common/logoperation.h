// The operation log that every server component carries: one TOVLog row, with an HTML body in
// the user's language, for each operation a server member has carried out or failed to carry out.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <optional>

#include "platform/com/variant.h"

namespace server {

// Appends one row to TOVLog of o's data database when o's LogOperations is on.
//  o           the client business object the operation concerns, read late-bound by name;
//  lOperation  the operation code, 0 to 44 (4, 32 and codes outside 0..44 write nothing);
//  lFolder     the log folder stored with the row (1 done, 2 failure); for the notice codes 27, 28,
//              30, 31, 41, 42, 43, 44 the value 1 picks the "notified" text, any other "not notified";
//  sText       the person notified (notice codes) or who submitted a registration (34, 35).
// An error while the entry is composed (o lacks a property the code needs, a value that cannot
// become text) reaches the caller and nothing is written. From then on every failure is ignored:
// the row is written on a connection of its own, outside any transaction of the caller, and
// stays when the caller rolls back.
void gprocLogOperation(QObject* o, std::int32_t lOperation, std::int32_t lFolder, const QString& sText);

// One entry as gprocLogOperation composes it: the values of its row, read from o at once, so
// that it can be written later (after a commit) as o stood when the operation was done.
struct LogEntry {
  QString connectionString;
  std::int32_t operation = 0;
  std::int32_t folder = 0;
  QString changes;  // the HTML body; empty: nothing to write
  std::optional<com::Variant> objectString, objectType, object, operatedBy, master;
  bool empty() const { return changes.isEmpty() || connectionString.isEmpty(); }
};
// Composes the entry; raises what composing raises (see above), empty when nothing is to be written.
LogEntry composeLogEntry(QObject* o, std::int32_t lOperation, std::int32_t lFolder, const QString& sText);
// Writes the row on a connection of its own; every failure is ignored.
void writeLogEntry(const LogEntry& entry) noexcept;

}  // namespace server
