// TOVCLog.Logs: the entries of one log folder as the current list view lists them, with the
// words for their operations and object types, as held Log objects or as a recordset in memory;
// the search of a folder; one entry by record number.
#pragma once

#include <memory>
#include <optional>

#include "client/TOVCLog/log.h"
#include "client/common/collection.h"

namespace TOVCLog {

class Logs : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;

  // The stored entry (Values only; its names stay empty), or nothing; not held.
  std::unique_ptr<Log> findObject(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber);
  Q_INVOKABLE void Refresh() {}

  // The view's rows of this folder, sorted by `sort` (column names, checked by the server), and
  // without the log-on and log-off entries (20, 21) when excludeLoginLogout. With
  // buildCollection, each entry whose OperatedBy is longer than three characters becomes a held
  // Log with its names, and the server's rows are returned after their last row; without, the
  // rows are copied with their names into the in-memory recordset, which is returned on the
  // last row copied. Nothing (and the collection emptied) when the view names no query.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {},
                                     bool excludeLoginLogout = false);
  // The view's rows of this folder (and below) that contain the text; the collection is not
  // touched. bSearchAttachments is accepted and not needed.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool bSearchAttachments = false);

  // A new empty in-memory recordset with the columns of TOVLog (text as BSTR), then
  // OperationName and ObjectTypeName; replaces the one made before.
  Q_INVOKABLE void CreateRecordset(const QString& sConnectionString);
  // Adds the current row of rsSource to it by position and sets its names; nothing at the end.
  Q_INVOKABLE void CopyRecord(const ado::Recordset& rsSource);
  ado::Recordset& recordset() { return recordset_; }

 private:
  ado::Recordset recordset_;
};

}  // namespace TOVCLog
