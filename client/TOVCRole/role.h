// The roles module (5): Role and Roles over the linked-records template, the role folders, and
// the entry object with the search of the roles one user holds.
#pragma once

#include "client/common/caller.h"
#include "client/common/collection.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/linked.h"
#include "server/TOVSRole/application.h"
#include "server/TOVSRole/folder.h"
#include "server/TOVSRole/folders.h"
#include "server/TOVSRole/role.h"
#include "server/TOVSRole/roles.h"

namespace TOVCRole {

class Role;
class Roles;
class Folder;
class Folders;

struct Policy {
  static constexpr const char* component = "TOVCRole";
  static constexpr std::uint8_t module = 5;
  using ServerApplication = TOVSRole::Application;
  using ServerEntity = TOVSRole::Role;
  using ServerCollection = TOVSRole::Roles;
  using ServerFolder = TOVSRole::Folder;
  using ServerFolders = TOVSRole::Folders;
  using Entity = Role;
  using Collection = Roles;
  using Folder = TOVCRole::Folder;
  using Folders = TOVCRole::Folders;
  static client::SchemaSource entitySchema() { return client::SchemaSource::table(QStringLiteral("TOVRole")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVRoleFolder"));
  }
  static constexpr std::int16_t entityObjectId = 4, folderObjectId = 6;
  static constexpr const char* usersMark = "RoleUsers";
  static constexpr const char* otherMark = "RoleQualifications";
  static client::SchemaList displayOnly() { return client::linkMarks<Policy>(); }
  static ado::Recordset references(client::Link which, std::int32_t n, const QString& cs, const QString& sort);
};

class Application : public client::LinkedApplication<Policy> {
  Q_OBJECT
 public:
  using client::LinkedApplication<Policy>::LinkedApplication;
  // Reached by name by the find window.
  Q_INVOKABLE ado::Recordset SearchUserRelations(const QString& sSearchText, const QString& sModifiedSearchClause,
                                                 bool bSQLServer = true) {
    return client::LinkedApplication<Policy>::SearchUserRelations(sSearchText, sModifiedSearchClause, bSQLServer);
  }
};

class Role : public client::LinkedEntity<Policy> {
  Q_OBJECT
  Q_PROPERTY(QObject* Relationships READ relationshipsObject)
  Q_PROPERTY(bool Enabled READ Enabled)
  Q_PROPERTY(bool RoleUsers READ RoleUsers)
  Q_PROPERTY(bool RoleQualifications READ RoleQualifications)
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(QString Id READ Id WRITE setId)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
 public:
  using client::LinkedEntity<Policy>::LinkedEntity;
  bool RoleUsers() { return marked(client::Link::Users); }
  bool RoleQualifications() { return marked(client::Link::Other); }
  Q_INVOKABLE ado::Recordset RoleQualificationReferences(const QString& sort = {}) { return references(client::Link::Other, sort); }
  Q_INVOKABLE ado::Recordset RoleUserReferences(const QString& sort = {}) { return references(client::Link::Users, sort); }
  std::unique_ptr<TOVCRelationship::Relationships> Relationships() { return relationships(); }
  QObject* relationshipsObject() { return client::toCaller(relationships(), this); }
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
  Q_INVOKABLE ado::Recordset GetRecordset() { return getRecordset(); }
};

class Roles : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;
  // The rows of the entry object's current view for Folder, each held when buildCollection;
  // nothing when the view names no query.
  Q_INVOKABLE std::optional<ado::Recordset> View(QObject* cApplication, bool buildCollection = true, const QString& sort = {}) {
    return view(cApplication, buildCollection, sort);
  }
  // The current view's rows of this folder (and below it, when bSearchSubFolders) that contain
  // the text; the held objects are not touched; nothing when the view names no query.
  // bSearchAttachments is not used: roles have no files.
  Q_INVOKABLE std::optional<ado::Recordset> Search(QObject* cApplication, const QString& sSearchString,
                                                   const QString& sort = {}, bool bSearchSubFolders = true,
                                                   bool bSearchAttachments = false) {
    static_cast<void>(bSearchAttachments);
    return search(cApplication, sSearchString, sort, bSearchSubFolders);
  }
  // A new unsaved role of this folder, not held.
  Q_INVOKABLE QObject* Add(const QString& Id = {}, const QString& Name = {}) { return addForCaller(Id, Name); }
  // The stored role as loaded (its relation lists read from it), not held; nothing when there is none.
  Q_INVOKABLE QObject* FindObject(std::int32_t lSeqNumber) {
    auto found = findObject(lSeqNumber);
    if (!found) return nullptr;
    found->setParent(this);
    return found.release();
  }
};

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
 public:
  using client::Folder<Policy>::Folder;
  // The role folder lets its component's data connection be set through it.
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
};

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;
  Q_INVOKABLE ado::Recordset View() { return view(); }
  // A new unsaved child, named apart from its siblings; not held.
  Q_INVOKABLE QObject* Add(const QString& Name = {}) { return addForCaller(Name); }
  Q_INVOKABLE QString GetNewFolderName(const QString& sName) { return getNewFolderName(sName); }
  // The folder of that number anywhere in the tree, not held; nothing when there is none.
  Q_INVOKABLE QObject* FindFolder(std::int32_t lSeqNumber) { return findFolderForCaller(lSeqNumber); }
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCRole
