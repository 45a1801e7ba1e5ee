// ADO's Field and Fields: the ordered columns of a recordset, with ADO type codes, sizes and
// attributes, and the values of the current row.
#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "platform/ado/types.h"
#include "platform/com/variant.h"

namespace ado {

namespace detail {
struct Cursor;
}

// What Field::Value() holds, by the field's ADO type (Null is com::Null() for every type):
//   adInteger int; adSmallInt short; adUnsignedTinyInt uchar; adTinyInt signed char; adBigInt qlonglong;
//   adBoolean bool (stored 0/1); adSingle float; adDouble double; adCurrency com::Currency;
//   adDecimal/adNumeric double; adDate QDateTime, local time, whole seconds; adGUID QString
//   "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}"; every text type QString; binary types QByteArray.
// A field that was never given a value (a row added in memory, or added with AddNew and not yet
// stored) holds Empty. Empty is never Null: Null comes from the database or from setValue(Null).
//
// A Field is a small handle (a cursor pointer and a position): it reads the current row of its
// recordset at the moment of the call, so a Field kept across MoveNext reads the new row.
class Field {
 public:
  Field() = default;

  const QString& Name() const;
  int Type() const;          // an ado::DataTypeEnum code
  int DefinedSize() const;   // characters for text (2147483647 for memo), bytes otherwise
  int Attributes() const;    // ado::FieldAttributeEnum bits
  int Precision() const;     // digits for numeric types, 0 otherwise
  int NumericScale() const;
  int index() const { return index_; }  // 0-based position in Fields

  // The value in the current row. Raises err::NoCurrentRecord at BOF or EOF or on a deleted row.
  com::Variant Value() const;
  // Beyond ADO: the same value as it is held, without a copy, for a caller that only reads it
  // (a walk over many rows); the same errors as Value(). The reference holds until the
  // recordset moves, changes a value or closes.
  const com::Variant& valueRef() const;
  // Sets the value in the current row (starts an edit, as ADO does). The value is converted to
  // the field's type: raises err::DataConversion when it cannot be, err::ValueDoesNotFit (3617)
  // when a text exceeds DefinedSize, err::NotUpdatable on a read-only recordset.
  // Empty means "no value": an insert leaves the column to its default, an update stores Null.
  void setValue(const com::Variant& v) const;
  // The value as it was read (or last stored), before any change of the current edit.
  com::Variant OriginalValue() const;

  // Beyond ADO: what the catalogue says of the column behind the field (false for expressions
  // and for fields of a recordset built in memory).
  bool isKey() const;
  bool isAutoIncrement() const;
  bool isNullable() const;
  const QString& baseTable() const;   // the table the column comes from, or empty
  const QString& baseColumn() const;  // the column's name in that table, or empty

 private:
  friend class Fields;
  friend class Recordset;
  Field(std::shared_ptr<detail::Cursor> c, int index) : cursor_(std::move(c)), index_(index) {}
  std::shared_ptr<detail::Cursor> cursor_;
  int index_ = -1;
};

// The fields of a recordset in the order of the source's columns (a table's column order for
// SELECT *; rows are copied between tables by position, so this order is part of the contract).
// Names are matched without regard to case; a look-up by name costs no allocation.
class Fields {
 public:
  Fields() = default;

  int Count() const;
  Field Item(int index) const;               // 0-based; raises err::ItemNotFound when out of range
  Field Item(const QString& name) const;     // raises err::ItemNotFound naming the field
  Field operator[](int index) const { return Item(index); }
  Field operator[](const QString& name) const { return Item(name); }
  int indexOf(const QString& name) const;    // -1 when there is none
  bool contains(const QString& name) const { return indexOf(name) >= 0; }

  // Appends a field to a recordset that is not open yet, to build it in memory:
  // name, ADO type, defined size, attributes (e.g. 118, 102, or -1 for ADO's default, which
  // gives adFldUpdatable | adFldIsNullable | adFldMayBeNull). Raises err::ObjectOpen once the
  // recordset is open and err::ObjectInCollection for a second field of the same name.
  void Append(const QString& name, int type, int definedSize = 0, int attributes = -1) const;

  class iterator {
   public:
    iterator(const Fields* f, int i) : f_(f), i_(i) {}
    Field operator*() const { return f_->Item(i_); }
    iterator& operator++() { ++i_; return *this; }
    bool operator!=(const iterator& o) const { return i_ != o.i_; }
   private:
    const Fields* f_;
    int i_;
  };
  iterator begin() const { return iterator(this, 0); }
  iterator end() const { return iterator(this, Count()); }

 private:
  friend class Recordset;
  explicit Fields(std::shared_ptr<detail::Cursor> c) : cursor_(std::move(c)) {}
  std::shared_ptr<detail::Cursor> cursor_;
};

}  // namespace ado
