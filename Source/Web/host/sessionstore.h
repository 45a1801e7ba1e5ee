// Where the web sessions live between requests: the table TOVWebSession of the applications
// database, or of the database that the setting WebSessionStore names (PostgreSQL, where
// several tovweb processes share the sessions). A row holds the hash of the cookie's token,
// never the token; the session's values as JSON, never a password. Also the counts of failed
// log-ons (TOVWebLogonFailure) by which repeated guesses are slowed.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "Source/Web/host/worker.h"

namespace web {

struct StoredSession {
  QString tokenHash;
  qint32 number = 0;  // the session's id in the debug log
  QDateTime created;
  QDateTime lastSeen;
  qint32 userNo = 0;  // 0 while no user is logged on
  QString csrfToken;
  QString state;  // JSON of the Session variables
  qint32 revision = 0;  // grows with every write of the state
};

class SessionStore {
 public:
  explicit SessionStore(QString connectionString);

  const QString& connectionString() const { return cs_; }
  // A store that several processes share (PostgreSQL): each request leases its session.
  bool isShared() const { return shared_; }
  // Makes the store's tables where they are missing (a WebSessionStore of its own).
  void ensureTables() const;

  std::optional<StoredSession> find(const QString& tokenHash) const;
  // The row's revision; nothing when the row is gone.
  std::optional<qint32> revision(const QString& tokenHash) const;
  void insert(const StoredSession& s) const;
  void save(const QString& tokenHash, const QString& state, qint32 userNo, const QDateTime& lastSeen) const;
  void touch(const QString& tokenHash, const QDateTime& lastSeen) const;
  void remove(const QString& tokenHash) const;
  // Deletes the sessions idle since before idleBefore or made before createdBefore.
  qint64 removeExpired(const QDateTime& idleBefore, const QDateTime& createdBefore) const;

  enum class Lease { Taken, Busy, Gone };
  // Takes the session for one request until `until`, unless another request holds it.
  Lease lease(const QString& tokenHash, const QString& owner, const QDateTime& now, const QDateTime& until) const;
  void release(const QString& tokenHash, const QString& owner) const;

  // The key that signs what the host gives a visitor without a stored session (its cookie and
  // form token), the same for every process of the store: made on first use.
  QByteArray signingKey() const;

  void addFailure(const QString& subject, const QDateTime& at) const;
  qint64 failuresSince(const QString& subject, const QDateTime& since) const;
  void removeFailuresBefore(const QDateTime& before) const;

 private:
  QString cs_;
  bool shared_ = false;
};

// 32 random bytes as base64url: a cookie token or a form token.
QString newToken();
// The BLAKE2b hash of a token, as hex: the key under which its session is stored.
QString tokenHash(const QString& token);
// The same, taken from the thread's last ones when the token is among them (and kept there).
QString tokenHash(const QString& token, TokenHashes& kept);
// A random number from 1 to 2^31 - 1.
qint32 newSessionNumber();

}  // namespace web
