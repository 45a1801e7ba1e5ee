// The main window's dispatcher and the events of its command bar: every command reaches
// mprocRunTool by its tool name and runs once its tool is enabled.
#include <QApplication>
#include <QStatusBar>
#include <QTimer>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/program.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/core/uiprocs.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {
// Clears the flag when the dispatch ends, also by an error.
struct BusyFlag {
  explicit BusyFlag(bool& flag) : flag_(flag) { flag_ = true; }
  ~BusyFlag() { flag_ = false; }
  bool& flag_;
};
}  // namespace

bool frmMain::isToolEnabled(const QString& sToolName) const {
  const QAction* t = abMain_ ? abMain_->tool(sToolName) : nullptr;
  return t && t->isEnabled();
}

void frmMain::mprocRunTool(const QString& sToolName) {
  // A click waiting in the queue may arrive while a command runs its own event loop (a modal
  // window, a refresh); it is not started inside the first.
  if (dispatching_ || !isToolEnabled(sToolName)) return;
  const QAction* t = abMain_->tool(sToolName);
  const std::optional<Dispatch> d = resolveTool(sToolName, t->data());
  if (!d || !d->run) return;
  BusyFlag busy(dispatching_);
  emit procedureStarted(d->procedure);
  // A failing command is shown and logged; the window, and the edits of open windows, go on.
  GFUNC::gfuncRunCommand(sToolName, [&] { d->run(*this); });
  mprocSyncCheckMarks();
}

// Check tools show the state they stand for, whatever Qt did to the mark on the click.
void frmMain::mprocSyncCheckMarks() {
  abMain_->setToolChecked(QStringLiteral("StatusBar"), !statusBar()->isHidden());
  if (QAction* t = abMain_->tool(QStringLiteral("Toolbar")); t && t->isCheckable()) t->setChecked(toolBandsShown_);
}

void frmMain::mprocConnectCommandBar() {
  connect(abMain_, &CommandBar::toolClick, this, [this](QAction* t) {
    if (QAction* run = abMain_->defaultTool(t)) mprocRunTool(run->objectName());
    QCoreApplication::processEvents();
  });
  connect(abMain_, &CommandBar::listChange, this, [this](QAction* t) { mprocRunTool(t->objectName()); });
  connect(abMain_, &CommandBar::toolHover, this, [this](QAction* t) {
    if (pane(QStringLiteral("Help"))) UpdateStatusBarText(t->statusTip(), QStringLiteral("Help"));
    GPROC::gprocShowToolToolTip(t, moToolTip.get());
  });
  connect(abMain_, &CommandBar::popupOpening, this, [this](const QString& band, bool& cancel) {
    if (band == QLatin1String("SysCustomize")) cancel = true;
    mprocPopulateTemplateMenu(band);
    GPROC::gprocRunVideosTool(*abMain_, band);
  });
}

void frmMain::mprocShowAbout() {
  frmAbout about(this);
  mfuncShowModal(about);
}

void frmMain::mprocShowTipOfToday() {
  frmTip tip(this);
  mfuncShowModal(tip);
}

void frmMain::mprocShowStartPage() {
  const auto start = GPROC::gfuncFindProgramByType(3);
  if (!start) return;
  mnCurrentNodeText = start->Name;
  mprocSetCurrentProgram(start);
  QCoreApplication::processEvents();
}

// Ends the program at once, without the window's closing handling.
void frmMain::mprocExit() { QCoreApplication::exit(0); }

void frmMain::mprocLogOff() {
  // The window that runs this command is closed by the log-off: it happens after the command.
  QTimer::singleShot(0, qApp, [] { TOV::gprocLogOff(); });
}

// The logged-on user's own password; the users program then shows the new password date.
void frmMain::mprocChangePassword() {
  frmChangePassword dialog(this);
  mfuncShowModal(dialog);
  if (moCurrentProgram && moCurrentProgram->ProgramId == 2) mprocLoadView(false);
}
