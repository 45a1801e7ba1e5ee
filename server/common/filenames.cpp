// Confining file names to their folder, and removing files.
#include "server/common/filenames.h"

#include <QDir>
#include <QFileInfo>
#include <filesystem>
#include <system_error>

#include "platform/com/error.h"
#include "platform/settings/machine.h"
#include "server/common/codes.h"

namespace server {

namespace fs = std::filesystem;

// Keeps file paths within permitted folders and removes files. fileInFolder joins a bare name to
// its folder, while allowedHandOverPath takes a whole path and tests it against handOverFolders.
// Both resolve links before comparing.
bool isBareFileName(const QString& name) {
  // ".." is refused anywhere in the name, so "a..b.txt" fails too.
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
  // weakly_canonical also accepts a file that doesn't exist yet.
  const fs::path file = fs::weakly_canonical(dir / name.toStdString(), ec);
  // If a.txt in /data is a link to /other/a.txt, the parent becomes /other and the name is
  // refused.
  if (ec || file.parent_path() != dir) badName(name, folder);
  // Returns the name as given under the resolved folder, not a link's target.
  return QString::fromStdString((dir / name.toStdString()).string());
}

QStringList handOverFolders() {
  QStringList folders;
  const QString install = settings::installationFolder();
  if (!install.isEmpty()) folders << install;
  folders << QDir::tempPath();
  return folders;
}

namespace {

// The path with its links resolved as far as it exists (a file not written yet keeps its name).
QString resolved(const QString& path) {
  const QFileInfo info(path);
  if (info.exists()) return info.canonicalFilePath();
  const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
  // An empty result means the parent folder doesn't exist either; allowedHandOverPath then refuses
  // the path.
  return dir.isEmpty() ? QString() : QDir(dir).filePath(info.fileName());
}

bool inside(const QString& path, const QString& folder) {
  const QString root = QFileInfo(folder).canonicalFilePath();
  // The added slash keeps /tmpfiles/x from counting as inside /tmp. The folder itself doesn't
  // count either.
  return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QString allowedHandOverPath(const QString& path, const QString& what) {
  if (!path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0))) {
    const QString real = resolved(path);
    for (const QString& folder : handOverFolders())
      if (!real.isEmpty() && inside(real, folder)) return real;
  }
  code::raise(code::InvalidValue,
              QStringLiteral("The %1 \"%2\" lies outside the folders of the installation").arg(what, path));
}

void removeFile(const QString& path) {
  std::error_code ec;
  fs::remove(fs::path(path.toStdString()), ec);
  // For a missing file, remove returns false and leaves ec clear, so nothing is raised.
  if (ec)
    throw com::Error(75, QStringLiteral("Path/File access error: %1 could not be removed (%2)")
                             .arg(path, QString::fromStdString(ec.message())));
}

}  // namespace server
