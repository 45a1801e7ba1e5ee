// TOVSHandbookUser.HandbookUsers: the reading status list of one handbook through a stored
// query (or, when that query takes no folder, all its rows), and its search by fields and files.
#pragma once

#include <QObject>
#include <cstdint>

#include "platform/ado/recordset.h"
#include "server/TOVSHandbookDocument/handbooksearch.h"

namespace TOVSHandbookUser {

class HandbookUsers : public QObject {
  Q_OBJECT
 public:
  HandbookUsers() = default;
  void CopyRecord(const ado::Recordset& rsSource);
  void SearchInSubFolders(std::int32_t lFolder, ado::Recordset& rsFolders, const QString& sSQL,
                          const QString& sConnectionString, const QString& sDocumentPath, const QString& sSearchClause,
                          const QString& sSearchstring, bool bStartFolder, bool bSearchAttachments);
  // sSort is accepted and not applied.
  void CreateRecordset(const QString& sConnectionString, const QString& sSort = {});
  // sDocumentPath is accepted and not needed: the files are searched in the database's index.
  ado::Recordset Search(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                        const QString& sDocumentPath, const QString& sSort = {}, const QString& sSearchstring = {},
                        bool bSearchSubFolders = true, bool bSearchAttachments = false);
  void SearchInFolder(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      const QString& sDocumentPath, const QString& sSearchClause, const QString& sSearchstring,
                      bool bSearchAttachments);
  // ViewWithSP, or ViewWithView when that fails.
  ado::Recordset View(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                      std::int32_t lUser = 0, const QString& sort = {});
  // Every row of the list query sSQL (a checked name), whatever the folder.
  ado::Recordset ViewWithView(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString);
  ado::Recordset ViewWithSP(std::int32_t lFolder, const QString& sSQL, const QString& sConnectionString,
                            std::int32_t lUser = 0, const QString& sort = {});

 private:
  TOVSHandbookDocument::HandbookSearchState state_;
};

}  // namespace TOVSHandbookUser
