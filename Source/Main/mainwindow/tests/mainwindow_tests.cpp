// The main window on the shipped rows of a new installation, loaded hidden and shown offscreen:
// caption, the eight panes, the navigation groups and their programs, the icon table.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QRegularExpression>
#include <QStatusBar>
#include <QToolBox>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/rtf/frmeditor.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Main/core/gfunc.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/registry.h"
#include "platform/com/error.h"

using desktoptest::Installation;

namespace {

// Logs the administrator on and loads the program groups, but builds no window: a test first
// changes the rows it is about and then makes its own frmMain, whose load() picks them up.
class MainWindow : public ::testing::Test {
 protected:
  // What gprocLoadProgramGroups() reads here is what a window's navigation panel is built from, so
  // a test that changes the group rows afterwards has to call it again before load().
  void SetUp() override {
    inst_.logOnAsAdmin();
    GPROC::gprocLoadProgramGroups();
  }
  Installation inst_;
};

// load() fills the window without showing it; the paint flag and the log line checked further down
// come from show() and the events run after it.
TEST_F(MainWindow, LoadsTheShellOfTheShippedProgramModel) {
  frmMain w;
  w.load();
  EXPECT_FALSE(w.isVisible());
  w.show();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Sorvani - Admin [Local database]"));
  EXPECT_TRUE(w.windowState() & Qt::WindowMaximized);
  const char* const panes[] = {"Help", "User", "Permissions", "DatabaseType", "Database", "Time", "Date", "Statistics"};
  // The ids run on in the order of the array, from 2000 for "Help" to 2007 for "Statistics", so a
  // pane moved in the list fails here even if its name is found.
  int id = 2000;
  for (const char* name : panes) {
    QLabel* p = w.pane(QLatin1String(name));
    ASSERT_NE(p, nullptr) << name;
    EXPECT_EQ(p->property("toolId").toInt(), id++) << name;
  }
  EXPECT_EQ(w.pane(QStringLiteral("User"))->text(), QStringLiteral("Admin"));
  EXPECT_EQ(w.pane(QStringLiteral("Database"))->text(), QStringLiteral("Standard"));
  EXPECT_EQ(w.pane(QStringLiteral("DatabaseType"))->text(), QStringLiteral("SQLite"));
  EXPECT_EQ(w.pane(QStringLiteral("Help"))->text(), QStringLiteral("Ready"));
  // The window is shown at this point, so a false isVisible() means that the pane itself is hidden
  // and not merely its parent.
  EXPECT_FALSE(w.pane(QStringLiteral("Statistics"))->isVisible());
  QToolBox* groups = w.navigationGroups();
  ASSERT_EQ(groups->count(), 5);
  EXPECT_EQ(groups->itemText(0), QStringLiteral("Documents"));
  auto* documents = qobject_cast<frmFolders*>(groups->widget(0));
  ASSERT_NE(documents, nullptr);
  EXPECT_EQ(w.mfrmCurrentFolders, documents);
  // Guards the two reads below: topLevelItem() gives null for an index out of range.
  ASSERT_GE(documents->tvwMain()->topLevelItemCount(), 5);
  EXPECT_EQ(documents->tvwMain()->topLevelItem(0)->text(0), QStringLiteral("Start page"));
  EXPECT_EQ(documents->tvwMain()->topLevelItem(1)->text(0), QStringLiteral("Draft documents"));
  // Entry objects exist for the modules whose components tov links.
  EXPECT_FALSE(GPROC::gfuncFindProgramById(17)->Application.isNothing());
  // Program 17 has an entry object and program 1 has none, so a caller has to ask isNothing()
  // before using Application.
  EXPECT_TRUE(GPROC::gfuncFindProgramById(1)->Application.isNothing());
  EXPECT_TRUE(w.mbPainted);
  EXPECT_TRUE(inst_.logLines().contains(QStringLiteral("frmMain - Start of paint")));
  // The line above finds the text; this count adds that the start of painting is logged once and
  // not at every paint event.
  EXPECT_EQ(inst_.logLines().filter(QStringLiteral("frmMain - Start of paint")).size(), 1);
  w.resize(1100, 700);
  desktoptest::saveScreenshot(&w, QStringLiteral("mainwindow-shell"));
  EXPECT_TRUE(w.close());
  EXPECT_FALSE(w.isVisible());
}

TEST_F(MainWindow, GroupsFollowEntryAndASecondSetUpReplacesThem) {
  ado::Connection c(inst_.appConnectionString());
  c.Execute(QStringLiteral("UPDATE TOVProgramGroup SET Entry = 8 WHERE SeqNumber = 2"));
  c.Execute(QStringLiteral("UPDATE TOVProgramGroup SET Entry = 7, Name = 'not a number' WHERE SeqNumber = 3"));
  // SetUp() loaded the groups before the two updates, so they are loaded again for the window to
  // see the new entries.
  GPROC::gprocLoadProgramGroups();
  frmMain w;
  w.load();
  QToolBox* groups = w.navigationGroups();
  // Five shipped groups become four: the row set to Entry 8 gets no page, while the one set to
  // Entry 7 keeps its page and moves to the end, index 3.
  ASSERT_EQ(groups->count(), 4);
  EXPECT_EQ(groups->itemText(0), QStringLiteral("Documents"));
  EXPECT_EQ(groups->itemText(1), QStringLiteral("User administration"));
  EXPECT_EQ(groups->itemText(3), QString());  // Entry 7, a name that is no text number
  // Setting the panel up again must replace the pages. If it added to them, the count would be 8.
  w.mprocSetupNavigationPanel();
  EXPECT_EQ(groups->count(), 4);
}

// The editors' loads are timed: the stop-watch's figure goes into the pane "Statistics" of the
// main window while it lives; without one, and for any other mode, nothing happens.
TEST_F(MainWindow, TheStopWatchOfTheEditorLoadsWritesTheStatisticsPane) {
  // Anchored at both ends, so the pane must hold the figure and nothing else.
  const QRegularExpression figure(QStringLiteral("^Elapsed Time: \\d+$"));
  {
    frmMain w;
    w.load();
    QLabel* statistics = w.pane(QStringLiteral("Statistics"));
    // Emptied after load(), so the text matched below can come from the editor alone.
    statistics->clear();
    { frmEditor editor; }
    // The editor lived just for the braces above; making it is enough to write the figure, with no
    // file opened in it.
    EXPECT_TRUE(figure.match(statistics->text()).hasMatch()) << statistics->text().toStdString();
    statistics->clear();
    // Modes -1 and 1 must leave the emptied pane empty; mode 0 below writes to it.
    GPROC::gprocElapsedTime(-1);
    GPROC::gprocElapsedTime(1);
    EXPECT_TRUE(statistics->text().isEmpty());
    GPROC::gprocElapsedTime(0);
    EXPECT_TRUE(figure.match(statistics->text()).hasMatch()) << statistics->text().toStdString();
  }
  // The window went at the closing brace above and has to withdraw as status host, or the next
  // call would write to a pane that no longer exists.
  EXPECT_EQ(GPROC::gfuncStatusHost(), nullptr);
  EXPECT_NO_THROW(GPROC::gprocElapsedTime(0));
}

TEST_F(MainWindow, PanesAreWrittenByNameAndThePermissionIsShown) {
  frmMain w;
  w.load();
  w.UpdateStatusBarText(QStringLiteral("3 selected objects"), QStringLiteral("Help"));
  EXPECT_EQ(w.pane(QStringLiteral("Help"))->text(), QStringLiteral("3 selected objects"));
  w.UpdateStatusBarText(QStringLiteral("Elapsed Time: 5"), QStringLiteral("Statistics"));
  // An unknown pane name is an error and not a silent no-op, so a mistyped name shows at once.
  EXPECT_THROW(w.UpdateStatusBarText(QStringLiteral("x"), QStringLiteral("Nope")), com::Error);
  // The flag passed chooses the last word, true for "module" and false for "folder". Level 4 has
  // the name 'Approve'; level 9 has none, which leaves the quotes empty and throws nothing.
  w.mbUserPermissions = 4;
  w.mprocDisplayPermission(true);
  EXPECT_EQ(w.pane(QStringLiteral("Permissions"))->toolTip(), QStringLiteral("You have 'Approve' permission to the selected module"));
  w.mbUserPermissions = 9;
  w.mprocDisplayPermission(false);
  EXPECT_EQ(w.pane(QStringLiteral("Permissions"))->toolTip(), QStringLiteral("You have '' permission to the selected folder"));
  // Shown before the toggling, since a child of a hidden window reports isVisible() as false
  // whatever its own state.
  w.show();
  w.mprocStatusbar();
  EXPECT_FALSE(w.statusBar()->isVisible());
  w.mprocStatusbar();
  EXPECT_TRUE(w.statusBar()->isVisible());
}

// The settings page keeps its frame fitted to the window: the left line from the header's corner
// down to the page's height less its top margin twice, the bottom line there across the page,
// the right line just inside it, and the content between header and bottom line.
TEST_F(MainWindow, TheSettingsPageFrameFollowsTheWindowSize) {
  frmMain w;
  w.load();
  // A shown window comes up maximized, so the state is reset for resize() to take effect and for
  // the margin of a window not maximized to apply.
  w.setWindowState(Qt::WindowNoState);
  w.show();
  QCoreApplication::processEvents();
  w.mprocModuleNodeClick(31, QStringLiteral("Settings"));
  for (const QSize size : {QSize(1000, 700), QSize(1300, 820)}) {
    w.resize(size);
    QCoreApplication::processEvents();
    auto* page = w.findChild<QWidget*>(QStringLiteral("frDataEntryContainer"));
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(page->isVisible());
    auto* header = page->findChild<QWidget*>(QStringLiteral("picDataEntryHeader"));
    auto* content = page->findChild<QWidget*>(QStringLiteral("frMaster"));
    auto* left = page->findChild<QFrame*>(QStringLiteral("lnVerticalLine0"));
    auto* bottom = page->findChild<QFrame*>(QStringLiteral("lnHorizontalLine0"));
    auto* right = page->findChild<QFrame*>(QStringLiteral("lnVerticalLineRight0"));
    ASSERT_TRUE(header && content && left && bottom && right);
    // With a central widget 1000 wide the page is 998, the right line stands at x 997, the content
    // is 992 wide and the header 994.
    const int pageWidth = w.centralWidget()->width() - 2;  // 30 twips in a window not maximized
    EXPECT_EQ(page->width(), pageWidth);
    EXPECT_EQ(left->geometry().topLeft(), QPoint(3, 2));
    // For a page 600 high this gives 597: the left line runs from y 2 to there, so it is 595 high,
    // the bottom line lies at 597, and under a header of 40 the content is 556 high.
    const int lower = page->height() - 2 * 2 + 1;
    EXPECT_EQ(left->y() + left->height(), lower);
    EXPECT_EQ(bottom->y(), lower);
    EXPECT_EQ(bottom->x() + bottom->width(), pageWidth);
    EXPECT_EQ(right->x(), pageWidth - 1);
    EXPECT_EQ(right->y(), left->y());
    EXPECT_EQ(right->height(), left->height());
    EXPECT_EQ(content->height(), lower - header->height() - 1);
    EXPECT_EQ(content->width(), pageWidth - 3 - 3);
    EXPECT_EQ(header->width(), content->width() + 2);
  }
  w.resize(1000, 700);
  desktoptest::saveScreenshot(&w, QStringLiteral("mainwindow-settings-frame"));
}

// Names and pictures are held by id, so the largest id, 40, needs 41 places, although the table
// has three rows. The gaps, such as 2, have no picture. A row with id 0 is not found by its name:
// the lookup gives -1, as for the bitmaps below.
TEST_F(MainWindow, TheIconTableIsSizedByTheLargestId) {
  ado::Connection c(inst_.appConnectionString());
  c.Execute(QStringLiteral("DELETE FROM TOVIcon"));
  c.Execute(QStringLiteral("INSERT INTO TOVIcon (Id, Name) VALUES (0, 'none'), (1, 'one'), (40, 'forty')"));
  frmMain w;
  w.load();
  IconStore& icons = IconStore::instance();
  EXPECT_EQ(icons.nameTableSize(), 41);
  EXPECT_EQ(icons.gfuncGetIconIndex(QStringLiteral("forty")), 40);
  EXPECT_EQ(icons.gfuncGetIconIndex(QStringLiteral("none")), -1);
  EXPECT_FALSE(icons.picture(40, true).isNull());
  EXPECT_TRUE(icons.picture(2, true).isNull());
  c.Execute(QStringLiteral("DELETE FROM TOVBitmap"));
  c.Execute(QStringLiteral("INSERT INTO TOVBitmap (Id, Name) VALUES (0, 'zero'), (3, 'three')"));
  // The bitmaps are reloaded directly from the changed rows, without a second window.
  icons.mprocLoadBitmaps(inst_.appConnectionString());
  EXPECT_EQ(icons.bitmapIndex(QStringLiteral("three")), 3);
  EXPECT_EQ(icons.bitmapIndex(QStringLiteral("zero")), -1);
  EXPECT_EQ(icons.bitmap(3).width(), 16);
}

}  // namespace

namespace {

// The shipped rows: every group and program caption is a text of tov in English and Danish,
// every entry class that a program names is registered in tov, and every referenced class row
// holds what the model requires.
TEST(ShippedRows, CaptionsAndEntryClassesResolve) {
  Installation inst;
  ado::Connection c(inst.appConnectionString());
  ado::Recordset groups;
  groups.Open(QStringLiteral("SELECT Name FROM TOVProgramGroup"), c);
  ado::Recordset programs;
  // The outer join keeps programs whose Application matches no object row; their ProgId is null
  // and the registration check passes over them.
  programs.Open(QStringLiteral("SELECT p.Id, p.Caption, o.ProgId FROM TOVProgram p LEFT JOIN TOVObject o ON "
                               "o.SeqNumber = p.Application"),
                c);
  // Without a lower bound an empty result would let the loops below pass with nothing checked.
  ASSERT_GE(programs.RecordCount(), 18);
  // Both recordsets serve both languages, which is why each inner loop starts with MoveFirst(). A
  // caption is stored as the number of a text, and gfuncGetText() throws when the session's
  // language lacks it.
  for (const int language : {0, 5000}) {
    TOV::StateOwner::writer().logOn().LanguageId = static_cast<std::int16_t>(language);
    for (groups.MoveFirst(); !groups.Eof(); groups.MoveNext())
      EXPECT_NO_THROW(GFUNC::gfuncGetText(groups.value(QStringLiteral("Name")).toInt()));
    for (programs.MoveFirst(); !programs.Eof(); programs.MoveNext()) {
      EXPECT_NO_THROW(GFUNC::gfuncGetText(programs.value(QStringLiteral("Caption")).toInt()));
      const com::Variant progId = programs.value(QStringLiteral("ProgId"));
      if (!progId.isNull()) { EXPECT_TRUE(com::isRegistered(progId.toString())) << progId.toString().toStdString(); }
    }
  }
  ado::Recordset nulls;
  nulls.Open(QStringLiteral("SELECT COUNT(*) AS N FROM TOVObject WHERE Id IS NULL OR ProgId IS NULL OR Image IS NULL"), c);
  EXPECT_EQ(nulls.value(QStringLiteral("N")).toInt(), 0);
}

}  // namespace
