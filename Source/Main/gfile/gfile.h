// Files and folders (GFILE): the small file procedures that the desktop client, the
// configuration utility, the launcher and the upgrade program share. Paths use "/". Nothing
// here opens a window: failures are raised as com::Error.
#pragma once

#include <QString>
#include <optional>

namespace GFILE {

bool gfuncFileExists(const QString& path);
bool gfuncFolderExists(const QString& path);
// The whole file as text ("" for an empty file): UTF-8, or Windows-1252 when its bytes are not
// valid UTF-8. Raises com::Error 53 when it cannot be opened (a folder included), 57 when it
// cannot be read.
QString gfuncReadTextFile(const QString& path);
// Whether text read by gfuncReadTextFile is text at all: false when it holds a NUL or a byte that
// Windows-1252 leaves unassigned (a binary file, or text in another encoding).
bool gfuncIsText(const QString& text);
// Creates or replaces the file with the text as UTF-8, all at once: on failure (a folder, a
// read-only file, no room) the file stays as it was and com::Error 75 is raised.
void gprocWriteTextFile(const QString& path, const QString& text);
// Moves a file to a destination that does not exist; false (and nothing done) otherwise.
bool gfuncMoveFile(const QString& source, const QString& destination);
void gprocDeleteFile(const QString& path);
void gprocCopyFolder(const QString& source, const QString& destination);
// Makes the folder empty: an existing one is deleted with its content first.
void gprocCreateFolder(const QString& path);
void gprocDeleteFolder(const QString& path);
// folder + pattern ("%" the counter 1..1000) + name for the first counter with no such file.
std::optional<QString> gfuncUniqueFileName(const QString& name, const QString& folder, const QString& pattern);
// The temporary folder, with its closing "/".
QString gfuncGetTempPath();
// Linux has no short (8.3) names: every path is its own long form.
QString gfuncGetLongPathName(const QString& shortPath);
QString gfuncGetFileName(const QString& path);
// The extension and the base name of the last path component, whether the file exists or not:
// the text after its last point (blanks trimmed; "" without a point), and the text before it
// (the whole name without a point, or when the point is its first character).
QString gfuncGetExtension(const QString& path);
QString gfuncGetBaseName(const QString& path);
QString gfuncGetExtensionFromName(const QString& name);
QString gfuncGetBaseNameFromPath(const QString& path);

}  // namespace GFILE
