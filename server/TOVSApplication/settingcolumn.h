// How a settings row moves between its columns and the members of the client's settings object:
// one table per settings class names each column, its member, the member's type, what a Null
// reads as and how the member is saved; the functions below do the moving for any such table.
#pragma once

#include <QObject>
#include <QString>
#include <span>
#include <utility>
#include <vector>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVSApplication {

// The member's type on the client object; the column holds values of that kind.
enum class MemberType { Boolean, Integer, Long, Byte, String };

// What loading assigns when the column is Null. Fails: the Null cannot become the member's
// type and the load ends there with VB's error 94, naming the column.
enum class NullRead { Fails, Zero, EmptyText, One };

// Whether and how a save writes the member back. AsHeld: as the object holds it, converted to
// the member's type (a Null text stays Null). EmptyWhenNull: a Null text is written as "".
enum class Save { No, AsHeld, EmptyWhenNull };

struct SettingColumn {
  const char* column;
  const char* member;
  MemberType kind;
  NullRead nullRead;
  Save save;
};

// The column's value as the member's type. Raises 94 for a Null that the column may not read
// as anything, 13 or 6 for a value that is not of the member's kind; the error names `name`
// and never the value (some settings are passwords).
com::Variant asMemberType(MemberType kind, NullRead nullRead, const com::Variant& value, const QString& name);

// Assigns, in table order, every member whose column the current row of rs holds. A failing
// column ends the load: the members before it keep their new values.
void loadSettings(QObject* o, const ado::Recordset& rs, std::span<const SettingColumn> columns);

// The saved members of o, each converted to its type, in table order: all are read before
// anything is written, so a member of the wrong type raises and nothing is stored.
std::vector<std::pair<QString, com::Variant>> savedValues(const QObject* o, std::span<const SettingColumn> columns);

// Sets the columns of the current row of rs (an edit, stored by rs.Update()).
void writeColumns(ado::Recordset& rs, const std::vector<std::pair<QString, com::Variant>>& values);

}  // namespace TOVSApplication
