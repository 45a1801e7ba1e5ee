// TOVSDocument.Actions: the open actions of one document row.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Actions : public QObject {
  Q_OBJECT
 public:
  Actions() = default;

  ado::Recordset View(std::int32_t lDocument, const QString& sConnectionString, bool bSQLServer);
};

}  // namespace TOVSDocument
