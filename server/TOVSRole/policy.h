// What the roles module gives the server template: its tables, the statements of its deletes,
// its search columns and the two markers of its lists.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"
#include "server/common/template/links.h"

namespace TOVSRole {

inline constexpr int ModuleNumber = 5;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
  // The links of a role: its qualifications and its users; and the roles that a user holds.
  static const server::LinkSpec& qualificationsOfRole();
  static const server::LinkSpec& usersOfRole();
  static const server::LinkSpec& ofUser();
};

}  // namespace TOVSRole
