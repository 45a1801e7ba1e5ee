// The user component's policy on the client template: its servers, its classes, its two
// schemas (users with the display-only FolderName, user folders) and what its saves refuse.
#pragma once

#include "client/common/classes.h"
#include "client/common/schema.h"
#include "server/TOVSUser/folder.h"
#include "server/TOVSUser/folders.h"
#include "server/TOVSUser/user.h"
#include "server/TOVSUser/users.h"

namespace TOVCUser {

inline constexpr const char* kComponent = "TOVCUser";

class User;
class Users;
class Folder;
class Folders;

struct Policy : client::Servers<TOVSUser::User, TOVSUser::Users, TOVSUser::Folder, TOVSUser::Folders>,
                client::Classes<User, Users, Folder, Folders> {
  static constexpr const char* component = kComponent;
  static constexpr std::uint8_t module = 2;
  static client::SchemaSource entitySchema() {
    return client::SchemaSource::table(QStringLiteral("TOVUser"), {client::folderNameRow()});
  }
  static client::SchemaSource folderSchema() {
    return client::SchemaSource::folderTable(QStringLiteral("TOVUserFolder"));
  }
  static constexpr std::int16_t entityObjectId = 1, folderObjectId = 3;
  // An empty Id or Name is "One or more fields are required".
  static constexpr std::int32_t requiredCode = 1004;
  // Whether the user has a picture, worked out by the lists; never written to the row.
  static client::SchemaList displayOnly() { return {{QStringLiteral("Portrait"), 11, 2, 2}}; }
  // A stored employee other than user 1 needs a hire date (after the Id and Name checks).
  static void check(User& u);
  // Portrait of a listed user: whether its row carries a picture.
  static void listed(User& u, const ado::Recordset& row);
};

}  // namespace TOVCUser
