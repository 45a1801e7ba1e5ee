// What the qualifications module gives the server template: its tables, the statements of its
// deletes, its search columns and the two markers of its lists.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"
#include "server/common/template/links.h"

namespace TOVSQualification {

inline constexpr int ModuleNumber = 11;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
  // The links of a qualification: its users and its roles; and the qualifications of a user.
  static const server::LinkSpec& usersOfQualification();
  static const server::LinkSpec& rolesOfQualification();
  static const server::LinkSpec& ofUser();
};

}  // namespace TOVSQualification
