// What the requirements module gives the server template: the reference-data shape on its tables.
#pragma once

#include "server/common/template/shapes.h"

namespace TOVSRequirement {

inline constexpr int ModuleNumber = 14;

const server::ReferenceData& requirements();
using Policy = server::ReferencePolicy<&requirements>;

}  // namespace TOVSRequirement
