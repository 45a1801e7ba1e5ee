// The program-wide values and the program's version.
#include "Source/Main/core/globals.h"

#include "Source/Main/core/program.h"

namespace TOV {

QString applicationTitle() {
  const QString& name = applicationSettings().Name;
  return name.isEmpty() ? installation().ApplicationName : name;
}

int versionMajor() { return TOV_VERSION_MAJOR; }
int versionMinor() { return TOV_VERSION_MINOR; }
int versionRevision() { return TOV_VERSION_REVISION; }
QString versionComment() { return QStringLiteral("Linux"); }

QString versionInfo() {
  return QStringLiteral("%1.%2.%3  (%4)")
      .arg(versionMajor())
      .arg(versionMinor())
      .arg(versionRevision())
      .arg(versionComment());
}

}  // namespace TOV
