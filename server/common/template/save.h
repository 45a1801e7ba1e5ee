// The one way a server writes the row of a client object: the row gone (1005) or changed (1006)
// refusals before anything is written, the component's own refusals, the copy of the object's
// values with the component's own steps, the stamps and their write-back into the object, and
// one operation-log row (0 added, 1 changed; none when no property changed), which waits for the
// commit when the save joins a caller's transaction; after it the object's values count as
// loaded (BeforeValue = Value), so the next save logs only what changes from then on. Rows
// without stamps (comments, actions)
// take the same path without the comparison: the last save wins.
#pragma once

#include <QObject>
#include <functional>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "server/common/clientobject.h"
#include "server/common/saverow.h"

namespace server {

// What one save is working on, handed to the steps that a component adds.
struct SaveContext {
  QObject* o;
  ado::Recordset& row;  // the connected row being written
  bool isNew;           // o.SeqNumber was 0: the row is added
  Stamps stamps;        // this save's time and who stamp
};

struct SaveSteps {
  // The connected, updatable row of o (empty when o is new).
  std::function<ado::Recordset(QObject* o)> open;
  // Optional: the component's refusals once the row is checked, before anything is written;
  // raised as they are.
  std::function<void(SaveContext&)> check;
  // Copies o's values into the row.
  std::function<void(SaveContext&)> copy;
  // Optional: the component's own steps after the stamps (users: first password, picture).
  std::function<void(SaveContext&)> afterStamps;
  // Whether the save writes its operation-log row (the log's own folders write none).
  bool log = true;
  // Optional: once the row is stored and a new object's SeqNumber written back, before the row
  // is closed (a step may close it): write-backs from the stored row, follow-up statements.
  std::function<void(SaveContext&)> afterStore;
  // False for a row that keeps no modification stamps: nothing is compared or stamped, and
  // only a row that is gone is refused (1005).
  bool stamped = true;
  // The connection of a caller's transaction that the save joins; the log entry then waits for
  // its commit. Closed: the log row is written at once.
  ado::Connection connection;
};

// The save. A failure after the checks is raised again with 0x80040000 taken off its number; the
// row is then as it was, and no log row is written.
void optimisticSave(QObject* o, const Actor& actor, const SaveSteps& steps);

// The entity save's copy: each bag item that stands for a column is written to the column of its
// name, unless `handle` (may be empty) takes care of it and returns true.
void copyBag(SaveContext& ctx, const std::function<bool(SaveContext&, const BagItem&)>& handle = {});

}  // namespace server
