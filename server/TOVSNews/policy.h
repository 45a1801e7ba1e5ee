// What the news module gives the server template: its tables, the statements of its deletes (an
// item goes with its read marks, a folder with its items and theirs), the language an item is
// saved in and the columns of its global search.
#pragma once

#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSNews {

inline constexpr int ModuleNumber = 27;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
  // An item belongs to the language of the user who saved it last.
  static void afterStamps(server::SaveContext& ctx);
};

}  // namespace TOVSNews
