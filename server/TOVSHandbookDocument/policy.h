// What the handbook modules give the server template: the handbook tree, which the handbook
// documents (22) and handbook users (50) modules keep alike.
#pragma once

#include "server/common/template/folder.h"

namespace TOVSHandbookDocument {

struct Policy {
  static const server::FolderSpec& folder();
};

}  // namespace TOVSHandbookDocument
