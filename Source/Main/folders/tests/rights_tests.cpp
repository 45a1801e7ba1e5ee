// The rights editor opened through "Permissions" on the administrators' group of a new
// installation: levels stored by mouse and keyboard and read back from TOVUserRights, the
// refusals of the rights component with the shown level put back, applying a level below a
// module, a description shown as text, a stored level out of range, and a non-administrator.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QRadioButton>
#include <QTest>
#include <QTextBrowser>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/frmrights.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"

using desktoptest::Installation;

namespace {

constexpr std::int32_t kTop = 310, kMiddle = 311, kBottom = 312;

using Boxes = desktoptest::MessageBoxes;

class Rights : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    data_ = std::make_unique<ado::Connection>(TOV::logOn().ConnectionString);
    admins_ = scalar(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVUserGroupFolder WHERE Admin <> 0")).toInt();
    documents_ = scalar(QStringLiteral("SELECT MIN(SeqNumber) FROM TOVDocumentFolder WHERE Folder = 0 OR Folder IS NULL")).toInt();
    const QString folder = QStringLiteral(
        "INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, Description, FolderType, Enabled, ShowInViewer,"
        " AllowGrouping, AllowReorder, AltColor, Created, CreatedBy, Modified, ModifiedBy)"
        " VALUES (?, ?, ?, ?, 0, 0, 1, 0, 0, 0, '2024-04-02 10:00:00', 'Admin: Admin', '2024-04-02 10:00:00', 'Admin: Admin')");
    data_->Execute(folder, {kTop, documents_, QStringLiteral("Procedures"), QStringLiteral("<img src=x onerror=alert(1)>")});
    data_->Execute(folder, {kMiddle, kTop, QStringLiteral("Purchasing"), QString()});
    data_->Execute(folder, {kBottom, kMiddle, QStringLiteral("Suppliers"), QString()});
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
  }
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  QVariant scalar(const QString& sql, const QVariantList& params = {}) {
    ado::Recordset rs;
    rs.Open(sql, *data_, ado::adOpenStatic, ado::adLockReadOnly, params);
    return rs.Eof() ? QVariant() : QVariant(rs.value(0));
  }
  // The level stored for the administrators on the module's folder (0: the module); -1: none.
  int stored(int module, int folder) {
    const QVariant v = scalar(QStringLiteral("SELECT RightsType FROM TOVUserRights WHERE Folder = ? AND FolderOrNot <> 0"
                                             " AND ModuleNo = ? AND ObjectNo = ?"),
                              {admins_, module, folder});
    return v.isValid() && !v.isNull() ? v.toInt() : -1;
  }

  // Runs "Permissions" on the administrators' node of the rights module; `act` gets the window.
  void openRights(const std::function<void(frmRights*)>& act) {
    QToolBox* groups = w_->navigationGroups();
    QTreeWidgetItem* admins = nullptr;
    frmFolders* panel = nullptr;
    for (int g = 0; g < groups->count() && !admins; ++g) {
      groups->setCurrentIndex(g);
      QApplication::processEvents();
      panel = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
      if (!panel) continue;
      panel->repaint();
      QApplication::processEvents();
      if (QTreeWidgetItem* root = panel->rootNode(26)) {
        root->setExpanded(true);
        for (int i = 0; i < root->childCount(); ++i)
          if (root->child(i)->text(0) == QLatin1String("Administrators")) admins = root->child(i);
      }
    }
    ASSERT_NE(admins, nullptr);
    panel->tvwMain()->setCurrentItem(admins);
    panel->tvwMain_NodeClick(admins);
    QApplication::processEvents();
    ASSERT_TRUE(w_->isToolEnabled(QStringLiteral("Permissions")));
    bool shown = false;
    desktoptest::onModal(QStringLiteral("frmRights"), [&](QWidget* window) {
      shown = true;
      auto* rights = qobject_cast<frmRights*>(window);
      act(rights);
      rights->reject();
    });
    w_->mprocRunTool(QStringLiteral("Permissions"));
    EXPECT_TRUE(shown);
  }

  static QTreeWidgetItem* child(QTreeWidgetItem* node, const QString& text) {
    node->setExpanded(true);
    for (int i = 0; i < node->childCount(); ++i)
      if (node->child(i)->text(0) == text) return node->child(i);
    return nullptr;
  }
  static QTreeWidgetItem* moduleNode(frmRights* w, int module) {
    for (int i = 0; i < w->rootNode()->childCount(); ++i)
      if (GFUNC::nodeKey(w->rootNode()->child(i)).section(u',', 0, 0).toInt() == module) return w->rootNode()->child(i);
    return nullptr;
  }
  static void select(frmRights* w, QTreeWidgetItem* node) {
    w->tvwRights()->setCurrentItem(node);
    QApplication::processEvents();
  }
  // A click on the option's circle.
  static void press(frmRights* w, int level) {
    QRadioButton* o = w->optPermission(level);
    QTest::mouseClick(o, Qt::LeftButton, {}, QPoint(6, o->height() / 2));
  }

  Installation inst_;
  frmMain* w_ = nullptr;
  std::unique_ptr<ado::Connection> data_;
  int admins_ = 0, documents_ = 0;
};

TEST_F(Rights, LevelsAreStoredAndRefusalsPutTheShownLevelBack) {
  openRights([&](frmRights* w) {
    ASSERT_NE(w->rootNode(), nullptr);
    EXPECT_TRUE(w->windowTitle().startsWith(QLatin1String("Permissions (Administrators")));
    // The root: nothing to choose, the help text with the not-set picture.
    EXPECT_FALSE(w->optPermission(0)->isEnabled());
    EXPECT_TRUE(w->webDescription()->toPlainText().contains(QLatin1String("Apply to all subfolders")));
    for (int module : {26, 40}) EXPECT_EQ(moduleNode(w, module), nullptr) << module;

    QTreeWidgetItem* drafts = moduleNode(w, 17);
    ASSERT_NE(drafts, nullptr);
    select(w, drafts);
    Boxes boxes;
    press(w, 3);
    ASSERT_EQ(stored(17, 0), 3) << boxes.texts.join(u'\n').toStdString();
    EXPECT_EQ(w->mtfuncGetPermission(drafts), 3);

    // A folder above its module's level: the component's refusal, nothing stored, Edit shown.
    QTreeWidgetItem* documents = drafts->child(0);
    ASSERT_NE(documents, nullptr);
    select(w, documents);
    const int before = stored(17, documents_);
    press(w, 5);
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_EQ(boxes.texts.front(), QStringLiteral("Right for the folder is higher than for the parent"));
    EXPECT_EQ(stored(17, documents_), before);
    EXPECT_EQ(w->mtfuncGetPermission(documents), before);
    EXPECT_TRUE(w->optPermission(std::max(before, 0))->isChecked());

    // The keyboard stores too: Down from the chosen option.
    press(w, 2);
    EXPECT_EQ(stored(17, documents_), 2);
    QApplication::setActiveWindow(w);
    w->optPermission(2)->setFocus();
    QTest::keyClick(w->optPermission(2), Qt::Key_Down);
    EXPECT_TRUE(w->optPermission(3)->isChecked());
    EXPECT_EQ(stored(17, documents_), 3);

    // The module below a subfolder's level: the other refusal.
    select(w, drafts);
    press(w, 2);
    ASSERT_EQ(boxes.texts.size(), 2);
    EXPECT_EQ(boxes.texts.back(), QStringLiteral("Right for the module or folder is lower than for one or more of its subfolders"));
    EXPECT_EQ(stored(17, 0), 3);
    EXPECT_TRUE(w->optPermission(3)->isChecked());

    // The description of a folder is shown as it was typed, never as markup.
    QTreeWidgetItem* procedures = child(documents, QStringLiteral("Procedures"));
    ASSERT_NE(procedures, nullptr);
    select(w, procedures);
    EXPECT_TRUE(w->webDescription()->toPlainText().contains(QLatin1String("<img src=x onerror=alert(1)>")));
    EXPECT_FALSE(w->webDescription()->toHtml().contains(QLatin1String("src=\"x\"")));
    desktoptest::saveScreenshot(w, QStringLiteral("rights-editor"));
  });
}

// Yes walks every level below, parents before their subfolders; No only the direct children;
// a level that is not set is refused once, before any store.
TEST_F(Rights, ApplyToAllSubfolders) {
  openRights([&](frmRights* w) {
    QTreeWidgetItem* drafts = moduleNode(w, 17);
    ASSERT_NE(drafts, nullptr);
    // A folder without a stored level: one refusal, no question, nothing stored.
    QTreeWidgetItem* unset = child(drafts, QStringLiteral("Registrations"));
    ASSERT_NE(unset, nullptr);
    ASSERT_EQ(w->mtfuncGetPermission(unset), frmRights::kNotSet);
    select(w, unset);
    const auto rows = scalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserRights")).toInt();
    {
      Boxes refusal(QStringLiteral("Yes"));
      QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cmdForcePermission")), Qt::LeftButton);
      EXPECT_EQ(refusal.texts, QStringList{QStringLiteral("No permission is set for the selected module or folder, so"
                                                          " there is nothing to apply to its subfolders.")});
    }
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM TOVUserRights")).toInt(), rows);

    // Approve on the module, then Yes: every level below.
    select(w, drafts);
    {
      Boxes boxes;
      press(w, 4);
    }
    {
      Boxes yes(QStringLiteral("Yes"));
      QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cmdForcePermission")), Qt::LeftButton);
      ASSERT_EQ(yes.texts.size(), 1) << yes.texts.join(u'\n').toStdString();
    }
    for (int folder : {documents_, kTop, kMiddle, kBottom}) EXPECT_EQ(stored(17, folder), 4) << folder;

    // Delete on the module and on Documents, then No: only Procedures, the direct child, follows.
    {
      Boxes boxes;
      press(w, 5);
      select(w, drafts->child(0));
      press(w, 5);
      ASSERT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(u'\n').toStdString();
    }
    {
      Boxes no(QStringLiteral("No"));
      QTest::mouseClick(w->findChild<QAbstractButton*>(QStringLiteral("cmdForcePermission")), Qt::LeftButton);
      ASSERT_EQ(no.texts.size(), 1) << no.texts.join(u'\n').toStdString();
    }
    EXPECT_EQ(stored(17, kTop), 5);
    EXPECT_EQ(stored(17, kMiddle), 4);
    EXPECT_EQ(stored(17, kBottom), 4);
  });
}

TEST_F(Rights, ALevelOutOfRangeReadsAsNotSetAndOnlyAdministratorsOpenTheWindow) {
  data_->Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, RightsType, ModuleNo)"
                                " VALUES (?, 1, ?, 9, 17)"),
                 {admins_, kTop});
  openRights([&](frmRights* w) {
    QTreeWidgetItem* procedures = child(child(moduleNode(w, 17), QStringLiteral("Documents")), QStringLiteral("Procedures"));
    ASSERT_NE(procedures, nullptr);
    EXPECT_EQ(w->mtfuncGetPermission(procedures), frmRights::kNotSet);
    select(w, procedures);
    EXPECT_TRUE(w->optPermission(0)->isChecked());
  });
  TOV::StateOwner::writer().logOn().CurrentUserIsAdmin = false;
  Boxes boxes;
  frmRights w(w_);
  EXPECT_EQ(w.exec(), QDialog::Rejected);
  EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Only administrators can change the permissions of a user group.")});
  TOV::StateOwner::writer().logOn().CurrentUserIsAdmin = true;
}

}  // namespace
