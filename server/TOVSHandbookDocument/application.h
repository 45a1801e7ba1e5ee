// TOVSHandbookDocument.Application: the search over the valid documents of all handbooks, by
// their files and their fields, and the position of the predefined view of valid documents.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSHandbookDocument {

class Application : public QObject {
  Q_OBJECT
 public:
  Application() = default;
  // The rows of the list query sSQL whose document file holds the words of sSearchText (when
  // bSearchAttachments), then, once each, those whose fields contain the text without regard to
  // case. bMatchCase is set to True for the caller, as it always was; the comparison still
  // ignores case. sDocumentPath and bSQLServer are accepted and not needed.
  ado::Recordset Search(const QString& sConnectionString, const QString& sSearchText, const QString& sSQL,
                        const QString& sDocumentPath, bool& bMatchCase, bool bSQLServer, bool bSearchAttachments);
  // The ViewPosition of the shipped view "ValidDocuments" of the viewer (bViewer) or of the
  // desktop client, 3 when there is none.
  std::int32_t GetValidView(QObject* o, bool bViewer = false);
};

}  // namespace TOVSHandbookDocument
