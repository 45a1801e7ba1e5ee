// TOVCUser.Users: the users of one user folder as the module's current list view lists them,
// held as users under "Key" + SeqNumber; the folder search; one stored user; new users.
#pragma once

#include <memory>
#include <optional>

#include "client/common/collection.h"
#include "client/TOVCUser/user.h"

namespace TOVCUser {

class Users : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;

  // The rows of the entry object's current view for Folder (through the view's named query),
  // each a held user when buildCollection, with Portrait telling whether it has a picture; a
  // row whose key is held already is not held twice. Nothing, and the held users untouched,
  // when the current view names no query; a failure of the server is raised. bShowAll is not
  // used.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {},
                                     bool bShowAll = false);
  // The view's rows of this folder (and below, when bSearchSubFolders) that contain the text or,
  // for a date text, whose BirthDate is that day; the held users are not touched.
  // bSearchAttachments is not used.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString, const QString& sort = {},
                                       bool bSearchSubFolders = true, bool bSearchAttachments = false);
  // A new unsaved employee of this folder, not held.
  std::unique_ptr<User> add(const QString& Id = {}, const QString& Name = {});
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {});
  // The stored user as loaded, not held; nothing when there is none.
  std::unique_ptr<User> findObject(std::int32_t lSeqNumber);
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber);
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCUser
