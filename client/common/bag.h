// The property bag of a client business object, built from its component's schema list at first
// use, and the typed reads of its values with VB's conversions. A listed object's values are
// kept by entry in a compact row; the TOVProperty objects are made only when a caller asks for
// the bag itself (TOVProperties), and from then on they hold the values.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>
#include <optional>
#include <vector>

#include "client/TOVCProperty/tovproperties.h"
#include "client/common/schema.h"
#include "platform/ado/recordset.h"
#include "platform/com/session.h"

namespace client {

// The entries of the bags of one schema list with the same display-only and read-only entries:
// name, type and flags in the order of adding. Shared by every such bag and never changed.
struct BagLayout {
  struct Entry {
    QString name;
    std::int32_t type = 0;
    bool userDefined = false;
    bool readOnly = false;
    std::int32_t definedSize = 0;  // the column's length, for the window's text boxes
  };
  std::vector<Entry> entries;
  QHash<QString, int> exact;   // the name as added -> entry
  QHash<QString, int> folded;  // the case-folded name -> entry
  // The entry of a key as the bag's Item finds it (letter case ignored); -1 when none.
  int find(const QString& key) const;
  // The entry whose name is exactly `key`; -1 when none.
  int findExact(const QString& key) const { return exact.value(key, -1); }
};

class Bag {
 public:
  // A bag's values before its property objects are made, by entry of its layout: Value and
  // BeforeValue (the same list, shared, while nothing was edited). Empty lists read Empty.
  struct Row {
    QList<QVariant> values, before;
  };

  Bag(com::Session& session, QString component, QString list)
      : session_(&session), component_(std::move(component)), list_(std::move(list)) {}

  // Made from the list at the first call; raises 9 naming the list when it was never loaded
  // (nothing is then made, so a later call after loading works).
  TOVCProperty::TOVProperties& get();
  // Entries a component adds after the schema rows, as UserDefined (display-only); set before
  // the bag is first used.
  void setDisplayOnly(SchemaList rows) { displayOnly_ = std::make_shared<const SchemaList>(std::move(rows)); }
  // The same list shared by every bag of a kind (so that a bag costs no copy of it).
  void setDisplayOnly(std::shared_ptr<const SchemaList> rows) { displayOnly_ = std::move(rows); }
  // Schema columns the servers' saves never write (marked ReadOnly); set before the bag is
  // first used.
  void setReadOnly(QStringList names) { readOnly_ = std::move(names); }

  // The Value of a property; raises 91 naming it when the bag has none of that name.
  QVariant value(const QString& name);
  void setValue(const QString& name, const QVariant& v);
  QString text(const QString& name);        // Null and Empty read as ""
  std::int32_t number(const QString& name);  // Empty reads as 0, Null raises 94
  QDateTime date(const QString& name);      // Empty reads as the zero date, Null raises 94
  // The Value of the property whose Key is exactly `key` (as a list's column names it), or
  // nothing when there is none; never makes the property objects.
  std::optional<QVariant> listedValue(const QString& key);

  // The current row of rs into the bag: Value, and BeforeValue too when `asLoaded` (so that a
  // later save logs only real changes). Fields the bag lacks are skipped.
  void load(const ado::Recordset& rs, bool asLoaded = true);

  // The layout of the compact values while no property objects are made, else null; with it a
  // caller that found an entry once reads it by listedAt.
  const BagLayout* compactLayout() const { return bag_ ? nullptr : layout_.get(); }
  // The Value of an entry of compactLayout(), as listedValue gives it.
  QVariant listedAt(int slot) const {
    return TOVCProperty::TOVProperty::read(stored(slot), layout_->entries[static_cast<size_t>(slot)].type);
  }

  // The layout, shared, as worked out at the first use (raises as get() does).
  std::shared_ptr<const BagLayout> sharedLayout();
  // The entry of a name as value() finds it; raises 91 naming it when there is none.
  int slot(const QString& name);
  // A fresh bag takes the values of a row of a bag of the same kind with that layout.
  void adopt(std::shared_ptr<const BagLayout> layout, Row row);

 private:
  friend class RowLoader;
  // The layout, worked out (or found) at the first use.
  const BagLayout& layout();
  int slotOf(const QString& name);  // raises 91 when there is none
  // What a bag's layout follows from: bags of one kind share it.
  struct Kind {
    com::Session* session = nullptr;
    QString component, list;
    std::shared_ptr<const SchemaList> displayOnly;
    QStringList readOnly;
  };
  Kind kind() const { return {session_, component_, list_, displayOnly_, readOnly_}; }
  bool is(const Kind& k) const;
  // The values as stored; the rows are made at the first write (Empty until then).
  const QVariant& stored(int slot) const;
  void ensureRows();

  com::Session* session_;
  QString component_;
  QString list_;
  std::shared_ptr<const SchemaList> displayOnly_;
  QStringList readOnly_;
  std::shared_ptr<const BagLayout> layout_;
  // Before the property objects are made: each entry's Value and BeforeValue, as stored.
  QList<QVariant> values_, before_;
  std::unique_ptr<TOVCProperty::TOVProperties> bag_;
};

// Loads the rows of one recordset into many bags, matching the fields to the entries once per
// layout rather than once per row.
class RowLoader {
 public:
  explicit RowLoader(const ado::Recordset& rs) : rs_(rs) {}
  // The current row into the bag, as Bag::load does.
  void load(Bag& bag, bool asLoaded = true);

 private:
  const ado::Recordset& rs_;
  const BagLayout* layout_ = nullptr;
  std::shared_ptr<const BagLayout> held_;
  Bag::Kind kind_;  // the kind of bag that has held_, for the next bags of that kind to share it
  std::vector<int> slots_;  // field position -> entry, -1 for a field the bag lacks
};

}  // namespace client
