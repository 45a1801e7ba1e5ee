// The upgrade program's pass over the server databases, on the CI's PostgreSQL server: two
// databases taken back to an older release and upgraded twice to the same schema with their
// release news and stored queries, a server that does not answer, and the scripts that the
// server refuses or that are not there.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <functional>
#include <map>

#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/schema/check.h"
#include "platform/schema/database.h"
#include "platform/schema/namedquery.h"
#include "platform/settings/location.h"
#include "tools/config/tests/servertest.h"
#include "tools/config/tests/windowtest.h"
#include "tools/upgrade/frmprogress.h"
#include "tools/upgrade/gupgrade.h"
#include "tools/upgrade/tests/installation.h"

namespace {

using servertest::Server;
using upgradetest::count;

// The program's window, shown until its run is done or it has ended the program.
std::unique_ptr<frmProgress> runWindow() {
  auto w = std::make_unique<frmProgress>();
  EXPECT_FALSE(w->endedAtLoad());
  w->show();
  for (int i = 0; i < 12000 && !w->upgradeDone(); ++i) QTest::qWait(10);
  EXPECT_TRUE(w->upgradeDone());
  return w;
}

QString status(const frmProgress& w) { return w.findChild<QLabel*>(QStringLiteral("lblStatus"))->text(); }

class ServerPass : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = servertest::ciServer();
    SERVERTEST_REQUIRE(server_, "PostgreSQL server (SORVANI_PG_HOST)");
    inst_.emplace();
    inst_->setConfig(QStringLiteral("SQLServer"), QStringLiteral("1"));
    inst_->setConfig(QStringLiteral("SQLServerName"), server_->name());
    inst_->setConfig(QStringLiteral("SQLServerUserName"), server_->admin);
    inst_->setConfig(QStringLiteral("SQLServerUserPassword"), server_->adminPassword);
    // The catalogue names the two server databases only (they have no embedded file here).
    inst_->catalogueClear();
    for (const char* prefix : {"Server_A", "Server_B"}) {
      const QString name = servertest::uniqueName(QString::fromLatin1(prefix));
      names_ << name;
      schema::createDatabase(schema::Kind::Data, cs(name));
      upgradetest::takeBack(cs(name));
      inst_->catalogueAdd(name);
    }
  }
  void TearDown() override {
    if (server_) servertest::dropAll(*server_, names_, {});
    inst_.reset();
  }
  QString cs(const QString& name) const { return server_->adminConnectionString(name); }
  QString script(const char* name) const { return QDir(inst_->prefix()).filePath(QStringLiteral("SQLScripts/%1.sql").arg(QLatin1String(name))); }

  std::optional<Server> server_;
  std::optional<upgradetest::Installation> inst_;
  QStringList names_;
};

TEST_F(ServerPass, BringsEveryServerDatabaseToTheSameSchemaOnEveryRun) {
  const QStringList headlines = gUpgrade::gfuncReleaseNewsHeadlines();
  ASSERT_EQ(headlines.size(), 16);
  std::map<QString, QString> firstDumps;
  for (int runNumber = 1; runNumber <= 2; ++runNumber) {
    SCOPED_TRACE(runNumber);
    windowtest::MessageBoxes boxes;
    auto w = runWindow();
    EXPECT_EQ(boxes.texts, QStringList());
    EXPECT_EQ(status(*w), gUpgrade::gfuncGetText(9));
    EXPECT_EQ(w->exitCode(), 0);
    // The embedded pass finds no file of these names, once each.
    ASSERT_EQ(w->listed().size(), 2) << w->listed().join(u'\n').toStdString();
    for (qsizetype i = 0; i < 2; ++i) EXPECT_TRUE(w->listed()[i].contains(names_[i])) << w->listed()[i].toStdString();
    // Every status text is in the log: each server database's line, and the final one last.
    const QStringList log = inst_->logLines();
    for (const QString& name : names_)
      EXPECT_TRUE(log.filter(QString(gUpgrade::gfuncGetText(8)).replace(QStringLiteral("%1"), name)).size() == runNumber) << name.toStdString();
    EXPECT_TRUE(log.last().endsWith(gUpgrade::gfuncGetText(9)));
    for (const QString& name : names_) {
      SCOPED_TRACE(name.toStdString());
      const schema::CheckResult check = schema::checkDatabase(schema::Kind::Data, cs(name));
      EXPECT_TRUE(check.sound()) << check.faults.join(u'\n').toStdString();
      const QString dump = servertest::pgDump(*server_, name);
      if (runNumber == 1) firstDumps[name] = dump;
      else EXPECT_EQ(servertest::firstDifference(firstDumps[name], dump), std::string());
      for (const QString& h : headlines)
        EXPECT_EQ(count(cs(name), QStringLiteral("SELECT COUNT(*) FROM TOVNews WHERE Headline = '%1'").arg(QString(h).replace(u'\'', QStringLiteral("''")))), 1)
            << h.toStdString();
      // The favourite folder held twice is there once, under its key.
      EXPECT_EQ(count(cs(name), QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders")), 1);
      EXPECT_EQ(count(cs(name), QStringLiteral("SELECT COUNT(*) FROM TOVField WHERE Name = 'JXUserInGroup'")), 1);
      // Every stored query of the data database compiles and runs.
      ado::Connection c(cs(name));
      for (const schema::NamedQuery* q : schema::NamedQueries::instance().queries(QStringLiteral("data"))) {
        try {
          ado::Recordset rs = schema::runNamedQuery(c, q->name, std::vector<com::Variant>(q->parameters.size(), QVariant(1)));
          rs.Close();
        } catch (const com::Error& e) {
          ADD_FAILURE() << q->name.toStdString() << ": " << e.description().toStdString();
        }
      }
      c.Close();
    }
  }
}

TEST_F(ServerPass, WithoutAServerThatTakesTheLogInText6EndsTheProgram) {
  const struct {
    const char* what;
    std::function<void()> before;
    const char* reason;  // in the log
  } cases[] = {
      {"a server that does not answer", [&] { inst_->setConfig(QStringLiteral("SQLServerName"), QStringLiteral("127.0.0.1:1")); },
       "127.0.0.1"},
      {"a password that cannot be read",
       [&] {
         const QString passwords = settings::passwordsFileOf(settings::machineFile());
         QFile::remove(passwords);
         QDir().mkpath(passwords);
       },
       "the password of the log-in cannot be read"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    c.before();
    windowtest::MessageBoxes boxes;
    auto w = runWindow();
    EXPECT_EQ(boxes.texts, QStringList{gUpgrade::gfuncGetText(6)});
    EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(w->exitCode(), 1);
    EXPECT_NE(status(*w), gUpgrade::gfuncGetText(9));
    for (const QString& name : names_) EXPECT_EQ(schema::inspect(schema::Kind::Data, cs(name)).version, 0) << "not upgraded";
    // The reason is in the log.
    const QStringList log = inst_->logLines();
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.last().contains(QLatin1String(c.reason))) << log.last().toStdString();
    inst_->setConfig(QStringLiteral("SQLServerName"), server_->name());
  }
}

TEST_F(ServerPass, AScriptTheServerRefusesEndsTheRunAndAMissingOneLeavesItsDatabase) {
  {
    QFile f(script("TOVCreateFunctions"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("-- %DatabaseName\nCREATE FUNCTION sorvani_broken(;\n");
  }
  windowtest::MessageBoxes boxes;
  auto w = runWindow();
  ASSERT_EQ(boxes.texts.size(), 1);
  EXPECT_TRUE(boxes.texts[0].startsWith(script("TOVCreateFunctions") + QStringLiteral(": "))) << boxes.texts[0].toStdString();
  EXPECT_TRUE(boxes.texts[0].contains(QStringLiteral("syntax error"))) << boxes.texts[0].toStdString();
  EXPECT_FALSE(w->isVisible());
  EXPECT_EQ(w->exitCode(), 1);
  // The first database's schema was upgraded before its scripts; the second was not reached.
  EXPECT_GT(schema::inspect(schema::Kind::Data, cs(names_[0])).version, 0);
  EXPECT_EQ(schema::inspect(schema::Kind::Data, cs(names_[1])).version, 0);
  w.reset();

  // A script that is not there: each database is listed as not upgraded, and the run goes on.
  QFile::remove(script("TOVCreateFunctions"));
  auto again = runWindow();
  EXPECT_EQ(again->exitCode(), 1);
  EXPECT_EQ(status(*again), QString(gUpgrade::gfuncGetText(13)).replace(QStringLiteral("%1"), QStringLiteral("2")));
  const QStringList listed = again->listed();
  ASSERT_EQ(listed.size(), 4) << listed.join(u'\n').toStdString();
  for (qsizetype i = 0; i < 2; ++i) EXPECT_TRUE(listed[2 + i].contains(script("TOVCreateFunctions"))) << listed[2 + i].toStdString();
  EXPECT_GT(schema::inspect(schema::Kind::Data, cs(names_[1])).version, 0);
}

}  // namespace
