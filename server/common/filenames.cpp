// Confining file names to their folder, and removing files.
#include "server/common/filenames.h"

#include <filesystem>
#include <system_error>

#include "platform/com/error.h"

namespace server {

namespace fs = std::filesystem;

bool isBareFileName(const QString& name) {
  return !name.isEmpty() && name != u"." && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QLatin1String("..")) &&
         !name.contains(QChar(u'\0'));
}

namespace {
[[noreturn]] void badName(const QString& name, const QString& folder) {
  throw com::Error(52, QStringLiteral("Bad file name or number: '%1' is not a file of the folder '%2'")
                           .arg(name, folder));
}
}  // namespace

QString fileInFolder(const QString& folder, const QString& name) {
  if (!isBareFileName(name) || folder.isEmpty()) badName(name, folder);
  std::error_code ec;
  const fs::path dir = fs::weakly_canonical(fs::path(folder.toStdString()), ec);
  if (ec) badName(name, folder);
  const fs::path file = fs::weakly_canonical(dir / name.toStdString(), ec);
  if (ec || file.parent_path() != dir) badName(name, folder);
  return QString::fromStdString((dir / name.toStdString()).string());
}

void removeFile(const QString& path) {
  std::error_code ec;
  fs::remove(fs::path(path.toStdString()), ec);
  if (ec)
    throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be removed (%2)")
                             .arg(path, QString::fromStdString(ec.message())));
}

}  // namespace server
