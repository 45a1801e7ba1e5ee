// The log-in values of each component, shared by every object created within one session and
// by no object of another. The desktop client has one session; the web viewer one per web
// session. A session is used by one thread at a time (one request at a time).
#pragma once

#include <QString>
#include <QVariantMap>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

namespace com {

// What the user interface sets on a component's entry object before use.
// Session::setAll takes these field by field (session.cpp): a field added here goes there too.
struct LogonValues {
  QString connectionString;              // the data database
  QString applConnectionString;          // application settings and views (tovappl)
  QString databasesConnectionString;     // the catalogue of databases (tovdatabases)
  QString applicationsConnectionString;  // the application settings (tovapplications)
  QString dataPath;
  std::int32_t currentUserNumber = 0;
  QString currentUserId;
  QString currentUserName;
  std::int32_t languageId = 0;  // 0 Danish, 5000 English, ... 25000 Spanish
  bool logOperations = false;
  bool sqlServer = false;  // the server engine rather than the embedded file
  bool viewer = false;     // called from the web viewer
  QVariantMap extra;       // further module values of a component, by name
};

class Session {
 public:
  Session() = default;
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // The values of one component (by its library name, letter case ignored), created empty on
  // first use.
  LogonValues& values(const QString& component);
  // The values of a component if any object of it has been given some; null otherwise.
  const LogonValues* find(const QString& component) const;
  // Sets the same values on every component of the session (the user interface's log-in).
  void setAll(const LogonValues& v);
  // Sets the logged-on user on every component of the session, made or still to be made,
  // leaving their other values as they are (a server's log-on).
  void setUser(std::int32_t number, const QString& id, const QString& name);

  // Per-session state that a component keeps beside its values (its schemas, ...), under a key
  // of its own; made by `make` (returning std::shared_ptr<T>) on first use, kept for the session.
  template <typename T, typename Make>
  T& attachment(const QString& key, Make make) {
    std::lock_guard lock(mutex_);
    auto& slot = attachments_[key.toLower()];
    if (!slot) slot = make();
    return *static_cast<T*>(slot.get());
  }

 private:
  mutable std::mutex mutex_;
  std::map<QString, std::unique_ptr<LogonValues>> components_;
  std::unique_ptr<LogonValues> defaults_;
  std::map<QString, std::shared_ptr<void>> attachments_;
};

}  // namespace com
