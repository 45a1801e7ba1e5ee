// The settings client on both engines: an application's settings through its row and back with
// the Null defaults, a user's settings from no row to a saved one, and the debug file, which
// never holds a settings password.
#include <QFile>
#include <QRegularExpression>
#include <filesystem>
#include <gtest/gtest.h>
#include <memory>

#include "client/TOVCApplication/application.h"
#include "client/TOVCApplication/usersettings.h"
#include "client/common/testing/clienttest.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using TOVCApplication::Application;
using TOVCApplication::UserSettings;

// The applications database and the catalogue on the engine under test, beside the fixture's.
class Settings : public clienttest::ClientTest {
 protected:
  void SetUp() override {
    ClientTest::SetUp();
    if (IsSkipped() || !db().available()) return;
    applications_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("apps"));
    databases_ = std::make_unique<fixture::Database>(GetParam(), QStringLiteral("dbs"));
    servertest::createDatabase(schema::Kind::Applications, applications());
    servertest::createDatabase(schema::Kind::Databases, databases());
  }
  const QString& applications() const { return applications_->connectionString(); }
  const QString& databases() const { return databases_->connectionString(); }

  // An Application of `s` by its ProgID, pointed at the application "Sorvani".
  std::unique_ptr<Application> application(com::Session& s) {
    auto a = com::createAs<Application>(QStringLiteral("TOVCApplication.Application"), s);
    a->setApplicationsConnectionString(applications());
    a->setDatabasesConnectionString(databases());
    a->setName(QStringLiteral("Sorvani"));
    return a;
  }

  std::unique_ptr<fixture::Database> applications_;
  std::unique_ptr<fixture::Database> databases_;
};

TEST_P(Settings, AnApplicationsSettingsGoThroughItsRowAndBackWithTheNullDefaults) {
  exec(applications(), QStringLiteral("UPDATE TOVApplication SET NewsPerPage = NULL, Port = NULL, WebSessionTimeout = NULL, "
                                      "OfflinePageNewsFolder = NULL, CSS = NULL, TopImage = NULL, SMTPUserPassword = NULL"));
  auto a = application(session());
  a->setPort(99);
  a->setCSSName(QStringLiteral("old"));
  a->setGDPREnabled(true);
  com::call(a.get(), u"ApplicationInfo");
  EXPECT_GT(a->Number(), 0);
  for (const char* zero : {"NewsPerPage", "Port", "WebSessionTimeout", "OfflinePageNewsFolder"})
    EXPECT_EQ(com::get(a.get(), QString::fromLatin1(zero)).toInt(), 0) << zero;
  for (const char* empty : {"CSSName", "TopImage", "SMTPUserPassword"})
    EXPECT_EQ(com::get(a.get(), QString::fromLatin1(empty)).toString(), QString()) << empty;
  EXPECT_EQ(a->RecordsPerPage(), 25);  // a column without a Null is read as it stands
  EXPECT_TRUE(a->GDPREnabled());       // kept in memory, never read

  // Set late-bound, as the settings pages do, saved, and read by another session.
  const struct {
    const char* member;
    QVariant value;
  } changes[] = {{"Port", 40000},          {"CSSName", QStringLiteral("blue.css")},
                 {"MailSystem", 2},       {"OfflinePageNewsFolder", 70000},
                 {"ShowViews", false},    {"SMTPUserPassword", QStringLiteral("s3cret")},
                 {"DateFormat", QStringLiteral("yyyy-mm-dd")}, {"MailApproversWhenReadyForSystemApproval", true}};
  for (const auto& c : changes) com::put(a.get(), QString::fromLatin1(c.member), c.value);
  a->setIcon(77);  // never written back
  a->UpdateApplicationInfo();

  com::Session other;
  other.setAll(logon());
  auto b = application(other);
  EXPECT_EQ(b->Port(), 0);  // another session has its own settings
  b->ApplicationInfo();
  for (const auto& c : changes) EXPECT_EQ(com::get(b.get(), QString::fromLatin1(c.member)), c.value) << c.member;
  EXPECT_EQ(b->Icon(), 14);
  EXPECT_FALSE(b->GDPREnabled());
  EXPECT_EQ(b->TOVVersion(), QStringLiteral("4.02"));
  EXPECT_EQ(b->ObjectId(), 50);

  // An application without a row leaves every setting as it was and gets no row.
  b->setName(QStringLiteral("Nobody"));
  b->ApplicationInfo();
  b->UpdateApplicationInfo();
  EXPECT_EQ(b->Port(), 40000);
  EXPECT_EQ(servertest::count(applications(), QStringLiteral("TOVApplication")), 1);
}

TEST_P(Settings, TheTwoClassesShareTheConnectionsButNotCssOrNumber) {
  auto a = application(session());
  a->ApplicationInfo();
  a->setViewer(true);
  auto u = com::createAs<UserSettings>(QStringLiteral("TOVCApplication.UserSettings"), session());
  EXPECT_EQ(u->ApplicationsConnectionString(), applications());
  EXPECT_TRUE(u->Viewer());  // creating a settings object leaves Viewer alone
  EXPECT_EQ(u->Number(), 0);
  EXPECT_EQ(u->CSSName(), QString());
  EXPECT_NE(a->Number(), 0);
}

TEST_P(Settings, AUsersSettingsFromNoRowToASavedOne) {
  const auto standard =
      servertest::scalar(databases(), QStringLiteral("SELECT SeqNumber FROM TOVDatabase WHERE Name = 'Standard'")).toInt();
  servertest::insert(databases(), QStringLiteral("TOVDatabase"), {{"Name", "System copy"}, {"SystemDB", true}});
  const int all = servertest::count(databases(), QStringLiteral("TOVDatabase"));
  UserSettings u(session());
  u.setDatabasesConnectionString(databases());
  u.setTOVUser(userNumber());
  u.setStartPageActivitityPeriod(7);
  u.LoadUserSettings();
  EXPECT_TRUE(u.ShowTipOfTheDay());
  EXPECT_TRUE(u.ShowToolTip());
  EXPECT_FALSE(u.LargeButtons());
  EXPECT_TRUE(u.WarnBeforeDelete());
  EXPECT_FALSE(u.Log());
  EXPECT_EQ(u.StartPageActivitityPeriod(), 7);  // left as it was

  u.setLanguageName(QStringLiteral("EN-US"));  // found without regard to case
  u.setDatabaseName(QStringLiteral("standard"));
  u.setLargeButtons(true);
  u.setCSSName(QStringLiteral("mine.css"));
  u.UpdateUserSettings();
  EXPECT_EQ(servertest::count(applCs(), QStringLiteral("TOVUserSetting")), 1);

  com::Session other;
  other.setAll(logon());
  UserSettings again(other);
  again.setDatabasesConnectionString(databases());
  again.setTOVUser(userNumber());
  com::call(&again, u"LoadUserSettings");
  EXPECT_TRUE(again.LargeButtons());
  EXPECT_EQ(again.CSSName(), QStringLiteral("mine.css"));
  EXPECT_EQ(again.Database(), standard);
  EXPECT_EQ(again.DatabaseName(), QStringLiteral("Standard"));
  EXPECT_EQ(again.LanguageId(), 5000);
  EXPECT_EQ(again.LanguageName(), QStringLiteral("en-us"));
  EXPECT_EQ(again.StartPageActivitityPeriod(), 7);

  auto a = application(session());
  a->setAppConnectionString(applCs());
  EXPECT_EQ(a->GetLanguageId(QStringLiteral("fr")), 15000);
  EXPECT_EQ(a->GetLanguageId(QStringLiteral("xx")), 0);
  EXPECT_EQ(a->GetDatabases().RecordCount(), all - 1);  // without the system databases
  EXPECT_EQ(a->GetDatabases(true).RecordCount(), all);
  EXPECT_EQ(a->GetLanguages().RecordCount(), 6);
}

// The debug file of the installation that holds this test program's bin/.
QString debugFile() {
  const auto exe = std::filesystem::read_symlink("/proc/self/exe");
  return QString::fromStdString((exe.parent_path().parent_path() / "logs" / "debug.txt").string());
}

TEST_P(Settings, TheDebugFileAppendsUtf8LinesWithoutTheSettingsPasswords) {
  auto a = application(session());
  a->setSMTPUserPassword(QStringLiteral("smtp-Pw-%1").arg(int(GetParam())));
  a->setProfilePassword(QStringLiteral("profile-Pw"));
  const QString token = QStringLiteral("Løbenr %1 %2").arg(int(GetParam())).arg(QDateTime::currentMSecsSinceEpoch());
  QStringList written;
  for (const QString& text : {token + QStringLiteral(" first"),
                              token + QStringLiteral(" SMTP ") + a->SMTPUserPassword() + QStringLiteral(" profile-Pw")}) {
    QString s = text;
    a->AddDebugInfoToFile(s);
    EXPECT_TRUE(s.contains(QStringLiteral(" - ") + token)) << s.toStdString();
    written << s;
  }
  QFile f(debugFile());
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString all = QString::fromUtf8(f.readAll());
  EXPECT_FALSE(all.contains(a->SMTPUserPassword()));
  EXPECT_FALSE(all.contains(QStringLiteral("profile-Pw")));
  for (const QString& line : written) EXPECT_TRUE(all.contains(line + QStringLiteral("\r\n"))) << line.toStdString();
  EXPECT_TRUE(written[1].endsWith(QStringLiteral("SMTP ******** ********")));
}

SORVANI_INSTANTIATE_ENGINES(Settings);

}  // namespace
