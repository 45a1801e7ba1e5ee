// The business error codes of the servers, raised as vbObjectError plus the code without text:
// the client components turn a code into a text in the user's language.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/com/error.h"

namespace server::code {

inline constexpr std::int32_t InvalidValue = 1002;       // a value the server cannot accept
inline constexpr std::int32_t IdInUse = 1003;            // a row of the same folder already has this Id
inline constexpr std::int32_t RowDeleted = 1005;         // the row was deleted since the object was loaded
inline constexpr std::int32_t RowChanged = 1006;         // the row was changed since the object was loaded
inline constexpr std::int32_t HasSubfolders = 1007;      // the folder has subfolders
inline constexpr std::int32_t FolderNotEmpty = 1009;     // the folder holds objects
inline constexpr std::int32_t HasApprovedRows = 1010;    // an approved row of the document exists
inline constexpr std::int32_t ReferencedByApproved = 1011;  // approved or historic rows refer to it

// Raises vbObjectError + code. The description is empty for the codes the clients translate; a
// server that refuses bad input says what it refused.
[[noreturn]] inline void raise(std::int32_t c, const QString& description = {}) {
  throw com::Error::object(c, description);
}

}  // namespace server::code
