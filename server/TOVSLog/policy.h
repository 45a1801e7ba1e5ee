// What the log module gives the server template: its tables, the columns its searches look in,
// a folder tree in creation order whose saves write no log row and whose delete takes the
// folder's entries in one statement.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSLog {

inline constexpr int ModuleNumber = 41;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
};

}  // namespace TOVSLog
