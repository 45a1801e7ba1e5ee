// Picture files inside the allowed folders.
#include "server/TOVSUser/picturefiles.h"

#include <QFile>
#include <QFileInfo>

#include "platform/ado/stream.h"
#include "server/common/filenames.h"

namespace TOVSUser {

QStringList pictureFolders() { return server::handOverFolders(); }

QString allowedPicturePath(const QString& path) {
  return server::allowedHandOverPath(path, QStringLiteral("picture file"));
}

QByteArray readPicture(const QString& path) { return ado::Stream::readFile(allowedPicturePath(path)); }

void writePicture(const QString& path, const QByteArray& bytes) {
  const QString file = allowedPicturePath(path);
  if (QFileInfo::exists(file)) QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
  ado::Stream::writeFile(file, bytes);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace TOVSUser
