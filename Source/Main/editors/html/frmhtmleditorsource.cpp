// The HTML editor's source tab: the design document shown as coloured source, edited as plain
// text, taken back into the design when it was changed, and searched by the find dialog.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <memory>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/html/sourceview.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "platform/com/error.h"

// A page that cannot be read gives the RTF of an empty body instead of an exception, so
// showSourceTab can finish its fill and reset its flags.
QString frmHTMLEditor::msfuncSourceRTF() const {
  try {
    return editors::source::sourceRtfOfBody(htmlEditor_->bodyHtml());
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor source: the page could not be read, shown empty: ") + e.description());
    return editors::source::sourceRtfOfBody(QString());
  }
}

// Fills the source box from the design: the signal handlers are connected, the design is flushed
// and read, and sourceEdited_ is reset after the fill, so that only what the user types afterwards
// counts as an edit.
void frmHTMLEditor::showSourceTab() {
  // The tab can be shown many times; connecting again would run both handlers several times per
  // change.
  if (!sourceWatched_) {
    sourceWatched_ = true;
    connect(rtbSource_, &QTextEdit::textChanged, this, [this] {
      // Clearing and filling the box change its text too; without this test, looking at the source
      // would mark the document as modified.
      if (fillingSource_) return;
      sourceEdited_ = true;
      mbModified_ = true;
    });
    connect(rtbSource_, &QTextEdit::cursorPositionChanged, this, [this] {
      find_.searchPosition = rtbSource_->SelStart();
      mprocUpdatePositionInfo();
    });
  }
  htmlEditor_->flushBody(2000);
  fillingSource_ = true;
  rtbSource_->clear();
  rtf::read(msfuncSourceRTF().toLatin1(), *rtbSource_->document());
  rtbSource_->document()->clearUndoRedoStacks();
  rtbSource_->setReadOnly(readOnly_);
  fillingSource_ = false;
  sourceEdited_ = false;
  rtbSource_->setSelStart(0);
  // Set by hand, since a cursor already at 0 does not signal a move.
  find_.searchPosition = rtbSource_->SelStart();
  find_.matchWord = find_.matchCase = false;
  mprocUpdatePositionInfo();
}

bool frmHTMLEditor::takeSourceBack() {
  // Source that was only looked at is not written back, which would put the line breaks and
  // indentation of its layout into the design.
  if (!sourceEdited_) return true;
  const QString source = rtbSource_->toPlainText();
  const QString problem = editors::source::wellFormedProblem(source);
  if (!problem.isEmpty()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The source code is not well formed: %1 The design keeps the document as it was.")
                               .arg(problem),
                           GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  // Reached only when no problem was found; otherwise sourceEdited_ stays true, so the next call
  // tests the text again.
  htmlEditor_->setBodyHtml(source);
  sourceEdited_ = false;
  return true;
}

void frmHTMLEditor::mprocUpdatePositionInfo() {
  const QTextCursor c = rtbSource_->textCursor();
  // Qt counts blocks and columns from 0, the display from 1: a cursor behind the fourth character
  // of the third paragraph shows 3 and 5.
  mprocSetStatusText(GFUNC::gfuncGetText(403) + QStringLiteral("  ") + QString::number(c.blockNumber() + 1) +
                         QStringLiteral("  ") + GFUNC::gfuncGetText(404) + u' ' + QString::number(c.positionInBlock() + 1),
                     QStringLiteral("Position"));
}

int frmHTMLEditor::mifuncMultiLineSelection() {
  const int r = editors::takeSelectedRegion(*rtbSource_, find_);
  frmFindText::setScope(r > 0);
  return r;
}

bool frmHTMLEditor::mbfuncFindText() {
  return editors::findNext(*rtbSource_, find_, [] {
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(405), GFUNC::Ok, {}, GFUNC::Information);
  });
}

namespace {

// The folder of the documents shown in a text editor: made for this run, readable by this user
// alone, removed when the program ends.
QString privateSourceFolder() {
  // One folder serves every editor window of the run; it is made at the first call and tried again
  // after a failed attempt.
  static std::unique_ptr<QTemporaryDir> dir;
  if (!dir || !dir->isValid()) {
    QString base = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (base.isEmpty()) base = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (base.isEmpty() || !QDir().mkpath(base)) return {};
    dir = std::make_unique<QTemporaryDir>(base + QStringLiteral("/sorvani-source-XXXXXX"));
    if (!dir->isValid()) return {};
    QFile::setPermissions(dir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  return dir->path();
}

}  // namespace

void frmHTMLEditor::mprocShowSource() {
  const QString folder = privateSourceFolder();
  if (folder.isEmpty()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The source cannot be shown: no private folder could be made for it."), GFUNC::Ok,
                           {}, GFUNC::Error);
    return;
  }
  htmlEditor_->flushBody(2000);
  const QString path = folder + QStringLiteral("/source.txt");
  QSaveFile file(path);
  // QSaveFile puts the new file in place only at commit, so a failed write leaves an earlier
  // source.txt as it was.
  if (!file.open(QIODevice::WriteOnly) || file.write(htmlEditor_->documentHtml().toUtf8()) < 0 || !file.commit()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The source cannot be shown: %1").arg(file.errorString()), GFUNC::Ok, {},
                           GFUNC::Error);
    return;
  }
  QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  // The editor and its own arguments as the variable gives them; never through a shell.
  QStringList command;
  // VISUAL wins over EDITOR, and a blank value counts as unset. With VISUAL set to "myedit -w" the
  // command becomes myedit, -w and the path.
  for (const char* name : {"VISUAL", "EDITOR"}) {
    const QString value = qEnvironmentVariable(name).trimmed();
    if (!value.isEmpty()) {
      command = QProcess::splitCommand(value);
      break;
    }
  }
  if (command.isEmpty()) command = {QStringLiteral("xdg-open")};
  const QString program = command.takeFirst();
  if (!QProcess::startDetached(program, command << path, folder))
    GFUNC::gfuncMessageBox(QStringLiteral("The text editor \"%1\" could not be started. The source is in %2.")
                               .arg(program, QDir::toNativeSeparators(path)),
                           GFUNC::Ok, {}, GFUNC::Warning);
}
