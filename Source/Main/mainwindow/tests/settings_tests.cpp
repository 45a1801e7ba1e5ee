// The settings pages through the navigation pane of a logged-in main window: the mail page keeps
// the SMTP password out of sight and out of the log, the start-up page saves its user setting
// and its application setting, each through the procedure of the tool "Save".
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSpinBox>
#include <QTest>
#include <QToolBox>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/obj.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCApplication/UserSettings.h"
#include "platform/ado/connection.h"

using desktoptest::Installation;

namespace {

namespace App = members::TOVCApplication::Application;

class SettingsPages : public ::testing::Test {
 protected:
  void SetUp() override {
    // The settings program whose nodes are the general settings pages.
    ado::Connection(inst_.appConnectionString())
        .Execute(QStringLiteral("INSERT INTO TOVProgram (SeqNumber, Id, Caption, ProgramType, ProgramGroup, Entry, Visible, Help, Icon, "
                                "MenuBar, ToolBars) VALUES (41, 31, 1629, 9, 5, 4, 1, 0, 39, '6', '16')"));
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
  }
  // Clicks the settings node of that key under program 31's root.
  void open(const QString& key) {
    QTreeWidgetItem* root = nullptr;
    for (int g = 0; g < w_->navigationGroups()->count() && !root; ++g) {
      w_->navigationGroups()->setCurrentIndex(g);
      QApplication::processEvents();
      panel_ = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
      root = panel_ ? panel_->rootNode(31) : nullptr;
    }
    ASSERT_NE(root, nullptr);
    root->setExpanded(true);
    QApplication::processEvents();
    QTreeWidgetItem* node = nullptr;
    for (int i = 0; i < root->childCount(); ++i)
      if (root->child(i)->data(0, GFUNC::kKeyRole).toString() == key) node = root->child(i);
    ASSERT_NE(node, nullptr) << key.toStdString();
    QTreeWidget* tree = panel_->tvwMain();
    tree->scrollToItem(node);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(node).center());
    QApplication::processEvents();
  }
  QWidget* page() const { return w_->findChild<QWidget*>(QStringLiteral("frMaster")); }
  // The procedure of the tool "Save" (the added program has no rights rows that would enable
  // the tool itself for this user).
  void save() { w_->mprocSave(); }
  static TOV::Obj application() {
    TOV::Obj app = TOV::Obj::create(QLatin1String(App::kProgId));
    app.put(App::AppConnectionString, TOV::G.AppConnectionString);
    app.put(App::ApplicationsConnectionString, TOV::G.ApplicationsConnectionString);
    app.put(App::DatabasesConnectionString, TOV::G.DatabasesConnectionString);
    app.put(App::Name, TOV::G.ApplicationName);
    app.call(App::ApplicationInfo);
    return app;
  }
  Installation inst_;
  frmMain* w_ = nullptr;
  frmFolders* panel_ = nullptr;
};

TEST_F(SettingsPages, TheMailPageStoresThePasswordWithoutShowingOrLoggingIt) {
  open(QStringLiteral("MASTERMAILSETUP"));
  auto* server = page()->findChild<QLineEdit*>(QStringLiteral("txtIPAddress"));
  auto* password = page()->findChild<QLineEdit*>(QStringLiteral("txtSMTPUserPassword"));
  ASSERT_TRUE(server && password);
  EXPECT_EQ(password->echoMode(), QLineEdit::Password);
  const QString secret = QStringLiteral("s3cret-Pw!");
  server->setText(QStringLiteral("smtp.example.org"));
  password->setText(secret);
  save();
  EXPECT_TRUE(password->text().isEmpty());
  TOV::Obj app = application();
  EXPECT_EQ(app.get(App::IPAddress).toString(), QStringLiteral("smtp.example.org"));
  EXPECT_EQ(app.get(App::SMTPUserPassword).toString(), secret);

  // Shown again, the page leaves the box empty; saving then keeps the stored password.
  open(QStringLiteral("MASTERSTARTUPSETUP"));
  open(QStringLiteral("MASTERMAILSETUP"));
  password = page()->findChild<QLineEdit*>(QStringLiteral("txtSMTPUserPassword"));
  ASSERT_NE(password, nullptr);
  EXPECT_TRUE(password->text().isEmpty());
  EXPECT_EQ(page()->findChild<QLineEdit*>(QStringLiteral("txtIPAddress"))->text(), QStringLiteral("smtp.example.org"));
  save();
  EXPECT_EQ(application().get(App::SMTPUserPassword).toString(), secret);
  EXPECT_TRUE(inst_.logLines().filter(secret).isEmpty());
  w_->resize(1100, 700);
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("views-settings-page"));
}

TEST_F(SettingsPages, TheStartupPageSavesTheUserAndTheApplicationSetting) {
  open(QStringLiteral("MASTERSTARTUPSETUP"));
  auto* period = page()->findChild<QComboBox*>(QStringLiteral("cboPeriod"));
  auto* days = page()->findChild<QSpinBox*>(QStringLiteral("txtDaysAsNew"));
  ASSERT_TRUE(period && days);
  EXPECT_EQ(period->count(), 6);
  EXPECT_EQ(period->itemText(3), QStringLiteral("Last month"));
  period->setCurrentIndex(3);
  days->setValue(14);
  save();
  EXPECT_EQ(TOV::G.StartPageActivitityPeriod, 3);
  EXPECT_EQ(TOV::G.setting(QStringLiteral("DaysAsNew")).toInt(), 14);
  EXPECT_EQ(application().get(App::DaysAsNew).toInt(), 14);
  namespace Settings = members::TOVCApplication::UserSettings;
  TOV::Obj user = TOV::Obj::create(QLatin1String(Settings::kProgId));
  user.put(Settings::AppConnectionString, TOV::G.AppConnectionString);
  user.put(Settings::DatabasesConnectionString, TOV::G.DatabasesConnectionString);
  user.put(Settings::ApplicationsConnectionString, TOV::G.ApplicationsConnectionString);
  user.put(Settings::TOVUser, TOV::G.CurrentUser);
  user.call(Settings::LoadUserSettings);
  EXPECT_EQ(user.get(Settings::StartPageActivitityPeriod).toInt(), 3);
}

}  // namespace
