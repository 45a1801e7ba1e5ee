// Which component and session a business object belongs to.
#include "platform/com/object.h"

#include <QMetaObject>

namespace com {

QString componentOf(const QObject* o) {
  if (!o) return {};
  const QString name = QString::fromLatin1(o->metaObject()->className());
  const qsizetype end = name.indexOf(QLatin1String("::"));
  return end < 0 ? QString() : name.left(end);
}

Session* sessionOf(const QObject* o) {
  const auto* object = qobject_cast<const Object*>(o);
  return object ? &object->session() : nullptr;
}

}  // namespace com
