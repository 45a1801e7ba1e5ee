// The server engine's script files: which are written and where each runs, and the splitting
// of a script into its statements.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include "platform/schema/scripts.h"
#include "platform/testing/fixtures.h"

namespace {

namespace scripts = schema::scripts;

// A stale file is planted before the scripts are written, so the test shows replacement as well as
// creation. The order of the names matters, because the returned paths are compared one by one.
TEST(Scripts, AreTheNineFilesOfTheWizardWrittenWhole) {
  const QStringList names = {"TOVCreateUserAccount", "TOVCreateUserAccountSQLServer2005", "TOVCreateDatabase",
                             "TOVCreateTables",      "TOVCreateData",                     "TOVCreateViews",
                             "TOVCreateFunctions",   "TOVCreateProcedures",               "TOVSetDatabaseOptions"};
  fixture::TempDir dir;
  const QString folder = dir.file(QStringLiteral("SQLScripts"));
  QFile stale(folder + QStringLiteral("/TOVCreateViews.sql"));
  QDir().mkpath(folder);
  ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
  // The text is 37 bytes repeated 10000 times, so 370000 bytes. A writer that overwrote the file
  // without truncating it would leave "stale" behind the new script, and the check in the loop
  // would find it.
  stale.write(QByteArray("stale and much longer than anything, ").repeated(10000));
  stale.close();
  const QStringList written = scripts::writeServerScripts(folder);
  // A fatal check, because the loop below indexes the returned list by the positions of the
  // expected names.
  ASSERT_EQ(written.size(), names.size());
  for (qsizetype i = 0; i < names.size(); ++i) {
    EXPECT_EQ(written[i], folder + u'/' + names[i] + QStringLiteral(".sql"));
    QFile f(written[i]);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.startsWith(QStringLiteral("-- "))) << names[i].toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("stale"))) << names[i].toStdString();
  }
  // The data database's own scripts run on a connection to it; the database itself is made
  // and dropped one statement at a time, on the maintenance database.
  for (const QString& n : names)
    EXPECT_EQ(scripts::runsOnDataDatabase(n), n == u"TOVCreateTables" || n == u"TOVCreateData" || n == u"TOVCreateViews" ||
                                                  n == u"TOVCreateFunctions" || n == u"TOVCreateProcedures")
        << n.toStdString();
  // The list is held in a variable because the iterator found in it is used until the end of the
  // test.
  const auto all = scripts::serverScripts();
  const auto database = std::find_if(all.begin(), all.end(), [](const scripts::File& f) { return f.name == u"TOVCreateDatabase"; });
  ASSERT_NE(database, all.end());
  const QStringList statements = scripts::splitStatements(database->text);
  ASSERT_EQ(statements.size(), 2);
  // This looks for the text anywhere in the statement, since a comment in front of a statement
  // stays part of it and the file opens with one. The placeholder is still in the text at this
  // point.
  EXPECT_TRUE(statements[0].contains(QStringLiteral("DROP DATABASE IF EXISTS %DatabaseName")));
  EXPECT_TRUE(statements[1].startsWith(QStringLiteral("CREATE DATABASE %DatabaseName")));
}

TEST(Scripts, SplitAtTheSemicolonsThatEndStatements) {
  // Semicolons inside quotes, comments and dollar quotes do not split. A piece holding only blanks
  // or comments is dropped, and a last statement needs no semicolon. Inside $f$ the $$ closes
  // nothing, $1 opens no quote, block comments nest, and an unclosed quote runs to the end of the
  // script.
  const struct {
    const char* script;
    QStringList statements;
  } cases[] = {
      {"a; b;", {"a", "b"}},
      {"  ;\n -- only a comment;\n ; /* and; another */ ;", {}},
      {"SELECT 'x;y', \"a;\"\"b\"; SELECT 'it''s;'", {"SELECT 'x;y', \"a;\"\"b\"", "SELECT 'it''s;'"}},
      {"DO $$ BEGIN x; y; END $$; DO $f$ a;$$; $f$", {"DO $$ BEGIN x; y; END $$", "DO $f$ a;$$; $f$"}},
      {"SELECT $1; -- c;\nSELECT 2 /* a /* nested; */ b; */", {"SELECT $1", "-- c;\nSELECT 2 /* a /* nested; */ b; */"}},
      {"SELECT 'open;", {"SELECT 'open;"}},
  };
  for (const auto& c : cases) EXPECT_EQ(scripts::splitStatements(QString::fromUtf8(c.script)), c.statements) << c.script;
}

TEST(Scripts, QuoteNamesAndTextsForTheirPlace) {
  // Only the quote character of each kind is doubled; the bracket, the semicolon and the backslash
  // pass through unchanged.
  EXPECT_EQ(scripts::quoteIdentifier(QStringLiteral("a]; DROP \"x")), QStringLiteral("\"a]; DROP \"\"x\""));
  EXPECT_EQ(scripts::quoteLiteral(QStringLiteral("it's \\ ok")), QStringLiteral("'it''s \\ ok'"));
}

}  // namespace
