// The relationship editor on a new installation, logged in as Admin: a user group's members,
// a draft document's relation kinds, its approvers and fields, the folder trees, and the
// relation kinds whose lists cannot be read.
#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/folders/frmrelations.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

using desktoptest::Installation;

namespace {

constexpr std::int32_t kTesters = 2;  // the shipped group "Registration testers"
constexpr std::int32_t kEmployees = 1;  // the shipped user folder

QStringList texts(const QTreeWidget* list, int column = 0) {
  QStringList out;
  for (int r = 0; r < list->topLevelItemCount(); ++r) out << list->topLevelItem(r)->text(column);
  return out;
}

QStringList headers(const QTreeWidget* list) {
  QStringList out;
  for (int c = 0; c < list->columnCount(); ++c) out << list->headerItem()->text(c);
  return out;
}

void select(QTreeWidget* list, const QStringList& names) {
  list->clearSelection();
  for (int r = 0; r < list->topLevelItemCount(); ++r)
    if (names.contains(list->topLevelItem(r)->text(0))) list->topLevelItem(r)->setSelected(true);
}

QTreeWidgetItem* childNamed(QTreeWidgetItem* node, const QString& name) {
  for (int i = 0; node && i < node->childCount(); ++i)
    if (node->child(i)->text(0) == name) return node->child(i);
  return nullptr;
}

void clickNode(QTreeWidget* tree, QTreeWidgetItem* node) {
  tree->scrollToItem(node);
  QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
}

QList<QAbstractButton*> tabButtons(frmRelations& d, int i) {
  return {d.cmdRelate(i), d.cmdRemove(i), d.cmdMoveUp(i), d.cmdMoveDown(i), d.cmdSystemApprover(i)};
}

class Relations : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    seed();
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Users of the shipped folder Employees; Bob is a member of the testers' group.
  virtual void seed() {
    ado::Connection data(TOV::G.ConnectionString);
    for (const auto& [seq, name] : {std::pair{2, "Bob"}, {3, "Carl"}, {4, "Dora"}}) addUser(data, seq, QLatin1String(name), kEmployees);
    data.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser, Created, CreatedBy, Modified, ModifiedBy)"
                                " VALUES (?, 2, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {kTesters});
  }
  static void addUser(ado::Connection& data, int seq, const QVariant& name, int folder) {
    data.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Created, CreatedBy, Modified,"
                                " ModifiedBy) VALUES (?, ?, ?, ?, 1, '2024-04-02 10:00:00', 'Admin: Admin',"
                                " '2024-04-02 10:00:00', 'Admin: Admin')"),
                 {seq, folder, QStringLiteral("u%1").arg(seq), name});
  }

  TOV::Obj userGroup(std::int32_t seq) {
    TOV::Obj groups = TOV::Obj::create(QStringLiteral("TOVCRight.Folders"));
    return groups.owned(groups.call(QStringLiteral("FindFolder"), {seq}));
  }

  // The dialog, set up as a caller does and painted.
  void open(frmRelations& d, const TOV::Obj& o, std::function<void(frmRelations&)> mode, bool enabled = true) {
    mode(d);
    d.mprocEnabled(enabled);
    d.mprocSetObject(o.get());
    d.show();
    QApplication::processEvents();
  }

  Installation inst_;
  frmMain* w_ = nullptr;
};

TEST_F(Relations, AUserGroupsMembersAreChosenFromTheUsersFolders) {
  const TOV::Obj group = userGroup(kTesters);
  frmRelations d;
  open(d, group, [](frmRelations& r) { r.mprocAddUsers(true); });
  ASSERT_EQ(d.tabCount(), 1);
  EXPECT_EQ(d.windowTitle(), TOV::applicationTitle() + QStringLiteral("   Registration testers - Users"));
  EXPECT_EQ(d.tabKey(1), QStringLiteral("1,TreeView"));
  EXPECT_EQ(d.tabTag(1), QStringLiteral("5,TOVCUser.Folder"));
  EXPECT_EQ(headers(d.lvwRelatedObjects(1)), (QStringList{"Name", "Id", "Folder"}));
  EXPECT_EQ(headers(d.lvwAvailableObjects(1)), (QStringList{"Name", "Id", "Folder"}));
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), QStringList{"Bob"});
  EXPECT_EQ(d.lvwRelatedObjects(1)->topLevelItem(0)->data(0, GFUNC::kKeyRole).toString(), QStringLiteral("OKEY2"));
  EXPECT_EQ(d.ssAvailableObjects(1)->text(), QStringLiteral("Available"));
  EXPECT_EQ(d.ssRelatedObjects(1)->text(), QStringLiteral("Related"));
  EXPECT_TRUE(d.cmdOK()->isEnabled());

  // The left side is empty until a folder is clicked; then the folder's users but the members.
  QTreeWidget* tree = d.tvwAvailableObjects(1);
  EXPECT_EQ(d.lvwAvailableObjects(1)->topLevelItemCount(), 0);
  ASSERT_EQ(tree->topLevelItemCount(), 1);
  EXPECT_EQ(tree->topLevelItem(0)->text(0), QStringLiteral("Users"));
  QTreeWidgetItem* employees = childNamed(tree->topLevelItem(0), QStringLiteral("Employees"));
  ASSERT_NE(employees, nullptr);
  clickNode(tree, employees);
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"Admin", "Carl", "Dora"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1), 2), (QStringList{"Employees", "Employees", "Employees"}));

  // Related after the members, in the order of the left side; a removed one goes to the end.
  select(d.lvwAvailableObjects(1), {"Dora", "Carl"});
  QTest::mouseClick(d.cmdRelate(1), Qt::LeftButton);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), (QStringList{"Bob", "Carl", "Dora"}));
  EXPECT_EQ(texts(d.lvwRelatedObjects(1), 1), (QStringList{"u2", "u3", "u4"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), QStringList{"Admin"});
  EXPECT_TRUE(d.mbChanged);
  select(d.lvwRelatedObjects(1), {"Bob"});
  QTest::mouseClick(d.cmdRemove(1), Qt::LeftButton);
  EXPECT_EQ(texts(d.lvwRelatedObjects(1)), (QStringList{"Carl", "Dora"}));
  EXPECT_EQ(texts(d.lvwAvailableObjects(1)), (QStringList{"Admin", "Bob"}));
  desktoptest::saveScreenshot(&d, QStringLiteral("relations-users"));
}

}  // namespace
