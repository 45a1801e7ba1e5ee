// TOVCHandbookUser's business objects: one document of a handbook paired with one of its
// readers, the rows of one handbook as the current view lists them, and the handbooks as the
// module's folders.
#pragma once

#include <memory>
#include <optional>

#include "client/common/entity.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/TOVCHandbookDocument/handbook.h"
#include "client/TOVCHandbookUser/policy.h"

namespace TOVCHandbookUser {

// Its record number is the entry's (HandbookDocSeqNumber): a delete takes the document out of
// the handbook for every reader of it.
class HandbookUser : public client::Entity<Policy, handbook::EntryBase> {
  Q_OBJECT
 public:
  using client::Entity<Policy, handbook::EntryBase>::Entity;

  QString ToString() override { return entryText(); }
  // The stored entry row, or one blank row with the fields of the status query.
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

class HandbookUsers : public handbook::HandbookList<Policy> {
  Q_OBJECT
  // From handbook::ListBase: View, Refresh.
  Q_PROPERTY(QString ConnectionString READ ConnectionString)

 public:
  using handbook::HandbookList<Policy>::HandbookList;

  // The first row held (in list order) whose entry number is SeqNumber; the collection's
  // missing-key error when there is none.
  QObject* Find(std::int32_t SeqNumber) const override;
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {}) {
    return handbook::toCaller(add(Id, Name), this);
  }
  // The view's rows of this handbook (and below, when bSearchSubFolders) by their fields and,
  // with bSearchAttachments, by their files; the held objects are not touched.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString,
                                                   const QString& sort = {}, bool bSearchSubFolders = true,
                                                   bool bSearchAttachments = false) {
    return handbook::HandbookList<Policy>::Search(cApplication, sSearchString, sort, bSearchSubFolders, bSearchAttachments);
  }
  QString ConnectionString() const { return values().connectionString(); }
};

class Folder : public client::Folder<Policy, handbook::ReadingFolderBase> {
  Q_OBJECT
  Q_PROPERTY(std::int16_t ShowOnlyThisRelation READ showOnlyThisRelation WRITE setShowOnlyThisRelation)

 public:
  using client::Folder<Policy, handbook::ReadingFolderBase>::Folder;

  // Kept for the module's callers; no member reads it.
  std::int16_t showOnlyThisRelation() const { return showOnlyThisRelation_; }
  void setShowOnlyThisRelation(std::int16_t n) { showOnlyThisRelation_ = n; }

 private:
  std::int16_t showOnlyThisRelation_ = 0;
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCHandbookUser
