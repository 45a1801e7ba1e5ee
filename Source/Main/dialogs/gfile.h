// Files and folders (GFILE, shared with the tools in Source/Main/gfile) and the common dialogs
// (GCMNCTRL) every window uses. Paths use "/".
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>
#include <optional>

#include "Source/Main/gfile/gfile.h"

class QWidget;

namespace GFILE {

// Copies over an existing destination; a missing source shows "<source> not found!".
void gprocCopyFile(const QString& source, const QString& destination);

}  // namespace GFILE

class QPrinter;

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
// With `printer` the dialog sets up that printer, so the caller prints to what was chosen
// (printer, range, copies); without it the choice comes back in `settings` alone.
bool gfuncShowPrintDialog(QWidget* window, PrintSettings& settings, QPrinter* printer = nullptr);

}  // namespace GCMNCTRL
