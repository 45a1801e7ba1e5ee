// A small client component over the roles' servers and tables, built on the template exactly as
// a real component is: a policy, and concrete classes with one-line members.
#pragma once

#include "client/common/application.h"
#include "client/common/collection.h"
#include "client/common/entity.h"
#include "client/common/folder.h"
#include "client/common/folders.h"
#include "server/TOVSRole/folder.h"
#include "server/TOVSRole/folders.h"
#include "server/TOVSRole/role.h"
#include "server/TOVSRole/roles.h"

namespace TOVCFixture {

class Role;
class Roles;
class Folder;
class Folders;

struct Policy {
  static constexpr const char* component = "TOVCFixture";
  static constexpr std::uint8_t module = 5;
  using ServerEntity = TOVSRole::Role;
  using ServerCollection = TOVSRole::Roles;
  using ServerFolder = TOVSRole::Folder;
  using ServerFolders = TOVSRole::Folders;
  using Entity = Role;
  using Collection = Roles;
  using Folder = TOVCFixture::Folder;
  using Folders = TOVCFixture::Folders;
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

class Role : public client::Entity<Policy> {
  Q_OBJECT
  Q_PROPERTY(std::int32_t Folder READ Folder WRITE setFolder)
  Q_PROPERTY(QString Id READ Id WRITE setId)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
  Q_PROPERTY(QString ModifiedBy READ ModifiedBy WRITE setModifiedBy)
  Q_PROPERTY(QString CreatedBy READ CreatedBy WRITE setCreatedBy)
 public:
  using client::Entity<Policy>::Entity;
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
  Q_PROPERTY(std::int32_t Folder READ parentFolder WRITE setParentFolder)
  Q_PROPERTY(QString Name READ Name WRITE setName)
  Q_PROPERTY(QString Description READ Description WRITE setDescription)
  Q_PROPERTY(QDateTime Modified READ Modified WRITE setModified)
  Q_PROPERTY(QDateTime Created READ Created WRITE setCreated)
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
