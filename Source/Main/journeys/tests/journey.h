// The journeys: the jobs of a team walked through the installed program as its users walk them.
// Each journey starts from an installation that the built `sorvani-createdb install` lays out,
// starts the program as `tov` starts, logs on through the log-on window and then works only
// through input events on shown widgets: clicks and keys on menus, tool buttons, trees, lists
// and the dialogs as they come up. The database is read only to check what came out.
#pragma once

#include <QPoint>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

#include "Source/Main/testing/desktoptest.h"
#include "platform/testing/fixtures.h"

class QAbstractButton;
class QComboBox;
class QMainWindow;
class QMenu;
class QTextBrowser;
class QTimer;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;
class frmMain;
class frmFolders;
namespace grid {
class ObjectGrid;
}

namespace editors {
class HtmlSurface;
}

namespace journey {

using namespace std::chrono_literals;

// --- The installation ---

// An installation as `sorvani-createdb install PREFIX` lays it out (system databases, the data
// database Standard, the export template), with the configuration that scripts/install.sh
// writes: CurrentConfig Standard, Database Standard, Language en-us, User Admin. In the second
// process of a journey (runSecondProcess) it is the installation of the first process.
class Installation {
 public:
  Installation();
  ~Installation();
  Installation(const Installation&) = delete;
  Installation& operator=(const Installation&) = delete;
  bool laidOut() const { return laidOut_; }
  const QString& prefix() const { return prefix_; }
  QString programDir() const;
  QString dataConnectionString() const;        // the data database Standard
  QString appConnectionString() const;         // tovappl
  QString applicationsConnectionString() const;  // tovapplications
  // The lines of logs/jxdump.log.
  QStringList logLines() const;
  // A value read from the data database, to check what a journey did.
  QVariant scalar(const QString& sql, const QVariantList& params = {}) const;
  // A statement on the data database: fixture rows only, never what a user does.
  void execute(const QString& sql, const QVariantList& params = {}) const;
  // A user group of that name without rights (the one there is, when there is one); its number.
  std::int32_t addGroup(const QString& name) const;
  // A user as the users window saves one: its Id, name and hashed password, an employee in the
  // first users folder, and a member of the group (made when missing), without which no user
  // logs on. Its record number.
  std::int32_t addUser(const QString& id, const QString& name, const QString& password,
                       const QString& group = QStringLiteral("Users")) const;
  // The group's right on a whole module (1 read ... 5 delete), as the rights window stores it.
  void grant(const QString& group, int module, int level) const;
 private:
  std::unique_ptr<fixture::TempDir> dir_;
  QString prefix_;
  bool laidOut_ = false;
};

// --- The program ---

// The program on an installation: started as tov starts it (TOV::Main with the installation's
// bin folder), logged on through the log-on window. Closing it leaves nothing of the run behind
// for the next program of the test process.
class Program {
 public:
  explicit Program(const Installation& inst);
  ~Program();
  // Starts the program and logs on as that user through the log-on window (the tip of the day
  // closed if it shows); the main window at 1280 x 800. Null, with the test failed, when the
  // log-on was refused (the refusal's text in the failure) or the program did not start.
  frmMain* start(const QString& userId, const QString& password);
  // File > Log off, then the next user logs on through the log-on window; the new main window.
  frmMain* logOffAndLogOn(const QString& userId, const QString& password);
  // The same, where the log-on window tells something after accepting the user (the advice
  // after an empty password): each such message box, one that is not an error's, is answered
  // with OK and its text kept in `told`. An error's message box is a refusal, as above.
  frmMain* logOffAndLogOn(const QString& userId, const QString& password, QStringList& told);
  // The program closed (File > Exit ends a process; here its window is closed) and started
  // again, the log-on as in start().
  frmMain* restart(const QString& userId, const QString& password);
  frmMain* window() const;

 private:
  frmMain* logOn(const QString& userId, const QString& password, const std::function<void()>& begin,
                 QStringList* told = nullptr);
  frmMain* logOffThenLogOn(const QString& userId, const QString& password, QStringList* told);
  const Installation& inst_;
  // A dialog that nobody answers fails the journey instead of holding it forever: after
  // 30 seconds its picture is saved (journey-unanswered-<name>.png), its texts reported, and
  // it is closed.
  std::unique_ptr<QTimer> watchdog_;
};

// --- A second process ---

// Runs `testName` ("Suite.Name") of this test program in a second process on the same
// installation and waits for it; true when it passed (its output is in the failure otherwise).
// That test calls secondProcess() first: it skips when it was not started this way.
bool runSecondProcess(const Installation& inst, const QString& testName,
                      std::chrono::milliseconds timeout = 300s);
// Whether this process is such a second process.
bool inSecondProcess();
// GTEST_SKIP() unless in a second process; used as the first line of its test.
#define JOURNEY_SECOND_PROCESS_ONLY() \
  if (!::journey::inSecondProcess()) GTEST_SKIP() << "the second process of a journey"

// --- Input ---

// Runs `act` on the next modal dialog of that objectName once it shows (registered before the
// click that opens it: the click returns only when the dialog has closed).
void whenModal(const QString& name, std::function<void(QWidget*)> act);
// Drops the handlers still waiting.
void forgetModals();
// Every message box answered while the object lives: its text and icon kind kept, then the
// button of that caption pressed ("" closes it as Esc does).
using MessageBoxes = desktoptest::MessageBoxes;

// Waits while the event loop runs until `done` holds; false after the timeout.
bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds timeout = 10s);

// Clicks a tool where its user finds it: its button on a shown tool band of the window, else its
// entry in the menus of the window's menu bar, each menu opened by a click on its title. The
// window is the main window or a dialog with a command bar of its own (object window, sub-list).
// The test fails when the tool is not shown or not enabled there.
void clickTool(QWidget* window, const QString& toolName);
// Whether a user could click the tool now: shown (on a band or in a menu) and enabled.
bool toolAvailable(QWidget* window, const QString& toolName);
// Chooses the entry of that text in a list tool (the view chooser) where it is shown.
// The item of that caption in the popup that the tool opens (its items made as it opens), clicked
// through the menus as a user clicks it.
void clickInPopup(QWidget* window, const QString& popupTool, const QString& caption);
void chooseInTool(QWidget* window, const QString& toolName, const QString& text);
// Opens the context menu of a widget at a point (as the right mouse button does) and clicks the
// tool of that name in it.
void contextTool(QWidget* widget, const QPoint& at, const QString& toolName);

// A left click (or a double click) in the middle of a widget, or at a point of it.
void click(QWidget* w);
void click(QWidget* w, const QPoint& at);
void doubleClick(QWidget* w, const QPoint& at);
// The child of that objectName, failing the test when there is none.
QWidget* child(QWidget* parent, const QString& name);
// Clicks the button (push button, check box, radio) of that objectName.
void clickButton(QWidget* dialog, const QString& name);
// Clicks the button whose caption (without "&") is `caption`.
void clickButtonCaption(QWidget* dialog, const QString& caption);
// Clicks into the text box, selects what it holds and types the text (an empty text empties it).
void type(QWidget* dialog, const QString& name, const QString& text);
void type(QWidget* edit, const QString& text);
// Opens the list of the combo box by a click and clicks the entry with that text.
void choose(QWidget* dialog, const QString& name, const QString& text);
void choose(QComboBox* combo, const QString& text);
// Sets a check box by clicking it when it is not already as wanted.
void check(QWidget* dialog, const QString& name, bool checked);

// The first item of a list or tree (open or not) that shows the text in any column; null when none.
QTreeWidgetItem* findItem(QTreeWidget* list, const QString& text);
// The shown list or tree of that objectName in the window (a dialog with tabs has one per tab).
QTreeWidget* shownList(QWidget* window, const QString& name);

// In a relations window (approvers, members, handbook documents and readers, ...): the object of
// that name among the available ones, found by opening the folders of the available tree one
// after the other, moved across with the button ">", then OK. The window's picture is saved as
// journey-<picture>.png when a picture name is given.
void relate(QWidget* relations, const QString& name, const QString& picture = {});

// In the rights window: the child node of that text below `node`, `node` opened first as a double
// click opens it (null, test failed, when there is none); and a node clicked and given the level
// (0 none ... 5 delete) by a click on its option button's circle.
QTreeWidgetItem* openChild(QTreeWidget* tree, QTreeWidgetItem* node, const QString& text);
void setLevel(QWidget* rights, QTreeWidgetItem* node, int level);

// --- Object windows ---

// Types into a one-line or a multi-line box of the window, over what it held.
void fill(QWidget* window, const QString& field, const QString& text);
// The object window that `open` brings up, filled by the pairs of box and text (then `more` done
// in it, when given), saved with Save and close (Esc, its changes thrown away, when it stays
// open); what was told meanwhile.
QStringList inWindow(const std::function<void()>& open, const QList<QPair<QString, QString>>& edits,
                     const std::function<void(QWidget*)>& more = {});

// --- The HTML editor ---

// The design surface of the HTML editor window once its page has loaded the file; null (test
// failed) when it did not load.
editors::HtmlSurface* readySurface(QWidget* window);
// A click into the page's first line, as a person starts writing in an empty page.
void clickIntoPage(editors::HtmlSurface* s);
// A click on the element of that id in the page (its middle, or `at` from its top left), as a
// person points at it; false (test failed) when the page shows no such element.
bool clickElement(editors::HtmlSurface* s, const QString& id, const QPoint& at = {-1, -1});

// --- The main window ---

// Opens the navigation group (its button in the navigation pane) that holds the program, and
// returns its folder panel; null (test failed) when no group shows the program.
frmFolders* openGroupOf(frmMain* w, int programId);
// The node of the program's tree below its root along the node texts (empty: the root),
// each node opened as a user opens it; clicked when `click` is true.
QTreeWidgetItem* openNode(frmMain* w, int programId, const QStringList& path, bool clickIt = true);
// A new folder below the node of `parent` (as openNode finds it) made by the tool (NewFolder,
// NewRegistrationFolder ...), named as the user types the name over "New folder" in its label,
// then clicked; null (test failed) when no folder came to be named.
QTreeWidgetItem* newFolder(frmMain* w, int programId, const QStringList& parent, const QString& name,
                           const QString& tool = QStringLiteral("NewFolder"));
// The folder renamed in its label as a user renames it: Rename, the new name typed, Enter; the
// texts the program told meanwhile. An editor opened again after a refusal is left with Esc, or
// takes `then` typed and Enter.
QStringList rename(frmMain* w, QTreeWidgetItem* node, const QString& name, const QString& then = {});
// The settings node of that key below the settings program, clicked.
QTreeWidgetItem* openSettingsNode(frmMain* w, int programId, const QString& key);
// The page of the settings node opened, the check box of that setting (in the page's frame) set
// as wanted, Save clicked.
void setOnPage(frmMain* w, int programId, const QString& key, const QString& frame, const QString& box, bool on);
// A click (or a double click) on a node or list item, on the part of it that shows.
void clickNode(QTreeWidget* tree, QTreeWidgetItem* node);
void doubleClickNode(QTreeWidget* tree, QTreeWidgetItem* node);
// The list of the main window, and the position (from 1) of the first row showing that text
// in any column; 0 when none does.
grid::ObjectGrid* list(frmMain* w);
int findRow(grid::ObjectGrid* g, const QString& text);
void clickRow(grid::ObjectGrid* g, int row);
void doubleClickRow(grid::ObjectGrid* g, int row);

// The selected document approved as its user approves it: the dates dialog as it comes, OK,
// then the password asked again.
void approveSelected(frmMain* w, const QString& password);

// Document > Approval: the approvers' list of the selected document; in it the user signs her
// own row with her password, approving or rejecting with a comment. `inside` sees the list.
void signOwnRow(frmMain* w, const QString& userName, const QString& password, bool approve, const QString& comment,
                const std::function<void(QWidget*)>& inside = {});

// Waits until the start page has replaced its loading page by its content; the page.
QTextBrowser* waitForStartPage(frmMain* w);
// Clicks the link whose text is `text` in a page shown by a text browser (the start page).
void clickLink(QTextBrowser* page, const QString& text);

// --- Pictures ---

// Saves the picture of the window as <build>/screenshots/journey-<name>.png; its path.
QString screenshot(QWidget* w, const QString& name);

}  // namespace journey
