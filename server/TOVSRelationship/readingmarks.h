// Keeping the reading marks of handbook documents (TOVHandbookDocumentUser) true to the rule
// that a mark stays as long as its user still reaches the document through some handbook. Both
// run on the connection of the update's transaction, after the handbook rows have changed.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ado/connection.h"

namespace TOVSRelationship {

// Readers removed from `handbook`: each loses the marks of the handbook's documents that no
// other handbook of theirs holds, and all marks when they read no handbook any more.
void dropMarksOfRemovedReaders(ado::Connection& c, std::int32_t handbook, const std::vector<std::int32_t>& readers);

// Documents removed from a handbook whose readers are `readers`: the marks of those readers
// that reach a document through no other handbook go, and all marks of a document that no
// handbook holds any more.
void dropMarksOfRemovedDocuments(ado::Connection& c, const std::vector<std::int32_t>& documents,
                                 const std::vector<std::int32_t>& readers);

}  // namespace TOVSRelationship
