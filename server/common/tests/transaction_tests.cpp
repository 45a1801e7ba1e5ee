// The transaction of the servers: the work queued after its commit (file removals, log entries)
// follows the commit of whoever holds the transaction, goes with its rollback, and what fails of
// it is a warning of the committed work.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <optional>

#include "datadb.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/common/template/testing/clientobjects.h"
#include "server/common/transaction.h"

namespace {

class TransactionTest : public fixture::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    if (IsSkipped()) return;
    fake::createDataDatabase(cs());
    o_.logIn(cs()).with("SeqNumber", 5).with("ObjectId", 16).with("ToString", QStringLiteral("D1"));
  }
  const QString& cs() const { return connectionString(); }
  QString file(const QString& name) {
    const QString path = dir_.file(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    return path;
  }
  int logRows() { return fake::count(cs(), QStringLiteral("TOVLog")); }
  int readMarks() { return fake::count(cs(), QStringLiteral("TOVDocumentUser")); }
  void work(ado::Connection& c, const QString& path) {
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser) VALUES (1, 1)"));
    server::removeFileAfterCommit(c, path);
    server::logAfterCommit(c, &o_, 2, 1);
    EXPECT_TRUE(QFile::exists(path));  // nothing before the commit
    EXPECT_EQ(logRows(), 0);
  }

  fixture::TempDir dir_;
  fake::Object o_;
};

TEST_P(TransactionTest, QueuedWorkFollowsTheCommitOfWhoeverHoldsTheTransaction) {
  struct Case {
    const char* name;
    bool serverTransaction;  // begun through server::Transaction, or by the caller on the connection
    bool commit;
  };
  for (const Case k : {Case{"server, commit", true, true}, Case{"server, rollback", true, false},
                       Case{"caller, commit", false, true}, Case{"caller, rollback", false, false}}) {
    SCOPED_TRACE(k.name);
    ado::Connection(cs()).Execute(QStringLiteral("DELETE FROM TOVLog"));
    ado::Connection(cs()).Execute(QStringLiteral("DELETE FROM TOVDocumentUser"));
    const QString path = file(QString::fromLatin1(k.name));
    ado::Connection c(cs());
    if (k.serverTransaction) {
      server::Transaction t(c);
      work(c, path);
      if (k.commit) EXPECT_TRUE(t.commit().empty());
    } else {
      c.BeginTrans();
      work(c, path);
      k.commit ? c.CommitTrans() : c.RollbackTrans();
    }
    EXPECT_EQ(QFile::exists(path), !k.commit);
    EXPECT_EQ(logRows(), k.commit ? 1 : 0);
    EXPECT_EQ(readMarks(), k.commit ? 1 : 0);
    // A rollback drops the queue: a later commit on the same connection runs none of it.
    server::Transaction t(c);
    EXPECT_TRUE(t.commit().empty());
    EXPECT_EQ(QFile::exists(path), !k.commit);
    EXPECT_EQ(logRows(), k.commit ? 1 : 0);
  }
}

TEST_P(TransactionTest, WhatFailsAfterTheCommitIsAWarningAndTheRestStillRuns) {
  // A folder with content, which no file removal can take away.
  QDir(dir_.path()).mkpath(QStringLiteral("full/inner"));
  const QString after = file(QStringLiteral("after"));
  ado::Connection c(cs());
  server::Warnings warnings;
  {
    server::Transaction t(c);
    c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser) VALUES (1, 1)"));
    server::removeFileAfterCommit(c, dir_.file(QStringLiteral("full")));
    server::removeFileAfterCommit(c, after);
    server::logAfterCommit(c, &o_, 2, 1);
    warnings = t.commit();
  }
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings.front().number(), 75);
  EXPECT_FALSE(QFile::exists(after));
  EXPECT_EQ(readMarks(), 1);
  EXPECT_EQ(logRows(), 1);
  EXPECT_THROW(server::raiseFirst(warnings), com::Error);
}

TEST_P(TransactionTest, WithoutATransactionTheWorkRunsAtOnceAndRaises) {
  const QString path = file(QStringLiteral("now"));
  const ado::Connection c(cs());
  server::removeFileAfterCommit(c, path);
  EXPECT_FALSE(QFile::exists(path));
  server::logAfterCommit(c, &o_, 2, 1);
  EXPECT_EQ(logRows(), 1);
  QDir(dir_.path()).mkpath(QStringLiteral("full/inner"));
  EXPECT_THROW(server::removeFileAfterCommit(c, dir_.file(QStringLiteral("full"))), com::Error);
  // A failure of the work inside the transaction rolls it back and drops what was queued.
  const QString kept = file(QStringLiteral("kept"));
  EXPECT_THROW(server::inTransaction(cs(),
                                     [&](ado::Connection& t) {
                                       server::removeFileAfterCommit(t, kept);
                                       t.Execute(QStringLiteral("INSERT INTO NoSuchTable (x) VALUES (1)"));
                                     }),
               com::Error);
  EXPECT_TRUE(QFile::exists(kept));
}

SORVANI_INSTANTIATE_ENGINES(TransactionTest);

}  // namespace
