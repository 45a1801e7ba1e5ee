// The main window: loaded hidden by the start-up in a fixed order, then shown maximized. It
// holds the navigation pane (one page per program group) and the status bar of named panes.
#pragma once

#include <QDate>
#include <QDockWidget>
#include <QHash>
#include <QLabel>
#include <QMainWindow>
#include <QTimer>
#include <QToolBox>
#include <memory>

#include "Source/Main/commandbar/commandhost.h"
#include "Source/Main/editors/commands/editorhost.h"

class CommandBar;
class QFrame;
class QStackedWidget;
class ToolTip;
namespace TOV {
class Program;
}

namespace lists {
class ListPage;
}

class frmMain : public QMainWindow, public CommandHost, public editors::EditorOwner {
  Q_OBJECT
 public:
  frmMain();
  ~frmMain() override;
  // The load of the hidden window (its trace lines first and last).
  void load();

  Q_INVOKABLE void mprocSetupNavigationPanel();
  Q_INVOKABLE void mprocSetupStatusBar();
  // Raises com::Error 5 when no pane has that name.
  Q_INVOKABLE void UpdateStatusBarText(const QString& helpText, const QString& toolName) override;
  Q_INVOKABLE void UpdateStatusBarImage(const QPixmap& picture, const QString& toolTip, const QString& toolName);
  Q_INVOKABLE void mprocDisplayPermission(bool bIsModule) override;
  Q_INVOKABLE void mprocStatusbar();
  // Hides the current program's tool bands, or shows them again.
  Q_INVOKABLE void mprocToolbar();

  // --- Commands: the dispatcher and the command bar's events (dispatcher.cpp) ---
  // Runs the procedure of an enabled tool; a second dispatch that starts inside a running one
  // is dropped.
  Q_INVOKABLE void mprocRunTool(const QString& sToolName) override;
  Q_INVOKABLE bool isToolEnabled(const QString& sToolName) const override;
  CommandBar* commandBar() const override { return abMain_; }
  Q_INVOKABLE void mprocShowAbout();
  Q_INVOKABLE void mprocShowTipOfToday();
  Q_INVOKABLE void mprocShowStartPage();
  Q_INVOKABLE void mprocExit();
  // The user logs off; the log-in window asks for the next one once this command has returned.
  Q_INVOKABLE void mprocLogOff();
  Q_INVOKABLE void mprocChangePassword();

  // --- Help: the maker's web pages and the help documents (helpcommands.cpp) ---
  Q_INVOKABLE void gprocOpenWebDocumentation();
  Q_INVOKABLE void gprocShowHelp();
  Q_INVOKABLE void gprocOpenHomePage();
  Q_INVOKABLE void gprocOpenWhatsNew();
  Q_INVOKABLE void gprocOpenRegistrationScenario();
  // While the web address the language needs is not configured, the tools of the web pages
  // stay disabled, their help text saying so.
  void mprocLockUnconfiguredWebHelp();

  // --- Object commands: each acts on the grid's selected objects or the command object, shows
  // its own failures and refreshes the list (objectcommands.cpp) ---
  // The folder or program object of the current tree node, or nothing.
  Q_INVOKABLE QObject* mofuncGetCommandObject() const;
  Q_INVOKABLE void mprocAddObject() override;
  Q_INVOKABLE void mprocOpenObject();
  Q_INVOKABLE void mprocAddVersion();
  Q_INVOKABLE void mprocRemoveVersion();
  Q_INVOKABLE void mprocAddIssue();
  Q_INVOKABLE void mprocRemoveIssue();
  Q_INVOKABLE void mprocSendToApproval();
  Q_INVOKABLE void mprocApprove();
  Q_INVOKABLE void mprocStopApproval();
  Q_INVOKABLE void mprocSendToHistoric();
  Q_INVOKABLE void mprocComments();
  Q_INVOKABLE void mprocActions();
  Q_INVOKABLE void mprocHistory();
  Q_INVOKABLE void mprocApproval();
  // The handbooks that hold the selected document, or those of the selected user.
  Q_INVOKABLE void mprocDocumentHandbooks();
  Q_INVOKABLE void mprocUserHandbooks();
  Q_INVOKABLE void mprocDocumentOpen(bool bReadOnly, bool bForm) override;
  Q_INVOKABLE void mprocImport();
  Q_INVOKABLE void mprocExport();
  Q_INVOKABLE void mprocRemove();
  Q_INVOKABLE void mprocNewDocument(const QString& sToolName, bool bForm, const QString& sTemplate);
  Q_INVOKABLE void mprocSignForReading();
  // The workflow steps editor on the selected form: read-only, or editable once the form may be
  // edited.
  Q_INVOKABLE void mprocWorkflow(bool bReadOnly);
  Q_INVOKABLE void mprocMarkAsRead();
  Q_INVOKABLE void mprocMarkAsUnRead();
  Q_INVOKABLE void mprocDelete();
  Q_INVOKABLE void mprocRename() override;
  // A new field of type 1 text, 2 integer, 3 decimal, 4 date, 5 enumeration or 6 Boolean in the
  // field folder, opened; deleting refuses system fields and fields in use (fieldcommands.cpp).
  Q_INVOKABLE void mprocAddField(int bType);
  Q_INVOKABLE void mprocDeleteField();

  // --- Folder commands: moving the current folder or the selected objects, and the current
  // folder's properties (foldercommands.cpp) ---
  Q_INVOKABLE void mprocMoveFolder();
  Q_INVOKABLE void mprocMoveToFolder();
  Q_INVOKABLE void mprocProperties();
  // The new-database dialog for the current catalogue folder, the database list (the modules
  // rebuilt when another database was chosen) and the user options.
  Q_INVOKABLE void mprocAddDatabase();
  Q_INVOKABLE void mprocSelectDatabase();
  Q_INVOKABLE void mprocShowOptions();

  // --- Registration commands: the filter, the folder's former data structures, its forms,
  // export and import, its switches and deleting registrations (registrationcommands.cpp) ---
  Q_INVOKABLE void mprocAddFilter();
  Q_INVOKABLE bool mbfuncRegistrationViewsLoaded() const;
  Q_INVOKABLE void mprocViewRegistration();
  Q_INVOKABLE void mprocFormOpen(bool bReadOnly);
  // lType 1 a registration form, 2 a data structure, added to the current registration folder.
  Q_INVOKABLE void mprocAddRegistration(int lType);
  Q_INVOKABLE void mprocPreviousRegistrations();
  Q_INVOKABLE void mprocExportReg();
  Q_INVOKABLE void mprocImportReg();
  Q_INVOKABLE void mprocShowRegistrationFolder(bool bEnable);
  Q_INVOKABLE void mprocRegistrationFolderState(bool bEnable);
  Q_INVOKABLE void mprocDeleteRegistration();
  // The list taken out of the program (outputcommands.cpp): print, preview and page set-up of
  // the grid, its export to a workbook, the selected document or rows in a new mail.
  Q_INVOKABLE void mprocExportToExcel();
  Q_INVOKABLE void mprocPageSetup();
  Q_INVOKABLE void mprocPrint();
  Q_INVOKABLE void mprocPreview();
  Q_INVOKABLE void mprocMailObject();
  Q_INVOKABLE void mprocSendMail();
  // Housekeeping (admincommands.cpp): the operation log of the command object's log folder, the
  // selected user's password, the upgrade program, document files to the printer, videos.
  Q_INVOKABLE void mprocClearAllEvents();
  Q_INVOKABLE void mprocLogExport();
  Q_INVOKABLE void mprocLogImport();
  Q_INVOKABLE void mprocClearUserPassword();
  Q_INVOKABLE void mprocUpgradeDatabase();
  Q_INVOKABLE void mprocDocumentPrint();
  Q_INVOKABLE void mprocPrintHandbook();
  Q_INVOKABLE void mprocShowYouTubeVideo(const QString& sKey);
  // The selected database's folder out, a database folder in, its data file to support
  // (databasecommands.cpp); the handbook of the command object emptied.
  Q_INVOKABLE void mprocExportDatabase();
  Q_INVOKABLE void mprocImportDatabase();
  Q_INVOKABLE void mprocSendDatabase();
  Q_INVOKABLE void mprocEmptyHandbook();

  // --- The rights and relationship editors on the current node or object (relationcommands.cpp) ---
  Q_INVOKABLE void mprocPermissions();
  // The relations of the selected object: its fields (bRegistrationFields), read-only unless
  // bEnabled; then its approvers; the documents, members and readers of the current folder.
  Q_INVOKABLE void mprocRelationships(bool bRegistrationFields, bool bEnabled);
  Q_INVOKABLE void mprocApprovers();
  Q_INVOKABLE void mprocAddDocument();
  Q_INVOKABLE void mprocAddUser();
  Q_INVOKABLE void mprocAddHandbookUsers();
  // The first object selected in the list, or nothing.
  Q_INVOKABLE QObject* mofuncGetSelectedObject() const;

  // --- Module switch (moduleswitch.cpp) ---
  void mprocSetCurrentProgram(const std::shared_ptr<TOV::Program>& program);
  Q_INVOKABLE void mprocSetInitialProgram();
  // A click on a program's node in the navigation pane: the module switch and the node's tools.
  Q_INVOKABLE void mprocModuleNodeClick(int programId, const QString& nodeText) override;
  Q_INVOKABLE void mprocSetupToolsAndBands(bool bRefresh = false);
  // Shows the start page's container and places its header, control and frame lines; the start
  // page builds itself when it is first shown.
  Q_INVOKABLE void mprocSetupStartPageForm();
  // Every list of the start page back on its first page, and the page built again.
  Q_INVOKABLE void mprocRefreshStartPage();
  // Title, subtitle and icon of a page header (icon 0: the current program's own).
  void mprocDrawPageHeader(QWidget* header, const QString& title, const QString& subtitle, int icon, bool taskPanel);
  QStackedWidget* pages() const { return pages_; }

  // --- Page layout of the settings and start pages (pagelayout.cpp) ---
  // Fits the page to the window: container, header and content as wide as the page, the content
  // down to the bottom line, the right line just inside the page's right edge.
  Q_INVOKABLE void mprocResizePage(QWidget* container, QWidget* header, QWidget* content, QFrame* bottomLine,
                                   QFrame* leftLine, QFrame* rightLine);
  // Takes the left line down to the page's height (less its top margin twice) and lays the
  // bottom line at its lower end.
  Q_INVOKABLE void mprocAlignSeparatorLines(QFrame* bottomLine, QFrame* leftLine);

  // --- Settings pages (settingspages.cpp) ---
  // Builds the page of the settings node chosen in the navigation pane into the settings frame.
  Q_INVOKABLE void mprocSetupDataEntryForm();
  // Saves the settings page shown: its application settings and its user settings.
  Q_INVOKABLE void mprocSave();
  // The settings page shown with edits not saved asks whether to save them first.
  bool mbfuncMayLeavePage() override;
  std::shared_ptr<TOV::Program> moCurrentProgram;
  QString mnCurrentNodeText;  // the text of the current navigation node

  // --- Window commands (windowcommands.cpp) ---
  // Fills the popup "NewWordDocTemplate" with one tool per Word template of the folder.
  void mprocPopulateTemplateMenu(const QString& bandName);
  // After the database list closed: when the database changed, the program model, the
  // navigation pane and the initial program are built again; the panes and the caption follow.
  Q_INVOKABLE void mprocDatabaseChanged(const QString& previousDatabase);
  // Starts the mail client's inbox ("OUTLOOK.EXE") or the word processor ("word.exe"); any other
  // name is refused (logged), so that no free command line runs. True when a program started.
  Q_INVOKABLE bool mprocShellExecute(const QString& sProgram);
  // Shows one of the program's own modal dialogs, then refreshes the list it may have changed.
  int mfuncShowModal(class QDialog& dialog);

  QLabel* pane(const QString& name) const;
  QToolBox* navigationGroups() const { return groups_; }
  // The list page in the client area: the grid of the folder opened in the navigation pane.
  lists::ListPage* listPage() const { return listPage_; }
  QWidget* mfrmCurrentFolders = nullptr;
  int mbUserPermissions = 0;
  int mlNavPaneWidth = 0;  // pixels
  bool mbPainted = false;
  QString msSearchPrompt;
  bool mbSearchActive = false;

  // --- List commands and the search box, forwarded to the list page (listcommands.cpp) ---
  Q_INVOKABLE void mprocRefresh(bool refreshGrid);
  Q_INVOKABLE void mprocRefreshRoot();
  Q_INVOKABLE void mprocGoUp();
  Q_INVOKABLE void mprocExpandCurrentNode();
  Q_INVOKABLE void mprocCollapseCurrentNode();
  Q_INVOKABLE void mprocExpandAll();
  Q_INVOKABLE void mprocCollapseAll();
  // Mode 1 card view, 0 table view; the tools "CardView" and "TableView" show which.
  Q_INVOKABLE void mprocSetCardView(int mode);
  Q_INVOKABLE void mprocSelectAllItems();
  Q_INVOKABLE void mprocInvertSelection();
  Q_INVOKABLE void mprocAddToRemoveFromFavorites();
  // The view dialogs on the current view, which is loaded again afterwards (viewcommands.cpp).
  Q_INVOKABLE void mprocShowFields();
  Q_INVOKABLE void mprocDefineViews();
  Q_INVOKABLE void mprocFormatColumns();
  Q_INVOKABLE void mprocFormatView();
  // Loads the view chosen in the list tool "CurrentView".
  Q_INVOKABLE void mprocLoadView(bool changeView);
  Q_INVOKABLE bool mbfuncGetReadingPane() const override;
  Q_INVOKABLE void mprocSetReadingPane(bool on) override;
  Q_INVOKABLE void mprocBeginSearch(bool focus);
  Q_INVOKABLE void mprocEndSearch(bool force);
  Q_INVOKABLE void mprocFindNext();
  // The find window: the current module preselected, or the objects related to one user.
  Q_INVOKABLE void mprocFindObject();
  Q_INVOKABLE void mprocFindUserRelations();
  Q_INVOKABLE void mprocLoadRegistrationView();
  // The filter text of the registration list (empty: none), and its removal.
  Q_INVOKABLE QString RegistrationFilter() const;
  Q_INVOKABLE void mprocRemoveFilter();
  // The labels transparent ("lblHeader" white) and the frames in the window background colour
  // (not "frPreview" and "frNoRecords"); hidden controls and those of hidden containers keep theirs.
  Q_INVOKABLE void mprocSetOutlookFormStyle(QWidget* form) override;
  // Hooks the list page's view list and search state to the command bar and this window.
  void mprocConnectListPage();
  // The task panel's cards of the day: birthdays, work anniversaries, the user's actions and
  // the document versions that become valid; a day the calendar does not show bold has none.
  Q_INVOKABLE void mprocShowActivities(const QDate& day);
  // The tools of the command bar for a tool list at the user's level: several objects chosen,
  // the folder object of the node chosen (none for the grid) and the all-objects switch.
  Q_INVOKABLE void mprocSetToolStates(const QString& toolList, bool several, QObject* folder, bool allObjects) override;

 signals:
  // A tool's procedure is about to run (its member name), for the status and for observers.
  void procedureStarted(const QString& procedure);
  // The user asked to log off; the program closes this window once the command has returned.
  void logOffRequested();

 protected:
  void paintEvent(QPaintEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  lists::ListPage* listPage_ = nullptr;
  void mprocConnectCommandBar();
  void mprocConnectNavigation();
  void mprocNavigationGroupChange(int index);
  void mprocSyncCheckMarks();
  void mprocSetupPages();
  // The settings page: its header, the three settings frames and its frame lines.
  QWidget* mprocNewDataEntryPage(QWidget* header);
  // The start page: its header, the start page control and its frame lines (startpageform.cpp).
  QWidget* mprocNewStartPage(QWidget* header, QWidget* start);
  CommandBar* abMain_ = nullptr;
  std::unique_ptr<ToolTip> moToolTip;
  QStackedWidget* pages_ = nullptr;
  bool dispatching_ = false;
  bool toolBandsShown_ = true;
  QDockWidget* navPane_ = nullptr;
  QToolBox* groups_ = nullptr;
  QHash<QString, QLabel*> panes_;
  QTimer clock_;
  bool statusBarShown_ = true;
};
