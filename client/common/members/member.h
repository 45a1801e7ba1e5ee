// A member that programs call by name on a business object: its name, usable wherever late
// binding takes a name (com::get, com::call, com::put, TOV::Obj), and the arguments it takes.
// The constants are written by the build from the components' meta-objects (generator.cpp):
// client/common/members/<Component>/<Class>.h for a class, template.h for a kind of classes.
#pragma once

#include <QString>
#include <QStringView>

namespace members {

// The arguments of a property: it is read and written, never called.
inline constexpr int kProperty = -1;
// The arguments of a method that the classes of a kind offer in forms of their own (each
// collection's View takes what its list is chosen by): the class headers name each one's.
inline constexpr int kOwnArguments = -2;

struct Member {
  const char16_t* name;
  int arguments;  // of the fullest overload; kProperty for a property, kOwnArguments as said

  constexpr operator QStringView() const noexcept { return QStringView(name); }
  QString text() const { return QString::fromUtf16(name); }
};

}  // namespace members
