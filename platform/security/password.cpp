// Argon2id through libsodium's crypto_pwhash_str family.
#include "platform/security/password.h"

#include <sodium.h>

#include <QByteArray>
#include <atomic>
#include <mutex>

#include "platform/com/error.h"
#include "platform/security/testhooks.h"

namespace security {
namespace {

// When the initialisation throws, call_once leaves the flag unset and the next call tries again.
// sodium_init gives 1 when it was already done, so only a negative result is a failure.
void ensureSodium() {
  static std::once_flag once;
  std::call_once(once, [] {
    if (sodium_init() < 0) throw com::Error(7, QStringLiteral("The password library could not be initialised"), QStringLiteral("security"));
  });
}

// Used both for new hashes and by needsRehash. Changing a limit makes stored hashes ask for
// replacement, yet they still verify, because each hash carries its own limits.
constexpr unsigned long long kOpsLimit = crypto_pwhash_OPSLIMIT_INTERACTIVE;
constexpr size_t kMemLimit = crypto_pwhash_MEMLIMIT_INTERACTIVE;

std::atomic<bool> gHashingFails{false};

QString hashWith(const QString& password, unsigned long long opsLimit, size_t memLimit) {
  ensureSodium();
  const QByteArray utf8 = password.toUtf8();
  char out[crypto_pwhash_STRBYTES];
  if (gHashingFails.load() ||
      crypto_pwhash_str_alg(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()), opsLimit, memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0)
    throw com::Error(7, QStringLiteral("Out of memory while hashing a password"), QStringLiteral("security"));
  return QString::fromLatin1(out);
}

}  // namespace

QString hashPassword(const QString& password) { return hashWith(password, kOpsLimit, kMemLimit); }

// Looks at prefix and length only; the size includes the terminating zero, so 127 characters is
// the longest text accepted. Whether the rest is well formed is left to libsodium.
bool isPasswordHash(const QString& text) {
  return text.startsWith(QLatin1String(crypto_pwhash_argon2id_STRPREFIX)) && text.size() < crypto_pwhash_STRBYTES;
}

bool verifyPassword(const QString& hash, const QString& password) {
  if (!isPasswordHash(hash)) return false;
  ensureSodium();
  const QByteArray h = hash.toLatin1();
  // Must be the same encoding as in hashWith, or passwords with letters outside ASCII would stop
  // matching.
  const QByteArray utf8 = password.toUtf8();
  return crypto_pwhash_str_verify(h.constData(), utf8.constData(), static_cast<unsigned long long>(utf8.size())) == 0;
}

bool needsRehash(const QString& hash) {
  if (!isPasswordHash(hash)) return true;
  ensureSodium();
  const QByteArray h = hash.toLatin1();
  // libsodium answers 1 for differing limits and -1 for a malformed hash; both count as needing a
  // new one.
  return crypto_pwhash_str_needs_rehash(h.constData(), kOpsLimit, kMemLimit) != 0;
}

namespace testhooks {

void setHashingFails(bool on) { gHashingFails.store(on); }

QString weakHash(const QString& password) {
  return hashWith(password, crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN);
}

}  // namespace testhooks

}  // namespace security
