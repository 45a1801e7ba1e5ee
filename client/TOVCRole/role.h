// The roles module (5): Role and Roles over the linked-records template, the role folders, and
// the entry object with the search of the roles one user holds.
#pragma once

#include "client/common/classes.h"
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

struct Policy : client::Servers<TOVSRole::Role, TOVSRole::Roles, TOVSRole::Folder, TOVSRole::Folders>,
                client::Classes<Role, Roles, Folder, Folders> {
  static constexpr const char* component = "TOVCRole";
  static constexpr std::uint8_t module = 5;
  using ServerApplication = TOVSRole::Application;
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
  // From client::LinkedApplicationBase: Search, SearchUserRelations.
 public:
  using client::LinkedApplication<Policy>::LinkedApplication;
};

class Role : public client::LinkedEntity<Policy> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy; from
  // client::ReferenceEntityBase: Enabled, Description, Relationships, Save, Delete, GetRecordset.
  Q_PROPERTY(bool RoleUsers READ RoleUsers)
  Q_PROPERTY(bool RoleQualifications READ RoleQualifications)
 public:
  using client::LinkedEntity<Policy>::LinkedEntity;
  bool RoleUsers() { return marked(client::Link::Users); }
  bool RoleQualifications() { return marked(client::Link::Other); }
  Q_INVOKABLE ado::Recordset RoleQualificationReferences(const QString& sort = {}) { return references(client::Link::Other, sort); }
  Q_INVOKABLE ado::Recordset RoleUserReferences(const QString& sort = {}) { return references(client::Link::Users, sort); }
};

class Roles : public client::RecordCollection<Policy> {
  Q_OBJECT
  // From client::RecordCollectionBase: View, Search, Add, FindObject.
 public:
  using client::RecordCollection<Policy>::RecordCollection;
};

class Folder : public client::Folder<Policy, client::RecordFolderBase> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy;
  // from client::RecordFolderBase: Save, Delete.
  Q_PROPERTY(QString ConnectionString READ ConnectionString WRITE setConnectionString)
 public:
  using client::Folder<Policy, client::RecordFolderBase>::Folder;
  // The role folder lets its component's data connection be set through it.
  void setConnectionString(const QString& s) { values().setConnectionString(s); }
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
  Q_INVOKABLE void Refresh() {}
};

}  // namespace TOVCRole
