// The file copy that reports a missing source, and the common dialogs.
#include "Source/Main/dialogs/gfile.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QFontDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <filesystem>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "platform/com/error.h"

namespace GFILE {

// A missing source is reported to the user and then returns normally, while a failed copy throws.
// A caller that must tell a missing source from a finished copy has to check for the file itself,
// as gfuncSaveFileAs does.
void gprocCopyFile(const QString& source, const QString& destination) {
  if (!gfuncFileExists(source)) {
    GFUNC::gfuncMessageBox(source + QStringLiteral(" not found!"), GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  std::error_code ec;
  // An existing destination is replaced. The error code overload reports file system errors in ec,
  // which the next step turns into the program's own error type.
  std::filesystem::copy_file(source.toStdString(), destination.toStdString(),
                             std::filesystem::copy_options::overwrite_existing, ec);
  if (ec) throw com::Error::runtime(75, QStringLiteral("Path/File access error: %1").arg(destination));
}

}  // namespace GFILE

namespace GCMNCTRL {

// Turns pairs of description and patterns into Qt's filter form: "Text
// (*.txt)|*.txt;*.log|All|*.*" becomes "Text (*.txt *.log);;All (*.*)". Patterns in the
// description's own brackets are dropped, as Qt reads the patterns from the brackets.
QString qtFilter(const QString& filter) {
  const QStringList parts = filter.split(u'|');
  QStringList out;
  // Stops before a last part that has no partner, such as the empty one after a closing bar.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    if (parts[i].isEmpty() && parts[i + 1].isEmpty()) continue;
    QString description = parts[i];
    const qsizetype paren = description.indexOf(u'(');
    if (paren > 0) description = description.left(paren).trimmed();
    out << QStringLiteral("%1 (%2)").arg(description, QString(parts[i + 1]).replace(u';', u' '));
  }
  return out.join(QStringLiteral(";;"));
}

namespace {
std::optional<QString> askFile(QWidget* window, const FileDialogSettings& settings, const QString& title) {
  QFileDialog dialog(window, title.isEmpty() ? TOV::applicationTitle() : title);
  dialog.setObjectName(QStringLiteral("commondialog"));
  const QStringList filters = qtFilter(settings.Filter).split(QStringLiteral(";;"), Qt::SkipEmptyParts);
  if (!filters.isEmpty()) {
    dialog.setNameFilters(filters);
    // FilterIndex counts from 1 and is forced into range: with three filters, 0 selects the first
    // and 7 the third. The list must not be empty here, as the upper bound would then fall below
    // the lower one.
    const int index = std::clamp<int>(settings.FilterIndex, 1, static_cast<int>(filters.size())) - 1;
    dialog.selectNameFilter(filters[index]);
  }
  dialog.setFileMode(QFileDialog::ExistingFile);
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
  return dialog.selectedFiles().first();
}
}  // namespace

// settings.FileName changes only when a file was chosen; after a cancel it keeps its old value.
bool gfuncShowFileDialog(QWidget* window, FileDialogSettings& settings, const QString& title) {
  const auto chosen = askFile(window, settings, title);
  if (!chosen) return false;
  settings.FileName = *chosen;
  return true;
}

// Copies the file named in settings to the chosen path and leaves settings unchanged. False covers
// a cancel, a missing source and a failed copy alike.
bool gfuncSaveFileAs(QWidget* window, FileDialogSettings& settings, const QString& title) {
  const auto chosen = askFile(window, settings, title);
  if (!chosen) return false;
  // Checked here because gprocCopyFile returns normally for a missing source, which would
  // otherwise count as a success.
  if (!GFILE::gfuncFileExists(settings.FileName)) {
    GFILE::gprocCopyFile(settings.FileName, *chosen);  // shows the " not found!" message
    return false;
  }
  try {
    GFILE::gprocCopyFile(settings.FileName, *chosen);
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("gfuncSaveFileAs"), e);
    return false;
  }
  return true;
}

void gprocShowFontDialog(QWidget* window, FontSettings& font) {
  QFont f(font.FontName, font.Size, font.Bold ? QFont::Bold : QFont::Normal, font.Italic);
  f.setStrikeOut(font.Strikethru);
  f.setUnderline(font.Underline);
  bool ok = false;
  const QFont chosen = QFontDialog::getFont(&ok, f, window);
  if (!ok) return;
  font.FontName = chosen.family();
  font.Bold = chosen.bold();
  font.Italic = chosen.italic();
  // The stored size is a whole number, so a chosen 8.25 points is kept as 8.
  font.Size = static_cast<std::int16_t>(qRound(chosen.pointSizeF()));
  font.Strikethru = chosen.strikeOut();
  font.Underline = chosen.underline();
}

void gprocShowColorDialog(QWidget* window, std::int32_t& color) {
  // Colours are stored as the design's 0x00BBGGRR.
  const QColor initial(color & 0xFF, (color >> 8) & 0xFF, (color >> 16) & 0xFF);
  const QColor chosen = QColorDialog::getColor(initial, window);
  if (!chosen.isValid()) return;
  // Red goes to the lowest byte: red 255, green 128, blue 0 gives 255 + 128 * 256 = 33023.
  color = chosen.red() | (chosen.green() << 8) | (chosen.blue() << 16);
}

// Carries the settings into the dialog and, once accepted, back out. Without a target a local
// printer serves the dialog, and the choices survive only in settings. After a cancel only the
// correction of Copies to at least 1 remains.
bool gfuncShowPrintDialog(QWidget* window, PrintSettings& settings, QPrinter* target) {
  if (settings.Copies <= 0) settings.Copies = 1;
  QPrinter local;
  QPrinter& printer = target ? *target : local;
  printer.setCopyCount(settings.Copies);
  QPrintDialog dialog(&printer, window);
  // Bit 2 of Flags stands for a page range, on the way in and on the way out.
  if (settings.Flags & 2) {
    dialog.setOption(QAbstractPrintDialog::PrintPageRange);
    printer.setFromTo(settings.FromPage, settings.ToPage);
    printer.setPrintRange(QPrinter::PageRange);
  }
  if (dialog.exec() != QDialog::Accepted) return false;
  settings.FromPage = static_cast<std::int16_t>(printer.fromPage());
  settings.ToPage = static_cast<std::int16_t>(printer.toPage());
  settings.Copies = static_cast<std::int16_t>(printer.copyCount());
  // Only bit 2 is touched: Flags 3 becomes 1 when the user leaves the page range, and 1 becomes 3
  // when he picks it.
  settings.Flags = printer.printRange() == QPrinter::PageRange ? (settings.Flags | 2) : (settings.Flags & ~2);
  return true;
}

}  // namespace GCMNCTRL
