// The index text and the query expressions on the real engines: SQLite FTS5 and PostgreSQL
// tsvector. Documents extracted from generated files are found by word and by phrase, and
// hostile search texts run without error.
#include "platform/fulltext/extraction.h"
#include "platform/fulltext/query.h"
#include "platform/fulltext/tokens.h"
#include "platform/testing/fixtures.h"
#include "sample_files.h"

#include <QCoreApplication>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>
#include <gtest/gtest.h>
#include <optional>

namespace {

using fixture::Engine;
using fulltext::QueryForm;

// Fills a small index on a real engine with generated documents and compares the names that each
// search finds. A document passes through extractText and then, in Index::add, through indexText;
// a search text passes through buildQuery, and Index::search binds the expression meant for its
// engine. Both engines share one table of expected hits, so a difference between them fails.
// Index::open makes the connection and the table and has to succeed before add or search is
// called.
struct Document {
  const char* name;
  QByteArray bytes;
  const char* extension;
};

std::vector<Document> documents() {
  return {{"docx", samples::docx(), "docx"}, {"html", samples::html(), "html"}, {"pdf", samples::samplePdf(), "pdf"},
          {"rtf", samples::rtf(), "rtf"}, {"txt", samples::windows1252Text(), "txt"}};
}

struct SearchCase {
  const char* text;
  QueryForm form;
  // In alphabetical order, because search() sorts by name and the lists are compared element by
  // element.
  QStringList hits;
};

// The hostile rows expect no hits because their operators turn into required words: "fløde OR"
// asks for documents with both "fløde" and "or". If the quotes or operators reached the engine as
// syntax, the query would fail or could find the documents with "fløde".
const SearchCase kSearches[] = {
    {"rødgrød fløde", QueryForm::AllWords, {"docx", "pdf", "rtf"}},
    {"FLØDE RØDGRØD", QueryForm::AllWords, {"docx", "pdf", "rtf"}},
    {"rødgrød med fløde", QueryForm::ExactPhrase, {"docx", "pdf", "rtf"}},
    {"fløde med rødgrød", QueryForm::ExactPhrase, {}},
    {"rodgrod", QueryForm::AllWords, {}},  // diacritics are kept
    {"Grüße, aus München!", QueryForm::ExactPhrase, {"docx", "pdf", "rtf"}},
    {"café", QueryForm::AllWords, {"html", "rtf", "txt"}},
    {"Tõnis jäätist", QueryForm::AllWords, {"html", "pdf"}},
    {"skriptwort", QueryForm::AllWords, {}},
    // Engine syntax in the search text is only words.
    {"fløde\" OR \"x", QueryForm::AllWords, {}},
    {"fløde OR", QueryForm::AllWords, {}},
    {"NEAR(rødgrød fløde) title:* '' & | !", QueryForm::AllWords, {}},
    {"fløde' | 'x", QueryForm::ExactPhrase, {}},
};

class Index {
 public:
  explicit Index(Engine engine) : engine_(engine), id_(QUuid::createUuid().toString()) {
    // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these
    // are static. One application serves the whole process; the check keeps a second Index from
    // making another.
    static int argc = 1;
    static char name[] = "fulltext_tests";
    static char* argv[] = {name, nullptr};
    if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  }
  // The order matters. Qt complains when a connection is removed while a handle to it is alive, so
  // db_ is closed and emptied first. PostgreSQL by default refuses to drop a database with open
  // sessions, so the drop comes last. pgName_ is empty for SQLite and when no server was found.
  ~Index() {
    if (db_.isValid()) db_.close();
    db_ = QSqlDatabase();
    QSqlDatabase::removeDatabase(id_);
    if (pgName_) fixture::dropPgDatabase(*pg_, *pgName_);
  }

  // False (with the test skipped or failed) when the engine is not there.
  bool open() {
    if (engine_ == Engine::SQLite) {
      db_ = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), id_);
      db_.setDatabaseName(dir_.file(QStringLiteral("index.db")));
      // By default unicode61 strips accents, and "jaatist" would find "jäätist"; the setting 0
      // keeps them apart, as the PostgreSQL side does. UNINDEXED keeps the name column out of the
      // match, so a search for "pdf" cannot hit a document by its label.
      return db_.open() && exec("CREATE VIRTUAL TABLE docs USING fts5(name UNINDEXED, body, "
                                "tokenize = \"unicode61 remove_diacritics 0\")");
    }
    pg_ = fixture::pgServer();
    if (!pg_) return false;
    pgName_ = fixture::createPgDatabase(*pg_, QStringLiteral("fulltext"));
    db_ = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), id_);
    db_.setHostName(pg_->host);
    db_.setPort(pg_->port);
    db_.setUserName(pg_->user);
    db_.setPassword(pg_->password);
    db_.setDatabaseName(*pgName_);
    return db_.open() && exec("CREATE TABLE docs (name text, body tsvector)") &&
           exec("CREATE INDEX docs_body ON docs USING gin (body)");
  }

  void add(const QString& name, const QString& text) {
    QSqlQuery q(db_);
    // The 'simple' configuration neither stems nor drops stop words, so short words such as "med"
    // stay searchable. to_tsvector also records the word positions that the phrase operator <->
    // needs.
    q.prepare(engine_ == Engine::SQLite ? QStringLiteral("INSERT INTO docs (name, body) VALUES (?, ?)")
                                        : QStringLiteral("INSERT INTO docs (name, body) VALUES (?, to_tsvector('simple', ?))"));
    q.addBindValue(name);
    q.addBindValue(fulltext::indexText(text));
    ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
  }

  QStringList search(const fulltext::Query& query) {
    QSqlQuery q(db_);
    q.prepare(engine_ == Engine::SQLite
                  ? QStringLiteral("SELECT name FROM docs WHERE docs MATCH ? ORDER BY name")
                  : QStringLiteral("SELECT name FROM docs WHERE body @@ to_tsquery('simple', ?) ORDER BY name"));
    q.addBindValue(engine_ == Engine::SQLite ? query.fts5 : query.tsquery);
    QStringList names;
    if (!q.exec()) {
      // Recorded explicitly, since an engine error returns the same empty list as a search without
      // hits and would otherwise pass the rows that expect none.
      ADD_FAILURE() << q.lastError().text().toStdString();
      return names;
    }
    while (q.next()) names.append(q.value(0).toString());
    return names;
  }

 private:
  bool exec(const char* sql) {
    QSqlQuery q(db_);
    if (q.exec(QString::fromLatin1(sql))) return true;
    ADD_FAILURE() << sql << ": " << q.lastError().text().toStdString();
    return false;
  }

  Engine engine_;
  QString id_;
  fixture::TempDir dir_;
  QSqlDatabase db_;
  std::optional<fixture::PgServer> pg_;
  std::optional<QString> pgName_;
};

class EngineSearchTest : public ::testing::TestWithParam<Engine> {};

TEST_P(EngineSearchTest, FindsDocumentsByWordAndPhrase) {
  Index index(GetParam());
  if (!index.open()) {
    // A skip is easily overlooked, so under CI a missing server fails the test; elsewhere the
    // PostgreSQL half is skipped.
    if (qEnvironmentVariable("CI") == QLatin1String("true")) FAIL() << "PostgreSQL is required under CI";
    GTEST_SKIP() << "no PostgreSQL test server (set SORVANI_PG_HOST and SORVANI_PG_PORT)";
  }
  for (const Document& d : documents())
    index.add(QLatin1String(d.name), fulltext::extractText(d.bytes, QString::fromLatin1(d.extension)).text);

  for (const SearchCase& c : kSearches) {
    const fulltext::Query q = fulltext::buildQuery(QString::fromUtf8(c.text), c.form);
    ASSERT_FALSE(q.onlyIgnoredWords()) << c.text;
    EXPECT_EQ(index.search(q), c.hits) << c.text;
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, EngineSearchTest, ::testing::Values(Engine::SQLite, Engine::PostgreSQL),
                         fixture::engineName);

}  // namespace
