// TOVSDocument.Documents: the document lists of a folder by the client's list query, and the
// folder search that merges rows matching a text (and, optionally, file hits) into one result.
#pragma once

#include <QObject>
#include <QString>
#include <cstdint>

#include "platform/ado/recordset.h"

namespace TOVSDocument {

class Documents : public QObject {
  Q_OBJECT
 public:
  Documents() = default;

  ado::Recordset Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sDocumentPath, std::int32_t lUser = 0, const QString& sSort = {},
                      const QString& sSearchstring = {}, bool bSearchSubFolders = true,
                      bool bSearchAttachments = false);
  void CreateRecordset(const QString& sConnectionString, const QString& sSort);
  ado::Recordset View(const QString& sSQL, const QString& sConnectionString, std::int32_t lFolder = -1,
                    std::int32_t lUser = 0, const QString& sort = {}, const QString& sSearchClause = {});
  void CopyRecord(ado::Recordset& rsSource);
  void SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                          const QString& sConnectionString, const QString& sDocumentPath, std::int32_t lUser,
                          const QString& sSearchClause, const QString& sSearchstring, bool bStartFolder,
                          bool bSearchAttachments);
  void SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sDocumentPath, std::int32_t lUser, const QString& sSearchClause,
                      const QString& sSearchstring, bool bSearchAttachments);

 private:
  // The result of one Search, built in memory and handed to the caller at its end.
  ado::Recordset result_;
  QString sort_;  // the order of the result, applied at the end of Search
};

}  // namespace TOVSDocument
