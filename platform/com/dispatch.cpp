// Late binding over Qt's meta-object system.
#include "platform/com/dispatch.h"

#include <algorithm>

#include <QHash>
#include <QMetaMethod>
#include <QMetaProperty>
#include <QSequentialIterable>
#include <utility>
#include <vector>

#include "platform/com/error.h"

namespace com {
namespace {

bool sameName(QLatin1StringView member, QStringView name, Match m) {
  return name.compare(member, m == Match::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0;
}

// A hash of the name folded to one case, as the case-insensitive comparison folds it.
std::size_t foldedHash(QStringView s) {
  std::size_t h = 1469598103934665603ull;
  for (const QChar c : s) h = (h ^ c.toCaseFolded().unicode()) * 1099511628211ull;
  return h;
}

// The members of a class by the folded hash of their names, in the meta-object's order: a
// late-bound call looks at the few members of its name instead of all of them. Meta-objects
// live as long as the program, so the index of each is made once (per thread, without locks).
struct Members {
  QHash<std::size_t, std::vector<int>> properties;
  QHash<std::size_t, std::vector<int>> methods;  // the public methods and slots
  QHash<int, QList<QLatin1StringView>> aliases;  // the other names of a method, by its index
};

// A class names a method by a second name with Q_CLASSINFO("com.alias:Name", "method"), for a
// member that C++ cannot name so (a method named as its own class).
constexpr QLatin1StringView kAliasPrefix("com.alias:");

const Members& members(const QMetaObject* mo) {
  thread_local QHash<const QMetaObject*, Members> cache;
  auto it = cache.find(mo);
  if (it != cache.end()) return *it;
  Members m;
  for (int i = 0; i < mo->propertyCount(); ++i)
    m.properties[foldedHash(QString::fromLatin1(mo->property(i).name()))].push_back(i);
  for (int i = 0; i < mo->methodCount(); ++i) {
    const QMetaMethod mm = mo->method(i);
    if (mm.access() != QMetaMethod::Public) continue;
    if (mm.methodType() != QMetaMethod::Method && mm.methodType() != QMetaMethod::Slot) continue;
    m.methods[foldedHash(QString::fromLatin1(mm.name()))].push_back(i);
  }
  for (int c = 0; c < mo->classInfoCount(); ++c) {
    const QLatin1StringView key(mo->classInfo(c).name());
    if (!key.startsWith(kAliasPrefix)) continue;
    const QLatin1StringView alias = key.sliced(kAliasPrefix.size());
    const QByteArray target(mo->classInfo(c).value());
    for (int i = 0; i < mo->methodCount(); ++i) {
      const QMetaMethod mm = mo->method(i);
      if (mm.access() != QMetaMethod::Public || mm.name() != target) continue;
      m.methods[foldedHash(QString(alias))].push_back(i);
      m.aliases[i].push_back(alias);
    }
  }
  return *cache.insert(mo, std::move(m));
}

const std::vector<int>* candidates(const QHash<std::size_t, std::vector<int>>& index, QStringView name) {
  const auto it = index.constFind(foldedHash(name));
  return it == index.constEnd() ? nullptr : &*it;
}

[[noreturn]] void notSupported(const QObject* o, QStringView name) {
  throw Error(vb::NotSupported,
              QStringLiteral("Object doesn't support this property or method: %1.%2")
                  .arg(QString::fromLatin1(o ? o->metaObject()->className() : "Nothing"), name.toString()));
}

void checkObject(const QObject* o, QStringView name) {
  if (!o) throw Error(91, QStringLiteral("Object variable not set (%1)").arg(name.toString()));
}

// A class that declares a property of its base again (to make it writable, say) overrides it, as
// in Qt's own look-up: the most derived declaration wins.
int findProperty(const QMetaObject* mo, QStringView name, Match m) {
  if (const std::vector<int>* found = candidates(members(mo).properties, name))
    for (auto i = found->rbegin(); i != found->rend(); ++i)
      if (sameName(QLatin1StringView(mo->property(*i).name()), name, m)) return *i;
  return -1;
}

QByteArray findDynamic(const QObject* o, QStringView name, Match m) {
  for (const QByteArray& n : o->dynamicPropertyNames()) {
    if (name.compare(QString::fromUtf8(n), m == Match::Exact ? Qt::CaseSensitive : Qt::CaseInsensitive) == 0) return n;
  }
  return {};
}

std::vector<QMetaMethod> findMethods(const QMetaObject* mo, QStringView name, Match m) {
  std::vector<QMetaMethod> out;
  const Members& all = members(mo);
  const auto named = [&](int i, const QMetaMethod& mm) {
    if (sameName(QLatin1StringView(mm.name()), name, m)) return true;
    for (const QLatin1StringView alias : all.aliases.value(i))
      if (sameName(alias, name, m)) return true;
    return false;
  };
  if (const std::vector<int>* found = candidates(all.methods, name))
    for (int i : *found) {
      const QMetaMethod mm = mo->method(i);
      if (named(i, mm) && std::find(out.begin(), out.end(), mm) == out.end()) out.push_back(mm);
    }
  return out;
}

// The type of a parameter. A reference parameter (VB's ByRef) has no meta-type of its own: it
// is known by the type it refers to, and the value it receives goes back to the caller.
struct Parameter {
  QMetaType type;
  bool byRef = false;
};

Parameter parameterOf(const QMetaMethod& mm, int i) {
  const QMetaType t = mm.parameterMetaType(i);
  if (t.isValid()) return {t, false};
  QByteArray name = mm.parameterTypeName(i);
  if (!name.endsWith('&')) return {t, false};
  name.chop(1);
  // The fixed-width names the components use are aliases that the type registry does not know.
  static const std::pair<const char*, const char*> aliases[] = {
      {"std::int32_t", "int"}, {"std::int16_t", "short"}, {"std::uint8_t", "uchar"},
      {"std::int64_t", "qlonglong"}, {"std::uint32_t", "uint"}, {"std::uint16_t", "ushort"}};
  for (const auto& [alias, type] : aliases)
    if (name == alias) name = type;
  return {QMetaType::fromName(name), true};
}

// A VB array (a list of Variants) for a parameter that is a list of one element type, element by
// element; false when the parameter is no list or an element cannot become its type.
bool convertList(QVariant& v, QMetaType target) {
  if (v.metaType().id() != QMetaType::QVariantList ||
      !QMetaType::canView(target, QMetaType::fromType<QSequentialIterable>()))
    return false;
  QVariant out(target);
  QSequentialIterable list = out.view<QSequentialIterable>();
  const QMetaType element = list.metaContainer().valueMetaType();
  for (QVariant e : v.toList()) {
    if (e.metaType() != element && !e.convert(element)) return false;
    list.addValue(e);
  }
  v = std::move(out);
  return true;
}

// Turns the caller's arguments into values of the method's parameter types; false if the
// method cannot take them.
bool prepareArguments(const QMetaMethod& mm, const QVariantList& args, std::vector<QVariant>& out, bool& typeMismatch) {
  const int n = mm.parameterCount();
  if (static_cast<int>(args.size()) > n) return false;
  // Only Variant parameters passed by value may be left out, as VB's Optional ones.
  for (int i = static_cast<int>(args.size()); i < n; ++i)
    if (mm.parameterMetaType(i).id() != QMetaType::QVariant) return false;
  out.clear();
  for (int i = 0; i < n; ++i) {
    const Parameter p = parameterOf(mm, i);
    if (!p.type.isValid()) {
      typeMismatch = i < static_cast<int>(args.size());
      return false;
    }
    if (i >= static_cast<int>(args.size())) {
      out.emplace_back();
      continue;
    }
    if (p.type.id() == QMetaType::QVariant) {
      out.push_back(args[i]);
      continue;
    }
    QVariant v = args[i];
    if (v.metaType() != p.type && !convertList(v, p.type)) {
      if (!v.isValid() || !v.canConvert(p.type) || !v.convert(p.type)) {
        typeMismatch = true;
        return false;
      }
    }
    out.push_back(std::move(v));
  }
  return true;
}

// Calls through the meta-call itself (as QMetaMethod::invoke does inside), so that a method may
// take more than the ten arguments that QMetaMethod::invoke passes: the design's mail members
// take sixteen.
Variant invoke(QObject* o, const QMetaMethod& mm, std::vector<QVariant>& values) {
  std::vector<void*> argv(values.size() + 1, nullptr);
  for (size_t i = 0; i < values.size(); ++i) {
    // A Variant parameter takes the QVariant itself, every other one (a reference too) its value.
    if (mm.parameterMetaType(static_cast<int>(i)).id() == QMetaType::QVariant) argv[i + 1] = &values[i];
    else argv[i + 1] = values[i].data();
  }
  const QMetaType rt = mm.returnMetaType();
  QVariant ret;
  if (rt.id() == QMetaType::QVariant) {
    argv[0] = &ret;
  } else if (rt.isValid() && rt.id() != QMetaType::Void) {
    ret = QVariant(rt);
    argv[0] = ret.data();
  }
  QMetaObject::metacall(o, QMetaObject::InvokeMetaMethod, mm.methodIndex(), argv.data());
  return ret;
}

// The values that the reference parameters received, into the caller's arguments.
void writeBack(const QMetaMethod& mm, const std::vector<QVariant>& values, QVariantList& args) {
  for (int i = 0; i < static_cast<int>(args.size()) && i < static_cast<int>(values.size()); ++i)
    if (parameterOf(mm, i).byRef) args[i] = values[static_cast<size_t>(i)];
}

Variant callMethods(QObject* o, QStringView name, const QVariantList& args, Match m, QVariantList* byRef = nullptr) {
  const auto methods = findMethods(o->metaObject(), name, m);
  if (methods.empty()) notSupported(o, name);
  bool typeMismatch = false;
  std::vector<QVariant> values;
  // Prefer the overload that takes exactly as many arguments as given.
  for (int pass = 0; pass < 2; ++pass) {
    for (const QMetaMethod& mm : methods) {
      const bool exact = mm.parameterCount() == static_cast<int>(args.size());
      if ((pass == 0) != exact) continue;
      if (!prepareArguments(mm, args, values, typeMismatch)) continue;
      Variant result = invoke(o, mm, values);
      if (byRef) writeBack(mm, values, *byRef);
      return result;
    }
  }
  if (typeMismatch) throw Error::runtime(vb::TypeMismatch);
  throw Error::runtime(vb::WrongArguments);
}

}  // namespace

Variant get(const QObject* o, QStringView name, Match m) {
  checkObject(o, name);
  const QMetaObject* mo = o->metaObject();
  const int p = findProperty(mo, name, m);
  if (p >= 0) return mo->property(p).read(o);
  const QByteArray dyn = findDynamic(o, name, m);
  if (!dyn.isEmpty()) return o->property(dyn.constData());
  return callMethods(const_cast<QObject*>(o), name, {}, m);
}

Variant get(const QObject* o, QStringView name, const QVariantList& args, Match m) {
  if (args.isEmpty()) return get(o, name, m);
  checkObject(o, name);
  return callMethods(const_cast<QObject*>(o), name, args, m);
}

void put(QObject* o, QStringView name, const Variant& value, Match m) {
  checkObject(o, name);
  const QMetaObject* mo = o->metaObject();
  const int p = findProperty(mo, name, m);
  if (p >= 0) {
    const QMetaProperty mp = mo->property(p);
    if (!mp.isWritable()) notSupported(o, name);
    QVariant v = value;
    if (mp.metaType().id() != QMetaType::QVariant && v.metaType() != mp.metaType()) {
      if (isNull(v)) throw Error::runtime(vb::InvalidUseOfNull);
      if (!v.isValid()) {
        v = QVariant(mp.metaType());  // Empty writes the type's zero value, as VB does
      } else if (!v.convert(mp.metaType())) {
        throw Error::runtime(vb::TypeMismatch);
      }
    }
    if (!mp.write(o, v)) throw Error::runtime(vb::TypeMismatch);
    return;
  }
  const QByteArray dyn = findDynamic(o, name, m);
  if (!dyn.isEmpty()) {
    o->setProperty(dyn.constData(), value);
    return;
  }
  notSupported(o, name);
}

Variant call(QObject* o, QStringView name, const QVariantList& args, Match m) {
  checkObject(o, name);
  return callMethods(o, name, args, m);
}

Variant call(QObject* o, QStringView name, QVariantList& args, Match m) {
  checkObject(o, name);
  const QVariantList given = args;
  return callMethods(o, name, given, m, &args);
}

bool has(const QObject* o, QStringView name, Match m) {
  if (!o) return false;
  const QMetaObject* mo = o->metaObject();
  return findProperty(mo, name, m) >= 0 || !findDynamic(o, name, m).isEmpty() || !findMethods(mo, name, m).empty();
}

Variant fromObject(QObject* o) { return QVariant::fromValue(o); }

QObject* toObject(const Variant& v) {
  if (!v.isValid() || v.isNull()) return nullptr;
  if (v.canConvert<QObject*>()) return v.value<QObject*>();
  throw Error::runtime(vb::TypeMismatch, QStringLiteral("Object required"));
}

}  // namespace com
