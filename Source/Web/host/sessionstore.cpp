// The session rows and the failed log-ons, always through bound values.
#include "Source/Web/host/sessionstore.h"

#include <sodium.h>

#include <QHash>
#include <array>

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"

namespace web {

namespace {

ado::Connection open(const QString& cs) { return ado::Connection(cs); }

}  // namespace

SessionStore::SessionStore(QString connectionString) : cs_(std::move(connectionString)) {
  shared_ = ado::ConnectionInfo::parse(cs_).engine == ado::Engine::PostgreSQL;
}

void SessionStore::ensureTables() const { schema::ensureDatabase(schema::Kind::Applications, cs_); }

std::optional<StoredSession> SessionStore::find(const QString& hash) const {
  ado::Connection c = open(cs_);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT TokenHash, Number, Created, LastSeen, UserNo, CsrfToken, State, Revision "
                         "FROM TOVWebSession WHERE TokenHash = ?"),
          c, ado::adOpenForwardOnly, ado::adLockReadOnly, {hash});
  if (rs.Eof()) return std::nullopt;
  StoredSession s;
  s.tokenHash = hash;
  s.number = rs.value(QStringLiteral("Number")).toInt();
  s.created = rs.value(QStringLiteral("Created")).toDateTime();
  s.lastSeen = rs.value(QStringLiteral("LastSeen")).toDateTime();
  s.userNo = rs.value(QStringLiteral("UserNo")).toInt();
  s.csrfToken = rs.value(QStringLiteral("CsrfToken")).toString();
  s.state = rs.value(QStringLiteral("State")).toString();
  s.revision = rs.value(QStringLiteral("Revision")).toInt();
  return s;
}

std::optional<qint32> SessionStore::revision(const QString& hash) const {
  const com::Variant v =
      open(cs_).ExecuteScalar(QStringLiteral("SELECT Revision FROM TOVWebSession WHERE TokenHash = ?"), {hash});
  if (com::isEmpty(v) || com::isNull(v)) return std::nullopt;
  return v.toInt();
}

void SessionStore::insert(const StoredSession& s) const {
  open(cs_).Execute(QStringLiteral("INSERT INTO TOVWebSession (TokenHash, Number, Created, LastSeen, UserNo, CsrfToken, State) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                    {s.tokenHash, s.number, s.created, s.lastSeen, s.userNo, s.csrfToken, s.state});
}

void SessionStore::save(const QString& hash, const QString& state, qint32 userNo, const QDateTime& lastSeen) const {
  open(cs_).Execute(QStringLiteral("UPDATE TOVWebSession SET State = ?, UserNo = ?, LastSeen = ?, Revision = Revision + 1 "
                                   "WHERE TokenHash = ?"),
                    {state, userNo, lastSeen, hash});
}

void SessionStore::touch(const QString& hash, const QDateTime& lastSeen) const {
  open(cs_).Execute(QStringLiteral("UPDATE TOVWebSession SET LastSeen = ? WHERE TokenHash = ?"), {lastSeen, hash});
}

void SessionStore::remove(const QString& hash) const {
  open(cs_).Execute(QStringLiteral("DELETE FROM TOVWebSession WHERE TokenHash = ?"), {hash});
}

qint64 SessionStore::removeExpired(const QDateTime& idleBefore, const QDateTime& createdBefore) const {
  return open(cs_).Execute(QStringLiteral("DELETE FROM TOVWebSession WHERE LastSeen < ? OR Created < ?"),
                           {idleBefore, createdBefore});
}

SessionStore::Lease SessionStore::lease(const QString& hash, const QString& owner, const QDateTime& now,
                                        const QDateTime& until) const {
  ado::Connection c = open(cs_);
  const qint64 n = c.Execute(QStringLiteral("UPDATE TOVWebSession SET LeaseOwner = ?, LeaseUntil = ? "
                                            "WHERE TokenHash = ? AND (LeaseUntil IS NULL OR LeaseUntil < ?)"),
                             {owner, until, hash, now});
  if (n > 0) return Lease::Taken;
  const com::Variant left = c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebSession WHERE TokenHash = ?"), {hash});
  return left.toLongLong() > 0 ? Lease::Busy : Lease::Gone;
}

void SessionStore::release(const QString& hash, const QString& owner) const {
  open(cs_).Execute(QStringLiteral("UPDATE TOVWebSession SET LeaseOwner = NULL, LeaseUntil = NULL "
                                   "WHERE TokenHash = ? AND LeaseOwner = ?"),
                    {hash, owner});
}

QByteArray SessionStore::signingKey() const {
  const QString sql = QStringLiteral("SELECT KeyValue FROM TOVWebKey WHERE Name = 'signing'");
  ado::Connection c = open(cs_);
  QString stored = c.ExecuteScalar(sql).toString();
  if (stored.isEmpty()) {
    unsigned char bytes[32];
    randombytes_buf(bytes, sizeof bytes);
    try {
      c.Execute(QStringLiteral("INSERT INTO TOVWebKey (Name, KeyValue) VALUES ('signing', ?)"),
                {QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(bytes), sizeof bytes).toHex())});
    } catch (const com::Error&) {
      // Another process made it first: its key is the one.
    }
    stored = c.ExecuteScalar(sql).toString();
  }
  const QByteArray key = QByteArray::fromHex(stored.toLatin1());
  if (key.size() != 32) throw com::Error::object(5, QStringLiteral("The session store's signing key is damaged"));
  return key;
}

void SessionStore::addFailure(const QString& subject, const QDateTime& at) const {
  open(cs_).Execute(QStringLiteral("INSERT INTO TOVWebLogonFailure (Subject, FailedAt) VALUES (?, ?)"),
                    {subject.left(255), at});
}

qint64 SessionStore::failuresSince(const QString& subject, const QDateTime& since) const {
  return open(cs_)
      .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebLogonFailure WHERE Subject = ? AND FailedAt >= ?"),
                     {subject.left(255), since})
      .toLongLong();
}

void SessionStore::removeFailuresBefore(const QDateTime& before) const {
  open(cs_).Execute(QStringLiteral("DELETE FROM TOVWebLogonFailure WHERE FailedAt < ?"), {before});
}

QString newToken() {
  unsigned char bytes[32];
  randombytes_buf(bytes, sizeof bytes);
  char text[sodium_base64_ENCODED_LEN(sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING)];
  sodium_bin2base64(text, sizeof text, bytes, sizeof bytes, sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  return QString::fromLatin1(text);
}

namespace {
QString hashOf(const QString& token) {
  const QByteArray t = token.toUtf8();
  unsigned char hash[32];
  crypto_generichash(hash, sizeof hash, reinterpret_cast<const unsigned char*>(t.constData()),
                     static_cast<unsigned long long>(t.size()), nullptr, 0);
  return QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(hash), sizeof hash).toHex());
}
}  // namespace

QString tokenHash(const QString& token) {
  // Every request hashes its cookie's token, most of them one of a few that this thread has
  // hashed before: the last ones are kept, found by Qt's seeded hash and taken only when the
  // token itself is the same (compared in constant time, as a secret).
  struct Slot {
    std::size_t key = 0;
    QString token;
    QString hash;
  };
  thread_local std::array<Slot, 256> kept;
  const std::size_t key = qHash(token, QHashSeed::globalSeed());
  Slot& slot = kept[key % kept.size()];
  const auto bytes = static_cast<std::size_t>(token.size()) * sizeof(char16_t);
  if (slot.key == key && !slot.hash.isEmpty() && slot.token.size() == token.size() &&
      sodium_memcmp(slot.token.constData(), token.constData(), bytes) == 0)
    return slot.hash;
  slot = Slot{key, token, hashOf(token)};
  return slot.hash;
}

qint32 newSessionNumber() { return static_cast<qint32>(randombytes_uniform(0x7ffffffe)) + 1; }

}  // namespace web
