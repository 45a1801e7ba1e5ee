// The property bag of a client business object, built from its component's schema list at first
// use, and the typed reads of its values with VB's conversions.
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

#include "client/TOVCProperty/tovproperties.h"
#include "client/common/schema.h"
#include "platform/ado/recordset.h"
#include "platform/com/session.h"

namespace client {

class Bag {
 public:
  Bag(com::Session& session, QString component, QString list)
      : session_(&session), component_(std::move(component)), list_(std::move(list)) {}

  // Built from the list at the first call; raises 9 naming the list when it was never loaded
  // (the bag is then not built, so a later call after loading works).
  TOVCProperty::TOVProperties& get();
  // Entries a component adds after the schema rows, as UserDefined (display-only); set before
  // the bag is first built.
  void setDisplayOnly(SchemaList rows) { displayOnly_ = std::move(rows); }
  // Schema columns the servers' saves never write (marked ReadOnly); set before the bag is
  // first built.
  void setReadOnly(QStringList names) { readOnly_ = std::move(names); }

  // The Value of a property; raises 91 naming it when the bag has none of that name.
  QVariant value(const QString& name);
  void setValue(const QString& name, const QVariant& v);
  QString text(const QString& name);        // Null and Empty read as ""
  std::int32_t number(const QString& name);  // Empty reads as 0, Null raises 94
  QDateTime date(const QString& name);      // Empty reads as the zero date, Null raises 94

  // The current row of rs into the bag: Value, and BeforeValue too when `asLoaded` (so that a
  // later save logs only real changes). Fields the bag lacks are skipped.
  void load(const ado::Recordset& rs, bool asLoaded = true);

 private:
  com::Session* session_;
  QString component_;
  QString list_;
  SchemaList displayOnly_;
  QStringList readOnly_;
  std::unique_ptr<TOVCProperty::TOVProperties> bag_;
};

}  // namespace client
