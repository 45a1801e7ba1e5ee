// Picture files inside the allowed folders.
#include "server/TOVSUser/picturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ado/stream.h"
#include "platform/settings/machine.h"
#include "server/common/codes.h"

namespace TOVSUser {

QStringList pictureFolders() {
  QStringList folders;
  const QString install = settings::Machine().installDir();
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
  return dir.isEmpty() ? QString() : QDir(dir).filePath(info.fileName());
}

bool inside(const QString& path, const QString& folder) {
  const QString root = QFileInfo(folder).canonicalFilePath();
  return !root.isEmpty() && path.startsWith(root + QLatin1Char('/'));
}

}  // namespace

QString allowedPicturePath(const QString& path) {
  if (!path.isEmpty() && QDir::isAbsolutePath(path) && !path.contains(QChar(0))) {
    const QString real = resolved(path);
    for (const QString& folder : pictureFolders())
      if (!real.isEmpty() && inside(real, folder)) return real;
  }
  server::refuseInput(QStringLiteral("The picture file \"%1\" lies outside the folders of the installation").arg(path));
}

QByteArray readPicture(const QString& path) { return ado::Stream::readFile(allowedPicturePath(path)); }

void writePicture(const QString& path, const QByteArray& bytes) {
  const QString file = allowedPicturePath(path);
  if (QFileInfo::exists(file)) QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
  ado::Stream::writeFile(file, bytes);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace TOVSUser
