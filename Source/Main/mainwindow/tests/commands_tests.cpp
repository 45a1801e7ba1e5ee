// The main window's commands: the dispatcher's name table, dispatch on a real window, the
// shipped tool and band rows, the Word-template popup, the module switch with its pictures,
// and the change of database.
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QSet>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTest>
#include <QToolBox>
#include <QToolButton>
#include <QDialog>

#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/program.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/frmobjectlist.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

using desktoptest::Installation;

namespace {

// Checks the window's commands on three levels. resolveTool is asked by name alone; the shipped
// TOVTool, TOVBand and TOVProgram rows are held against the dispatcher's names in both directions;
// and the Commands fixture shows a real frmMain and drives it through tools, tree nodes and
// clicks. The results are read from the procedureStarted signal, the state of the command bar and
// the installation's log lines. The log-on and the loading of the program groups come before the
// window's load(), as SetUp does it.
TEST(Dispatcher, NamesGoToTheirProcedures) {
  // Runs expects something to call; Nothing a known tool that counts as built but has neither
  // procedure nor call; NotBuilt a known tool whose built flag is off; NoRule no result at all.
  // Names must match exactly: "save" and "Save " find no rule.
  enum Kind { Runs, Nothing, NotBuilt, NoRule };
  const struct {
    const char* name;
    const char* procedure;
    Kind kind;
  } cases[] = {
      {"Save", "mprocSave", Runs},
      {"save", "", NoRule},
      {"Save ", "", NoRule},
      {"Language", "", Nothing},
      {"Paste", "", Nothing},
      {"RemoveDocument", "mprocDelete", Runs},
      {"DeleteFromHistoric", "mprocDelete", Runs},
      {"DocumentRemove", "mprocRemove", Runs},
      {"Database", "mprocSelectDatabase", Runs},
      {"NewEnumField", "mprocAddField", Runs},
      {"Workflow", "mprocWorkflow", Runs},
      {"WorkflowRead", "mprocWorkflow", Runs},
      {"NewDynamicRegistrationFolder", "mprocAddFolder", Runs},
      {"NewFolder", "mprocAddFolder", Runs},
      {"DataStructureRead", "mprocRelationships", Runs},
      {"DocumentRead", "mprocDocumentOpen", Runs},
      {"TableView", "mprocSetCardView", Runs},
      {"NewRTF", "mprocNewDocument", Runs},
      {"VideoTemplate1", "mprocShowYouTubeVideo", Runs},
      {"Template2", "mprocNewDocument", Runs},
      {"template2", "", NoRule},
      {"Nothing", "", NoRule},
  };
  for (const auto& c : cases) {
    // The second argument is the tool's data. For a template tool that is the file name, so a
    // fixed one is passed for all names here.
    const auto d = resolveTool(QLatin1String(c.name), QStringLiteral("b.dot"));
    if (c.kind == NoRule) {
      EXPECT_FALSE(d.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(d.has_value()) << c.name;
    EXPECT_EQ(d->procedure, QLatin1String(c.procedure)) << c.name;
    EXPECT_EQ(d->built, c.kind != NotBuilt) << c.name;
    EXPECT_EQ(static_cast<bool>(d->run), c.kind == Runs) << c.name;
  }
  // A tool name belongs to one command unit: a second entry would never run.
  const QStringList names = dispatcherToolNames();
  // The set drops repeated names, so the two sizes differ as soon as one name occurs twice.
  EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size());
}

// The tool names of the bands, and of the bands their tools open, from these bands on; a tool
// that the window runs as a command of its own counts as a command, also when it opens a band.
QStringList toolsOfBands(ado::Connection& c, QStringList bands, const QStringList& commands = {}) {
  // Both maps are filled before the walk: band name to its comma-separated tools, and tool name to
  // the band that its PopupMenu number points to.
  QHash<QString, QString> toolsOf, subBandOf;
  ado::Recordset b;
  b.Open(QStringLiteral("SELECT Name, Tools FROM TOVBand"), c);
  for (; !b.Eof(); b.MoveNext()) toolsOf.insert(b.value(QStringLiteral("Name")).toString(), b.value(QStringLiteral("Tools")).toString());
  ado::Recordset t;
  t.Open(QStringLiteral("SELECT TOVTool.Name AS ToolName, TOVBand.Name AS BandName FROM TOVTool"
                        " LEFT JOIN TOVBand ON TOVTool.PopupMenu = TOVBand.SeqNumber"),
         c);
  // The left join also returns the tools without a popup, with a null band name; they are left out
  // of the map, so a lookup for them gives an empty string.
  for (; !t.Eof(); t.MoveNext())
    if (!t.value(QStringLiteral("BandName")).isNull())
      subBandOf.insert(t.value(QStringLiteral("ToolName")).toString(), t.value(QStringLiteral("BandName")).toString());
  QStringList tools;
  // The list grows during the walk, so it goes by index and reads the size again each round; an
  // iterator would not survive the append. A band already in the list is not added twice, which
  // also ends the walk when two bands open each other.
  for (int i = 0; i < bands.size(); ++i)
    for (const QString& tool : toolsOf.value(bands.at(i)).split(u',', Qt::SkipEmptyParts)) {
      // A tool that opens a band is replaced by that band's tools and is not listed itself. If it
      // is in commands it is listed like a plain tool, and its band is not followed from here.
      if (const QString sub = subBandOf.value(tool); !sub.isEmpty() && !commands.contains(tool)) {
        if (!bands.contains(sub)) bands.append(sub);
      } else if (!tools.contains(tool)) {
        tools.append(tool);
      }
    }
  return tools;
}

// Every command tool that a window's bands offer either runs a procedure of the window (or,
// where the dispatcher says so, nothing) or is listed by name as not built yet.
TEST(ShippedCommandRows, EveryToolOfAWindowRunsOrIsListedAsNotBuilt) {
  Installation inst;
  inst.logOnAsAdmin();
  ado::Connection c(inst.appConnectionString());
  // The two popups are put in by hand, as the query below collects just the menu bars and tool
  // bars of the programs.
  QStringList mainBands{QStringLiteral("GridPopup"), QStringLiteral("FolderPopup")};
  ado::Recordset p;
  // The editor programs (6 rich text, 11 HTML) name the bands of their own windows.
  p.Open(QStringLiteral("SELECT MenuBar, ToolBars FROM TOVProgram WHERE ProgramType NOT IN (6, 11)"), c);
  // Both columns hold band numbers joined by '-': "3-7" would mean bands 3 and 7. The numbers are
  // turned into names because toolsOfBands works by name.
  for (; !p.Eof(); p.MoveNext())
    for (const char* column : {"MenuBar", "ToolBars"})
      for (const QString& n : p.value(QLatin1String(column)).toString().split(u'-'))
        mainBands.append(c.ExecuteScalar(QStringLiteral("SELECT Name FROM TOVBand WHERE SeqNumber = ?"), {n.toInt()}).toString());
  const QStringList notBuilt = notBuiltToolNames();
  // The loader hides these whatever their rows say; the dispatcher has no rule for them.
  const QStringList hidden{QStringLiteral("Back"), QStringLiteral("Forward"), QStringLiteral("PersonalizeStartPage")};
  for (const QString& tool : toolsOfBands(c, mainBands)) {
    const auto d = resolveTool(tool, QVariant());
    // Two booleans that must differ form an exclusive or: a tool either has a rule or is one of
    // the hidden ones. A hidden tool that gains a rule fails here too, so the list above cannot go
    // stale.
    EXPECT_NE(d.has_value(), hidden.contains(tool)) << tool.toStdString() << " has no command in the main window";
    if (!d) continue;
    // The built flag and the list of names must tell the same story, so a command that gets built
    // has to leave the list as well.
    EXPECT_EQ(d->built, !notBuilt.contains(tool)) << tool.toStdString();
    if (d->built) {
      // A built tool may lack a call only when its procedure name is empty too, which is how the
      // dispatcher marks a tool that does nothing.
      EXPECT_TRUE(d->run || d->procedure.isEmpty()) << tool.toStdString();
    }
  }
  const struct {
    const char* window;
    QStringList bands, commands, notBuilt;
  } dialogs[] = {
      {"frmOpenObject", {"ObjectToolbar", "ObjectMenu"}, frmOpenObject::commandTools(), frmOpenObject::notBuiltTools()},
      {"frmObjectList", {"ObjectListToolbar", "DocumentActionsToolbar", "ApprovalToolbar", "DocumentHistoryToolbar"},
       frmObjectList::commandTools(), frmObjectList::notBuiltTools()},
  };
  for (const auto& w : dialogs) {
    // Again an exclusive or: a tool must be in one of the window's two lists and not in both.
    // Passing the window's commands keeps a command that also opens a band in the result.
    for (const QString& tool : toolsOfBands(c, w.bands, w.commands))
      EXPECT_NE(w.commands.contains(tool), w.notBuilt.contains(tool)) << w.window << ": " << tool.toStdString();
    // This is the opposite direction: each listed name needs exactly one row. A misspelled name
    // counts 0 and a doubled row 2, and both fail.
    for (const QString& tool : w.commands + w.notBuilt)
      EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVTool WHERE Name = ?"), {tool}).toInt(), 1)
          << w.window << ": " << tool.toStdString();
  }
}

// The shipped rows hold every tool the dispatcher names, every band a program or a tool names,
// every tool a band names, and they load without a skipped step.
TEST(ShippedCommandRows, NamesResolve) {
  Installation inst;
  inst.logOnAsAdmin();
  ado::Connection c(inst.appConnectionString());
  QSet<QString> tools, bands;
  QSet<int> bandNumbers;
  ado::Recordset rs;
  rs.Open(QStringLiteral("SELECT Name FROM TOVTool"), c);
  for (; !rs.Eof(); rs.MoveNext()) tools.insert(rs.value(QStringLiteral("Name")).toString());
  // A dispatcher name without a row could never be reached from a menu or tool bar, so a spelling
  // difference between the two shows up here.
  for (const QString& name : dispatcherToolNames()) EXPECT_TRUE(tools.contains(name)) << name.toStdString();
  ado::Recordset b;
  b.Open(QStringLiteral("SELECT SeqNumber, Name, Tools FROM TOVBand"), c);
  for (; !b.Eof(); b.MoveNext()) {
    bandNumbers.insert(b.value(QStringLiteral("SeqNumber")).toInt());
    for (const QString& t : b.value(QStringLiteral("Tools")).toString().split(u',', Qt::SkipEmptyParts))
      EXPECT_TRUE(tools.contains(t)) << t.toStdString() << " of " << b.value(QStringLiteral("Name")).toString().toStdString();
  }
  ado::Recordset p;
  p.Open(QStringLiteral("SELECT Id, MenuBar, ToolBars FROM TOVProgram"), c);
  for (; !p.Eof(); p.MoveNext()) {
    for (const char* column : {"MenuBar", "ToolBars"}) {
      const QString list = p.value(QLatin1String(column)).toString();
      // An empty list would still split into one empty part, which toInt() reads as band 0; this
      // check reports the program's id instead of a blank number.
      EXPECT_FALSE(list.isEmpty()) << "program " << p.value(QStringLiteral("Id")).toInt();
      for (const QString& n : list.split(u'-')) EXPECT_TRUE(bandNumbers.contains(n.toInt())) << n.toStdString();
    }
  }
  // A null PopupMenu means that the tool opens no band and is left out; any other number has to
  // exist in TOVBand, so the count of strays is 0.
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVTool WHERE PopupMenu IS NOT NULL AND PopupMenu NOT IN (SELECT SeqNumber FROM TOVBand)")).toInt(), 0);
  QMainWindow w;
  CommandBar bar(&w);
  // The tools go in before the bands, since a band's row refers to its tools by name.
  GPROC::gprocLoadTools(bar, true, true);
  GPROC::gprocLoadBands(bar, false, true);
  EXPECT_EQ(inst.logLines().filter(QStringLiteral("skipped")), QStringList());
}

// Each test gets its own installation and window, so a tool disabled, a row inserted or a band
// hidden in one test is not seen by the next.
class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    GPROC::gprocLoadProgramGroups();
    w_.load();
    w_.resize(1100, 700);
    w_.show();
    // The pending show and layout events are handled here; the tests read visibility and widths
    // right after SetUp.
    QCoreApplication::processEvents();
  }
  CommandBar& bar() { return *w_.commandBar(); }
  // The names come in the order of bandNames(), which the expected lists must follow. Bands
  // without a tool bar are passed over. isVisible() takes the ancestors into account, so the
  // window has to be shown for any name to appear.
  QStringList shownToolBands() {
    QStringList names;
    for (const QString& n : bar().bandNames())
      if (auto* b = bar().band(n); b->toolBar && b->toolBar->isVisible()) names.append(n);
    return names;
  }
  QStringList shownMenuBands() {
    QStringList names;
    for (const QString& n : bar().bandNames())
      if (auto* b = bar().band(n); b->menuBar && b->menuBar->isVisible()) names.append(n);
    return names;
  }
  // A click on the node of the group's row-th program in the navigation pane.
  void choose(int group, int row) {
    QToolBox* groups = w_.navigationGroups();
    groups->setCurrentIndex(group);
    auto* folders = qobject_cast<frmFolders*>(groups->widget(group));
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_NE(folders, nullptr);
    // The tree may still be empty when its group is first chosen, and then it is filled here; a
    // tree that has nodes is left as it is.
    if (folders->TreeViewControl()->topLevelItemCount() == 0) folders->mprocInitializeTreeView();
    QTreeWidgetItem* node = folders->TreeViewControl()->topLevelItem(row);
    ASSERT_NE(node, nullptr);
    folders->TreeViewControl()->setCurrentItem(node);
    // setCurrentItem() moves the selection but is no click, so the click handler is called
    // directly.
    folders->tvwMain_NodeClick(node);
    QCoreApplication::processEvents();
  }
  // Members are destroyed in reverse order, so the window goes before the installation it works
  // on.
  Installation inst_;
  frmMain w_;
};

TEST_F(Commands, OnlyAnEnabledToolRunsAndNeverInsideAnother) {
  QSignalSpy started(&w_, &frmMain::procedureStarted);
  w_.mprocRunTool(QStringLiteral("Workflow"));   // no form is selected: the tool is disabled
  // An unknown name and a known name in the wrong case are both ignored without an exception and
  // without a signal.
  w_.mprocRunTool(QStringLiteral("NoSuchTool"));
  w_.mprocRunTool(QStringLiteral("about"));
  EXPECT_FALSE(w_.isToolEnabled(QStringLiteral("Workflow")));
  EXPECT_EQ(started.count(), 0);
  // It starts as true so that the test also fails when the window never opens and the handler
  // below is not run.
  bool nestedRan = true;
  // The handler is set before the tool runs because the modal window holds mprocRunTool until it
  // is closed. The handler itself closes it with cmdOK; without that click the call would not
  // return.
  desktoptest::onModal(QStringLiteral("frmAbout"), [&](QWidget* about) {
    const int before = started.count();
    w_.mprocRunTool(QStringLiteral("StatusBar"));  // a click waiting in the queue
    nestedRan = started.count() != before;
    desktoptest::click(about, QStringLiteral("cmdOK"));
  });
  w_.mprocRunTool(QStringLiteral("About"));
  EXPECT_FALSE(nestedRan);
  // Of all the calls so far just About has started something; the nested StatusBar run must not
  // add a second signal.
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("mprocShowAbout"));
  // The same name that ran a moment ago is now refused, so the enabled state of the action decides
  // and not the name.
  bar().tool(QStringLiteral("About"))->setEnabled(false);
  w_.mprocRunTool(QStringLiteral("About"));
  EXPECT_EQ(started.count(), 1);
}

TEST_F(Commands, TheLocksFollowTheCommandTable) {
  // The web pages' tools besides, while no web address is configured (a new installation's case).
  ASSERT_TRUE(GPROC::gfuncWebSiteAddress().isEmpty());
  const QStringList webPages{QStringLiteral("Contents"), QStringLiteral("ProductHelp"), QStringLiteral("MakerWeb")};
  for (QAction* t : bar().tools()) {
    const auto d = resolveTool(t->objectName(), t->data());
    // A tool is expected to be locked when its rule says not built or when it is one of the web
    // page tools. A tool without a rule is expected to be unlocked.
    EXPECT_EQ(bar().isLocked(t->objectName()), (d && !d->built) || webPages.contains(t->objectName()))
        << t->objectName().toStdString();
  }
  // The loop above starts from the tools on the bar; this one starts from the dispatcher's list,
  // so each name there has to be locked on the bar too.
  for (const QString& name : notBuiltToolNames()) EXPECT_TRUE(bar().isLocked(name)) << name.toStdString();
}

// The button part of a split button runs its band's first enabled tool, the arrow opens the
// band; the document creation tools follow the selected draft's tools, not the folder's.
TEST_F(Commands, TheNewButtonsRunTheirBandsDefaultAndNewDocumentFollowsTheSelection) {
  choose(0, 1);  // Draft documents
  auto* folders = qobject_cast<frmFolders*>(w_.navigationGroups()->widget(0));
  QTreeWidgetItem* root = folders->TreeViewControl()->topLevelItem(1);
  // The root is expanded before its children are counted, and the assert stops the test if there
  // is no folder, since child(0) would then be null.
  root->setExpanded(true);
  ASSERT_GT(root->childCount(), 0);
  QTreeWidgetItem* folderNode = root->child(0);
  folders->TreeViewControl()->setCurrentItem(folderNode);
  folders->tvwMain_NodeClick(folderNode);
  QCoreApplication::processEvents();
  EXPECT_FALSE(bar().tool(QStringLiteral("NewDocumentMenu"))->isEnabled());  // nothing selected

  QToolBar* standard = bar().band(QStringLiteral("StandardToolbar"))->toolBar;
  // The tool bar makes its own button for an action; widgetForAction() is the way to get at it for
  // a real mouse click.
  auto* newButton = qobject_cast<QToolButton*>(standard->widgetForAction(bar().tool(QStringLiteral("New"))));
  ASSERT_NE(newButton, nullptr);
  EXPECT_EQ(newButton->popupMode(), QToolButton::MenuButtonPopup);
  QSignalSpy started(&w_, &frmMain::procedureStarted);
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [](QWidget* window) { static_cast<QDialog*>(window)->reject(); });
  // The point lies 4 pixels from the left edge at half height, on the button part; the arrow is at
  // the right end and would open the menu instead.
  QTest::mouseClick(newButton, Qt::LeftButton, {}, QPoint(4, newButton->height() / 2));
  desktoptest::cancelModalHandlers();
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("mprocAddObject"));

  // The number in the node's key becomes the Folder value of the new row, so the document lands in
  // the folder that is selected.
  const std::int32_t folder = GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(folderNode));
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master)"
                              " VALUES (?, 'QM-01', 'Manual', 1, 1, 1, 0, 0, 0)"),
               {folder});
  // The row was written past the window, so the list has to be read again before it can show it.
  w_.mprocRunTool(QStringLiteral("Refresh"));
  lists::ListPage* page = w_.listPage();
  ASSERT_EQ(page->grid()->rowCount(), 1);
  // The inserted document is the one row of the grid and is selected as row 1, not 0.
  page->grid()->selectRow(1);
  QCoreApplication::processEvents();
  EXPECT_TRUE(bar().tool(QStringLiteral("NewDocumentMenu"))->isEnabled());
  EXPECT_TRUE(bar().tool(QStringLiteral("NewHTML"))->isEnabled());
  QToolBar* documents = bar().band(QStringLiteral("DocumentToolbar"))->toolBar;
  auto* newDocument = qobject_cast<QToolButton*>(documents->widgetForAction(bar().tool(QStringLiteral("NewDocumentMenu"))));
  ASSERT_NE(newDocument, nullptr);
  EXPECT_EQ(newDocument->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(bar().defaultTool(bar().tool(QStringLiteral("NewDocumentMenu")))->objectName(), QStringLiteral("NewHTML"));
  desktoptest::saveScreenshot(&w_, QStringLiteral("commands-new-split-buttons"));
}

TEST_F(Commands, TheStatusBarMarkFollowsTheStatusBar) {
  QAction* t = bar().tool(QStringLiteral("StatusBar"));
  ASSERT_TRUE(t->isCheckable());
  EXPECT_TRUE(t->isChecked());
  t->trigger();  // Qt flips the mark, then the command runs
  EXPECT_TRUE(w_.statusBar()->isHidden());
  // Qt has already flipped the mark when the command runs, so the command must set it from the
  // bar's state; a second flip would leave it checked over a hidden bar.
  EXPECT_FALSE(t->isChecked());
  w_.mprocRunTool(QStringLiteral("StatusBar"));  // run without a click: no flip by Qt
  EXPECT_FALSE(w_.statusBar()->isHidden());
  EXPECT_TRUE(t->isChecked());
}

TEST_F(Commands, TheTemplateMenuListsDotThenDotxFiles) {
  QTemporaryDir folder;
  // Two of the five files qualify. The upper-case .DOT, the .dotm and the name without extension
  // are left out, and b.dot comes before a.dotx although it sorts after it by name.
  for (const char* file : {"a.dotx", "b.dot", "C.DOT", "JXTemplate.dotm", "noextension"}) {
    QFile f(folder.filePath(QLatin1String(file)));
    f.open(QIODevice::WriteOnly);
  }
  // The setting is given with its closing slash, as path() returns none.
  TOV::StateOwner::writer().installation().OfficeTemplatesPath = folder.path() + u'/';
  w_.mprocPopulateTemplateMenu(QStringLiteral("NewWordDocTemplate"));
  const CommandBar::Band* band = bar().band(QStringLiteral("NewWordDocTemplate"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->tools, (QStringList{"Template1", "Template2"}));
  EXPECT_EQ(bar().tool(QStringLiteral("Template1"))->text(), QStringLiteral("b.dot"));
  // The ids of the template tools start at 4001 with Template1.
  EXPECT_EQ(bar().tool(QStringLiteral("Template1"))->property("toolId").toInt(), 4001);
  // The file name travels in the action's data, the value that resolveTool takes as its second
  // argument.
  EXPECT_EQ(bar().tool(QStringLiteral("Template2"))->data().toString(), QStringLiteral("a.dotx"));
  EXPECT_EQ(bar().tool(QStringLiteral("Template3")), nullptr);
  EXPECT_TRUE(bar().isBandVisible(QStringLiteral("NewWordDocTemplate")));
  // Opened again: numbered from 1 again; an empty folder hides the popup.
  w_.mprocPopulateTemplateMenu(QStringLiteral("NewWordDocTemplate"));
  // The pointer from before is still used: the popup is filled again in place and not replaced by
  // another band.
  EXPECT_EQ(band->tools, (QStringList{"Template1", "Template2"}));
  QTemporaryDir empty;
  TOV::StateOwner::writer().installation().OfficeTemplatesPath = empty.path() + u'/';
  w_.mprocPopulateTemplateMenu(QStringLiteral("NewWordDocTemplate"));
  EXPECT_TRUE(band->tools.isEmpty());
  EXPECT_FALSE(bar().isBandVisible(QStringLiteral("NewWordDocTemplate")));
}

TEST_F(Commands, TheModuleSwitchSwapsTheBandsOfThePrograms) {
  choose(0, 1);  // Draft documents
  ASSERT_TRUE(w_.moCurrentProgram);
  EXPECT_EQ(w_.moCurrentProgram->ProgramId, 17);
  EXPECT_EQ(shownMenuBands(), QStringList{"MenuBarDocuments"});
  EXPECT_EQ(shownToolBands(), (QStringList{"StandardToolbar", "DocumentToolbar", "ViewToolbar"}));
  EXPECT_EQ(w_.pages()->currentWidget()->objectName(), QStringLiteral("frListPage"));
  // The program node's tools: listed ones by the administrator's level, the others off.
  EXPECT_EQ(w_.mbUserPermissions, 5);
  EXPECT_FALSE(bar().tool(QStringLiteral("NewObject"))->isEnabled());
  EXPECT_TRUE(bar().tool(QStringLiteral("About"))->isEnabled());
  auto* title = w_.findChild<QWidget*>(QStringLiteral("picHeader"))->findChild<QLabel*>(QStringLiteral("lblTitle"));
  EXPECT_EQ(title->text(), w_.moCurrentProgram->Name);
  desktoptest::saveScreenshot(&w_, QStringLiteral("commands-documents-program"));

  choose(1, 0);  // Users
  EXPECT_EQ(w_.moCurrentProgram->ProgramId, 2);
  EXPECT_EQ(shownMenuBands(), QStringList{"MenuBarUsers"});
  EXPECT_EQ(shownToolBands(), (QStringList{"StandardToolbar", "UserToolbar", "ViewToolbar"}));
  EXPECT_TRUE(w_.menuWidget()->findChild<QMenuBar*>(QStringLiteral("MenuBarUsers"))->isVisible());
  desktoptest::saveScreenshot(&w_, QStringLiteral("commands-users-program"));

  choose(0, 1);
  EXPECT_EQ(shownToolBands(), (QStringList{"StandardToolbar", "DocumentToolbar", "ViewToolbar"}));
  // The same program again (another of its folders): no band changes, the header follows.
  bar().setBandVisible(QStringLiteral("ViewToolbar"), false);
  w_.mnCurrentNodeText = QStringLiteral("Procedures");
  // Loading the bands again would bring the hidden ViewToolbar back and fail the next check, while
  // the subtitle still has to take the new node text.
  w_.mprocSetCurrentProgram(w_.moCurrentProgram);
  EXPECT_EQ(shownToolBands(), (QStringList{"StandardToolbar", "DocumentToolbar"}));
  auto* subtitle = w_.findChild<QWidget*>(QStringLiteral("picHeader"))->findChild<QLabel*>(QStringLiteral("lblSubtitle"));
  EXPECT_EQ(subtitle->text(), QStringLiteral("Procedures"));

  bar().tool(QStringLiteral("Toolbar"))->trigger();  // the tool bands go, and stay away on a switch
  EXPECT_EQ(shownToolBands(), QStringList());
  EXPECT_FALSE(bar().tool(QStringLiteral("Toolbar"))->isChecked());
  w_.mprocRunTool(QStringLiteral("StartPage"));
  EXPECT_EQ(shownToolBands(), QStringList());
  // Turning the tool bands on shows those of the program that is current now. The start page was
  // chosen while they were off, so StartPageToolbar appears and not the document bands from
  // before.
  w_.mprocRunTool(QStringLiteral("Toolbar"));
  EXPECT_EQ(shownToolBands(), QStringList{"StartPageToolbar"});
  EXPECT_EQ(w_.moCurrentProgram->ProgramType, 3);
  EXPECT_EQ(w_.pages()->currentWidget()->objectName(), QStringLiteral("frStartPageContainer"));
  EXPECT_EQ(shownMenuBands(), QStringList{"MenuBarStartPage"});
}

TEST_F(Commands, AChangeOfDatabaseRebuildsAlsoFromTheStartPage) {
  w_.mprocRunTool(QStringLiteral("StartPage"));
  ASSERT_EQ(w_.moCurrentProgram->ProgramType, 3);
  // The object is compared, not its contents: a rebuilt model yields another object even for the
  // same program.
  const auto before = w_.moCurrentProgram;
  // The argument is the name of the database before the change, compared with the current one:
  // "Standard" against "Standard" does nothing, while "Standard" against "Second" below rebuilds.
  w_.mprocDatabaseChanged(QStringLiteral("Standard"));  // the same database: nothing
  EXPECT_EQ(w_.moCurrentProgram, before);
  TOV::StateOwner::writer().logOn().CurrentDatabaseName = QStringLiteral("Second");
  w_.mprocDatabaseChanged(QStringLiteral("Standard"));
  EXPECT_NE(w_.moCurrentProgram, before);  // the model was built again
  EXPECT_EQ(w_.pane(QStringLiteral("Database"))->text(), QStringLiteral("Second"));
  EXPECT_EQ(w_.windowTitle(), QStringLiteral("Sorvani - Admin"));
}

TEST_F(Commands, TheNavigationPaneKeepsTheWidthTheUserGivesIt) {
  QDockWidget* pane = w_.findChild<QDockWidget*>(QStringLiteral("navPane"));
  ASSERT_NE(pane, nullptr);
  ASSERT_TRUE(w_.mbPainted);
  // Narrower, as a user drags it (the offscreen screen leaves no room to widen it; the
  // pane's own lower bound is lowered for the drag).
  pane->setMinimumWidth(100);
  const int before = pane->width();
  w_.resizeDocks({pane}, {before - 20}, Qt::Horizontal);
  QCoreApplication::processEvents();
  // This proves that the drag took effect; with an unchanged width the next check could pass
  // without the window having followed anything.
  EXPECT_LT(pane->width(), before);
  EXPECT_EQ(w_.mlNavPaneWidth, pane->width());
}

TEST_F(Commands, OnlyTheTwoKnownProgramsStart) {
  EXPECT_FALSE(w_.mprocShellExecute(QStringLiteral("rm -rf /tmp/x")));
  EXPECT_FALSE(w_.mprocShellExecute(QStringLiteral("WORD.EXE")));
  // Each refusal writes one line to the log, so two refused commands give exactly two.
  EXPECT_EQ(inst_.logLines().filter(QStringLiteral("refused")).size(), 2);
}

}  // namespace
