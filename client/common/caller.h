// Objects handed to a late-bound caller: a member that makes a new object returns it parented to
// the object that made it, which keeps it alive; the caller may delete it sooner.
#pragma once

#include <QObject>
#include <memory>

namespace client {

// Nothing stays nothing.
template <class T>
QObject* toCaller(std::unique_ptr<T> o, QObject* parent) {
  if (!o) return nullptr;
  o->QObject::setParent(parent);
  return o.release();
}

}  // namespace client
