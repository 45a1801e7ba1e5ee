/*
 * Runs bound SQL on the session, key and failed log-on tables, and builds or runs statements on
 * the change counters. Each websessions function opens its own connection from the connection
 * string and runs one statement, so this code keeps no state between calls and whatever two
 * callers share lives in the rows. A session row is found by its token hash: insert creates it,
 * save and touch change it, and lease and release mark who holds it meanwhile. Most of
 * changecounters only returns SQL text for the caller to run, and the SQLite texts need the schema
 * names main, appl and apps attached first.
 */
#include "platform/schema/webtables.h"

#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

namespace schema::websessions {

namespace {
ado::Connection open(const QString& cs) { return ado::Connection(cs); }
}  // namespace

std::optional<SessionRow> find(const QString& cs, const QString& hash) {
  ado::Connection c = open(cs);
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT TokenHash, Number, Created, LastSeen, UserNo, CsrfToken, State, Revision "
                         "FROM TOVWebSession WHERE TokenHash = ?"),
          c, ado::adOpenForwardOnly, ado::adLockReadOnly, {hash});
  if (rs.Eof()) return std::nullopt;
  SessionRow s;
  // Taken from the argument, not from the TokenHash column that the statement also selects.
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

std::optional<qint32> revision(const QString& cs, const QString& hash) {
  const com::Variant v = open(cs).ExecuteScalar(QStringLiteral("SELECT Revision FROM TOVWebSession WHERE TokenHash = ?"), {hash});
  // No row and a NULL Revision both give nullopt, so neither can be mistaken for a stored revision
  // of 0.
  if (com::isEmpty(v) || com::isNull(v)) return std::nullopt;
  return v.toInt();
}

// s.revision is not written, so the table decides the first value. It must be a number, since NULL
// + 1 in save stays NULL.
void insert(const QString& cs, const SessionRow& s) {
  open(cs).Execute(QStringLiteral("INSERT INTO TOVWebSession (TokenHash, Number, Created, LastSeen, UserNo, CsrfToken, State) "
                                  "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                   {s.tokenHash, s.number, s.created, s.lastSeen, s.userNo, s.csrfToken, s.state});
}

// The database adds the 1 itself, so two saves that meet at revision 4 end at 6. Neither the lease
// nor an expected revision is tested here; a caller that needs exclusion takes the lease first.
void save(const QString& cs, const QString& hash, const QString& state, qint32 userNo, const QDateTime& lastSeen) {
  open(cs).Execute(QStringLiteral("UPDATE TOVWebSession SET State = ?, UserNo = ?, LastSeen = ?, Revision = Revision + 1 "
                                  "WHERE TokenHash = ?"),
                   {state, userNo, lastSeen, hash});
}

// Leaves Revision alone, so a copy of the session compared by revision stays current when only the
// time moves.
void touch(const QString& cs, const QString& hash, const QDateTime& lastSeen) {
  open(cs).Execute(QStringLiteral("UPDATE TOVWebSession SET LastSeen = ? WHERE TokenHash = ?"), {lastSeen, hash});
}

void remove(const QString& cs, const QString& hash) {
  open(cs).Execute(QStringLiteral("DELETE FROM TOVWebSession WHERE TokenHash = ?"), {hash});
}

// Passing either limit is enough to delete a row, and a time equal to its limit keeps it.
qint64 removeExpired(const QString& cs, const QDateTime& idleBefore, const QDateTime& createdBefore) {
  return open(cs).Execute(QStringLiteral("DELETE FROM TOVWebSession WHERE LastSeen < ? OR Created < ?"),
                          {idleBefore, createdBefore});
}

// Test and claim are one UPDATE, so two callers cannot both find the row free: the later one
// matches no row and gets false. A lease until 12:00:30 still holds at 12:00:30 and can be taken
// just after. The current owner is not treated differently, so it cannot extend a running lease.
bool lease(const QString& cs, const QString& hash, const QString& owner, const QDateTime& now, const QDateTime& until) {
  return open(cs).Execute(QStringLiteral("UPDATE TOVWebSession SET LeaseOwner = ?, LeaseUntil = ? "
                                         "WHERE TokenHash = ? AND (LeaseUntil IS NULL OR LeaseUntil < ?)"),
                          {owner, until, hash, now}) > 0;
}

bool exists(const QString& cs, const QString& hash) {
  return open(cs).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebSession WHERE TokenHash = ?"), {hash}).toLongLong() >
         0;
}

// Matching the owner keeps a late caller, whose lease ran out and was taken by another, from
// clearing the new one.
void release(const QString& cs, const QString& hash, const QString& owner) {
  open(cs).Execute(QStringLiteral("UPDATE TOVWebSession SET LeaseOwner = NULL, LeaseUntil = NULL "
                                  "WHERE TokenHash = ? AND LeaseOwner = ?"),
                   {hash, owner});
}

QString signingKey(const QString& cs) {
  return open(cs).ExecuteScalar(QStringLiteral("SELECT KeyValue FROM TOVWebKey WHERE Name = 'signing'")).toString();
}

void addSigningKey(const QString& cs, const QString& hex) {
  open(cs).Execute(QStringLiteral("INSERT INTO TOVWebKey (Name, KeyValue) VALUES ('signing', ?)"), {hex});
}

// The subject is cut to 255 characters here and in logonFailuresSince; both must cut alike, or a
// subject of 300 characters would be stored but never counted.
void addLogonFailure(const QString& cs, const QString& subject, const QDateTime& at) {
  open(cs).Execute(QStringLiteral("INSERT INTO TOVWebLogonFailure (Subject, FailedAt) VALUES (?, ?)"), {subject.left(255), at});
}

qint64 logonFailuresSince(const QString& cs, const QString& subject, const QDateTime& since) {
  return open(cs)
      .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebLogonFailure WHERE Subject = ? AND FailedAt >= ?"),
                     {subject.left(255), since})
      .toLongLong();
}

void removeLogonFailuresBefore(const QString& cs, const QDateTime& before) {
  open(cs).Execute(QStringLiteral("DELETE FROM TOVWebLogonFailure WHERE FailedAt < ?"), {before});
}

}  // namespace schema::websessions

namespace schema::changecounters {

namespace {
const QString kSettings = QStringLiteral("SELECT 'Settings' AS n, Value AS v FROM %1.TOVChangeCounter WHERE Name = 'Settings'");
// The Views counter is renamed to ApplViews so that it stays apart from a Views row that kOwn
// would report.
const QString kApplViews = QStringLiteral("SELECT 'ApplViews' AS n, Value AS v FROM %1.TOVChangeCounter WHERE Name = 'Views'");
// Joins the n and v columns of the inner query into text such as "Settings=12,ApplViews=7";
// without rows the result is NULL.
const QString kJoined = QStringLiteral("SELECT group_concat(n || '=' || v, ',') FROM (%1)");
const QString kOwn = QStringLiteral("SELECT Name AS n, Value AS v FROM main.TOVChangeCounter");
}  // namespace

QString serverStatement() { return QStringLiteral("SELECT string_agg(Name || '=' || Value, ',') FROM TOVChangeCounter"); }

QString applicationsStatement() { return kJoined.arg(kSettings.arg(QStringLiteral("main"))); }

QString dataFileStatement() {
  return kJoined.arg(kOwn + QStringLiteral(" UNION ALL ") + kApplViews.arg(QStringLiteral("appl")) +
                     QStringLiteral(" UNION ALL ") + kSettings.arg(QStringLiteral("apps")));
}

QString systemStatement() {
  return kJoined.arg(kApplViews.arg(QStringLiteral("main")) + QStringLiteral(" UNION ALL ") +
                     kSettings.arg(QStringLiteral("apps")));
}

// Only an existing Sessions row is moved; none is added when it is missing.
void moveSessionMark(const QString& dataConnection) {
  ado::Connection(dataConnection).Execute(QStringLiteral("UPDATE TOVChangeCounter SET Value = Value + 1 WHERE Name = 'Sessions'"));
}

com::Variant nextValidFrom(const QString& dataConnection, const QDateTime& now) {
  return ado::Connection(dataConnection)
      .ExecuteScalar(QStringLiteral("SELECT MIN(ValidFrom) FROM TOVDocument WHERE Stage = 2 AND ValidFrom > ?"), {now});
}

}  // namespace schema::changecounters
