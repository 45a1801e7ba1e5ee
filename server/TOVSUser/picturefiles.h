// Where the user server reads and writes picture files: one picture folder, "pictures" in the
// installation's folder (settings::installationFolder()), under bare file names. A name with a
// folder in it, or one whose file would lie elsewhere, is refused before a file is touched.
#pragma once

#include <QByteArray>
#include <QString>

namespace TOVSUser {

// The picture folder, made when it is missing. Raises 76 ("Path not found") when no
// installation folder is known.
QString pictureFolder();
// The path of the bare name inside the picture folder; raises 1002 naming the value when it is
// not a bare name, 52 when its file would lie outside the folder (a link).
QString picturePath(const QString& fileName);
// The bytes of a picture file; raises as picturePath, and 3002 when the file cannot be read.
QByteArray readPicture(const QString& fileName);
// Writes the bytes into the file (replacing a read-only one) and marks it read-only.
void writePicture(const QString& fileName, const QByteArray& bytes);

}  // namespace TOVSUser
