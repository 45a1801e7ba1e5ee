// TOVSDocument.Approvals: the approver rows of one document row with their users.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Approvals : public QObject {
  Q_OBJECT
 public:
  Approvals() = default;

  ado::Recordset View(std::int32_t lDocument, const QString& sConnectionString, const QString& sort = {});
};

}  // namespace TOVSDocument
