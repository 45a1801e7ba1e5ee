// TOVSRelationship.Relationships: the relation definitions that an object type offers in a
// module (rows of TOVRelationship in the application settings database).
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSRelationship {


class Relationships : public QObject {
  Q_OBJECT
 public:
  Relationships() = default;

  // The definitions of object type lObjectId in RelationPosition order, connected. A document
  // module (17 draft, 19 approved, 20 historic, 21 valid) keeps its own position and the
  // positions of no document module; any other number keeps every row.
  ado::Recordset View(std::int32_t lObjectId, const QString& sConnectionstring, std::int16_t iProgramFolder = 0);
};

}  // namespace TOVSRelationship
