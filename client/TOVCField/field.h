// TOVCField.Field and TOVCField.Fields: the user-defined fields of one field type, listed with
// their picture and alignment text, created with their defaults, checked for duplicate names
// and for use in registration folders, saved, and deleted with their array elements (never a
// system field or a field in use). SystemField is never written from here.
#pragma once

#include <QDateTime>
#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/common/record.h"
#include "client/common/typed.h"
#include "client/TOVCField/policy.h"

namespace TOVCField {

class Field : public client::Entity<Policy, client::StampedBase> {
  Q_OBJECT
  // From client::StampedBase: Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(std::int32_t Parent READ Parent WRITE setParent)
  Q_PROPERTY(std::uint8_t ArrayIndex READ ArrayIndex WRITE setArrayIndex)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Field READ fieldText WRITE setFieldText)
  Q_PROPERTY(std::uint8_t FieldType READ FieldType WRITE setFieldType)
  Q_PROPERTY(bool SystemField READ SystemField)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)

 public:
  using client::Entity<Policy, client::StampedBase>::Entity;

  bool Enabled() const { return true; }
  CLIENT_LONG(Parent)
  std::uint8_t ArrayIndex() { return com::toByte(bag().value(QStringLiteral("ArrayIndex"))); }
  void setArrayIndex(std::uint8_t n) { set("ArrayIndex", n); }
  CLIENT_TEXT(Name)
  QString fieldText() { return text("Field"); }
  void setFieldText(const QString& s) { set("Field", s); }
  std::uint8_t FieldType() { return com::toByte(bag().value(QStringLiteral("FieldType"))); }
  void setFieldType(std::uint8_t n) { set("FieldType", n); }
  bool SystemField() { return com::toBool(bag().value(QStringLiteral("SystemField"))); }
  CLIENT_TEXT(Description)

  QString ToString() override { return Name(); }
  // The picture that a list gave the field; 0 for one that no list built.
  std::int16_t Image() const override;

  // Whether a field of that name is stored, without regard to letter case; a stored field's own
  // name counts.
  Q_INVOKABLE bool FieldAlreadyExists(const QString& sFieldName, bool bSQLServer);
  // Refuses an empty held Name (1002) and a name longer than the column (1002) before anything
  // runs; sName, when given, becomes the name. SystemField is never written.
  Q_INVOKABLE void Save(const QString& sName = {});
  // Nothing for a field never stored; a system field, or a field that a registration form
  // places, is refused (1002 saying which). Deletes the further elements of an array too.
  Q_INVOKABLE void Delete();
  // The names of at most three registration folders that use the field, each with a line break.
  Q_INVOKABLE QString InUseBy();
  Q_INVOKABLE ado::Recordset GetFieldRecordset(std::int32_t lSeqNumber);
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
  Q_INVOKABLE ado::Recordset GetSystemFields();
};

class Fields : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;

  // The fields of the current view, each built with its picture (type by user or system field)
  // and its alignment text; nothing without a view query; a failing server is raised.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {});
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool bSearchAttachments = false) {
    static_cast<void>(bSearchAttachments);
    return search(cApplication, sSearchString, sort, bSearchSubFolders);
  }
  // A new unsaved field of this folder's type with the display defaults (Size 20 for text);
  // a folder outside 0 to 255 raises 6. bType does not change the type.
  std::unique_ptr<Field> add(const QString& Name = {});
  Q_INVOKABLE QObject* Add(const QString& Name = {}, std::uint8_t bType = 1);
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber);
  Q_INVOKABLE void Refresh() {}

  Field* at(int position) const { return static_cast<Field*>(Item(position)); }
};

// The picture of a field type (1 to 6) as a user or a system field; 0 for another type.
std::int16_t fieldImage(std::int32_t fieldType, bool systemField);

}  // namespace TOVCField
