// The business error codes of the servers, raised as vbObjectError plus the code without text
// (the client components turn a code into a text in the user's language), and the two ways a
// server raises a failure again.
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
inline constexpr std::int32_t AlreadyExists = 1008;      // a user twice in one group
inline constexpr std::int32_t FolderNotEmpty = 1009;     // the folder holds objects
inline constexpr std::int32_t HasApprovedRows = 1010;    // an approved row of the document exists
inline constexpr std::int32_t ReferencedByApproved = 1011;  // approved or historic rows refer to it
inline constexpr std::int32_t AdministratorFolder = 1024;  // the administrators' group cannot go
inline constexpr std::int32_t LastAdministrator = 1025;    // an administrators' group keeps a member
inline constexpr std::int32_t FormerEmployee = 1026;
inline constexpr std::int32_t WrongPassword = 1027;
inline constexpr std::int32_t NoSuchUser = 1028;
inline constexpr std::int32_t CurrentDatabase = 1030;
inline constexpr std::int32_t SystemDatabase = 1031;
inline constexpr std::int32_t RightAboveParent = 1032;
inline constexpr std::int32_t RightBelowChild = 1033;
inline constexpr std::int32_t LastUser = 1034;      // no current employee could log on
inline constexpr std::int32_t NotOwnRow = 1051;     // only an administrator signs another approver's row
inline constexpr std::int32_t TesterFolder = 1059;  // the registration testers' group cannot go
inline constexpr std::int32_t NotEveryApprover = 1063;  // advanced approval: an approver has not approved yet
inline constexpr std::int32_t OnlyDraftsRemoveFiles = 1016;  // the file of a row that is no draft stays
inline constexpr std::int32_t ApprovedFile = 1065;  // an approved, valid or historic row keeps its file
inline constexpr std::int32_t OnlyDraftsApproved = 1066;  // an approved, valid or historic row is not approved again

// Raises vbObjectError + code. The description is empty for the codes the clients translate; a
// server that refuses bad input says what it refused.
[[noreturn]] inline void raise(std::int32_t c, const QString& description = {}) {
  throw com::Error::object(c, description);
}

// Whether e is vbObjectError + c.
inline bool is(const com::Error& e, std::int32_t c) { return e.isObjectError() && e.code() == c; }

}  // namespace server::code

namespace server {

// A failure inside a save, raised again with 0x80040000 taken off its number, so that an engine
// error 0x80040000 + n reaches the client as n (3631 for a duplicate key).
[[noreturn]] inline void raisePlain(const com::Error& e) { throw e.plain(); }

// Input that the server refuses before it touches anything (a path-like name, a text that is no
// accepted condition): 1002 with a description that says what was refused.
[[noreturn]] inline void refuseInput(const QString& description) { code::raise(code::InvalidValue, description); }

}  // namespace server
