// The ProgID registry: components register a factory for each creatable class at load, and
// callers create objects by ProgID within a session. ProgIDs match without regard to case.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/com/error.h"
#include "platform/com/session.h"

namespace com {

using Factory = std::function<std::unique_ptr<QObject>(Session&)>;

// Registers (or replaces, as a test's stand-in does) the factory of a ProgID.
void registerClass(const QString& progId, Factory factory);
void unregisterClass(const QString& progId);
bool isRegistered(const QString& progId);
QStringList registeredClasses();

// Creates an object of the ProgID's class in the session; raises 429 naming the ProgID when
// no component has registered it.
std::unique_ptr<QObject> create(const QString& progId, Session& session);

// Creates and casts; raises 13 when the object is not a T.
template <typename T>
std::unique_ptr<T> createAs(const QString& progId, Session& session) {
  auto o = create(progId, session);
  T* t = qobject_cast<T*>(o.get());
  if (!t) throw Error::runtime(vb::TypeMismatch, QStringLiteral("%1 is not of the expected class").arg(progId));
  o.release();
  return std::unique_ptr<T>(t);
}

// Registers a class whose constructor takes the session, or takes nothing.
template <typename T>
struct Registrar {
  explicit Registrar(const char* progId) {
    registerClass(QString::fromLatin1(progId), [](Session& s) -> std::unique_ptr<QObject> {
      if constexpr (std::is_constructible_v<T, Session&>)
        return std::make_unique<T>(s);
      else
        return std::make_unique<T>();
    });
  }
};

}  // namespace com

#define COM_CONCAT_(a, b) a##b
#define COM_CONCAT(a, b) COM_CONCAT_(a, b)
// COM_REGISTER_CLASS("TOVSDocument.Document", TOVSDocument::Document) in a source file of the
// component registers the class when the library loads.
#define COM_REGISTER_CLASS(progId, Class) \
  static const ::com::Registrar<Class> COM_CONCAT(comRegistrar_, __LINE__)(progId)
