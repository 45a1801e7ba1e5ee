// The session context of the log-in values.
#include "platform/com/session.h"

namespace com {

LogonValues& Session::values(const QString& component) {
  std::lock_guard lock(mutex_);
  auto& slot = components_[component.toLower()];
  if (!slot) slot = defaults_ ? std::make_unique<LogonValues>(*defaults_) : std::make_unique<LogonValues>();
  return *slot;
}

const LogonValues* Session::find(const QString& component) const {
  std::lock_guard lock(mutex_);
  auto it = components_.find(component.toLower());
  return it == components_.end() ? nullptr : it->second.get();
}

namespace {

// `from` into `to`, each text taken only when `to` does not hold it already: the web viewer sets
// the same values before every request, most of them texts that all its sessions share, and
// taking one again moves its shared count (a write to memory that every thread reads).
void take(QString& to, const QString& from) {
  if (!(to.isSharedWith(from) && to.constData() == from.constData() && to.size() == from.size())) to = from;
}

// The fields of LogonValues as they stand: one added there changes its size, and take() below
// must take it too.
struct TakenFields {
  QString connection, appl, databases, applications, dataPath;
  std::int32_t userNumber;
  QString userId, userName;
  std::int32_t language;
  bool logOperations, sqlServer, viewer;
  QVariantMap extra;
};
static_assert(sizeof(LogonValues) == sizeof(TakenFields), "a field of LogonValues that take() does not take");

void take(LogonValues& to, const LogonValues& from) {
  take(to.connectionString, from.connectionString);
  take(to.applConnectionString, from.applConnectionString);
  take(to.databasesConnectionString, from.databasesConnectionString);
  take(to.applicationsConnectionString, from.applicationsConnectionString);
  take(to.dataPath, from.dataPath);
  to.currentUserNumber = from.currentUserNumber;
  take(to.currentUserId, from.currentUserId);
  take(to.currentUserName, from.currentUserName);
  to.languageId = from.languageId;
  to.logOperations = from.logOperations;
  to.sqlServer = from.sqlServer;
  to.viewer = from.viewer;
  to.extra = from.extra;
}

}  // namespace

void Session::setAll(const LogonValues& v) {
  std::lock_guard lock(mutex_);
  if (defaults_) take(*defaults_, v);
  else defaults_ = std::make_unique<LogonValues>(v);
  for (auto& [name, values] : components_) take(*values, v);
}

void Session::setUser(std::int32_t number, const QString& id, const QString& name) {
  std::lock_guard lock(mutex_);
  if (!defaults_) defaults_ = std::make_unique<LogonValues>();
  const auto set = [&](LogonValues& v) {
    v.currentUserNumber = number;
    v.currentUserId = id;
    v.currentUserName = name;
  };
  set(*defaults_);
  for (auto& [component, v] : components_) set(*v);
}

}  // namespace com
