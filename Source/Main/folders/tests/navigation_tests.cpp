// The folder panel on an installation whose administrators' group reads one draft-document
// folder and may not see another: what the tree shows, the settings pages, folder tool tips,
// the favourites and their dialog, the folder drops and a refused rename.
#include <QAbstractButton>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <QUrl>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/obj.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/folders/frmallfoldersview.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/folders/noderules.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

using desktoptest::Installation;

namespace {

// Sequence numbers of the document folders that SetUp writes. The tests also spell them out inside
// node keys: kRead is the 10 of "KEY17,1,10", so a new value here must be carried into those
// strings.
constexpr std::int32_t kRead = 10, kHidden = 11, kBelowHidden = 12;
// Folders of program 2, kept in another table than the document folders. kTeamA is the 20 of the
// drag text "KEY2,5,20".
constexpr std::int32_t kTeamA = 20, kTeamB = 21, kTeamA1 = 22;

// Finds a direct child by its exact text and leaves the node expanded, because a level is read
// when it opens. Null goes in and comes out as null, so lookups can be nested and checked once at
// the end. A count belongs to the text: an unread folder is found as "Bulletins (2)", not as
// "Bulletins".
QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  if (!node) return nullptr;
  // Qt does nothing for a node that is already open, so this does not read the level again. A test
  // that needs fresh rows collapses the node first.
  node->setExpanded(true);
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

// Unlike childNamed this does not expand the node, so the caller opens it first. The node must not
// be null.
QStringList texts(const QTreeWidgetItem* node) {
  QStringList out;
  for (int i = 0; i < node->childCount(); ++i) out << node->child(i)->text(0);
  return out;
}

// Every node text of the tree, read as far as it is filled.
QStringList allTexts(QTreeWidget* tree) {
  QStringList out;
  // A lambda held in auto cannot name itself, so the recursion goes through a std::function
  // captured by reference. Parents come before their children.
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    out << n->text(0);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return out;
}

// The caller owns the result. It carries plain text and no URLs, as a drag that did not start on a
// folder node.
QMimeData* textDrag(const QString& text) {
  auto* m = new QMimeData;
  m->setText(text);
  return m;
}

// GoogleTest builds a new fixture for every test, so each one starts from the rows of SetUp and a
// newly logged-in window, whatever another test moved, renamed or hid.
class Navigation : public ::testing::Test {
 protected:
  void SetUp() override {
    // Comes first because the connection below is opened with the connection string of this logon.
    inst_.logOnAsAdmin();
    {
      // The block closes this connection before the program is reset and the window logs in.
      ado::Connection data(TOV::logOn().ConnectionString);
      // The three placeholders are the folder's number, its parent's number and its name. The
      // parent is held in the column Folder.
      const QString folder = QStringLiteral(
          "INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType, Enabled, ShowInViewer, AllowGrouping,"
          " AllowReorder, AltColor, Created, CreatedBy, Modified, ModifiedBy)"
          " VALUES (?, ?, ?, 0, 0, 1, 0, 0, 0, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')");
      // Read folder and Hidden folder lie in folder 1, which the tree shows as "Documents". Below
      // hidden lies in Hidden folder and gets no rights row of its own below.
      data.Execute(folder, {kRead, 1, QStringLiteral("Read folder")});
      data.Execute(folder, {kHidden, 1, QStringLiteral("Hidden folder")});
      data.Execute(folder, {kBelowHidden, kHidden, QStringLiteral("Below hidden")});
      // The placeholders are the object, the level and the module. Level 1 lets the group read
      // folder 10 of module 17, and level 0 hides folder 11.
      const QString right = QStringLiteral(
          "INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo) VALUES (1, 1, ?, ?, ?)");
      data.Execute(right, {kRead, 1, 17});
      data.Execute(right, {kHidden, 0, 17});
      // Level 5 on object 0 of module 30, the program whose settings pages one of the tests lists.
      data.Execute(right, {0, 5, 30});
      // Team A and Team B lie side by side in folder 1, and Team A1 lies in Team A. The drag test
      // needs this shape to show that a sub-folder travels with its parent.
      const QString team = QStringLiteral("INSERT INTO TOVUserFolder (SeqNumber, Folder, Name, Created, CreatedBy, Modified, ModifiedBy)"
          " VALUES (?, ?, ?, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')");
      data.Execute(team, {kTeamA, 1, QStringLiteral("Team A")});
      data.Execute(team, {kTeamB, 1, QStringLiteral("Team B")});
      data.Execute(team, {kTeamA1, kTeamA, QStringLiteral("Team A1")});
    }
    // The reset and the login come after the inserts, so that the window starts on rights and
    // folders that are already in place.
    Installation::resetProgram();
    // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why the tests
    // use w_ without checking it.
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
    page_ = w_->listPage();
  }

  // Runs after a failed ASSERT too. A handler still waiting for its dialog holds pointers to
  // locals of the finished test and must not answer a dialog of the next one.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // The panel of the navigation group, painted.
  frmFolders* openGroup(int group) {
    // The group is an index into the tool box: 0 holds the draft documents, 1 the users' folders,
    // 2 the news and 4 the settings. The result is null when the current panel is not a
    // frmFolders.
    QToolBox* groups = w_->navigationGroups();
    groups->setCurrentIndex(group);
    // Lets the change of page take effect before mfrmCurrentFolders is read.
    QApplication::processEvents();
    auto* panel = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
    if (panel) panel->repaint();
    QApplication::processEvents();
    return panel;
  }

  // Calls the panel's click handler directly instead of sending a mouse event. The current item is
  // set first, as a real click would have done, and the tree decides which of the two handlers
  // runs.
  void click(frmFolders* panel, QTreeWidget* tree, QTreeWidgetItem* node) {
    tree->setCurrentItem(node);
    if (tree == panel->tvwFavorites()) panel->tvwFavorites_NodeClick(node);
    else panel->tvwMain_NodeClick(node);
    QApplication::processEvents();
  }

  // Opens the root of program 17 on the way, so a collapsed root has its folders read again here.
  QTreeWidgetItem* documentsFolder(frmFolders* panel) {
    return childNamed(panel->rootNode(17), QStringLiteral("Documents"));
  }

  // Adds the folder through the favourites dialog, as OK does.
  void addFavorite(const QStringList& path) {
    // The dialog is never shown: its tree is filled and its OK handler called directly. The tree
    // must be filled before a node can be looked up in it.
    frmAllFoldersView dialog(w_);
    dialog.mprocInitializeTreeView();
    QTreeWidgetItem* node = nullptr;
    // The first name of the path is matched against the program roots and the others level by
    // level below, so the path needs at least one entry.
    for (int i = 0; i < dialog.tvwAllFolders()->topLevelItemCount(); ++i)
      if (dialog.tvwAllFolders()->topLevelItem(i)->text(0) == path.front()) node = dialog.tvwAllFolders()->topLevelItem(i);
    for (qsizetype k = 1; k < path.size(); ++k) node = childNamed(node, path[k]);
    // A name missing at any level arrives here as null. ASSERT leaves only this helper, and the
    // calling test goes on with its failure recorded.
    ASSERT_NE(node, nullptr) << path.join(u'/').toStdString();
    dialog.tvwAllFolders()->setCurrentItem(node);
    dialog.cmdOK_Click();
    // 1 means that the dialog was accepted. It is also expected for a folder that is a favourite
    // already, so the number of rows has to be checked separately.
    EXPECT_EQ(dialog.gbDialogResult, 1);
  }

  // Counts within program 17, because folder numbers repeat between programs: a row for folder 10
  // under program 99 is not counted.
  std::int32_t favouriteRows(std::int32_t folder) {
    return com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                           .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders WHERE Folder = ? AND ProgramId = 17"),
                                          {folder}));
  }

  // Reads the parent from the database rather than from the tree, so a move that only shifted
  // nodes would be noticed. A table name cannot be bound as a parameter and is put into the text,
  // while the folder number is bound.
  std::int32_t parentOf(const char* table, std::int32_t folder) {
    return com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                           .ExecuteScalar(QStringLiteral("SELECT Folder FROM %1 WHERE SeqNumber = ?").arg(QLatin1String(table)), {folder}));
  }

  // The user's FavoritesExpanded as stored.
  static bool storedFavoritesExpanded() {
    namespace U = members::TOVCApplication::UserSettings;
    // Loads a second settings object instead of asking TOV::userSettings(), whose value in memory
    // would not show whether the choice was stored.
    TOV::Obj s = TOV::Obj::create(QLatin1String(U::kProgId));
    s.put(U::AppConnectionString, TOV::installation().AppConnectionString);
    s.put(U::DatabasesConnectionString, TOV::installation().DatabasesConnectionString);
    s.put(U::ApplicationsConnectionString, TOV::installation().ApplicationsConnectionString);
    // The connection strings and the user have to be set before LoadUserSettings, which takes no
    // arguments of its own.
    s.put(U::TOVUser, TOV::logOn().CurrentUser);
    s.call(U::LoadUserSettings);
    return s.get(U::FavoritesExpanded).toBool();
  }

  // The text of the next message box, answered with its first button.
  void expectMessage(QString* into) {
    // Call this before the action that opens the box: a modal box keeps control until it is
    // answered, so nothing after that action could answer it. The string must live until the box
    // has appeared.
    desktoptest::onModal(QStringLiteral("frmMessageBox"), [into](QWidget* box) {
      *into = box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(box, QStringLiteral("cmdButton(0)"));
    });
  }

  Installation inst_;
  // Set by SetUp and not deleted here. page_ is taken from this window and is of no use without
  // it.
  frmMain* w_ = nullptr;
  lists::ListPage* page_ = nullptr;
};

// Only the folders the user may see have nodes, each with the user's own level in its key; a
// click lists the folder's objects with their count.
TEST_F(Navigation, TheTreeShowsOnlyWhatTheUserMaySee) {
  frmFolders* panel = openGroup(0);
  ASSERT_NE(panel, nullptr);
  // The lookup goes by object name, so renaming one of these widgets in the panel breaks the test
  // although the panel still works.
  for (const char* name : {"tvwMain", "tvwFavorites", "imgExpand", "picFolderFavorites", "picFolderHeader", "frNoRecords",
                           "lblNoRecords", "lblAddFolder", "lnSeparator"})
    EXPECT_NE(panel->findChild<QWidget*>(QLatin1String(name)), nullptr) << name;
  // Draft documents open with the panel, the released documents and registrations stay closed.
  EXPECT_TRUE(panel->rootNode(17)->isExpanded());
  // The cast is for the failure message, where a std::uint8_t would be printed as a character.
  for (std::uint8_t closed : {19, 20, 21, 60}) EXPECT_FALSE(panel->rootNode(closed)->isExpanded()) << int(closed);

  QTreeWidgetItem* documents = documentsFolder(panel);
  ASSERT_NE(documents, nullptr);
  // A key holds the program, the user's level and the folder number: "KEY17,5,1" is folder 1 of
  // program 17 at level 5.
  EXPECT_EQ(GFUNC::nodeKey(documents), QStringLiteral("KEY17,5,1"));
  documents->setExpanded(true);
  EXPECT_TRUE(texts(documents).contains(QStringLiteral("Read folder")));
  EXPECT_FALSE(texts(documents).contains(QStringLiteral("Hidden folder")));
  QTreeWidgetItem* read = childNamed(documents, QStringLiteral("Read folder"));
  ASSERT_NE(read, nullptr);
  // The same folder tree, but level 1 from the folder's own rights row instead of the 5 of its
  // parent.
  EXPECT_EQ(GFUNC::nodeKey(read), QStringLiteral("KEY17,1,10"));
  // Below hidden has no rights row that refuses it. It must be absent because the folder above it
  // is hidden, and it may not turn up elsewhere in the tree either.
  EXPECT_FALSE(allTexts(panel->tvwMain()).contains(QStringLiteral("Below hidden")));
  click(panel, panel->tvwMain(), read);
  // The count is 0 because SetUp adds folders but no documents. The permission checked next is the
  // level from the node's key.
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), QStringLiteral("Read folder: 0 object(s)"));
  EXPECT_EQ(page_->permission(), 1);
  // Each expansion reads the level again: a folder hidden since is gone.
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVUserRights SET RightsType = 0 WHERE ObjectNo = ? AND ModuleNo = 17"), {kRead});
  // Without the collapse the expansion would change nothing and the old level would stay. The
  // nodes are replaced here, so read must not be used after this.
  documents->setExpanded(false);
  documents->setExpanded(true);
  EXPECT_FALSE(texts(documents).contains(QStringLiteral("Read folder")));
}

// A news folder shows how many of its news the user has not read, in bold.
TEST_F(Navigation, ANewsFolderShowsItsUnreadNewsInBold) {
  // These rows are written after the login of SetUp, unlike the folders there, so the test has to
  // make the tree read them.
  ado::Connection data(TOV::logOn().ConnectionString);
  // The parent is 0 here, which puts both news folders directly below the program's root.
  data.Execute(QStringLiteral("INSERT INTO TOVNewsFolder (SeqNumber, Folder, Name, Created, CreatedBy, Modified, ModifiedBy)"
                              " VALUES (30, 0, 'Bulletins', '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"));
  data.Execute(QStringLiteral("INSERT INTO TOVNewsFolder (SeqNumber, Folder, Name, Created, CreatedBy, Modified, ModifiedBy)"
                              " VALUES (31, 0, 'Archive', '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"));
  // Both news items go into folder 30 and none into 31, so one folder has something unread and the
  // other nothing. They are written in the language of the logged-on user.
  for (const char* headline : {"Audit on Monday", "New canteen"})
    data.Execute(QStringLiteral("INSERT INTO TOVNews (Folder, Headline, Priority, TOVLanguage, Created, CreatedBy, Modified, ModifiedBy)"
                                " VALUES (30, ?, 0, ?, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {QString::fromLatin1(headline), TOV::logOn().LanguageId});
  frmFolders* panel = openGroup(2);
  QTreeWidgetItem* root = panel->rootNode(27);
  ASSERT_NE(root, nullptr);
  // Collapsing first makes the expansion read the news folders again, whatever state the root was
  // in.
  root->setExpanded(false);
  root->setExpanded(true);
  QTreeWidgetItem* bulletins = childNamed(root, QStringLiteral("Bulletins (2)"));
  ASSERT_NE(bulletins, nullptr) << texts(root).join(u',').toStdString();
  EXPECT_TRUE(bulletins->font(0).bold());
  // Without unread news the text is the bare name, with no "(0)" behind it.
  QTreeWidgetItem* archive = childNamed(root, QStringLiteral("Archive"));
  ASSERT_NE(archive, nullptr);
  EXPECT_FALSE(archive->font(0).bold());
}

// A settings program lists its pages in their order; a click on one loads no list.
TEST_F(Navigation, TheSettingsPagesOfTheDocumentsSettings) {
  frmFolders* panel = openGroup(4);
  ASSERT_NE(panel, nullptr);
  QTreeWidgetItem* root = panel->rootNode(30);
  ASSERT_NE(root, nullptr);
  EXPECT_TRUE(root->isExpanded());
  QStringList keys;
  // A settings page has a name as its key, not the "KEY" form with program, level and folder
  // number. The list is not sorted, so the order is checked along with the names.
  for (int i = 0; i < root->childCount(); ++i) keys << GFUNC::nodeKey(root->child(i));
  EXPECT_EQ(keys, (QStringList{"DOCUMENTSGENERALSETUP", "DOCUMENTSADVANCEDAPPROVALSETUP", "DOCUMENTSREQUIREDREADINGSETUP",
                               "DOCUMENTSTEMPLATES", "DOCUMENTSWARNINGSSETUP", "DOCUMENTSNOTIFICATIONSSETUP"}));
  EXPECT_EQ(texts(root), (QStringList{"General", "Advanced approval logic", "Required reading", "Templates", "Warnings",
                                      "Notifications"}));
  // The settings program of earlier installations, without pages of its own, is not shown.
  EXPECT_EQ(panel->rootNode(90), nullptr);
  // Loading a list writes the folder's name and object count into this pane, so an unchanged text
  // shows that the click loaded none.
  const QString before = w_->pane(QStringLiteral("Help"))->text();
  click(panel, panel->tvwMain(), root->child(3));
  EXPECT_EQ(w_->pane(QStringLiteral("Help"))->text(), before);
  // Opening it again gives the same pages.
  root->setExpanded(false);
  // Six again, not twelve: a second opening must not append the pages to those already there.
  root->setExpanded(true);
  EXPECT_EQ(root->childCount(), 6);
  desktoptest::saveScreenshot(w_, QStringLiteral("folders-navigation"));
}

// A folder's tool tip is its description as plain text, cut when it is long.
TEST_F(Navigation, AFolderShowsItsDescriptionAsToolTip) {
  // The limit is 255 characters. A text of exactly 255 stays whole, while one of 256 keeps its
  // first 252 and gets three dots, which makes 255 again.
  EXPECT_EQ(GFUNC::gfuncFolderToolTip(QString(255, u'x')), QString(255, u'x'));
  EXPECT_EQ(GFUNC::gfuncFolderToolTip(QString(256, u'x')), QString(252, u'x') + QStringLiteral("..."));
  // The carriage return and line feed together become one space, not two.
  EXPECT_EQ(GFUNC::gfuncFolderToolTip(QStringLiteral("one\r\ntwo")), QStringLiteral("one two"));

  // Grows by 8 characters at a time from 13 until it has passed 10000, far beyond the limit. The
  // line break near the start lets the test see it replaced inside a real description.
  QString markup = QStringLiteral("<b>bold</b>\r\n");
  while (markup.size() < 10000) markup += QStringLiteral("<i>x</i>");
  ado::Connection(TOV::logOn().ConnectionString)
      .Execute(QStringLiteral("UPDATE TOVDocumentFolder SET Description = ? WHERE SeqNumber = 1"), {markup});
  frmFolders* panel = openGroup(0);
  QTreeWidgetItem* root = panel->rootNode(17);
  // The description was changed after the login, so the root is collapsed and documentsFolder
  // opens it again. That also makes the node visible, without which visualItemRect would give no
  // usable point.
  root->setExpanded(false);
  QTreeWidgetItem* documents = documentsFolder(panel);
  ASSERT_NE(documents, nullptr);
  const auto tip = panel->mfuncToolTip(panel->tvwMain()->visualItemRect(documents).center());
  // The result has three states: no value leaves the present tip alone, an empty string removes
  // it, and a text replaces it.
  ASSERT_TRUE(tip.has_value());
  EXPECT_EQ(tip->size(), 255);
  // The tags are kept as ordinary characters, and the line break after the first one has become a
  // space.
  EXPECT_TRUE(tip->startsWith(QStringLiteral("<b>bold</b> <i>")));
  EXPECT_TRUE(tip->endsWith(QStringLiteral("...")));
  // A program's root keeps the tip it has; below the last node the tip goes.
  EXPECT_FALSE(panel->mfuncToolTip(panel->tvwMain()->visualItemRect(root).center()).has_value());
  // Comparing with QString() also requires a value to be present, so this differs from the root's
  // case above. The point must lie below the last node, which holds while the tree is shorter than
  // its viewport.
  EXPECT_EQ(panel->mfuncToolTip(QPoint(5, panel->tvwMain()->viewport()->height() - 2)), QString());
}

// Favourites: added once through the dialog, with the folder's own level; stale rows skipped.
TEST_F(Navigation, FavouritesKeepTheFolderLevelAndSkipStaleRows) {
  frmFolders* panel = openGroup(0);
  // imgExpand_Click toggles the area, so it is called only when the stored setting has it closed.
  // An unconditional call could close it.
  if (!TOV::userSettings().FavoritesExpanded) panel->imgExpand_Click();
  EXPECT_TRUE(TOV::userSettings().FavoritesExpanded);
  QApplication::processEvents();
  // No favourite has been added yet, so the notice takes the place of the list.
  EXPECT_TRUE(panel->findChild<QFrame*>(QStringLiteral("frNoRecords"))->isVisible());
  EXPECT_EQ(panel->findChild<QLabel*>(QStringLiteral("lblNoRecords"))->text(), QStringLiteral("You have no favorite folders"));

  {
    frmAllFoldersView dialog(w_);
    dialog.mprocInitializeTreeView();
    QStringList roots;
    for (int i = 0; i < dialog.tvwAllFolders()->topLevelItemCount(); ++i) {
      QTreeWidgetItem* r = dialog.tvwAllFolders()->topLevelItem(i);
      roots << GFUNC::nodeKey(r);
      EXPECT_FALSE(allTexts(dialog.tvwAllFolders()).contains(QStringLiteral("Hidden folder")));
    }
    // The programs 26, 40, 1 and 90 may not be offered as a source of favourites. The id is taken
    // from the root's key.
    for (const QString& key : roots) {
      const std::uint8_t id = GFUNC::gfuncNodeKeyProgramId(key);
      EXPECT_TRUE(id != 26 && id != 40 && id != 1 && id != 90) << key.toStdString();
    }
    // A program's root is no favourite: the dialog says so and stays.
    dialog.tvwAllFolders()->setCurrentItem(dialog.tvwAllFolders()->topLevelItem(0));
    QString message;
    // Has to be in place before cmdOK_Click, which does not return until the message is answered.
    expectMessage(&message);
    dialog.cmdOK_Click();
    EXPECT_EQ(message, QStringLiteral("The program folder (root folder) cannot be a favorite folder"));
    // Still 0, so the dialog counts as not accepted and can be used further.
    EXPECT_EQ(dialog.gbDialogResult, 0);
  }
  addFavorite({QStringLiteral("Draft documents"), QStringLiteral("Documents"), QStringLiteral("Read folder")});
  // The same folder a second time: the dialog accepts it, but the count below must stay at one
  // row.
  addFavorite({QStringLiteral("Draft documents"), QStringLiteral("Documents"), QStringLiteral("Read folder")});
  EXPECT_EQ(favouriteRows(kRead), 1);
  addFavorite({QStringLiteral("Draft documents"), QStringLiteral("Documents")});
  // Rows that name a folder that is gone, a program nobody has, and a folder of another module.
  ado::Connection data(TOV::logOn().ConnectionString);
  // Written straight into the table for user 1, since the dialog offers only folders from its own
  // tree and could not produce such rows.
  const QString stale = QStringLiteral("INSERT INTO TOVMyFavoriteFolders (TOVUser, Folder, ProgramId, Icon) VALUES (1, ?, ?, 21)");
  data.Execute(stale, {999, 17});
  data.Execute(stale, {kRead, 99});
  // This folder exists, but it lies below the hidden one, so the user may not reach it through a
  // favourite either.
  data.Execute(stale, {kBelowHidden, 17});
  data.Execute(stale, {4242, 2});
  // The panel knows nothing of rows inserted behind its back and has to read them.
  panel->mprocInitializeFavoritesTreeView();
  QTreeWidget* favourites = panel->tvwFavorites();
  QStringList keys;
  for (int i = 0; i < favourites->topLevelItemCount(); ++i) keys << GFUNC::nodeKey(favourites->topLevelItem(i));
  // Sorted because the order of the favourites is not what is tested. Of the six rows now stored,
  // the two added through the dialog remain.
  keys.sort();
  EXPECT_EQ(keys, (QStringList{"KEY17,1,10", "KEY17,5,1"}));
  EXPECT_FALSE(panel->findChild<QFrame*>(QStringLiteral("frNoRecords"))->isVisible());

  // The Read favourite lists at the folder's own level: its objects cannot be deleted.
  QTreeWidgetItem* readFavourite = GFUNC::gfuncFindNode(favourites, QStringLiteral("KEY17,1,10"));
  click(panel, favourites, readFavourite);
  EXPECT_TRUE(panel->favoritesActive());
  EXPECT_EQ(page_->permission(), 1);
  // The level reaches the window as well as the list page: at level 1 the NewFolder tool is
  // disabled, and at level 5, further down, it is enabled.
  EXPECT_EQ(w_->mbUserPermissions, 1);
  EXPECT_FALSE(w_->isToolEnabled(QStringLiteral("NewFolder")));
  EXPECT_EQ(panel->TreeViewControl(), favourites);
  // The same key in the folder tree is another node: its click loads the folder tree's node.
  QTreeWidgetItem* read = childNamed(documentsFolder(panel), QStringLiteral("Read folder"));
  click(panel, panel->tvwMain(), read);
  EXPECT_FALSE(panel->favoritesActive());
  EXPECT_EQ(page_->currentNode(), read);
  click(panel, favourites, GFUNC::gfuncFindNode(favourites, QStringLiteral("KEY17,5,1")));
  EXPECT_EQ(page_->permission(), 5);
  EXPECT_TRUE(w_->isToolEnabled(QStringLiteral("NewFolder")));
  desktoptest::saveScreenshot(w_, QStringLiteral("folders-favourites"));

  // The link's dialog left with Cancel adds nothing; the favourites are read again.
  int result = -1;
  desktoptest::onModal(QStringLiteral("frmAllFoldersView"), [&result](QWidget* dialog) {
    // The cast is unchecked and relies on the handler being registered under this form's name.
    auto* view = static_cast<frmAllFoldersView*>(dialog);
    view->cmdCancel_Click();
    result = view->gbDialogResult;
  });
  // Blocks until the handler above has cancelled the dialog. The two favourites found afterwards
  // are the two from before.
  panel->lblAddFolder_Click();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(favourites->topLevelItemCount(), 2);

  // Opening and closing the area stores the choice each time.
  EXPECT_TRUE(storedFavoritesExpanded());
  // Another toggle, now closing the area. The setting is checked in memory, in the visible tree
  // and in storage, since one could change without the others.
  panel->imgExpand_Click();
  EXPECT_FALSE(TOV::userSettings().FavoritesExpanded);
  EXPECT_FALSE(favourites->isVisible());
  EXPECT_FALSE(storedFavoritesExpanded());
}

// The folder popup names the favourites tool after the tree it opens on.
TEST_F(Navigation, TheFolderPopupNamesTheFavouritesTool) {
  frmFolders* panel = openGroup(0);
  QTreeWidgetItem* documents = documentsFolder(panel);
  click(panel, panel->tvwMain(), documents);
  // One tool serves both trees and its text changes as the popup opens, so the text is read after
  // each popup.
  QAction* tool = w_->commandBar()->tool(QStringLiteral("AddToRemoveFromFavorites"));
  ASSERT_NE(tool, nullptr);
  const auto showAndClose = [&](QTreeWidget* tree) {
    bool shown = false;
    // Started before the popup because mprocShowFolderPopup holds control until the menu closes,
    // and this timer is what closes it. It writes to a local of the lambda, which is still alive
    // for the same reason. If no popup is up, shown stays false and the test fails.
    QTimer::singleShot(50, [&shown] {
      if (QWidget* menu = QApplication::activePopupWidget()) {
        shown = qobject_cast<QMenu*>(menu) != nullptr;
        menu->close();
      }
    });
    panel->mprocShowFolderPopup(tree, tree->mapToGlobal(QPoint(10, 10)));
    return shown;
  };
  EXPECT_TRUE(showAndClose(panel->tvwMain()));
  EXPECT_EQ(tool->text(), QStringLiteral("Add folder to favorites"));
  EXPECT_TRUE(showAndClose(panel->tvwFavorites()));
  EXPECT_EQ(tool->text(), QStringLiteral("Remove from favorites"));
}

// What the drop rules accept.
TEST(FolderDropRules, ModuleKindTypeAndLevelDecide) {
  using GFUNC::FolderDrop;
  // Starts from a drop that is accepted, with the same program and level 5 on both sides, and lets
  // each case change what it is about. A refusal can then be traced to that change.
  const auto drop = [](std::uint8_t program, auto&& change) {
    FolderDrop d;
    d.program = d.targetProgram = program;
    d.draggedLevel = d.targetLevel = 5;
    change(d);
    return d;
  };
  // The levels show where the limit lies: a dragged folder at level 2 is refused, while 3 on both
  // sides is accepted. For program 17 the folder types must match as well, so 2 onto 2 passes and
  // 1 onto an unchanged target does not. The root accepts a users' folder but not a draft-document
  // folder.
  const struct {
    const char* what;
    FolderDrop d;
    bool accepted;
  } cases[] = {
      {"users folder onto a folder", drop(2, [](FolderDrop&) {}), true},
      {"users folder onto the root", drop(2, [](FolderDrop& d) { d.targetIsRoot = true; }), true},
      {"news, handbook copies, databases", drop(27, [](FolderDrop&) {}), true},
      {"databases", drop(40, [](FolderDrop&) {}), true},
      {"word lists do not move", drop(8, [](FolderDrop&) {}), false},
      {"approved documents do not move", drop(19, [](FolderDrop&) {}), false},
      {"registration folders do not move", drop(60, [](FolderDrop&) {}), false},
      {"a program root", drop(2, [](FolderDrop& d) { d.draggedIsFolder = false; }), false},
      {"onto itself or its parent", drop(2, [](FolderDrop& d) { d.targetIsDraggedOrParent = true; }), false},
      {"into another module", drop(2, [](FolderDrop& d) { d.targetProgram = 5; }), false},
      {"read-only folder", drop(2, [](FolderDrop& d) { d.draggedLevel = 2; }), false},
      {"read-only target", drop(2, [](FolderDrop& d) { d.targetLevel = 1; }), false},
      {"edit level on both", drop(2, [](FolderDrop& d) { d.draggedLevel = d.targetLevel = 3; }), true},
      {"draft documents among document folders", drop(17, [](FolderDrop&) {}), true},
      {"draft documents onto the root", drop(17, [](FolderDrop& d) { d.targetIsRoot = true; }), false},
      {"document folder into a registration folder", drop(17, [](FolderDrop& d) { d.targetType = 1; }), false},
      {"registration folder into a document folder", drop(17, [](FolderDrop& d) { d.draggedType = 1; }), false},
      {"registration folders of one type", drop(17, [](FolderDrop& d) { d.draggedType = d.targetType = 2; }), true},
  };
  // Uses EXPECT, so one wrong case does not hide the others, and the description names the case
  // that failed.
  for (const auto& c : cases) EXPECT_EQ(GFUNC::gfuncFolderDropAccepted(c.d), c.accepted) << c.what;
}

// A dragged folder moves under another once it is saved there; what cannot move stays.
TEST_F(Navigation, DraggingAFolderSavesItFirst) {
  frmFolders* panel = openGroup(1);
  ASSERT_NE(panel, nullptr);
  QTreeWidgetItem* employees = childNamed(panel->rootNode(2), QStringLiteral("Employees"));
  ASSERT_NE(employees, nullptr);
  QTreeWidgetItem* teamA = childNamed(employees, QStringLiteral("Team A"));
  QTreeWidgetItem* teamB = childNamed(employees, QStringLiteral("Team B"));
  ASSERT_TRUE(teamA && teamB);
  // The caller owns the drag data. Its text is the node's key, here program 2, level 5 and folder
  // 20.
  std::unique_ptr<QMimeData> drag(panel->OLEStartDrag(teamA));
  EXPECT_EQ(drag->text(), QStringLiteral("KEY2,5,20"));
  // OLEDragOver only answers whether a drop would be taken and moves nothing, so the same drag can
  // be tried on several targets.
  EXPECT_TRUE(panel->OLEDragOver(drag.get(), teamB));
  EXPECT_TRUE(panel->OLEDragOver(drag.get(), panel->rootNode(2)));
  // Employees already holds Team A, so dropping there would change nothing. The folder itself and
  // a point without a node are refused as well.
  EXPECT_FALSE(panel->OLEDragOver(drag.get(), employees));
  EXPECT_FALSE(panel->OLEDragOver(drag.get(), teamA));
  EXPECT_FALSE(panel->OLEDragOver(drag.get(), nullptr));
  // Text that is not a folder key, as a row dragged from a list might carry.
  std::unique_ptr<QMimeData> row(textDrag(QStringLiteral("Object12")));
  EXPECT_FALSE(panel->OLEDragOver(row.get(), teamB));
  // Carries the valid folder key along with a file URL. The URL alone must be enough to refuse it,
  // so this is not the unreadable-text case again.
  QMimeData files;
  files.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  files.setText(drag->text());
  EXPECT_FALSE(panel->OLEDragOver(&files, teamB));

  // The drop saves and then reads levels again. Node pointers taken before it may be gone, so
  // teamB is looked up anew and teamA is not used any more.
  ASSERT_TRUE(panel->OLEDragDrop(drag.get(), teamB));
  EXPECT_EQ(parentOf("TOVUserFolder", kTeamA), kTeamB);
  EXPECT_FALSE(texts(employees).contains(QStringLiteral("Team A")));
  teamB = childNamed(employees, QStringLiteral("Team B"));
  QTreeWidgetItem* moved = childNamed(teamB, QStringLiteral("Team A"));
  ASSERT_NE(moved, nullptr);
  // Only Team A's row was given a new parent. Team A1 still names Team A as its own and therefore
  // appears below it in the new place.
  EXPECT_NE(childNamed(moved, QStringLiteral("Team A1")), nullptr);

  // Team B into its own sub-folder moves nothing.
  drag.reset(panel->OLEStartDrag(teamB));
  // The drop is called without asking OLEDragOver first, so it has to refuse by itself a target
  // that lies deeper inside the dragged folder.
  EXPECT_FALSE(panel->OLEDragDrop(drag.get(), moved));
  EXPECT_EQ(parentOf("TOVUserFolder", kTeamB), 1);
  EXPECT_EQ(teamB->parent(), employees);

  // Through the tree's own drag events: the target accepting shows so, and the drop moves.
  QTreeWidget* tree = panel->tvwMain();
  QTreeWidgetItem* a1 = childNamed(moved, QStringLiteral("Team A1"));
  ASSERT_NE(a1, nullptr);
  drag.reset(panel->OLEStartDrag(a1));
  // visualItemRect gives a usable point only for a node that is laid out within the view, hence
  // the scrolling before the point is taken.
  tree->scrollToItem(employees);
  const QPoint at = tree->visualItemRect(employees).center();
  // Enter, move and drop are sent in the order of a real drag, and to the viewport, which is where
  // Qt delivers the drag events of a scrolling view.
  QDragEnterEvent enter(at, Qt::MoveAction, drag.get(), Qt::LeftButton, {});
  QApplication::sendEvent(tree->viewport(), &enter);
  QDragMoveEvent over(at, Qt::MoveAction, drag.get(), Qt::LeftButton, {});
  QApplication::sendEvent(tree->viewport(), &over);
  EXPECT_TRUE(over.isAccepted());
  // The highlight is painted as the node's own background and has to be taken off again after the
  // drop.
  EXPECT_EQ(employees->background(0), tree->palette().highlight());
  QDropEvent dropped(QPointF(at), Qt::MoveAction, drag.get(), Qt::LeftButton, {});
  QApplication::sendEvent(tree->viewport(), &dropped);
  // Qt's item views remove the dragged rows when a drag ends as a move. The panel has already
  // placed the nodes, so a MoveAction reported back would cost the tree a node.
  EXPECT_EQ(dropped.dropAction(), Qt::IgnoreAction);  // the source deletes nothing
  EXPECT_EQ(parentOf("TOVUserFolder", kTeamA1), 1);
  EXPECT_NE(childNamed(employees, QStringLiteral("Team A1")), nullptr);
  // An invalid QVariant means the background role is cleared, not set to some ordinary brush that
  // would hide the tree's own colours.
  EXPECT_EQ(employees->data(0, Qt::BackgroundRole), QVariant());
  // Looked up again because the drop onto Employees may have replaced its nodes.
  teamB = childNamed(employees, QStringLiteral("Team B"));
  ASSERT_NE(teamB, nullptr);

  // A save the component refuses leaves the folder and its node where they were.
  com::put(GFUNC::nodeTag(teamB).folder, QStringLiteral("Name"), QString());
  drag.reset(panel->OLEStartDrag(teamB));
  QString message;
  expectMessage(&message);
  EXPECT_FALSE(panel->OLEDragDrop(drag.get(), panel->rootNode(2)));
  EXPECT_FALSE(message.isEmpty());
  EXPECT_EQ(parentOf("TOVUserFolder", kTeamB), 1);
  // Compares the pointer, not just the text: after a refused save the node itself must have stayed
  // in place.
  EXPECT_EQ(childNamed(employees, QStringLiteral("Team B")), teamB);

  // A read-only draft-document folder is not dragged anywhere.
  frmFolders* documentsPanel = openGroup(0);
  QTreeWidgetItem* documents = documentsFolder(documentsPanel);
  // The folder is at level 1 for this user, while Documents, the target, is at level 5.
  drag.reset(documentsPanel->OLEStartDrag(childNamed(documents, QStringLiteral("Read folder"))));
  EXPECT_FALSE(documentsPanel->OLEDragOver(drag.get(), documents));
}

// A new folder's label is edited at once; a name the component refuses is shown and edited again.
TEST_F(Navigation, ARefusedRenameIsEditedAgain) {
  frmFolders* panel = openGroup(1);
  QTreeWidgetItem* root = panel->rootNode(2);
  // Label editing works on the current node, so the root is chosen before the edit is tried.
  click(panel, panel->tvwMain(), root);
  EXPECT_FALSE(panel->mprocStartLabelEdit(panel->tvwMain()));  // a program's root keeps its name
  QTreeWidgetItem* employees = childNamed(root, QStringLiteral("Employees"));
  click(panel, panel->tvwMain(), employees);
  // Runs the command as the tool bar would. It creates the folder below the node chosen last,
  // which is Employees.
  w_->mprocRunTool(QStringLiteral("NewFolder"));
  QApplication::processEvents();
  QTreeWidget* tree = panel->tvwMain();
  QTreeWidgetItem* added = tree->currentItem();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text(0), QStringLiteral("New folder"));
  // Qt places the editor of an item inside the viewport. Finding one shows that editing has
  // started without a further click.
  auto* editor = tree->viewport()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  editor->setText(QString());
  QString message;
  // Registered before the key press, because the refused name opens a message box that blocks
  // until it is answered.
  expectMessage(&message);
  QTest::keyClick(editor, Qt::Key_Return);
  // Qt's item delegate commits on Return through the event queue, so nothing has been saved when
  // keyClick returns. The further round leaves room for the message and for the editor that opens
  // again.
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_FALSE(message.isEmpty());
  // Taken from the tree again instead of trusting the earlier pointer across a refused save.
  added = tree->currentItem();
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->text(0), QStringLiteral("New folder"));
  // Editing starts again on the old name.
  editor = tree->viewport()->findChild<QLineEdit*>();
  // This must be a new editor, as the one that took the empty name was closed by Return. It shows
  // the old name, not the refused empty one.
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->text(), QStringLiteral("New folder"));
  editor->setText(QStringLiteral("Night shift"));
  QTest::keyClick(editor, Qt::Key_Return);
  QApplication::processEvents();
  // The folder got its number when it was created, so the test takes it from the node's key to
  // find the row.
  const std::int32_t seq = GOBJECTS::gfuncNodeKeyNumber(GFUNC::nodeKey(added));
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT Name FROM TOVUserFolder WHERE SeqNumber = ?"), {seq})
                .toString(),
            QStringLiteral("Night shift"));
}

}  // namespace

namespace {

// The folder menu opened by the right button on one folder while another is selected acts on the
// selected one, and shows it selected while it is up: the node under the pointer is not chosen.
TEST_F(Navigation, TheFolderMenuActsOnTheFolderShownSelected) {
  // One round of the test: which folder is selected, which one the right button points at, and
  // which command is chosen. told is the text the command's dialog should show.
  struct Case {
    const char* selected;
    const char* pointed;
    const char* tool;
    const char* dialog;  // the window the command opens, and the label that names the folder
    const char* label;
    QString told;
  };
  // The two rounds swap the roles of the teams, so a menu that always acted on the same node would
  // fail one of them.
  const Case cases[] = {
      {"Team A", "Team B", "Properties", "frmProperties", "lblName", QStringLiteral("Team A")},
      {"Team B", "Team A", "Delete", "frmMessageBox", "lblMessage",
       QStringLiteral("Are you sure you want to delete the folder 'Team B'?")},
  };
  frmFolders* panel = openGroup(1);
  QTreeWidget* tree = panel->tvwMain();
  QTreeWidgetItem* employees = childNamed(panel->rootNode(2), QStringLiteral("Employees"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tool);
    QTreeWidgetItem* selected = childNamed(employees, QLatin1String(c.selected));
    QTreeWidgetItem* pointed = childNamed(employees, QLatin1String(c.pointed));
    ASSERT_TRUE(selected && pointed);
    // A real mouse click on the viewport instead of the click helper, so that the selection comes
    // about as it does for a user.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(selected).center());
    QApplication::processEvents();
    ASSERT_EQ(tree->currentItem(), selected);
    QStringList shown;
    QString told;
    // Registered before the menu opens, because the dialog comes up while the menu's command is
    // still running.
    desktoptest::onModal(QLatin1String(c.dialog), [&](QWidget* d) {
      if (auto* l = d->findChild<QLabel*>(QLatin1String(c.label))) told = l->text().trimmed();
      // Cancel, or No: nothing is changed.
      for (QAbstractButton* b : d->findChildren<QAbstractButton*>())
        if (b->isVisible() && (b->objectName() == QLatin1String("cmdCancel") || b->text().remove(u'&') == QLatin1String("No"))) {
          // Reached for a button called cmdCancel or one labelled No. The ampersand that marks the
          // keyboard shortcut is removed before the label is compared.
          b->click();
          return;
        }
      ADD_FAILURE() << "no Cancel or No in " << c.dialog;
    });
    // Runs while the menu is up and holds control. It notes the selected nodes and then the
    // current one, so the correct result is the same name twice. The node under the pointer, or a
    // second selected node, would show up in the list.
    QTimer::singleShot(200, [&] {
      auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
      if (!menu) return;
      for (QTreeWidgetItem* n : tree->selectedItems()) shown << n->text(0);
      shown << (tree->currentItem() ? tree->currentItem()->text(0) : QString());
      for (QAction* a : menu->actions())
        if (a->objectName() == QLatin1String(c.tool) && a->isVisible() && a->isEnabled()) {
          // Clicks the middle of the entry instead of triggering the action, so the command runs
          // by way of the menu.
          QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(a).center());
          return;
        }
      // Reached when the command is missing, hidden or disabled. Closing the menu gives control
      // back to the test, which then fails because told is still empty.
      menu->close();
    });
    // The right button as the window system gives it: the press, the menu's event, the release.
    const QPoint at = tree->visualItemRect(pointed).center();
    // QTest sends just the mouse events to a widget, so the context menu event that the window
    // system would add is sent by hand between press and release.
    QTest::mousePress(tree->viewport(), Qt::RightButton, {}, at);
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, at, tree->viewport()->mapToGlobal(at));
    QApplication::sendEvent(tree->viewport(), &menuEvent);
    QTest::mouseRelease(tree->viewport(), Qt::RightButton, {}, at);
    // Longer than the 200 ms of the timer, so the timer has fired before shown and told, which it
    // and the dialog handler hold by reference, go out of scope.
    QTest::qWait(300);
    EXPECT_EQ(shown, (QStringList{QLatin1String(c.selected), QLatin1String(c.selected)}));
    EXPECT_EQ(told, c.told);
    // A handler left over from this round would write into variables that no longer exist in the
    // next one.
    desktoptest::cancelModalHandlers();
  }
  // Both folders must still be there: Delete was only asked for and answered with No.
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserFolder WHERE SeqNumber IN (?, ?)"), {kTeamA, kTeamB})
                .toInt(),
            2);
}

}  // namespace
