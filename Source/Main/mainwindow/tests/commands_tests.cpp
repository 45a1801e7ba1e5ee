// The main window's commands: the dispatcher's name table, dispatch on a real window, the
// shipped tool and band rows, the Word-template popup, the module switch with its pictures,
// and the change of database.
#include <QApplication>
#include <QDockWidget>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolBox>

#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/program.h"
#include "Source/Main/mainwindow/dispatch.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

using desktoptest::Installation;

namespace {

TEST(Dispatcher, NamesGoToTheirProcedures) {
  const struct {
    const char* name;
    const char* procedure;  // empty: runs nothing; nullptr: no rule takes the name
    QVariantList args;
    bool folderWindow = false;
  } cases[] = {
      {"Save", "mprocSave", {}},
      {"save", nullptr, {}},
      {"Save ", nullptr, {}},
      {"Language", "", {}},
      {"Paste", "", {}},
      {"RemoveDocument", "mprocDelete", {}},
      {"DeleteFromHistoric", "mprocDelete", {}},
      {"DocumentRemove", "mprocRemove", {}},
      {"Database", "mprocSelectDatabase", {}},
      {"NewEnumField", "mprocAddField", {5}},
      {"NewDynamicRegistrationFolder", "mprocAddFolder", {2}, true},
      {"NewFolder", "mprocAddFolder", {}, true},
      {"DataStructureRead", "mprocRelationships", {true, false}},
      {"DocumentRead", "mprocDocumentOpen", {true, false}},
      {"TableView", "mprocSetCardView", {0}},
      {"NewRTF", "mprocNewDocument", {QStringLiteral("NewRTF"), false, QString()}},
      {"VideoTemplate1", "mprocShowYouTubeVideo", {QStringLiteral("b.dot")}},
      {"Template2", "mprocNewDocument", {QStringLiteral("NewWordDoc"), false, QStringLiteral("b.dot")}},
      {"template2", nullptr, {}},
      {"Nothing", nullptr, {}},
  };
  for (const auto& c : cases) {
    const auto d = resolveTool(QLatin1String(c.name), QStringLiteral("b.dot"));
    if (!c.procedure) {
      EXPECT_FALSE(d.has_value()) << c.name;
      continue;
    }
    ASSERT_TRUE(d.has_value()) << c.name;
    EXPECT_EQ(d->procedure, QLatin1String(c.procedure)) << c.name;
    EXPECT_EQ(d->args, c.args) << c.name;
    EXPECT_EQ(d->folderWindow, c.folderWindow) << c.name;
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
      EXPECT_FALSE(list.isEmpty()) << "program " << p.value(QStringLiteral("Id")).toInt();
      for (const QString& n : list.split(u'-')) EXPECT_TRUE(bandNumbers.contains(n.toInt())) << n.toStdString();
    }
  }
  EXPECT_EQ(c.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVTool WHERE PopupMenu IS NOT NULL AND PopupMenu NOT IN (SELECT SeqNumber FROM TOVBand)")).toInt(), 0);
  QMainWindow w;
  CommandBar bar(&w);
  GPROC::gprocLoadTools(bar, true, true);
  GPROC::gprocLoadBands(bar, false, true);
  EXPECT_EQ(inst.logLines().filter(QStringLiteral("skipped")), QStringList());
}

class Commands : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    GPROC::gprocLoadProgramGroups();
    w_.load();
    w_.resize(1100, 700);
    w_.show();
    QCoreApplication::processEvents();
  }
  CommandBar& bar() { return *w_.commandBar(); }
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
    ASSERT_NE(folders, nullptr);
    if (folders->TreeViewControl()->topLevelItemCount() == 0) folders->buildTrees();
    QTreeWidgetItem* node = folders->TreeViewControl()->topLevelItem(row);
    ASSERT_NE(node, nullptr);
    folders->TreeViewControl()->setCurrentItem(node);
    folders->tvwMain_NodeClick(node);
    QCoreApplication::processEvents();
  }
  Installation inst_;
  frmMain w_;
};

TEST_F(Commands, OnlyAnEnabledToolRunsAndNeverInsideAnother) {
  QSignalSpy started(&w_, &frmMain::procedureStarted);
  w_.mprocRunTool(QStringLiteral("Save"));       // its procedure is not built: the tool stays disabled
  w_.mprocRunTool(QStringLiteral("NoSuchTool"));
  w_.mprocRunTool(QStringLiteral("about"));
  EXPECT_FALSE(w_.isToolEnabled(QStringLiteral("Save")));
  EXPECT_EQ(started.count(), 0);
  bool nestedRan = true;
  desktoptest::onModal(QStringLiteral("frmAbout"), [&](QWidget* about) {
    const int before = started.count();
    w_.mprocRunTool(QStringLiteral("StatusBar"));  // a click waiting in the queue
    nestedRan = started.count() != before;
    desktoptest::click(about, QStringLiteral("cmdOK"));
  });
  w_.mprocRunTool(QStringLiteral("About"));
  EXPECT_FALSE(nestedRan);
  ASSERT_EQ(started.count(), 1);
  EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("mprocShowAbout"));
  bar().tool(QStringLiteral("About"))->setEnabled(false);
  w_.mprocRunTool(QStringLiteral("About"));
  EXPECT_EQ(started.count(), 1);
}

TEST_F(Commands, TheStatusBarMarkFollowsTheStatusBar) {
  QAction* t = bar().tool(QStringLiteral("StatusBar"));
  ASSERT_TRUE(t->isCheckable());
  EXPECT_TRUE(t->isChecked());
  t->trigger();  // Qt flips the mark, then the command runs
  EXPECT_TRUE(w_.statusBar()->isHidden());
  EXPECT_FALSE(t->isChecked());
  w_.mprocRunTool(QStringLiteral("StatusBar"));  // run without a click: no flip by Qt
  EXPECT_FALSE(w_.statusBar()->isHidden());
  EXPECT_TRUE(t->isChecked());
}

TEST_F(Commands, TheTemplateMenuListsDotThenDotxFiles) {
  QTemporaryDir folder;
  for (const char* file : {"a.dotx", "b.dot", "C.DOT", "JXTemplate.dotm", "noextension"}) {
    QFile f(folder.filePath(QLatin1String(file)));
    f.open(QIODevice::WriteOnly);
  }
  TOV::G.OfficeTemplatesPath = folder.path() + u'/';
  w_.mprocPopulateTemplateMenu(QStringLiteral("NewWordDocTemplate"));
  const CommandBar::Band* band = bar().band(QStringLiteral("NewWordDocTemplate"));
  ASSERT_NE(band, nullptr);
  EXPECT_EQ(band->tools, (QStringList{"Template1", "Template2"}));
  EXPECT_EQ(bar().tool(QStringLiteral("Template1"))->text(), QStringLiteral("b.dot"));
  EXPECT_EQ(bar().tool(QStringLiteral("Template1"))->property("toolId").toInt(), 4001);
  EXPECT_EQ(bar().tool(QStringLiteral("Template2"))->data().toString(), QStringLiteral("a.dotx"));
  EXPECT_EQ(bar().tool(QStringLiteral("Template3")), nullptr);
  EXPECT_TRUE(bar().isBandVisible(QStringLiteral("NewWordDocTemplate")));
  // Opened again: numbered from 1 again; an empty folder hides the popup.
  w_.mprocPopulateTemplateMenu(QStringLiteral("NewWordDocTemplate"));
  EXPECT_EQ(band->tools, (QStringList{"Template1", "Template2"}));
  QTemporaryDir empty;
  TOV::G.OfficeTemplatesPath = empty.path() + u'/';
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
  w_.mprocSetCurrentProgram(w_.moCurrentProgram);
  EXPECT_EQ(shownToolBands(), (QStringList{"StandardToolbar", "DocumentToolbar"}));
  auto* subtitle = w_.findChild<QWidget*>(QStringLiteral("picHeader"))->findChild<QLabel*>(QStringLiteral("lblSubtitle"));
  EXPECT_EQ(subtitle->text(), QStringLiteral("Procedures"));

  bar().tool(QStringLiteral("Toolbar"))->trigger();  // the tool bands go, and stay away on a switch
  EXPECT_EQ(shownToolBands(), QStringList());
  EXPECT_FALSE(bar().tool(QStringLiteral("Toolbar"))->isChecked());
  w_.mprocRunTool(QStringLiteral("StartPage"));
  EXPECT_EQ(shownToolBands(), QStringList());
  w_.mprocRunTool(QStringLiteral("Toolbar"));
  EXPECT_EQ(shownToolBands(), QStringList{"StartPageToolbar"});
  EXPECT_EQ(w_.moCurrentProgram->ProgramType, 3);
  EXPECT_EQ(w_.pages()->currentWidget()->objectName(), QStringLiteral("frStartPageContainer"));
  EXPECT_EQ(shownMenuBands(), QStringList{"MenuBarStartPage"});
}

TEST_F(Commands, AChangeOfDatabaseRebuildsAlsoFromTheStartPage) {
  w_.mprocRunTool(QStringLiteral("StartPage"));
  ASSERT_EQ(w_.moCurrentProgram->ProgramType, 3);
  const auto before = w_.moCurrentProgram;
  w_.mprocDatabaseChanged(QStringLiteral("Standard"));  // the same database: nothing
  EXPECT_EQ(w_.moCurrentProgram, before);
  TOV::G.CurrentDatabaseName = QStringLiteral("Second");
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
  EXPECT_LT(pane->width(), before);
  EXPECT_EQ(w_.mlNavPaneWidth, pane->width());
}

TEST_F(Commands, OnlyTheTwoKnownProgramsStart) {
  EXPECT_FALSE(w_.mprocShellExecute(QStringLiteral("rm -rf /tmp/x")));
  EXPECT_FALSE(w_.mprocShellExecute(QStringLiteral("WORD.EXE")));
  EXPECT_EQ(inst_.logLines().filter(QStringLiteral("refused")).size(), 2);
}

}  // namespace
