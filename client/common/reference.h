// The template of the reference-data modules (word lists, requirements), whose classes are the
// pattern and nothing more: records with an Id and a Name in a folder tree. The bases below
// declare, once, every member that the programs reach by name; the templates give their
// behaviour from the policy, and a component's classes add only their own few members.
#pragma once

#include <QDateTime>
#include <QObject>
#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/record.h"
#include "client/common/searchapplication.h"
#include "platform/ado/recordset.h"

namespace client {

// Refuses, with `code`, a text of the bag that is longer than its column in the schema list
// `list`; the databases would cut it or fail on it.
void checkTextSizes(BusinessObject& o, const QString& list, std::int32_t code);
// Refuses, with `code`, a parent folder that is not a folder of the module (0 is the top).
template <class P>
void checkFolder(BusinessObject& o, std::int32_t folder, std::int32_t code) {
  if (folder == 0) return;
  typename P::ServerFolder server;
  if (server.GetRecordset(folder, policy::connection<P>(o.values()), true).RecordCount() == 0)
    raiseOwn(o.values(), code, QStringLiteral("there is no folder %1 in this module").arg(folder));
}

class ReferenceEntityBase : public RecordBase {
  Q_OBJECT
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)

 public:
  using RecordBase::RecordBase;

  bool Enabled() const { return true; }
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }

  // The entity template's members of these names give the behaviour.
  virtual void save() = 0;
  virtual void remove() = 0;
  virtual ado::Recordset getRecordset() = 0;
  // A new list of the relation kinds at every read, owned by this object.
  virtual QObject* relationshipsObject() = 0;
};

template <class P>
using ReferenceEntity = Entity<P, ReferenceEntityBase>;

// A policy's check before a record is saved (after its Id and Name): the sizes of its texts and
// its folder.
template <class P>
void checkRecord(BusinessObject& e) {
  checkTextSizes(e, QStringLiteral("entity"), policy::requiredCode<P>());
  checkFolder<P>(e, e.number("Folder"), policy::requiredCode<P>());
}

// The late-bound members of a collection of records that are listed, searched, added and found
// by number; the collection template gives their behaviour.
class RecordCollectionBase : public CollectionBase {
  Q_OBJECT

 public:
  using CollectionBase::CollectionBase;

  // The stored record as loaded, not held; nothing when there is none.
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber) { return storedObject(lSeqNumber); }
  // The current view's rows of this folder (and below it) that contain the text; nothing when the
  // view names no query. The held objects are not touched; bSearchAttachments is not used.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString,
                                                   const QString& sort = {}, bool bSearchSubFolders = true,
                                                   bool bSearchAttachments = false) {
    static_cast<void>(bSearchAttachments);
    return search(cApplication, sSearchString, sort, bSearchSubFolders);
  }
  // A new unsaved record of this folder, not held.
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {}) { return newObject(Id, Name); }
  // The current view's rows of this folder, each a held object when buildCollection; nothing,
  // and the held objects kept, when the view names no query. A failing server is raised.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true,
                                                 const QString& sort = {}) {
    return view(cApplication, buildCollection, sort);
  }

  // The collection template's view and search give the behaviour.
  virtual std::optional<ado::Recordset> view(QObject* cApplication, bool build, const QString& sort) = 0;
  virtual std::optional<ado::Recordset> search(QObject* cApplication, const QString& sSearchString,
                                               const QString& sort, bool bSearchSubFolders) = 0;

 protected:
  virtual QObject* storedObject(std::int32_t lSeqNumber) = 0;
  virtual QObject* newObject(const QString& Id, const QString& Name) = 0;
};

// The reference-data collections also have a Refresh, which does nothing.
class ReferenceCollectionBase : public RecordCollectionBase {
  Q_OBJECT

 public:
  using RecordCollectionBase::RecordCollectionBase;

  Q_INVOKABLE void Refresh() {}
};

template <class P, class Base = RecordCollectionBase>
class RecordCollection : public Collection<P, Base> {
 public:
  using Collection<P, Base>::Collection;

 protected:
  QObject* storedObject(std::int32_t lSeqNumber) override { return toCaller(this->findObject(lSeqNumber), this); }
  QObject* newObject(const QString& Id, const QString& Name) override { return toCaller(this->add(Id, Name), this); }
};

template <class P>
using ReferenceCollection = RecordCollection<P, ReferenceCollectionBase>;

// A folder whose Save and Delete are the folder template's.
class RecordFolderBase : public FolderBase {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.

 public:
  using FolderBase::FolderBase;

  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }

  // The folder template's members of these names give the behaviour.
  virtual void save() = 0;
  virtual void remove() = 0;
};

// Before the server is called: the name (the template), the sizes of the texts and the parent.
template <class P>
class ReferenceFolder : public Folder<P, RecordFolderBase> {
 public:
  using Folder<P, RecordFolderBase>::Folder;

  void save() override {
    if (!this->Name().isEmpty()) {
      checkTextSizes(*this, QStringLiteral("folder"), policy::folderNameCode<P>());
      checkFolder<P>(*this, this->parentFolder(), policy::folderNameCode<P>());
    }
    Folder<P, RecordFolderBase>::save();
  }
};

// The late-bound members of a folders collection: the child folders, found, added and named.
class RecordFoldersBase : public CollectionBase {
  Q_OBJECT

 public:
  using CollectionBase::CollectionBase;

  // The child folders of Folder, held; the rows stand on their first row.
  Q_INVOKABLE ado::Recordset View() { return view(); }
  // The folder of that record number anywhere in the tree, as loaded; nothing when there is none.
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber) { return storedFolder(lSeqNumber); }
  // A new unsaved child named apart from its siblings.
  Q_INVOKABLE QObject* Add(const QString& Name = {}) { return newFolder(Name); }
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }

  // The folders template's members of these names give the behaviour.
  virtual ado::Recordset view() = 0;
  virtual QString getNewFolderName(const QString& sName) = 0;

 protected:
  virtual QObject* storedFolder(std::int32_t lSeqNumber) = 0;
  virtual QObject* newFolder(const QString& Name) = 0;
};

// The reference-data folders also have a Refresh, which does nothing.
class ReferenceFoldersBase : public RecordFoldersBase {
  Q_OBJECT

 public:
  using RecordFoldersBase::RecordFoldersBase;

  Q_INVOKABLE void Refresh() {}
};

template <class P, class Base = RecordFoldersBase>
class RecordFolders : public Folders<P, Base> {
 public:
  using Folders<P, Base>::Folders;

 protected:
  QObject* storedFolder(std::int32_t lSeqNumber) override { return toCaller(this->findFolder(lSeqNumber), this); }
  QObject* newFolder(const QString& Name) override {
    QString name = Name;
    return toCaller(this->add(name), this);
  }
};

template <class P>
using ReferenceFolders = RecordFolders<P, ReferenceFoldersBase>;

}  // namespace client
