// The HTML editor's source tab: the design document shown as coloured source, edited as plain
// text, taken back into the design when it was changed, and searched by the find dialog.
#include <QTextBlock>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/html/sourceview.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "platform/com/error.h"

QString frmHTMLEditor::msfuncSourceRTF() const {
  try {
    return editors::source::sourceRtfOfBody(htmlEditor_->bodyHtml());
  } catch (const com::Error&) {
    return editors::source::sourceRtfOfBody(QString());
  }
}

void frmHTMLEditor::showSourceTab() {
  if (!sourceWatched_) {
    sourceWatched_ = true;
    connect(rtbSource_, &QTextEdit::textChanged, this, [this] {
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
  find_.searchPosition = rtbSource_->SelStart();
  find_.matchWord = find_.matchCase = false;
  mprocUpdatePositionInfo();
}

bool frmHTMLEditor::takeSourceBack() {
  if (!sourceEdited_) return true;
  const QString source = rtbSource_->toPlainText();
  const QString problem = editors::source::wellFormedProblem(source);
  if (!problem.isEmpty()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The source code is not well formed: %1 The design keeps the document as it was.")
                               .arg(problem),
                           GFUNC::Ok, {}, GFUNC::Warning);
    return false;
  }
  htmlEditor_->setBodyHtml(source);
  sourceEdited_ = false;
  return true;
}

void frmHTMLEditor::mprocUpdatePositionInfo() {
  const QTextCursor c = rtbSource_->textCursor();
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
