// The ProgID registry.
#include "platform/com/registry.h"

#include <map>
#include <mutex>

namespace com {
namespace {

struct Registry {
  std::mutex mutex;
  std::map<QString, std::pair<QString, Factory>> classes;  // lower-case ProgID -> (ProgID, factory)
};

Registry& registry() {
  // Made at the first call, so a static Registrar in another source file can register while the
  // library loads, whatever the order of initialisation.
  static Registry r;
  return r;
}

}  // namespace

void registerClass(const QString& progId, Factory factory) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.classes[progId.toLower()] = {progId, std::move(factory)};
}

void unregisterClass(const QString& progId) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  r.classes.erase(progId.toLower());
}

bool isRegistered(const QString& progId) {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  return r.classes.count(progId.toLower()) > 0;
}

QStringList registeredClasses() {
  auto& r = registry();
  std::lock_guard lock(r.mutex);
  QStringList out;
  // The order is that of the lower-case keys, but each name is given as it was registered.
  for (const auto& [key, entry] : r.classes) out << entry.first;
  return out;
}

std::unique_ptr<QObject> create(const QString& progId, Session& session) {
  Factory f;
  {
    // The factory is copied out and called after the lock is released: one that itself creates or
    // registers a class would otherwise block on this non-recursive mutex.
    auto& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.classes.find(progId.toLower());
    if (it != r.classes.end()) f = it->second.second;
  }
  // A ProgID registered with an empty factory ends here too.
  if (!f)
    throw Error(vb::CannotCreateObject, QStringLiteral("ActiveX component can't create object: %1").arg(progId));
  return f(session);
}

}  // namespace com
