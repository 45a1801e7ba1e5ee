// Files and folders (GFILE) and the common dialogs (GCMNCTRL) every window uses. Paths use "/".
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

class QWidget;

namespace GFILE {

bool gfuncFileExists(const QString& path);
bool gfuncFolderExists(const QString& path);
// The whole file as text ("" for an empty file); raises com::Error 53 when it cannot be read.
QString gfuncReadTextFile(const QString& path);
// Creates or replaces the file with the text as it stands; raises com::Error 75 on failure.
void gprocWriteTextFile(const QString& path, const QString& text);
// Copies over an existing destination; a missing source shows "<source> not found!".
void gprocCopyFile(const QString& source, const QString& destination);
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

namespace GCMNCTRL {

struct FileDialogSettings {
  std::int32_t Flags = 0;
  std::int16_t FilterIndex = 1;
  QString Filter;  // "Description|*.a;*.b|..."
  QString FileName;
};

struct FontSettings {
  QString FontName;
  bool Bold = false, Italic = false;
  std::int16_t Size = 8;
  bool Strikethru = false, Underline = false;
  std::int32_t Color = 0;
};

struct PrintSettings {
  std::int32_t Flags = 0;
  std::int16_t FromPage = 0, ToPage = 0, Copies = 0;
};

// The "a|*.x;*.y|b|*.z" filter of the design as the file dialog's "a (*.x *.y);;b (*.z)".
QString qtFilter(const QString& filter);

bool gfuncShowFileDialog(QWidget* window, FileDialogSettings& settings, const QString& title);
// The chosen path receives a copy of settings.FileName; false on cancel or a missing source.
bool gfuncSaveFileAs(QWidget* window, FileDialogSettings& settings, const QString& title);
void gprocShowFontDialog(QWidget* window, FontSettings& font);
void gprocShowColorDialog(QWidget* window, std::int32_t& color);
bool gfuncShowPrintDialog(QWidget* window, PrintSettings& settings);

}  // namespace GCMNCTRL
