// The qualifications module (11): Qualification and Qualifications over the linked-records
// template, the qualification folders, and the entry object with the search of the
// qualifications one user holds.
#pragma once

#include "client/common/classes.h"
#include "client/common/collection.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/linked.h"
#include "server/TOVSQualification/application.h"
#include "server/TOVSQualification/folder.h"
#include "server/TOVSQualification/folders.h"
#include "server/TOVSQualification/qualification.h"
#include "server/TOVSQualification/qualifications.h"

namespace TOVCQualification {

class Qualification;
class Qualifications;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSQualification::Qualification, TOVSQualification::Qualifications,
                                TOVSQualification::Folder, TOVSQualification::Folders>,
                client::Classes<Qualification, Qualifications, Folder, Folders> {
  static constexpr const char* component = "TOVCQualification";
  static constexpr std::uint8_t module = 11;
  using ServerApplication = TOVSQualification::Application;
  // The folder's name of a list row stays with the object, never written.
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVQualification"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVQualificationFolder"));
  }
  static constexpr std::int16_t entityObjectId = 10, folderObjectId = 12;
  static constexpr const char* usersMark = "QualUsers";
  static constexpr const char* otherMark = "QualRoles";
  static client::SchemaList displayOnly() { return client::linkMarks<Policy>(); }
  // The list keeps its objects until it builds anew.
  static constexpr bool emptiesBeforeView = false;
  static ado::Recordset references(client::Link which, std::int32_t n, const QString& cs, const QString& sort);
};

class Application : public client::LinkedApplication<Policy> {
  Q_OBJECT
  // From client::LinkedApplicationBase: Search, SearchUserRelations.
 public:
  using client::LinkedApplication<Policy>::LinkedApplication;
};

class Qualification : public client::LinkedEntity<Policy> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy; from
  // client::ReferenceEntityBase: Enabled, Description, Relationships, Save, Delete, GetRecordset.
  Q_PROPERTY(bool QualificationsUsers READ QualificationsUsers)
  Q_PROPERTY(bool QualificationRoles READ QualificationRoles)
 public:
  using client::LinkedEntity<Policy>::LinkedEntity;
  bool QualificationsUsers() { return marked(client::Link::Users); }
  Q_INVOKABLE ado::Recordset QualificationUserReferences(const QString& sort = {}) { return references(client::Link::Users, sort); }
  Q_INVOKABLE ado::Recordset QualificationRoleReferences(const QString& sort = {}) { return references(client::Link::Other, sort); }
  bool QualificationRoles() { return marked(client::Link::Other); }
};

class Qualifications : public client::RecordCollection<Policy> {
  Q_OBJECT
  // From client::RecordCollectionBase: View, Search, Add, FindObject.
 public:
  using client::RecordCollection<Policy>::RecordCollection;
};

class Folder : public client::Folder<Policy, client::RecordFolderBase> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy;
  // from client::RecordFolderBase: Save, Delete.
 public:
  using client::Folder<Policy, client::RecordFolderBase>::Folder;
};

class Folders : public client::RecordFolders<Policy> {
  Q_OBJECT
  // From client::RecordFoldersBase: View, FindFolder, Add, GetNewFolderName. No Refresh: the
  // qualification folders never had one.
 public:
  using client::RecordFolders<Policy>::RecordFolders;
};

}  // namespace TOVCQualification
