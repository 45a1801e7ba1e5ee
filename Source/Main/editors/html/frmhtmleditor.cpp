// The HTML editor window: set-up, modes, tabs, tool routing, status band and layout.
#include "Source/Main/editors/html/frmhtmleditor.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPrinter>
#include <QRegularExpression>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <QStatusBar>
#include <QTabWidget>
#include <QTime>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWebEngineProfile>
#include <QWebEngineSettings>
#include <QWebEngineView>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/commandtable.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/gfile.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/commands/editorwindow.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/html/picturefile.h"
#include "Source/Main/editors/html/resourcepaths.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Folder.h"
#include "client/common/members/TOVCDocument/Folders.h"
#include "client/common/members/template.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

// A twip is 1/1440 inch, so at 96 dpi 15 of them make one pixel. The layout code below divides
// lengths given in twips by this, and integer division drops the remainder: 250 becomes 16 pixels
// and 850 becomes 56.
constexpr int kTwipsPerPixel = 15;
constexpr int kHTMLEditorProgram = 11;

QString text(int n) { return GFUNC::gfuncGetText(n); }

// The system fields of the form markup, which the designer's element dialog edits.
const QStringList kSystemFields = {
    QStringLiteral("JXNotifyUser"),   QStringLiteral("JXNotifyApprover"),  QStringLiteral("JXUser"),
    QStringLiteral("JXDate"),         QStringLiteral("JXApprovedBy"),      QStringLiteral("JXApprovedDate"),
    QStringLiteral("JXDocumentId"),   QStringLiteral("JXDocumentName"),    QStringLiteral("JXDocumentVersion"),
    QStringLiteral("JXRegistrationNumber"), QStringLiteral("JXValidFrom"), QStringLiteral("JXApprovers"),
    QStringLiteral("JXWorkflowNumber"), QStringLiteral("JXReferenceNumber"), QStringLiteral("JXUserInGroup")};

namespace Step = members::TOVCDocument::WorkflowStep;

// The current resources folder as the design surface shows it.
QString shownResources() { return editors::resourcesUrl(TOV::installation().ResourcesPath); }

// The default step texts, by IsText.
const char* const kDefaultTexts[] = {"", "ApproveText", "RejectText", "ConfirmationText", "ClosedText"};

// The format lists: each calls its setter with the text chosen.
const ListCommand<frmHTMLEditor> kListCommands[] = {
    {"Font", [](frmHTMLEditor& w, const QString& text) { w.mprocSetFont(text); }},
    {"FontSize", [](frmHTMLEditor& w, const QString& text) { w.mprocSetFontSize(frmHTMLEditor::leadingNumber(text)); }},
    {"Style", [](frmHTMLEditor& w, const QString& text) { w.mprocSetStyle(text); }},
};

// The properties dialog of a selected element, by its tag; some only for a system field.
const struct {
  // Compared case-sensitively with the element's tagName(), so a new row needs its tag in the same
  // upper-case spelling.
  const char* tag;
  editors::EditorDialogKind dialog;
  // When set, the dialog opens only if the element's id or its "extends" attribute is one of
  // kSystemFields; a plain DIV or SPAN then gets no dialog.
  bool systemFieldOnly;
} kPropertiesDialogs[] = {
    {"IMG", editors::EditorDialogKind::PictureProperties, false},
    {"TEXTAREA", editors::EditorDialogKind::ElementProperties, false},
    {"INPUT", editors::EditorDialogKind::ElementProperties, false},
    {"SELECT", editors::EditorDialogKind::ElementProperties, false},
    {"DIV", editors::EditorDialogKind::ElementProperties, true},
    {"SPAN", editors::EditorDialogKind::ElementProperties, true},
};

// A language name is a bare name: it is joined into a path.
bool isBareName(const QString& name) {
  // The name becomes part of a file name below the templates folder, so separators, ".." and a
  // null character would let it point elsewhere or cut it short. "English" passes, "../English"
  // does not. An empty name is refused too, otherwise a file without any language in its name
  // could match.
  return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && !name.contains(QStringLiteral("..")) &&
         !name.contains(QChar(0));
}

}  // namespace

// Builds the widgets, then the command bar, then the connections, and leaves the mode-dependent
// part to firstPaint. The caller sets the mode, the object and the file between construction and
// exec(), so nothing here may depend on them.
frmHTMLEditor::frmHTMLEditor(QWidget* parent) : QDialog(parent) {
  // Load, step 1: the mode starts afresh.
  setObjectName(QStringLiteral("frmHTMLEditor"));
  setWindowTitle(QStringLiteral("Sorvani - Built-in HTML Editor"));
  setModal(true);
  setCursor(Qt::WaitCursor);
  mbDocumentReady_ = false;
  isForm_ = isDynamicForm_ = false;
  isText_ = 0;

  frFormContainer_ = new QFrame;
  frFormContainer_->setObjectName(QStringLiteral("frFormContainer"));
  frFormContainer_->setFrameShape(QFrame::NoFrame);
  auto* container = new QVBoxLayout(frFormContainer_);
  container->setContentsMargins(3, 3, 3, 3);
  tabEditor_ = new QTabWidget(frFormContainer_);
  tabEditor_->setObjectName(QStringLiteral("tabEditor"));
  container->addWidget(tabEditor_);

  auto* design = new QWidget;
  auto* designLayout = new QVBoxLayout(design);
  designLayout->setContentsMargins(3, 3, 3, 3);
  htmlEditor_ = new editors::HtmlSurface(design);
  htmlEditor_->setObjectName(QStringLiteral("htmlEditor"));
  // The documents show the installation's shared files and the pictures of the database.
  QStringList folders;
  // An unset path is left out, so the surface and the preview get only folders that are really
  // configured.
  for (const QString& f : {TOV::installation().ResourcesPath, TOV::logOn().DocumentPath})
    if (!f.isEmpty()) folders << f;
  htmlEditor_->setLocalFolders(folders);
  designLayout->addWidget(htmlEditor_, 1);
  frValidationResults_ = new QFrame(design);
  frValidationResults_->setObjectName(QStringLiteral("frValidationResults"));
  frValidationResults_->setFrameShape(QFrame::NoFrame);
  frValidationResults_->setVisible(false);
  auto* results = new QVBoxLayout(frValidationResults_);
  results->setContentsMargins(0, 0, 0, 0);
  auto* header = new QHBoxLayout;
  lblErrorList_ = new QLabel(frValidationResults_);
  lblErrorList_->setObjectName(QStringLiteral("lblErrorList"));
  lblClose_ = new QLabel(QStringLiteral("\u2715"), frValidationResults_);
  lblClose_->setObjectName(QStringLiteral("lblClose"));
  // The text is a caption with an accelerator mark; a tool tip would show the ampersand literally.
  lblClose_->setToolTip(text(97).remove(u'&'));
  header->addWidget(lblErrorList_, 1);
  header->addWidget(lblClose_);
  results->addLayout(header);
  lvwValidationResults_ = new QTreeWidget(frValidationResults_);
  lvwValidationResults_->setObjectName(QStringLiteral("lvwValidationResults"));
  lvwValidationResults_->setRootIsDecorated(false);
  lvwValidationResults_->setColumnCount(3);
  results->addWidget(lvwValidationResults_);
  frNoRecords_ = new QFrame(lvwValidationResults_);
  frNoRecords_->setObjectName(QStringLiteral("frNoRecords"));
  frNoRecords_->setFrameShape(QFrame::NoFrame);
  lblNoRecords_ = new QLabel(text(1261), frNoRecords_);
  lblNoRecords_->setObjectName(QStringLiteral("lblNoRecords"));
  lblNoRecords_->setWordWrap(true);
  // The notice is a child of the list itself and lies over its rows; Form_Resize gives it its
  // size.
  frNoRecords_->move(250 / kTwipsPerPixel, 850 / kTwipsPerPixel);
  frNoRecords_->setAutoFillBackground(true);
  frNoRecords_->setPalette(lvwValidationResults_->palette());
  designLayout->addWidget(frValidationResults_);
  mprocInitializeListView();
  connect(lvwValidationResults_, &QTreeWidget::itemDoubleClicked, this, &frmHTMLEditor::validationDoubleClick);
  // A QLabel has no click signal, so eventFilter turns the mouse release on it into closing the
  // results.
  lblClose_->installEventFilter(this);

  rtbSource_ = new editors::RichTextBox;
  rtbSource_->setObjectName(QStringLiteral("rtbSource"));
  rtbSource_->setLineWrapMode(QTextEdit::NoWrap);
  rtbSource_->installEventFilter(this);
  htmlPreview_ = new QWebEngineView;
  htmlPreview_->setObjectName(QStringLiteral("htmlPreview"));
  // The preview shows the document as it stands: none of its scripts run, nothing is kept,
  // and it fetches only files of the surface's folders.
  previewGate_ = std::make_unique<editors::detail::FolderGate>();
  // The profile is handed a plain pointer to the gate, so the gate must outlive it. It does,
  // because members are destroyed only after the destructor's body, where the profile is deleted.
  previewProfile_ = editors::detail::inertProfile(this, previewGate_.get());
  previewPage_ = new editors::detail::SurfacePage(previewProfile_, this);
  htmlPreview_->setPage(previewPage_);
  tabEditor_->addTab(design, text(960));
  tabEditor_->addTab(rtbSource_, text(961));
  tabEditor_->addTab(htmlPreview_, text(962));

  // Stays hidden: it is only passed to gprocPopulateBlockFormats once the document is complete.
  cboFonts_ = new QComboBox(this);
  cboFonts_->setObjectName(QStringLiteral("cboFonts"));
  cboFonts_->setVisible(false);
  codFile_ = new QColorDialog(this);
  codFile_->setObjectName(QStringLiteral("codFile"));

  abEditor_ = GPROC::gfuncHostCommandBar(this, frFormContainer_, QStringLiteral("abEditor"));
  GPROC::gprocSetFormIcon(this, 60, false);

  // Step 5 and 6: the program's bands, the bar from the tables.
  mprocSetupProgram();
  GPROC::gprocElapsedTime(-1);
  GPROC::gprocColorFormControls(this);
  GPROC::gprocInitCommandBar(*abEditor_);
  abEditor_->setOwnToolTips(true);
  // The window offers the tools it runs, and only those.
  GPROC::gprocLoadWindowBar(
      *abEditor_, true,
      [this](const QString& name) {
        // The format lists call this window's setters; the preview's steps are made as their
        // band opens.
        return findCommand(kListCommands, name) || name == u"PreviewStep" || GPROC::gfuncEditorToolRuns(name, this);
      },
      true);
  // The format band is wide (three lists): it and the table band take rows of their own.
  for (const char* name : {"HTMLFormat", "HTMLTable"})
    if (CommandBar::Band* band = abEditor_->band(QLatin1String(name))) band->newRow = true;
  // A band that cannot be shown is logged and the window still opens. Both calls use the names
  // that mprocSetupProgram has read, so that call has to come before them.
  try {
    GPROC::gprocShowMenuBands(*abEditor_, msMenuBar_, true, true, true);
    GPROC::gprocShowToolbarBands(*abEditor_, msToolBars_, true, true, true);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the program's bands are not all shown: ") + e.description());
  }
  // Has to follow the calls that show the program's bands, as those could show this one again. It
  // appears only when mprocShowPreview turns it on.
  abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
  abEditor_->recalcLayout();
  GPROC::gprocElapsedTime(0);
  buildStatusBar();

  connect(abEditor_, &CommandBar::toolClick, this, &frmHTMLEditor::toolClick);
  // The step tools are rebuilt at the moment their popup opens, so they follow the workflow as it
  // is then. The customize popup is cancelled and never opens in this window.
  connect(abEditor_, &CommandBar::popupOpening, this, [this](const QString& band, bool& cancel) {
    if (band == u"SysCustomize") cancel = true;
    if (band == u"PreviewStep") rebuildPreviewSteps();
    GPROC::gprocRunVideosTool(*abEditor_, band);
  });
  // Connected after the three tabs were added, because adding the first tab to an empty tab widget
  // already emits currentChanged, and tabClick uses the command bar and the status bar, which are
  // made later.
  connect(tabEditor_, &QTabWidget::currentChanged, this, &frmHTMLEditor::tabClick);
  connect(htmlEditor_, &editors::HtmlSurface::displayChanged, this, &frmHTMLEditor::displayChanged);
  connect(abEditor_, &CommandBar::listChange, this, &frmHTMLEditor::listChange);
  // The balloon tip of the tool under the mouse.
  moToolTip_ = GPROC::gfuncNewBalloonToolTip(ToolTip::Information);
  connect(abEditor_, &CommandBar::toolHover, this, [this](QAction* t) { GPROC::gprocShowToolToolTip(t, moToolTip_.get()); });
  // Can arrive many times, once for each document loaded. Each settled load ends the loading
  // phase, but the block formats are filled only the first time; from then on mbDocumentReady_
  // lets the font, size and style setters through.
  connect(htmlEditor_, &editors::HtmlSurface::documentComplete, this, [this] {
    if (htmlEditor_->isSettled()) loading_ = false;
    if (mbDocumentReady_) return;
    GPROC::gprocPopulateBlockFormats(*abEditor_, htmlEditor_, cboFonts_);
    mbDocumentReady_ = true;
  });
  connect(htmlEditor_, &editors::HtmlSurface::showContextMenu, this, &frmHTMLEditor::showContextMenu);
  connect(htmlEditor_, &editors::HtmlSurface::contextMenuAction, this, &frmHTMLEditor::contextMenuAction);

  resize(1000, 700);
  move(0, 0);
  miIndentStep_ = 2;
  // Leaves the mode-dependent set-up to firstPaint, which runs when the window is shown.
  mbInitialized_ = false;
  unsetCursor();
}

// The three are deleted by hand because the automatic deletion of child objects would not
// guarantee this order: the view first, then the page it shows, then the profile the page uses.
frmHTMLEditor::~frmHTMLEditor() {
  // A page goes before its profile.
  delete htmlPreview_;
  delete previewPage_;
  delete previewProfile_;
}

QStringList frmHTMLEditor::notBuiltTools() {
  return {// the source view has no replace
          QStringLiteral("Replace"),
          // the main window's help
          QStringLiteral("Contents"), QStringLiteral("ProductHelp"), QStringLiteral("WhatsNew"),
          QStringLiteral("RegistrationScenario")};
}

void frmHTMLEditor::setIsText(int value) {
  // The value is narrowed to eight bits and later indexes the five entries of kDefaultTexts, so it
  // is checked before it is stored. A 5 throws error 380 and leaves isText_ unchanged.
  if (value < 0 || value > 4)
    throw com::Error::runtime(380, QStringLiteral("IsText takes 0 (no step text) to 4 (closing text), not %1").arg(value));
  isText_ = static_cast<std::uint8_t>(value);
}

QColorDialog* frmHTMLEditor::mprocCommonDialog() { return codFile_; }

editors::HostMembers frmHTMLEditor::hostMembers() const {
  using M = editors::HostMember;
  return M::PrintDocument | M::SaveDocument | M::CheckForm | M::ShowPreview | M::InsertPicture | M::InsertDefaultText |
         M::GetObject | M::CommonDialog | M::ShowSource | M::ShowProperties | M::ShowFields;
}

// Passes an empty element, as a field is inserted at the caret rather than edited. The mode flags
// go along so the dialog can tell a dynamic form or a step text from a static form.
void frmHTMLEditor::mprocShowFields() {
  editors::EditorDialogCall call{QStringLiteral("InsertField"), this, htmlEditor_, {}, moObject_};
  call.isDynamicForm = isDynamicForm_;
  call.isText = isText_;
  GPROC::gfuncOpenEditorDialog(editors::EditorDialogKind::InsertField, call);
}

// The properties dialog that fits the selected element: a picture's, a form field's, or a
// system field's (a DIV or SPAN whose id, or else whose "extends", names one); nothing for the
// rest. The dialogs write into the element themselves.
void frmHTMLEditor::mprocShowProperties() {
  const editors::HtmlElement element = GPROC::gfuncSelectedHTMLElement(htmlEditor_);
  const QString tag = element.tagName();
  const auto isSystemField = [](const QString& name) { return kSystemFields.contains(name, Qt::CaseInsensitive); };
  const auto* row = std::find_if(std::begin(kPropertiesDialogs), std::end(kPropertiesDialogs),
                                 [&](const auto& r) { return tag == QLatin1String(r.tag); });
  // A tag without a row in the table, such as TD, ends here without a message.
  if (row == std::end(kPropertiesDialogs)) return;
  // Names are compared without regard to case: a DIV with the id "jxdate" qualifies, and so does
  // one with the id "box" whose "extends" is "JXDate". An IMG or INPUT skips this test, whatever
  // its id.
  if (row->systemFieldOnly && !isSystemField(element.id()) &&
      !(element.hasAttribute(QStringLiteral("extends")) && isSystemField(element.getAttribute(QStringLiteral("extends")))))
    return;
  editors::EditorDialogCall call{QStringLiteral("HTMLProperties"), this, htmlEditor_, element, moObject_};
  call.isDynamicForm = isDynamicForm_;
  call.isText = isText_;
  GPROC::gfuncOpenEditorDialog(row->dialog, call);
}

void frmHTMLEditor::mprocSetupProgram() {
  // Fills msToolBars_ and msMenuBar_, which the constructor uses right afterwards to show the
  // bands.
  GPROC::gprocReadEditorProgram(this, kHTMLEditorProgram, msToolBars_, msMenuBar_, QStringLiteral("frmHTMLEditor"));
}

void frmHTMLEditor::buildStatusBar() {
  statusBar_ = GPROC::gfuncEditorStatusBar(*abEditor_, rtbSource_);
}

void frmHTMLEditor::mprocSetStatusText(const QString& value, const QString& pane) {
  GPROC::gprocSetEditorStatusText(statusBar_, value, pane);
}

void frmHTMLEditor::setModeTool(const QString& name, bool on) {
  // The bar need not hold every tool named by the callers; a missing one is passed over.
  if (QAction* tool = abEditor_->tool(name)) GPROC::gprocSetEditorToolEnabled(*abEditor_, tool, on);
}

// Applies the mode to the title, the icon and the tools. It runs when the window is first shown
// and again after each visit to the source tab, because tabClick clears mbInitialized_ there.
// Everything in it must therefore bear repeating; the check at the top drops the extra calls that
// several paints may queue.
void frmHTMLEditor::firstPaint() {
  if (mbInitialized_) return;
  mbInitialized_ = true;
  // Back from the source tab the document is the same one: its changes stay unsaved.
  if (!keepModified_) mbModified_ = false;
  keepModified_ = false;
  if (isText_ > 0) {
    // Step text 1 takes caption 1281, text 2 takes 1282, and texts 3 and 4 share 1285. The markers
    // %1 and %2 in the caption become the step's number and name, or nothing when no workflow step
    // is set.
    const int caption = isText_ == 1 ? 1281 : isText_ == 2 ? 1282 : 1285;
    QString step, name;
    if (moWorkflowStep_) {
      step = com::textOf(com::get(moWorkflowStep_, members::TOVCDocument::WorkflowStep::Step));
      name = com::textOf(com::get(moWorkflowStep_, members::TOVCDocument::WorkflowStep::Name));
    }
    setWindowTitle(text(caption).replace(QStringLiteral("%1"), step).replace(QStringLiteral("%2"), name));
    // A step text is only a fragment of a form's workflow, so checking and step preview are off
    // and the default text can be inserted. The other branch sets the same three tools the
    // opposite way, so that no state is left over from an earlier run.
    setModeTool(QStringLiteral("Check"), false);
    setModeTool(QStringLiteral("PreviewStep"), false);
    setModeTool(QStringLiteral("InsertDefaultText"), true);
  } else {
    setModeTool(QStringLiteral("Check"), true);
    setModeTool(QStringLiteral("PreviewStep"), true);
    setModeTool(QStringLiteral("InsertDefaultText"), false);
    const QString objectName =
        moObject_ ? com::textOf(com::get(moObject_, members::TOVCDocument::Document::Name)) : QString();
    setWindowTitle(QStringLiteral("Sorvani Built-in HTML Editor - ") + objectName + QStringLiteral(" (") + msFileName_ +
                   QStringLiteral(")"));
  }
  if (isForm_)
    GPROC::gprocSetFormIcon(this, 101, false);
  else
    setModeTool(QStringLiteral("InsertField"), false);
  // Repeated here although setReadOnly has already done it, since the window's tools may have been
  // updated in between; displayChanged repeats it for the same reason.
  if (readOnly_) setModeTool(QStringLiteral("Save"), false);
  Form_Resize();
  watchInput();
  try {
    htmlEditor_->setFocus();
    htmlEditor_->documentCommand(QStringLiteral("ATOMICSELECTION"), true);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the surface selects inside controls, as it refused to select them "
                                        "whole: ") + e.description());
  }
}

void frmHTMLEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Runs the set-up directly, so the title and tools are right before the window is painted. The
  // paint event only covers the later runs.
  firstPaint();
}

void frmHTMLEditor::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  // Deferred to the event loop because firstPaint changes the title, the tools and the focus,
  // which should not happen in the middle of painting. Several queued calls do no harm: the first
  // sets mbInitialized_ and the others return at once.
  if (!mbInitialized_) QTimer::singleShot(0, this, &frmHTMLEditor::firstPaint);
}

void frmHTMLEditor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

void frmHTMLEditor::Form_Resize() {
  // Does nothing while minimized or before the list exists.
  if (isMinimized() || !lvwValidationResults_) return;
  // The widgets follow their layouts; what is left is the results list's message column and
  // the notice over an empty list.
  const int listWidth = lvwValidationResults_->width() * kTwipsPerPixel;
  // Worked in twips: a list 600 pixels wide gives 9000, less 1000 for the other columns leaves
  // 8000, so the message column gets 533 pixels. A list of 700 twips or less, about 46 pixels,
  // keeps the width it has.
  if (frValidationResults_->isVisible() && listWidth > 700)
    lvwValidationResults_->setColumnWidth(2, std::max(0, listWidth - 1000) / kTwipsPerPixel);
  const int noticeWidth = std::max(0, lvwValidationResults_->width() - 500 / kTwipsPerPixel);
  // The height comes from the label's word wrap at this width, so the notice grows taller as the
  // list gets narrower.
  frNoRecords_->resize(noticeWidth, lblNoRecords_->heightForWidth(noticeWidth) + 4);
  lblNoRecords_->resize(noticeWidth, frNoRecords_->height());
}

void frmHTMLEditor::displayChanged() {
  // This update is given only the surface, the bar and the ready flag, not the window's mode. The
  // tools that the mode forbids must therefore be switched off after it, or it could enable them
  // again.
  GPROC::gprocUpdateHTMLSurfaceTools(htmlEditor_, *abEditor_, mbDocumentReady_);
  // In a document there is no data structure to take fields from.
  if (!isForm_) setModeTool(QStringLiteral("InsertField"), false);
  if (readOnly_) setModeTool(QStringLiteral("Save"), false);
  // What the user does after the first paint is a change, a move of the caret too; the states
  // of a document still being set are not.
  if (mbInitialized_ && !loading_ && touched_) mbModified_ = true;
  watchInput();
  // Keeps the latest body at hand, which saveDocument falls back on if storing the current one
  // fails. A surface that no longer answers must not replace the good copy.
  if (htmlEditor_->isAlive()) msSnapshot_ = htmlEditor_->bodyHtml();
}

// Runs a tool on whichever view is showing. Only on the design tab is the tool run in HTML mode,
// and only there are the format tools refreshed afterwards. Errors from a tool are shown and leave
// the window open.
void frmHTMLEditor::toolClick(QAction* tool) {
  const QString name = tool->objectName();
  touched_ = true;
  const int tab = tabEditor_->currentIndex();
  // In the source view the find dialog works on the text box; on the other tabs the tool takes the
  // common route below.
  if (name == u"FindText" && tab == 1) {
    GFUNC::gprocShowFindDialog(false, rtbSource_, this, this);
    return;
  }
  bool htmlMode = false;
  if (tab == 0) {
    // While the results list is open it may hold the focus; the tool is meant for the document, so
    // the focus goes back first.
    if (frValidationResults_->isVisible()) htmlEditor_->setFocus();
    htmlMode = true;
  }
  std::int16_t cancel = 0;
  try {
    GPROC::gprocRunEditorTool(tool, this, nullptr, htmlMode, cancel);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  // The window may be closed by now, so its bar is not refreshed.
  if (name == u"Exit") return;
  if (tabEditor_->currentIndex() == 0) GPROC::gprocUpdateHTMLFormatTools(htmlEditor_, *abEditor_);
}

// Here shownTab_ is still the tab being left, and it is updated only at the end. Going from source
// (1) to preview (2) therefore first takes the edited source into the design, and the preview then
// reads the design with that edit in it.
void frmHTMLEditor::tabClick(int tab) {
  mprocSetStatusText(QString(), QStringLiteral("Position"));
  // Leaving the source view takes its edit into the design, for the design and the preview.
  if (shownTab_ == 1 && tab != 1) takeSourceBack();
  if (tab == 0) {
    abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
    abEditor_->recalcLayout();
    htmlEditor_->setFocus();
  } else if (tab == 1) {
    abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
    abEditor_->recalcLayout();
    showSourceTab();
    // Makes the next paint run firstPaint again. keepModified_ goes with it, as firstPaint would
    // otherwise reset mbModified_ and the window could close without asking about unsaved changes.
    mbInitialized_ = false;
    keepModified_ = true;
  } else if (tab == 2) {
    // Lets edits still pending in the page arrive before the body is read, so the preview does not
    // lag behind the design.
    htmlEditor_->flushBody(2000);
    // A form as its users see it at every step; a document as it stands.
    if (isForm_)
      mprocShowPreview(0);
    else
      showInPreview(htmlEditor_->bodyHtml());
  }
  shownTab_ = tab;
}

bool frmHTMLEditor::eventFilter(QObject* watched, QEvent* event) {
  if (watched == lblClose_ && event->type() == QEvent::MouseButtonRelease) {
    closeValidationResults();
    return true;
  }
  // Marks the first real input, without which displayChanged does not count a change. Keys in the
  // source view are left out, as they do not act on the design surface.
  if (watched != rtbSource_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::KeyPress ||
                                event->type() == QEvent::InputMethod))
    touched_ = true;
  // Ctrl+F in the source view belongs to its find dialog: swallowed.
  if (watched == rtbSource_ && event->type() == QEvent::KeyPress && tabEditor_->currentIndex() == 1) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Only plain Ctrl+F matches; with Shift or Alt added the key goes on to the text box.
    // Returning true keeps the text box from handling it as well.
    if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) {
      GFUNC::gprocShowFindDialog(false, rtbSource_, this, this);
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmHTMLEditor::keyPressEvent(QKeyEvent* e) {
  // QDialog would reject the dialog on Escape. Accepting the key here without doing anything keeps
  // a stray Escape from starting to close the editor.
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}

// Loading and saving.

void frmHTMLEditor::setReadOnly(bool value) {
  // Besides disabling the tool, the flag makes saveDocument store nothing and lets mbfuncExit
  // close without asking.
  readOnly_ = value;
  setModeTool(QStringLiteral("Save"), !value);
}

void frmHTMLEditor::watchInput() {
  // The page's input widget comes and goes with its process; filters are installed once each.
  if (QWidget* input = htmlEditor_->view()->focusProxy()) input->installEventFilter(this);
}

// Both flags are reset before the document is set, so the display changes that the load itself
// causes are not taken for the user's. loading_ ends with the documentComplete signal of a settled
// surface.
void frmHTMLEditor::loadDocument(const QString& html) {
  loading_ = true;
  touched_ = false;
  htmlEditor_->setDocumentHtml(html);
}

// The mode must be set first, as keepHead_ depends on isText_ and isForm_. A path that does not
// exist opens as an empty, editable document. With bSetFileName false the text is loaded but a
// later save still goes to the file set before.
void frmHTMLEditor::mprocSetFileName(const QString& sFileName, bool bSetFileName) {
  if (bSetFileName) msFileName_ = sFileName;
  QString content;
  if (QFileInfo::exists(sFileName)) {
    // A file that is there but cannot be read is never replaced by an empty document.
    QString problem;
    try {
      content = GFILE::gfuncReadTextFile(sFileName);
      if (!GFILE::gfuncIsText(content)) problem = QStringLiteral("The file '%1' is not a text or HTML file.").arg(sFileName);
    } catch (const com::Error& e) {
      problem = e.description();
    }
    if (!problem.isEmpty()) {
      GFUNC::gfuncMessageBox(problem + QStringLiteral("\r\n") + QStringLiteral("It is opened read-only."), GFUNC::Ok, {},
                             GFUNC::Error);
      // Whatever was read is dropped, and read-only mode then keeps the empty document from being
      // written over the file. A caller must not call setReadOnly(false) after this, which would
      // lift that protection.
      content.clear();
      setReadOnly(true);
    }
  }
  // A whole document keeps its HEAD; forms and step texts are bodies.
  keepHead_ = isText_ == 0 && !isForm_ && content.contains(QRegularExpression(QStringLiteral("<(html|head)[\\s>]"),
                                                                                  QRegularExpression::CaseInsensitiveOption));
  // References to the resources folder are turned into the form the surface can show; storeText
  // turns them back with the same shownResources() before writing the file.
  loadDocument(editors::showResources(content, shownResources()));
}

void frmHTMLEditor::mprocSetWorkflowStep(QObject* oStep) {
  moWorkflowStep_ = oStep;
  // Without a step text mode the step is only remembered, so setIsText has to be called before
  // this.
  if (!oStep || isText_ == 0) return;
  try {
    loadDocument(com::textOf(com::get(oStep, isText_ == 2 ? Step::RejectText : Step::ApproveText)));
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
}

// Fills body only when it returns true. A surface that is gone or does not answer could yield an
// empty or outdated body, so the user is told and nothing is stored.
bool frmHTMLEditor::currentBody(QString& body) {
  if (!htmlEditor_->isAlive() || !htmlEditor_->flushBody()) {
    GFUNC::gfuncMessageBox(QStringLiteral("The document cannot be saved: the design view does not answer. "
                                          "The file is left as it was."),
                           GFUNC::Ok, {}, GFUNC::Error);
    return false;
  }
  body = htmlEditor_->bodyHtml();
  return true;
}

void frmHTMLEditor::storeText(const QString& content, bool whole) {
  // Tested before the file name, and the order matters: after mprocInsertDefaultText msFileName_
  // names the template, yet the text must go to the workflow step and not into that template.
  if (isText_ > 0) {
    if (!moWorkflowStep_) throw com::Error::runtime(91, QStringLiteral("No workflow step is set"));
    com::put(moWorkflowStep_, isText_ == 2 ? Step::RejectText : Step::ApproveText, content);
    com::call(moWorkflowStep_, Step::Save, {});
    return;
  }
  if (msFileName_.isEmpty()) throw com::Error::runtime(75, QStringLiteral("The document has no file"));
  QString stored = editors::storeResources(content, shownResources());
  if (whole) {
    // The head and body attributes as they were loaded, around the body of now.
    const QString document = htmlEditor_->documentHtml();
    // Finds the end of the opening body tag, so everything up to it can be kept. In <html><body
    // lang="en">Hi</body></html> the tag starts at 6 and its closing bracket is at 21, so
    // bodyStart is 22 and left(22) ends just before "Hi".
    const qsizetype bodyStart = document.indexOf(u'>', document.indexOf(QStringLiteral("<body"))) + 1;
    stored = editors::storeResources(document.left(bodyStart), shownResources()) + stored + QStringLiteral("</body></html>");
  }
  GFILE::gprocWriteTextFile(msFileName_, stored);
}

// Returns true when nothing stands in the way of closing, which includes a read-only document that
// is not stored at all. On false mbModified_ stays as it was and the window should stay open.
bool frmHTMLEditor::saveDocument() {
  if (readOnly_) return true;
  // Shown in the source view, the document is what it shows.
  if (tabEditor_->currentIndex() == 1 && !takeSourceBack()) return false;
  QString content;
  if (!currentBody(content)) return false;
  try {
    storeText(content, keepHead_);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the body of the last display change is stored, as the document "
                                        "as it stands was not: ") + e.description());
    // Second attempt, with the body kept by the last displayChanged. Only when this fails as well
    // does the user get a message and the caller a false.
    try {
      storeText(msSnapshot_, keepHead_);
    } catch (const com::Error& e) {
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
      return false;
    }
  }
  mbModified_ = false;
  return true;
}

void frmHTMLEditor::mprocSaveDocument() { saveDocument(); }

// Every way of closing ends here: the Exit tool, done() and the close button. Answer 0 keeps the
// window open, 1 saves first, and any other answer closes without saving.
bool frmHTMLEditor::mbfuncExit() {
  if (mbModified_ && !readOnly_) {
    const auto answer = GFUNC::gfuncMessageBox(text(409) + QStringLiteral("\r\n") + text(75), GFUNC::YesNoCancel, {},
                                               GFUNC::Question, 3);
    if (answer == 0) return false;
    // A save that failed keeps the window, so the changes are not lost.
    if (answer == 1 && !saveDocument()) return false;
  }
  // While this is set, done() and closeEvent let the closing through. Without it, a close event
  // sent during QDialog::done would ask the user a second time.
  closing_ = true;
  QDialog::done(QDialog::Rejected);
  closing_ = false;
  return true;
}

// accept() and reject() arrive here as well, so none of them can skip the question about unsaved
// changes. The result passed in is not used then: the dialog ends as Rejected even after a
// successful save.
void frmHTMLEditor::done(int result) {
  if (closing_) {
    QDialog::done(result);
    return;
  }
  mbfuncExit();
}

void frmHTMLEditor::closeEvent(QCloseEvent* e) {
  // A window that is already hidden, or is being closed by mbfuncExit, has nothing left to ask.
  if (closing_ || !isVisible()) {
    e->accept();
    return;
  }
  e->ignore();
  mbfuncExit();
}

void frmHTMLEditor::mprocInsertDefaultText() {
  if (isText_ == 0) return;
  const QString language = TOV::logOn().LanguageName;
  // For isText_ 2 and the language "English" the file is RejectTextEnglish.htm. No separator is
  // added, so TemplatesPath must end with one. The path is only built here; the file is not looked
  // up until the language has passed isBareName.
  const QString path = TOV::installation().TemplatesPath + QLatin1String(kDefaultTexts[isText_]) + language +
                       QStringLiteral(".htm");
  if (isBareName(language) && GFILE::gfuncFileExists(path)) {
    mprocSetFileName(path, true);
    // The step does not hold this text yet.
    mbModified_ = touched_ = true;
    return;
  }
  GFUNC::gfuncMessageBox(text(738).replace(u'%', path), GFUNC::Ok, {}, GFUNC::Error);
}

// The design surface's commands.

int frmHTMLEditor::leadingNumber(const QString& value) {
  static const QRegularExpression number(QStringLiteral("^\\s*([+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?)"));
  const QRegularExpressionMatch m = number.match(value);
  if (!m.hasMatch()) return 0;
  const double n = m.captured(1).toDouble();
  // Values outside the 32-bit range give 0, as casting them to int would not keep the value.
  if (n > 2147483647.0 || n < -2147483648.0) return 0;
  return static_cast<int>(std::lround(n));
}

namespace {
bool available(const editors::HtmlSurface* s, int id) { return s->queryStatus(id) > 2; }
}  // namespace

void frmHTMLEditor::mprocSetFont(const QString& sFont) {
  // A choice made before the document is ready, or where the caret allows no font change, is
  // dropped without a message. The size and style setters below do the same.
  if (mbDocumentReady_ && available(htmlEditor_, editors::DECMD_SETFONTNAME))
    htmlEditor_->command(editors::DECMD_SETFONTNAME, editors::OLECMDEXECOPT_DONTPROMPTUSER, sFont);
}

void frmHTMLEditor::mprocSetFontSize(int iSize) {
  if (mbDocumentReady_ && available(htmlEditor_, editors::DECMD_SETFONTSIZE))
    htmlEditor_->command(editors::DECMD_SETFONTSIZE, editors::OLECMDEXECOPT_DONTPROMPTUSER, iSize);
}

void frmHTMLEditor::mprocSetStyle(const QString& sStyle) {
  if (mbDocumentReady_ && available(htmlEditor_, editors::DECMD_SETBLOCKFMT))
    htmlEditor_->command(editors::DECMD_SETBLOCKFMT, editors::OLECMDEXECOPT_DONTPROMPTUSER, sStyle);
}

void frmHTMLEditor::listChange(QAction* tool) {
  touched_ = true;
  auto* list = qobject_cast<ListTool*>(tool);
  if (!list) return;
  if (const auto* c = findCommand(kListCommands, tool->objectName())) c->take(*this, list->listText());
  // Brings the lists back to what the surface really has, also when a setter dropped the choice.
  GPROC::gprocUpdateHTMLFormatTools(htmlEditor_, *abEditor_);
}

// Builds the menu and records its shape in members, because contextMenuAction gets only an index
// back. Items 0 to 6 are fixed, separators included. Positioning adds two entries and a table
// nine, so any change to the entries here needs the same change to the numbers there.
void frmHTMLEditor::showContextMenu() {
  using namespace editors;
  mbCanPosition_ = available(htmlEditor_, DECMD_MAKE_ABSOLUTE);
  mbPositioned_ = available(htmlEditor_, DECMD_SEND_TO_BACK);
  mbInTable_ = available(htmlEditor_, DECMD_INSERTROW);
  miBaseLastItem_ = 6;
  miPositionItems_ = mbCanPosition_ ? 2 : 0;
  miTableItems_ = mbInTable_ ? 9 : 0;
  const auto caption = [this](const char* name) {
    QAction* t = abEditor_->tool(QLatin1String(name));
    return t ? t->text() : QString::fromLatin1(name);
  };
  QStringList strings;
  QList<int> states;
  const auto add = [&](const QString& s, int state = 0) {
    strings << s;
    states << state;
  };
  // A command that is not available stays in the menu with state 2 instead of being left out, so
  // the fixed indexes do not shift.
  const auto addCommand = [&](const char* name, int id) { add(caption(name), available(htmlEditor_, id) ? 0 : 2); };
  addCommand("Cut", DECMD_CUT);
  addCommand("Copy", DECMD_COPY);
  addCommand("Paste", DECMD_PASTE);
  add({});
  addCommand("SelectAll", DECMD_SELECTALL);
  add({});
  addCommand("FontProperties", DECMD_FONT);
  if (mbCanPosition_) {
    add({});
    add(mbPositioned_ ? QStringLiteral("Make 1D") : QStringLiteral("Make 2D"));
  }
  if (mbInTable_) {
    for (const char* name : {"", "InsertRow", "InsertCol", "", "DeleteRow", "DeleteCol", "", "CellProperties", "TableProperties"})
      add(*name ? caption(name) : QString());
  }
  htmlEditor_->setContextMenu(strings, states);
}

// Relies on the members set by the last showContextMenu, not on the present selection. Separators
// such as 3 and 5 match no command and do nothing.
void frmHTMLEditor::contextMenuAction(int index) {
  using namespace editors;
  touched_ = true;
  switch (index) {
    case 0: htmlEditor_->command(DECMD_CUT, 0); break;
    case 1: htmlEditor_->command(DECMD_COPY, 0); break;
    case 2: htmlEditor_->command(DECMD_PASTE, 0); break;
    case 4: htmlEditor_->command(DECMD_SELECTALL, 0); break;
    case 6: htmlEditor_->command(DECMD_FONT, OLECMDEXECOPT_PROMPTUSER); break;
    default: break;
  }
  // The separator is entry 7 and the command entry 8, which is 6 + 2. Without positioning, entry 8
  // belongs to the table, hence the check of mbCanPosition_.
  if (mbCanPosition_ && index == miBaseLastItem_ + 2) htmlEditor_->command(DECMD_MAKE_ABSOLUTE, 0);
  if (!mbInTable_) return;
  // Position of the last entry before the table's part. With positioning c is 8, so "InsertRow" at
  // index 10 is item 2 and "TableProperties" at 17 is item 9. Without it c is 6, and the same two
  // sit at 8 and 15.
  const int c = miBaseLastItem_ + miPositionItems_;
  const int item = index - c;
  if (item == 2) htmlEditor_->command(DECMD_INSERTROW, 0);
  if (item == 3) htmlEditor_->command(DECMD_INSERTCOL, 0);
  if (item == 5) htmlEditor_->command(DECMD_DELETEROWS, 0);
  if (item == 6) htmlEditor_->command(DECMD_DELETECOLS, 0);
  if (item == 8 || item == 9) {
    QAction* tool = abEditor_->tool(item == 8 ? QStringLiteral("CellProperties") : QStringLiteral("TableProperties"));
    std::int16_t cancel = 0;
    try {
      // These two open through the shared tool routing, like a click on the bar, so they show the
      // same dialogs.
      if (tool) GPROC::gprocRunEditorTool(tool, this, nullptr, true, cancel);
    } catch (const com::Error& e) {
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    }
  }
}

void frmHTMLEditor::mprocInsertPicture() {
  const std::optional<QString> chosen = editors::gfuncChoosePicture(this);
  // No picture chosen, or no copy made below, leaves the document untouched.
  if (!chosen) return;
  const QString target = editors::gfuncCopyPictureToDocuments(*chosen, moObject_);
  if (target.isEmpty()) return;
  // Encoding alone leaves an ampersand as it is, so the address is also escaped for the attribute:
  // a&b.png becomes a&amp;b.png. A space becomes %20, which is harmless in the single arg() below,
  // but a further arg() could take it for a place marker.
  const QString src = QUrl::fromLocalFile(target).toString(QUrl::FullyEncoded).toHtmlEscaped();
  htmlEditor_->pasteHtml(QStringLiteral("<p><img hspace=\"0\" align=\"baseline\" border=\"0\" src=\"%1\"></p>").arg(src));
}

void frmHTMLEditor::mprocPrintDocument() {
  // Held locally until the dialog is confirmed, so cancelling it does not destroy the printer of
  // an earlier job.
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  GCMNCTRL::PrintSettings settings;
  if (!GCMNCTRL::gfuncShowPrintDialog(this, settings, printer.get())) return;
  // The printer lives until the page has printed on it.
  printer_ = std::move(printer);
  htmlEditor_->print(printer_.get());
}

namespace {

// Document files of HTML open here when they are registration forms or the setting asks for the
// built-in editor.
bool openInEditor(const QString& path, bool readOnly, const TOV::Obj& document, GPROC::HtmlFormKind form) {
  // False declines the file and leaves opening it to the caller. Registration forms pass whatever
  // the setting says.
  if (form == GPROC::NoForm && !TOV::applicationSettings().UseJXEHTMLEditor) return false;
  // A form of a dynamic registration folder is a dynamic form.
  if (form == GPROC::Form) {
    // A folder that is not found or cannot be read leaves the form a static one, and the editor
    // opens all the same.
    try {
      const TOV::Obj folders = TOV::Obj::create(QLatin1String(members::TOVCDocument::Folders::kProgId));
      const TOV::Obj folder =
          folders.owned(folders.call(members::folders::FindFolder, {document.get(members::TOVCDocument::Document::Folder)}));
      if (!folder.isNothing() && com::longOf(folder.get(members::TOVCDocument::Folder::FolderType)) == 2)
        form = GPROC::DynamicForm;
    } catch (const com::Error& e) {
      GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: the form is edited as a static one, as its folder could not be "
                                          "read: ") + e.description());
    }
  }
  frmHTMLEditor editor(QApplication::activeWindow());
  // The order of these calls matters. The form flag comes before the file name, which decides by
  // it whether the head is kept, and setReadOnly comes before it too, so that an unreadable file
  // can still force read-only mode.
  editor.setIsForm(form != GPROC::NoForm);
  editor.setIsDynamicForm(form == GPROC::DynamicForm);
  editor.mprocSetObject(document.get());
  editor.setReadOnly(readOnly);
  editor.mprocSetFileName(path);
  // Blocks until the window closes; the editor lives on the stack and is destroyed on return.
  editor.exec();
  return true;
}

// Exists only for its initializer, which registers the editor for both extensions while the
// program's static objects are being set up. It therefore must not rely on anything that is
// initialized later, such as the application object or the settings.
[[maybe_unused]] const bool kEditorInPlace = [] {
  GPROC::gprocSetFileEditor(QStringLiteral("htm"), &openInEditor);
  GPROC::gprocSetFileEditor(QStringLiteral("html"), &openInEditor);
  return true;
}();

}  // namespace
