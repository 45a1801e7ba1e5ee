// Password hashes as the user table stores them: Argon2id strings made and checked by libsodium.
// Thread-safe; every function may be called from any thread.
#pragma once

#include <QString>

namespace security {

// A new Argon2id hash of the password (libsodium's interactive limits), as the self-describing
// text "$argon2id$v=19$m=...,t=...,p=...$salt$hash" of at most 128 characters. Raises
// com::Error (7, out of memory) when the machine cannot spare the memory the hash needs.
QString hashPassword(const QString& password);

// True when hash is a hash of this password. A text that is not a hash of ours never matches,
// so a plain-text password left in the table cannot be used to log on.
bool verifyPassword(const QString& hash, const QString& password);

// True when the text is a password hash of a kind that verifyPassword understands (an upgrade
// hashes every stored password that is not).
bool isPasswordHash(const QString& text);

// True when a stored hash was made with weaker limits than hashPassword uses now and should be
// replaced at the next successful log-on.
bool needsRehash(const QString& hash);

// The password that a new installation gives its first administrator until it is changed: the
// user's Id, as for every new user. Installations may set another one when they create a data
// database (setting "FirstAdministratorPassword", see the database creation).
inline constexpr const char* kDefaultFirstAdministratorPassword = "Admin";

}  // namespace security
