// The HTML editor window: set-up, modes, tabs, tool routing, status band and layout.
#include "Source/Main/editors/html/frmhtmleditor.h"

#include <QAction>
#include <QColorDialog>
#include <QComboBox>
#include <QDate>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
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
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/windowbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/commands/editortool.h"
#include "Source/Main/editors/commands/editortoolstates.h"
#include "Source/Main/editors/commands/editorwindow.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/editors/surface/surfacepage.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/WorkflowStep.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

namespace {

constexpr int kTwipsPerPixel = 15;
constexpr int kHTMLEditorProgram = 11;

QString text(int n) { return GFUNC::gfuncGetText(n); }

}  // namespace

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
  frNoRecords_->move(250 / kTwipsPerPixel, 850 / kTwipsPerPixel);
  frNoRecords_->setAutoFillBackground(true);
  frNoRecords_->setPalette(lvwValidationResults_->palette());
  designLayout->addWidget(frValidationResults_);

  rtbSource_ = new editors::RichTextBox;
  rtbSource_->setObjectName(QStringLiteral("rtbSource"));
  rtbSource_->setLineWrapMode(QTextEdit::NoWrap);
  rtbSource_->installEventFilter(this);
  htmlPreview_ = new QWebEngineView;
  htmlPreview_->setObjectName(QStringLiteral("htmlPreview"));
  // The preview shows the document as it stands: none of its scripts run, nothing is kept,
  // and it fetches only files of the surface's folders.
  previewGate_ = std::make_unique<editors::detail::FolderGate>();
  previewProfile_ = new QWebEngineProfile(this);
  previewProfile_->setHttpCacheType(QWebEngineProfile::MemoryHttpCache);
  previewProfile_->setPersistentCookiesPolicy(QWebEngineProfile::NoPersistentCookies);
  previewProfile_->setUrlRequestInterceptor(previewGate_.get());
  for (const auto a : {QWebEngineSettings::JavascriptEnabled, QWebEngineSettings::JavascriptCanOpenWindows,
                       QWebEngineSettings::LocalContentCanAccessRemoteUrls, QWebEngineSettings::PluginsEnabled,
                       QWebEngineSettings::HyperlinkAuditingEnabled, QWebEngineSettings::NavigateOnDropEnabled})
    previewProfile_->settings()->setAttribute(a, false);
  previewPage_ = new editors::detail::SurfacePage(previewProfile_, this);
  htmlPreview_->setPage(previewPage_);
  tabEditor_->addTab(design, text(960));
  tabEditor_->addTab(rtbSource_, text(961));
  tabEditor_->addTab(htmlPreview_, text(962));

  cboFonts_ = new QComboBox(this);
  cboFonts_->setObjectName(QStringLiteral("cboFonts"));
  cboFonts_->setVisible(false);
  codFile_ = new QColorDialog(this);
  codFile_->setObjectName(QStringLiteral("codFile"));

  abEditor_ = GPROC::gfuncHostCommandBar(this, frFormContainer_, QStringLiteral("abEditor"));
  GPROC::gprocSetFormIcon(this, 60, false);

  // Step 5 and 6: the program's bands, the bar from the tables.
  mprocSetupProgram();
  GPROC::gprocColorFormControls(this);
  GPROC::gprocInitCommandBar(*abEditor_);
  abEditor_->setOwnToolTips(true);
  GPROC::gprocLoadWindowBar(*abEditor_, true, [this](const QString& name) { return GPROC::gfuncEditorToolRuns(name, this); });
  // The format band is wide (three lists): it and the table band take rows of their own.
  for (const char* name : {"HTMLFormat", "HTMLTable"})
    if (CommandBar::Band* band = abEditor_->band(QLatin1String(name))) band->newRow = true;
  try {
    GPROC::gprocShowMenuBands(*abEditor_, msMenuBar_, true, true, true);
    GPROC::gprocShowToolbarBands(*abEditor_, msToolBars_, true, true, true);
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("frmHTMLEditor: ") + e.description());
  }
  abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
  abEditor_->recalcLayout();
  buildStatusBar();

  connect(abEditor_, &CommandBar::toolClick, this, &frmHTMLEditor::toolClick);
  connect(abEditor_, &CommandBar::popupOpening, this, [this](const QString& band, bool& cancel) {
    if (band == u"SysCustomize") cancel = true;
    GPROC::gprocRunVideosTool(*abEditor_, band);
  });
  connect(tabEditor_, &QTabWidget::currentChanged, this, &frmHTMLEditor::tabClick);
  connect(htmlEditor_, &editors::HtmlSurface::displayChanged, this, &frmHTMLEditor::displayChanged);
  connect(htmlEditor_, &editors::HtmlSurface::documentComplete, this, [this] {
    if (mbDocumentReady_) return;
    mbDocumentReady_ = true;
    GPROC::gprocPopulateBlockFormats(*abEditor_, htmlEditor_, cboFonts_);
  });

  resize(1000, 700);
  move(0, 0);
  miIndentStep_ = 2;
  mbInitialized_ = false;
  unsetCursor();
}

frmHTMLEditor::~frmHTMLEditor() {
  // A page goes before its profile.
  delete htmlPreview_;
  delete previewPage_;
  delete previewProfile_;
}

QStringList frmHTMLEditor::notBuiltTools() {
  return {// loading, saving, printing and the design commands
          QStringLiteral("Save"), QStringLiteral("Print"), QStringLiteral("InsertPicture"),
          QStringLiteral("InsertDefaultText"), QStringLiteral("Style"), QStringLiteral("Font"), QStringLiteral("FontSize"),
          // the form designer: fields, form check and preview, element properties
          QStringLiteral("Check"), QStringLiteral("HTMLProperties"),
          // the source view and its find and replace
          QStringLiteral("Source"), QStringLiteral("Replace"),
          // the editor dialogs
          QStringLiteral("TableProperties"), QStringLiteral("CellProperties"), QStringLiteral("InsertTable"),
          QStringLiteral("HTML"), QStringLiteral("Wordlist"), QStringLiteral("Documentlist"),
          // the main window's help
          QStringLiteral("Contents"), QStringLiteral("ProductHelp"), QStringLiteral("WhatsNew"),
          QStringLiteral("RegistrationScenario")};
}

void frmHTMLEditor::setIsText(int value) {
  if (value < 0 || value > 4)
    throw com::Error::runtime(380, QStringLiteral("IsText takes 0 (no step text) to 4 (closing text), not %1").arg(value));
  isText_ = static_cast<std::uint8_t>(value);
}

QObject* frmHTMLEditor::mprocCommonDialog() const { return codFile_; }

void frmHTMLEditor::mprocShowFields() {
  GPROC::EditorDialogCall call{QStringLiteral("InsertField"), this, htmlEditor_, {}, moObject_};
  call.isDynamicForm = isDynamicForm_;
  call.isText = isText_;
  GPROC::gfuncOpenEditorDialog(call);
}

void frmHTMLEditor::mprocSetupProgram() {
  GPROC::gprocReadEditorProgram(this, kHTMLEditorProgram, msToolBars_, msMenuBar_, QStringLiteral("frmHTMLEditor"));
}

void frmHTMLEditor::buildStatusBar() {
  statusBar_ = GPROC::gfuncEditorStatusBar(*abEditor_, rtbSource_);
}

void frmHTMLEditor::mprocSetStatusText(const QString& value, const QString& pane) {
  GPROC::gprocSetEditorStatusText(statusBar_, value, pane);
}

void frmHTMLEditor::setModeTool(const QString& name, bool on) {
  if (QAction* tool = abEditor_->tool(name)) GPROC::gprocSetEditorToolEnabled(*abEditor_, tool, on);
}

void frmHTMLEditor::firstPaint() {
  if (mbInitialized_) return;
  mbInitialized_ = true;
  // Back from the source tab the document is the same one: its changes stay unsaved.
  if (!keepModified_) mbModified_ = false;
  keepModified_ = false;
  if (isText_ > 0) {
    const int caption = isText_ == 1 ? 1281 : isText_ == 2 ? 1282 : 1285;
    QString step, name;
    if (moWorkflowStep_) {
      step = com::textOf(com::get(moWorkflowStep_, members::TOVCDocument::WorkflowStep::Step));
      name = com::textOf(com::get(moWorkflowStep_, members::TOVCDocument::WorkflowStep::Name));
    }
    setWindowTitle(text(caption).replace(QStringLiteral("%1"), step).replace(QStringLiteral("%2"), name));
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
  Form_Resize();
  try {
    htmlEditor_->setFocus();
    htmlEditor_->documentCommand(QStringLiteral("ATOMICSELECTION"), true);
  } catch (const com::Error&) {
  }
}

void frmHTMLEditor::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  firstPaint();
}

void frmHTMLEditor::paintEvent(QPaintEvent* e) {
  QDialog::paintEvent(e);
  if (!mbInitialized_) QTimer::singleShot(0, this, &frmHTMLEditor::firstPaint);
}

void frmHTMLEditor::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  Form_Resize();
}

void frmHTMLEditor::Form_Resize() {
  if (isMinimized() || !lvwValidationResults_) return;
  // The widgets follow their layouts; what is left is the results list's message column and
  // the notice over an empty list.
  const int listWidth = lvwValidationResults_->width() * kTwipsPerPixel;
  if (frValidationResults_->isVisible() && listWidth > 700)
    lvwValidationResults_->setColumnWidth(2, std::max(0, listWidth - 1000) / kTwipsPerPixel);
  const int noticeWidth = std::max(0, lvwValidationResults_->width() - 500 / kTwipsPerPixel);
  frNoRecords_->resize(noticeWidth, lblNoRecords_->heightForWidth(noticeWidth) + 4);
  lblNoRecords_->resize(noticeWidth, frNoRecords_->height());
}

void frmHTMLEditor::displayChanged() {
  GPROC::gprocUpdateHTMLSurfaceTools(htmlEditor_, *abEditor_, mbDocumentReady_);
  // In a document there is no data structure to take fields from.
  if (!isForm_) setModeTool(QStringLiteral("InsertField"), false);
}

void frmHTMLEditor::toolClick(QAction* tool) {
  const QString name = tool->objectName();
  const int tab = tabEditor_->currentIndex();
  // The find dialog of the source view is not there yet: on that tab the tool does nothing.
  if (name == u"FindText" && tab == 1) return;
  bool htmlMode = false;
  if (tab == 0) {
    if (frValidationResults_->isVisible()) htmlEditor_->setFocus();
    htmlMode = true;
  }
  std::int16_t cancel = 0;
  try {
    GPROC::gprocRunEditorTool(tool, this, nullptr, htmlMode, cancel);
  } catch (const com::Error& e) {
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
  }
  if (name == u"Exit") return;
  if (tabEditor_->currentIndex() == 0) GPROC::gprocUpdateHTMLFormatTools(htmlEditor_, *abEditor_);
}

void frmHTMLEditor::tabClick(int tab) {
  mprocSetStatusText(QString(), QStringLiteral("Position"));
  setModeTool(QStringLiteral("FindText"), tab != 1);
  if (tab == 0) {
    abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
    abEditor_->recalcLayout();
    // The source view is shown read-only for now: nothing comes back from it.
    htmlEditor_->setFocus();
  } else if (tab == 1) {
    abEditor_->setBandVisible(QStringLiteral("HTMLEditorPreview"), false);
    abEditor_->recalcLayout();
    htmlEditor_->flushBody(2000);
    rtbSource_->setReadOnly(true);
    rtbSource_->setPlainText(htmlEditor_->bodyHtml());
    rtbSource_->setSelStart(1);
    mbMatchWord_ = mbMatchCase_ = false;
    mbInitialized_ = false;
    keepModified_ = true;
  } else if (tab == 2) {
    htmlEditor_->flushBody(2000);
    const QStringList folders = htmlEditor_->localFolders();
    previewGate_->setFolders(folders);
    previewPage_->expectOwnLoad();
    previewPage_->setHtml(htmlEditor_->bodyHtml(), folders.isEmpty() ? QUrl() : QUrl::fromLocalFile(folders.first() + u'/'));
  }
  shownTab_ = tab;
}

bool frmHTMLEditor::eventFilter(QObject* watched, QEvent* event) {
  // Ctrl+F in the source view belongs to its find dialog: swallowed.
  if (watched == rtbSource_ && event->type() == QEvent::KeyPress && tabEditor_->currentIndex() == 1) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_F && key->modifiers() == Qt::ControlModifier) return true;
  }
  return QDialog::eventFilter(watched, event);
}

void frmHTMLEditor::keyPressEvent(QKeyEvent* e) {
  if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
    e->accept();
    return;
  }
  QDialog::keyPressEvent(e);
}
