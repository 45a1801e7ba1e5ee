// TOVSDocument.Comments: the comments of one document row.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Comments : public QObject {
  Q_OBJECT
 public:
  Comments() = default;

  ado::Recordset View(std::int32_t lDocument, const QString& sConnectionString, const QString& sort = {});
};

}  // namespace TOVSDocument
