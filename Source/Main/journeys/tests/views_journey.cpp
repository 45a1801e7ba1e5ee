// The views journey: in the users' list the administrator makes a view of his own in
// Define views (New..., named as he types it), gives it a column through Modify... (the show-
// fields dialog offers the hidden columns), works with it, and Format columns leaves him on the
// list; he adds the folder to his favourites, and a click on the favourite opens the folder from
// the start page. After a restart the view and the favourite are still there.
#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <QTreeWidget>

#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

QStringList headers(frmMain* w) {
  QStringList shown;
  grid::ObjectGrid* g = list(w);
  QHeaderView* header = g ? g->table()->header() : nullptr;
  for (int i = 0; header && i < header->count(); ++i)
    if (!header->isSectionHidden(i)) shown << g->table()->model()->headerData(i, Qt::Horizontal).toString();
  return shown;
}

QListWidgetItem* itemNamed(QListWidget* list, const QString& text) {
  for (int i = 0; list && i < list->count(); ++i)
    if (list->item(i)->text() == text) return list->item(i);
  return nullptr;
}

// The favourite of that name in the navigation pane's favourites, clicked.
void clickFavourite(frmMain* w, const QString& name) {
  auto* panel = qobject_cast<frmFolders*>(w->mfrmCurrentFolders);
  ASSERT_NE(panel, nullptr);
  QTreeWidget* favourites = panel->tvwFavorites();
  if (!favourites->isVisible()) click(panel->findChild<QWidget*>(QStringLiteral("imgExpand")));
  QTreeWidgetItem* item = findItem(favourites, name);
  ASSERT_NE(item, nullptr) << "no favourite " << name.toStdString();
  clickNode(favourites, item);
}

TEST(Journey, views) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openNode(w, 2, {QStringLiteral("Employees")}), nullptr);
  EXPECT_GT(findRow(list(w), QStringLiteral("Admin")), 0);
  EXPECT_FALSE(headers(w).contains(QStringLiteral("Created by")));

  // View > Define views: a new view from the users' own, then its columns.
  QStringList offered;
  whenModal(QStringLiteral("frmDefineViews"), [&offered](QWidget* dialog) {
    auto* views = qobject_cast<grid::ObjectGrid*>(child(dialog, QStringLiteral("lvwViews")));
    ASSERT_NE(views, nullptr);
    ASSERT_GT(views->rowCount(), 0);
    clickRow(views, 1);
    whenModal(QStringLiteral("frmViewCaption"), [](QWidget* ask) {
      type(ask, QStringLiteral("txtCaption"), QStringLiteral("My colleagues"));
      clickButton(ask, QStringLiteral("cmdOK"));
    });
    clickButton(dialog, QStringLiteral("cmdNew"));
    EXPECT_GT(findRow(views, QStringLiteral("My colleagues")), 0);
    whenModal(QStringLiteral("frmShowFields"), [&offered](QWidget* fields) {
      auto* available = qobject_cast<QListWidget*>(child(fields, QStringLiteral("lstAvailableFields")));
      for (int i = 0; i < available->count(); ++i) offered << available->item(i)->text();
      if (QListWidgetItem* item = itemNamed(available, QStringLiteral("CreatedBy"))) {
        available->scrollToItem(item);
        click(available->viewport(), available->visualItemRect(item).center());
        clickButton(fields, QStringLiteral("cmdAdd"));
      }
      screenshot(fields, QStringLiteral("views-show-fields"));
      clickButton(fields, QStringLiteral("cmdOK"));
    });
    clickButton(dialog, QStringLiteral("cmdModify"));
    screenshot(dialog, QStringLiteral("views-define"));
    clickButton(dialog, QStringLiteral("cmdClose"));
  });
  clickTool(w, QStringLiteral("DefineViews"));
  forgetModals();
  EXPECT_TRUE(offered.contains(QStringLiteral("CreatedBy"))) << offered.join(u',').toStdString();
  EXPECT_EQ(w->listPage()->views().at(static_cast<size_t>(w->listPage()->currentViewIndex())).caption, QStringLiteral("My colleagues"));
  EXPECT_TRUE(headers(w).contains(QStringLiteral("Created by"))) << headers(w).join(u',').toStdString();

  // Format columns: OK leaves the list where it was.
  whenModal(QStringLiteral("frmFormatColumns"), [](QWidget* dialog) { clickButton(dialog, QStringLiteral("cmdOK")); });
  clickTool(w, QStringLiteral("FormatColumns"));
  forgetModals();
  EXPECT_EQ(w->pages()->currentIndex(), 0);  // the list page
  EXPECT_EQ(w->moCurrentProgram ? w->moCurrentProgram->ProgramId : 0, 2);

  // The folder among the favourites; from the start page its favourite opens it.
  clickTool(w, QStringLiteral("AddToRemoveFromFavorites"));
  clickTool(w, QStringLiteral("StartPage"));
  EXPECT_EQ(w->pages()->currentIndex(), 1);
  clickFavourite(w, QStringLiteral("Employees"));
  EXPECT_EQ(w->pages()->currentIndex(), 0);
  EXPECT_EQ(w->moCurrentProgram ? w->moCurrentProgram->ProgramId : 0, 2);
  EXPECT_GT(findRow(list(w), QStringLiteral("Admin")), 0);

  // After a restart: the view and the favourite are his still.
  w = program.restart(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openGroupOf(w, 2), nullptr);
  clickFavourite(w, QStringLiteral("Employees"));
  EXPECT_EQ(w->moCurrentProgram ? w->moCurrentProgram->ProgramId : 0, 2);
  chooseInTool(w, QStringLiteral("CurrentView"), QStringLiteral("My colleagues"));
  EXPECT_TRUE(headers(w).contains(QStringLiteral("Created by"))) << headers(w).join(u',').toStdString();
  screenshot(w, QStringLiteral("views"));
}

}  // namespace
