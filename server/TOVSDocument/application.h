// TOVSDocument.Application: the document module's counts, action and document lists, system
// fields and the global search, for the module entry objects.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  ado::Recordset ViewAllActions(const QString& sSQL, const QString& sConnectionString);
  ado::Recordset GetDocuments(const QString& sSQL, const QString& sConnectionString);
  std::int32_t GetNumberOfDocumentsFrom(QObject* oObject, const QString& sSQL);
  std::int32_t GetNumberOfHistoric(QObject* o);
  std::int32_t GetNumberOfApproved(QObject* o);
  std::int32_t GetNumberOfDrafts(QObject* o);
  std::int32_t GetNumberOfDocuments(QObject* o);
  ado::Recordset GetSystemFields(QObject* o);
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText, const QString& sSQL,
                      const QString& sDocumentPath, bool bMatchCase, bool bSQLServer, bool bSearchAttachments,
                      bool bUserRelationSearch, std::int16_t iSearchContext);
};

}  // namespace TOVSDocument
