// TOVSDocument.WorkflowSteps: the workflow steps of one registration form.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/com/variant.h"
#include "platform/ado/recordset.h"

namespace TOVSDocument {

class WorkflowSteps : public QObject {
  Q_OBJECT
 public:
  WorkflowSteps() = default;

  bool WorkflowStepExists(std::int32_t lDocument, const QString& sName, const com::Variant& sConnectionString);
  ado::Recordset View(std::int32_t lDocument, const QString& sConnectionString);
};

}  // namespace TOVSDocument
