// TOVCDocument.Documents: the documents of one folder as a module's current list view lists
// them, or the versions and issues of one document, with their display-only entries worked out;
// the folder search; one row as a new object; new documents; a registration folder's form and
// data structure.
#pragma once

#include <QHash>
#include <QSet>
#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/TOVCDocument/document.h"

namespace TOVCDocument {

class Documents : public client::CollectionBase {
  Q_OBJECT
 public:
  explicit Documents(com::Session& session, QObject* parent = nullptr) : client::CollectionBase(session, parent) {}

  // By position from 1; nothing, without an error, outside 1 to Count.
  Q_INVOKABLE QObject* Item(const QVariant& Index) const;
  Document* at(int position) const { return static_cast<Document*>(Item(position)); }
  Document* find(std::int32_t seqNumber) const { return static_cast<Document*>(Find(seqNumber)); }

  Q_INVOKABLE QVariant GetRegistrationVersion() const;
  Q_INVOKABLE bool RegistrationFormExists() const { return firstOfType(1) != nullptr; }
  Q_INVOKABLE QObject* GetForm() const { return firstOfType(1); }
  Q_INVOKABLE QObject* GetDataStructure() const { return firstOfType(2); }
  Q_INVOKABLE bool DataStructureExists() const { return firstOfType(2) != nullptr; }

  // A new unsaved document of this folder, not held; an Id held already (exactly) is refused
  // with 1008, and an empty one becomes the next record number.
  std::unique_ptr<Document> add(const QString& sId = {}, const QString& sName = {}, std::int32_t lVersion = 1,
                                std::int32_t lMaster = 0, std::int32_t lDocumentType = 0);
  Q_INVOKABLE QObject* Add(const QString& sId = {}, const QString& sName = {}, std::int32_t lVersion = 1,
                           std::int32_t lMaster = 0, std::int32_t lDocumentType = 0);
  // The stored row as a new object (Values only), or nothing.
  std::unique_ptr<Document> findObject(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber);
  Q_INVOKABLE QVariant FindEx(const QString&) { return {}; }
  Q_INVOKABLE void Refresh() {}

  // The rows of the entry object's current view, each a held document when buildCollection;
  // nothing (and the collection emptied) when the view names no query.
  // Called by name by the main window (the list of a folder).
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {});
  // Every version and issue of the document whose first row is lParent, on its first row.
  // Called by name by the sub-list window (a document's history).
  Q_INVOKABLE ado::Recordset ViewHistory(std::int32_t lParent);
  // The view's rows of this folder (and below) that match; the collection is not touched. The
  // search of the files is asked by bSearchAttachments.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool bSearchAttachments = false);

 private:
  struct CurrentView {
    QString query;
    std::int32_t user = 0;
    std::int32_t folder = -1;
  };
  CurrentView currentView(QObject* cApplication) const;
  Document* firstOfType(std::int32_t type) const;
  // The stage texts of one list, each looked up once.
  struct StageTexts {
    client::ClientValues values;
    QHash<std::int32_t, QString> known;
    const QString& of(std::int32_t code);
  };
  // The entries a list reads and works out, found once per list.
  struct Slots {
    int seqNumber, stage, documentType, status, statusReady, readDate, readStatusImage, documentIcon,
        attachmentImage, image, stageText;
    std::vector<std::pair<int, int>> markers;  // a marker's entry and its "...Exist" entry
  };
  // The rows of one list where the view's recordset holds them (documents.cpp).
  class HeldRows;
  // The listed rows into held documents, made at their first use; `full` for a module list,
  // else a history row.
  class Filler {
   public:
    Filler(Documents& documents, bool full, bool validView) : documents_(documents), full_(full), validView_(validView) {}
    // The current row of rs, held where rs holds it.
    void fill(const ado::Recordset& rs);
    // After the last row: raises 457 when two rows had one record number, the objects of the
    // rows before the second of them kept in the collection.
    void finish();

   private:
    Documents& documents_;
    bool full_, validView_;
    std::shared_ptr<const HeldRows> rows_;  // made at the first row, so that an empty list needs no schema
    std::vector<std::int32_t> seqs_;  // the record numbers filled
  };
  // The valid rows of every document, read once per load and only when a listed row is approved.
  const QSet<std::int32_t>& validRows();
  client::ClientValues values() const { return client::ClientValues(session(), QString::fromLatin1(kComponent)); }

  std::optional<QSet<std::int32_t>> validRows_;
};

}  // namespace TOVCDocument
