// Where the user server reads and writes picture files: only inside the installation's folder
// (the machine setting InstallDir) and the system's temporary folder, where the programs put
// the files they hand over. Any other path is refused before a file is touched.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace TOVSUser {

// The folders a picture may be read from or written to.
QStringList pictureFolders();
// The absolute path of `path`, links resolved, when it lies inside one of the folders; raises
// 1002 naming the path otherwise (also for an empty or relative path).
QString allowedPicturePath(const QString& path);
// The bytes of a picture file; raises 1002 for a path outside the folders, 3002 when the file
// cannot be read.
QByteArray readPicture(const QString& path);
// Writes the bytes into the file (replacing a read-only one) and marks it read-only.
void writePicture(const QString& path, const QByteArray& bytes);

}  // namespace TOVSUser
