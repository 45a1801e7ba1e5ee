// The copy of a chosen picture into the documents folder.
#include "Source/Main/editors/html/picturefile.h"

#include <QDir>
#include <QFileInfo>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/state.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/gfile/gfile.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace editors {

// The dialog returns the choice through settings, whose FileName is read only after the dialog was
// confirmed.
std::optional<QString> gfuncChoosePicture(QWidget* window) {
  GCMNCTRL::FileDialogSettings settings;
  settings.Flags = 2101252;  // long names, file must exist, no read-only box
  settings.FilterIndex = 1;
  settings.Filter = QStringLiteral(
      "GIF, JPG and PNG files (*.gif;*.jpg;*.jpeg;*.jff;*.jtf;*.png)|*.gif;*.jpg;*.jpeg;*.jff;*.jtf;*.png|"
      "Bitmap files (*.bmp)|*.bmp|Tiff files (*.tif;*.tiff)|*.tif;*.tiff|Windows Metafiles (*.wmf)|*.wmf|"
      "SUN Raster files (*.ras)|*.ras|PCX files (*.pcx)|*.pcx");
  if (!GCMNCTRL::gfuncShowFileDialog(window, settings, {})) return std::nullopt;
  return settings.FileName;
}

// Builds the target name, looks for a free one if it is taken, copies, and returns a path only for
// a file that is there. The file "My cat.png" of document 12 becomes PIC12Mycat.png; without a
// document the number is 0.
QString gfuncCopyPictureToDocuments(const QString& file, QObject* document) {
  const QString folder = TOV::logOn().DocumentPath;
  const QString seq =
      document ? QString::number(com::longOf(com::get(document, members::TOVCDocument::Document::SeqNumber))) : QStringLiteral("0");
  // The file's own name, without its blanks; a name already taken gets a counter.
  const QString name = QFileInfo(file).fileName().remove(u' ');
  // An empty folder would make the target relative to the working directory, and an empty name
  // would leave only the prefix.
  if (name.isEmpty() || folder.isEmpty()) return {};
  const QString prefix = QStringLiteral("PIC") + seq;
  QString target = QDir(folder).filePath(prefix + name);
  if (QFileInfo::exists(target)) {
    // The name goes in bare, since the pattern carries the prefix already.
    const auto unique = GFILE::gfuncUniqueFileName(name, QDir(folder).path() + u'/', prefix + QStringLiteral("(%)"));
    if (!unique) {
      GFUNC::gfuncMessageBox(QStringLiteral("No free name for the picture %1 in %2").arg(name, folder), GFUNC::Ok, {},
                             GFUNC::Error);
      return {};
    }
    target = *unique;
  }
  // A failed copy ends here as a message and an empty path, so the caller sees no com::Error from
  // it.
  try {
    GFILE::gprocCopyFile(file, target);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return {};
  }
  return QFileInfo::exists(target) ? target : QString();
}

}  // namespace editors
