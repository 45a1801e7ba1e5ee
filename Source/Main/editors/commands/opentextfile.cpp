/*
 * Lets the user pick a file and puts its content into a rich-text box, parsing rich text into a
 * scratch document first and passing anything else on as plain text.
 */
#include "Source/Main/editors/commands/opentextfile.h"

#include <QFile>
#include <QFileInfo>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "Source/Main/core/rtfreader.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/editors/richtextbox.h"
#include "platform/com/error.h"

namespace GFUNC {

void gprocOpenTextFile(editors::RichTextBox* box, QWidget* owner, bool atCaret) {
  if (!box) return;
  GCMNCTRL::FileDialogSettings settings;
  settings.Filter = QStringLiteral("Text (*.txt)|*.txt|Rich Text Format files (*.rtf)|*.rtf");
  settings.FilterIndex = 1;
  if (!GCMNCTRL::gfuncShowFileDialog(owner, settings, {})) return;
  // The name's suffix decides, not the filter picked in the dialog: "NOTES.RTF" is parsed as rich
  // text, a name without a suffix is read as plain text.
  if (QFileInfo(settings.FileName).suffix().compare(QLatin1String("rtf"), Qt::CaseInsensitive) == 0) {
    QFile file(settings.FileName);
    if (!file.open(QIODevice::ReadOnly))
      throw com::Error::runtime(53, QStringLiteral("File not found: %1").arg(settings.FileName));
    QTextDocument read;
    rtf::read(file.readAll(), read);
    // A fragment brings the formatting along, which insertText would lose.
    if (atCaret) box->textCursor().insertFragment(QTextDocumentFragment(&read));
    else box->setHtml(read.toHtml());
  } else if (atCaret) {
    box->textCursor().insertText(GFILE::gfuncReadTextFile(settings.FileName));
  } else {
    box->setTextValue(GFILE::gfuncReadTextFile(settings.FileName));
  }
}

}  // namespace GFUNC
