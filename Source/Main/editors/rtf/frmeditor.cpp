// The rich-text editor window: set-up, loading and saving the RTF file, the ruler, the status
// panes, the commands, the close request and printing.
#include "Source/Main/editors/rtf/frmeditor.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QKeyEvent>
#include <QMainWindow>
#include <QPrinter>
#include <QSaveFile>
#include <QShortcut>
#include <QSignalBlocker>
#include <QSlider>
#include <QStatusBar>
#include <QTextBlock>
#include <QTextLayout>
#include <QTime>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/rtfwriter.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/commands/editorwindow.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/commands/opentextfile.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/rtf/frmprintprogress.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

// An integer, unlike the constant of the rich-text box, so the layout's 40 / 15 comes to 2 pixels.
constexpr int kTwipsPerPixel = 15;
// An inch has 1440 twips and 25.4 mm, which makes about 56.69 twips a millimetre.
constexpr double kTwipsPerMm = 1440.0 / 25.4;
constexpr int kRtfEditorProgram = 6;

QString text(int n) { return GFUNC::gfuncGetText(n); }

// Whole millimetres survive the way to twips and back: 10 mm give 567 twips, which give 10 again.
// Other indents are rounded, as 720 twips (12.7 mm) show as 13.
int twipsToMm(int twips) { return static_cast<int>(std::lround(twips / kTwipsPerMm)); }
int mmToTwips(int mm) { return static_cast<int>(std::lround(mm * kTwipsPerMm)); }

// A selection format: True when mixed (Null), otherwise the opposite of its value.
void toggle(editors::RichTextBox& box, const char* property) {
  // The name must be a property RichTextBox declares. For any other, setProperty would merely
  // store a dynamic property and no format would change.
  const QVariant v = box.property(property);
  box.setProperty(property, (!v.isValid() || v.isNull()) ? true : !v.toBool());
}

void replaceSelection(frmEditor& w, const QString& value) { w.editor()->setSelText(value); }

// Goes through the ruler, whose valueChanged signal makes rulerChanged write the indent. The
// slider keeps the value within its range: 10 mm less from 4 ends at 0, and at 0 no signal comes
// and nothing is written.
void moveIndent(frmEditor& w, int mm) { w.ruler()->setValue(w.ruler()->value() + mm); }

template <class Dialog>
void showDialog(frmEditor& w) {
  Dialog dialog(&w);
  dialog.exec();
}

// The window's commands, by tool name.
const WindowCommand<frmEditor> kCommands[] = {
    {"Bold", "SelBold", [](frmEditor& w) { toggle(*w.editor(), "SelBold"); }},
    {"Italic", "SelItalic", [](frmEditor& w) { toggle(*w.editor(), "SelItalic"); }},
    {"Underline", "SelUnderline", [](frmEditor& w) { toggle(*w.editor(), "SelUnderline"); }},
    {"Bullets", "SelBullet", [](frmEditor& w) { toggle(*w.editor(), "SelBullet"); }},
    {"LeftAlign", "SelAlignment", [](frmEditor& w) { w.editor()->setSelAlignment(0); }},
    {"RightAlign", "SelAlignment", [](frmEditor& w) { w.editor()->setSelAlignment(1); }},
    {"CenterAlign", "SelAlignment", [](frmEditor& w) { w.editor()->setSelAlignment(2); }},
    {"IncreaseIndent", "SelIndent", [](frmEditor& w) { moveIndent(w, 10); }},
    {"DecreaseIndent", "SelIndent", [](frmEditor& w) { moveIndent(w, -10); }},
    {"Copy", "SelText", [](frmEditor& w) { QApplication::clipboard()->setText(w.editor()->SelText()); }},
    {"Cut", "SelText",
     [](frmEditor& w) {
       // The clipboard has to be filled first, since the next step removes the selected text.
       QApplication::clipboard()->setText(w.editor()->SelText());
       replaceSelection(w, {});
     }},
    {"Paste", "SelText", [](frmEditor& w) { replaceSelection(w, QApplication::clipboard()->text()); }},
    {"SelectAll", "SelLength",
     [](frmEditor& w) {
       // The start comes first because setting it drops the selection; a length set before it
       // would be lost.
       w.editor()->setSelStart(0);
       w.editor()->setSelLength(static_cast<int>(w.editor()->Text().size()));
     }},
    {"Exit", "mbfuncExit", [](frmEditor& w) { w.close(); }},
    {"Date", "SelText", [](frmEditor& w) { replaceSelection(w, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)); }},
    {"Time", "SelText", [](frmEditor& w) { replaceSelection(w, QLocale().toString(QTime::currentTime(), QLocale::LongFormat)); }},
    // The file goes in at the caret; the document's own file stays the one that is saved.
    {"InsertFile", "gprocOpenTextFile", [](frmEditor& w) { GFUNC::gprocOpenTextFile(w.editor(), &w, true); }},
    {"StatusBar", "mprocStatusbar", [](frmEditor& w) { w.mprocStatusbar(); }},
    {"About", "frmAbout", showDialog<frmAbout>},
    {"Print", "mprocPrintDocument", [](frmEditor& w) { w.mprocPrintDocument(); }},
    {"Save", "mprocSaveDocument", [](frmEditor& w) { w.mprocSaveDocument(); }},
    {"MakerWeb", "gprocOpenHomePage", [](frmEditor&) { GPROC::gprocOpenHomePage(); }},
    {"TipOfToday", "frmTip", showDialog<frmTip>},
    {"FindText", "gprocShowFindDialog", [](frmEditor& w) { GFUNC::gprocShowFindDialog(false, w.editor(), &w, &w); }},
    {"Replace", "gprocShowFindDialog", [](frmEditor& w) { GFUNC::gprocShowFindDialog(true, w.editor(), &w, &w); }},
    {"FindNext", "mbfuncFindText", [](frmEditor& w) { w.mbfuncFindText(); }},
    // The menus' Undo is Ctrl+Z's.
    {"Undo", "undo",
     [](frmEditor& w) {
       w.editor()->setFocus();
       w.editor()->undo();
     }},
};

// The font lists: each calls its setter with the text chosen.
const ListCommand<frmEditor> kListCommands[] = {
    {"Font", [](frmEditor& w, const QString& text) { w.mprocSetFont(text); }},
    {"FontSize", [](frmEditor& w, const QString& text) { w.mprocSetFontSize(static_cast<int>(std::lround(text.toDouble()))); }},
};

// ".rtf" files open in this window when the setting asks for the built-in editor: a read-only
// opening as the find window and "DocumentRead" make it, else with the document, as the new-
// document commands give it.
bool openInEditor(const QString& path, bool readOnly, const TOV::Obj& document, GPROC::HtmlFormKind) {
  // False means that nothing was opened here; true comes once the modal window has been closed
  // again.
  if (!TOV::applicationSettings().UseJXERTFEditor) return false;
  frmEditor editor(QApplication::activeWindow());
  // The settings from here on must be made before exec(): showing the window starts firstPaint,
  // which loads the named file and acts on the read-only flag.
  editor.setIsForm(false);
  editor.mprocSetFileName(path);
  editor.mprocReadOnly(readOnly);
  editor.mprocSetObject(document.get());
  editor.exec();
  return true;
}

// The constant exists for its initialiser, which registers openInEditor for "rtf" files before any
// window is needed. The comma expression drops the call's result and yields true.
[[maybe_unused]] const bool kEditorSet = (GPROC::gprocSetFileEditor(QStringLiteral("rtf"), &openInEditor), true);

}  // namespace

// Builds the window around an empty box. The file is not read here but in firstPaint, after the
// window first shows, so the constructor needs no file name.
frmEditor::frmEditor(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmEditor"));
  setWindowTitle(QStringLiteral("Sorvani - Built-in Editor"));
  setModal(true);
  setCursor(Qt::WaitCursor);

  frFormContainer_ = new QFrame;
  frFormContainer_->setObjectName(QStringLiteral("frFormContainer"));
  frFormContainer_->setFrameShape(QFrame::NoFrame);
  auto* layout = new QVBoxLayout(frFormContainer_);
  // The ruler 40 twips from the top, the box 40 twips below it and 40 twips from the left.
  layout->setContentsMargins(40 / kTwipsPerPixel, 40 / kTwipsPerPixel, 40 / kTwipsPerPixel, 0);
  layout->setSpacing(40 / kTwipsPerPixel);
  sldRuler_ = new QSlider(Qt::Horizontal, frFormContainer_);
  sldRuler_->setObjectName(QStringLiteral("sldRuler"));
  rtbEditor_ = new editors::RichTextBox(frFormContainer_);
  rtbEditor_->setObjectName(QStringLiteral("rtbEditor"));
  rtbEditor_->setContextMenuPolicy(Qt::CustomContextMenu);
  // Lets eventFilter see the box's key presses before the box does, and its resizing.
  rtbEditor_->installEventFilter(this);
  layout->addWidget(sldRuler_);
  layout->addWidget(rtbEditor_, 1);

  abEditor_ = GPROC::gfuncHostCommandBar(this, frFormContainer_, QStringLiteral("abEditor"));
  // Fills msToolBars_ and msMenuBar_, which the calls that show the bands below use, so it has to
  // come before them.
  mprocSetupProgram();
  GPROC::gprocElapsedTime(-1);
  GPROC::gprocColorFormControls(this);
  GPROC::gprocInitCommandBar(*abEditor_);
  const QStringList locked = notBuiltTools();
  // The bands are shared with the main window: the window offers the tools it runs, and only those.
  GPROC::gprocLoadWindowBar(
      *abEditor_, true,
      [&locked](const QString& name) {
        // An entry in kCommands or kListCommands is what makes a shared tool appear in this
        // window; notBuiltTools overrides both.
        return !locked.contains(name) && (findCommand(kCommands, name) || findCommand(kListCommands, name));
      },
      true);
  try {
    GPROC::gprocShowMenuBands(*abEditor_, msMenuBar_, true, false, false);
    GPROC::gprocShowToolbarBands(*abEditor_, msToolBars_, true, false, false);
  } catch (const com::Error& e) {
    // Bands that cannot be shown are logged and the window still opens, so the text stays
    // editable. The font lists below are treated the same way.
    GFUNC::gprocWriteLog(QStringLiteral("frmEditor: the program's bands are not all shown: ") + e.description());
  }
  abEditor_->recalcLayout();
  GPROC::gprocElapsedTime(0);
  GPROC::gprocSetFormIcon(this, 33, false);
  mprocSetupStatusBar();
  try {
    GPROC::gprocPopulateFontLists(*abEditor_);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmEditor: the font lists stay empty: ") + e.description());
  }

  // The signals are connected after the bar and the font lists are filled, so nothing that changes
  // during the set-up reaches these handlers.
  connect(abEditor_, &CommandBar::toolClick, this, &frmEditor::toolClick);
  connect(abEditor_, &CommandBar::listChange, this, [this](QAction* tool) {
    auto* list = qobject_cast<ListTool*>(tool);
    if (!list) return;
    if (const auto* c = findCommand(kListCommands, tool->objectName())) c->take(*this, list->listText());
    mprocUpdateFormatToolbar();
  });
  connect(abEditor_, &CommandBar::popupOpening, this, [this](const QString& band, bool&) { GPROC::gprocRunVideosTool(*abEditor_, band); });
  connect(abEditor_, &CommandBar::toolHover, this, [this](QAction* tool) { mprocSetStatusText(tool->statusTip(), QStringLiteral("Help")); });
  connect(rtbEditor_, &QTextEdit::cursorPositionChanged, this, &frmEditor::selectionChanged);
  connect(rtbEditor_, &QTextEdit::selectionChanged, this, &frmEditor::selectionChanged);
  // QTextEdit sends textChanged for format changes too, so making a word bold also marks the
  // document as changed. Loading sets the flag as well, and firstPaint clears it afterwards.
  connect(rtbEditor_, &QTextEdit::textChanged, this, [this] { mbModified_ = true; });
  connect(rtbEditor_, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { abEditor_->showPopup(QStringLiteral("EditorFormat"), rtbEditor_->mapToGlobal(at)); });
  // Every change of the slider's value now writes an indent into the text. Code that moves the
  // slider just to show something must block its signals, as selectionChanged and fitRuler do.
  connect(sldRuler_, &QSlider::valueChanged, this, &frmEditor::rulerChanged);
  // Ctrl+Z anywhere in the window goes to the box (which handles it itself when it has the focus).
  auto* undo = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z), this);
  connect(undo, &QShortcut::activated, this, [this] {
    rtbEditor_->setFocus();
    rtbEditor_->undo();
  });
  connect(sldRuler_, &QSlider::sliderMoved, this, &frmEditor::setIndentPane);

  resize(900, 650);
  move(0, 0);
  mprocInitializeRuler();
  // Fills the ruler, the panes and the format tools once by hand. It writes to the status bar, so
  // mprocSetupStatusBar must have run.
  selectionChanged();
  find_.matchWord = find_.matchCase = false;
  // While this is false, showing or painting the window schedules firstPaint.
  mbInitialized_ = false;
  setWindowTitle(text(406));
  unsetCursor();
}

frmEditor::~frmEditor() = default;

// Used twice: the constructor keeps these tools off the bar, and mprocRunTool refuses them by
// name.
QStringList frmEditor::notBuiltTools() {
  // An embedded object has no stand-in here.
  return {QStringLiteral("InsertObject")};
}

void frmEditor::mprocSetupProgram() {
  GPROC::gprocReadEditorProgram(this, kRtfEditorProgram, msToolBars_, msMenuBar_, QStringLiteral("frmEditor"));
}

void frmEditor::mprocSetupStatusBar() {
  statusBar_ = GPROC::gfuncEditorStatusBar(*abEditor_, rtbEditor_);
}

void frmEditor::mprocSetStatusText(const QString& value, const QString& pane) {
  GPROC::gprocSetEditorStatusText(statusBar_, value, pane);
}

QString frmEditor::paneText(const QString& pane) const {
  return GPROC::gfuncEditorStatusText(statusBar_, pane);
}

void frmEditor::mprocInitializeRuler() {
  sldRuler_->setTickPosition(QSlider::TicksBelow);
  // The ruler counts whole millimetres, with a tick at every 10. Its minimum of 0 keeps indents
  // from going negative, and fitRuler sets the maximum.
  sldRuler_->setTickInterval(10);
  sldRuler_->setSingleStep(1);
  sldRuler_->setPageStep(10);
  sldRuler_->setMinimum(0);
  fitRuler();
}

void frmEditor::setIndentPane(int mm) { mprocSetStatusText(QString::number(mm) + QStringLiteral(" mm"), QStringLiteral("Indent")); }

void frmEditor::selectionChanged() {
  const QVariant indent = rtbEditor_->SelIndent();
  // Paragraphs with different indents give Null; the ruler and its pane then keep what they showed
  // last.
  if (indent.isValid() && !indent.isNull()) {
    // A caret move shows the paragraph's indent; it never sets it.
    const QSignalBlocker block(sldRuler_);
    // With signals on, this would write the rounded value back: 720 twips show as 13 mm and would
    // turn into 737.
    sldRuler_->setValue(twipsToMm(indent.toInt()));
    // The pane takes the slider's value, not the indent, so the two agree even when an indent lies
    // beyond the ruler's end.
    setIndentPane(sldRuler_->value());
  }
  // The search functions work from find_, so its position has to follow the caret.
  find_.searchPosition = rtbEditor_->SelStart();
  mprocUpdateFormatToolbar();
  mprocUpdatePositionInfo();
}

void frmEditor::rulerChanged(int value) {
  // Applies to every paragraph of the selection, which therefore all get the same indent, even if
  // they differed before.
  rtbEditor_->setSelIndent(mmToTwips(value));
  setIndentPane(value);
  // The slider took the focus when it was dragged; giving it back lets typing go on.
  rtbEditor_->setFocus();
}

void frmEditor::mprocUpdateFormatToolbar() {
  try {
    GPROC::gprocUpdateRTFEditorTools(rtbEditor_, *abEditor_);
  } catch (const com::Error& e) {
    // A bar without the band "Format" shows no formats; another failure is logged.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("frmEditor::mprocUpdateFormatToolbar"), e);
  }
}

void frmEditor::mprocUpdatePositionInfo() {
  const QTextCursor c = rtbEditor_->textCursor();
  const QTextBlock block = c.block();
  const int inBlock = c.positionInBlock();
  // The paragraph's number and the offset in it serve while there is no layout to ask. The line
  // counts from 0 up to the output below, the column from 1 already.
  int line = block.blockNumber();
  int column = inBlock + 1;
  if (const QTextLayout* layout = block.layout(); layout && block.firstLineNumber() >= 0 && layout->lineCount() > 0) {
    const QTextLine shown = layout->lineForTextPosition(inBlock);
    if (shown.isValid()) {
      line = block.firstLineNumber() + shown.lineNumber();
      column = inBlock - shown.textStart() + 1;
    }
  }
  mprocSetStatusText(text(403) + QStringLiteral("  ") + QString::number(line + 1) + QStringLiteral("  ") + text(404) + u' ' +
                         QString::number(column),
                     QStringLiteral("Position"));
}

void frmEditor::mprocSetFont(const QString& sFont) {
  // A font list left blank changes nothing, rather than setting an empty family name.
  if (sFont.trimmed().isEmpty()) return;
  rtbEditor_->setSelFontName(sFont);
}

void frmEditor::mprocSetFontSize(int iSize) {
  // Sizes the box would refuse with an error are dropped here quietly. The list command rounds its
  // text first: "10.5" arrives as 11, and text that is no number as 0, which is ignored.
  if (iSize <= 0 || iSize > 32767) return;
  rtbEditor_->setSelFontSize(iSize);
}

void frmEditor::mprocStatusbar() {
  QAction* tool = abEditor_->tool(QStringLiteral("StatusBar"));
  // The tool's check mark decides, and is flipped along with the bars so that both stay in step.
  // Without such a tool, the status bar's own visibility is reversed.
  const bool shown = tool ? !tool->isChecked() : !statusBar_->isVisible();
  if (tool) abEditor_->setToolChecked(QStringLiteral("StatusBar"), shown);
  // The whole bar, menus and toolbars with the status band.
  if (auto* host = qobject_cast<QMainWindow*>(abEditor_->window())) {
    if (host->menuBar()) host->menuBar()->setVisible(shown);
    abEditor_->makeBands();
    for (QToolBar* bar : host->findChildren<QToolBar*>()) bar->setVisible(shown);
  }
  statusBar_->setVisible(shown);
}

void frmEditor::mprocRunTool(const QString& sToolName) {
  const WindowCommand<frmEditor>* command = findCommand(kCommands, sToolName);
  // An unknown name does nothing. The font lists end here too, as they are not in kCommands and
  // act through listChange instead.
  if (!command || notBuiltTools().contains(sToolName)) return;
  unsetCursor();
  // A command may close the window or even destroy it, so the pointer is checked before any member
  // is touched again.
  QPointer<frmEditor> self(this);
  command->run(*this);
  if (!self || closing_) return;
  mprocUpdateFormatToolbar();
}

void frmEditor::toolClick(QAction* tool) {
  try {
    mprocRunTool(tool->objectName());
  } catch (const com::Error& e) {
    // Errors from a command end here as a message, so that no exception passes through Qt's signal
    // delivery.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

void frmEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // A timer of 0 runs once control is back in the event loop, so the window can appear before the
  // file is read. Both this and paintEvent may queue firstPaint, several times over; its own check
  // lets the first through.
  if (!mbInitialized_) QTimer::singleShot(0, this, &frmEditor::firstPaint);
}

void frmEditor::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!mbInitialized_) QTimer::singleShot(0, this, &frmEditor::firstPaint);
}

void frmEditor::firstPaint() {
  if (mbInitialized_) return;
  // Set before the loading starts, so that painting during the work or under the message box does
  // not load the file again.
  mbInitialized_ = true;
  setCursor(Qt::WaitCursor);
  QString problem;
  QFile file(msFileName_);
  if (!file.open(QIODevice::ReadOnly)) {
    problem = QStringLiteral("The file %1 cannot be opened: %2").arg(QDir::toNativeSeparators(msFileName_), file.errorString());
  } else {
    const rtf::ReadResult read = rtf::read(file.readAll(), *rtbEditor_->document());
    // Two kinds of trouble are told apart. A damaged file becomes a problem, which rules out
    // saving. A file that is not RTF, or that holds features the reader drops, fills lostFeatures_
    // and is only asked about when it is saved.
    if (!read.error.isEmpty())
      problem = QStringLiteral("The file %1 is damaged: %2 It is shown as far as it could be read, and it is not saved.")
                    .arg(QDir::toNativeSeparators(msFileName_), read.error);
    else if (!read.isRtf)
      lostFeatures_ << QStringLiteral("its own format (it is no RTF file)");
    else
      lostFeatures_ = read.lost;
  }
  // Without this, Ctrl+Z could take back the loading itself and leave an empty box. It has to
  // follow the reading, as do the resets of the modified flags.
  rtbEditor_->document()->clearUndoRedoStacks();
  rtbEditor_->document()->setModified(false);
  rtbEditor_->moveCursor(QTextCursor::Start);
  // The loading counts as no change.
  mbModified_ = false;
  unsetCursor();
  // A file that could not be read whole is never written over.
  if (!problem.isEmpty()) mbReadOnly_ = true;
  // Comes after a problem has set the flag, so a damaged or unopenable file gets the same disabled
  // Save tool and title mark as a read-only opening.
  if (mbReadOnly_) {
    if (QAction* save = abEditor_->tool(QStringLiteral("Save"))) GPROC::gprocSetEditorToolEnabled(*abEditor_, save, false);
    setWindowTitle(windowTitle() + QStringLiteral(" [") + text(619) + u']');
  }
  // Called directly, because moving a caret that is already at the start sends no signal, and the
  // ruler and panes would still describe the empty box.
  selectionChanged();
  rtbEditor_->setFocus();
  // Shown last, when the window is already in its final state behind the message.
  if (!problem.isEmpty()) GFUNC::gfuncMessageBox(problem, GFUNC::Ok, {}, GFUNC::Warning);
}

bool frmEditor::mprocSaveDocument() {
  if (!lostFeatures_.isEmpty()) {
    const QString warning = QStringLiteral("The file %1 holds %2, which this editor does not keep. Saving writes the file "
                                           "without them. Save it all the same?")
                                .arg(QFileInfo(msFileName_).fileName(), lostFeatures_.join(QStringLiteral(", ")));
    // Any answer but 1 leaves the file alone and returns false, which also stops a close that
    // asked for the save.
    if (GFUNC::gfuncMessageBox(warning, GFUNC::OkCancel, {}, GFUNC::Warning) != 1) return false;
    // Once agreed to, the loss is not asked about again in this window, even if the writing below
    // fails.
    lostFeatures_.clear();
  }
  // QSaveFile writes to a temporary file and replaces the real one in commit(). The chain stops at
  // the first step that fails, so the old file is still whole then, as the message says.
  QSaveFile file(msFileName_);
  if (!file.open(QIODevice::WriteOnly) || file.write(rtf::write(*rtbEditor_->document())) < 0 || !file.commit()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The file %1 could not be saved: %2. It is as it was before.")
                               .arg(QDir::toNativeSeparators(msFileName_), file.errorString()),
                           GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
  // Reached only after the commit, so a failed save leaves the document marked as changed and
  // closing asks again.
  mbModified_ = false;
  rtbEditor_->document()->setModified(false);
  return true;
}

int frmEditor::mifuncMultiLineSelection() {
  const int r = editors::takeSelectedRegion(*rtbEditor_, find_);
  // A result above 0 switches the find dialog's scope on; 0 or less switches it off.
  frmFindText::setScope(r > 0);
  return r;
}

namespace {
// Handed to all three searches below as their callback, so each gives the same message.
void regionSearched() { GFUNC::gfuncMessageBox(text(405), GFUNC::Ok, {}, GFUNC::Information); }
}  // namespace

// The three searches share find_, so options and position carry over from one to the next.
bool frmEditor::mbfuncFindText() { return editors::findNext(*rtbEditor_, find_, regionSearched); }

bool frmEditor::mbfuncReplaceText() { return editors::replaceNext(*rtbEditor_, find_, regionSearched); }

void frmEditor::mprocReplaceAllText() { editors::replaceAll(*rtbEditor_, find_, regionSearched); }

bool frmEditor::mbfuncExit() {
  // True means the window may close. A read-only document is never asked about, since its changes
  // could not be saved anyway.
  if (mbReadOnly_ || !mbModified_) return true;
  const std::int16_t answer =
      GFUNC::gfuncMessageBox(text(409) + u'\n' + text(75), GFUNC::YesNoCancel, {}, GFUNC::Question, 0);
  // 0 keeps the window open and 1 saves first; any other answer closes it and drops the changes.
  if (answer == 0) return false;
  // A save that failed keeps the window open, with the text.
  if (answer == 1) return mprocSaveDocument();
  return true;
}

void frmEditor::closeEvent(QCloseEvent* e) {
  // QDialog::closeEvent calls reject() on a visible dialog, so closing by the title bar passes
  // through both functions. closing_ is set before the base class is called, which keeps the
  // question from being asked twice.
  if (!closing_ && !mbfuncExit()) {
    e->ignore();
    return;
  }
  closing_ = true;
  QDialog::closeEvent(e);
}

void frmEditor::reject() {
  // Escape comes straight here without a close event, so the question has to be asked in this
  // place as well.
  if (closing_ || mbfuncExit()) {
    closing_ = true;
    QDialog::reject();
  }
}

void frmEditor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (!isMinimized()) fitRuler();
}

void frmEditor::fitRuler() {
  // The ruler spans the box: its maximum is the box's width in millimetres. Setting it never
  // changes an indent.
  const QSignalBlocker block(sldRuler_);
  // A box 900 pixels wide gives 13500 twips and so a maximum of 238. The lower bound of 10 keeps a
  // usable range while the box is very narrow.
  sldRuler_->setMaximum(std::max(10, twipsToMm(rtbEditor_->width() * kTwipsPerPixel)));
  const QVariant indent = rtbEditor_->SelIndent();
  // Lowering the maximum may have cut the slider's value down. Setting it from the paragraph again
  // brings the true indent back once the box is wide enough.
  if (indent.isValid() && !indent.isNull()) sldRuler_->setValue(twipsToMm(indent.toInt()));
}

bool frmEditor::eventFilter(QObject* watched, QEvent* event) {
  // The box can be resized by its layout apart from the window's own resizeEvent, so the ruler
  // follows the box here.
  if (watched == rtbEditor_ && event->type() == QEvent::Resize) fitRuler();
  if (watched == rtbEditor_ && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Find and replace belong to the find dialog: the box does not act on them.
    if ((key->key() == Qt::Key_F || key->key() == Qt::Key_H) && key->modifiers() == Qt::ControlModifier) return true;
    if (key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
      // Insert on its own switches between inserting and overwriting, and the pane stays empty
      // while inserting. Shift+Insert and Ctrl+Insert are not caught and reach the box as usual.
      rtbEditor_->setOverwriteMode(!rtbEditor_->overwriteMode());
      mprocSetStatusText(rtbEditor_->overwriteMode() ? text(402) : QString(), QStringLiteral("pane1005"));
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmEditor::mprocPrintDocument() {
  // An empty document ends here, before any dialog is shown.
  if (rtbEditor_->document()->isEmpty()) return;
  QPrinter printer(QPrinter::HighResolution);
  GCMNCTRL::PrintSettings settings;
  settings.Flags = 268;
  try {
    if (!GCMNCTRL::gfuncShowPrintDialog(this, settings, &printer)) return;
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmEditor: nothing printed, as the print dialog failed: ") + e.description());
    return;
  }
  // Without a chosen page range, 0 and 0 are passed on instead of page numbers.
  const bool range = printer.printRange() == QPrinter::PageRange;
  printDocument(printer, range ? printer.fromPage() : 0, range ? printer.toPage() : 0, printer.copyCount());
}

// Prints without asking anything, so it also serves a caller that has its own printer set up. The
// progress window is given the box and the object before mprocPrintDocuments starts the work.
void frmEditor::printDocument(QPrinter& printer, int fromPage, int toPage, int copies) {
  frmPrintProgress progress(this);
  progress.mprocSetParentHWND(this);
  progress.mprocSetEditor(rtbEditor_);
  progress.mprocSetObjects({moObject_.data()});
  progress.mprocPrintDocuments(printer, fromPage, toPage, copies);
}
