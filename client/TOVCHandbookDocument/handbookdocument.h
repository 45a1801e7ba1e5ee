// TOVCHandbookDocument's business objects: an entry of a document in a handbook, the entries of
// one handbook as the current view lists them, and the handbooks as the module's folders.
#pragma once

#include <memory>
#include <optional>

#include "client/common/entity.h"
#include "client/common/folders.h"
#include "client/common/reference.h"
#include "client/TOVCHandbookDocument/handbook.h"
#include "client/TOVCHandbookDocument/policy.h"

namespace TOVCHandbookDocument {

class HandbookDocument : public client::Entity<Policy, handbook::EntryBase> {
  Q_OBJECT
  Q_PROPERTY(std::int16_t DocumentType READ DocumentType)
  Q_PROPERTY(std::int32_t DocumentSeqNumber READ DocumentSeqNumber)

 public:
  using client::Entity<Policy, handbook::EntryBase>::Entity;

  QString ToString() override { return entryText(); }
  std::int16_t DocumentType() { return static_cast<std::int16_t>(number("DocumentType")); }
  // The document row's number, by which the entry is held and its document opened.
  std::int32_t DocumentSeqNumber() { return number("SeqNumber"); }
  // The stored entry row, or one blank row with the fields of View_HandbookDoc.
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

class HandbookDocuments : public handbook::HandbookList<Policy> {
  Q_OBJECT
  // From handbook::ListBase: View, Refresh.
  Q_PROPERTY(QString ConnectionString READ ConnectionString)

 public:
  using handbook::HandbookList<Policy>::HandbookList;

  // By position from 1; nothing, without an error, for 0 or past the last.
  QObject* Item(const QVariant& Index) const override;
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {});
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
 public:
  using client::Folder<Policy, handbook::ReadingFolderBase>::Folder;
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCHandbookDocument
