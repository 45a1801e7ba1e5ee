// TOVSDocument.Application: the document module's counts, action and document lists, system
// fields and the global search, for the module entry objects.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/common/query.h"

namespace TOVSDocument {

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;

  // The lists and the count that the client describes by a list query over the document lists
  // (listquery.h) or a query of the registry; GetNumberOfDocumentsFrom reads the column
  // "NumberOfDocuments" of its first row.
  ado::Recordset ViewAllActions(const server::Query& sSQL, const QString& sConnectionString);
  ado::Recordset GetDocuments(const server::Query& sSQL, const QString& sConnectionString);
  std::int32_t GetNumberOfDocumentsFrom(QObject* oObject, const server::Query& sSQL);
  std::int32_t GetNumberOfHistoric(QObject* o);
  std::int32_t GetNumberOfApproved(QObject* o);
  std::int32_t GetNumberOfDrafts(QObject* o);
  std::int32_t GetNumberOfDocuments(QObject* o);
  ado::Recordset GetSystemFields(QObject* o);
  // sSQL is the module's list query; the search ANDs its text conditions to it.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText, const server::Query& sSQL,
                      const QString& sDocumentPath, bool bMatchCase, bool bSQLServer, bool bSearchAttachments,
                      bool bUserRelationSearch, std::int16_t iSearchContext);
};

}  // namespace TOVSDocument
