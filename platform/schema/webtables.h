// The statements on the web viewer's own tables of the applications database (its sessions, the
// signing key and the failed log-ons) and on the change counters that tell the viewer what it
// kept is still right. Every value is bound.
#pragma once

#include <QDateTime>
#include <QString>
#include <optional>

#include "platform/com/variant.h"

namespace schema::websessions {

struct SessionRow {
  QString tokenHash;
  qint32 number = 0;
  QDateTime created;
  QDateTime lastSeen;
  qint32 userNo = 0;
  QString csrfToken;
  QString state;
  qint32 revision = 0;
};

std::optional<SessionRow> find(const QString& cs, const QString& hash);
std::optional<qint32> revision(const QString& cs, const QString& hash);
void insert(const QString& cs, const SessionRow& s);
void save(const QString& cs, const QString& hash, const QString& state, qint32 userNo, const QDateTime& lastSeen);
void touch(const QString& cs, const QString& hash, const QDateTime& lastSeen);
void remove(const QString& cs, const QString& hash);
qint64 removeExpired(const QString& cs, const QDateTime& idleBefore, const QDateTime& createdBefore);
// The lease of the row to `owner` until `until` when no lease holds it at `now`; false when none
// was taken, and then whether the row is there.
bool lease(const QString& cs, const QString& hash, const QString& owner, const QDateTime& now, const QDateTime& until);
bool exists(const QString& cs, const QString& hash);
void release(const QString& cs, const QString& hash, const QString& owner);
// The signing key as hex text ("" when there is none); adding one raises when another process
// added it first.
QString signingKey(const QString& cs);
void addSigningKey(const QString& cs, const QString& hex);
void addLogonFailure(const QString& cs, const QString& subject, const QDateTime& at);
qint64 logonFailuresSince(const QString& cs, const QString& subject, const QDateTime& since);
void removeLogonFailuresBefore(const QString& cs, const QDateTime& before);

}  // namespace schema::websessions

namespace schema::changecounters {

// All counters of a server's data database as "Name=Value,..." in one statement.
QString serverStatement();
// The same of SQLite files attached as main, appl and apps: the applications database's
// Settings alone; the data database's own rows with the application views and Settings; the
// system databases' views and Settings.
QString applicationsStatement();
QString dataFileStatement();
QString systemStatement();
// The counter that marks a session's write, moved on.
void moveSessionMark(const QString& dataConnection);
// The first ValidFrom of an approved document after `now` (blank when there is none).
com::Variant nextValidFrom(const QString& dataConnection, const QDateTime& now);

}  // namespace schema::changecounters
