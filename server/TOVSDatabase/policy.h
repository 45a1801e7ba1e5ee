// What the databases module gives the server template: the catalogue tables (in the databases
// list, not in a data database), the list's extra Size field and its search columns.
#pragma once

#include "server/common/template/collection.h"
#include "server/common/template/entity.h"
#include "server/common/template/folder.h"
#include "server/common/template/globalsearch.h"

namespace TOVSDatabase {

inline constexpr int ModuleNumber = 40;

struct Policy {
  static const server::EntitySpec& entity();
  static const server::CollectionSpec& collection();
  static const server::FolderSpec& folder();
  static const server::GlobalSearchSpec& globalSearch();
  // A catalogue name is the name of a folder: refused (1002) when it is not a bare name.
  static void beforeSave(QObject* o);
};

}  // namespace TOVSDatabase
