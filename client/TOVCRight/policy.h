// The rights component's policy on the client template: module 26, memberships as its entity
// (the fields of View_UserGroupUser), user groups as its folder tree (the columns of
// TOVUserGroupFolder), and the third list, the rights, read by a group's Rights.View.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "server/TOVSRight/folder.h"
#include "server/TOVSRight/folders.h"
#include "server/TOVSRight/user.h"
#include "server/TOVSRight/users.h"

namespace TOVCRight {

class User;
class Users;
class Folder;
class Folders;

inline constexpr const char* kComponent = "TOVCRight";

struct Policy : client::Servers<TOVSRight::User, TOVSRight::Users, TOVSRight::Folder, TOVSRight::Folders>,
                client::Classes<User, Users, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 26;
  static client::SchemaSource entitySchema() { return client::SchemaSource::query(QStringLiteral("View_UserGroupUser")); }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVUserGroupFolder"));
  }
  static constexpr std::int16_t entityObjectId = 103, folderObjectId = 32;
  // A membership names its user by number: its Id and Name are the user's, never required.
  static QStringList required() { return {}; }
};

}  // namespace TOVCRight
