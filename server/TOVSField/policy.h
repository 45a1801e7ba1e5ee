// What the fields module (70) gives the server template: its tables, the statements of its
// deletes and its search columns.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSField {

inline constexpr int ModuleNumber = 70;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
};

}  // namespace TOVSField
