// Picture files inside the picture folder.
#include "server/TOVSUser/picturefiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "platform/ado/stream.h"
#include "platform/com/error.h"
#include "platform/settings/machine.h"
#include "server/common/codes.h"
#include "server/common/filenames.h"

namespace TOVSUser {

// Reads and writes both resolve their bare name through picturePath, which in turn asks
// pictureFolder, so the folder is made on first use and the name rules hold for both. Written
// files are left read-only, which is why a rewrite first has to lift that.
QString pictureFolder() {
  const QString install = settings::installationFolder();
  if (install.isEmpty())
    throw com::Error(76, QStringLiteral("Path not found: the picture folder is unknown, as the setting InstallDir is not set"));
  const QString folder = QDir(install).filePath(QStringLiteral("pictures"));
  if (!QDir().mkpath(folder))
    throw com::Error(76, QStringLiteral("Path not found: the picture folder %1 cannot be made").arg(folder));
  return folder;
}

QString picturePath(const QString& fileName) {
  // The name is checked before pictureFolder runs, so a refused name creates no folder.
  if (!server::isBareFileName(fileName))
    server::refuseInput(QStringLiteral("The picture file \"%1\" is not a file name of the picture folder").arg(fileName));
  return server::fileInFolder(pictureFolder(), fileName);
}

QByteArray readPicture(const QString& fileName) { return ado::Stream::readFile(picturePath(fileName)); }

void writePicture(const QString& fileName, const QByteArray& bytes) {
  const QString file = picturePath(fileName);
  // A picture written earlier lacks the owner's write permission, and opening it for writing could
  // fail without this.
  if (QFileInfo::exists(file)) QFile::setPermissions(file, QFile::permissions(file) | QFile::WriteOwner);
  ado::Stream::writeFile(file, bytes);
  QFile::setPermissions(file, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
}

}  // namespace TOVSUser
