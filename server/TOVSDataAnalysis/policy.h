// What the registration folders give the server template: the folder rows of TOVDocumentFolder.
#pragma once

#include "server/common/template/folder.h"

namespace TOVSDataAnalysis {

struct Policy {
  static const server::FolderSpec& folder();
};

}  // namespace TOVSDataAnalysis
