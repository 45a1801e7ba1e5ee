// Hooks for the tests of password hashing's callers: a hashing failure on demand, and a hash
// made with the weaker limits of an older release.
#pragma once

#include <QString>

namespace security::testhooks {

// While on, hashPassword raises its out-of-memory error (com::Error 7), on every thread.
void setHashingFails(bool on);

// A valid hash of the password made with libsodium's smallest limits, which needsRehash reports.
QString weakHash(const QString& password);

}  // namespace security::testhooks
