// The main window's dispatcher and the events of its command bar: every command reaches
// mprocRunTool by its tool name and runs once its tool is enabled.
#include <QApplication>
#include <QStatusBar>
#include <QTimer>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/program.h"
#include "Source/Main/core/state.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/mainwindow/commandsteps.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "client/common/members/TOVCUser/User.h"
#include "client/common/members/template.h"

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
  if (!mbfuncMayLeavePage()) return;
  const auto start = GPROC::gfuncFindProgramByType(3);
  if (!start) return;
  mnCurrentNodeText = start->Name;
  mprocSetCurrentProgram(start);
  QCoreApplication::processEvents();
}

// Ends the program at once, without the window's closing handling (a settings page with edits
// not saved asks first).
void frmMain::mprocExit() {
  if (mbfuncMayLeavePage()) QCoreApplication::exit(0);
}

void frmMain::mprocLogOff() {
  if (!mbfuncMayLeavePage()) return;
  emit logOffRequested();
}

// The logged-on user's own password; the users program then shows the new password date. With
// another user selected there, the command says first whose password it changes.
void frmMain::mprocChangePassword() {
  if (moCurrentProgram && moCurrentProgram->ProgramId == 2) {
    const std::vector<TOV::Obj> users = commands::selectedObjects(*this);
    if (users.size() == 1 && com::has(users.front().get(), members::TOVCUser::User::PassWord) &&
        com::longOf(users.front().get(members::object::SeqNumber)) != TOV::logOn().CurrentUser &&
        GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(4825).arg(TOV::logOn().CurrentUserName,
                                                             users.front().get(members::most::entry::Name).toString()),
                               GFUNC::YesNo, {}, GFUNC::Question, -1) != 1)
      return;
  }
  frmChangePassword dialog(this);
  mfuncShowModal(dialog);
  if (moCurrentProgram && moCurrentProgram->ProgramId == 2) mprocLoadView(false);
}

// The window itself: exit, log-off, the start page, the status bar and the tool band, about, tips, the password.
std::span<const MainCommand> windowCommands() {
  static const MainCommand table[] = {
      {"Exit", "mprocExit", [](frmMain& w) { w.mprocExit(); }},
      {"LogOff", "mprocLogOff", [](frmMain& w) { w.mprocLogOff(); }},
      {"StatusBar", "mprocStatusbar", [](frmMain& w) { w.mprocStatusbar(); }},
      {"Toolbar", "mprocToolbar", [](frmMain& w) { w.mprocToolbar(); }},
      {"About", "mprocShowAbout", [](frmMain& w) { w.mprocShowAbout(); }},
      {"StartPage", "mprocShowStartPage", [](frmMain& w) { w.mprocShowStartPage(); }},
      {"TipOfToday", "mprocShowTipOfToday", [](frmMain& w) { w.mprocShowTipOfToday(); }},
      {"Language", "", nullptr},
      {"ChangePassword", "mprocChangePassword", [](frmMain& w) { w.mprocChangePassword(); }},
      {"RefreshStartPage", "mprocRefreshStartPage", [](frmMain& w) { w.mprocRefreshStartPage(); }},
  };
  return table;
}
