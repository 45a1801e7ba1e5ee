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

void Session::setAll(const LogonValues& v) {
  std::lock_guard lock(mutex_);
  defaults_ = std::make_unique<LogonValues>(v);
  for (auto& [name, values] : components_) *values = v;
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
