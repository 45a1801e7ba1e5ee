// The session rows and the failed log-ons, always through bound values.
#include "Source/Web/host/sessionstore.h"

#include <sodium.h>

#include <QHash>
#include <QtGlobal>
#include <array>

#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/webtables.h"

namespace web {

// Carries session and failed log-on rows between the web host and the database. The SessionStore
// methods pass the connection string to row functions and add what a single call does not give,
// such as the reason a lease failed and a signing key made on first use. The free functions draw
// tokens and session numbers from libsodium's random source and hash a token into the key of its
// row. The constructor settles once whether the store is shared, and no method changes a member
// afterwards.
SessionStore::SessionStore(QString connectionString) : cs_(std::move(connectionString)) {
  shared_ = ado::ConnectionInfo::parse(cs_).engine == ado::Engine::PostgreSQL;
}

void SessionStore::ensureTables() const { schema::ensureDatabase(schema::Kind::Applications, cs_); }

namespace rows = schema::websessions;

std::optional<StoredSession> SessionStore::find(const QString& hash) const {
  const std::optional<rows::SessionRow> r = rows::find(cs_, hash);
  if (!r) return std::nullopt;
  // Filled by position, so the order must follow the declaration of StoredSession. Swapping two
  // neighbours of one type, such as created and lastSeen, would still compile.
  return StoredSession{r->tokenHash, r->number, r->created, r->lastSeen, r->userNo, r->csrfToken, r->state, r->revision};
}

std::optional<qint32> SessionStore::revision(const QString& hash) const { return rows::revision(cs_, hash); }

void SessionStore::insert(const StoredSession& s) const {
  rows::insert(cs_, {s.tokenHash, s.number, s.created, s.lastSeen, s.userNo, s.csrfToken, s.state, s.revision});
}

void SessionStore::save(const QString& hash, const QString& state, qint32 userNo, const QDateTime& lastSeen) const {
  rows::save(cs_, hash, state, userNo, lastSeen);
}

void SessionStore::touch(const QString& hash, const QDateTime& lastSeen) const { rows::touch(cs_, hash, lastSeen); }

void SessionStore::remove(const QString& hash) const { rows::remove(cs_, hash); }

qint64 SessionStore::removeExpired(const QDateTime& idleBefore, const QDateTime& createdBefore) const {
  return rows::removeExpired(cs_, idleBefore, createdBefore);
}

SessionStore::Lease SessionStore::lease(const QString& hash, const QString& owner, const QDateTime& now,
                                        const QDateTime& until) const {
  // A failed lease does not say why, so a second query tells a held row from a deleted one. The
  // two are separate calls: a row released between them is still reported as Busy.
  if (rows::lease(cs_, hash, owner, now, until)) return Lease::Taken;
  return rows::exists(cs_, hash) ? Lease::Busy : Lease::Gone;
}

void SessionStore::release(const QString& hash, const QString& owner) const { rows::release(cs_, hash, owner); }

QByteArray SessionStore::signingKey() const {
  QString stored = rows::signingKey(cs_);
  if (stored.isEmpty()) {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    try {
      // The 32 bytes are stored as 64 hex digits, so the key passes through a text column
      // unchanged.
      rows::addSigningKey(cs_, QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex()));
    } catch (const com::Error& e) {
      // Another process made it first: its key is the one.
      qDebug("tovweb: the signing key was made by another process: %s", qPrintable(e.description()));
    }
    // Read again instead of using the bytes made above, so that processes racing on first use all
    // end with the stored key. If the insert failed for another reason and nothing is stored, the
    // text stays empty and the length check below throws.
    stored = rows::signingKey(cs_);
  }
  const QByteArray key = QByteArray::fromHex(stored.toLatin1());
  // fromHex skips characters that are not hex digits, so damaged text usually shows as a wrong
  // length.
  if (key.size() != 32) throw com::Error::object(5, QStringLiteral("The session store's signing key is damaged"));
  return key;
}

void SessionStore::addFailure(const QString& subject, const QDateTime& at) const { rows::addLogonFailure(cs_, subject, at); }

qint64 SessionStore::failuresSince(const QString& subject, const QDateTime& since) const {
  return rows::logonFailuresSince(cs_, subject, since);
}

void SessionStore::removeFailuresBefore(const QDateTime& before) const { rows::removeLogonFailuresBefore(cs_, before); }

QString newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  // 32 bytes need 43 characters without padding, and the macro counts the closing NUL too, which
  // makes 44. fromLatin1 below relies on that NUL to find the end.
  char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return QString::fromLatin1(text);
}

namespace {
QString hashOf(const QString& token) {
  const QByteArray t = token.toUtf8();
  unsigned char hash[32];
  // No key is used, so every process gets the same 64 hex digits for a token and finds the same
  // row.
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(t.constData()),
                     static_cast<unsigned long long>(t.size()), nullptr, 0);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}
}  // namespace

QString tokenHash(const QString& token) { return hashOf(token); }

QString tokenHash(const QString& token, TokenHashes& kept) {
  // Every request hashes its cookie's token, most of them one of a few that this thread has
  // hashed before: the last ones are kept, found by Qt's seeded hash and taken only when the
  // token itself is the same (compared in constant time, as a secret).
  const std::size_t key = qHash(token, QHashSeed::globalSeed());
  // Each key has just one slot, so a token that falls on a slot in use replaces its entry. That
  // costs a new hash later but never gives a wrong result.
  TokenHashes::Entry& slot = kept.entries[key % kept.entries.size()];
  const auto bytes = static_cast<std::size_t>(token.size()) * sizeof(char16_t);
  // The sizes must be equal before sodium_memcmp, which reads the given number of bytes from both
  // sides. The test for an empty hash keeps an unused slot from matching.
  if (slot.key == key && !slot.hash.isEmpty() && slot.token.size() == token.size() &&
      sodium_memcmp(slot.token.constData(), token.constData(), bytes) == 0)
    return slot.hash;
  slot = TokenHashes::Entry{key, token, hashOf(token)};
  return slot.hash;
}

// The bound is exclusive, so the draw is 0 to 2147483645 and the result 1 to 2147483646: never 0,
// and within qint32.
qint32 newSessionNumber() { return static_cast<qint32>(randombytes_uniform(0x7ffffffe)) + 1; }

}  // namespace web
