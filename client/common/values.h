// The log-in values of one client component, kept in the session: every object of the component
// in that session reads and writes the same values at the moment of each call, and objects of
// another session never see them.
#pragma once

#include <QString>
#include <QVariant>
#include <cstdint>

#include "platform/com/session.h"

namespace client {

class ClientValues {
 public:
  ClientValues(com::Session& session, const QString& component)
      : session_(&session), values_(&session.values(component)), component_(component) {}

  com::Session& session() const { return *session_; }
  const QString& component() const { return component_; }

  QString connectionString() const { return values_->connectionString; }
  void setConnectionString(const QString& s) const { values_->connectionString = s; }
  QString appConnectionString() const { return values_->applConnectionString; }
  void setAppConnectionString(const QString& s) const { values_->applConnectionString = s; }
  QString databasesConnectionString() const { return values_->databasesConnectionString; }
  void setDatabasesConnectionString(const QString& s) const { values_->databasesConnectionString = s; }
  QString applicationsConnectionString() const { return values_->applicationsConnectionString; }
  void setApplicationsConnectionString(const QString& s) const { values_->applicationsConnectionString = s; }
  // DocumentPath, which callers also set as Documentpath.
  QString documentPath() const { return values_->dataPath; }
  void setDocumentPath(const QString& s) const { values_->dataPath = s; }
  std::int32_t currentUser() const { return values_->currentUserNumber; }
  void setCurrentUser(std::int32_t n) const { values_->currentUserNumber = n; }
  QString currentUserId() const { return values_->currentUserId; }
  void setCurrentUserId(const QString& s) const { values_->currentUserId = s; }
  QString currentUserName() const { return values_->currentUserName; }
  void setCurrentUserName(const QString& s) const { values_->currentUserName = s; }
  // The language offset of the texts; changed only through its let.
  std::int32_t languageId() const { return values_->languageId; }
  void setLanguageId(std::int32_t n) const { values_->languageId = n; }
  bool logOperations() const { return values_->logOperations; }
  void setLogOperations(bool b) const { values_->logOperations = b; }
  bool sqlServer() const { return values_->sqlServer; }
  void setSqlServer(bool b) const { values_->sqlServer = b; }
  bool viewer() const { return values_->viewer; }
  void setViewer(bool b) const { values_->viewer = b; }

  // A module value of this component (AdvancedApproval, HideBirthdays, ...) under its design
  // name; Empty until set.
  QVariant extra(const QString& name) const { return values_->extra.value(name); }
  void setExtra(const QString& name, const QVariant& v) const { values_->extra.insert(name, v); }

 private:
  com::Session* session_;
  com::LogonValues* values_;
  QString component_;
};

namespace policy {
// The connection a component's records and folders live on: the data database unless the
// policy names another (P::connection(values)).
template <class P>
QString connection(const ClientValues& v) {
  if constexpr (requires { P::connection(v); })
    return P::connection(v);
  else
    return v.connectionString();
}
}  // namespace policy

}  // namespace client
