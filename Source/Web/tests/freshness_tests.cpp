// What tovweb keeps between requests is never stale: two readers' web sessions, the client
// components working on the same database as the desktop does (and plain statements, as any
// other writer), and after each change the next request of each session. On PostgreSQL the
// second reader is served by a second tovweb process on the same data and session store.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QUrl>
#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

#include "Source/Web/host/httpserver.h"
#include "Source/Web/host/worker.h"
#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/freshness.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

using namespace webtest;
using namespace Qt::StringLiterals;

namespace {

QString enc(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

class Freshness : public ::testing::TestWithParam<fixture::Engine> {
 protected:
  void SetUp() override {
    server_ = GetParam() == fixture::Engine::PostgreSQL;
    if (server_) {
      dataDb_ = std::make_unique<fixture::Database>(fixture::Engine::PostgreSQL, QStringLiteral("fresh"));
      storeDb_ = std::make_unique<fixture::Database>(fixture::Engine::PostgreSQL, QStringLiteral("freshstore"));
      if (!dataDb_->available() || !storeDb_->available()) GTEST_SKIP() << "no PostgreSQL server";
      schema::createDatabase(schema::Kind::Data, dataDb_->connectionString());
      const fixture::PgServer pg = *fixture::pgServer();
      database_ = ado::ConnectionInfo::parse(dataDb_->connectionString()).database;
      inst_ = std::make_unique<Installation>(QMap<QString, QString>{
          {QStringLiteral("SQLServer"), QStringLiteral("1")},
          {QStringLiteral("SQLServerName"), QStringLiteral("%1:%2").arg(pg.host).arg(pg.port)},
          {QStringLiteral("SQLServerUserName"), pg.user},
          {QStringLiteral("SQLServerUserPassword"), pg.password},
          {QStringLiteral("WebSessionStore"), storeDb_->connectionString()}});
      ado::Connection(schema::systemConnectionString(inst_->prefix(), schema::Kind::Databases))
          .Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, SystemDB) VALUES (?, 0)"), {database_});
      data_ = dataDb_->connectionString();
    } else {
      inst_ = std::make_unique<Installation>();
      data_ = inst_->dataConnectionString();
    }
    ado::Connection c(data_);
    readers_ = group(c, QStringLiteral("Readers"));
    planners_ = group(c, QStringLiteral("Planners"));
    alice_ = user(c, QStringLiteral("alice"), readers_);
    bob_ = user(c, QStringLiteral("bob"), readers_);
    for (int module : {21, 27}) right(c, readers_, 0, module, 1);
    quality_ = folder(c, QStringLiteral("Quality"), 1);
    plans_ = folder(c, QStringLiteral("Plans"), 1);
    secret_ = folder(c, QStringLiteral("Secret"), 1);
    right(c, readers_, secret_, 21, 0);
    right(c, planners_, secret_, 21, 1);
    document(c, quality_, QStringLiteral("Handbook of quality"), 2);
    document(c, plans_, QStringLiteral("Plan of the year"), 2);
    document(c, secret_, QStringLiteral("Secret recipe"), 2);
    draft_ = document(c, quality_, QStringLiteral("New instruction"), 1);
    news_ = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVNews (Folder, HeadLine, DescriptionText, TOVLanguage, Modified, Created) "
                                           "VALUES (0, 'Canteen opens', 'Lunch at noon', 5000, ?, ?) RETURNING SeqNumber"),
                            {com::now(), com::now()})
                .toInt();

    a_ = std::make_unique<Server>(*inst_);
    ASSERT_TRUE(a_->started());
    if (server_) {
      b_ = std::make_unique<Server>(*inst_);
      ASSERT_TRUE(b_->started());
    }
    alice_v_ = std::make_unique<Visitor>(a_->port());
    bob_v_ = std::make_unique<Visitor>((b_ ? b_ : a_)->port());
    ASSERT_EQ(heading(alice_v_->logOn(QStringLiteral("alice"), QStringLiteral("alice"), database())), u"Welcome Alice");
    ASSERT_EQ(heading(bob_v_->logOn(QStringLiteral("bob"), QStringLiteral("bob"), database())), u"Welcome Bob");
  }

  QString database() const { return server_ ? database_ : QStringLiteral("Standard"); }

  static int group(ado::Connection& c, const QString& name) {
    return c.ExecuteScalar(QStringLiteral("INSERT INTO TOVUserGroupFolder (Folder, Name, Admin, RegistrationTesters) "
                                          "VALUES (0, ?, 0, 0) RETURNING SeqNumber"),
                           {name})
        .toInt();
  }
  static int user(ado::Connection& c, const QString& id, int group) {
    const int seq = c.ExecuteScalar(QStringLiteral("SELECT MAX(SeqNumber) FROM TOVUser")).toInt() + 1;
    QString name = id;
    name[0] = name[0].toUpper();
    c.Execute(QStringLiteral("INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot) VALUES (?, 1, ?, ?, ?, 1)"),
              {seq, id, name, security::hashPassword(id)});
    member(c, group, seq);
    return seq;
  }
  static void member(ado::Connection& c, int group, int user) {
    c.Execute(QStringLiteral("INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (?, ?)"), {group, user});
  }
  static void right(ado::Connection& c, int group, int folder, int module, int level) {
    c.Execute(QStringLiteral("INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (?, 1, ?, ?, ?)"),
              {group, folder, module, level});
  }
  static int folder(ado::Connection& c, const QString& name, int parent) {
    return c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, Description, FolderType, Enabled, "
                                          "ShowInViewer, Created, CreatedBy, Modified, ModifiedBy) "
                                          "VALUES (?, ?, '', 0, 0, 1, ?, 'Admin: Admin', ?, 'Admin: Admin') RETURNING SeqNumber"),
                           {parent, name, com::now(), com::now()})
        .toInt();
  }
  static int document(ado::Connection& c, int folder, const QString& name, int stage) {
    const QDateTime past = com::now().addDays(-3);
    const int seq = c.ExecuteScalar(QStringLiteral("INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                                   "Master, Modified, Created, Approved, ValidFrom, DocumentFile) "
                                                   "VALUES (?, ?, ?, 1, 1, ?, 0, 0, 0, ?, ?, ?, ?, 'a.pdf') RETURNING SeqNumber"),
                                    {folder, name.left(8), name, stage, past, past, stage == 2 ? QVariant(past) : QVariant(),
                                     past})
                        .toInt();
    c.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {seq, seq});
    return seq;
  }

  // The client components as the desktop works with them, logged on as `user`.
  std::unique_ptr<com::Session> desktop(int user, const QString& id) const {
    auto s = std::make_unique<com::Session>();
    com::LogonValues v;
    v.connectionString = data_;
    v.applConnectionString = schema::systemConnectionString(inst_->prefix(), schema::Kind::Appl);
    v.databasesConnectionString = schema::systemConnectionString(inst_->prefix(), schema::Kind::Databases);
    v.applicationsConnectionString = inst_->applicationsConnectionString();
    v.currentUserNumber = user;
    v.currentUserId = id;
    v.currentUserName = id;
    v.languageId = 5000;
    v.sqlServer = server_;
    s->setAll(v);
    return s;
  }

  // The left panel of a page: its link texts, and (last) its whole text with spaces made one,
  // where the unread counts stand beside the links.
  static QStringList menu(const Reply& r) {
    QStringList out;
    QString all;
    std::function<void(const html::Node&)> walk = [&](const html::Node& n) {
      for (const html::Node& c : n.children()) {
        if (c.nodeName() == u"A") out << c.textContent().trimmed();
        walk(c);
      }
    };
    for (const html::Node& t : elements(r.page(), QStringLiteral("TABLE"), QStringLiteral("class"), QStringLiteral("flatmenu"))) {
      walk(t);
      all += t.textContent();
    }
    out << all.simplified();
    return out;
  }
  // The count after "News" in the menu; 0 when it shows none.
  static int unread(const QStringList& menu) {
    static const QRegularExpression count(QStringLiteral("News \\((\\d+)\\)"));
    const auto m = count.match(menu.isEmpty() ? QString() : menu.last());
    return m.hasMatch() ? m.captured(1).toInt() : 0;
  }
  Reply start(Visitor& v) { return v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL")); }
  Reply list(Visitor& v, int folder) { return v.get(QStringLiteral("/default.asp?WCI=Online&WCE=%1&WP=DL").arg(folder)); }
  Reply search(Visitor& v, const QString& text) {
    start(v);
    return v.post(QStringLiteral("/default.asp?WCI=Online&WCE=1&WP=DS"),
                  QStringLiteral("SF=") + enc(text) + QStringLiteral("&SSF=ON&JXToken=") + enc(v.token()));
  }

  bool server_ = false;
  std::unique_ptr<fixture::Database> dataDb_, storeDb_;
  std::unique_ptr<Installation> inst_;
  QString data_, database_;
  int unreadBefore_ = 0;
  int readers_ = 0, planners_ = 0, alice_ = 0, bob_ = 0, quality_ = 0, plans_ = 0, secret_ = 0, draft_ = 0, news_ = 0;
  std::unique_ptr<Server> a_, b_;
  std::unique_ptr<Visitor> alice_v_, bob_v_;
};

TEST_P(Freshness, EachChangeShowsInTheNextRequestOfEverySession) {
  if (!a_) return;
  Visitor* const readers[] = {alice_v_.get(), bob_v_.get()};
  // Every page of both sessions is built once, so that what the process keeps is there.
  for (Visitor* v : readers) {
    const QStringList first = menu(start(*v));
    EXPECT_TRUE(first.contains(u"Plans")) << "first view";
    unreadBefore_ = unread(first);
    EXPECT_GE(unreadBefore_, 1) << "the news item is unread";
    EXPECT_TRUE(list(*v, plans_).body.contains(u"Plan of the year"));
    EXPECT_FALSE(list(*v, quality_).body.contains(u"New instruction")) << "a draft is no valid document";
    EXPECT_TRUE(search(*v, QStringLiteral("Plan")).body.contains(u"Plan of the year"));
    // A kept list carries the token of the session that shows it, in every form.
    const Reply again = list(*v, plans_);
    static const QRegularExpression token(QStringLiteral("name=\"JXToken\" value=\"([^\"]*)\""));
    int forms = 0;
    for (auto it = token.globalMatch(again.body); it.hasNext(); ++forms) EXPECT_EQ(it.next().captured(1), v->token());
    EXPECT_GE(forms, 2) << "the log-off and the favourites";
  }
  EXPECT_NE(alice_v_->token(), bob_v_->token());

  struct Change {
    const char* what;
    std::function<void()> make;
    std::function<void(Visitor&, const char* who)> check;
  };
  const std::vector<Change> changes{
      {"a right taken away",
       [&] {
         ado::Connection c(data_);
         right(c, readers_, plans_, 21, 0);
       },
       [&](Visitor& v, const char* who) {
         EXPECT_FALSE(menu(start(v)).contains(u"Plans")) << who;
         EXPECT_FALSE(list(v, plans_).body.contains(u"Plan of the year")) << who;
         EXPECT_FALSE(search(v, QStringLiteral("Plan")).body.contains(u"Plan of the year")) << who;
       }},
      {"a right given",
       [&] {
         ado::Connection(data_).Execute(QStringLiteral("UPDATE TOVUserRights SET RightsType = 1 WHERE Folder = ? AND ObjectNo = ?"),
                                        {readers_, plans_});
       },
       [&](Visitor& v, const char* who) {
         EXPECT_TRUE(menu(start(v)).contains(u"Plans")) << who;
         EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the year")) << who;
         EXPECT_TRUE(search(v, QStringLiteral("Plan")).body.contains(u"Plan of the year")) << who;
       }},
      {"a document approved",
       [&] {
         ado::Connection(data_).Execute(QStringLiteral("UPDATE TOVDocument SET Stage = 2, Approved = ? WHERE SeqNumber = ?"),
                                        {com::now().addDays(-1), draft_});
       },
       [&](Visitor& v, const char* who) { EXPECT_TRUE(list(v, quality_).body.contains(u"New instruction")) << who; }},
      {"a folder renamed and moved",
       [&] {
         const auto s = desktop(1, QStringLiteral("Admin"));
         // The module is set up first, as the desktop's navigation does.
         std::unique_ptr<QObject> entry = com::create(QStringLiteral("TOVCDocument.ApplicationValid"), *s);
         com::get(entry.get(), u"Views");
         std::unique_ptr<QObject> folders = com::create(QStringLiteral("TOVCDocument.Folders"), *s);
         std::unique_ptr<QObject> f(com::toObject(com::call(folders.get(), u"FindFolder", {quality_})));
         ASSERT_TRUE(f);
         com::put(f.get(), u"Name", QStringLiteral("Quality system"));
         com::put(f.get(), u"Folder", plans_);
         com::call(f.get(), u"Save");
       },
       [&](Visitor& v, const char* who) {
         const QStringList links = menu(start(v));
         EXPECT_TRUE(links.contains(u"Quality system")) << who << ": " << links.join(u'|').toStdString();
         EXPECT_FALSE(links.contains(u"Quality")) << who;
         // Below Plans now: the folder follows its new parent in the menu.
         EXPECT_EQ(links.indexOf(u"Quality system"), links.indexOf(u"Plans") + 1) << who;
         EXPECT_EQ(webtest::heading(list(v, quality_)), u"Quality system") << who;
       }},
      {"a news item read by one user",
       [&] {
         const auto s = desktop(alice_, QStringLiteral("alice"));
         std::unique_ptr<QObject> entry = com::create(QStringLiteral("TOVCNews.Application"), *s);
         com::get(entry.get(), u"Views");
         std::unique_ptr<QObject> items = com::create(QStringLiteral("TOVCNews.NewsItems"), *s);
         std::unique_ptr<QObject> item(com::toObject(com::call(items.get(), u"FindObject", {news_})));
         ASSERT_TRUE(item);
         com::call(item.get(), u"MarkAsRead");
       },
       [&](Visitor& v, const char* who) {
         const bool isAlice = &v == alice_v_.get();
         EXPECT_EQ(unread(menu(start(v))), unreadBefore_ - (isAlice ? 1 : 0)) << who;
       }},
      {"a user put into a group",
       [&] {
         ado::Connection c(data_);
         member(c, planners_, bob_);
       },
       [&](Visitor& v, const char* who) {
         const bool isBob = &v == bob_v_.get();
         EXPECT_EQ(menu(start(v)).contains(u"Secret"), isBob) << who;
         EXPECT_EQ(list(v, secret_).body.contains(u"Secret recipe"), isBob) << who;
       }},
      {"a document renamed by another program",
       [&] {
         fixture::runElsewhere(data_, QStringLiteral("UPDATE TOVDocument SET Name = 'Plan of the next year' WHERE Name = 'Plan of the year'"));
       },
       [&](Visitor& v, const char* who) {
         EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the next year")) << who;
         EXPECT_TRUE(search(v, QStringLiteral("next year")).body.contains(u"Plan of the next year")) << who;
       }},
      {"a module turned off",
       [&] {
         const auto s = desktop(1, QStringLiteral("Admin"));
         std::unique_ptr<QObject> app = com::create(QStringLiteral("TOVCApplication.Application"), *s);
         com::put(app.get(), u"AppConnectionString", schema::systemConnectionString(inst_->prefix(), schema::Kind::Appl));
         com::put(app.get(), u"DatabasesConnectionString",
                  schema::systemConnectionString(inst_->prefix(), schema::Kind::Databases));
         com::put(app.get(), u"ApplicationsConnectionString", inst_->applicationsConnectionString());
         com::put(app.get(), u"Name", QStringLiteral("Sorvani"));
         com::call(app.get(), u"ApplicationInfo");
         com::put(app.get(), u"ShowDocuments", false);
         com::call(app.get(), u"UpdateApplicationInfo");
       },
       [&](Visitor& v, const char* who) {
         const QStringList links = menu(start(v));
         EXPECT_FALSE(links.contains(u"Valid documents")) << who << ": " << links.join(u'|').toStdString();
         EXPECT_TRUE(links.contains(u"News")) << who;
       }},
      {"the module turned on again by another program",
       [&] { fixture::runElsewhere(inst_->applicationsConnectionString(), QStringLiteral("UPDATE TOVApplication SET ShowDocuments = 1")); },
       [&](Visitor& v, const char* who) {
         const QStringList links = menu(start(v));
         EXPECT_TRUE(links.contains(u"Valid documents")) << who << ": " << links.join(u'|').toStdString();
       }},
  };
  for (const Change& change : changes) {
    SCOPED_TRACE(change.what);
    try {
      change.make();
    } catch (const com::Error& e) {
      ADD_FAILURE() << change.what << ": " << e.description().toStdString();
      continue;
    }
    change.check(*alice_v_, "alice");
    change.check(*bob_v_, "bob");
  }
}

// With one thread serving every request, each reading of the counters follows the last one on
// the same connection: a change that another program commits to the data database or to the
// applications database still shows in the very next page.
TEST_P(Freshness, AnotherProgramsChangeShowsWhenOneThreadServesEveryRequest) {
  if (!a_) return;
  a_.reset();  // one process serves an installation's sessions kept in memory
  b_.reset();
  Server one(*inst_, {QStringLiteral("--threads"), QStringLiteral("1")});
  ASSERT_TRUE(one.started());
  Visitor v(one.port());
  ASSERT_EQ(heading(v.logOn(QStringLiteral("alice"), QStringLiteral("alice"), database())), u"Welcome Alice");
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the year"));
  fixture::runElsewhere(data_, QStringLiteral("UPDATE TOVDocument SET Name = 'Plan of the next year' WHERE Name = 'Plan of the year'"));
  EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the next year")) << "a document renamed";
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(menu(start(v)).contains(u"Valid documents"));
  fixture::runElsewhere(inst_->applicationsConnectionString(), QStringLiteral("UPDATE TOVApplication SET ShowDocuments = 0"));
  EXPECT_FALSE(menu(start(v)).contains(u"Valid documents")) << "a module turned off";
  EXPECT_TRUE(start(v).body.contains(u"resources/jxlogo.gif"));
  fixture::runElsewhere(inst_->applicationsConnectionString(),
                        QStringLiteral("UPDATE TOVApplication SET UseDefaultTopImage = 0, TopImage = 'ours.gif'"));
  const Reply page = start(v);
  EXPECT_TRUE(page.body.contains(u"resources/ours.gif")) << "the site's own top image";
  EXPECT_FALSE(page.body.contains(u"resources/jxlogo.gif"));
}

// The server's address as the configuration file says it now: a change shows in the next
// request of a logged-on session (served by the thread that served the last one), and so does
// its undoing.
TEST_P(Freshness, AChangedServerConfigurationShowsInTheNextRequest) {
  if (!server_) return;
  a_.reset();
  b_.reset();
  Server one(*inst_, {QStringLiteral("--threads"), QStringLiteral("1")});
  ASSERT_TRUE(one.started());
  Visitor v(one.port());
  ASSERT_EQ(heading(v.logOn(QStringLiteral("alice"), QStringLiteral("alice"), database())), u"Welcome Alice");
  const fixture::PgServer pg = *fixture::pgServer();
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the year"));
  inst_->setValue(QStringLiteral("SQLServerName"), QStringLiteral("127.0.0.1:1"));
  EXPECT_FALSE(list(v, plans_).body.contains(u"Plan of the year")) << "no server there";
  inst_->setValue(QStringLiteral("SQLServerName"), QStringLiteral("%1:%2").arg(pg.host).arg(pg.port));
  EXPECT_TRUE(list(v, plans_).body.contains(u"Plan of the year"));
}

// A counter row that is missing or damaged: nothing is kept, every page is still right.
TEST_P(Freshness, WithoutSoundCountersNothingIsKeptAndThePagesStayRight) {
  if (!a_) return;
  EXPECT_TRUE(menu(start(*alice_v_)).contains(u"Plans"));
  ado::Connection c(data_);
  c.Execute(QStringLiteral("DELETE FROM TOVChangeCounter WHERE Name = 'Rights'"));
  right(c, readers_, plans_, 21, 0);
  EXPECT_FALSE(menu(start(*alice_v_)).contains(u"Plans"));
  EXPECT_FALSE(list(*alice_v_, plans_).body.contains(u"Plan of the year"));
  c.Execute(QStringLiteral("UPDATE TOVUserRights SET RightsType = 1 WHERE Folder = ? AND ObjectNo = ?"), {readers_, plans_});
  EXPECT_TRUE(menu(start(*alice_v_)).contains(u"Plans"));
  EXPECT_TRUE(list(*alice_v_, plans_).body.contains(u"Plan of the year"));
  // Another session's cookie after its log-off: the log-on page.
  const QString cookie = bob_v_->cookie();
  bob_v_->logOff();
  Visitor other((b_ ? b_ : a_)->port());
  other.setCookie(cookie);
  EXPECT_TRUE(isLogonPage(start(other)));
}

// One session served by both processes: what one of them writes to its row (a language, the
// log-off) the other's next request shows, with the data database's mark of session writes and
// without it.
TEST_P(Freshness, ASessionChangedByOneProcessShowsInTheOthersNextRequest) {
  if (!b_) return;
  for (const bool mark : {true, false}) {
    SCOPED_TRACE(mark ? "with the mark" : "without the mark");
    if (!mark) ado::Connection(data_).Execute(QStringLiteral("DELETE FROM TOVChangeCounter WHERE Name = 'Sessions'"));
    Visitor here(a_->port());
    ASSERT_EQ(heading(here.logOn(QStringLiteral("alice"), QStringLiteral("alice"), database())), u"Welcome Alice");
    Visitor there(b_->port());
    there.setCookie(here.cookie());
    // Both processes know the session, and a plain view of each reads what they keep and writes
    // nothing: a process that read the row from the store does not write it back.
    const auto revisions = [&] {
      return ado::Connection(storeDb_->connectionString())
          .ExecuteScalar(QStringLiteral("SELECT SUM(Revision) FROM TOVWebSession"))
          .toLongLong();
    };
    const qint64 before = revisions();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(heading(start(here)), u"Welcome Alice");
      EXPECT_EQ(heading(list(there, plans_)), u"Plans");
    }
    EXPECT_EQ(revisions(), before) << "plain views wrote the session's row";
    const QString german = heading(there.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL&LANGUAGE=de")));
    ASSERT_NE(german, u"Welcome Alice");
    EXPECT_EQ(heading(start(here)), german) << "the language that the other process stored";
    there.logOff();
    EXPECT_TRUE(isLogonPage(start(here))) << "the session that the other process ended";
  }
}

SORVANI_INSTANTIATE_ENGINES(Freshness);

// The counters of an installation's files are read on a connection that holds the system
// databases attached. When that reading fails (here the data database has lost its counter
// table), the connection is closed: none of the thread's pooled connections to the data
// database has anything attached, and once the table is back the counters read sound again.
TEST(FreshnessConnection, AFailedReadingLeavesNothingAttachedInThePool) {
  const Installation inst;
  const QString data = inst.dataConnectionString();
  const QString appl = schema::systemConnectionString(inst.prefix(), schema::Kind::Appl);
  const QString applications = inst.applicationsConnectionString();
  const auto attached = [&] {
    return ado::Connection(data).ExecuteScalar(u"SELECT group_concat(name) FROM pragma_database_list WHERE name NOT IN ('main', 'temp')"_s).toString();
  };
  // The readings of one serving thread: what it keeps between them is kept here too.
  TOVViewer::ViewerKept kept;
  web::Worker worker;
  const auto read = [&] { return TOVViewer::readFreshness(kept, worker, data, appl, applications); };
  ASSERT_TRUE(read().counters.sound);
  {
    ado::Connection c(data);
    c.Execute(u"ALTER TABLE TOVChangeCounter RENAME TO TOVChangeCounterAway"_s);
  }
  EXPECT_FALSE(read().counters.sound);
  EXPECT_EQ(attached(), QString()) << "a pooled connection to the data database still has the system databases";
  {
    ado::Connection c(data);
    c.Execute(u"ALTER TABLE TOVChangeCounterAway RENAME TO TOVChangeCounter"_s);
  }
  EXPECT_TRUE(read().counters.sound) << "the counters, read again";
  EXPECT_EQ(attached(), QString());
}

using web::http::systemNow;

// While another connection moves the session mark again and again, every reading of it by each
// of several serving threads gives at least what had been committed when it was asked for: those
// whose requests came in before another thread's reading began take that reading's answer, the
// rest ask the server.
TEST(FreshnessConnection, EveryThreadsReadingOfTheSessionMarkIsNeverOlderThanItsRequest) {
  fixture::Database db(fixture::Engine::PostgreSQL, u"freshmark"_s);
  if (!db.available()) GTEST_SKIP() << "no PostgreSQL server";
  schema::createDatabase(schema::Kind::Data, db.connectionString());
  const QString data = db.connectionString();
  const auto mark = [&] {
    return ado::Connection(data).ExecuteScalar(u"SELECT Value FROM TOVChangeCounter WHERE Name = 'Sessions'"_s).toLongLong();
  };
  std::atomic<qint64> committed{mark()};
  std::atomic<int> stale{0}, missing{0};
  std::vector<std::thread> readers;
  for (int i = 0; i < 8; ++i)
    readers.emplace_back([&] {
      web::Worker worker;
      for (int n = 0; n < 400; ++n) {
        ++worker.serial;
        const qint64 floor = committed.load();
        // Half the requests' moments are known, as the server's are; the rest always ask.
        worker.received = n % 2 ? systemNow() : 0;
        const std::optional<qint64> read = TOVViewer::readSessionMark(worker, data);
        if (!read) ++missing;
        else if (*read < floor) ++stale;
      }
    });
  for (int n = 0; n < 200; ++n) {
    TOVViewer::moveSessionMark(data);
    ++committed;
  }
  for (std::thread& t : readers) t.join();
  EXPECT_EQ(stale.load(), 0) << "a reading older than the request it served";
  EXPECT_EQ(missing.load(), 0);
  EXPECT_EQ(TOVViewer::readSessionMark(*std::make_unique<web::Worker>(), data), committed.load());
}

// A request that came in before another thread's reading began takes that reading's answer, even
// when the mark has moved since; one that came in after the move sees it.
TEST(FreshnessConnection, ARequestTakesTheSessionMarkOfAReadingBegunAfterItCameIn) {
  fixture::Database db(fixture::Engine::PostgreSQL, u"sharedmark"_s);
  if (!db.available()) GTEST_SKIP() << "no PostgreSQL server";
  schema::createDatabase(schema::Kind::Data, db.connectionString());
  const QString data = db.connectionString();
  web::Worker first, second;
  const std::int64_t cameIn = systemNow();
  ++first.serial;
  first.received = systemNow();
  const std::optional<qint64> before = TOVViewer::readSessionMark(first, data);
  ASSERT_TRUE(before);
  TOVViewer::moveSessionMark(data);
  ++second.serial;
  second.received = cameIn;
  EXPECT_EQ(TOVViewer::readSessionMark(second, data), before) << "the first thread's reading began after this request came in";
  ++second.serial;
  second.received = systemNow();
  EXPECT_EQ(TOVViewer::readSessionMark(second, data), *before + 1) << "a request after the move";
  // Unknown moments always ask.
  TOVViewer::moveSessionMark(data);
  ++second.serial;
  second.received = 0;
  EXPECT_EQ(TOVViewer::readSessionMark(second, data), *before + 2);
}

}  // namespace
