// The approval's trace file.
#include "server/TOVSDocument/debuglog.h"

#include <QFile>

#include "platform/com/error.h"
#include "server/common/clientobject.h"
#include "server/common/filenames.h"

namespace TOVSDocument {

// Appends one line per call, opening the file anew each time; the debug switch is tested first, so
// while it is off even a bad file name raises nothing.
void gprocWriteDebugLog(QObject* o, const QString& sText, const QString& sFileName) {
  if (!server::boolProp(o, u"DebugMode")) return;
  const QString path = server::fileInFolder(server::textProp(o, u"DocumentPath"), sFileName);
  QFile f(path);
  // A failed open short-circuits the write, and both failures raise the same error.
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text) || f.write((sText + u'\n').toUtf8()) < 0)
    throw com::Error(75, QStringLiteral("Path/File access error: %1 (%2)").arg(path, f.errorString()));
}

}  // namespace TOVSDocument
