// The property bag of a business object: its TOVProperty values in the order they were
// added, found by 1-based position or by key (the name given to Add, letter case ignored).
// The bag owns its properties; a pointer it hands out stays valid while the property is in
// the bag, and shared_from_this() keeps one alive beyond that. Used from one thread.
#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <memory>

#include "client/TOVCProperty/tovproperty.h"
#include "platform/com/collection.h"
#include "platform/com/error.h"

namespace TOVCProperty {

class TOVProperties : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ Count)

 public:
  explicit TOVProperties(QObject* parent = nullptr) : QObject(parent) {}

  // Whether a property's current Key equals sName exactly (letter case counts), unlike Item.
  Q_INVOKABLE bool PropertyExists(const QString& sName) const;
  // A new property with Key and name set to `name`, Empty values, and ReadOnly exactly for
  // "Image", "SeqNumber", "Created", "CreatedBy", "Modified", "ModifiedBy" and "FolderName"
  // (letter case counts). Raises the collection's 457 when the key is taken in any letter
  // case, 5 for an empty name; the bag is then unchanged.
  Q_INVOKABLE TOVCProperty::TOVProperty* Add(const QString& name, int TovType, bool UserDefined = false);
  // The property at a position (a number) or under a key (text); nullptr when there is none,
  // never an error. A key lookup is a hash lookup: every typed property of a business object
  // comes this way.
  Q_INVOKABLE TOVCProperty::TOVProperty* Item(const QVariant& vntIndexKey) const;
  int Count() const { return items_.Count(); }
  // Raises the collection's errors for a missing key (5) or position (9).
  Q_INVOKABLE void Remove(const QVariant& vntIndexKey);
  // The properties in position order, for late-bound callers that walk the bag.
  Q_INVOKABLE QVariantList NewEnum() const;

  // What the default members give in VB (bag(key) = v): the Value of the property at that
  // position or key. Raises 91 when there is no such property.
  QVariant value(const QVariant& indexKey) const;
  void setValue(const QVariant& indexKey, const QVariant& v);

  // The error of a default member naming a property the bag lacks (91).
  static com::Error missing(const QVariant& indexKey);

  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }

 private:
  TOVProperty& existing(const QVariant& indexKey) const;

  com::Collection<std::shared_ptr<TOVProperty>> items_;
  QHash<QString, TOVProperty*> byKey_;  // the case-folded key given to Add
};

}  // namespace TOVCProperty
