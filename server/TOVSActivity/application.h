// TOVSActivity.Application: the start page's counts, the days of a calendar page that carry an
// activity of the current user, and the lists of one day. Reads the client's entry object `o`
// (ConnectionString, LanguageId, HideBirthdays, HideAnniversaries; the user is its session's, or
// CurrentUser for an object without one); writes nothing. Documents are marked and listed only
// from folders the user may read among the valid documents.
#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>
#include <cstdint>

#include "server/TOVSActivity/daylist.h"
#include "platform/ado/recordset.h"

namespace TOVSActivity {


class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  std::int32_t GetNumberOfNews(QObject* o);        // in the user's language
  std::int32_t GetNumberOfHandbooks(QObject* o);   // handbook folders at the top of the tree
  std::int32_t GetNumberOfDocuments(QObject* o);   // valid documents
  std::int32_t GetNumberOfRegistrations(QObject* o);  // valid registration forms
  std::int32_t GetNumberOfRoles(QObject* o);
  std::int32_t GetNumberOfQualifications(QObject* o);
  std::int32_t GetNumberOfRequirements(QObject* o);
  std::int32_t GetNumberOfUsers(QObject* o);

  // The offsets from dStart of the days up to dEnd (both included) with one of the user's
  // actions, a birthday, a work anniversary or a document becoming valid, each once, in that
  // order; {-1} when there is none.
  DayList GetMonthActivities(QObject* o, const QDateTime& dStart, const QDateTime& dEnd);

  // The users whose hire or birth date falls on the month and day of d (never a password).
  ado::Recordset GetWorkAnniversaries(QObject* o, const QDateTime& d);
  ado::Recordset GetBirthDays(QObject* o, const QDateTime& d);
  // The approved documents whose ValidFrom is d in folders the user may read, and the user's
  // actions whose ActionDate is d.
  ado::Recordset GetDocuments(QObject* o, const QDateTime& d);
  ado::Recordset GetActions(QObject* o, const QDateTime& d);

  // Appends sText as one line to the trace file sFileName (a bare file name) in the folder of
  // traces; a name with a path in it is refused.
  void DebugCreateFile(const QString& sText, const QString& sFileName = QStringLiteral("jxdump.log"));
};

}  // namespace TOVSActivity
