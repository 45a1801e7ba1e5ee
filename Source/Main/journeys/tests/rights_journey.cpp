// The rights journey: the administrator makes two document folders with a valid document in
// each and gives the group of jdoe read rights on one of them through the group's Access
// rights...; jdoe sees that folder's valid document, cannot change it, and never sees the other
// folder: not in the tree, not in a list, not in the find window.
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QTreeWidget>

#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/lists/uctasks.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

const QString kDocuments = QStringLiteral("Documents");

// A draft in the folder, approved at once (no advanced approval): valid from today.
void validDocument(frmMain* w, const QString& folder, const QString& id, const QString& name) {
  ASSERT_NE(openNode(w, 17, {kDocuments, folder}), nullptr);
  whenModal(QStringLiteral("frmOpenObject"), [id, name](QWidget* window) {
    type(window, QStringLiteral("txtId"), id);
    type(window, QStringLiteral("txtName"), name);
    clickTool(window, QStringLiteral("SaveAndClose"));
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  const int row = findRow(list(w), name);
  ASSERT_GT(row, 0) << name.toStdString();
  clickRow(list(w), row);
  approveSelected(w, QStringLiteral("Admin"));
}

// The lines that the day's activity cards beside the list show.
QStringList cardTexts(frmMain* w) {
  QStringList out;
  if (auto* cards = w->findChild<lists::ucTasks*>())
    for (int i = 0; i < cards->cardCount(); ++i) out << cards->fittedLines(i);
  return out;
}

QStringList childTexts(QTreeWidgetItem* node) {
  QStringList out;
  for (int i = 0; node && i < node->childCount(); ++i) out << node->child(i)->text(0);
  return out;
}

TEST(Journey, rights) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"), QStringLiteral("Readers"));
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);

  // Two folders of documents, a valid document in each.
  ASSERT_NE(newFolder(w, 17, {kDocuments}, QStringLiteral("Quality")), nullptr);
  ASSERT_NE(newFolder(w, 17, {kDocuments}, QStringLiteral("Finance")), nullptr);
  validDocument(w, QStringLiteral("Quality"), QStringLiteral("QM-01"), QStringLiteral("Quality manual"));
  validDocument(w, QStringLiteral("Finance"), QStringLiteral("FM-01"), QStringLiteral("Finance manual"));
  ASSERT_EQ(inst.scalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocument WHERE Stage = 2")).toInt(), 2);

  // The group's Access rights...: the valid documents readable, down to Quality; Finance none.
  QTreeWidgetItem* group = openNode(w, 26, {QStringLiteral("Readers")});
  ASSERT_NE(group, nullptr);
  whenModal(QStringLiteral("frmRights"), [](QWidget* rights) {
    auto* tree = qobject_cast<QTreeWidget*>(child(rights, QStringLiteral("tvwRights")));
    if (!tree) return;
    QTreeWidgetItem* module = findItem(tree, QStringLiteral("Valid documents"));
    ASSERT_NE(module, nullptr);
    setLevel(rights, module, 1);
    QTreeWidgetItem* documents = openChild(tree, module, kDocuments);
    setLevel(rights, documents, 1);
    setLevel(rights, openChild(tree, documents, QStringLiteral("Quality")), 1);
    setLevel(rights, openChild(tree, documents, QStringLiteral("Finance")), 0);
    screenshot(rights, QStringLiteral("rights-window"));
    clickButton(rights, QStringLiteral("cmdClose"));
  });
  // Access rights... in the group's context menu.
  QTreeWidget* groups = group->treeWidget();
  contextTool(groups->viewport(), groups->visualItemRect(group).center(), QStringLiteral("Permissions"));
  forgetModals();
  const auto level = [&inst](const QString& folder) {
    return inst.scalar(QStringLiteral("SELECT r.RightsType FROM TOVUserRights r JOIN TOVUserGroupFolder g ON g.SeqNumber = r.Folder "
                                      "JOIN TOVDocumentFolder f ON f.SeqNumber = r.ObjectNo "
                                      "WHERE g.Name = 'Readers' AND r.ModuleNo = 21 AND f.Name = ?"),
                       {folder});
  };
  EXPECT_EQ(level(QStringLiteral("Quality")).toInt(), 1);
  EXPECT_EQ(level(QStringLiteral("Finance")).toInt(), 0);

  // jdoe: the valid documents show Quality and its document, and no Finance.
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  QTreeWidgetItem* documents = openNode(w, 21, {kDocuments});
  ASSERT_NE(documents, nullptr);
  ASSERT_NE(openChild(documents->treeWidget(), documents, QStringLiteral("Quality")), nullptr);
  EXPECT_EQ(childTexts(documents), QStringList{QStringLiteral("Quality")});
  EXPECT_EQ(findRow(list(w), QStringLiteral("Finance manual")), 0);
  ASSERT_NE(openNode(w, 21, {kDocuments, QStringLiteral("Quality")}), nullptr);
  const int row = findRow(list(w), QStringLiteral("Quality manual"));
  ASSERT_GT(row, 0);
  EXPECT_EQ(findRow(list(w), QStringLiteral("Finance manual")), 0);
  // The day's activities beside the list name the one document too, not the other.
  EXPECT_TRUE(cardTexts(w).contains(QStringLiteral("QM-01 - Quality manual"))) << cardTexts(w).join(u'|').toStdString();
  EXPECT_FALSE(cardTexts(w).join(u'|').contains(QStringLiteral("Finance"))) << cardTexts(w).join(u'|').toStdString();

  // She reads it and cannot change it.
  clickRow(list(w), row);
  bool shown = false;
  whenModal(QStringLiteral("frmOpenObject"), [&shown](QWidget* window) {
    shown = true;
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("Save")));
    EXPECT_FALSE(toolAvailable(window, QStringLiteral("SaveAndClose")));
    auto* name = qobject_cast<QLineEdit*>(child(window, QStringLiteral("txtName")));
    EXPECT_TRUE(name && name->isReadOnly());
    clickTool(window, QStringLiteral("Close"));
  });
  doubleClickRow(list(w), row);
  forgetModals();
  EXPECT_TRUE(shown);
  EXPECT_FALSE(toolAvailable(w, QStringLiteral("Delete")));

  // The find window finds the one document she may read, never the other.
  QStringList found;
  whenModal(QStringLiteral("frmFindObject"), [&found](QWidget* find) {
    auto* text = qobject_cast<QComboBox*>(child(find, QStringLiteral("cboSearchText")));
    if (text) type(text->lineEdit(), QStringLiteral("manual"));
    clickButton(find, QStringLiteral("cmdFind"));
    auto* results = qobject_cast<grid::ObjectGrid*>(child(find, QStringLiteral("lvwFindResults")));
    waitFor([results] { return results && results->rowCount() > 0; }, 10s);
    for (int i = 1; results && i <= results->rowCount(); ++i)
      for (int c = 0; c < results->model()->columnCount(); ++c) found << results->viewIndexOfRow(i).siblingAtColumn(c).data().toString();
    screenshot(find, QStringLiteral("rights-find"));
    find->close();
  });
  clickTool(w, QStringLiteral("Find"));
  forgetModals();
  EXPECT_TRUE(found.contains(QStringLiteral("Quality manual"))) << found.join(u'|').toStdString();
  EXPECT_FALSE(found.contains(QStringLiteral("Finance manual"))) << found.join(u'|').toStdString();

  ASSERT_NE(openNode(w, 21, {kDocuments, QStringLiteral("Quality")}), nullptr);
  screenshot(w, QStringLiteral("rights"));
}

}  // namespace
