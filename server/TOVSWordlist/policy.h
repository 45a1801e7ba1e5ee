// What the word-list module gives the server template: the reference-data shape on its tables.
#pragma once

#include "server/common/template/shapes.h"

namespace TOVSWordlist {

inline constexpr int ModuleNumber = 8;

const server::ReferenceData& words();
using Policy = server::ReferencePolicy<&words>;

}  // namespace TOVSWordlist
