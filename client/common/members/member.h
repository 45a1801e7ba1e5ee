// A member that programs call by name on a business object: its name, usable wherever late
// binding takes a name (com::get, com::call, com::put, TOV::Obj), and the arguments it takes.
#pragma once

#include <QString>
#include <QStringView>
#include <span>

namespace members {

// The arguments of a property: it is read and written, never called.
inline constexpr int kProperty = -1;
// The arguments of a method that every class of a kind offers in a form of its own (each
// collection's View takes what its list is chosen by): the class headers name the fullest form.
inline constexpr int kOwnArguments = -2;

struct Member {
  const char16_t* name;
  int arguments;  // of the fullest overload; kProperty for a property, kOwnArguments as said

  constexpr operator QStringView() const noexcept { return QStringView(name); }
  QString text() const { return QString::fromUtf16(name); }
};

// A ProgID's members as its header names them: its own, and those of its kind in the template.
struct ProgIdMembers {
  const char* progId;
  std::span<const Member> members;
  std::span<const Member> shared = {};
};

}  // namespace members
