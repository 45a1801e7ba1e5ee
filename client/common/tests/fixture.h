// A small client component over the roles' servers and tables, built on the template exactly as
// a real component is: a policy, and concrete classes with one-line members.
#pragma once

#include "client/common/application.h"
#include "client/common/classes.h"
#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "client/common/record.h"
#include "server/TOVSRole/folder.h"
#include "server/TOVSRole/folders.h"
#include "server/TOVSRole/role.h"
#include "server/TOVSRole/roles.h"

namespace TOVCFixture {

class Role;
class Roles;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSRole::Role, TOVSRole::Roles, TOVSRole::Folder, TOVSRole::Folders>,
                client::Classes<Role, Roles, Folder, Folders> {
  static constexpr const char* component = "TOVCFixture";
  static constexpr std::uint8_t module = 5;
  static client::SchemaSource entitySchema() { return client::SchemaSource::table(QStringLiteral("TOVRole")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVRoleFolder"));
  }
  static constexpr std::int16_t entityObjectId = 4, folderObjectId = 6;
};

class Application : public client::Application<Policy> {
  Q_OBJECT
 public:
  using client::Application<Policy>::Application;
};

class Role : public client::Entity<Policy, client::RecordBase> {
  Q_OBJECT
  // From client::RecordBase: Folder, Id, Name, Modified, Created, ModifiedBy, CreatedBy.
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
 public:
  using client::Entity<Policy, client::RecordBase>::Entity;
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
};

class Roles : public client::Collection<Policy> {
  Q_OBJECT
 public:
  using client::Collection<Policy>::Collection;
};

class Folder : public client::Folder<Policy> {
  Q_OBJECT
  // From client::FolderBase: Folder, Name, Description, Modified, Created, ModifiedBy, CreatedBy.
 public:
  using client::Folder<Policy>::Folder;
  Q_INVOKABLE void Save() { save(); }
  Q_INVOKABLE void Delete() { remove(); }
};

class Folders : public client::Folders<Policy> {
  Q_OBJECT
 public:
  using client::Folders<Policy>::Folders;
};

}  // namespace TOVCFixture
