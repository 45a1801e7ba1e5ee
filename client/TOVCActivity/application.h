// TOVCActivity.Application: the start page's task panel: counts of eight modules, the days of a
// month with something to do and the lists of one day, all computed by the TOVSActivity server,
// which reads this object's values (the session's, shared by every Application of it).
#pragma once

#include <QDateTime>
#include <QObject>
#include <optional>

#include "client/common/values.h"
#include "platform/ado/recordset.h"
#include "platform/com/object.h"
#include "server/TOVSActivity/daylist.h"

namespace TOVCActivity {

// The object has no data members of its own: each stored property goes through values() to the
// session. A value set on one Application is therefore seen by the next one made for that session,
// and the server reads the same values when a call passes it this object.
class Application : public com::Object {
  Q_OBJECT
  Q_PROPERTY(std::int16_t ObjectId READ ObjectId)
  Q_PROPERTY(bool Viewer READ Viewer WRITE setViewer)
  Q_PROPERTY(std::int32_t CurrentUser READ CurrentUser WRITE setCurrentUser)
  Q_PROPERTY(std::int16_t LanguageId READ LanguageId WRITE setLanguageId)
  Q_PROPERTY(bool HideAnniversaries READ HideAnniversaries WRITE setHideAnniversaries)
  Q_PROPERTY(bool HideBirthdays READ HideBirthdays WRITE setHideBirthdays)
  Q_PROPERTY(bool LogOperations READ LogOperations WRITE setLogOperations)
  Q_PROPERTY(bool SQLServer READ SQLServer WRITE setSQLServer)
  Q_PROPERTY(QString ToString READ ToString)
  Q_PROPERTY(QString CurrentUserId READ CurrentUserId WRITE setCurrentUserId)
  Q_PROPERTY(QString CurrentUserName READ CurrentUserName WRITE setCurrentUserName)
  Q_PROPERTY(QString CurrentDBName READ CurrentDBName WRITE setCurrentDBName)
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::int32_t ProgramFolder READ ProgramFolder WRITE setProgramFolder)

 public:
  // No value is set here, so making another object does not reset what the session already holds.
  explicit Application(com::Session& session, QObject* parent = nullptr) : com::Object(session, parent) {}

  // The eight counts take no arguments; what they depend on, such as the current user, has to be
  // set in the session's values before the call.
  Q_INVOKABLE std::int32_t GetNumberOfUsers();
  Q_INVOKABLE std::int32_t GetNumberOfRoles();
  Q_INVOKABLE std::int32_t GetNumberOfRequirements();
  Q_INVOKABLE std::int32_t GetNumberOfQualifications();
  Q_INVOKABLE std::int32_t GetNumberOfHandbooks();
  Q_INVOKABLE std::int32_t GetNumberOfRegistrations();
  Q_INVOKABLE std::int32_t GetNumberOfNews();
  Q_INVOKABLE std::int32_t GetNumberOfDocuments();

  std::int16_t ObjectId() const { return 76; }
  bool Viewer() const { return values().viewer(); }
  void setViewer(bool b) { values().setViewer(b); }
  // The user's number, kept apart from CurrentUserId, which is text such as "tu".
  std::int32_t CurrentUser() const { return values().currentUser(); }
  void setCurrentUser(std::int32_t n) { values().setCurrentUser(n); }
  // The property is 16 bits wide, so a stored language id above 32767 would not come through
  // intact.
  std::int16_t LanguageId() const { return static_cast<std::int16_t>(values().languageId()); }
  void setLanguageId(std::int16_t n) { values().setLanguageId(n); }
  // This switch is stored under a text key, not through an accessor of its own. Getter and setter
  // must spell the key alike, or a value that is set would not be read back.
  bool HideAnniversaries() const { return values().extra(QStringLiteral("HideAnniversaries")).toBool(); }
  void setHideAnniversaries(bool b) { values().setExtra(QStringLiteral("HideAnniversaries"), b); }
  // GetBirthDays tests this switch alone; HideAnniversaries has no effect on that list, nor this
  // one on the anniversaries.
  bool HideBirthdays() const { return values().extra(QStringLiteral("HideBirthdays")).toBool(); }
  void setHideBirthdays(bool b) { values().setExtra(QStringLiteral("HideBirthdays"), b); }
  bool LogOperations() const { return values().logOperations(); }
  void setLogOperations(bool b) { values().setLogOperations(b); }
  bool SQLServer() const { return values().sqlServer(); }
  void setSQLServer(bool b) { values().setSqlServer(b); }
  // Id "tu" and name "Test User" give "tu - Test User". The separator stays even when both are
  // empty.
  QString ToString() const { return CurrentUserId() + QStringLiteral(" - ") + CurrentUserName(); }
  QString CurrentUserId() const { return values().currentUserId(); }
  void setCurrentUserId(const QString& s) { values().setCurrentUserId(s); }
  QString CurrentUserName() const { return values().currentUserName(); }
  void setCurrentUserName(const QString& s) { values().setCurrentUserName(s); }
  // Stored by key like the two hide switches, so the key here must match the setter's.
  QString CurrentDBName() const { return values().extra(QStringLiteral("CurrentDBName")).toString(); }
  void setCurrentDBName(const QString& s) { values().setExtra(QStringLiteral("CurrentDBName"), s); }
  QString ConnectionString() const { return values().connectionString(); }
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  // Part of the interface; nothing reads it, so it keeps no value.
  std::int32_t ProgramFolder() const { return 0; }
  // The setter exists so that the property can be assigned: after setProgramFolder(5),
  // ProgramFolder still returns 0.
  void setProgramFolder(std::int32_t) {}

  // No switch governs this list or GetActions, so both call the server each time and return a
  // plain recordset, not an optional.
  Q_INVOKABLE ado::Recordset GetDocuments(const QDateTime& d);
  // Nothing, and no server call, while the switch hides them.
  Q_INVOKABLE std::optional<ado::Recordset> GetWorkAnniversaries(const QDateTime& d);
  Q_INVOKABLE std::optional<ado::Recordset> GetBirthDays(const QDateTime& d);
  Q_INVOKABLE ado::Recordset GetActions(const QDateTime& d);
  // Day offsets from dStart; {-1} when no day has an activity.
  Q_INVOKABLE TOVSActivity::DayList GetMonthActivities(const QDateTime& dStart, const QDateTime& dEnd);

 private:
  // A fresh accessor is built on each use, even for the setters, which work because the values
  // live with the session and not in the returned object. The component name is given in this one
  // place, so that all getters and setters address the same set of values.
  client::ClientValues values() const { return client::ClientValues(session(), QStringLiteral("TOVCActivity")); }
};

}  // namespace TOVCActivity
