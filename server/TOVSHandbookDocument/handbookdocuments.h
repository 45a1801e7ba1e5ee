// TOVSHandbookDocument.HandbookDocuments: the documents of one handbook through a stored query
// (for one reader when the list view names the user), and their search by fields and files over
// one handbook or a handbook subtree.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSHandbookDocument/handbooksearch.h"

namespace TOVSHandbookDocument {

class HandbookDocuments : public QObject {
  Q_OBJECT
 public:
  HandbookDocuments() = default;
  void CopyRecord(const ado::Recordset& rsSource);
  void SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                          const QString& sConnectionString, const QString& sDocumentPath, const QString& sSearchClause,
                          const QString& sSearchstring, bool bStartFolder, bool bSearchAttachments, std::int32_t lUser);
  // sSort is accepted and not applied: the result keeps the order of the walk.
  void CreateRecordset(const QString& sConnectionString, const QString& sSort = {});
  // sDocumentPath is accepted and not needed: the files are searched in the database's index.
  ado::Recordset Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                        const QString& sDocumentPath, const QString& sSort = {}, const QString& sSearchstring = {},
                        bool bSearchSubFolders = true, bool bSearchAttachments = false, std::int32_t lUser = 0);
  void SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sDocumentPath, const QString& sSearchClause, const QString& sSearchstring,
                      bool bSearchAttachments, std::int32_t lUser);
  // The stored query sSQL with "UserNumber" (when lUser is not 0) before "Number" = lFolder.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      std::int32_t lUser = 0, const QString& sort = {});

 private:
  HandbookSearchState state_;
};

}  // namespace TOVSHandbookDocument
