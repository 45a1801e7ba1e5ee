// The password rules of the user save and of the log-on. The column holds an Argon2id hash;
// what the client's bag carries in PassWord is a new password typed by the user (every list
// and recordset hands the column out blank), so a blank value leaves the stored one alone,
// unless the object says that the password was let blank (PassWordChanged): that clears it.
#pragma once

#include <QString>

#include "platform/com/variant.h"
#include "server/common/template/save.h"

namespace TOVSUser {

// The bag's PassWord item during a save: a value that is not blank and is not the stored
// password becomes the stored hash; a blank one empties the column when the object's
// PassWordChanged is true. Either change makes the password date (the bag item "PasswordDate"
// and the row) now.
void applyPassword(server::SaveContext& ctx, const com::Variant& value);
// A new user's first password: the user's Id, whatever the bag held.
void setFirstPassword(server::SaveContext& ctx);
// Whether a typed password opens a stored one: an empty password opens a Null or empty stored
// password; otherwise the hash must verify.
bool passwordMatches(const com::Variant& stored, const QString& typed);
// After a successful log-on: a stored hash made with weaker limits than hashes are made with now
// becomes a new hash of the typed password. The password date stays (the password is the same),
// and a password changed meanwhile is left alone.
void rehashIfOld(const QString& connectionString, const com::Variant& seqNumber, const com::Variant& stored,
                 const QString& typed);

}  // namespace TOVSUser
