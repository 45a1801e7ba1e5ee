// TOVCHandbookDocument.Application: the handbook documents component's entry object (module
// 22): the log-in values, the views with both schemas, the position of the valid-documents view
// and the search over every handbook's valid documents.
#pragma once

#include "client/common/application.h"
#include "client/TOVCHandbookDocument/policy.h"

namespace TOVCHandbookDocument {

class Application : public client::Application<Policy> {
  Q_OBJECT
  Q_PROPERTY(bool RequiredReading READ requiredReading WRITE setRequiredReading)

 public:
  using client::Application<Policy>::Application;

  // Kept for the module's callers; nothing here reads it.
  bool requiredReading() const;
  void setRequiredReading(bool b);

  // The position of the shipped "ValidDocuments" view of the viewer or of the desktop client.
  Q_INVOKABLE std::int32_t GetValidView(bool bViewer = false);
  // The valid entries of all handbooks (the list View_HandbookAllValidDoc, whatever the current
  // view), by their fields and, with bSearchAttachments, by their files in the document index;
  // on the first row. The date clause is not applied; bMatchCase is the caller's and stays so.
  Q_INVOKABLE ado::Recordset Search(const QString& sSearchText, const QString& sModifiedSearchClause = {}, bool bMatchCase = false,
                        bool bSearchAttachments = false, bool bSQLServer = false);
};

}  // namespace TOVCHandbookDocument
