// Where the installation's resources folder is (string tables, schema, templates, pictures).
#pragma once

#include <QString>

namespace text {

// SORVANI_RESOURCES when it is set; else the folder "resources" beside the folder of the
// running program (an installation: bin/ and resources/ side by side); else the source tree's
// resources folder compiled into the library. The environment is read on every call, so a
// test may point it elsewhere before it looks anything up.
QString resourceDir();

}  // namespace text
