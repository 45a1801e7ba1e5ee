// The main window's load, first paint and close.
#include "Source/Main/mainwindow/frmmain.h"

#include <QCloseEvent>
#include <QFrame>
#include <QStatusBar>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/lists/listpage.h"

using GFUNC::gfuncGetText;
using GFUNC::gprocWriteLog;

// Only the object name is set here; the list page, the panes and the tool bands do not exist until
// load() has run.
frmMain::frmMain() { setObjectName(QStringLiteral("frmMain")); }

// The status host is cleared only while it is still this window, so a host registered later by
// another window is kept.
frmMain::~frmMain() {
  if (GPROC::gfuncStatusHost() == this) GPROC::gprocSetStatusHost(nullptr);
}

void frmMain::load() {
  gprocWriteLog(QStringLiteral("frmMain - Start of Load"));
  setWindowState(Qt::WindowMaximized);
  // Reset so that the first paint after this load writes its trace line.
  mbPainted = false;
  setWindowIcon(IconStore::instance().builtIn(14));
  msSearchPrompt = gfuncGetText(1495);
  mbSearchActive = false;
  IconStore::instance().mprocLoadIcons(TOV::installation().AppConnectionString, TOV::installation().ResourcesPath);
  IconStore::instance().mprocLoadBitmaps(TOV::installation().AppConnectionString);
  QFont barFont = font();
  barFont.setPointSize(8);
  setFont(barFont);
  // The guard keeps a single list page with a single set of connections if load() runs again.
  if (!listPage_) {
    listPage_ = new lists::ListPage(this, this);
    // The level reported by the list page becomes the one that commands such as mprocAddField pass
    // on when they open an object.
    connect(listPage_, &lists::ListPage::permissionChanged, this, [this](int level) { mbUserPermissions = level; });
    // The list page's view list and search state, for the command bar.
    mprocConnectListPage();
  }
  mprocSetupToolsAndBands();
  mprocSetupNavigationPanel();
  mprocConnectNavigation();
  mprocSetupStatusBar();
  GPROC::gprocSetStatusHost(this);
  // This has to follow mprocSetupStatusBar, since naming a pane that does not exist raises an
  // error.
  UpdateStatusBarText(TOV::logOn().CurrentDatabaseName, QStringLiteral("Database"));
  // The client area that the bands, the navigation pane and the status bar leave free; the
  // list page, start page and settings pages are placed into it.
  auto* container = new QFrame(this);
  container->setObjectName(QStringLiteral("frMainContainer"));
  container->setFrameShape(QFrame::StyledPanel);
  // Without the automatic fill, Qt would not paint the white Window colour set below for a child
  // widget.
  container->setAutoFillBackground(true);
  QPalette white = container->palette();
  white.setColor(QPalette::Window, Qt::white);
  container->setPalette(white);
  setCentralWidget(container);
  mprocSetupPages();
  // navPane_ is dereferenced here, so the navigation panel must have been set up by now.
  mlNavPaneWidth = navPane_->width();
  QString caption = QStringLiteral("Sorvani - ") + TOV::logOn().CurrentUserId;
  if (TOV::installation().LocalDatabase) caption += QStringLiteral(" [") + gfuncGetText(836) + u']';
  setWindowTitle(caption);
  // The initial program is chosen last, when the bands, panes and pages it is shown in have been
  // set up.
  mprocSetInitialProgram();
  gprocWriteLog(QStringLiteral("frmMain - End of Load"));
}

// Qt calls this for every repaint; mbPainted limits the trace line to the first one after a load.
void frmMain::paintEvent(QPaintEvent* e) {
  QMainWindow::paintEvent(e);
  if (mbPainted) return;
  gprocWriteLog(QStringLiteral("frmMain - Start of paint"));
  mbPainted = true;
}

void frmMain::closeEvent(QCloseEvent* e) {
  // Closing a Qt window normally just hides it, so a running timer could go on firing until the
  // object is destroyed.
  clock_.stop();
  e->accept();
}
