// The database wizard offscreen on the CI's PostgreSQL server, from a real installation: the
// system's log-in and the databases made from the installation's scripts (each as sound as one
// that sorvani-createdb makes), the progress lines, what the wizard does when a script is
// missing, fails or the administrator is refused, the upgrade program's end, a stop during the
// run, and the filling of the scripts' placeholders.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <map>

#include "platform/ado/recordset.h"
#include "platform/adox/catalog.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/schema/scripts.h"
#include "platform/security/password.h"
#include "platform/settings/machine.h"
#include "platform/text/languages.h"
#include "tools/config/frmconfig.h"
#include "tools/config/frmdatabasewizard.h"
#include "tools/config/global.h"
#include "tools/config/tests/servertest.h"
#include "tools/config/tests/windowtest.h"

namespace {

using servertest::Server;
namespace scripts = schema::scripts;

const QString kRule = QString(100, u'-');
const QString kCRLF = QStringLiteral("\r\n");

// The progress box after a full run over these databases, line by line as the wizard writes it.
QString fullProgress(const QStringList& databases, const QString& upgradeLine = {}) {
  QString p = QStringLiteral("Creating Sorvani User Account...") + kCRLF + QStringLiteral("Sorvani User Account Successfully created!") +
              kCRLF + kRule;
  for (const QString& d : databases)
    p += kCRLF + QStringLiteral("Creating the '%1' database...").arg(d) + kCRLF + QStringLiteral("'%1' database successfully created!").arg(d) +
         kCRLF + kRule;
  p += kCRLF + kCRLF + QStringLiteral("ALL DATABASES WERE SUCCESSFULLY CREATED!") + kCRLF + kCRLF + QStringLiteral("UPGRADING DATABASES...");
  if (!upgradeLine.isEmpty()) p += kCRLF + kCRLF + upgradeLine;
  return p + kCRLF + kCRLF + QStringLiteral("DONE!");
}

template <class W = QWidget>
W* child(QWidget* window, const char* name) {
  W* w = window->findChild<W*>(QString::fromLatin1(name));
  EXPECT_TRUE(w) << name;
  return w;
}

void click(QWidget* window, const char* name) {
  auto* b = child<QAbstractButton>(window, name);
  const bool box = qobject_cast<QCheckBox*>(b) != nullptr;
  QTest::mouseClick(b, Qt::LeftButton, {}, box ? QPoint(8, b->height() / 2) : b->rect().center());
}

void type(QWidget* window, const char* name, const QString& text) {
  auto* box = child<QLineEdit>(window, name);
  box->setFocus();
  box->selectAll();
  QTest::keyClick(box, Qt::Key_Delete);
  QTest::keyClicks(box, text);
}

// What `sorvani-createdb check data` says of a database of the server.
QString checkedByTheProgram(const Server& s, const QString& database) {
  QProcess p;
  p.start(QStringLiteral(TOOLS_CREATEDB), {QStringLiteral("check"), QStringLiteral("data"), s.adminConnectionString(database)});
  p.waitForFinished(120000);
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError()).trimmed() +
         (p.exitCode() == 0 ? QString() : QStringLiteral(" (exit %1)").arg(p.exitCode()));
}

// Every row of every table, columns by name, without the stamps of the moment and the hashes.
QString rows(const QString& cs) {
  static const QStringList moment = {QStringLiteral("created"), QStringLiteral("modified"), QStringLiteral("upgraded"),
                                     QStringLiteral("password"), QStringLiteral("passworddate")};
  QStringList tables = adox::Catalog(cs).tables();
  tables.sort(Qt::CaseInsensitive);
  QString out;
  ado::Connection c(cs);
  for (const QString& table : tables) {
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT * FROM %1").arg(c.dialect().quote(table)), c);
    QStringList lines;
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList cells;
      for (int i = 0; i < rs.Fields().Count(); ++i) {
        const QString name = rs.Fields().Item(i).Name().toLower();
        if (!moment.contains(name)) cells << name + u'=' + com::textOf(rs.value(i));
      }
      cells.sort();
      lines << cells.join(u'|');
    }
    rs.Close();
    lines.sort();
    out += table.toLower() + u'\n' + lines.join(u'\n') + u'\n';
  }
  c.Close();
  return out;
}

QString scalarText(const QString& cs, const QString& sql) { return com::textOf(ado::Connection(cs).ExecuteScalar(sql)); }

class Wizard : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = servertest::ciServer();
    SERVERTEST_REQUIRE(server_, "PostgreSQL server (SORVANI_PG_HOST)");
    lock_.emplace(*server_);
    login_ = servertest::uniqueName(QStringLiteral("tov_wizard"));
    databases_ = {QStringLiteral("Standard"), QStringLiteral("Demo")};
    servertest::dropAll(*server_, databases_, {});
  }
  void TearDown() override {
    if (server_) servertest::dropAll(*server_, databases_, {login_});
  }

  // A wizard as the configuration window hands it over, for the installation and its server.
  std::unique_ptr<frmDatabaseWizard> wizard(const servertest::Installation& inst, const QString& password = QStringLiteral("pw")) {
    session_ = inst.session();
    session_.sqlServerName = server_->name();
    auto w = std::make_unique<frmDatabaseWizard>(session_);
    w->setJXUserName(login_);
    w->setJXUserPassword(password);
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
  }
  // Through both pages to the run, as the administrator of the server.
  void run(frmDatabaseWizard* w, bool allDatabases, const QString& admin = {}) {
    if (allDatabases) click(w, "chkIncludeAllDatabases");
    click(w, "cmdNext");
    type(w, "txtSQLUserName", admin.isEmpty() ? server_->admin : admin);
    type(w, "txtSQLUserPassword", server_->adminPassword);
    click(w, "cmdNext");
  }
  void catalogueAdd(const servertest::Installation& inst, const QString& name) {
    schema::registerDatabase(inst.catalogue(), name);
    databases_ << name;
  }
  QString cs(const QString& database) const { return server_->adminConnectionString(database); }

  std::optional<Server> server_;
  std::optional<servertest::FixedNamesLock> lock_;
  GLOBAL::ConfigSession session_;
  QString login_;
  QStringList databases_;
};

// From the Database tab of the configuration window, with every catalogued database: the log-in
// and the databases are made, each as sound as sorvani-createdb makes one, and the upgrade runs.
TEST_F(Wizard, MakesTheLogInAndEveryDatabaseFromTheInstallationsScripts) {
  servertest::Installation inst;
  // A catalogued name that SQL would read as more than a name: it is only ever quoted.
  const QString extra = QStringLiteral("a]; DROP %1").arg(QCoreApplication::applicationPid());
  catalogueAdd(inst, extra);
  const QString password = QStringLiteral("pw'; \"x");
  inst.storeServerConfiguration(*server_, login_, password);
  // Every message box is answered and kept, so an unforeseen one fails the test instead of
  // waiting for a click that never comes.
  windowtest::MessageBoxes boxes;
  frmConfig config(inst.prefix() + QStringLiteral("/bin"));
  config.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&config));
  config.findChild<QTabWidget*>(QStringLiteral("tabConfig"))->setCurrentIndex(2);
  bool shown = false;
  windowtest::onModal(QStringLiteral("frmDatabaseWizard"), [&](QWidget* d) {
    shown = true;
    auto* w = static_cast<frmDatabaseWizard*>(d);
    EXPECT_EQ(w->JXUserName(), login_);
    EXPECT_EQ(w->JXUserPassword(), password);
    EXPECT_FALSE(child(w, "cmdBack")->isEnabled());
    EXPECT_FALSE(child(w, "cmdFinish")->isEnabled());
    windowtest::saveScreenshot(w, QStringLiteral("wizard-intro"));
    click(w, "chkIncludeAllDatabases");
    click(w, "cmdNext");
    EXPECT_EQ(w->page(), 2);
    type(w, "txtSQLUserName", server_->admin);
    type(w, "txtSQLUserPassword", server_->adminPassword);
    windowtest::saveScreenshot(w, QStringLiteral("wizard-login"));
    // Back and Next keep what was typed.
    click(w, "cmdBack");
    EXPECT_EQ(w->page(), 1);
    EXPECT_FALSE(child(w, "cmdBack")->isEnabled());
    click(w, "cmdNext");
    EXPECT_EQ(child<QLineEdit>(w, "txtSQLUserName")->text(), server_->admin);
    click(w, "cmdNext");
    EXPECT_EQ(boxes.texts, QStringList());
    EXPECT_EQ(w->page(), 3);
    EXPECT_EQ(w->progressText(), fullProgress({QStringLiteral("Standard"), QStringLiteral("Demo"), extra}));
    for (const char* off : {"cmdBack", "cmdCancel", "cmdNext"}) EXPECT_FALSE(child(w, off)->isEnabled()) << off;
    EXPECT_TRUE(child(w, "cmdFinish")->isEnabled());
    windowtest::saveScreenshot(w, QStringLiteral("wizard-done"));
    click(w, "cmdFinish");
  });
  click(&config, "cmdCreateDatabases");
  ASSERT_TRUE(shown) << boxes.texts.join(u'\n').toStdString();
  EXPECT_EQ(boxes.texts, QStringList());
  EXPECT_EQ(inst.upgradeStarts(), 1);
  // The configuration was saved before the wizard opened: the upgrade program reads it.
  EXPECT_EQ(settings::Machine().configuration(QStringLiteral("Main")).value(QStringLiteral("SQLServerName")), server_->name());

  EXPECT_EQ(servertest::adminCount(*server_, QStringLiteral("SELECT COUNT(*) FROM pg_roles WHERE rolname = ? AND rolcanlogin AND rolcreatedb"), {login_}), 1);
  for (const QString& d : {QStringLiteral("Standard"), QStringLiteral("Demo"), extra}) {
    EXPECT_EQ(checkedByTheProgram(*server_, d), QStringLiteral("sound")) << d.toStdString();
    EXPECT_EQ(servertest::adminCount(*server_, QStringLiteral("SELECT COUNT(*) FROM pg_database d JOIN pg_roles r ON r.oid = d.datdba "
                                                              "WHERE d.datname = ? AND r.rolname = ?"),
                                     {d, login_}),
              1)
        << "owned by the log-in: " << d.toStdString();
  }
  // The catalogue names the databases the wizard made.
  ado::Connection catalogue(inst.catalogue());
  for (const QString& d : {QStringLiteral("Standard"), QStringLiteral("Demo"), extra})
    EXPECT_EQ(catalogue.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDatabase WHERE Name = ?"), {d}).toLongLong(), 1) << d.toStdString();
  catalogue.Close();

  // The first rows in the utility's language, and a first administrator who logs on with his Id.
  const QString standard = cs(QStringLiteral("Standard"));
  EXPECT_EQ(scalarText(standard, QStringLiteral("SELECT Name FROM TOVDocumentFolder WHERE SeqNumber = 1")), QStringLiteral("Documents"));
  EXPECT_EQ(scalarText(standard, QStringLiteral("SELECT Name FROM TOVFieldFolder WHERE SeqNumber = 4")), QStringLiteral("Date"));
  EXPECT_EQ(scalarText(standard, QStringLiteral("SELECT Caption FROM TOVField WHERE Name = 'JXDate'")), QStringLiteral("Date"));
  EXPECT_EQ(scalarText(standard, QStringLiteral("SELECT Description FROM TOVNews")), QStringLiteral("<p>") + GLOBAL::gfuncGetText(text::English, 561) + QStringLiteral("</p>"));
  EXPECT_TRUE(security::verifyPassword(scalarText(standard, QStringLiteral("SELECT PassWord FROM TOVUser WHERE Id = 'Admin'")), QStringLiteral("Admin")));

  // The same database as sorvani-createdb makes it: the same schema, the same rows.
  const QString reference = servertest::uniqueName(QStringLiteral("t_reference"));
  databases_ << reference;
  schema::createDatabase(schema::Kind::Data, cs(reference));
  EXPECT_EQ(servertest::firstDifference(servertest::pgDump(*server_, QStringLiteral("Standard")), servertest::pgDump(*server_, reference)), std::string());
  EXPECT_EQ(servertest::firstDifference(rows(standard), rows(cs(reference))), std::string());
}

// What stops the wizard before or during its run, and what it leaves.
TEST_F(Wizard, StopsAtTheFirstFailureAndKeepsWhatItFinished) {
  const QString first = servertest::uniqueName(QStringLiteral("Extra"));
  const QString second = servertest::uniqueName(QStringLiteral("Extra"));
  const struct Case {
    const char* what;
    QStringList removed;     // script files taken away
    QString admin;           // the administrator typed ("" the server's)
    QString login;           // the system's log-in ("" the test's own)
    bool secondTaken;        // the second catalogued database belongs to someone else
    bool brokenCatalogue;    // the catalogue is no database
    QStringList messages;    // the beginnings of the messages shown (%1 the scripts, %2 appl/)
    int page;
    QStringList made;        // the databases made and sound afterwards
  } cases[] = {
      {"a file the run never uses is missing", {QStringLiteral("TOVCreateUserAccountSQLServer2005")}, {}, {}, false, false,
       {QStringLiteral("The file '%1TOVCreateUserAccountSQLServer2005.sql' does not exist")}, 2, {}},
      {"two files are missing", {QStringLiteral("TOVCreateViews"), QStringLiteral("TOVCreateTables")}, {}, {}, false, false,
       {QStringLiteral("The file '%1TOVCreateTables.sql' does not exist")}, 2, {}},
      {"the administrator is refused", {}, QStringLiteral("no_such_admin_of_sorvani"), {}, false, false,
       {QStringLiteral("Invalid user name or password for the PostgreSQL administrator")}, 2, {}},
      {"a log-in name that is more than a name", {}, {}, QStringLiteral("tov x\"]"), false, false,
       {QStringLiteral("'tov x\"]' cannot be the name of the Sorvani user")}, 3, {}},
      {"a script fails in the second catalogued database", {}, {}, {}, true, false, {QStringLiteral("ERROR:  must be owner of database")}, 3,
       {QStringLiteral("Standard"), QStringLiteral("Demo"), first}},
      {"the catalogue is no database", {}, {}, {}, false, true, {QStringLiteral("The file '%2tovdatabases.db' cannot be read")}, 3,
       {QStringLiteral("Standard")}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    servertest::Installation inst;
    catalogueAdd(inst, first);
    catalogueAdd(inst, second);
    for (const QString& r : c.removed) QFile::remove(inst.scripts() + r + QStringLiteral(".sql"));
    if (c.secondTaken) servertest::adminExecute(*server_, QStringLiteral("CREATE DATABASE %1").arg(scripts::quoteIdentifier(second)));
    if (c.brokenCatalogue) {
      ado::pool::clear();
      for (const char* journal : {"-wal", "-shm"}) QFile::remove(inst.prefix() + QStringLiteral("/appl/tovdatabases.db") + QLatin1String(journal));
      QFile f(inst.prefix() + QStringLiteral("/appl/tovdatabases.db"));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
      f.write("not a database of anyone's");
    }
    const QString login = login_;
    if (!c.login.isEmpty()) login_ = c.login;
    auto w = wizard(inst);
    login_ = login;
    windowtest::MessageBoxes boxes;
    run(w.get(), true, c.admin);
    ASSERT_EQ(boxes.texts.size(), c.messages.size()) << boxes.texts.join(u'\n').toStdString();
    for (qsizetype i = 0; i < c.messages.size(); ++i)
      EXPECT_TRUE(boxes.texts[i].startsWith(QString(c.messages[i])
                                                .replace(QStringLiteral("%1"), inst.scripts())
                                                .replace(QStringLiteral("%2"), inst.prefix() + QStringLiteral("/appl/"))))
          << boxes.texts[i].toStdString();
    EXPECT_EQ(w->page(), c.page);
    EXPECT_EQ(inst.upgradeStarts(), 0);
    if (c.page == 2) {
      EXPECT_TRUE(child(w.get(), "cmdNext")->isEnabled());
      EXPECT_TRUE(child(w.get(), "cmdBack")->isEnabled());
      EXPECT_FALSE(servertest::roleExists(*server_, login_));
    } else {
      // A failed run: only the close box closes the window.
      for (const char* off : {"cmdBack", "cmdCancel", "cmdFinish"}) EXPECT_FALSE(child(w.get(), off)->isEnabled()) << off;
      QTest::keyClick(w.get(), Qt::Key_Escape);
      EXPECT_TRUE(w->isVisible());
      w->close();
      EXPECT_FALSE(w->isVisible());
    }
    if (c.secondTaken) {
      EXPECT_TRUE(w->progressText().endsWith(kCRLF + kCRLF + QStringLiteral("THE WIZARD FAILED TO CREATE ONE OR MORE DATABASES")));
      EXPECT_TRUE(w->progressText().contains(QStringLiteral("'%1' database successfully created!").arg(first)));
    }
    for (const QString& d : c.made) EXPECT_EQ(checkedByTheProgram(*server_, d), QStringLiteral("sound")) << d.toStdString();
    if (c.made.isEmpty()) {
      EXPECT_FALSE(servertest::databaseExists(*server_, QStringLiteral("Standard")));
    }
    // The database that belongs to someone else is still there, untouched.
    if (c.secondTaken) {
      EXPECT_TRUE(servertest::databaseExists(*server_, second));
    }
    w.reset();
    servertest::dropAll(*server_, databases_, {login_});
  }
}

// How the upgrade program ended is the run's last word; a close during the run stops it after
// the running script.
TEST_F(Wizard, ReportsTheUpgradeProgramsEndAndStopsWhenClosed) {
  const struct {
    const char* what;
    int exitCode;
    bool present;
    QString line;
  } ends[] = {
      {"an upgrade that fails", 3, true, QStringLiteral("THE UPGRADE PROGRAM ENDED WITH EXIT CODE 3: NOT EVERY DATABASE WAS UPGRADED (SEE logs/jxupgrade.log)")},
      {"no upgrade program", 0, false, QStringLiteral("THE UPGRADE PROGRAM COULD NOT BE STARTED: %1/bin/JXUpgrade: No such file or directory")},
  };
  for (const auto& e : ends) {
    SCOPED_TRACE(e.what);
    servertest::Installation inst(e.exitCode);
    if (!e.present) inst.removeUpgradeProgram();
    windowtest::MessageBoxes boxes;
    auto w = wizard(inst);
    run(w.get(), false);
    EXPECT_EQ(boxes.texts, QStringList());
    EXPECT_EQ(w->progressText(), fullProgress({QStringLiteral("Standard"), QStringLiteral("Demo")}, QString(e.line).replace(QStringLiteral("%1"), inst.prefix())));
    EXPECT_TRUE(child(w.get(), "cmdFinish")->isEnabled());
  }

  // Closed while it makes the databases: it stops after the script that runs, says so, and
  // closes; what it finished stays.
  servertest::Installation inst;
  windowtest::MessageBoxes boxes;
  auto w = wizard(inst);
  QTimer closer;
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (w->progressText().contains(QStringLiteral("'Standard' database successfully created!"))) {
      closer.stop();
      w->close();
      EXPECT_TRUE(w->isVisible());  // not before the running script has ended
    }
  });
  closer.start(1);
  run(w.get(), false);
  EXPECT_EQ(boxes.texts, QStringList());
  EXPECT_FALSE(w->isVisible());
  EXPECT_TRUE(w->progressText().endsWith(
      QStringLiteral("THE WIZARD WAS STOPPED AFTER THE SCRIPT THAT WAS RUNNING. THE DATABASES FINISHED STAY.")));
  EXPECT_EQ(inst.upgradeStarts(), 0);
  EXPECT_EQ(checkedByTheProgram(*server_, QStringLiteral("Standard")), QStringLiteral("sound"));
}

// A database made again while a session of another role is in it: a session that ends within
// moments (as the server's autovacuum worker does) is waited out; one that stays is refused.
TEST_F(Wizard, WaitsOutAnotherRolesSessionThatEndsAndRefusesOneThatStays) {
  servertest::Installation inst;
  {
    windowtest::MessageBoxes boxes;
    auto first = wizard(inst);
    run(first.get(), false);
    ASSERT_EQ(boxes.texts, QStringList());
  }
  for (const bool ends : {true, false}) {
    SCOPED_TRACE(ends ? "the session ends" : "the session stays");
    auto other = std::make_unique<ado::Connection>(cs(QStringLiteral("Demo")));
    other->ExecuteScalar(QStringLiteral("SELECT 1"));
    // The session ends a second after the wizard has begun to make Demo again.
    std::unique_ptr<frmDatabaseWizard> w;
    QTimer ender;
    int ticks = 0;
    QObject::connect(&ender, &QTimer::timeout, [&] {
      if (ticks == 0 && !(w && w->progressText().contains(QStringLiteral("Creating the 'Demo' database...")))) return;
      if (++ticks < 20) return;
      ender.stop();
      other.reset();
      ado::pool::clear();
    });
    if (ends) ender.start(50);
    windowtest::MessageBoxes boxes;
    w = wizard(inst);
    run(w.get(), false);
    if (ends) {
      EXPECT_EQ(boxes.texts, QStringList());
      EXPECT_TRUE(w->progressText().contains(QStringLiteral("'Demo' database successfully created!")));
    } else {
      ASSERT_EQ(boxes.texts.size(), 1);
      EXPECT_TRUE(boxes.texts[0].startsWith(QStringLiteral("ERROR:  must be a superuser to terminate superuser process"))) << boxes.texts[0].toStdString();
      EXPECT_TRUE(servertest::databaseExists(*server_, QStringLiteral("Demo")));
    }
    ender.stop();
    other.reset();
    ado::pool::clear();
  }
}

// The placeholders of the data script: the texts of the utility's language as literals, the
// wizard's own values, "%Dates" before "%Date", and a value put in is never read again.
TEST(Placeholders, AreFilledInOnePassWithValuesQuotedForTheirPlace) {
  GLOBAL::ConfigSession danish;
  danish.languageOffset = text::Danish;
  std::map<QString, QString> values;
  for (const auto& [k, v] : frmDatabaseWizard::gfuncDataPlaceholders(danish)) values[k] = v;
  EXPECT_EQ(values.size(), 33u);
  EXPECT_EQ(values[QStringLiteral("%Documents")], QStringLiteral("'Dokumenter'"));
  EXPECT_EQ(values[QStringLiteral("%Date")], QStringLiteral("'Dato'"));  // text 174 without its "&"
  EXPECT_EQ(values[QStringLiteral("%Dates")], scripts::quoteLiteral(danish.text(560)));
  EXPECT_EQ(values[QLatin1String(scripts::kNewsLanguagePlaceholder)], QStringLiteral("0"));
  EXPECT_TRUE(values[QLatin1String(scripts::kCreatedPlaceholder)].startsWith(QStringLiteral("TIMESTAMP '")));
  EXPECT_TRUE(security::verifyPassword(values[QLatin1String(scripts::kFirstPasswordHashPlaceholder)].mid(1).chopped(1), QStringLiteral("Admin")));

  const struct {
    const char* text;
    const char* filled;
  } cases[] = {
      {"(%Date, %Dates, %Datex, %Dat, %DatabaseName)", "(<174>, <560>, <174>x, %Dat, \"a \"\" b\")"},
      {"%Id%Id %%Id 100%", "'it''s %Name'<174>'it''s %Name'<174> %'it''s %Name'<174> 100%"},
  };
  const std::vector<std::pair<QString, QString>> fill = {{QStringLiteral("%Date"), QStringLiteral("<174>")},
                                                         {QStringLiteral("%Dates"), QStringLiteral("<560>")},
                                                         {QStringLiteral("%Id"), scripts::quoteLiteral(QStringLiteral("it's %Name")) + QStringLiteral("<174>")},
                                                         {QStringLiteral("%Name"), QStringLiteral("never")},
                                                         {QStringLiteral("%DatabaseName"), scripts::quoteIdentifier(QStringLiteral("a \" b"))}};
  for (const auto& c : cases)
    EXPECT_EQ(scripts::replacePlaceholders(QString::fromUtf8(c.text), fill), QString::fromUtf8(c.filled)) << c.text;

  // Every placeholder of the installed data script is one the wizard fills in.
  for (const scripts::File& f : scripts::serverScripts()) {
    if (f.name != QLatin1String(scripts::kCreateData)) continue;
    auto all = frmDatabaseWizard::gfuncDataPlaceholders(GLOBAL::ConfigSession());
    const QString filled = scripts::replacePlaceholders(f.text, all);
    static const QRegularExpression left(QStringLiteral("%[A-Za-z]"));
    EXPECT_FALSE(filled.contains(left)) << filled.mid(filled.indexOf(left) - 40, 80).toStdString();
  }
}

}  // namespace
