// Late binding: reading, writing and calling members of a business object by name, as VB's
// late-bound calls do. Names match without regard to letter case unless Match::Exact is asked.
// Members are the object's Q_PROPERTYs, its Q_INVOKABLE methods and slots, and its dynamic
// properties (the small objects of tests use those). An unknown member raises 438.
#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>

#include "platform/com/variant.h"

namespace com {

enum class Match { IgnoreCase, Exact };

// The value of a property; a method of that name is called with no argument.
Variant get(const QObject* o, QStringView name, Match match = Match::IgnoreCase);
// A parametrised property (VB's o.Item(1)): a method of that name called with the arguments.
Variant get(const QObject* o, QStringView name, const QVariantList& args, Match match = Match::IgnoreCase);
// Sets a property; raises 438 when there is none or it cannot be written, 13 when the value
// cannot become the property's type.
void put(QObject* o, QStringView name, const Variant& value, Match match = Match::IgnoreCase);
// Calls a method. Missing trailing arguments of type QVariant are passed as Empty, as VB
// passes omitted Optional arguments. Raises 438 for no such method, 450 for no overload that
// takes the arguments, 13 when an argument cannot become the parameter's type.
Variant call(QObject* o, QStringView name, const QVariantList& args = {}, Match match = Match::IgnoreCase);
// The same, with VB's ByRef: the value each reference parameter received when the method
// returned is written back into the caller's argument list at its place.
Variant call(QObject* o, QStringView name, QVariantList& args, Match match = Match::IgnoreCase);
// Whether the object has a property or method of that name.
bool has(const QObject* o, QStringView name, Match match = Match::IgnoreCase);

// A QObject held in a Variant, as an object reference crosses tiers.
Variant fromObject(QObject* o);
QObject* toObject(const Variant& v);

}  // namespace com
