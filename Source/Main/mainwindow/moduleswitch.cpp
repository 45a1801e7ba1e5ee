// The module switch: one program at a time, its menu and tool bands shown by its band lists,
// the page of its type, and the page headers.
#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/program.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/ucstartpage.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

namespace {

// A page header: the program's icon, a title and a subtitle on the bar's colours.
QWidget* pageHeader(const char* name, QWidget* parent) {
  auto* header = new QWidget(parent);
  header->setObjectName(QLatin1String(name));
  header->setAutoFillBackground(true);
  QPalette p = header->palette();
  // QColor::darker divides the brightness by factor/100, so 108 gives a slightly darker shade: a
  // value of 240 becomes about 222.
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window).darker(108));
  header->setPalette(p);
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(8, 4, 8, 4);
  auto* icon = new QLabel(header);
  // mprocDrawPageHeader finds the three labels by the names "icon", "title" and "subtitle". It
  // skips a label it cannot find, so a renamed one would silently stay empty.
  icon->setObjectName(QStringLiteral("icon"));
  auto* title = new QLabel(header);
  title->setObjectName(QStringLiteral("title"));
  QFont big = title->font();
  big.setPointSize(big.pointSize() + 4);
  big.setBold(true);
  title->setFont(big);
  auto* subtitle = new QLabel(header);
  subtitle->setObjectName(QStringLiteral("subtitle"));
  // The header names a folder or a user: plain text, never markup.
  title->setTextFormat(Qt::PlainText);
  subtitle->setTextFormat(Qt::PlainText);
  row->addWidget(icon);
  row->addWidget(title);
  row->addWidget(subtitle);
  row->addStretch();
  return header;
}

// The band-resize event of the navigation pane: once the window has painted, every new width
// the user gives the pane is kept (the layouts follow by themselves).
class NavPaneWidth : public QObject {
 public:
  // The window is the parent, so Qt deletes the filter along with it, and w_ is a plain pointer
  // that is not owned.
  explicit NavPaneWidth(frmMain* w) : QObject(w), w_(w) {}
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Resize && w_->mbPainted) {
      // The cast is unchecked and relies on the filter being installed on a widget, as
      // mprocConnectNavigation does with the navigation pane.
      const int width = static_cast<QWidget*>(watched)->width();
      if (width != w_->mlNavPaneWidth) w_->mlNavPaneWidth = width;
    }
    // The event is only observed. Returning true would keep the resize from the pane, and its
    // contents would no longer follow.
    return false;
  }

 private:
  frmMain* w_;
};

// Runs one step of a program switch and logs a com::Error instead of passing it on, so that a
// failing band or page does not stop the steps after it. Exceptions of other types still
// propagate.
template <typename Step>
void attempt(Step step) {
  try {
    step();
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("mprocSetCurrentProgram: ") + e.description());
  }
}

}  // namespace

// The bar, its tooltip and its connections are made on the first call only; a later call reloads
// tools and bands into the same bar. The locks come after loading because they go through the
// loaded tools.
void frmMain::mprocSetupToolsAndBands(bool) {
  if (!abMain_) {
    abMain_ = new CommandBar(this);
    abMain_->setObjectName(QStringLiteral("abMain"));
    GPROC::gprocInitCommandBar(*abMain_);
    moToolTip = GPROC::gfuncNewBalloonToolTip(ToolTip::Information);
    mprocConnectCommandBar();
  }
  GPROC::gprocLoadTools(*abMain_, true, true);
  GPROC::gprocLoadBands(*abMain_, false, false);
  // A command whose procedure is not built yet stays disabled.
  for (QAction* t : abMain_->tools())
    if (const std::optional<Dispatch> d = resolveTool(t->objectName(), t->data()); d && !d->built)
      abMain_->lockDisabled(t->objectName());
  mprocLockUnconfiguredWebHelp();
  abMain_->recalcLayout();
}

void frmMain::mprocSetupPages() {
  pages_ = new QStackedWidget(centralWidget());
  pages_->setObjectName(QStringLiteral("pages"));
  auto* column = new QVBoxLayout(centralWidget());
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(pages_);
  auto* start = new ucStartPage;
  // The order of adding fixes the page indexes that mprocSetCurrentProgram relies on: 0 the list,
  // 1 the start page, 2 data entry. The list page must already exist here.
  pages_->addWidget(listPage_);  // the list page brings its own header
  pages_->addWidget(mprocNewStartPage(pageHeader("picHeaderStartPage", nullptr), start));
  pages_->addWidget(mprocNewDataEntryPage(pageHeader("picDataEntryHeader", nullptr)));
}

void frmMain::mprocDrawPageHeader(QWidget* header, const QString& title, const QString& subtitle, int icon, bool) {
  if (!header) return;
  // An icon of 0 stands for the current program's icon, so moCurrentProgram has to be set before a
  // header is drawn that way.
  const int number = icon != 0 ? icon : (moCurrentProgram ? moCurrentProgram->Icon : 0);
  // The start and settings pages' headers, or the list page's own.
  const auto labelOf = [header](const char* name, const char* listName) {
    auto* l = header->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l : header->findChild<QLabel*>(QString::fromLatin1(listName));
  };
  if (auto* l = labelOf("icon", "picProgram")) l->setPixmap(IconStore::instance().pictureOrBuiltIn(number, false));
  if (auto* l = labelOf("title", "lblTitle")) l->setText(title);
  if (auto* l = labelOf("subtitle", "lblSubtitle")) l->setText(subtitle);
}

void frmMain::mprocSetCurrentProgram(const std::shared_ptr<TOV::Program>& program) {
  if (!program) return;
  const int oldId = moCurrentProgram ? moCurrentProgram->ProgramId : 0;
  // A program of type 9 counts as a switch even when it is already current. For other types,
  // choosing the same ProgramId again leaves bands and page alone and only redraws the header.
  const bool switching = oldId == 0 || oldId != program->ProgramId || program->ProgramType == 9;
  if (switching) {
    if (moCurrentProgram) {
      // The old program's bands are hidden before the new ones are shown; in the reverse order a
      // band listed by both programs would end up hidden.
      const auto old = moCurrentProgram;
      attempt([&] { GPROC::gprocShowToolbarBands(*abMain_, old->Toolbars, false, false, false); });
      attempt([&] { GPROC::gprocShowMenuBands(*abMain_, old->MenuBar, false, false, false); });
    }
    moCurrentProgram = program;
    // The tool bands follow the choice last made with mprocToolbar, while the menu bands are shown
    // regardless of it.
    attempt([&] { GPROC::gprocShowToolbarBands(*abMain_, program->Toolbars, toolBandsShown_, false, false); });
    attempt([&] { GPROC::gprocShowMenuBands(*abMain_, program->MenuBar, true, false, false); });
    abMain_->recalcLayout();
    // Types 2, 3 and 9 map to the stack indexes 0, 1 and 2. Any other type gives -1 and leaves the
    // page now shown in place.
    const int pageOfType = program->ProgramType == 2 ? 0 : program->ProgramType == 3 ? 1 : program->ProgramType == 9 ? 2 : -1;
    if (pageOfType >= 0 && pages_) pages_->setCurrentIndex(pageOfType);
    if (program->ProgramType == 3) attempt([&] {
        mprocSetupStartPageForm();
        if (auto* start = findChild<ucStartPage*>()) start->mprocShowAgain();
      });
  }
  // Without a switch this is still the program object held before, not the one passed in.
  const auto& current = moCurrentProgram;
  switch (current->ProgramType) {
    case 9:
      mprocDrawPageHeader(findChild<QWidget*>(QStringLiteral("picDataEntryHeader")), current->Name, QString(), 0, false);
      attempt([&] { mprocSetupDataEntryForm(); });
      break;
    case 2: {
      const ListTool* view = abMain_->listTool(QStringLiteral("CurrentView"));
      // The list page owns the list's state: whether its view lists all objects.
      const bool allObjects = listPage_ && listPage_->allObjects();
      // A view of all objects is not tied to a node, so the subtitle is then the view's caption;
      // otherwise it is the node text, which callers set before switching.
      const QString subtitle = allObjects && view ? view->listText() : mnCurrentNodeText;
      mprocDrawPageHeader(findChild<QWidget*>(QStringLiteral("picHeader")), current->Name, subtitle, 0, false);
      break;
    }
    case 3: {
      QString title = u' ' + current->Name + u' ';
      // Every % in the program's name becomes the user's name: "Hello %" for user1 is shown as "
      // Hello user1 ".
      title.replace(u'%', TOV::logOn().CurrentUserName);
      mprocDrawPageHeader(findChild<QWidget*>(QStringLiteral("picHeaderStartPage")), title, QString(), 0, false);
      break;
    }
    default: break;
  }
}

// The flag flips even when no program is current; the next program switch then applies it.
void frmMain::mprocToolbar() {
  toolBandsShown_ = !toolBandsShown_;
  if (moCurrentProgram) GPROC::gprocShowToolbarBands(*abMain_, moCurrentProgram->Toolbars, toolBandsShown_, false, false);
  abMain_->recalcLayout();
}

void frmMain::mprocSetInitialProgram() {
  std::shared_ptr<TOV::Program> program;
  if (TOV::userSettings().ShowStartPage) {
    program = GPROC::gfuncFindProgramByType(3);
  } else {
    // Only the first non-null group is asked. If it has no program, mprocSetCurrentProgram gets
    // null and returns without changing anything.
    for (const auto& group : TOV::logOn().ProgramGroups)
      if (group) {
        program = group->GetFirstProgram();
        break;
      }
  }
  // Set before the switch, which may draw this text as the list page's subtitle.
  if (program) mnCurrentNodeText = program->Name;
  mprocSetCurrentProgram(program);
}

// A group's folder panel drives the module switch through mprocModuleNodeClick; showing another
// group focuses its panel.
void frmMain::mprocConnectNavigation() {
  // UniqueConnection and the widthWatched property let this method run repeatedly without a second
  // connection or a second event filter.
  connect(groups_, &QToolBox::currentChanged, this, &frmMain::mprocNavigationGroupChange, Qt::UniqueConnection);
  if (navPane_ && !navPane_->property("widthWatched").toBool()) {
    navPane_->installEventFilter(new NavPaneWidth(this));
    navPane_->setProperty("widthWatched", true);
  }
}

void frmMain::mprocModuleNodeClick(int programId, const QString& nodeText) {
  // The lookup takes an 8-bit id, so ids must lie within 0 to 255; 300 would be looked up as 44.
  const auto program = GPROC::gfuncFindProgramById(static_cast<std::uint8_t>(programId));
  if (!program) return;
  mnCurrentNodeText = nodeText;
  mbUserPermissions = program->Permissions;
  mprocSetCurrentProgram(program);
  // This calls the GPROC function directly, so the draft and approval checks that
  // mprocSetToolStates makes on the selected rows are not applied here.
  GPROC::gprocSetToolStates(program->AppTools, false, *abMain_, mbUserPermissions, nullptr, false);
  mprocDisplayPermission(true);
}

void frmMain::mprocNavigationGroupChange(int index) {
  // An emptied tool box reports index -1, for which widget() gives null. The list page is then
  // handed a null panel and does not keep the previous group's.
  mfrmCurrentFolders = groups_->widget(index);
  // The folder panel of the group shown is the one the list commands work with.
  auto* folders = qobject_cast<frmFolders*>(mfrmCurrentFolders);
  if (listPage_) listPage_->setFolders(folders);
  if (folders) folders->SetFormFocus();
  update();
}
