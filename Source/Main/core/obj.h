// A business object reached late-bound: the object made by ProgID in the process's session and
// its members by name, as the windows use them. No window includes a component's header.
#pragma once

#include <QObject>
#include <QString>
#include <QStringView>
#include <QVariantList>
#include <memory>

#include "platform/com/dispatch.h"
#include "platform/com/registry.h"

namespace TOV {

class Obj {
 public:
  Obj() = default;
  explicit Obj(std::shared_ptr<QObject> o) : o_(std::move(o)) {}
  // Made by ProgID in the process's session; raises 429 for a ProgID no component registers.
  static Obj create(const QString& progId);
  // An object that something else owns and keeps alive while this one is used (a listed
  // collection's item); nothing for no object.
  static Obj borrowed(QObject* o) { return o ? Obj(std::shared_ptr<QObject>(std::shared_ptr<QObject>(), o)) : Obj(); }

  bool isNothing() const { return !o_; }
  QObject* get() const { return o_.get(); }
  com::Variant get(const QString& name) const { return get(QStringView(name)); }
  void put(const QString& name, const com::Variant& v) const { put(QStringView(name), v); }
  com::Variant call(const QString& name, const QVariantList& args = {}) const { return call(QStringView(name), args); }
  // The same by the constants of the components' member headers.
  com::Variant get(QStringView name) const { return com::get(o_.get(), name); }
  void put(QStringView name, const com::Variant& v) const { com::put(o_.get(), name, v); }
  com::Variant call(QStringView name, const QVariantList& args = {}) const { return com::call(o_.get(), name, args); }
  // An object this one returned and owns (a collection's item, a bag's property): it keeps this
  // object alive as long as it is held. Nothing when the value holds no object.
  Obj owned(const com::Variant& v) const {
    QObject* child = com::toObject(v);
    return child ? Obj(std::shared_ptr<QObject>(o_, child)) : Obj();
  }

 private:
  std::shared_ptr<QObject> o_;
};

}  // namespace TOV
