// What the handbook-copy module gives the server template: its tables, a folder tree whose path
// is joined with "\" and whose delete refuses a handbook that holds documents or users (1009)
// and takes its copies in one statement, and the columns of its global search.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSHandbook {

inline constexpr int ModuleNumber = 25;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
};

}  // namespace TOVSHandbook
