// A member that programs call by name on a business object: its name, usable wherever late
// binding takes a name (com::get, com::call, com::put, TOV::Obj), and the arguments it takes.
#pragma once

#include <QString>
#include <QStringView>

namespace members {

// The arguments of a property: it is read and written, never called.
inline constexpr int kProperty = -1;

struct Member {
  const char16_t* name;
  int arguments;  // of the fullest overload; kProperty for a property

  constexpr operator QStringView() const noexcept { return QStringView(name); }
  QString text() const { return QString::fromUtf16(name); }
};

}  // namespace members
