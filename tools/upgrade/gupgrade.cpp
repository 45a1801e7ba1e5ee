// The upgrade steps of the upgrade program.
#include "tools/upgrade/gupgrade.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <vector>

#include "Source/Main/gfile/gfile.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/schema/scripts.h"
#include "platform/text/resources.h"
#include "platform/text/stringtable.h"

namespace gUpgrade {

QString gfuncGetText(std::int16_t iTextNo) { return text::get(kTexts, giLanguageOffset, iTextNo); }

void gprocSetInstallation(UpgradeRun& run, const QString& installDir) {
  run.installDir = installDir;
  // The folders need exactly one slash between base and name: "/opt/jx" and "/opt/jx/" both give
  // "/opt/jx/appl/". The run keeps installDir itself as it was passed.
  const QString base = installDir.endsWith(u'/') ? installDir : installDir + u'/';
  run.applFolder = base + QStringLiteral("appl/");
  run.dataFolder = base + QStringLiteral("data/");
  run.scriptFolder = base + QStringLiteral("SQLScripts/");
  run.appConnectionString = schema::systemConnectionString(installDir, schema::Kind::Appl);
  run.databasesConnectionString = schema::systemConnectionString(installDir, schema::Kind::Databases);
  run.applicationsConnectionString = schema::systemConnectionString(installDir, schema::Kind::Applications);
  // The file is taken out of the connection string, so the existence test in
  // gprocUpgradeTemplateDatabase looks at the same file that the upgrade then opens.
  run.templateDatabase = ado::ConnectionInfo::parse(schema::systemConnectionString(installDir, schema::Kind::ExportTemplate)).file;
}

namespace {

// An ordinary failure: `fatal` keeps its default of false, and a caller that must end the run sets
// it afterwards.
StepResult failed(const QString& problem) { return StepResult{false, problem, {}}; }

QString fileOf(const QString& connectionString) { return ado::ConnectionInfo::parse(connectionString).file; }

// Upgrades one system database of the installation that must be there; the statements follow.
StepResult upgradeSystemDatabase(schema::Kind kind, const QString& connectionString, const QStringList& statements) {
  // A system database that is missing is a failure here, unlike a missing data database, which
  // gprocUpgradeAccessDatabase only notes.
  if (!GFILE::gfuncFileExists(fileOf(connectionString)))
    return failed(QStringLiteral("%1 does not exist").arg(fileOf(connectionString)));
  try {
    schema::upgradeDatabase(kind, connectionString);
    ado::Connection c(connectionString);
    // The statements run after the schema upgrade, so they may rely on tables and columns it has
    // just added. If one fails, the step reports failure although the schema upgrade has already
    // run.
    for (const QString& sql : statements) c.Execute(sql);
    c.Close();
  } catch (const com::Error& e) {
    return failed(e.description());
  }
  return {};
}

// --- Release news ---

struct NewsItem {
  QString release, headline, body;
  std::int16_t language = 0;
  QDate released, expires;
};

// What resources/text/jxupgrade/releasenews.json holds: its items, or why it cannot be used.
struct NewsFile {
  std::vector<NewsItem> items;
  // Empty when the file could be used; newsItems tests this and not the number of items.
  QString fault;
};

// Returns its problems in `fault` instead of raising them, so that the result can be kept in a
// static and the same fault reported on every later call.
NewsFile readNewsFile() {
  NewsFile news;
  const QString path = QDir(text::resourceDir()).filePath(QStringLiteral("text/jxupgrade/releasenews.json"));
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly)) {
    news.fault = QStringLiteral("The release news %1 cannot be read").arg(path);
    return news;
  }
  QJsonParseError error;
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &error);
  if (doc.isNull()) {
    news.fault = QStringLiteral("The release news %1 is not JSON: %2").arg(path, error.errorString());
    return news;
  }
  // A document without an "items" array gives an empty loop: no items and no fault.
  for (const QJsonValue& v : doc.object().value(u"items").toArray()) {
    const QJsonObject o = v.toObject();
    NewsItem item{o.value(u"release").toString(), o.value(u"headline").toString(), o.value(u"body").toString(),
                  static_cast<std::int16_t>(o.value(u"language").toInt()),
                  QDate::fromString(o.value(u"released").toString(), Qt::ISODate),
                  QDate::fromString(o.value(u"expires").toString(), Qt::ISODate)};
    // One incomplete item makes the whole file unusable, and the items read before it are dropped.
    // Release and language are not tested: a missing language becomes 0, and an item without a
    // release loads but matches none of the releases in addRelease.
    if (item.headline.isEmpty() || item.body.isEmpty() || !item.released.isValid() || !item.expires.isValid()) {
      news.fault = QStringLiteral("The release news %1 holds an item without headline, body or dates").arg(path);
      news.items.clear();
      return news;
    }
    news.items.push_back(item);
  }
  return news;
}

// The release news items, read once: a constant of the program from then on.
const std::vector<NewsItem>& newsItems() {
  // The first call reads the file and later calls share the result, so a run over many databases
  // parses it once. A fault is kept as well: each later call raises error 75 again without another
  // try at the file.
  static const NewsFile news = readNewsFile();
  if (!news.fault.isEmpty()) throw com::Error(75, news.fault, QStringLiteral("JXUpgrade"));
  return news.items;
}

// The plain-text twin of a body: its lines without markup.
QString plainText(const QString& html) {
  QString text = html;
  // Line breaks must become newlines before the tags are removed, or the pattern below would
  // delete them and join the lines. Only this exact spelling is turned into a newline; other tags
  // vanish without a trace, and character entities stay as written.
  text.replace(QStringLiteral("<br />"), QStringLiteral("\n"));
  static const QRegularExpression tags(QStringLiteral("<[^>]*>"));
  text.remove(tags);
  return text;
}

void addRelease(ado::Connection& c, const QString& release, bool server) {
  std::optional<com::Error> first;
  for (const NewsItem& item : newsItems()) {
    // The release is compared as exact text, so "8.2" does not take an item marked "8.20".
    if (item.release != release) continue;
    try {
      gprocWriteNewsItem(c, item.headline, item.body, item.language, item.released, item.expires, server);
    } catch (const com::Error& e) {
      // Keeps the first error and goes on. Each item has its own transaction, so those written
      // before and after a failing one remain.
      if (!first) first = e;
    }
  }
  if (first) throw *first;
}

}  // namespace

void gprocWriteNewsItem(ado::Connection& c, const QString& headline, const QString& body, std::int16_t language,
                        const QDate& released, const QDate& expires, bool bSQLServer) {
  (void)bSQLServer;  // the dates are bound as dates on either engine
  // The dates carry no time of day, so both columns get midnight at the start of their day.
  const QDateTime releasedAt(released, QTime(0, 0)), expiresAt(expires, QTime(0, 0));
  // Begun outside the try block: if the transaction cannot start, there is nothing to roll back
  // and the error goes straight to the caller.
  c.BeginTrans();
  try {
    // The headline alone identifies an item, whatever its language or release. Deleting first lets
    // the program run again on the same database without doubling the news.
    c.Execute(QStringLiteral("DELETE FROM TOVNews WHERE Headline = ?"), {headline});
    // The seven parameters follow the column order: headline, modified, created, body, expiry,
    // language, plain text. The release date fills both Modified and Created.
    c.Execute(QStringLiteral("INSERT INTO TOVNews (Folder, Headline, Modified, Created, ModifiedBy, CreatedBy, Description, "
                             "Expires, Priority, TOVLanguage, DescriptionText) VALUES (0, ?, ?, ?, 'Admin: Admin', "
                             "'Admin: Admin', ?, ?, 0, ?, ?)"),
              {headline, releasedAt, releasedAt, body, expiresAt, static_cast<int>(language), plainText(body)});
    c.CommitTrans();
  } catch (...) {
    // The failure may already have ended the transaction, so its state is tested before the
    // rollback. The original error is then raised again.
    if (c.inTransaction()) c.RollbackTrans();
    throw;
  }
}

// Each function fixes one release text for addRelease. A further release needs its own function
// here and an entry in the list in gprocUpgradeDataDatabase, or its items are not written.
void gprocAddReleaseNews82(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.2"), s); }
void gprocAddReleaseNews83(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.3"), s); }
void gprocAddReleaseNews84(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.4"), s); }
void gprocAddReleaseNews85(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.5"), s); }
void gprocAddReleaseNews86(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.6"), s); }
void gprocAddReleaseNews87(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.7"), s); }
void gprocAddReleaseNews88(ado::Connection& c, bool s) { addRelease(c, QStringLiteral("8.8"), s); }

QStringList gfuncReleaseNewsHeadlines() {
  QStringList out;
  // Takes the items in file order without filtering by release, and raises error 75 when the news
  // file cannot be used.
  for (const NewsItem& item : newsItems()) out << item.headline;
  return out;
}

// --- The databases ---

StepResult gprocUpgradeApplicationsDatabase(const UpgradeRun& run) {
  // The administrators' choices stay as they are: the warnings on valid-from dates are not set
  // again (a new column gets its default).
  return upgradeSystemDatabase(schema::Kind::Applications, run.applicationsConnectionString, {});
}

StepResult gprocUpgradeAppDatabase(const UpgradeRun& run) {
  // The statement sets a fixed value, so running the upgrade again gives the same result.
  return upgradeSystemDatabase(schema::Kind::Appl, run.appConnectionString,
                               {QStringLiteral("UPDATE TOVTool SET RequiredPermission = 4 WHERE SeqNumber = 296")});
}

StepResult gprocUpgradeDataDatabase(const QString& connectionString) {
  try {
    schema::upgradeDatabase(schema::Kind::Data, connectionString);
  } catch (const com::Error& e) {
    // Without an upgraded schema the news is not tried.
    return failed(e.description());
  }
  // Every release's news, each release tried whatever an earlier one met.
  std::optional<com::Error> first;
  try {
    ado::Connection c(connectionString);
    const bool server = c.isServer();
    // The news comes after the schema upgrade and on a connection of its own. An error in one
    // release is caught inside the loop, so the next is still tried; the outer catch takes a
    // connection that cannot be opened or closed.
    for (void (*release)(ado::Connection&, bool) : {gprocAddReleaseNews82, gprocAddReleaseNews83, gprocAddReleaseNews84,
                                                    gprocAddReleaseNews85, gprocAddReleaseNews86, gprocAddReleaseNews87,
                                                    gprocAddReleaseNews88}) {
      try {
        release(c, server);
      } catch (const com::Error& e) {
        if (!first) first = e;
      }
    }
    c.Close();
  } catch (const com::Error& e) {
    if (!first) first = e;
  }
  // Only the first failure is reported. A news failure makes the step fail even though the schema
  // is already upgraded, and for a server database it also keeps the scripts from running.
  if (first) return failed(first->description());
  return {};
}

StepResult gprocUpgradeAccessDatabase(const UpgradeRun& run, const QString& name) {
  // The name becomes part of a folder path, so it is checked before the path is built.
  if (!schema::isValidDatabaseName(name)) return failed(QStringLiteral("'%1' is not a database name of this system").arg(name));
  const QString file = QDir(schema::dataFolder(run.installDir, name))
                           .filePath(QStringLiteral("%1/%2").arg(QLatin1String(schema::kDatabaseFolder), schema::fileName(schema::Kind::Data)));
  if (!GFILE::gfuncFileExists(file)) {
    StepResult r;
    // `ok` stays true: a catalogued database without a file is listed as a note and is not a
    // failed step.
    r.notes << QString(gfuncGetText(3)).replace(QStringLiteral("%1"), file);
    return r;
  }
  return gprocUpgradeDataDatabase(schema::dataConnectionString(run.installDir, name));
}

StepResult gprocUpgradeTemplateDatabase(const UpgradeRun& run) {
  // The template is optional, so a missing file counts as success and leaves no note.
  if (!GFILE::gfuncFileExists(run.templateDatabase)) return {};
  try {
    schema::upgradeDatabase(schema::Kind::ExportTemplate, schema::systemConnectionString(run.installDir, schema::Kind::ExportTemplate));
  } catch (const com::Error& e) {
    return failed(e.description());
  }
  return {};
}

// --- The server engine ---

namespace {

// The server's own message of a failure, without the statement it was in.
QString withoutStatement(const com::Error& e) {
  QString text = e.description();
  // Cuts at the first marker, as a script's statement can be its whole text. "syntax error -- in:
  // CREATE VIEW ..." becomes "syntax error"; a message without the marker is kept whole.
  const qsizetype at = text.indexOf(QStringLiteral(" -- in: "));
  if (at >= 0) text.truncate(at);
  return text;
}

// A database name the server engine can take: a name of the system that fits in one of its
// identifiers (63 bytes).
bool usableServerName(const QString& name) { return schema::isValidDatabaseName(name) && name.toUtf8().size() <= 63; }

}  // namespace

QString gfuncServerConnectionString(const UpgradeRun& run, const QString& sDatabaseName) {
  return ado::ConnectionInfo::onServer(run.sqlServerName, sDatabaseName, run.sqlServerUserName, run.sqlServerUserPassword).toString();
}

std::uint8_t gfuncGetSQLServerVersion(const UpgradeRun& run, QString* why) {
  // `why` may be null, so a caller that needs only the 0 can leave it out.
  const auto refuse = [why](const QString& reason) -> std::uint8_t {
    if (why) *why = reason;
    return 0;
  };
  if (run.sqlServerName.trimmed().isEmpty()) return refuse(QStringLiteral("The configuration names no server (SQLServerName)"));
  try {
    // Connects to the server's standard "postgres" database, so the check does not depend on a
    // data database being there.
    ado::Connection c(gfuncServerConnectionString(run, QStringLiteral("postgres")));
    const int version = c.ExecuteScalar(QStringLiteral("SELECT current_setting('server_version_num')::integer")).toInt();
    c.Close();
    // The number holds the major release times 10000: 140011 is below 150000 and is reported as
    // 14, while 150004 passes.
    if (version < 150000) return refuse(QStringLiteral("The server is PostgreSQL %1; this release needs 15 or newer").arg(version / 10000));
    return 1;
  } catch (const com::Error& e) {
    return refuse(withoutStatement(e));
  }
}

ScriptRun gfuncRunSQLScript(const UpgradeRun& run, const QString& sCommandText, const QString& sDatabaseName) {
  ado::Connection c;
  // Opening and running have separate try blocks because the caller treats them differently:
  // NotOpened fails this one database, Failed ends the whole run.
  try {
    c.Open(gfuncServerConnectionString(run, sDatabaseName));
  } catch (const com::Error& e) {
    return {ScriptRun::Outcome::NotOpened, withoutStatement(e)};
  }
  try {
    c.ExecuteScript(sCommandText);  // as the server reads it: no "?" or ":name" is a parameter
    c.Close();
  } catch (const com::Error& e) {
    return {ScriptRun::Outcome::Failed, withoutStatement(e)};
  }
  return {};
}

StepResult gprocUpgradeSQLServerDatabase(const UpgradeRun& run, const QString& sDatabaseName) {
  // The length limit counts UTF-8 bytes, not characters: 32 letters "æ" take 64 bytes and are
  // refused. PostgreSQL would cut a longer identifier short, so the name could then mean another
  // database.
  if (!usableServerName(sDatabaseName))
    return failed(QStringLiteral("'%1' is not a database name of this system").arg(sDatabaseName));
  StepResult r = gprocUpgradeDataDatabase(gfuncServerConnectionString(run, sDatabaseName));
  // The scripts run only on a database whose schema and news both succeeded.
  if (!r.ok) return r;
  namespace scripts = schema::scripts;
  // Each script is read, filled in and run before the next one is read. If a later script fails,
  // the earlier ones have already run.
  for (const char* script : {scripts::kCreateViews, scripts::kCreateFunctions, scripts::kCreateProcedures}) {
    const QString path = run.scriptFolder + QLatin1String(script) + QStringLiteral(".sql");
    QString text;
    try {
      text = GFILE::gfuncReadTextFile(path);
    } catch (const com::Error&) {
      return failed(QStringLiteral("The script %1 cannot be read").arg(path));
    }
    // The name goes in already quoted as an identifier, so the scripts must write the placeholder
    // without quotes of their own.
    text = scripts::replacePlaceholders(text, {{QStringLiteral("%DatabaseName"), scripts::quoteIdentifier(sDatabaseName)}});
    const ScriptRun ran = gfuncRunSQLScript(run, text, sDatabaseName);
    if (ran.outcome == ScriptRun::Outcome::NotOpened) return failed(ran.message);
    if (ran.outcome == ScriptRun::Outcome::Failed) {
      r = failed(QStringLiteral("%1: %2").arg(path, ran.message));
      // Set after failed(), which builds a result that is not fatal. An unreadable script or an
      // unopened connection returns above without it, so the run can go on to the next database.
      r.fatal = true;
      return r;
    }
  }
  return r;
}

}  // namespace gUpgrade
