// TOVSField.Field: one field — read, saved optimistically, deleted with the further elements of
// an array field and the document links of both — and what the field editor asks about it.
#pragma once

#include <QObject>

#include "server/TOVSField/policy.h"

namespace TOVSField {

class Field : public QObject, public server::Entity<Policy> {
  Q_OBJECT
 public:
  Field() = default;
  // The names of at most three registration folders whose documents use the field, each
  // followed by a line break; empty when none does.
  QString InUseBy(QObject* o);
  // The system fields of o's field type.
  ado::Recordset GetSystemFields(QObject* o, bool bDisconnect = true);
  // Whether a field of this name exists, without regard to case (all six languages, both
  // engines). bSQLServer is accepted and not needed.
  bool FieldAlreadyExists(QObject* o, const QString& sName, bool bSQLServer);
};

}  // namespace TOVSField
