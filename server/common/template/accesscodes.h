// The business codes of the users, access and catalogue servers, beside the common ones of
// server/common/codes.h, and the two ways a server raises a failure again.
#pragma once

#include <QString>
#include <cstdint>

#include "platform/com/error.h"
#include "server/common/codes.h"

namespace server::code {

inline constexpr std::int32_t AlreadyExists = 1008;        // a user twice in one group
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
inline constexpr std::int32_t TesterFolder = 1059;  // the registration testers' group cannot go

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
