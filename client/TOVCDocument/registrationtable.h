// What the registration data table and its list views share inside the component: the field
// rows of a data structure, their array members and the refusal of a name.
#pragma once

#include <QString>
#include <cstdint>

#include "client/common/values.h"
#include "platform/ado/recordset.h"

namespace TOVCDocument::registration {

// The TOVField rows linked to the data structure (a link row whose field is gone reads all
// Null), in the order of the linked field numbers, on c.
ado::Recordset fieldRows(const ado::Connection& c, std::int32_t dataStructure);
// The members of array field `field` after its first, in ArrayIndex order, on c.
ado::Recordset arrayMembers(const ado::Connection& c, std::int32_t field);
// Whether the value is set and reads as b (Null and Empty are neither true nor false).
bool holds(const com::Variant& v, bool b);
// Raises 1002 with its text and the detail in brackets.
[[noreturn]] void refuse(const client::ClientValues& v, const QString& detail);

}  // namespace TOVCDocument::registration
