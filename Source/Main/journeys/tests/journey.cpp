// The journeys' installation, program and input helpers.
#include "Source/Main/journeys/tests/journey.h"

#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineView>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProcess>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTest>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QToolBar>
#include <QToolBox>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/editors/html/frmhtmleditor.h"
#include "Source/Main/editors/surface/htmlsurface.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Main/program/startup.h"
#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"
#include "platform/settings/configuration.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace journey {

namespace {

// Carries the installation's path from the first process to the second: runSecondProcess sets it
// in the child's environment, and secondProcessPrefix reads it there.
constexpr char kPrefixVariable[] = "SORVANI_JOURNEY_PREFIX";

// Empty when the variable is not set, which is how a process knows that it is the first one and
// has to lay out an installation of its own.
QString secondProcessPrefix() { return qEnvironmentVariable(kPrefixVariable); }

// Makes the missing parent folders first, since opening a file for writing does not make them, and
// replaces what the file held.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  if (f.open(QIODevice::WriteOnly)) f.write(content);
}

// Copies the files below a folder, hidden ones too, to the same relative places: with from "/a"
// and to "/b", "/a/x/y.txt" becomes "/b/x/y.txt". Folders are made as files need them, so an empty
// folder is not copied. QFile::copy does not overwrite, so a target that exists ends the copy with
// false and leaves the files copied before it.
bool copyTree(const QString& from, const QString& to) {
  QDirIterator it(from, QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString file = it.next();
    const QString target = to + u'/' + QDir(from).relativeFilePath(file);
    QDir().mkpath(QFileInfo(target).absolutePath());
    if (!QFile::copy(file, target)) return false;
  }
  return true;
}

// Lets the event loop run for a moment: what a click queued is handled.
void settle() {
  QCoreApplication::processEvents();
  // The wait keeps the event loop turning for 20 ms more, so events that the first pass posted and
  // short timers it started are handled as well.
  QTest::qWait(20);
}

// The window's menu bar as its user sees it (the command bar makes its own when the window
// has none of Qt's).
QMenuBar* menuBarOf(QMainWindow* window) {
  // Hidden bars are passed over. Null means that no menu bar shows, and the callers then treat the
  // window as one without menus.
  for (QMenuBar* bar : window->findChildren<QMenuBar*>())
    if (bar->isVisible()) return bar;
  return nullptr;
}

// Finds a tool by its object name, not its caption, and returns it even when it is hidden or
// disabled; toolAvailable and clickTool check that themselves.
QAction* toolOf(QMainWindow* window, const QString& toolName) {
  for (QAction* a : window->findChildren<QAction*>(toolName)) return a;
  // The command bar keeps its tools as its own children.
  for (QObject* o : window->children())
    if (auto* a = o->findChild<QAction*>(toolName)) return a;
  return nullptr;
}

// The window whose command bar a window shows: itself, or the host inside a dialog.
QMainWindow* hostOf(QWidget* w) {
  // Null is allowed and gives null, as does a window with no main window inside, so callers test
  // the result before they look for a tool.
  if (auto* main = qobject_cast<QMainWindow*>(w)) return main;
  return w ? w->findChild<QMainWindow*>() : nullptr;
}

// The path of menus from the menu bar's title to the menu that holds the tool.
bool menuPath(QMenu* menu, const QAction* tool, QList<QAction*>& path, int depth = 0) {
  // The title's menu is depth 0, so menus are searched down to depth 6; the limit also ends the
  // search in a menu that leads back to itself.
  if (!menu || depth > 6) return false;
  for (QAction* a : menu->actions()) {
    // The path holds the submenu entries between the title and the tool, without either of them:
    // for File > Export > PDF it is [Export], and for a tool directly under File it is empty.
    if (a == tool && a->isVisible()) return true;
    if (a->menu() && a->isVisible()) {
      path << a;
      if (menuPath(a->menu(), tool, path, depth + 1)) return true;
      // A submenu that does not lead to the tool is taken off again, so a search that fails leaves
      // the path as it was given.
      path.removeLast();
    }
  }
  return false;
}

// The menus of the menu bar down to the one that holds the tool, opened one after the other as
// a user opens them; that menu, or null (test failed) when one did not open or none holds it.
QMenu* openMenusTo(QMainWindow* window, const QAction* tool) {
  QMenuBar* bar = menuBarOf(window);
  if (!bar) return nullptr;
  for (QAction* title : bar->actions()) {
    // The path is made anew for each title, and a title whose menus do not hold the tool is passed
    // over before anything is clicked.
    QList<QAction*> path;
    if (!title->isVisible() || !title->menu() || !menuPath(title->menu(), tool, path)) continue;
    // The menu opens on the press of its title, as a user opens it.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(title).center());
    QMenu* menu = title->menu();
    // The place of an entry is asked for only once its menu shows. A menu that has not opened
    // after five seconds ends the search with a failure, so no click goes to a hidden menu.
    if (!waitFor([menu] { return menu->isVisible(); }, 5s)) {
      ADD_FAILURE() << "the menu " << title->objectName().toStdString() << " did not open";
      return nullptr;
    }
    for (QAction* step : path) {
      QTest::mouseMove(menu, menu->actionGeometry(step).center());
      QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(step).center());
      QMenu* next = step->menu();
      if (!waitFor([next] { return next->isVisible(); }, 5s)) {
        ADD_FAILURE() << "the menu " << step->objectName().toStdString() << " did not open";
        return nullptr;
      }
      menu = next;
    }
    // The menus stay open on return: the caller clicks the tool in this menu, and that click
    // closes them.
    return menu;
  }
  return nullptr;
}

// Null when no visible toolbar shows the tool, and also when the toolbar shows it as something
// other than a tool button, such as a list. Callers then turn to the menus.
QToolButton* buttonOf(QMainWindow* window, QAction* tool) {
  for (QToolBar* bar : window->findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    if (auto* b = qobject_cast<QToolButton*>(bar->widgetForAction(tool)); b && b->isVisible()) return b;
  }
  return nullptr;
}

// A name for failure messages: the object name, or the class name for a widget without one. Null
// is allowed, so a message about a missing window can still be written.
QString describe(const QWidget* w) {
  if (!w) return QStringLiteral("(none)");
  return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

}  // namespace

// --- The installation ---

Installation::Installation() {
  desktoptest::Installation::resetProgram();
  if (!secondProcessPrefix().isEmpty()) {
    // The second process works on the first one's installation, which the first one removes.
    prefix_ = secondProcessPrefix();
    // The second process lays out nothing: a missing appl folder leaves the installation marked as
    // not laid out, which the test's first assertion reports.
    laidOut_ = QFileInfo::exists(prefix_ + QStringLiteral("/appl"));
    settings::setDirectory(prefix_ + QStringLiteral("/settings"));
    return;
  }
  // The temporary folder belongs to this object, and the installation is a folder inside it. The
  // second process returns before this point and so owns no folder to remove.
  dir_ = std::make_unique<fixture::TempDir>();
  prefix_ = dir_->file(QStringLiteral("sorvani"));
  // What the installation step copies first: the resources folder (templates, pictures, texts).
  if (!copyTree(QStringLiteral(SORVANI_SOURCE_RESOURCES), prefix_ + QStringLiteral("/resources"))) {
    // Failures in here are added and followed by a return, because gtest's fatal assertions cannot
    // be used in a constructor. Tests therefore check laidOut() before they go on.
    ADD_FAILURE() << "the resources could not be copied into " << prefix_.toStdString();
    return;
  }
  QProcess createdb;
  // The tool's error output is merged into its normal output, so the failure message below shows
  // both in the order they were written.
  createdb.setProcessChannelMode(QProcess::MergedChannels);
  createdb.start(QStringLiteral(SORVANI_CREATEDB), {QStringLiteral("install"), prefix_});
  const bool finished = createdb.waitForFinished(120000);
  const QString output = QString::fromUtf8(createdb.readAll());
  // A tool that does not start and one that runs past two minutes both leave finished false; a
  // crash shows in the exit status, and an error the tool reports itself shows in the exit code.
  if (!finished || createdb.exitStatus() != QProcess::NormalExit || createdb.exitCode() != 0) {
    ADD_FAILURE() << "sorvani-createdb install failed:\n" << output.toStdString();
    return;
  }
  // What the installation step adds besides: the program and its version file.
  writeFile(prefix_ + QStringLiteral("/bin/tov"), "");
  QFile version(QStringLiteral(SORVANI_VERSION_FILE));
  writeFile(prefix_ + QStringLiteral("/version"), version.open(QIODevice::ReadOnly) ? version.readAll() : QByteArray("1.0.0.0\n"));
  // The configuration scripts/install.sh writes, in the installation's own settings folder.
  desktoptest::writeStandardConfiguration(prefix_);
  // Reached only when the resources were copied and the databases created; the early returns above
  // skip it.
  laidOut_ = true;
}

// The order matters: the program is reset and the pooled connections dropped while the files still
// exist. The temporary folder is a member and goes after this body has run.
Installation::~Installation() {
  desktoptest::Installation::resetProgram();
  ado::pool::clear();
  settings::setDirectory({});
}

QString Installation::programDir() const { return prefix_ + QStringLiteral("/bin"); }
QString Installation::dataConnectionString() const { return schema::dataConnectionString(prefix_, QStringLiteral("Standard")); }
QString Installation::appConnectionString() const { return schema::systemConnectionString(prefix_, schema::Kind::Appl); }
QString Installation::applicationsConnectionString() const {
  return schema::systemConnectionString(prefix_, schema::Kind::Applications);
}

// The program's log without its blank lines. A log that does not exist gives an empty list, the
// same as an empty one.
QStringList Installation::logLines() const {
  QFile f(prefix_ + QStringLiteral("/logs/jxdump.log"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// Opens a connection of its own for the one statement, apart from those the program holds, so a
// test reads what is stored and not what a window still shows. The parameters fill the question
// marks in order.
QVariant Installation::scalar(const QString& sql, const QVariantList& params) const {
  ado::Connection c(dataConnectionString());
  const QVariant v = c.ExecuteScalar(sql, ado::Params(params));
  c.Close();
  return v;
}

void Installation::execute(const QString& sql, const QVariantList& params) const {
  ado::Connection c(dataConnectionString());
  c.Execute(sql, ado::Params(params));
  c.Close();
}

// Finds the group by name or makes it, so addUser and grant can name the same group in either
// order: addUser with the group "Users" and then grant("Users", 27, 3) work on one row, not two.
std::int32_t Installation::addGroup(const QString& name) const {
  const QVariant known = scalar(QStringLiteral("SELECT SeqNumber FROM TOVUserGroupFolder WHERE Name = ?"), {name});
  if (known.isValid() && !known.isNull()) return known.toInt();
  const QDateTime stamp = com::now();
  execute(QStringLiteral("INSERT INTO TOVUserGroupFolder (Folder, Name, Admin, RegistrationTesters, Created, CreatedBy, Modified, "
                         "ModifiedBy) VALUES (0, ?, 0, 0, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
          {name, stamp, stamp});
  // The insert gives back no number, so the new row's number is read by its name.
  return scalar(QStringLiteral("SELECT SeqNumber FROM TOVUserGroupFolder WHERE Name = ?"), {name}).toInt();
}

// The user's row comes first, because the membership row needs its number, and that is read back
// by Id: the id must not be in use yet. The password is stored as its hash, so the user logs on
// through the program's real check.
std::int32_t Installation::addUser(const QString& id, const QString& name, const QString& password,
                                   const QString& group) const {
  const QDateTime stamp = com::now();
  execute(QStringLiteral("INSERT INTO TOVUser (Folder, Id, Name, PassWord, PassWordDate, EmployeeOrNot, Created, CreatedBy, "
                         "Modified, ModifiedBy) VALUES (1, ?, ?, ?, ?, 1, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
          {id, name, security::hashPassword(password), stamp, stamp, stamp});
  const std::int32_t user = scalar(QStringLiteral("SELECT SeqNumber FROM TOVUser WHERE Id = ?"), {id}).toInt();
  // In this table the column Folder holds the number of the group and TOVUser that of the member.
  // The group is made here if it does not exist yet.
  execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser, Created, CreatedBy, Modified, ModifiedBy) "
                         "VALUES (?, ?, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
          {addGroup(group), user, stamp, stamp});
  return user;
}

// The statement takes the level before the module, the reverse of the arguments: grant("Users",
// 27, 3) stores RightsType 3 and ModuleNo 27. A second grant for the same module adds a second row
// and does not change the first.
void Installation::grant(const QString& group, int module, int level) const {
  execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) VALUES (?, 1, 0, ?, ?)"),
          {addGroup(group), level, module});
}

// --- The program ---

Program::Program(const Installation& inst) : inst_(inst), watchdog_(std::make_unique<QTimer>()) {
  // A watchdog for dialogs that no handler answers. The test is blocked in the call that opened
  // such a dialog, but the dialog's own event loop still delivers these ticks, so the run ends
  // with a failure instead of hanging.
  watchdog_->setInterval(1000);
  // The dialog last seen and the ticks it has stayed. The guarded pointer turns null when the
  // dialog is destroyed, so a new dialog at the same address is not taken for the old one.
  auto since = std::make_shared<std::pair<QPointer<QWidget>, int>>();
  QObject::connect(watchdog_.get(), &QTimer::timeout, [since] {
    QWidget* modal = QApplication::activeModalWidget();
    // No dialog, or another one than at the last tick, starts the count again, so a chain of
    // dialogs that are answered one by one does not add up.
    if (!modal || modal != since->first) {
      *since = {modal, 0};
      return;
    }
    // The first tick that sees a dialog sets 0 and the thirtieth after it reaches 30, so a dialog
    // is given up after about thirty seconds on top.
    if (++since->second < 30) return;
    QStringList texts;
    for (const QLabel* l : modal->findChildren<QLabel*>())
      if (l->isVisible() && !l->text().isEmpty()) texts << l->text();
    screenshot(modal, QStringLiteral("unanswered-") + modal->objectName());
    ADD_FAILURE() << "the dialog " << describe(modal).toStdString() << " waited for an answer: " << texts.join(u'|').toStdString();
    // A QDialog is rejected, which ends its exec() as Cancel would; other modal windows are
    // closed. The count is then reset, so a dialog that stays gets another thirty seconds before
    // the next attempt.
    if (auto* d = qobject_cast<QDialog*>(modal)) d->reject();
    else modal->close();
    *since = {nullptr, 0};
  });
  watchdog_->start();
}

// A test declares its Program after its Installation, so this runs first: the watchdog and the
// waiting handlers are gone before the program is reset, and the files are still there.
Program::~Program() {
  watchdog_->stop();
  forgetModals();
  desktoptest::Installation::resetProgram();
}

// Asked anew at each call, because a log-off and log-on replaces the main window; a pointer kept
// from before must not be used afterwards.
frmMain* Program::window() const { return TOV::shownMainWindow(); }

// The handlers are set before begin runs, because begin returns only after the log-on window has
// been answered; what they recorded is judged afterwards. Returns the main window at a fixed size,
// or null with a failure added. When told is given, it collects the texts of message boxes that
// are not errors.
frmMain* Program::logOn(const QString& userId, const QString& password, const std::function<void()>& begin,
                        QStringList* told) {
  QString refusal;
  bool loginSeen = false;
  whenModal(QStringLiteral("frmTip"), [](QWidget* tip) { clickButton(tip, QStringLiteral("cmdOK")); });
  whenModal(QStringLiteral("frmLogin"), [&](QWidget* login) {
    loginSeen = true;
    type(login, QStringLiteral("txtUserId"), userId);
    type(login, QStringLiteral("txtPassword"), password);
    // A refusal shows a message box over the log-on window: its text is kept, and the log-on
    // given up.
    auto* watch = new QTimer(login);
    // The timer belongs to the log-on window and ends with it. It is needed because the click on
    // OK below does not return while a message box is open over the window.
    watch->setInterval(20);
    QObject::connect(watch, &QTimer::timeout, login, [&refusal, login, watch, told] {
      QWidget* box = QApplication::activeModalWidget();
      if (!box || box->objectName() != QLatin1String("frmMessageBox")) return;
      const auto* m = box->findChild<QLabel*>(QStringLiteral("lblMessage"));
      const auto* icon = box->findChild<QWidget*>(QStringLiteral("picMessageIcon"));
      // With told given, a box that is no error is recorded and confirmed, and the timer runs on
      // for the next one. Without told, a message box of whatever kind counts as a refusal.
      if (told && icon && icon->property("iconKind").toInt() != GFUNC::Error) {
        told->append(m ? m->text().trimmed() : QString());
        clickButtonCaption(box, QStringLiteral("Ok"));
        return;
      }
      if (m) refusal = m->text().trimmed();
      static_cast<QDialog*>(box)->reject();
      watch->stop();
      // The click on Cancel is put off to a later turn of the event loop, so that the box just
      // rejected can end its own loop before the log-on window under it is closed.
      QTimer::singleShot(0, login, [login] { clickButton(login, QStringLiteral("cmdCancel")); });
    });
    watch->start();
    // This comes last: the click may block in a message box, and by then the timer that answers it
    // must be running.
    clickButton(login, QStringLiteral("cmdOK"));
  });
  begin();
  // The tip window may not have shown, and its handler would then wait on. The log-on handler
  // refers to local variables of this method, so none may be left when it returns.
  forgetModals();
  frmMain* w = TOV::shownMainWindow();
  if (!loginSeen) ADD_FAILURE() << "the log-on window did not show";
  if (!refusal.isEmpty()) ADD_FAILURE() << "the log-on of " << userId.toStdString() << " was refused: " << refusal.toStdString();
  // A refusal has been reported above, so the missing main window is reported only when there was
  // none.
  if (!w || !w->isVisible()) {
    if (refusal.isEmpty()) ADD_FAILURE() << "the main window did not show for " << userId.toStdString();
    return nullptr;
  }
  // A maximised window would not keep the size set next. With the state cleared, the pictures and
  // click positions start from 1280 by 800.
  w->setWindowState(Qt::WindowNoState);
  w->resize(1280, 800);
  settle();
  return w;
}

frmMain* Program::start(const QString& userId, const QString& password) {
  // The installation's bin folder is given as the program's folder, so the program runs against
  // the test's own files and databases.
  return logOn(userId, password, [this] {
    TOV::StartOptions o;
    o.programDir = inst_.programDir();
    TOV::Main(o);
  });
}

frmMain* Program::logOffAndLogOn(const QString& userId, const QString& password) {
  // Without a list for the texts, a message box during the log-on counts as a refusal; the other
  // overload is for a log-on that is expected to tell the user something.
  return logOffThenLogOn(userId, password, nullptr);
}

frmMain* Program::logOffAndLogOn(const QString& userId, const QString& password, QStringList& told) {
  return logOffThenLogOn(userId, password, &told);
}

frmMain* Program::logOffThenLogOn(const QString& userId, const QString& password, QStringList* told) {
  frmMain* before = window();
  if (!before) {
    ADD_FAILURE() << "no program runs to log off from";
    return nullptr;
  }
  // The log-on is over when the program shows a main window that is visible and is not the old
  // one, so the old window is compared by its address. How the wait ended is not asked here, since
  // logOn makes its own checks after it.
  return logOn(
      userId, password,
      [before] {
        clickTool(before, QStringLiteral("LogOff"));
        // The log-off runs once the menu's click has returned; the log-on window is shown from it.
        waitFor([before] { return TOV::shownMainWindow() && TOV::shownMainWindow() != before && TOV::shownMainWindow()->isVisible(); }, 30s);
      },
      told);
}

frmMain* Program::restart(const QString& userId, const QString& password) {
  // Ends the program without a log-off and drops its pooled connections, then starts it again in
  // the same process on the same installation: what was stored stays, what was held in memory is
  // built anew.
  desktoptest::Installation::resetProgram();
  ado::pool::clear();
  return start(userId, password);
}

// --- A second process ---

bool inSecondProcess() { return !secondProcessPrefix().isEmpty(); }

// Runs this same test executable again with a filter for one test. The variable in its environment
// makes its Installation use the first one's folder instead of laying out another.
bool runSecondProcess(const Installation& inst, const QString& testName, std::chrono::milliseconds timeout) {
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QLatin1String(kPrefixVariable), inst.prefix());
  p.setProcessEnvironment(env);
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + testName});
  // The first process stays alive and answers nothing while it waits, as a user's other
  // program would.
  const bool finished = p.waitForFinished(static_cast<int>(timeout.count()));
  const QString output = QString::fromUtf8(p.readAll());
  // The process is killed and then waited for, because a QProcess must not be destroyed while its
  // process still runs.
  if (!finished) {
    p.kill();
    p.waitForFinished();
  }
  // The exit code alone is not enough: gtest also ends with 0 when the filter matches no test, so
  // the output has to say that one test passed.
  const bool passed = finished && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0 &&
                      output.contains(QStringLiteral("[  PASSED  ] 1 test"));
  if (!passed) ADD_FAILURE() << "the second process " << testName.toStdString() << " failed:\n" << output.toStdString();
  return passed;
}

// --- Input ---

void whenModal(const QString& name, std::function<void(QWidget*)> act) { desktoptest::onModal(name, std::move(act)); }
// Drops the handlers that have not run. Many of them refer to local variables of the caller, so
// this is called after the action that should have opened the dialog and before those variables
// end.
void forgetModals() { desktoptest::cancelModalHandlers(); }


// Events are handled while it waits, so the program goes on working. It returns as soon as the
// condition holds; a timeout gives false and adds no failure, which leaves the judgement to the
// caller.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  return QTest::qWaitFor(done, static_cast<int>(timeout.count()));
}

// A tool counts as available when it is enabled, visible and within reach of the mouse: on a
// visible toolbar, or in a menu that visible entries lead to. Nothing is opened or clicked, and no
// failure is added, so tests can also assert that a tool is missing.
bool toolAvailable(QWidget* w, const QString& toolName) {
  QMainWindow* window = hostOf(w);
  if (!window) return false;
  QAction* tool = toolOf(window, toolName);
  if (!tool || !tool->isEnabled() || !tool->isVisible()) return false;
  if (buttonOf(window, tool)) return true;
  QMenuBar* bar = menuBarOf(window);
  if (!bar) return false;
  for (QAction* title : bar->actions()) {
    QList<QAction*> path;
    if (title->isVisible() && title->menu() && menuPath(title->menu(), tool, path)) return true;
  }
  return false;
}

// When the tool opens a modal window, the click returns only after that window has closed. The
// handler for it must therefore be set with whenModal before this call.
void clickTool(QWidget* w, const QString& toolName) {
  QMainWindow* window = hostOf(w);
  QAction* tool = window ? toolOf(window, toolName) : nullptr;
  if (!tool) {
    ADD_FAILURE() << "the window " << describe(w).toStdString() << " has no tool " << toolName.toStdString();
    return;
  }
  if (!tool->isEnabled()) {
    ADD_FAILURE() << "the tool " << toolName.toStdString() << " is disabled";
    return;
  }
  // The toolbar comes first, and the menus are opened only for a tool without a visible button
  // there.
  if (QToolButton* b = buttonOf(window, tool)) {
    // A split button runs its own tool on its left part.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(4, b->height() / 2));
    settle();
    return;
  }
  if (QMenu* menu = openMenusTo(window, tool)) {
    QTest::mouseMove(menu, menu->actionGeometry(tool).center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
    settle();
    return;
  }
  ADD_FAILURE() << "the tool " << toolName.toStdString() << " is on no shown band or menu of " << describe(window).toStdString();
}

void clickInPopup(QWidget* w, const QString& popupTool, const QString& caption) {
  QMainWindow* window = hostOf(w);
  QAction* tool = window ? toolOf(window, popupTool) : nullptr;
  if (!tool || !tool->menu() || !tool->isEnabled()) {
    ADD_FAILURE() << "the window " << describe(w).toStdString() << " has no enabled popup " << popupTool.toStdString();
    return;
  }
  // The popup's items are made as it opens; its item is clicked once it shows.
  bool clicked = false;
  QMenu* popup = tool->menu();
  // The timer is started before the popup is opened, because a menu that runs its own event loop
  // holds up the click that opens it; the item is then clicked from within that loop.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, popup, caption, &clicked] {
    if (!popup->isVisible()) return;
    // Stopped before the items are looked at, so the choice is made once. It also tells the wait
    // below that the popup was dealt with, even when no item matched.
    timer->stop();
    // Captions are compared without the mark of the access key, so "&Open" matches "Open". When no
    // enabled item has the caption, the popup is closed and clicked stays false, which becomes the
    // failure below.
    for (QAction* item : popup->actions())
      if (item->isVisible() && item->isEnabled() && item->text().remove(u'&') == caption) {
        QTest::mouseMove(popup, popup->actionGeometry(item).center());
        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->actionGeometry(item).center());
        clicked = true;
        return;
      }
    popup->close();
  });
  timer->start();
  if (QToolButton* b = buttonOf(window, tool)) {
    // The arrow on the right of a split button.
    QTest::mouseClick(b, Qt::LeftButton, {}, QPoint(b->width() - 4, b->height() / 2));
  } else if (QMenu* menu = openMenusTo(window, tool)) {
    QTest::mouseMove(menu, menu->actionGeometry(tool).center());
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(tool).center());
  }
  // Ends when the item was clicked, when the timer has stopped, or after three seconds. The timer
  // is deleted next, because its handler refers to the local variable clicked.
  waitFor([&clicked, timer] { return clicked || !timer->isActive(); }, 3s);
  delete timer;
  settle();
  if (!clicked) ADD_FAILURE() << "the popup " << popupTool.toStdString() << " offered no enabled item " << caption.toStdString();
}

void chooseInTool(QWidget* w, const QString& toolName, const QString& text) {
  QMainWindow* window = hostOf(w);
  QAction* tool = window ? toolOf(window, toolName) : nullptr;
  for (QToolBar* bar : window ? window->findChildren<QToolBar*>() : QList<QToolBar*>()) {
    if (!bar->isVisible() || !tool) continue;
    QWidget* shown = bar->widgetForAction(tool);
    // The toolbar's widget for the tool may be the list itself or a widget that holds it; both are
    // accepted, and a tool shown without a list is passed over.
    auto* combo = shown ? (qobject_cast<QComboBox*>(shown) ? qobject_cast<QComboBox*>(shown) : shown->findChild<QComboBox*>())
                        : nullptr;
    if (!combo || !combo->isVisible()) continue;
    choose(combo, text);
    settle();
    return;
  }
  ADD_FAILURE() << "the list tool " << toolName.toStdString() << " is on no shown band";
}

void contextTool(QWidget* widget, const QPoint& at, const QString& toolName) {
  bool clicked = false;
  // As in clickInPopup, the timer has to run before the menu opens: a handler that shows its menu
  // with exec() does not return from sendEvent until the menu has closed.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, toolName, &clicked] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu || !menu->isVisible()) return;
    timer->stop();
    for (QAction* a : menu->actions())
      if (a->objectName() == toolName && a->isVisible()) {
        // A disabled tool is not clicked. The menu is closed, so that sendEvent can return, and
        // the failure follows.
        if (!a->isEnabled()) break;
        QTest::mouseMove(menu, menu->actionGeometry(a).center());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
        clicked = true;
        return;
      }
    menu->close();
  });
  timer->start();
  // The event needs the place twice, within the widget and on the screen; the second is worked out
  // from the first.
  QContextMenuEvent e(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
  QApplication::sendEvent(widget, &e);
  // The menu of a handler that does not open it at once.
  waitFor([&clicked, timer] { return clicked || !timer->isActive(); }, 3s);
  delete timer;
  settle();
  if (!clicked) ADD_FAILURE() << "the context menu offered no enabled tool " << toolName.toStdString();
}

void click(QWidget* w) {
  QTest::mouseClick(w, Qt::LeftButton);
  settle();
}

void click(QWidget* w, const QPoint& at) {
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  settle();
}

void doubleClick(QWidget* w, const QPoint& at) {
  // A double click arrives after the click of its first press.
  QTest::mouseClick(w, Qt::LeftButton, {}, at);
  QTest::mouseDClick(w, Qt::LeftButton, {}, at);
  settle();
}

QWidget* child(QWidget* parent, const QString& name) {
  // A window with tabs has a control of that name on each: the one that shows, as a person sees it.
  QWidget* w = nullptr;
  // The first match is kept until a visible one replaces it: of a hidden A, a shown B and a shown
  // C the result is B. If none shows, the hidden first one is returned, so callers check
  // visibility where it matters.
  if (parent)
    for (QWidget* c : parent->findChildren<QWidget*>(name))
      if (!w || (c->isVisible() && !w->isVisible())) w = c;
  if (!w) ADD_FAILURE() << "no " << name.toStdString() << " in " << describe(parent).toStdString();
  return w;
}

// The dialog is not touched after the click, since the click may have closed it. A control of that
// name that is not a button is left alone without a failure.
void clickButton(QWidget* dialog, const QString& name) {
  auto* b = qobject_cast<QAbstractButton*>(child(dialog, name));
  if (!b) return;
  if (!b->isVisible() || !b->isEnabled()) {
    ADD_FAILURE() << "the button " << name.toStdString() << " is not there to click";
    return;
  }
  QTest::mouseClick(b, Qt::LeftButton);
}

void clickButtonCaption(QWidget* dialog, const QString& caption) {
  for (QAbstractButton* b : dialog->findChildren<QAbstractButton*>())
    if (b->isVisible() && b->isEnabled() && b->text().remove(u'&') == caption) {
      QTest::mouseClick(b, Qt::LeftButton);
      return;
    }
  ADD_FAILURE() << "no button " << caption.toStdString() << " in " << describe(dialog).toStdString();
}

void type(QWidget* edit, const QString& text) {
  if (!edit) return;
  // A spin box takes its keys in the line edit inside it, so the text is typed there.
  if (auto* spin = qobject_cast<QAbstractSpinBox*>(edit)) edit = spin->findChild<QLineEdit*>();
  QTest::mouseClick(edit, Qt::LeftButton);
  // Selecting and deleting the old text first makes this a replacement; an empty text therefore
  // clears the field.
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  if (!text.isEmpty()) QTest::keyClicks(edit, text);
}

void type(QWidget* dialog, const QString& name, const QString& text) { type(child(dialog, name), text); }

void choose(QComboBox* combo, const QString& text) {
  if (!combo) return;
  const QString name = describe(combo);
  // The text must match an entry exactly, and of two equal entries the first is chosen. The index
  // is kept to check the result at the end.
  const int index = combo->findText(text);
  if (index < 0) {
    ADD_FAILURE() << "the list " << name.toStdString() << " offers no " << text.toStdString();
    return;
  }
  QTest::mouseClick(combo, Qt::LeftButton);
  QAbstractItemView* view = combo->view();
  if (!waitFor([view] { return view->isVisible(); }, 3s)) {
    ADD_FAILURE() << "the list " << name.toStdString() << " did not open";
    return;
  }
  // The list takes no release within a double click's time of its opening.
  QTest::qWait(QApplication::doubleClickInterval() + 50);
  const QModelIndex item = view->model()->index(index, combo->modelColumn(), view->rootIndex());
  // The item is scrolled into view before its rectangle is read, as a click outside the visible
  // part of a long list would miss it.
  view->scrollTo(item);
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(item).center());
  waitFor([view] { return !view->isVisible(); }, 3s);
  if (combo->currentIndex() != index) ADD_FAILURE() << "the list " << name.toStdString() << " did not take " << text.toStdString();
}

void choose(QWidget* dialog, const QString& name, const QString& text) { choose(qobject_cast<QComboBox*>(child(dialog, name)), text); }

// Safe to repeat in effect: the box is clicked only when its state differs from the one wanted.
// The click goes near the left edge, where the mark is, because a wide box may not react in the
// empty space behind its text. The second comparison finds a click that changed nothing.
void check(QWidget* dialog, const QString& name, bool checked) {
  auto* box = qobject_cast<QAbstractButton*>(child(dialog, name));
  if (!box) return;
  if (box->isChecked() != checked) QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  if (box->isChecked() != checked) ADD_FAILURE() << "the box " << name.toStdString() << " did not change";
}

// Looks through the tree from the top, closed branches included, for a cell in some column with
// exactly this text. Null without a failure when there is none.
QTreeWidgetItem* findItem(QTreeWidget* list, const QString& text) {
  if (!list) return nullptr;
  for (QTreeWidgetItemIterator it(list); *it; ++it)
    for (int c = 0; c < list->columnCount(); ++c)
      if ((*it)->text(c) == text) return *it;
  return nullptr;
}

QTreeWidget* shownList(QWidget* window, const QString& name) {
  for (QTreeWidget* t : window->findChildren<QTreeWidget*>(name))
    if (t->isVisible()) return t;
  ADD_FAILURE() << "no shown list " << name.toStdString() << " in " << describe(window).toStdString();
  return nullptr;
}

// Picks one object in a window of relations and confirms it: first from the objects already
// listed, otherwise by opening the folders of the tree one after the other until the object turns
// up. findRow counts from 1, so an item of 0 means not found yet.
void relate(QWidget* dialog, const QString& name, const QString& picture) {
  grid::ObjectGrid* available = nullptr;
  for (auto* g : dialog->findChildren<grid::ObjectGrid*>(QStringLiteral("lvwAvailableObjects")))
    if (g->isVisible()) available = g;
  if (!available) ADD_FAILURE() << "no shown list lvwAvailableObjects in " << describe(dialog).toStdString();
  int item = findRow(available, name);
  // The objects are listed by their folder: a double click lists a folder's objects and opens
  // its sub-folders.
  // A window with tabs has a tree on each: the one of the tab shown.
  QTreeWidget* tree = nullptr;
  for (auto* t : dialog->findChildren<QTreeWidget*>(QStringLiteral("tvwAvailableObjects")))
    if (t->isVisible()) tree = t;
  // The node is counted anew from the top in each round, because opening a folder adds nodes right
  // below it: with A and B at the start, round 0 opens A, and if that shows A1, round 1 takes A1
  // and not B. The search ends at the last node or after thirty rounds.
  for (int i = 0; tree && !item && i < 30; ++i) {
    QTreeWidgetItemIterator it(tree);
    for (int n = 0; *it && n < i; ++n) ++it;
    if (!*it) break;
    doubleClickNode(tree, *it);
    // The folder's objects are read in the background.
    waitFor([&] { return (item = findRow(available, name)) > 0; }, 3s);
  }
  // The window is cancelled so that the call that opened it returns and the test can go on to
  // report.
  if (item == 0) {
    ADD_FAILURE() << "the window " << dialog->windowTitle().toStdString() << " offers no " << name.toStdString();
    clickButton(dialog, QStringLiteral("cmdCancel"));
    return;
  }
  clickRow(available, item);
  clickButton(dialog, QStringLiteral("cmdRelate"));
  if (!picture.isEmpty()) screenshot(dialog, picture);
  clickButton(dialog, QStringLiteral("cmdOK"));
}

QTreeWidgetItem* openChild(QTreeWidget* tree, QTreeWidgetItem* node, const QString& text) {
  if (!node) return nullptr;
  // An open node is not double-clicked, since that would close it.
  if (!node->isExpanded()) doubleClickNode(tree, node);
  waitFor([node] { return node->isExpanded(); }, 3s);
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == text) return node->child(i);
  ADD_FAILURE() << "no node " << text.toStdString() << " below " << node->text(0).toStdString();
  return nullptr;
}

void setLevel(QWidget* rights, QTreeWidgetItem* node, int level) {
  if (!node) return;
  auto* tree = qobject_cast<QTreeWidget*>(child(rights, QStringLiteral("tvwRights")));
  // The node is selected before the option is clicked. The options are found by the level in their
  // names: level 3 is "optPermission(3)".
  clickNode(tree, node);
  if (auto* option = qobject_cast<QRadioButton*>(child(rights, QStringLiteral("optPermission(%1)").arg(level))))
    click(option, QPoint(8, option->height() / 2));
}

// --- The main window ---

frmFolders* openGroupOf(frmMain* w, int programId) {
  // Finds the navigation group that holds the program, opens it by its button and returns its
  // panel. A missing window gives null without a failure; a program in no group adds one.
  QToolBox* groups = w ? w->navigationGroups() : nullptr;
  if (!groups) return nullptr;
  for (int i = 0; i < groups->count(); ++i) {
    auto* panel = groups->widget(i)->findChild<frmFolders*>();
    if (!panel) panel = qobject_cast<frmFolders*>(groups->widget(i));
    if (!panel || !panel->programGroup()) continue;
    bool holds = false;
    for (const auto& p : panel->programGroup()->Programs()) holds = holds || (p && p->ProgramId == programId);
    if (!holds) continue;
    if (groups->currentIndex() != i) {
      // The group's button in the navigation pane.
      for (QAbstractButton* b : groups->findChildren<QAbstractButton*>(QStringLiteral("qt_toolbox_toolboxbutton")))
        if (b->text() == groups->itemText(i) && b->isVisible()) {
          click(b);
          break;
        }
    }
    if (groups->currentIndex() != i) {
      ADD_FAILURE() << "the navigation group " << groups->itemText(i).toStdString() << " did not open";
      return nullptr;
    }
    // The tree may be filled a little later than the group opens. The panel is returned even if
    // the root node is still missing after five seconds, so openNode and openSettingsNode check
    // for it.
    waitFor([panel, programId] { return panel->rootNode(static_cast<std::uint8_t>(programId)) != nullptr; }, 5s);
    return panel;
  }
  ADD_FAILURE() << "no navigation group shows the program " << programId;
  return nullptr;
}

namespace {
// The middle of the part of an item that the list shows.
QPoint shownPoint(QTreeWidget* tree, QTreeWidgetItem* item) {
  // The click has to fall on the visible part: an item from x 20, 400 wide, in a viewport 200 wide
  // has its own middle at 219, outside, but the middle of its visible part at 109.
  tree->scrollToItem(item);
  settle();
  return tree->visualItemRect(item).intersected(tree->viewport()->rect()).center();
}
}  // namespace

void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, shownPoint(tree, node));
  settle();
}

void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node) { doubleClick(tree->viewport(), shownPoint(tree, node)); }

namespace {
// Opens a node as a user does: a click on its branch sign.
void expand(QTreeWidget* tree, QTreeWidgetItem* node) {
  // An open node is left alone, since the double click below would close it.
  if (node->isExpanded()) return;
  QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, shownPoint(tree, node));
  settle();
  if (!node->isExpanded()) {
    // If the double click did not open the node, the keyboard does: on the current node of a tree,
    // the Right key opens its branch.
    tree->setCurrentItem(node);
    QTest::keyClick(tree, Qt::Key_Right);
    settle();
  }
}
}  // namespace

// Opens the nodes named in path one below the other and returns the last: openNode(w, 21,
// {"Documents"}) opens the root of program 21 and clicks its child Documents. With an empty path
// the root itself is clicked, whatever clickIt says.
QTreeWidgetItem* openNode(frmMain* w, int programId, const QStringList& path, bool clickIt) {
  frmFolders* panel = openGroupOf(w, programId);
  if (!panel) return nullptr;
  QTreeWidgetItem* node = panel->rootNode(static_cast<std::uint8_t>(programId));
  if (!node) {
    ADD_FAILURE() << "the tree shows no program " << programId;
    return nullptr;
  }
  QTreeWidget* tree = panel->tvwMain();
  if (path.isEmpty()) clickNode(tree, node);
  for (const QString& name : path) {
    expand(tree, node);
    // Refers to the variable node, not to a copy, so it looks below the node reached so far, also
    // after that node was closed and opened again.
    const auto childNamed = [&node, &name]() -> QTreeWidgetItem* {
      for (int i = 0; i < node->childCount(); ++i)
        if (node->child(i)->text(0) == name) return node->child(i);
      return nullptr;
    };
    QTreeWidgetItem* next = childNamed();
    if (!next) {
      // A node opened before shows what it held then: closed and opened again, it reads its
      // folders anew, as a user would do.
      QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, shownPoint(tree, node));
      settle();
      expand(tree, node);
      next = childNamed();
    }
    if (!next) {
      ADD_FAILURE() << "no node " << name.toStdString() << " below " << node->text(0).toStdString();
      return nullptr;
    }
    node = next;
  }
  if (clickIt && !path.isEmpty()) clickNode(tree, node);
  return node;
}

QTreeWidgetItem* newFolder(frmMain* w, int programId, const QStringList& parent, const QString& name,
                           const QString& tool) {
  if (!openNode(w, programId, parent)) return nullptr;
  clickTool(w, tool);
  frmFolders* panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
  QTreeWidget* tree = panel ? panel->tvwMain() : nullptr;
  // While a folder is being named, its label is a line edit inside the tree. If none is visible,
  // the tool did not start a new folder.
  QWidget* editor = tree ? tree->findChild<QLineEdit*>() : nullptr;
  if (!editor || !editor->isVisible()) {
    ADD_FAILURE() << "no new folder to name in program " << programId;
    return nullptr;
  }
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, name);
  QTest::keyClick(editor, Qt::Key_Return);
  settle();
  QStringList path = parent;
  path << name;
  // The folder is looked up by its full path after Return has ended the naming, so the node
  // returned is the one that the tree shows under the new name.
  return openNode(w, programId, path);
}

QTreeWidgetItem* openSettingsNode(frmMain* w, int programId, const QString& key) {
  frmFolders* panel = openGroupOf(w, programId);
  QTreeWidgetItem* root = panel ? panel->rootNode(static_cast<std::uint8_t>(programId)) : nullptr;
  if (!root) {
    ADD_FAILURE() << "the tree shows no settings program " << programId;
    return nullptr;
  }
  expand(panel->tvwMain(), root);
  // Pages are found by the key stored with the node, not by their caption, and only directly below
  // the root.
  for (int i = 0; i < root->childCount(); ++i)
    if (root->child(i)->data(0, GFUNC::kKeyRole).toString() == key) {
      clickNode(panel->tvwMain(), root->child(i));
      return root->child(i);
    }
  ADD_FAILURE() << "no settings page " << key.toStdString() << " below program " << programId;
  return nullptr;
}

// Null when there is no window or no list page; findRow, clickRow and doubleClickRow accept that.
// The grid is asked for anew at each call because the page may have changed.
grid::ObjectGrid* list(frmMain* w) { return w && w->listPage() ? w->listPage()->grid() : nullptr; }

// The number of the first row with a cell of exactly this text, counted from 1; 0 means that there
// is none, so callers compare with 0 before they click.
int findRow(grid::ObjectGrid* g, const QString& text) {
  if (!g) return 0;
  waitFor([g] { return !g->table()->model() || g->rowCount() >= 0; }, 1s);
  for (int row = 1; row <= g->rowCount(); ++row) {
    const QModelIndex first = g->viewIndexOfRow(row);
    if (!first.isValid()) continue;
    // The cells are read through the view's own model and the row's parent there, because a row's
    // place in the view need not be its number in the grid.
    const QAbstractItemModel* m = first.model();
    for (int column = 0; column < m->columnCount(first.parent()); ++column)
      if (m->index(first.row(), column, first.parent()).data().toString() == text) return row;
  }
  return 0;
}

namespace {
QPoint rowPoint(grid::ObjectGrid* g, int row) {
  const QModelIndex index = g->viewIndexOfRow(row);
  g->table()->scrollTo(index);
  settle();
  // The first column may be a narrow picture: the row is taken by its widest shown cell.
  QRect best = g->table()->visualRect(index);
  const QAbstractItemModel* m = index.model();
  for (int column = 0; m && column < m->columnCount(index.parent()); ++column) {
    const QRect r = g->table()->visualRect(m->index(index.row(), column, index.parent()));
    // A wider cell counts only if its middle is visible: beside a picture 20 wide, a cell of 300
    // is taken, while one of 500 whose middle lies beyond the edge is not, as a click there would
    // miss the row.
    if (r.width() > best.width() && g->table()->viewport()->rect().contains(r.center())) best = r;
  }
  return best.center();
}
}  // namespace

void clickRow(grid::ObjectGrid* g, int row) {
  // Catches the 0 that findRow returns for a missing text, so the test gets a failure and no click
  // lands on another row.
  if (!g || row < 1) {
    ADD_FAILURE() << "no row " << row << " to click";
    return;
  }
  click(g->table()->viewport(), rowPoint(g, row));
}

void doubleClickRow(grid::ObjectGrid* g, int row) {
  if (!g || row < 1) {
    ADD_FAILURE() << "no row " << row << " to double-click";
    return;
  }
  doubleClick(g->table()->viewport(), rowPoint(g, row));
}

void setOnPage(frmMain* w, int programId, const QString& key, const QString& frame, const QString& box, bool on) {
  // The fatal assertions leave only this function: the test itself runs on with the failure
  // recorded, and nothing is saved.
  ASSERT_NE(openSettingsNode(w, programId, key), nullptr);
  QWidget* page = w->findChild<QWidget*>(frame);
  ASSERT_NE(page, nullptr) << frame.toStdString();
  check(page, box, on);
  clickTool(w, QStringLiteral("Save"));
}

void approveSelected(frmMain* w, const QString& password) {
  whenModal(QStringLiteral("frmApproveDates"), [password](QWidget* d) {
    // The password window opens while the click on OK is still running, so its handler is set
    // inside the first one, before that click.
    whenModal(QStringLiteral("frmAuthenticate"), [password](QWidget* a) {
      type(a, QStringLiteral("txtPassword"), password);
      clickButton(a, QStringLiteral("cmdOK"));
    });
    clickButton(d, QStringLiteral("cmdOK"));
  });
  clickTool(w, QStringLiteral("Approve"));
  forgetModals();
}

void signOwnRow(frmMain* w, const QString& userName, const QString& password, bool approve, const QString& comment,
                const std::function<void(QWidget*)>& inside) {
  // Signs one person's row in the list of approvals. The windows open inside each other, so each
  // handler is set before the click that opens its window: the list, then the signature. The
  // arguments are copied into the handlers.
  whenModal(QStringLiteral("frmObjectList"), [=](QWidget* approvals) {
    auto* rows = qobject_cast<grid::ObjectGrid*>(child(approvals, QStringLiteral("grdObjects")));
    const int row = findRow(rows, userName);
    if (row < 1) {
      ADD_FAILURE() << "the approvals list has no row of " << userName.toStdString();
      // The list is closed even though the row is missing; otherwise the click on Approval below
      // would not return.
      clickTool(approvals, QStringLiteral("Close"));
      return;
    }
    clickRow(rows, row);
    whenModal(QStringLiteral("frmApproveRejectDoc"), [=](QWidget* sign) {
      type(sign, QStringLiteral("txtPassword"), password);
      if (!comment.isEmpty()) {
        auto* box = qobject_cast<QPlainTextEdit*>(child(sign, QStringLiteral("txtComment")));
        click(box);
        QTest::keyClicks(box, comment);
      }
      clickButton(sign, QStringLiteral("cmdOK"));
    });
    clickTool(approvals, approve ? QStringLiteral("ApproveDoc") : QStringLiteral("Reject"));
    // The last approver's signature is told, and the list closes with it.
    if (!approvals->isVisible()) return;
    // Runs after the signature while the list is still open, so a test can look at what the list
    // shows then.
    if (inside) inside(approvals);
    clickTool(approvals, QStringLiteral("Close"));
  });
  clickTool(w, QStringLiteral("Approval"));
  forgetModals();
}

QTextBrowser* waitForStartPage(frmMain* w) {
  auto* page = w ? w->findChild<QTextBrowser*>(QStringLiteral("htmlStartPage")) : nullptr;
  if (!page) {
    ADD_FAILURE() << "no start page";
    return nullptr;
  }
  // The loading page stays two seconds before the content is read.
  waitFor([page] { return !page->toHtml().contains(QLatin1String("animation")) && page->toPlainText().size() > 40; }, 6s);
  settle();
  return page;
}

void clickLink(QTextBrowser* page, const QString& text) {
  if (!page) return;
  // Finds the first place in the document with this text; the text need not be a link for it to be
  // found.
  QTextCursor at = page->document()->find(text);
  if (at.isNull()) {
    ADD_FAILURE() << "the page shows no " << text.toStdString();
    return;
  }
  // The cursor is put one character into the text, so the point to click lies inside the link and
  // not on its edge. Setting the position also drops the selection that the search made.
  at.setPosition(at.selectionStart() + 1);
  page->setTextCursor(at);
  page->ensureCursorVisible();
  settle();
  // Read after the scrolling has settled, because the cursor's rectangle is given in the
  // coordinates of the visible part.
  const QPoint point = page->cursorRect(at).center();
  QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, point);
  settle();
}

// --- Pictures ---

QString screenshot(QWidget* w, const QString& name) {
  // Lets pending painting finish before the picture is taken. The name "audit" is saved as
  // "journey-audit".
  settle();
  return desktoptest::saveScreenshot(w, QStringLiteral("journey-") + name);
}

void fill(QWidget* window, const QString& field, const QString& text) {
  QWidget* box = child(window, field);
  // One body for both kinds of text box, which have the same calls but no common base class that
  // offers them. The old text is selected and deleted before typing, so it is replaced.
  const auto retype = [&text](auto* lines) {
    click(lines);
    lines->selectAll();
    QTest::keyClick(lines, Qt::Key_Delete);
    QTest::keyClicks(lines, text);
  };
  if (auto* lines = qobject_cast<QPlainTextEdit*>(box)) return retype(lines);
  if (auto* rich = qobject_cast<QTextEdit*>(box)) return retype(rich);
  type(box, text);
}

// Opens an object's window through open, fills the fields, lets more act on the window, and saves.
// Returns the texts of the message boxes that the saving showed, so an empty list means that
// nothing was said.
QStringList inWindow(const std::function<void()>& open, const QList<QPair<QString, QString>>& edits,
                     const std::function<void(QWidget*)>& more) {
  QStringList told;
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    for (const auto& [field, text] : edits) fill(window, field, text);
    if (more) more(window);
    {
      // Lives only in this block, so its answer Ok no longer applies when the question after Esc
      // is to be answered with No.
      MessageBoxes boxes(QStringLiteral("Ok"));
      clickTool(window, QStringLiteral("SaveAndClose"));
      told = boxes.texts;
    }
    // A window that is still open was not closed by the save. It has to be left without saving, or
    // open() would not return.
    if (!window->isVisible()) return;
    // Close would save again; Esc asks, and the changes are thrown away.
    MessageBoxes no(QStringLiteral("No"));
    QTest::keyClick(window, Qt::Key_Escape);
  });
  open();
  forgetModals();
  return told;
}

// The editor's surface once its page has loaded the file.
editors::HtmlSurface* readySurface(QWidget* window) {
  auto* editor = qobject_cast<frmHTMLEditor*>(window);
  if (!editor) {
    ADD_FAILURE() << "the document did not open in the HTML editor";
    return nullptr;
  }
  editors::HtmlSurface* s = editor->designSurface();
  // Four things must hold: the surface is ready and settled, the editor is initialised, and the
  // view has the inner widget that takes mouse and keys. The tests type into that widget, so it
  // must exist before they get the surface.
  if (!waitFor([&] { return s->isReady() && s->view()->focusProxy() && editor->isInitialized() && s->isSettled(); }, 60s)) {
    ADD_FAILURE() << "the editor's page did not load";
    return nullptr;
  }
  QTest::qWait(300);
  return s;
}

// A click into the page's first line, as a person starts writing in an empty page.
void clickIntoPage(editors::HtmlSurface* s) {
  // A web view takes its input in an inner widget, its focus proxy; events sent to the view itself
  // would not reach the page.
  QWidget* input = s->view()->focusProxy();
  input->setFocus();
  const QPoint at(40, 20);
  QTest::mouseMove(input, at);
  QTest::mouseClick(input, Qt::LeftButton, {}, at);
  // The page runs in a process of its own, so an empty event queue here does not mean that it has
  // handled the click; the fixed wait gives it time.
  QTest::qWait(300);
}

bool clickElement(editors::HtmlSurface* s, const QString& id, const QPoint& at) {
  // Where the page shows the element, read as a person's eye finds it.
  QRect box;
  bool answered = false;
  // The answer comes later, through the callback. The id goes into the script as a quoted text:
  // backslashes are doubled before quotes get theirs, so it's becomes it\'s and the added
  // backslash is not doubled again. An element that is not there gives an empty list and leaves
  // box invalid.
  s->view()->page()->runJavaScript(
      QStringLiteral("(function(){var e=document.getElementById(%1);if(!e)return [];var r=e.getBoundingClientRect();"
                     "return [r.left,r.top,r.width,r.height];})()")
          .arg(QStringLiteral("'%1'").arg(QString(id).replace(u'\\', QStringLiteral("\\\\")).replace(u'\'', QStringLiteral("\\'")))),
      QWebEngineScript::ApplicationWorld, [&](const QVariant& v) {
        const QVariantList r = v.toList();
        // A width or height of 0 is raised to 1, because an empty rectangle is invalid and would
        // be taken for a missing element.
        if (r.size() == 4) box = QRect(r[0].toInt(), r[1].toInt(), std::max(1, r[2].toInt()), std::max(1, r[3].toInt()));
        answered = true;
      });
  waitFor([&] { return answered; }, 5s);
  if (!box.isValid()) {
    ADD_FAILURE() << "the page shows no element " << id.toStdString();
    return false;
  }
  QWidget* input = s->view()->focusProxy();
  // A negative x in at asks for the middle: for a box at (100, 50), 80 wide and 20 high, that is
  // (140, 60). Otherwise at counts from the top left corner, so (5, 5) gives (105, 55).
  const QPoint point = box.topLeft() + (at.x() < 0 ? QPoint(box.width() / 2, box.height() / 2) : at);
  input->setFocus();
  QTest::mouseMove(input, point);
  QTest::mouseClick(input, Qt::LeftButton, {}, point);
  QTest::qWait(300);
  return true;
}

// Renames a node through its label and returns the texts of the message boxes shown. The node must
// not be null. If the label is open again after the first name, then is typed in its place, or the
// editing is given up when then is empty.
QStringList rename(frmMain* w, QTreeWidgetItem* node, const QString& name, const QString& then) {
  MessageBoxes boxes(QStringLiteral("Ok"));
  QTreeWidget* tree = node->treeWidget();
  clickNode(tree, node);
  clickTool(w, QStringLiteral("Rename"));
  QWidget* editor = tree->findChild<QLineEdit*>();
  if (!editor || !editor->isVisible()) {
    ADD_FAILURE() << "no label to edit";
    return {};
  }
  QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(editor, name);
  QTest::keyClick(editor, Qt::Key_Return);
  // Goes on as soon as a message was shown or the label's editor is gone or hidden, the two ways
  // in which the name can have been answered.
  waitFor([&boxes, tree] { return !boxes.texts.isEmpty() || !tree->findChild<QLineEdit*>() ||
                                  !tree->findChild<QLineEdit*>()->isVisible(); }, 2s);
  QTest::qWait(100);
  // An editor that still shows means that the first name was not taken. It must not be left open,
  // so it ends here with Esc or with the second name.
  if (QWidget* again = tree->findChild<QLineEdit*>(); again && again->isVisible()) {
    if (then.isEmpty()) {
      QTest::keyClick(again, Qt::Key_Escape);
    } else {
      QTest::keyClick(again, Qt::Key_A, Qt::ControlModifier);
      QTest::keyClicks(again, then);
      QTest::keyClick(again, Qt::Key_Return);
      QTest::qWait(100);
    }
  }
  QTest::qWait(50);
  return boxes.texts;
}

}  // namespace journey
