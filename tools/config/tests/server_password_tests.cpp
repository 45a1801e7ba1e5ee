// The password dialog offscreen, opened from the configuration window's Database tab, on the
// server that checks every log-on and logs every statement: what it refuses, what a refused
// administrator leaves, the change itself (only the new password logs on, and the
// configuration keeps it), a second change, and a server log that holds no password.
#include <gtest/gtest.h>

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include "platform/com/error.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/settings/registry.h"
#include "platform/text/languages.h"
#include "tools/config/frmchangepassword.h"
#include "tools/config/frmconfig.h"
#include "tools/config/global.h"
#include "tools/config/tests/servertest.h"
#include "tools/config/tests/windowtest.h"

namespace {

using servertest::Server;

bool logsOn(const Server& s, const QString& role, const QString& password) {
  ado::pool::clear();  // a pooled connection would not log on again
  try {
    ado::Connection c(s.connectionString(QStringLiteral("postgres"), role, password));
    c.Close();
    return true;
  } catch (const com::Error&) {
    return false;
  }
}

void type(QWidget* w, const char* name, const QString& text) {
  auto* box = w->findChild<QLineEdit*>(QString::fromLatin1(name));
  ASSERT_TRUE(box) << name;
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

void click(QWidget* w, const char* name) {
  auto* b = w->findChild<QPushButton*>(QString::fromLatin1(name));
  ASSERT_TRUE(b) << name;
  QTest::mouseClick(b, Qt::LeftButton);
}

class PasswordDialog : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = servertest::passwordServer();
    SERVERTEST_REQUIRE(server_, "server that checks passwords (SORVANI_PGAUTH_HOST; scripts/pg-start.sh --password)");
    role_ = servertest::uniqueName(QStringLiteral("tov_password"));
  }
  void TearDown() override {
    if (server_) servertest::dropAll(*server_, {}, {role_});
  }
  QString stored() const {
    return settings::Machine().configuration(QStringLiteral("Main")).value(QStringLiteral("SQLServerUserPassword"));
  }

  std::optional<Server> server_;
  QString role_;
};

TEST_F(PasswordDialog, ChangesThePasswordOnTheServerAndInTheConfigurationOrNothing) {
  servertest::Installation inst;
  const qint64 logStart = servertest::logSize(*server_);
  const QString first = QStringLiteral("First'pw;\"1");
  const QString second = QStringLiteral("N'ew;pw\"2");
  const QString third = QStringLiteral("Third-pw-3");
  // The log-in as the wizard makes it, with the password the configuration holds.
  GLOBAL::ConfigSession session;
  session.sqlServerName = server_->name();
  QString script;
  {
    QFile f(inst.scripts() + QStringLiteral("TOVCreateUserAccount.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    script = QString::fromUtf8(f.readAll());
  }
  QString filled;
  ASSERT_TRUE(GLOBAL::gfuncFillUserAccountScript(session, script, role_, first, first, server_->admin, server_->adminPassword, filled).ok());
  ASSERT_TRUE(GLOBAL::gfuncExecuteSQLScript(session, filled, server_->admin, server_->adminPassword).ok());
  ASSERT_TRUE(logsOn(*server_, role_, first));
  inst.storeServerConfiguration(*server_, role_, first);
  frmConfig config(inst.prefix() + QStringLiteral("/bin"));
  config.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&config));
  config.findChild<QTabWidget*>(QStringLiteral("tabConfig"))->setCurrentIndex(2);
  auto* shownPassword = config.findChild<QLineEdit*>(QStringLiteral("txtSQLUserPassword"));

  // What the dialog refuses, each in turn in one dialog; the last case changes the password.
  const struct Case {
    const char* what;
    QString adminPassword, old, fresh, confirm;
    QStringList messages;
    const char* focus;  // the box that has the focus, its text selected ("" none)
  } refusals[] = {
      {"the old password in another case", server_->adminPassword, QStringLiteral("first'pw;\"1"), second, second,
       {QStringLiteral("Incorrect password. Letters in passwords must be typed using the correct case. Make sure that Caps Lock is not accidentally on")},
       "txtPassword"},
      {"an unconfirmed new password", server_->adminPassword, first, second, second + u'x',
       {QStringLiteral("You did not confirm your new password")}, "txtNewPassword"},
      {"an empty new password", server_->adminPassword, first, {}, {}, {QStringLiteral("The new password may not be empty.")}, "txtNewPassword"},
      {"a refused administrator", QStringLiteral("not the administrator's"), first, second, second,
       {QStringLiteral("Invalid user name or password for the PostgreSQL administrator. Please try again.")}, ""},
  };
  bool closed = false;
  windowtest::onModal(QStringLiteral("frmChangePassword"), [&](QWidget* d) {
    windowtest::saveScreenshot(d, QStringLiteral("password-dialog"));
    for (const Case& c : refusals) {
      SCOPED_TRACE(c.what);
      windowtest::MessageBoxes boxes;
      type(d, "txtSQLUserPassword", c.adminPassword);
      type(d, "txtPassword", c.old);
      type(d, "txtNewPassword", c.fresh);
      type(d, "txtConfirmNewPassword", c.confirm);
      click(d, "cmdOK");
      EXPECT_EQ(boxes.texts, c.messages);
      EXPECT_TRUE(d->isVisible());
      if (*c.focus) {
        auto* box = d->findChild<QLineEdit*>(QString::fromLatin1(c.focus));
        EXPECT_EQ(d->focusWidget(), box);
        EXPECT_EQ(box->selectedText(), box->text());
      }
      EXPECT_EQ(stored(), first);
      EXPECT_EQ(config.session().jxUserPassword, first);
      EXPECT_TRUE(logsOn(*server_, role_, first));
    }
    windowtest::MessageBoxes boxes;
    type(d, "txtSQLUserPassword", server_->adminPassword);
    type(d, "txtNewPassword", second);
    type(d, "txtConfirmNewPassword", second);
    click(d, "cmdOK");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Password changed successfully")});
    closed = !d->isVisible();
  });
  QTest::mouseClick(config.findChild<QPushButton*>(QStringLiteral("cmdChangePassword")), Qt::LeftButton);
  EXPECT_TRUE(closed);
  EXPECT_EQ(shownPassword->text(), second);
  EXPECT_EQ(stored(), second);
  EXPECT_TRUE(logsOn(*server_, role_, second));
  EXPECT_FALSE(logsOn(*server_, role_, first));

  // A second change in the same run takes the new password as the old one.
  windowtest::onModal(QStringLiteral("frmChangePassword"), [&](QWidget* d) {
    windowtest::MessageBoxes boxes;
    type(d, "txtSQLUserPassword", server_->adminPassword);
    type(d, "txtPassword", second);
    type(d, "txtNewPassword", third);
    type(d, "txtConfirmNewPassword", third);
    click(d, "cmdOK");
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Password changed successfully")});
  });
  QTest::mouseClick(config.findChild<QPushButton*>(QStringLiteral("cmdChangePassword")), Qt::LeftButton);
  EXPECT_EQ(shownPassword->text(), third);
  EXPECT_EQ(stored(), third);
  EXPECT_TRUE(logsOn(*server_, role_, third));
  EXPECT_FALSE(logsOn(*server_, role_, second));
  // The configuration's passwords live in the owner-only file, not among the other values.
  QFile values(settings::machineFile());
  ASSERT_TRUE(values.open(QIODevice::ReadOnly));
  EXPECT_FALSE(QString::fromUtf8(values.readAll()).contains(third));

  // The server logged every statement, and none of them held a password.
  const QString log = servertest::logFrom(*server_, logStart);
  EXPECT_TRUE(log.contains(QStringLiteral("SCRAM-SHA-256$"))) << "the log holds the statements";
  for (const QString& pw : {first, second, third, server_->adminPassword})
    EXPECT_FALSE(log.contains(pw)) << pw.toStdString();
}

}  // namespace
