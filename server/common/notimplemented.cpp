// The error of members that a later piece of work builds.
#include "server/common/notimplemented.h"

namespace server {

void notImplemented(const char* className, const char* member) {
  throw com::Error(445, QStringLiteral("%1.%2 is not implemented yet")
                            .arg(QLatin1String(className), QLatin1String(member)),
                   QLatin1String(className));
}

}  // namespace server
