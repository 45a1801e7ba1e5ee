// The document rows that one approval moves together, and their return to an open approval:
// a plain document is its own row; a registration form or data structure goes with every
// draft of its registration folder.
#pragma once

#include <QList>
#include <cstdint>

#include "platform/ado/connection.h"

namespace TOVSDocument {

// Row `row` alone, or, when it is a registration form or data structure (DocumentType > 0),
// every draft (Stage 1) of its folder in the order the database returns them. Raises 1005 when
// the row does not exist.
QList<std::int32_t> rowsOfApproval(const ado::Connection& c, std::int32_t row);

// Opens the approver rows of `row` again (DoneBy and DoneDate Null, ApproveStatus 0) and sets
// the row's Status to 0, on c, inside the caller's transaction.
void reopenApproval(const ado::Connection& c, std::int32_t row);

}  // namespace TOVSDocument
