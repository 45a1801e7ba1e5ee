// The web viewer over HTTP: tovweb on a free loopback port over a fixture installation, the
// visitor a client that keeps its cookie. Pages are read through the HTML parser; only the
// contract's literals (field names, links, texts) are compared as they stand.
#include <gtest/gtest.h>
#include <httplib.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QUrl>
#include <atomic>
#include <functional>
#include <thread>

#include "Source/Web/host/request.h"
#include "Source/Web/host/response.h"
#include "Source/Web/host/sessionstore.h"
#include "Source/Web/host/site.h"
#include "Source/Web/host/values.h"
#include "Source/Web/host/webclass.h"
#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/schema/installation.h"

using namespace webtest;

namespace {

// The log-on form's action with a leading slash. Tests that write the post body themselves use it,
// to leave out, forge or move the form token; the others go through Visitor::logOn.
const QString kLogon = QStringLiteral("/default.asp?WCI=Offline&WCE=Logon&WP=NL");
// Compared whole with the error paragraph of the page. A wrong password, an unknown user id and a
// user id of broken bytes must all give exactly this text, so the answer does not tell which user
// ids exist.
const QString kWrongLogon = QStringLiteral(
    "Incorrect password/user id or user is not member of a user group. Remember that letters in passwords and user ids "
    "must be typed using the correct case. Make sure that Caps Lock is not accidentally on");

// Makes a value fit for a form body: a plus, an ampersand or an equals sign in a token would
// otherwise be read as a blank or a separator. The encoded result is pure ASCII, so reading it as
// Latin-1 loses nothing.
QString enc(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// Counts what is stored in the table, over a connection of its own, so sessions that the server
// holds in memory alone do not show up here.
qint64 sessionRows(const Installation& inst) {
  return ado::Connection(inst.applicationsConnectionString())
      .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebSession"))
      .toLongLong();
}

// ------------------------------------------------------------ the URL readers

using webtest::NoSession;

// One query string, the reader to run on it and the outcome. Results and raised errors share one
// number, errors with a minus sign, so a row must not expect a negative value from a read that
// succeeds.
struct ReaderCase {
  const char* query;
  std::function<qint64(TOVViewer::TOVMain&)> read;
  qint64 expected;  // the value, or -13 / -6 for the error raised
};

// Separates three outcomes that are easily confused: a missing parameter gives 0 or false, one
// that is present but empty or not a number raises 13, and a number too large or too small for its
// type raises 6.
TEST(WebReaders, ConvertMissingEmptyAndOutOfRangeValuesAsVBDoes) {
  using M = TOVViewer::TOVMain;
  // The readers return different types; each lambda widens its result to qint64 so that one table
  // can hold them all.
  const auto mod = [](M& m) -> qint64 { return m.url().GetModuleFromURL(); };
  const auto seq = [](M& m) -> qint64 { return m.url().GetRegistrationSeqNumberFromURL(); };
  // Truth is mapped to 1 and 0 here, so REGATT=-1 is expected as 1, not as -1, which would look
  // like an error number.
  const auto att = [](M& m) -> qint64 { return m.url().GetRegistrationAttachmentFromURL() ? 1 : 0; };
  const auto view = [](M& m) -> qint64 { return m.url().GetRegistrationViewFromURL(); };
  const auto doc = [](M& m) -> qint64 { return m.url().GetDocumentForActionFromURL(); };
  // The limits differ by reader: MOD accepts 99 but neither 300 nor -1, REGVW fails at 40000, and
  // DOCFAC takes 2147483647 but not one more. The query %2012 decodes to a blank followed by 12,
  // and the blank is ignored. Parameter names match in either letter case.
  const ReaderCase cases[] = {
      {"", mod, 0},           {"MOD=0", mod, 0},          {"mod=99", mod, 99},        {"MOD=300", mod, -6},
      {"MOD=-1", mod, -6},    {"MOD=x", mod, -13},        {"MOD=", mod, -13},         {"", seq, 0},
      {"REGSEQ=", seq, -13},  {"REGSEQ=12", seq, 12},     {"REGSEQ=%2012", seq, 12},  {"REGATT=true", att, 1},
      {"REGATT=True", att, 1}, {"REGATT=-1", att, 1},     {"REGATT=0", att, 0},       {"REGATT=yes", att, -13},
      {"", att, 0},           {"REGVW=53", view, 53},     {"REGVW=40000", view, -6},  {"DOCFAC=2147483647", doc, 2147483647},
      {"DOCFAC=2147483648", doc, -6},
  };
  // The whole context is built anew for each case, so nothing that one reader leaves in the
  // request, state or session can colour the next result.
  for (const ReaderCase& c : cases) {
    web::Request request;
    request.query = web::Fields::parseUrlEncoded(QString::fromLatin1(c.query));
    web::Response response;
    web::SessionState state;
    com::Session session;
    // A bare temporary directory will do as the site's root: the expected values follow from the
    // query alone, and no installation is set up.
    web::Site site(QDir::tempPath());
    web::SiteSettings settings;
    web::ApplicationStore application;
    NoSession control;
    web::Context ctx(request, response, state, session, site, settings, application, control);
    TOVViewer::TOVMain m(ctx);
    qint64 got = 0;
    try {
      // An error 6 raised here ends up as -6 and is compared like a value. An exception of another
      // type is not caught and fails the test.
      got = c.read(m);
    } catch (const com::Error& e) {
      got = -e.number();
    }
    EXPECT_EQ(got, c.expected) << c.query;
  }
  web::Request request;
  // The text readers: a parameter name in small letters, a sort column whose leading minus must
  // survive, and %20 decoded to a blank both in a time and in a file path.
  request.query = web::Fields::parseUrlEncoded(QStringLiteral("wp=DA&SC=-Name&FV=01-02-2026%2010:00:00&AF=data/Standard/documents/a%20b.pdf"));
  web::Response response;
  web::SessionState state;
  com::Session session;
  web::Site site(QDir::tempPath());
  web::SiteSettings settings;
  web::ApplicationStore application;
  NoSession control;
  web::Context ctx(request, response, state, session, site, settings, application, control);
  TOVViewer::TOVMain m(ctx);
  EXPECT_EQ(m.url().GetWebPageFromURL(), u"DA");
  EXPECT_EQ(m.url().GetSortColumnFromURL(), u"-Name");
  EXPECT_EQ(m.url().GetFromValueFromURL(), u"01-02-2026 10:00:00");
  EXPECT_EQ(m.url().GetAttachedFileFromURL(), u"data/Standard/documents/a b.pdf");
  // The query names no language. Qt treats a null and an empty string as equal, so this check does
  // not tell which of them comes back.
  EXPECT_EQ(m.url().GetLanguageFromURL(), QString());
}

// ------------------------------------------------------------ the session store

class WebSessionStore : public fixture::EngineTest {};

// Runs the life of a single row from insert to removal, once per engine. The steps build on each
// other: moving one changes who holds the lease or how old the row is for those after it.
TEST_P(WebSessionStore, LeasesExpiryAndFailedLogonsOnEachEngine) {
  web::SessionStore store(connectionString());
  store.ensureTables();
  // A store on a server engine may serve several processes; the embedded one reports itself as not
  // shared.
  EXPECT_EQ(store.isShared(), isServer());
  const QDateTime now = QDateTime::currentDateTime();
  const QString token = web::newToken();
  // Rows are inserted, found and leased by the hash of the token, not by the token itself.
  const QString hash = web::tokenHash(token);
  EXPECT_EQ(hash.size(), 64);
  EXPECT_NE(hash, web::tokenHash(web::newToken()));
  // The row starts a minute old, with user number 0 and a state that can be recognised when it is
  // read back.
  store.insert({hash, web::newSessionNumber(), now.addSecs(-60), now.addSecs(-60), 0, web::newToken(), QStringLiteral("{}")});
  const auto row = store.find(hash);
  ASSERT_TRUE(row);
  EXPECT_EQ(row->state, u"{}");
  // One character more in the token gives another hash, and no row answers to it.
  EXPECT_FALSE(store.find(web::tokenHash(token + u'x')));

  using L = web::SessionStore::Lease;
  // Times are handed in instead of being read from the clock, so the test can move ahead without
  // waiting. Here a holds the lease until 30 seconds from now, and b, asking at the same moment,
  // finds it busy.
  EXPECT_EQ(store.lease(hash, QStringLiteral("a"), now, now.addSecs(30)), L::Taken);
  EXPECT_EQ(store.lease(hash, QStringLiteral("b"), now, now.addSecs(30)), L::Busy);
  store.release(hash, QStringLiteral("b"));  // only the holder releases
  EXPECT_EQ(store.lease(hash, QStringLiteral("b"), now, now.addSecs(30)), L::Busy);
  // Asked one second after a's lease ran out at 30 seconds, b gets it although a never released
  // it. A holder that dies therefore blocks a session for no longer than its lease.
  EXPECT_EQ(store.lease(hash, QStringLiteral("b"), now.addSecs(31), now.addSecs(61)), L::Taken) << "a lapsed lease";
  store.release(hash, QStringLiteral("b"));
  // The time is back at now, well before b's lease would lapse at 61 seconds, so it can only be
  // the release that lets a in.
  EXPECT_EQ(store.lease(hash, QStringLiteral("a"), now, now.addSecs(30)), L::Taken);

  // Writes state, user number and the time last seen in one call; the row now counts as seen at
  // now instead of a minute ago.
  store.save(hash, QStringLiteral("{\"Online\":true}"), 7, now);
  EXPECT_EQ(store.find(hash)->userNo, 7);
  // Two limits are passed, 30 minutes and 12 hours back. The row is newer than both, so nothing is
  // removed.
  EXPECT_EQ(store.removeExpired(now.addSecs(-30 * 60), now.addSecs(-12 * 3600)), 0);
  // With the first limit one second ahead, a row last seen at now is too old. The 12-hour limit is
  // unchanged, so the first limit is enough by itself to remove it.
  EXPECT_EQ(store.removeExpired(now.addSecs(1), now.addSecs(-12 * 3600)), 1);
  // A lease on a removed row answers Gone, which differs from Busy: waiting would not help, and
  // the row is not created again.
  EXPECT_EQ(store.lease(hash, QStringLiteral("a"), now, now.addSecs(30)), L::Gone);

  // Failures are written at 0, 10 and 20 minutes ago. The last 15 minutes hold two of them.
  for (int i = 0; i < 3; ++i) store.addFailure(QStringLiteral("user:admin"), now.addSecs(-i * 600));
  EXPECT_EQ(store.failuresSince(QStringLiteral("user:admin"), now.addSecs(-15 * 60)), 2);
  // Drops the failures older than 5 minutes, those of 10 and 20 minutes ago. Even an hour's look
  // back then finds just one.
  store.removeFailuresBefore(now.addSecs(-5 * 60));
  EXPECT_EQ(store.failuresSince(QStringLiteral("user:admin"), now.addSecs(-3600)), 1);
}

// Supplies the engines as the parameter; without it the TEST_P above would have nothing to run on.
SORVANI_INSTANTIATE_ENGINES(WebSessionStore);

// ------------------------------------------------------------ pages over HTTP

TEST(WebHost, AnonymousVisitShowsTheLogonFormWithItsTokenAndTheSessionCookie) {
  // Declared before the server and therefore destroyed after it, so the installation outlives the
  // process that works on it. The tests below keep the same order.
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  const Reply r = v.get(QStringLiteral("/"));
  ASSERT_TRUE(isLogonPage(r)) << r.body.toStdString();
  const auto doc = r.page();
  // A field may be an INPUT or a SELECT, so both are counted; a sum of exactly one rules out a
  // missing field as well as a doubled one.
  for (const char* field : {"Username", "PassWord", "Database", "JXToken"})
    EXPECT_EQ(elements(doc, QStringLiteral("INPUT"), QStringLiteral("name"), QLatin1String(field)).size() +
                  elements(doc, QStringLiteral("SELECT"), QStringLiteral("name"), QLatin1String(field)).size(),
              1u)
        << field;
  const auto form = elements(doc, QStringLiteral("FORM"), QStringLiteral("name"), QStringLiteral("TOVLogon")).front();
  EXPECT_EQ(form.getAttribute(QStringLiteral("action")), u"default.asp?WCI=Offline&WCE=Logon&WP=NL");
  EXPECT_EQ(elements(doc, QStringLiteral("OPTION")).front().textContent(), u"Standard");
  EXPECT_EQ(heading(r), u"Welcome to Sorvani Rarodevidi Edition!");
  const QString cookie = r.headers.value(QStringLiteral("set-cookie"));
  EXPECT_TRUE(cookie.startsWith(u"TOVSID=")) << cookie.toStdString();
  // HttpOnly keeps the cookie from page scripts, and SameSite=Lax keeps the browser from sending
  // it with a post from another site.
  EXPECT_TRUE(cookie.contains(u"HttpOnly") && cookie.contains(u"SameSite=Lax")) << cookie.toStdString();
  EXPECT_EQ(r.headers.value(QStringLiteral("content-type")), u"text/html; charset=utf-8");
  EXPECT_EQ(r.headers.value(QStringLiteral("x-content-type-options")), u"nosniff");
  EXPECT_TRUE(r.headers.value(QStringLiteral("content-security-policy")).contains(u"script-src 'self'"));
  EXPECT_EQ(sessionRows(inst), 0) << "a visitor is kept in memory only";
  // The menu of a visitor: Home, Log on, Help, About, three separators.
  const auto menu = elements(doc, QStringLiteral("TD"), QStringLiteral("class"), QStringLiteral("simplehorzmenubaritem"));
  // The separators do not carry this class, so four cells remain. The assertion must stop the test
  // here, as front() on an empty list is undefined.
  ASSERT_EQ(menu.size(), 4u);
  EXPECT_EQ(menu.front().children().front().getAttribute(QStringLiteral("href")), u"default.asp?WCI=Offline&WCE=0")
      << "without the public page Home has no page code";
}

// Follows one visitor from the anonymous page through log-on and page views to log-off, and then
// tries the two cookies left behind on the way, from visitors of their own.
TEST(WebHost, LogOnShowsTheWelcomeWithANewCookieAndLogOffEndsTheSession) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  // Fetches a page first so that there is an anonymous cookie to compare with the one given after
  // log-on.
  v.get(QStringLiteral("/"));
  const QString anonymous = v.cookie();
  const Reply online = v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_EQ(online.status, 200);
  EXPECT_EQ(heading(online), u"Welcome Admin") << online.body.toStdString();
  const auto link = elements(online.page(), QStringLiteral("A"), QStringLiteral("title"),
                             QStringLiteral("View or edit your personal data"));
  ASSERT_EQ(link.size(), 1u);
  EXPECT_EQ(link.front().getAttribute(QStringLiteral("href")), u"default.asp?WCI=Online&WCE=1&WP=UDE");
  EXPECT_NE(v.cookie(), anonymous) << "a log-on gets a new token";
  // An administrator's menu has Setup in place of My profile.
  EXPECT_TRUE(online.body.contains(u">Setup</A>")) << online.body.toStdString();

  // A plain page view writes nothing to the store.
  const auto row = [&] {
    ado::Connection c(inst.applicationsConnectionString());
    return c.ExecuteScalar(QStringLiteral("SELECT State FROM TOVWebSession WHERE UserNo = 1")).toString() + u'|' +
           c.ExecuteScalar(QStringLiteral("SELECT LastSeen FROM TOVWebSession WHERE UserNo = 1")).toString();
  };
  const QString before = row();
  EXPECT_EQ(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=7&WP=DL")).status, 200);
  EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
  EXPECT_EQ(row(), before);

  // The token from before the log-on must not lead into the logged-on session; otherwise whoever
  // knew the anonymous cookie would share it.
  Visitor old(server.port());
  old.setCookie(anonymous);
  EXPECT_TRUE(isLogonPage(old.get(QStringLiteral("/"))));
  // A logged-on visit to the site's address shows the Online page.
  EXPECT_EQ(heading(v.get(QStringLiteral("/"))), u"Welcome Admin");

  // Kept aside because the log-off replaces the visitor's cookie.
  const QString logged = v.cookie();
  const Reply off = v.logOff();
  EXPECT_TRUE(isLogonPage(off));
  EXPECT_NE(v.cookie(), logged) << "a log-off ends the cookie's session";
  EXPECT_EQ(sessionRows(inst), 0);
  // A new visitor presents the ended cookie at an online address and gets the log-on page, so the
  // session is ended on the server and not just forgotten by the browser.
  Visitor after(server.port());
  after.setCookie(logged);
  EXPECT_TRUE(isLogonPage(after.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))));
}

// The loop makes one failed guess for Admin and one for an unknown user; four more for Admin bring
// that user to five. The next attempt is refused even with the right password.
TEST(WebHost, WrongPasswordAndUnknownUserGiveOneTextAndRepeatedGuessesWait) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  for (const char* user : {"Admin", "Nobody"}) {
    Visitor v(server.port());
    const Reply r = v.logOn(QLatin1String(user), QStringLiteral("wrong"));
    EXPECT_TRUE(isLogonPage(r)) << user;
    EXPECT_EQ(paragraphs(r, QStringLiteral("error")), QStringList{kWrongLogon}) << user;
  }
  // Each guess comes from a new visitor without a cookie, so the count cannot hang on the session.
  for (int i = 0; i < 4; ++i) Visitor(server.port()).logOn(QStringLiteral("Admin"), QStringLiteral("wrong"));
  Visitor v(server.port());
  const Reply r = v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  EXPECT_TRUE(isLogonPage(r));
  EXPECT_EQ(paragraphs(r, QStringLiteral("error")),
            QStringList{QStringLiteral("Too many failed log-on attempts. Please wait a few minutes and try again.")});
}

TEST(WebHost, EmptyPasswordThatTheRowAcceptsLogsOnWithTheWarning) {
  Installation inst;
  // The password column is set to NULL before the server starts, and the log-on below sends an
  // empty password to match it.
  ado::Connection(inst.dataConnectionString()).Execute(QStringLiteral("UPDATE TOVUser SET PassWord = NULL WHERE Id = 'Admin'"));
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  const Reply r = v.logOn(QStringLiteral("Admin"), QString());
  EXPECT_EQ(heading(r), u"Welcome Admin");
  // Asserted before front() is called on the list below.
  ASSERT_EQ(paragraphs(r, QStringLiteral("information")).size(), 1u);
  EXPECT_TRUE(paragraphs(r, QStringLiteral("information")).front().startsWith(u"For security reasons"));
}

TEST(WebHost, TheMainMenuBarFollowsTheSiteSettings) {
  Installation inst;
  // Both settings are in the row before the server starts, so its first page is already built with
  // them.
  ado::Connection(inst.applicationsConnectionString())
      .Execute(QStringLiteral("UPDATE TOVApplication SET CacheObjects = 1, ShowOfflinePage = 1"));
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  // Turns each menu cell into label=target, for example Home=default.asp?..., with the word post
  // before a form's action. It relies on the first child of a cell being the link or the form.
  const auto entries = [](const Reply& r) {
    QStringList out;
    for (const auto& td : elements(r.page(), QStringLiteral("TD"), QStringLiteral("class"), QStringLiteral("simplehorzmenubaritem"))) {
      const html::Node first = td.children().front();
      // A form (the log-off) posts to its action; a link goes to its address.
      out << td.textContent() + (first.nodeName() == u"FORM" ? QStringLiteral("=post ") + first.getAttribute(QStringLiteral("action"))
                                                              : u'=' + first.getAttribute(QStringLiteral("href")));
    }
    return out;
  };
  // ShowOfflinePage: a visit starts on the public page, and Home leads to it.
  const Reply offline = v.get(QStringLiteral("/"));
  EXPECT_FALSE(isLogonPage(offline));
  EXPECT_EQ(entries(offline).front().toStdString(), "Home=default.asp?WCI=Offline&WCE=0&WP=OP");
  const Reply online = v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  EXPECT_EQ(online.redirectedFrom, u"default.asp?WCI=Online&WCE=0&WP=NL") << "the first page is asked for after the post";
  // The bar is compared as one joined string, so an entry that is missing, added, renamed or out
  // of order fails the test.
  EXPECT_EQ(entries(online).join(u'|').toStdString(),
            "Home=default.asp?WCI=Online&WCE=0&WP=NL|Setup=default.asp?WCI=Online&WCE=0&WP=SA|"
            "Log off=post default.asp?WCI=Offline&WCE=0&WP=OP|Refresh=default.asp?WCI=Online&WCE=CLCA&WP=NL|"
            "Help=default.asp?WCI=Online&WCE=0&WP=Help|About Sorvani=default.asp?WCI=Online&WCE=0&WP=AboutJX");
  // The Setup entry carries the record of the page shown.
  EXPECT_TRUE(entries(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=42&WP=NL"))).contains(
      QStringLiteral("Setup=default.asp?WCI=Online&WCE=42&WP=SA")));
}

// The second request carries no LANGUAGE and is still German, so the choice is held by the session
// and not by the address.
TEST(WebHost, LanguageInTheLinkSwitchesTheSessionAndThePrintPageHoldsTheWorkspaceAlone) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  EXPECT_EQ(heading(v.get(QStringLiteral("/?LANGUAGE=de"))), u"Willkommen bei Sorvani Rarodevidi Edition!");
  EXPECT_EQ(heading(v.get(QStringLiteral("/"))), u"Willkommen bei Sorvani Rarodevidi Edition!") << "kept by the session";
  // A name that no language bears is offset 0: Danish.
  EXPECT_EQ(heading(v.get(QStringLiteral("/?LANGUAGE=klingon"))), u"Velkommen til Sorvani Rarodevidi Edition!");

  // A separate visitor, as the first one's session has been switched to Danish by now and the
  // headings below are English.
  Visitor print(server.port());
  EXPECT_TRUE(isLogonPage(print.get(QStringLiteral("/default.asp?WCI=PrinterFriendly&WCE=0&WP=NL"))))
      << "a print address without log-on shows the Offline item";
  print.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  const Reply page = print.get(QStringLiteral("/default.asp?WCI=PrinterFriendly&WCE=0&WP=NL"));
  EXPECT_EQ(heading(page), u"Welcome Admin");
  // The heading is the same as on the online page; it is the absent menu table that shows this to
  // be the print page.
  EXPECT_TRUE(elements(page.page(), QStringLiteral("TABLE"), QStringLiteral("id"), QStringLiteral("tblMenuBar")).empty());
}

// The names are a path upwards, one that would add a key to a connection string, a likely name
// that is not in the catalogue, and a path that begins with a valid name. All must end on the
// log-on page with one error.
TEST(WebHost, ADatabaseThatIsNoCatalogueNameIsRefusedAndOpensNothing) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  // Keep this list short: if refusals count as failed log-ons, a longer one could bring on the
  // wait that the guessing test meets, and the last log-on of this test would fail.
  for (const char* database : {"../x", "a;Password=", "Standard2", "Standard/../../appl"}) {
    Visitor v(server.port());
    const Reply r = v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"), QLatin1String(database));
    EXPECT_TRUE(isLogonPage(r)) << database;
    EXPECT_EQ(paragraphs(r, QStringLiteral("error")).size(), 1u) << database;
  }
  // Opening a database that does not exist can create it, so a missing file shows that the name
  // was turned down before it was used as a path.
  EXPECT_FALSE(QFileInfo::exists(inst.prefix() + QStringLiteral("/x")));
  EXPECT_FALSE(QFileInfo::exists(inst.prefix() + QStringLiteral("/data/Standard2")));
  // The name matches the catalogue without regard to case.
  EXPECT_EQ(heading(Visitor(server.port()).logOn(QStringLiteral("Admin"), QStringLiteral("Admin"), QStringLiteral("standard"))),
            u"Welcome Admin");
}

// Refused posts come first and an accepted one last, from the same visitor. The final success
// shows that the token or the headers caused the refusals, not the user id or password.
TEST(WebHost, APostWithoutTheFormTokenOrFromAnotherSiteIsRefused) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  // Loads the form once, which gives this visitor both a session and the token that belongs to it.
  v.get(QStringLiteral("/"));
  // With redirects followed, the reply would be the page behind them; the loop below needs the 303
  // itself and its location.
  v.follow = false;
  // Nothing of a refused post is done; the browser goes on to the log-on page, told why.
  const QString body = QStringLiteral("Username=Admin&PassWord=Admin&Database=Standard");
  const QString withToken = body + QStringLiteral("&JXToken=") + enc(v.token());
  // This visitor has loaded no page and so has no session to which a token could belong.
  Visitor stranger(server.port());
  stranger.follow = false;
  // Two posts fail by their token, missing or forged. Two carry the right token but headers that
  // name another site. The last has a valid token that was issued to someone else.
  const std::vector<std::pair<Visitor*, std::pair<QString, QMap<QString, QString>>>> refusals{
      {&v, {body, {}}},
      {&v, {body + QStringLiteral("&JXToken=forged"), {}}},
      {&v, {withToken, {{QStringLiteral("Origin"), QStringLiteral("http://evil.example")}}}},
      {&v, {withToken, {{QStringLiteral("Sec-Fetch-Site"), QStringLiteral("cross-site")}}}},
      {&stranger, {withToken, {}}},  // a token without its session
  };
  for (const auto& [who, post] : refusals) {
    const Reply r = who->post(kLogon, post.first, post.second);
    // A 303 makes the browser fetch the next address with GET, so reloading that page does not
    // send the refused form again.
    EXPECT_EQ(r.status, 303) << post.first.toStdString();
    EXPECT_EQ(r.headers.value(QStringLiteral("location")), u"default.asp?WCI=Offline&WCE=0&WP=LP");
  }
  v.follow = true;
  const Reply told = v.get(QStringLiteral("/default.asp?WCI=Offline&WCE=0&WP=LP"));
  EXPECT_TRUE(isLogonPage(told));
  EXPECT_EQ(paragraphs(told, QStringLiteral("information")),
            QStringList{QStringLiteral("The form could not be accepted. Please open the page again and send it once more.")});
  EXPECT_EQ(sessionRows(inst), 0);
  // The token is read again from the page just fetched, and the header now says same-origin.
  EXPECT_EQ(heading(v.post(kLogon, QStringLiteral("Username=Admin&PassWord=Admin&Database=Standard&JXToken=") + enc(v.token()),
                           {{QStringLiteral("Sec-Fetch-Site"), QStringLiteral("same-origin")}})),
            u"Welcome Admin");
}

TEST(WebHost, TheTrustedProxyHeaderCountsFromAListedAddressOnlyAndMatchesTheWholeAccount) {
  Installation inst({{QStringLiteral("WebTrustedProxies"), QStringLiteral("127.0.0.1")}});
  inst.addUser(QStringLiteral("bob"), QStringLiteral("Bob Builder"), QStringLiteral("b0b-secret"), QStringLiteral("CORP\\bob"));
  const QMap<QString, QString> whole{{QStringLiteral("X-Remote-User"), QStringLiteral("CORP\\bob")}};
  {
    // The block ends the first server before the setting is changed; the embedded session store
    // does not allow a second one beside it.
    Server server(inst);
    ASSERT_TRUE(server.started());
    EXPECT_EQ(heading(Visitor(server.port()).get(QStringLiteral("/"), whole)), u"Welcome Bob Builder");
    // The account without its domain, and the same name under another domain, must both fail to
    // match CORP\bob.
    for (const char* other : {"bob", "OTHER\\bob"})
      EXPECT_TRUE(isLogonPage(Visitor(server.port()).get(QStringLiteral("/"), {{QStringLiteral("X-Remote-User"), QLatin1String(other)}})))
          << other;
    // Bob is no administrator: My profile in place of Setup.
    EXPECT_TRUE(Visitor(server.port()).get(QStringLiteral("/"), whole).body.contains(u">My profile</A>"));
  }
  // The address list is emptied for the second server. The same header from the same address now
  // has no effect and the visitor gets the log-on page.
  inst.setValue(QStringLiteral("WebTrustedProxies"), QString());
  Server server(inst);
  ASSERT_TRUE(server.started());
  EXPECT_TRUE(isLogonPage(Visitor(server.port()).get(QStringLiteral("/"), whole)));
}

// Eight clients ask at the same time, the even ones with Admin's cookie and the odd ones with
// Bob's, ten requests each. State shared between requests would show as the wrong name in a
// heading.
TEST(WebHost, TwoSessionsInParallelNeverSeeEachOthersUser) {
  Installation inst;
  inst.addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("b0b-secret"));
  // Eight server threads match the eight clients, so requests of both users can run at once.
  Server server(inst, {QStringLiteral("--threads"), QStringLiteral("8")});
  ASSERT_TRUE(server.started());
  Visitor admin(server.port()), bob(server.port());
  ASSERT_EQ(heading(admin.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"))), u"Welcome Admin");
  ASSERT_EQ(heading(bob.logOn(QStringLiteral("bob"), QStringLiteral("b0b-secret"))), u"Welcome Bob");
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&, t] {
      Visitor me(server.port());
      // Four clients share each cookie, so requests within one session overlap too.
      me.setCookie(t % 2 ? bob.cookie() : admin.cookie());
      const QString expected = t % 2 ? QStringLiteral("Welcome Bob") : QStringLiteral("Welcome Admin");
      for (int i = 0; i < 10; ++i)
        if (heading(me.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))) != expected) ++wrong;
    });
  // The threads refer to local variables of the test, so they must all end before the count is
  // read and those variables go.
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

TEST(WebHost, AnExpiredSessionGivesTheLogonPage) {
  Installation inst;
  QString cookie;
  {
    // The first server has ended before the row is changed, so the second one has to take the
    // session's age from the table.
    Server server(inst);
    ASSERT_TRUE(server.started());
    Visitor v(server.port());
    ASSERT_EQ(heading(v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"))), u"Welcome Admin");
    cookie = v.cookie();
  }
  // Puts the time last seen one hour back, in place of waiting for the session to run out.
  ado::Connection(inst.applicationsConnectionString())
      .Execute(QStringLiteral("UPDATE TOVWebSession SET LastSeen = ?"), {QDateTime::currentDateTime().addSecs(-3600)});
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  v.setCookie(cookie);
  EXPECT_TRUE(isLogonPage(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))));
}

// The name is stored with markup in it and must come out on the page as the same characters.
TEST(WebHost, AStoredNameIsShownAsText) {
  Installation inst;
  ado::Connection(inst.dataConnectionString())
      .Execute(QStringLiteral("UPDATE TOVUser SET Name = ? WHERE Id = 'Admin'"), {QStringLiteral("<b>x</b><img src=x onerror=alert(1)>")});
  Server server(inst);
  ASSERT_TRUE(server.started());
  const Reply r = Visitor(server.port()).logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  // The heading is the parsed text, so the tags appear in it only if the page had escaped them.
  // Taken as markup, they would have become elements and vanished from the text.
  EXPECT_EQ(heading(r), u"Welcome <b>x</b><img src=x onerror=alert(1)>");
  const auto h1 = elements(r.page(), QStringLiteral("H1")).front();
  // Collects the children to count them: one child without children of its own is a single piece
  // of text, with neither a b nor an img element beside it.
  std::vector<html::Node> inside;
  for (const auto& a : h1.children()) inside.push_back(a);
  ASSERT_EQ(inside.size(), 1u);
  EXPECT_TRUE(inside.front().children().empty()) << "the name holds no element";
}

// A copy of the resources whose templates `change` rewrites.
QString resourcesWith(const fixture::TempDir& dir, const std::function<QString(const QString&, QString)>& change) {
  const QString root = dir.file(QStringLiteral("resources"));
  const QString source = QString::fromUtf8(SORVANI_SOURCE_RESOURCES);
  QDirIterator it(source, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString from = it.next();
    const QString rel = QDir(source).relativeFilePath(from);
    // The iterator yields files only, so the folders are made on the way, as each file needs them.
    QDir().mkpath(QFileInfo(root + u'/' + rel).absolutePath());
    QFile in(from);
    in.open(QIODevice::ReadOnly);
    QByteArray bytes = in.readAll();
    if (rel.startsWith(u"web/") && rel.endsWith(u".htm")) bytes = change(rel.mid(4), QString::fromUtf8(bytes)).toUtf8();
    QFile out(root + u'/' + rel);
    out.open(QIODevice::WriteOnly);
    out.write(bytes);
  }
  return root;
}

// One unlisted tag is put into the templates and read back on three pages. The offline page
// answers with a short text, the online page adds the tag name and the support address, and the
// print page leaves the content as written.
TEST(WebHost, TagsMatchWithoutRegardToCaseAndAnUnlistedTagSaysSo) {
  Installation inst({{QStringLiteral("WebSupportAddress"), QStringLiteral("support@example.org")}});
  fixture::TempDir dir;
  const QString resources = resourcesWith(dir, [](const QString& name, QString text) {
    // Opening and closing tags get different letter cases and some content, which the server must
    // replace with the workspace.
    text.replace(QStringLiteral("<WC@WorkSpace></WC@WorkSpace>"), QStringLiteral("<wc@WORKSPACE>template</wc@workspace>"));
    text.replace(QStringLiteral("</body>"), QStringLiteral("<div id=\"x\"><WC@Nonsense>as written</WC@Nonsense></div></body>"));
    // The known TopMenu tag goes into the print template alone, where it must keep its own
    // content, since that page shows no menu.
    if (name == u"printerfriendly1.htm")
      text.replace(QStringLiteral("</body>"), QStringLiteral("<div id=\"y\"><WC@TopMenu>kept</WC@TopMenu></div></body>"));
    return text;
  });
  Server server(inst, {}, resources);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  const Reply offline = v.get(QStringLiteral("/"));
  EXPECT_TRUE(isLogonPage(offline)) << "the workspace tag in other letter case is filled";
  EXPECT_EQ(elements(offline.page(), QStringLiteral("DIV"), QStringLiteral("id"), QStringLiteral("x")).front().textContent(),
            u"Something is definetely wrong");
  v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  const Reply online = v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"));
  EXPECT_EQ(heading(online), u"Welcome Admin");
  EXPECT_EQ(elements(online.page(), QStringLiteral("DIV"), QStringLiteral("id"), QStringLiteral("x")).front().textContent(),
            u"Something is definetely wrong! TagName = NonsensePlease contact Sorvani Support (support@example.org)");
  const Reply print = v.get(QStringLiteral("/default.asp?WCI=PrinterFriendly&WCE=0&WP=NL"));
  EXPECT_EQ(elements(print.page(), QStringLiteral("DIV"), QStringLiteral("id"), QStringLiteral("x")).front().textContent(),
            u"as written");
  EXPECT_EQ(elements(print.page(), QStringLiteral("DIV"), QStringLiteral("id"), QStringLiteral("y")).front().textContent(),
            u"kept");
}

// Spells the way out of the web root in several forms: plain, percent-encoded, with encoded
// slashes, with backslashes, and encoded twice, where %252e becomes %2e after one decoding and a
// dot after a second.
TEST(WebHost, OnlyTheWebRootIsServedAsResources) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  httplib::Client client("127.0.0.1", server.port());
  for (const char* path : {"/resources/../appl/tovappl.db", "/resources/%2e%2e/appl/tovappl.db",
                           "/resources/%2E%2E%2Fappl%2Ftovappl.db", "/resources/%252e%252e/appl/tovappl.db",
                           "/resources/..%5cappl%5ctovappl.db", "/resources/..\\appl\\tovappl.db", "/appl/tovappl.db",
                           "/resources/nginx/sorvani.conf", "/resources/x%00.css", "/data/Standard/database/tovdata.db"}) {
    const auto res = client.Get(path);
    // An empty result means that no answer came at all, so this also shows that the server has
    // survived the path; the status may be read only after it.
    ASSERT_TRUE(res) << path;
    EXPECT_EQ(res->status, 404) << path;
  }
  // Two files that do exist are served, so the 404 answers above do not come from a route that
  // serves nothing.
  const auto css = client.Get("/resources/tov.css");
  ASSERT_TRUE(css);
  EXPECT_EQ(css->status, 200);
  EXPECT_EQ(css->get_header_value("Content-Type"), "text/css; charset=utf-8");
  EXPECT_EQ(client.Get("/resources/scripts/menubar.js")->status, 200);
}

// Each kind of bad input gets its own visitor, while one logged-on visitor stays to show at the
// end that the server and the session still work.
TEST(WebHost, BadInputGetsAClearAnswerAndTheServerStays) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor nobody(server.port());
  nobody.setCookie(QStringLiteral("TOVSID=naming-no-session"));
  EXPECT_TRUE(isLogonPage(nobody.get(QStringLiteral("/"))));
  Visitor binary(server.port());
  // The first two bytes are not valid UTF-8 and turn into replacement characters; a control
  // character, a quote and a piece of SQL follow. The answer is the ordinary text for a wrong
  // log-on.
  const Reply r = binary.logOn(QString::fromUtf8("\xff\xfe\x01' OR 1=1 --"), QStringLiteral("x"));
  EXPECT_EQ(paragraphs(r, QStringLiteral("error")), QStringList{kWrongLogon});
  Visitor v(server.port());
  v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"));
  // As in the reader table, 300 is out of range for MOD and raises an error, which reaches the
  // visitor as a plain 500.
  const Reply overflow = v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&MOD=300&WP=NL"));
  EXPECT_EQ(overflow.status, 500);
  EXPECT_FALSE(overflow.body.contains(u"Overflow")) << "details go to the log only";
  EXPECT_TRUE(isLogonPage(Visitor(server.port()).get(QStringLiteral("/default.asp?WCI=Nothing&WCE=x"))));
  // The same session answers normally after the failed request, so the error has not left it
  // locked or broken.
  EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
}

TEST(WebHost, ASecondTovwebOnTheEmbeddedStoreEndsAtOnce) {
  Installation inst;
  Server server(inst);
  ASSERT_TRUE(server.started());
  // Port 0 lets the system choose a free port, so the exit cannot come from a port in use. The
  // message has to name the setting that would allow a second process.
  const auto [code, out] = Server::runToEnd(inst, {QStringLiteral("--port"), QStringLiteral("0")});
  EXPECT_EQ(code, 1);
  EXPECT_TRUE(out.contains(u"WebSessionStore")) << out.toStdString();
  // A command line that cannot be read ends with 2 and the usage text, apart from the 1 for a
  // start that fails.
  const auto [usage, text] = Server::runToEnd(inst, {QStringLiteral("--port"), QStringLiteral("x")});
  EXPECT_EQ(usage, 2);
  EXPECT_TRUE(text.contains(u"usage: tovweb")) << text.toStdString();
}

TEST(WebHost, NoPasswordReachesTheSessionRowOrTheDebugLog) {
  Installation inst({{QStringLiteral("Advanced"), QStringLiteral("DEBUG")}});
  // The password begins with letters unlikely to occur elsewhere; the searches below look for that
  // beginning, so a shortened copy would be found too.
  inst.addUser(QStringLiteral("bob"), QStringLiteral("Bob"), QStringLiteral("Zq9-very-secret"));
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  ASSERT_EQ(heading(v.logOn(QStringLiteral("bob"), QStringLiteral("Zq9-very-secret"))), u"Welcome Bob");
  const QString state = ado::Connection(inst.applicationsConnectionString())
                            .ExecuteScalar(QStringLiteral("SELECT State FROM TOVWebSession WHERE UserNo <> 0"))
                            .toString();
  // First makes sure that this is Bob's state, as the absence of the password from some other text
  // would prove nothing.
  EXPECT_TRUE(state.contains(u"\"UserId\":\"bob\"")) << state.toStdString();
  EXPECT_FALSE(state.contains(u"Zq9")) << state.toStdString();
  const QStringList logs = QDir(inst.prefix() + QStringLiteral("/logs/web")).entryList({QStringLiteral("jxwebdump_*.log")});
  // Without this assertion an empty list would skip the loop and the test would pass without
  // reading a log.
  ASSERT_FALSE(logs.isEmpty()) << "Advanced DEBUG writes the debug log";
  for (const QString& name : logs) {
    QFile f(inst.prefix() + QStringLiteral("/logs/web/") + name);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_FALSE(f.readAll().contains("Zq9")) << name.toStdString();
  }
}

TEST(WebHost, SessionsOnPostgreSQLAreSharedByTwoProcesses) {
  fixture::Database store(fixture::Engine::PostgreSQL, QStringLiteral("websessions"));
  // Without a PostgreSQL server the test returns here and counts as passed.
  if (!store.available()) return;
  Installation inst({{QStringLiteral("WebSessionStore"), store.connectionString()}});
  // Two processes run on one installation, which the embedded store refuses in the test of a
  // second tovweb.
  Server a(inst), b(inst);
  ASSERT_TRUE(a.started());
  ASSERT_TRUE(b.started()) << "a shared store needs no lock";
  Visitor v(a.port());
  ASSERT_EQ(heading(v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"))), u"Welcome Admin");
  Visitor there(b.port());
  // Only the cookie is carried over; the second process has to find the user in the shared store.
  there.setCookie(v.cookie());
  EXPECT_EQ(heading(there.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
  // The table holds one row for the user, although both processes have served the session.
  EXPECT_EQ(ado::Connection(store.connectionString())
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVWebSession WHERE UserNo = 1"))
                .toLongLong(),
            1);
  // Log-off through the second process ends the session for the first too.
  there.logOff();
  // Uses v's cookie, which is still the one from the log-on; the log-off gave a new one to the
  // other visitor alone.
  Visitor back(a.port());
  back.setCookie(v.cookie());
  EXPECT_TRUE(isLogonPage(back.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))));
  // A visitor's form token is the store's, not a process's: the log-on page of one process
  // posts to the other.
  Visitor first(a.port());
  first.get(QStringLiteral("/"));
  Visitor second(b.port());
  // This visitor has loaded no page of its own: the cookie and the token both come from the first
  // process.
  second.setCookie(first.cookie());
  EXPECT_EQ(heading(second.post(kLogon, QStringLiteral("Username=Admin&PassWord=Admin&Database=Standard&JXToken=") +
                                            enc(first.token()))),
            u"Welcome Admin");
}

TEST(WebHost, DataOnTheServerEngineLogsOnAndTheSessionRowKeepsNoPassword) {
  fixture::Database data(fixture::Engine::PostgreSQL, QStringLiteral("webdata"));
  if (!data.available()) return;
  schema::createDatabase(schema::Kind::Data, data.connectionString());
  // The result is dereferenced without a test, which relies on the availability check above having
  // returned already when there is no server.
  const fixture::PgServer pg = *fixture::pgServer();
  const QString database = ado::ConnectionInfo::parse(data.connectionString()).database;
  // A server that trusts loopback takes any password; the row must not show it either way.
  const QString password = pg.password.isEmpty() ? QStringLiteral("pg-Secret-1") : pg.password;
  Installation inst({{QStringLiteral("SQLServer"), QStringLiteral("1")},
                     {QStringLiteral("SQLServerName"), QStringLiteral("%1:%2").arg(pg.host).arg(pg.port)},
                     {QStringLiteral("SQLServerUserName"), pg.user},
                     {QStringLiteral("SQLServerUserPassword"), password}});
  // Enters the database in the catalogue, since a log-on to a name that is not listed there is
  // refused.
  ado::Connection(schema::systemConnectionString(inst.prefix(), schema::Kind::Databases))
      .Execute(QStringLiteral("INSERT INTO TOVDatabase (Name, SystemDB) VALUES (?, 0)"), {database});
  QString cookie;
  {
    // This server ends with the block, so the one started later has nothing but the stored row to
    // go by.
    Server server(inst);
    ASSERT_TRUE(server.started());
    Visitor v(server.port());
    ASSERT_EQ(heading(v.logOn(QStringLiteral("Admin"), QStringLiteral("Admin"), database)), u"Welcome Admin");
    cookie = v.cookie();
  }
  const QString state = ado::Connection(inst.applicationsConnectionString())
                            .ExecuteScalar(QStringLiteral("SELECT State FROM TOVWebSession WHERE UserNo <> 0"))
                            .toString();
  // The row names the provider and the database, enough to find the data again, and so proves that
  // the right text is searched for the password.
  EXPECT_TRUE(state.contains(QStringLiteral("Provider=PostgreSQL;")) && state.contains(QStringLiteral("Database=") + database))
      << state.toStdString();
  EXPECT_FALSE(state.contains(password)) << state.toStdString();
  // The key itself must be absent in any letter case, not just this password's value.
  EXPECT_FALSE(state.contains(u"Password=", Qt::CaseInsensitive)) << state.toStdString();
  // Read back by a new process, the session works on its server database again.
  Server again(inst);
  ASSERT_TRUE(again.started());
  Visitor v(again.port());
  v.setCookie(cookie);
  EXPECT_EQ(heading(v.get(QStringLiteral("/default.asp?WCI=Online&WCE=0&WP=NL"))), u"Welcome Admin");
  EXPECT_TRUE(isLogonPage(v.logOff()));
}

}  // namespace
