// The command-bar layer on real windows (offscreen): the loaders on a small table fixture, the
// band lists, the shortcut texts, the tool-state rules and the balloon tips.
#include <QApplication>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/commandbar/shortcut.h"
#include "Source/Main/commandbar/toolstates.h"
#include "Source/Main/commandbar/tooltip.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"

using desktoptest::Installation;

namespace {

// Six tools and three bands in place of the shipped ones, with one broken row of each kind.
class Loaders : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    ado::Connection c(inst_.appConnectionString());
    // Caption and HelpText hold numbers of texts, not the texts. They are read from the shipped
    // rows before the deletes below, since afterwards there is no row left to take them from.
    const int open = c.ExecuteScalar(QStringLiteral("SELECT Caption FROM TOVTool WHERE Name = 'Open'")).toInt();
    const int find = c.ExecuteScalar(QStringLiteral("SELECT Caption FROM TOVTool WHERE Name = 'Find'")).toInt();
    const int help = c.ExecuteScalar(QStringLiteral("SELECT HelpText FROM TOVTool WHERE Name = 'Find'")).toInt();
    c.Execute(QStringLiteral("DELETE FROM TOVTool"));
    c.Execute(QStringLiteral("DELETE FROM TOVBand"));
    c.Execute(QStringLiteral("DELETE FROM TOVShortCutKey"));
    // One key of each kind: a good one, one switched off by Value 0, and one whose text does not
    // parse.
    c.Execute(QStringLiteral("INSERT INTO TOVShortCutKey (SeqNumber, Name, Value) VALUES (1, 'Ctrl+O', 1), (2, 'F5', 0), (3, 'Ctrl+Ctrl', 1)"));
    // Twelve values are bound. Image, ControlStyle and Default are fixed at 0 and Visible at 1, so
    // a tool found hidden was not hidden by its row.
    const char* insert =
        "INSERT INTO TOVTool (SeqNumber, Name, Caption, HelpText, Category, Image, Width, ControlType, ControlStyle,"
        " RequiredPermission, Enabled, Checked, Visible, \"Default\", ShortCutKey, PopupMenu) VALUES (?, ?, ?, ?, ?, 0, ?, ?, 0, ?, ?, ?, 1, 0, ?, ?)";
    using V = QVariant;
    const V null;
    // The values stand in the order of the placeholders: number, name, caption, help text,
    // category, width, control type, permission, enabled, checked, shortcut key, popup menu.
    // File's last value, 3, is the SeqNumber of the band FileMenu, while StatusBar's 99 has no
    // band and NoCaption's 4999 yields no tool.
    const QList<QVariantList> rows = {
        {1, "Open", open, null, "0", null, 0, 1, 1, 0, 1, null},
        {2, "CurrentView", find, help, "1", null, 2, null, 1, 0, 2, null},
        {3, "Find", find, help, "1", 120, 2, 0, 0, 0, 3, null},
        {4, "Back", open, null, "1", null, 0, 0, 1, 0, null, null},
        {5, "File", open, null, "1", null, 0, 0, 1, 0, null, 3},
        {6, "StatusBar", find, null, "1", null, 1, 0, 1, 1, null, 99},
        {7, "NoCaption", 4999, null, "1", null, 0, 0, 1, 0, null, null},
    };
    for (const QVariantList& r : rows) c.Execute(QLatin1String(insert), ado::Params(r));
    // The priorities differ from the row order on purpose, Standard names a tool that does not
    // exist and has an empty item before Back, and HtmlOnly alone has HTMLFormat 1.
    c.Execute(QStringLiteral("INSERT INTO TOVBand (SeqNumber, Name, Type, Caption, Tools, Priority, HTMLFormat) VALUES"
                             " (1, 'MainMenu', 1, NULL, 'File', 0, 0),"
                             " (2, 'Standard', 0, 2901, 'Open,Missing,Find,,Back', 2, 0),"
                             " (3, 'FileMenu', 2, NULL, 'Open,StatusBar', 1, 0),"
                             " (4, 'HtmlOnly', 0, NULL, '', 1, 1)"));
  }
  // The tests filter these lines further by a part of the message, so a change of the wording in
  // the loaders must be followed there.
  QStringList skipped() const { return inst_.logLines().filter(QStringLiteral("skipped")); }
  Installation inst_;
  QMainWindow window_;
  // The bar is given the address of window_, so it must stay declared after it: members are
  // destroyed in reverse order, and the bar then goes before its window.
  CommandBar bar_{&window_};
};

TEST_F(Loaders, ToolsFollowTheirRows) {
  GPROC::gprocLoadTools(bar_, true, true);
  QAction* open = bar_.tool(QStringLiteral("Open"));
  ASSERT_NE(open, nullptr);
  EXPECT_EQ(open->text(), QStringLiteral("&Open"));
  EXPECT_EQ(open->toolTip(), QStringLiteral("Open"));  // no help text: the caption without "&"
  EXPECT_EQ(open->statusTip(), QStringLiteral("Open"));
  EXPECT_EQ(open->shortcut(), QKeySequence(QStringLiteral("Ctrl+O")));
  EXPECT_EQ(open->data().toInt(), 1);
  EXPECT_EQ(open->property("toolId").toInt(), 1);
  EXPECT_EQ(bar_.listTool(QStringLiteral("CurrentView"))->width(), 200);  // Width Null
  EXPECT_TRUE(bar_.tool(QStringLiteral("CurrentView"))->shortcut().isEmpty());  // Value 0
  EXPECT_EQ(bar_.listTool(QStringLiteral("Find"))->width(), 120);
  EXPECT_FALSE(bar_.tool(QStringLiteral("Find"))->isEnabled());
  EXPECT_TRUE(bar_.tool(QStringLiteral("Find"))->shortcut().isEmpty());  // "Ctrl+Ctrl" does not parse
  EXPECT_FALSE(bar_.tool(QStringLiteral("Back"))->isVisible());
  // StatusBar's row has ControlType 1 and Checked 1, Open's has 0 for both.
  EXPECT_TRUE(bar_.tool(QStringLiteral("StatusBar"))->isCheckable());
  EXPECT_TRUE(bar_.tool(QStringLiteral("StatusBar"))->isChecked());
  EXPECT_FALSE(bar_.tool(QStringLiteral("Open"))->isCheckable());
  EXPECT_EQ(bar_.tool(QStringLiteral("NoCaption")), nullptr);
  // Seven rows less NoCaption. A shortcut that does not parse or an unknown popup menu costs a
  // tool that one part, and the tool itself still loads.
  EXPECT_EQ(bar_.tools().size(), 6);
  const QStringList log = skipped();
  EXPECT_EQ(log.filter(QStringLiteral("tool NoCaption")).size(), 1);
  EXPECT_EQ(log.filter(QStringLiteral("shortcut \"Ctrl+Ctrl\"")).size(), 1);
  EXPECT_EQ(log.filter(QStringLiteral("popup menu of tool StatusBar")).size(), 1);
  // Not as stored: only category 9 disables and 10 hides, and the three stay hidden.
  GPROC::gprocLoadTools(bar_, false, false);
  // Find has Enabled 0 in its row and was disabled after the first load, so being enabled here
  // shows that the stored value was passed over.
  EXPECT_TRUE(bar_.tool(QStringLiteral("Find"))->isEnabled());
  EXPECT_FALSE(bar_.tool(QStringLiteral("Back"))->isVisible());
}

TEST_F(Loaders, BandsTakeTheirToolsUpToTheFirstEmptyItem) {
  GPROC::gprocLoadTools(bar_, true, true);
  GPROC::gprocLoadBands(bar_, false, false);
  // The order is that of Priority 0, 1, 2 and not of the rows. HtmlOnly is absent because the call
  // asked for HTMLFormat 0.
  EXPECT_EQ(bar_.bandNames(), (QStringList{"MainMenu", "FileMenu", "Standard"}));
  CommandBar::Band* standard = bar_.band(QStringLiteral("Standard"));
  ASSERT_NE(standard, nullptr);
  // Of "Open,Missing,Find,,Back" the unknown Missing is passed over and logged, and the empty
  // fourth item ends the list before Back is reached.
  EXPECT_EQ(standard->tools, (QStringList{"Open", "Find"}));
  EXPECT_EQ(standard->caption, QStringLiteral("Menu bar"));  // text 2901
  // A Null caption in the row reads as this text.
  EXPECT_EQ(bar_.band(QStringLiteral("FileMenu"))->caption, QStringLiteral("<Empty>"));
  // File stands in MainMenu, which comes before FileMenu in the order of loading, so its menu has
  // to be joined to it even though the band it opens is made later.
  EXPECT_EQ(bar_.tool(QStringLiteral("File"))->menu(), bar_.band(QStringLiteral("FileMenu"))->menu.data());
  EXPECT_EQ(skipped().filter(QStringLiteral("tool Missing of band Standard")).size(), 1);
  // Tool and menu bands start hidden and wait for one of the show calls; a popup band counts as
  // visible from the start.
  EXPECT_FALSE(bar_.isBandVisible(QStringLiteral("Standard")));
  EXPECT_FALSE(bar_.isBandVisible(QStringLiteral("MainMenu")));
  EXPECT_TRUE(bar_.isBandVisible(QStringLiteral("FileMenu")));
  GPROC::gprocLoadBands(bar_, true, true);  // again: every band exists already but the HTML one
  EXPECT_NE(bar_.band(QStringLiteral("HtmlOnly")), nullptr);
}

TEST_F(Loaders, BandListsShowBandsUpToTheFirstEmptyItem) {
  GPROC::gprocLoadTools(bar_, true, true);
  GPROC::gprocLoadBands(bar_, false, false);
  // A widget reports itself visible only while its window is shown too, so the checks of isVisible
  // below need this.
  window_.show();
  // The items are "x", "2", an empty one and "1". The first is logged as no number, the second
  // shows Standard, and the third ends the list.
  GPROC::gprocShowToolbarBands(bar_, QStringLiteral("x-2--1"), true, false, false);
  GPROC::gprocShowMenuBands(bar_, QStringLiteral("1"), true, false, false);
  bar_.recalcLayout();
  EXPECT_TRUE(bar_.band(QStringLiteral("Standard"))->toolBar->isVisible());
  // The row's Priority 2 plus 1.
  EXPECT_EQ(bar_.band(QStringLiteral("Standard"))->priority, 3);
  EXPECT_TRUE(bar_.band(QStringLiteral("MainMenu"))->menuBar->isVisible());
  EXPECT_EQ(skipped().filter(QStringLiteral("band number \"x\"")).size(), 1);
  // A band of the other HTMLFormat, or a number without a row, changes nothing.
  GPROC::gprocShowToolbarBands(bar_, QStringLiteral("4-77"), true, false, false);
  // Standard is still shown at this point, so its hiding comes from this call and not from the
  // list before it.
  GPROC::gprocShowToolbarBands(bar_, QStringLiteral("2"), false, false, false);
  EXPECT_FALSE(bar_.band(QStringLiteral("Standard"))->toolBar->isVisible());
}

// Every bar of the process is made from one reading of the tables while they stay as they are:
// a bar loaded after a change of a row, or of the language, shows the change.
TEST_F(Loaders, ABarLoadedAgainFollowsTheTablesAndTheLanguage) {
  // The first bar is loaded before any change, so that the tables have already been read once in
  // this test. Otherwise the second bar would follow the new rows even if an earlier reading were
  // wrongly kept.
  GPROC::gprocLoadTools(bar_, true, true);
  GPROC::gprocLoadBands(bar_, false, false);
  ado::Connection c(inst_.appConnectionString());
  c.Execute(QStringLiteral("UPDATE TOVTool SET Enabled = 0 WHERE Name = 'Open'"));
  c.Execute(QStringLiteral("UPDATE TOVBand SET Tools = 'Find' WHERE Name = 'Standard'"));
  // The language is switched after the first load as well, for the texts are to follow it just as
  // the rows are followed.
  TOV::StateOwner::writer().logOn().LanguageId = 0;  // Danish
  QMainWindow window;
  CommandBar second(&window);
  GPROC::gprocLoadTools(second, true, true);
  GPROC::gprocLoadBands(second, false, false);
  // A loaded bar is not tied to the tables: the first one keeps its old state and text until it is
  // loaded again.
  EXPECT_TRUE(bar_.tool(QStringLiteral("Open"))->isEnabled());
  EXPECT_FALSE(second.tool(QStringLiteral("Open"))->isEnabled());
  EXPECT_EQ(second.band(QStringLiteral("Standard"))->tools, QStringList{"Find"});
  // The expected text is looked up after the switch, so it comes in the new language without being
  // written out here.
  const QString danish =
      GFUNC::gfuncGetText(c.ExecuteScalar(QStringLiteral("SELECT Caption FROM TOVTool WHERE Name = 'Open'")).toInt());
  // Without this check the next one would also pass if both languages had the same text and the
  // switch were ignored.
  EXPECT_NE(danish, QStringLiteral("&Open"));
  EXPECT_EQ(second.tool(QStringLiteral("Open"))->text(), danish);
  EXPECT_EQ(bar_.tool(QStringLiteral("Open"))->text(), QStringLiteral("&Open"));
}

// The window's menu of tool bands as a right-click on a shown band opens it: its entries, and
// with `choose` that entry chosen (false when there is none).
QStringList bandsMenuEntries(QMainWindow& w, QToolBar* over, const QString& choose = {}, bool* chosen = nullptr) {
  // The geometry is in the parent's coordinates. The event needs the point in the bar's own and in
  // the screen's, and the mapping through the window is right only while the bar is docked
  // directly in it.
  const QPoint at = over->geometry().center();
  QContextMenuEvent click(QContextMenuEvent::Mouse, over->mapFromParent(at), w.mapToGlobal(at));
  QApplication::sendEvent(over, &click);
  // The window's menu must be open by the time sendEvent returns. No active popup means that the
  // click opened none, and the list is then empty.
  auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
  if (!menu) return {};
  QStringList entries;
  for (QAction* a : menu->actions()) {
    if (a->isSeparator()) continue;
    entries << a->text();
    // The loop goes on after the trigger, so the returned entries are complete also when one was
    // chosen. A null `chosen` asks for the list alone.
    if (chosen && a->text() == choose) {
      a->trigger();
      *chosen = true;
    }
  }
  // A menu left open would remain the active popup and could be taken for the result of the next
  // click.
  menu->close();
  return entries;
}

// False covers both a menu without the entry and no menu at all, since bandsMenuEntries leaves the
// flag untouched in either case.
bool bandsMenuEntry(QMainWindow& w, QToolBar* over, const QString& entry) {
  bool chosen = false;
  bandsMenuEntries(w, over, entry, &chosen);
  return chosen;
}

// A tool band makes its buttons as it is first shown, by the bar or by the window's own menu of
// bands; there a tool that opens a band is a split button, and a tool appended later is a button.
TEST(ToolBands, ButtonsComeWithTheFirstShow) {
  QMainWindow w;
  CommandBar bar(&w);
  QAction* save = bar.addTool(1, QStringLiteral("Save"));
  QAction* file = bar.addTool(2, QStringLiteral("File"));
  // The property names the band that the tool opens. It may be set before that band exists, as
  // here, because FileMenu is added only further down.
  file->setProperty("subBand", QStringLiteral("FileMenu"));
  bar.addBand(QStringLiteral("Standard"), CommandBar::ToolBand, QStringLiteral("Standard"));
  bar.addBand(QStringLiteral("Other"), CommandBar::ToolBand, QStringLiteral("Other"));
  bar.appendTool(QStringLiteral("Standard"), QStringLiteral("Save"));
  bar.appendTool(QStringLiteral("Standard"), QStringLiteral("File"));
  // Save is one action shared by three bands, so its button has to be asked for from each tool bar
  // by the action.
  bar.appendTool(QStringLiteral("Other"), QStringLiteral("Save"));
  bar.addBand(QStringLiteral("FileMenu"), CommandBar::PopupBand, QStringLiteral("File"));
  bar.appendTool(QStringLiteral("FileMenu"), QStringLiteral("Save"));
  w.show();
  bar.setBandVisible(QStringLiteral("Standard"), true);
  bar.recalcLayout();
  QToolBar* standard = bar.band(QStringLiteral("Standard"))->toolBar;
  // The split button is there once the band is shown, and its arrow opens the popup band found
  // through the tool's subBand.
  auto* split = qobject_cast<QToolButton*>(standard->widgetForAction(file));
  ASSERT_NE(split, nullptr);
  EXPECT_EQ(split->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_EQ(file->menu(), bar.band(QStringLiteral("FileMenu"))->menu.data());
  QApplication::processEvents();  // the band lays its buttons out
  ASSERT_NE(standard->widgetForAction(save), nullptr);
  EXPECT_TRUE(standard->widgetForAction(save)->isVisible());
  // Standard has already made its buttons by now, so a tool appended from here on has to get its
  // button at once and not at a first show.
  bar.addTool(3, QStringLiteral("Print"));
  bar.appendTool(QStringLiteral("Standard"), QStringLiteral("Print"));
  EXPECT_NE(standard->widgetForAction(bar.tool(QStringLiteral("Print"))), nullptr);
  // Other is shown without setBandVisible, through the window's own menu, and must have its
  // buttons filled in that way too.
  ASSERT_TRUE(bandsMenuEntry(w, standard, QStringLiteral("Other")));
  QToolBar* other = bar.band(QStringLiteral("Other"))->toolBar;
  // The pointer is tested first so that a band without its tool bar fails the test instead of
  // crashing it.
  ASSERT_TRUE(other && other->isVisible());
  QApplication::processEvents();
  ASSERT_NE(other->widgetForAction(save), nullptr);
  EXPECT_TRUE(other->widgetForAction(save)->isVisible());
}

// Two tools of one caption in a popup show as one entry while it is open: the enabled one (the
// first when none is), whichever way it opens; closed, both are as their states left them.
TEST(ToolBands, APopupShowsOneEntryPerCaption) {
  QMainWindow w;
  CommandBar bar(&w);
  bar.addBand(QStringLiteral("NewMenu"), CommandBar::PopupBand, QStringLiteral("New"));
  struct Tool {
    const char* name;
    const char* caption;
    bool enabled;
  };
  // The first pair has its enabled tool second, so the second is expected to win. The next pair is
  // disabled throughout, so the first stands for both. The last caption has no twin and stays as
  // it is.
  const Tool tools[] = {{"NewFolder", "New &folder", false}, {"NewDocumentFolder", "New &folder", true},
                        {"AddUser", "Add &user...", false}, {"AddUserToHandbook", "Add &user...", false},
                        {"NewDocument", "New &document", true}};
  int id = 0;
  for (const Tool& t : tools) {
    QAction* a = bar.addTool(++id, QLatin1String(t.name));
    a->setText(QLatin1String(t.caption));
    a->setEnabled(t.enabled);
    bar.appendTool(QStringLiteral("NewMenu"), QLatin1String(t.name));
  }
  QMenu* menu = bar.band(QStringLiteral("NewMenu"))->menu;
  // Names are collected and not captions, since the captions alone could not tell which tool of a
  // pair is shown.
  auto shown = [&] {
    QStringList out;
    for (QAction* a : menu->actions())
      if (a->isVisible()) out << a->objectName();
    return out;
  };
  const QStringList one{QStringLiteral("NewDocumentFolder"), QStringLiteral("AddUser"), QStringLiteral("NewDocument")};
  QStringList opened;
  // exec runs an event loop of its own and returns only when the menu closes. The timer fires
  // inside that loop, notes what is shown and closes the menu; without the close the test would
  // never go on.
  QTimer::singleShot(0, menu, [&] {
    opened = shown();
    menu->close();
  });
  menu->exec(QPoint(10, 10));
  EXPECT_EQ(opened, one);
  // All five tools are visible again after closing, so the hiding lasts no longer than the menu is
  // open.
  EXPECT_EQ(shown().size(), 5);
  // Cleared so that the result of the first opening cannot pass for that of the second.
  opened.clear();
  QTimer::singleShot(0, menu, [&] {
    opened = shown();
    menu->close();
  });
  // The same check through the bar's own call. It too has to wait until the menu closes, as the
  // result is read right after it.
  bar.showPopup(QStringLiteral("NewMenu"), QPoint(10, 10));
  EXPECT_EQ(opened, one);
  EXPECT_EQ(shown().size(), 5);
}

// The window's menu of tool bands offers every band in the bands' order, the ones never shown
// too; one shown from there stands where it stood when every band was made with the bar.
TEST(ToolBands, TheMenuOfBandsOffersEveryBandInItsOrder) {
  QMainWindow w;
  // The window is wide enough for small bands to stand side by side, which the comparison of
  // positions at the end relies on.
  w.resize(600, 300);
  CommandBar bar(&w);
  bar.addTool(1, QStringLiteral("Save"))->setText(QStringLiteral("Save"));
  for (const char* name : {"First", "Shown", "Last"}) {
    bar.addBand(QLatin1String(name), CommandBar::ToolBand, QLatin1String(name));
    bar.appendTool(QLatin1String(name), QStringLiteral("Save"));
  }
  // A menu band added among the others must not appear in the window's menu of tool bands.
  bar.addBand(QStringLiteral("Menu"), CommandBar::MenuBand, QStringLiteral("Menu"));
  bar.appendTool(QStringLiteral("Menu"), QStringLiteral("Save"));
  w.show();
  // Of the three tool bands only the middle one is shown, which leaves one never shown on either
  // side of it.
  bar.setBandVisible(QStringLiteral("Shown"), true);
  bar.recalcLayout();
  QToolBar* shown = bar.band(QStringLiteral("Shown"))->toolBar;
  ASSERT_TRUE(shown && shown->isVisible());
  EXPECT_EQ(bandsMenuEntries(w, shown), (QStringList{QStringLiteral("First"), QStringLiteral("Shown"), QStringLiteral("Last")}));
  ASSERT_TRUE(bandsMenuEntry(w, shown, QStringLiteral("First")));
  QApplication::processEvents();
  QToolBar* first = bar.band(QStringLiteral("First"))->toolBar;
  ASSERT_TRUE(first && first->isVisible());
  // First is shown after Shown and still stands to its left in the same row, so the place follows
  // the order in which the bands were added and not that in which they were shown.
  EXPECT_EQ(first->y(), shown->y());
  EXPECT_LT(first->x(), shown->x());
  // A menu bar shown later has the tools appended before.
  bar.setBandVisible(QStringLiteral("Menu"), true);
  QMenuBar* menu = bar.band(QStringLiteral("Menu"))->menuBar;
  ASSERT_TRUE(menu && menu->isVisible());
  // Save was appended while the menu band was still hidden, and is expected in it exactly once.
  EXPECT_EQ(menu->actions(), QList<QAction*>{bar.tool(QStringLiteral("Save"))});
}

TEST(CheckMarks, FollowTheViewKind) {
  QMainWindow w;
  CommandBar bar(&w);
  // The ids run from 1 to 6, taken from the number of tools already in the bar.
  for (const char* name : {"CardView", "TableView", "LargeIcons", "SmallIcons", "List", "Details"})
    bar.addTool(static_cast<int>(bar.tools().size()) + 1, QLatin1String(name), 1)->setCheckable(true);
  GPROC::gprocSetCardView(bar, 1);
  EXPECT_TRUE(bar.tool(QStringLiteral("CardView"))->isChecked());
  EXPECT_FALSE(bar.tool(QStringLiteral("TableView"))->isChecked());
  GPROC::gprocSetCardView(bar, 4);  // another kind: the marks stay
  EXPECT_TRUE(bar.tool(QStringLiteral("CardView"))->isChecked());
  // Style 2 marks List, and the unknown style 4 after it must neither clear that mark nor set
  // another.
  GPROC::gprocSetListViewStyle(bar, 2);
  GPROC::gprocSetListViewStyle(bar, 4);
  EXPECT_TRUE(bar.tool(QStringLiteral("List"))->isChecked());
  EXPECT_FALSE(bar.tool(QStringLiteral("Details"))->isChecked());
}

TEST(ShortcutKeys, KeyTextsParse) {
  // The refused texts each break another rule: a modifier twice, no key after the "+", an unknown
  // modifier, an empty text, a function key past F24, and a key name of two letters.
  const struct {
    const char* text;
    const char* expected;  // empty: no key
  } cases[] = {{"Ctrl+S", "Ctrl+S"}, {"F5", "F5"}, {"Shift+Del", "Shift+Del"}, {"Alt+Enter", "Alt+Return"},
               {"ctrl+shift+f", "Ctrl+Shift+F"}, {"Ctrl+Ctrl", ""}, {"Ctrl+", ""}, {"Hyper+X", ""}, {"", ""},
               {"F25", ""}, {"Ctrl+AB", ""}};
  for (const auto& c : cases) {
    const auto key = parseShortcutKey(QLatin1String(c.text));
    if (!*c.expected) {
      EXPECT_FALSE(key.has_value()) << c.text;
      continue;
    }
    ASSERT_TRUE(key.has_value()) << c.text;
    // The key is compared in Qt's own spelling, which is why "Alt+Enter" comes back as
    // "Alt+Return" and lower case letters as capitals.
    EXPECT_EQ(key->toString(), QLatin1String(c.expected)) << c.text;
  }
}

// One row per rule: the tool, the context, and the state it ends in.
TEST(ToolStates, EachRuleOnce) {
  struct Folder {
    // False leaves the context without a folder function, which the rules tell apart from a folder
    // whose properties are all off.
    bool present = false;
    int folderType = 0, parent = 0;
    // A QVariant and not an int, so that a row can also stand for a Null number.
    QVariant seqNumber = 1;
    bool showInViewer = false, registrationEnabled = false, approval = false, newRegistration = false,
         newFolder = false, historic = false, newDocument = false, newDocumentFolder = false;
  };
  // The last two members are the expected state; those before them describe the tool and its
  // context.
  struct Case {
    const char* what;
    const char* name;
    const char* category;
    int tag;
    const char* list;
    int level;
    bool admin, several, allObjects, advanced;
    Folder f;
    bool enabled, visible;
  };
  // A folder of type 1 below parent 5, shown, with approval on and registration off: Approve and
  // Enable are expected on for it, and Disable off. `hidden` differs from it in not being shown,
  // `root` also in having no parent.
  Folder reg{true, 1, 5};
  reg.showInViewer = true;
  reg.approval = true;
  Folder hidden{true, 1, 5};
  Folder root{true, 1, 0};
  Folder docs{true, 0, 5};
  docs.newDocument = true;
  // SeqNumber 2 is what the rows for category 14 test: NewIntField is visible for it and
  // NewDateField is not, and with a Null number NewIntField is hidden too.
  Folder ints{true, 0, 0, 2};
  Folder nullSeq{true, 0, 0, QVariant()};
  // The tool has number 1 in each row, so the list "1" names it and "2,3" does not. In "2,,1" the
  // empty item ends the list before the 1, while in "x,1.0" the "x" is passed over and "1.0"
  // counts as 1. An unlisted tool of category 0 is disabled but stays visible; one of category 7
  // is hidden. Tag 3 needs level 3, whereas tag 6 asks for an administrator whatever the level.
  const Case cases[] = {
      {"category 1 always on", "About", "1", 0, "", 0, false, true, false, false, {}, true, true},
      {"category 1 keeps an admin-only tag", "Admin", "1", 6, "", 5, false, false, false, false, {}, false, true},
      {"category 2 always off", "Undo", "2", 0, "1", 5, true, false, false, false, {}, false, true},
      {"category 6 off with several", "Single", "6", 0, "", 5, false, true, false, false, {}, false, true},
      {"category 6 on alone", "Single", "6", 0, "", 5, false, false, false, false, {}, true, true},
      {"unlisted category 0", "Open", "0", 0, "2,3", 5, false, false, false, false, {}, false, true},
      {"unlisted category 7 hidden", "Seven", "7", 0, "", 5, false, false, false, false, {}, false, false},
      {"listed category 7 shown", "Seven", "7", 0, "1", 5, false, false, false, false, {}, true, true},
      {"listed after an empty item", "Open", "0", 0, "2,,1", 5, false, false, false, false, {}, false, true},
      {"listed as a number", "Open", " 0", 0, "x,1.0", 5, false, false, false, false, {}, true, true},
      {"tag 3 at level 2", "Edit", "0", 3, "1", 2, false, false, false, false, {}, false, true},
      {"tag 3 at level 3", "Edit", "0", 3, "1", 3, false, false, false, false, {}, true, true},
      {"tag 6 for an administrator", "Admin", "0", 6, "1", 0, true, false, false, false, {}, true, true},
      {"tag 6 for anyone else", "Admin", "0", 6, "1", 5, false, false, false, false, {}, false, true},
      {"category 3 kept with several", "Mark", "3", 5, "1", 1, false, true, false, false, {}, true, true},
      {"category 0 off with several", "Open", "0", 0, "1", 5, false, true, false, false, {}, false, true},
      {"Approve keeps its state with several", "Approve", "0", 0, "1", 5, false, true, false, false, {}, true, true},
      {"category 11 needs advanced approval", "Adv", "11", 0, "1", 5, false, false, false, false, {}, false, true},
      {"category 11 with advanced approval", "Adv", "11", 6, "1", 0, false, false, false, true, {}, true, true},
      {"category 15 follows all objects", "All", "15", 0, "1", 5, false, false, true, false, {}, true, true},
      {"category 15 without all objects", "All", "15", 0, "1", 5, false, false, false, false, {}, false, true},
      {"12 SendToApproval off without advanced approval", "SendToApproval", "12", 0, "1", 5, false, false, false, false, {}, false, true},
      {"12 Approve by the folder", "Approve", "12", 0, "1", 5, false, false, false, false, reg, true, true},
      {"12 Enable in a shown registration sub-folder", "Enable", "12", 0, "1", 5, false, false, false, false, reg, true, true},
      {"12 Disable of a disabled folder", "Disable", "12", 0, "1", 5, false, false, false, false, reg, false, true},
      {"12 ShowInViewer in a root", "ShowInViewer", "12", 0, "1", 5, false, false, false, false, root, false, true},
      {"12 ShowInViewer of a hidden folder for an editor", "ShowInViewer", "12", 3, "1", 3, false, false, false, false, hidden, true, true},
      {"12 ShowInViewer of a hidden folder for a reader", "ShowInViewer", "12", 3, "1", 1, false, false, false, false, hidden, false, true},
      {"12 Enable for a reader", "Enable", "12", 3, "1", 1, false, false, false, false, reg, false, true},
      {"12 ExportReg in a document folder", "ExportReg", "12", 0, "1", 5, false, false, false, false, docs, false, true},
      {"12 another name hidden by the folder", "NewRegistrationFolder", "12", 0, "1", 5, false, false, false, false, reg, false, false},
      {"12 without a folder keeps step 4", "NewRegistrationFolder", "12", 0, "1", 5, false, false, false, false, {}, true, true},
      {"13 NewDocument by the folder", "NewDocument", "13", 0, "1", 5, false, false, false, false, docs, true, true},
      {"13 NewDocumentFolder by the folder", "NewDocumentFolder", "13", 0, "1", 5, false, false, false, false, docs, false, false},
      {"13 NewDocument shown to a reader, not enabled", "NewDocument", "13", 2, "1", 1, false, false, false, false, docs, false, true},
      {"14 the folder's field type", "NewIntField", "14", 0, "1", 5, false, false, false, false, ints, true, true},
      {"14 another field type", "NewDateField", "14", 0, "1", 5, false, false, false, false, ints, true, false},
      {"14 a Null SeqNumber", "NewIntField", "14", 0, "1", 5, false, false, false, false, nullSeq, true, false},
      {"category 4 untouched", "Four", "4", 0, "", 0, false, false, false, false, {}, true, true},
      {"no category reads as 0", "Plain", "", 0, "", 5, false, false, false, false, {}, false, true},
  };
  for (const Case& c : cases) {
    // The tool starts enabled and visible, so an expected false shows a rule at work and an
    // expected true shows that none switched it off.
    ToolInfo t{1, QLatin1String(c.name), QLatin1String(c.category), c.tag, true, true};
    // The empty last member is the folder function, which is filled in below only for rows that
    // have a folder.
    ToolContext ctx{QLatin1String(c.list), c.several, c.level, c.admin, c.allObjects, c.advanced, {}};
    const Folder f = c.f;
    if (f.present) {
      // The return type is spelled out because the branches give int, bool and QVariant, from
      // which a lambda cannot deduce one type.
      ctx.folder = [f](const QString& n) -> QVariant {
        if (n == u"FolderType") return f.folderType;
        if (n == u"Folder") return f.parent;
        if (n == u"SeqNumber") return f.seqNumber;
        if (n == u"ShowInViewer") return f.showInViewer;
        if (n == u"RegistrationEnabled") return f.registrationEnabled;
        if (n == u"RegistrationApprovalEnabled") return f.approval;
        if (n == u"NewRegistrationEnabled") return f.newRegistration;
        if (n == u"NewRegistrationFolderEnabled") return f.newFolder;
        if (n == u"SendToHistoricFolderEnabled") return f.historic;
        if (n == u"NewDocumentEnabled") return f.newDocument;
        if (n == u"NewDocumentFolderEnabled") return f.newDocumentFolder;
        // A rule that asks for a property not listed above fails the test by name, so a new
        // property has to be added to Folder and to this function.
        ADD_FAILURE() << "unexpected property " << n.toStdString();
        return {};
      };
    }
    const ToolInfo s = toolState(t, ctx);
    // Each message names its row, and as these are EXPECT checks the remaining rows still run
    // after a failure.
    EXPECT_EQ(s.enabled, c.enabled) << c.what;
    EXPECT_EQ(s.visible, c.visible) << c.what;
  }
  // A category is read as a leading number and rounded: the letters after 12 are dropped, and 2.6
  // becomes 3.
  EXPECT_EQ(toolCategory(QStringLiteral("12abc")), 12);
  EXPECT_EQ(toolCategory(QStringLiteral("2.6")), 3);
}

TEST(ToolStates, ALockedToolStaysDisabled) {
  QMainWindow w;
  CommandBar bar(&w);
  QAction* t = bar.addTool(1, QStringLiteral("Later"));
  // Category 1 is otherwise on even for an empty list, so the disabled state checked below can
  // come only from the lock.
  t->setProperty("category", QStringLiteral("1"));
  bar.lockDisabled(QStringLiteral("Later"));
  GPROC::gprocSetToolStates(QString(), false, bar, 5, nullptr, false);
  EXPECT_FALSE(t->isEnabled());
  // The name is already in the bar, and adding it again is refused with an error rather than
  // replacing the locked tool.
  EXPECT_THROW(bar.addTool(2, QStringLiteral("Later")), com::Error);
}

// A tool that opens a band shows disabled while the band offers nothing to click, a menu of
// such menus too; a band filled when it opens, and a menu bar's titles, keep their state.
TEST(ToolStates, ToolsThatOpenBandsOfferingNothingAreDisabled) {
  QMainWindow w;
  CommandBar bar(&w);
  // The openers need no level of their own: only what their band offers makes them usable.
  const auto tool = [&](int id, const char* name, const char* category, int level) {
    QAction* t = bar.addTool(id, QLatin1String(name));
    t->setProperty("category", QLatin1String(category));
    t->setProperty("requiredPermission", level);
    return t;
  };
  // The one tool with something to click, and the only one that needs a level. The states of New
  // and More hang on it.
  QAction* item = tool(1, "NewObject", "0", 2);
  QAction* opener = tool(2, "New", "1", 0);
  QAction* outer = tool(3, "More", "1", 0);
  QAction* filledLater = tool(4, "Templates", "1", 0);
  QAction* title = tool(5, "File", "1", 0);
  bar.addBand(QStringLiteral("NewMenu"), CommandBar::PopupBand, {});
  bar.appendTool(QStringLiteral("NewMenu"), QStringLiteral("NewObject"));
  bar.addBand(QStringLiteral("MoreMenu"), CommandBar::PopupBand, {});
  // MoreMenu holds nothing but New, which opens NewMenu in its turn, so More depends on NewObject
  // over two steps.
  bar.appendTool(QStringLiteral("MoreMenu"), QStringLiteral("New"));
  // This band gets no tools at all. That marks it as one filled on opening, and its opener must
  // not be disabled for being empty.
  bar.addBand(QStringLiteral("TemplateMenu"), CommandBar::PopupBand, {});
  bar.addBand(QStringLiteral("MenuBar"), CommandBar::MenuBand, {});
  bar.appendTool(QStringLiteral("MenuBar"), QStringLiteral("File"));
  opener->setProperty("subBand", QStringLiteral("NewMenu"));
  outer->setProperty("subBand", QStringLiteral("MoreMenu"));
  filledLater->setProperty("subBand", QStringLiteral("TemplateMenu"));
  // File opens the same band as More. It differs by standing in a menu band, which makes it a
  // title that stays enabled.
  title->setProperty("subBand", QStringLiteral("MoreMenu"));
  // Level 2 meets NewObject's requirement and level 1 does not. Coming second, level 1 also checks
  // that openers enabled by the first pass are disabled again.
  for (const int level : {2, 1}) {
    SCOPED_TRACE(level);
    GPROC::gprocSetToolStates(QStringLiteral("1"), false, bar, level, nullptr, false);
    EXPECT_EQ(item->isEnabled(), level == 2);
    EXPECT_EQ(opener->isEnabled(), level == 2);
    // At level 1 NewObject is off, so NewMenu offers nothing and New is off, so MoreMenu offers
    // nothing and More is off.
    EXPECT_EQ(outer->isEnabled(), level == 2);
    EXPECT_TRUE(filledLater->isEnabled());
    EXPECT_TRUE(title->isEnabled());
  }
}

// A module's entry object as far as the view list reads it.
class FakeView : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString Caption MEMBER caption)
 public:
  QString caption;
};

class FakeViews : public QObject {
  Q_OBJECT
  Q_PROPERTY(int Count READ count)
 public:
  int count() const { return static_cast<int>(views.size()); }
  // Items are numbered from 1, so Item(1) is the first element of the vector. A number out of
  // range makes at() throw.
  Q_INVOKABLE QVariant Item(int i) { return com::fromObject(views.at(static_cast<size_t>(i - 1)).get()); }
  // The vector owns the views and Item hands out plain pointers to them, so it must outlive every
  // use of those items.
  std::vector<std::unique_ptr<FakeView>> views;
};

class FakeApplication : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE QVariant Views() { return com::fromObject(&views); }
  FakeViews views;
};

TEST(ViewList, CaptionsOfTheModulesViews) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  QMainWindow w;
  CommandBar bar(&w);
  bar.addTool(1, QStringLiteral("CurrentView"), 2);
  FakeApplication app;
  // "396" is the number of a text and is expected as that text, "Ready". The other two are no
  // numbers and are shown as they are.
  for (const char* caption : {"396", "Mine", "Theirs"}) {
    app.views.views.push_back(std::make_unique<FakeView>());
    app.views.views.back()->caption = QLatin1String(caption);
  }
  GPROC::gprocPopulateViewList(bar, &app, 0);
  EXPECT_EQ(bar.listTool(QStringLiteral("CurrentView"))->items(), (QStringList{"Ready", "Mine", "Theirs"}));
  // Filling the list chooses none of its entries.
  EXPECT_EQ(bar.listTool(QStringLiteral("CurrentView"))->listIndex(), -1);
  // With 1 as the last argument just the first caption is left. The three entries from before are
  // gone, so the list is emptied before it is filled.
  GPROC::gprocPopulateViewList(bar, &app, 1);
  EXPECT_EQ(bar.listTool(QStringLiteral("CurrentView"))->items(), QStringList{"Ready"});
  GPROC::gprocPopulateViewList(bar, nullptr, 0);  // no module: the list stays
  EXPECT_EQ(bar.listTool(QStringLiteral("CurrentView"))->items(), QStringList{"Ready"});
}

TEST(BalloonTips, ToolBandsLeaveTheirTipsToTheBalloons) {
  QMainWindow w;
  CommandBar bar(&w);
  QAction* save = bar.addTool(1, QStringLiteral("Save"));
  save->setToolTip(QStringLiteral("Saves"));
  bar.addBand(QStringLiteral("Standard"), CommandBar::ToolBand, QStringLiteral("Standard"));
  bar.appendTool(QStringLiteral("Standard"), QStringLiteral("Save"));
  bar.setBandVisible(QStringLiteral("Standard"), true);  // a band makes its buttons as it is first shown
  // The action has a button only once the band was shown. Before that widgetForAction would give
  // null, although the window itself need not be open.
  QWidget* button = bar.band(QStringLiteral("Standard"))->toolBar->widgetForAction(save);
  ASSERT_NE(button, nullptr);
  QHelpEvent tip(QEvent::ToolTip, QPoint(2, 2), button->mapToGlobal(QPoint(2, 2)));
  EXPECT_TRUE(QCoreApplication::sendEvent(button, &tip));  // taken by the bar
}

// The kept tips are numbered from 1, entry 1 empty; a control's second tip updates its first
// one and is not kept.
TEST(BalloonTips, OneTipPerControlAndOnePerTool) {
  EXPECT_EQ(GPROC::ToolTips().Item(1), nullptr);
  // The kept tips belong to the process and not to this test, so the counts below are relative to
  // what is already there.
  const int before = GPROC::ToolTips().Count();
  ASSERT_GE(before, 1);
  QWidget parent;
  // The labels are owned by `parent` and deleted with it, hence no delete here.
  auto* button = new QLabel(QStringLiteral("x"), &parent);
  auto* other = new QLabel(QStringLiteral("y"), &parent);
  GPROC::gprocAddToolTip(button, QStringLiteral("&First"), QStringLiteral("one"), ToolTip::Information);
  GPROC::gprocAddToolTip(button, QStringLiteral("&Second"), QStringLiteral("two"), ToolTip::Information);
  GPROC::gprocAddToolTip(other, QStringLiteral("Other"), QStringLiteral("three"), ToolTip::Warning);
  // Three calls but two controls: the second call for `button` changed its tip and added none.
  ASSERT_EQ(GPROC::ToolTips().Count(), before + 2);
  ToolTip* tip = GPROC::gfuncRegisteredToolTip(button);
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(GPROC::ToolTips().Item(before + 1), tip);
  EXPECT_EQ(GPROC::ToolTips().Item(before + 2)->parentWidget(), other);
  // A number past the end gives null, as the empty entry 1 does.
  EXPECT_EQ(GPROC::ToolTips().Item(before + 3), nullptr);
  // The later title and text have replaced the first ones, and the "&" of the caption is dropped.
  EXPECT_EQ(tip->title(), QStringLiteral("Second"));
  EXPECT_EQ(tip->tipText(), QStringLiteral("two"));
  EXPECT_EQ(tip->DelayTime, 300);
  EXPECT_EQ(tip->VisibleTime, 5000);
  // A tip handed in for a control that has one is dropped: its text goes to the kept one.
  auto extra = GPROC::gfuncNewBalloonToolTip(ToolTip::Information);
  extra->Create(other);
  // Here the text comes before the title, the other way round from gprocAddToolTip. The tip is
  // handed over by the move, so `extra` must not be used afterwards.
  GPROC::gprocRegisterToolTip(std::move(extra), other, QStringLiteral("four"), QStringLiteral("&Four"));
  EXPECT_EQ(GPROC::ToolTips().Count(), before + 2);
  EXPECT_EQ(GPROC::gfuncRegisteredToolTip(other)->tipText(), QStringLiteral("four"));
  EXPECT_EQ(GPROC::gfuncRegisteredToolTip(other)->title(), QStringLiteral("Four"));

  QMainWindow w;
  CommandBar bar(&w);
  QAction* save = bar.addTool(1, QStringLiteral("Save"));
  // The balloon's title comes from this property without its "&", and its text from the status tip
  // with the shortcut added in brackets.
  save->setProperty("caption", QStringLiteral("&Save"));
  save->setStatusTip(QStringLiteral("Saves"));
  save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  QAction* menu = bar.addTool(2, QStringLiteral("File"));
  menu->setProperty("subBand", QStringLiteral("FileMenu"));
  auto balloon = GPROC::gfuncNewBalloonToolTip(ToolTip::Information);
  // A tool that opens a band gets no balloon, so the tip still has no window after this call.
  GPROC::gprocShowToolToolTip(menu, balloon.get());
  EXPECT_EQ(balloon->window(), nullptr);
  GPROC::gprocShowToolToolTip(save, balloon.get());
  ASSERT_NE(balloon->window(), nullptr);
  EXPECT_EQ(balloon->title(), QStringLiteral("Save"));
  EXPECT_EQ(balloon->tipText(), QStringLiteral("Saves (Ctrl+S)"));
  // Kept to compare addresses: asking again for the same tool must leave the window standing and
  // not make a new one.
  QWidget* first = balloon->window();
  GPROC::gprocShowToolToolTip(save, balloon.get());  // the same tool again: the same tip
  EXPECT_EQ(balloon->window(), first);
  // Destroy takes away the window alone; the balloon object lives on in its pointer and can still
  // be asked.
  balloon->Destroy();
  EXPECT_EQ(balloon->window(), nullptr);
}

}  // namespace

#include "commandbar_tests.moc"
