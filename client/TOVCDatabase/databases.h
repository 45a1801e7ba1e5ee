// TOVCDatabase.Databases: the entries of one catalogue folder with their sizes, entries found by
// number or name, new entries, and the steps on data folders that the database module takes:
// create, copy, remove, and taking a copied data folder into the catalogue.
#pragma once

#include "client/TOVCDatabase/database.h"
#include "client/common/caller.h"
#include "client/common/collection.h"

namespace TOVCDatabase {

class Databases : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;

  std::unique_ptr<Database> findObjectByName(const QString& sName);
  // A new unsaved entry of this folder; an empty Name becomes "New Database", also in Name.
  std::unique_ptr<Database> add(QString& Name);
  // The same handed out by name, owned by this collection from now on.
  Q_INVOKABLE QObject* FindObjectByName(const QString& sName) { return client::toCaller(findObjectByName(sName), this); }
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber) { return client::toCaller(findObject(lSeqNumber), this); }
  Q_INVOKABLE QObject* Add(QString& Name) { return client::toCaller(add(Name), this); }
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {}) {
    return view(cApplication, buildCollection, sort);
  }
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool /*bSearchAttachments*/ = false) {
    return search(cApplication, sSearchString, sort, bSearchSubFolders);
  }
  Q_INVOKABLE void Refresh() {}

  // Folder names are bare names inside the data path (see datafiles.h); none of these touches
  // the data folder of a catalogued database.
  // Removes the folder with all it holds; a missing folder is no error.
  Q_INVOKABLE void DeleteFolder(const QString& sFolder);
  // Copies a folder of the data path ("name/*": its subfolders only) into another.
  Q_INVOKABLE void CopyFolder(const QString& sSource, const QString& sTarget);
  // Creates the folder; one that exists already is refused, never emptied.
  Q_INVOKABLE void CreateFolder(const QString& sFolder);
  // Takes the subfolders of sSourceDataPath (a folder of the installation or the temporary
  // folder) into the new data folder sTargetDataPath and saves an entry named sDBName in this
  // folder. The copy is made in a temporary folder of the data path and renamed into place;
  // on any failure nothing of it is left, neither folder nor entry.
  Q_INVOKABLE void Import(QString& sDBName, const QString& sSourceDataPath, const QString& sTargetDataPath);
};

}  // namespace TOVCDatabase
