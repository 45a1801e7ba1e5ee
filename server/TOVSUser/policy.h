// What the users module gives the server template: its tables, the user's own save steps
// (password, picture, user 1 an employee), the retiring folder delete and its search columns.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSUser {

inline constexpr int ModuleNumber = 2;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();

  // The user save's own steps (server::Entity hooks).
  static void beforeSave(QObject* o);
  static bool copyItem(server::SaveContext& ctx, const server::BagItem& item);
  static void afterStamps(server::SaveContext& ctx);
};

}  // namespace TOVSUser
