// TOVSDataAnalysis.Registration: one registration — its row, its form's file, its workflow
// number — and its deletion, of its own row or of its whole workflow.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

namespace TOVSDataAnalysis {

class Registration : public QObject {
  Q_OBJECT
 public:
  Registration() = default;
  // Deletes, from the registration table sSQL (its name, bracketed or not), every row of o's
  // workflow when o has a workflow number above 0 and a workflow (JXParent above 0), else
  // o's own row; in one transaction, then logs operation 2. A failure is rolled back and raised.
  void Delete(QObject* o, const QString& sSQL);
  // The DocumentFile of the form lForm (o's form when 0), "0" when there is no such form.
  QString GetFormFileName(QObject* o, std::int32_t lForm = 0);
  // The row lSeqNumber (a whole number; 13 otherwise) of the registration table sSQL.
  ado::Recordset GetRecordset(const com::Variant& lSeqNumber, const QString& sConnectionString, const QString& sSQL);
  // o.JXWorkflowNumber, -1 when it cannot be read as a whole number.
  std::int32_t GetWorkflowNumber(QObject* o);
};

}  // namespace TOVSDataAnalysis
