// The Online dispatcher over a fixture installation, in process: each request is a fresh
// TOVMain on the visitor's own session, so the session values it leaves can be read directly.
#include <gtest/gtest.h>

#include <QFile>

#include "Source/Web/host/link.h"
#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/settings/location.h"
#include "platform/text/resources.h"

namespace {

using namespace Qt::StringLiterals;

// The session's side of the host, as far as the viewer asks it within one request.
class Control : public web::Context::Control {
 public:
  // The control gives fixed answers: a session that never expires, is never throttled and always
  // has the same token. What a request does then depends on the viewer and the session's values
  // alone, and a wrong password can be tried without delaying later requests.
  qint32 number() const override { return 4711; }
  QString csrfToken() override { return u"token"_s; }
  void renew() override {}
  void end() override { ended = true; }
  bool expired() const override { return false; }
  bool throttled(const QString&) const override { return false; }
  void failed(const QString&) override {}
  bool ended = false;
};

// What one request left behind, read after the last step of its dispatch. The address of a
// redirect is in location.
struct Page {
  QString body;
  // The page code the viewer ended with, which may differ from the WP of the request: ATF ends as
  // MF.
  QString webPage;
  // Kept as text, because the event it comes from need not be a number that fits an integer.
  QString seqNumber;
  QString location;
};

// A visitor of the viewer: one web session that outlives its requests.
class Visitor {
 public:
  // Only paths of the installation are kept, so it must outlive the visitor. Pages and scripts
  // come from the program's own resources and not from the installation.
  explicit Visitor(const webtest::Installation& inst) : site_(text::resourceDir() + u"/web"_s) {
    settings_.installation = inst.prefix();
    settings_.configuration = u"Standard"_s;
    settings_.logsFolder = inst.prefix() + u"/logs/web"_s;
  }

  // The request "default.asp?<query>", posted with the urlencoded body when one is given.
  Page send(const QString& query, const QString& body = {}, bool post = false) {
    web::Request r;
    // A body makes the request a POST by itself; the flag is needed only for a form posted empty.
    r.method = post || !body.isEmpty() ? u"POST"_s : u"GET"_s;
    r.path = u"/default.asp"_s;
    r.queryString = query;
    r.query = web::Fields::parseUrlEncoded(query);
    r.form = web::Fields::parseUrlEncoded(body);
    web::Response response;
    Control control;
    // The request, response, control and viewer are new each time. The session, the com session
    // and the application settings are members, so what one request stores there the next one
    // finds.
    web::Context ctx(r, response, session, com_, site_, settings_, application_, control);
    TOVViewer::TOVMain viewer(ctx);
    viewer.WebClass_BeginRequest();
    // An unknown or absent WCI goes to the start page. If WCE is present, even empty, the event
    // goes through UserEvent; otherwise the item answers directly.
    const web::Item item = web::itemFromName(r.query.value(u"WCI"));
    if (item == web::Item::None) viewer.WebClass_Start();
    else if (r.query.contains(u"WCE")) viewer.UserEvent(item, r.query.value(u"WCE"));
    else viewer.Respond(item);
    // An item may hand over to another by setting nextItem. It is cleared before the call so that
    // a new hand-over can be told from the old one, and the limit of four ends a circle.
    for (int i = 0; i < 4 && ctx.nextItem != web::Item::None; ++i) {
      const web::Item next = ctx.nextItem;
      ctx.nextItem = web::Item::None;
      viewer.Respond(next);
    }
    return {response.body(), viewer.msWebPage, viewer.msSeqNumber, response.location()};
  }

  // The event is encoded here, while the parameters go in as written and must start with "&".
  Page online(const QString& event, const QString& parameters = {}, const QString& body = {}, bool post = false) {
    return send(u"WCI=Online&WCE="_s + web::Link::encode(event) + parameters, body, post);
  }

  // The name and password are put into the body unencoded, so they must not contain "&", "+" or
  // "%". A failed assertion leaves only this method; the test itself goes on.
  void logOn(const QString& user = u"Admin"_s, const QString& password = u"Admin"_s) {
    send(u"WCI=Offline&WCE=Logon&WP=NL"_s, u"UserName="_s + user + u"&PassWord="_s + password + u"&Database=Standard"_s);
    ASSERT_TRUE(session.flag(u"Online"_s));
  }

  // The current settings are a const object, so a copy is changed and put in its place. The next
  // request sees the new value, and only for this visitor, who has a store of his own.
  void setApplication(const QString& name, const QVariant& value) {
    web::Application next = *application_.current();
    next.set(name, value);
    application_.replace(std::make_shared<const web::Application>(std::move(next)));
  }

  // Public so that a test can read what a request stored and plant values before the next one.
  web::SessionState session;

 private:
  com::Session com_;
  web::ApplicationStore application_;
  web::Site site_;
  web::SiteSettings settings_;
};

class Dispatch : public ::testing::Test {
 protected:
  // Each test has its own installation, unlike a suite with a shared one. The settings must point
  // to it before the first request is sent.
  void SetUp() override { settings::setDirectory(inst.settingsDir()); }
  webtest::Installation inst;
};

const QString kNotAvailable = u"not available in this version"_s;

TEST_F(Dispatch, AnOfflineSessionDoesNothingOfTheEvent) {
  Visitor v(inst);
  // The request names the Online item without a log-on. It must end in a redirect, with the module
  // and the address history untouched.
  const Page p = v.online(u"CLCA"_s, u"&MOD=14&WP=NL"_s);
  EXPECT_EQ(p.location, u"default.asp?WCI=Offline&WCE=0&WP=LP"_s) << "the log-on page";
  EXPECT_EQ(v.session.number(u"ModuleId"_s), 0);
  EXPECT_TRUE(v.session.text(u"CurrentURL"_s).isEmpty());
}

TEST_F(Dispatch, ModuleAndAddressHistory) {
  Visitor v(inst);
  v.logOn();
  v.online(u"0"_s, u"&MOD=14&WP=NL"_s);
  EXPECT_EQ(v.session.number(u"ModuleId"_s), 14);
  v.online(u"0"_s, u"&MOD=0&WP=NL"_s);
  EXPECT_EQ(v.session.number(u"ModuleId"_s), 14) << "MOD=0 keeps the module";

  // Each request pushes the addresses back by one. After the third the two module requests have
  // dropped out, and events 1, 2 and 3 fill the three places from the oldest to the newest.
  v.online(u"1"_s, u"&WP=A"_s);
  v.online(u"2"_s, u"&WP=B"_s);
  v.online(u"3"_s, u"&WP=C"_s);
  EXPECT_EQ(v.session.text(u"PreviousPreviousURL"_s), u"/default.asp?WCI=Online&WCE=1&WP=A"_s);
  EXPECT_EQ(v.session.text(u"PreviousURL"_s), u"/default.asp?WCI=Online&WCE=2&WP=B"_s);
  EXPECT_EQ(v.session.text(u"CurrentURL"_s), u"/default.asp?WCI=Online&WCE=3&WP=C"_s);
  EXPECT_EQ(v.session.text(u"SeqNumber"_s), u"3"_s);

  // A module number beyond a byte is refused before anything changes.
  EXPECT_THROW(v.online(u"0"_s, u"&MOD=300&WP=NL"_s), com::Error);
  EXPECT_EQ(v.session.number(u"ModuleId"_s), 14);
}

TEST_F(Dispatch, SearchStateFollowsTheSearchForm) {
  Visitor v(inst);
  v.logOn();
  // The steps build on one another in a single session, so their order matters; the last three
  // fields are the state expected after the step.
  struct Step {
    const char* event;
    const char* body;
    const char* sf;
    bool ssf, sa;
  };
  // A browser sends nothing for an unticked box. A post with SF but no SSF therefore switches the
  // box off, while a request with neither text nor boxes is a plain link and changes nothing.
  const Step steps[] = {
      {"5", "SSF=ON", "", true, false},                         // no text yet: the boxes alone
      {"5", "SF=quality&SSF=ON&SA=ON", "quality", true, true},  // a new search text with its boxes
      {"5", "", "quality", true, true},                         // a plain link keeps it
      {"5", "SF=audit", "audit", false, false},                 // a new text, "Search subfolders" unticked
      {"5", "", "audit", false, false},
      {"5", "SF=audit&SSF=ON", "audit", true, false},  // the same text with new boxes
      {"REGSAVE", "SF=other&SA=ON", "audit", true, false},  // a registration's post leaves it
  };
  for (const Step& s : steps) {
    // Posted even when the body is empty, which without the flag would be sent as a GET.
    v.online(QString::fromLatin1(s.event), u"&WP=DS"_s, QString::fromLatin1(s.body), true);
    SCOPED_TRACE(s.body);
    EXPECT_EQ(v.session.text(u"SF"_s), QString::fromLatin1(s.sf));
    EXPECT_EQ(v.session.flag(u"SSF"_s), s.ssf);
    EXPECT_EQ(v.session.flag(u"SA"_s), s.sa);
  }
}

TEST_F(Dispatch, SignOffChecksThePasswordAgain) {
  Visitor v(inst);
  v.logOn();
  struct Case {
    const char* event;
    const char* password;
    bool requiredReading;
    bool signs;
  };
  // The two spellings show that the event's name is read without regard to case. The part after
  // the comma becomes the record number, so "signoff,42" leaves 42.
  const Case cases[] = {
      {"signoff,42", "Admin", true, true},
      {"SIGNOFF,42", "Admin", false, false},  // verified, nothing signed
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.event);
    v.setApplication(u"RequiredReading"_s, c.requiredReading);
    const Page p = v.online(QString::fromLatin1(c.event), u"&WP=DD"_s, u"PassWord="_s + QLatin1String(c.password));
    EXPECT_EQ(p.seqNumber, u"42"_s);
    EXPECT_EQ(v.session.text(u"SeqNumber"_s), u"42"_s);
    EXPECT_EQ(p.webPage, u"DD"_s);
    // Signing is routed to the sign-as-read action, which finds no document 42; the document's
    // page follows (the neutral page).
    EXPECT_EQ(p.body.count(u"The document (42) was not found!"_s), c.signs ? 1 : 0) << "the action's message";
    // Shown in both cases, since no document 42 exists: after the signing, and also when only the
    // password was verified.
    EXPECT_TRUE(p.body.contains(u"The record does not exist"_s));
    // The link in the right panel follows the same setting, which shows that the change reached
    // this request.
    EXPECT_EQ(p.body.contains(u"Documents that I must read"_s), c.requiredReading);
    EXPECT_FALSE(p.body.contains(u"could not be shown"_s));
  }
  // A wrong password shows the sign page again for the same document, with the reason.
  const Page wrong = v.online(u"SignOff,42"_s, u"&WP=DD"_s, u"PassWord=wrong"_s);
  // The sign page takes the place of the DD that was asked for; the number 42 is kept so that the
  // next try concerns the same document.
  EXPECT_EQ(wrong.webPage, u"SDR"_s);
  EXPECT_EQ(wrong.seqNumber, u"42"_s);
  EXPECT_EQ(v.session.text(u"SeqNumber"_s), u"42"_s);
  EXPECT_TRUE(wrong.body.contains(u"Incorrect password/user id"_s));
  // A wrong password at this point does not log the user off.
  EXPECT_TRUE(v.session.flag(u"Online"_s));
}

TEST_F(Dispatch, RefreshShowsTheStartPageAndTheSessionHoldsNoMenu) {
  Visitor v(inst);
  v.logOn();
  // A menu is planted in the session and caching switched on, the case in which a stored menu
  // would be used if the viewer took it from there.
  v.session.set(u"Menu"_s, u"<ul>old</ul>"_s);
  v.setApplication(u"CacheObjects"_s, true);
  EXPECT_FALSE(v.online(u"0"_s, u"&WP=NL"_s).body.contains(u"<ul>old</ul>"_s)) << "never read back as markup";
  const Page p = v.online(u"clca"_s, u"&WP=NL"_s);
  EXPECT_TRUE(p.seqNumber.isEmpty());
  EXPECT_TRUE(p.body.contains(u"Welcome"_s)) << "the start page";
  EXPECT_TRUE(p.body.contains(u"Employees"_s)) << "the menu, built";
  EXPECT_FALSE(p.body.contains(u"<ul>old</ul>"_s));
}

TEST_F(Dispatch, PageActionsActOnlyOnAPost) {
  Visitor v(inst);
  v.logOn();
  struct Case {
    const char* page;
    bool post;
    const char* shown;
    const char* seq;
  };
  // Adding and removing a favourite end in the list MF with the number 17 kept. Deleting a draft
  // ends in DREGL with 9, the value of REGFOLDER. A link and a post show the same page, so the
  // pages alone do not tell whether the action ran.
  const Case cases[] = {
      {"ATF", false, "MF", "17"}, {"atf", true, "MF", "17"},    {"RFF", false, "MF", "17"},
      {"RFF", true, "MF", "17"},  {"DELD", false, "DREGL", "9"}, {"DELD", true, "DREGL", "9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.page) + (c.post ? " posted" : " linked"));
    const Page p = v.online(u"17"_s, u"&WP="_s + QLatin1String(c.page) + u"&REGFOLDER=9&REGSEQ=3&REGDATASTR=2"_s,
                            {}, c.post);
    EXPECT_EQ(p.webPage, QLatin1String(c.shown));
    EXPECT_EQ(p.seqNumber, QLatin1String(c.seq));
    // The favourites list and the drafts list are pages of their own; that a posted deletion
    // reaches its member, and a link does not, the registration save's tests show.
    EXPECT_EQ(p.body.count(kNotAvailable), 0);
  }
}

TEST_F(Dispatch, BadEventsAndPagesShowAPage) {
  Visitor v(inst);
  v.logOn();
  // Five thousand digits fit no integer type, so the event must pass through as text without a
  // conversion that fails.
  const QString longEvent(5000, u'7');
  const Page p = v.online(longEvent, u"&WP=NOSUCHPAGE"_s);
  EXPECT_EQ(p.seqNumber, longEvent);
  EXPECT_TRUE(p.body.contains(u"The list could not be shown."_s)) << "no list of that page code";
  // The event comes from the address and must not return to the page as markup.
  const Page script = v.online(u"</td><script>"_s, u"&WP=NL"_s);
  EXPECT_FALSE(script.body.contains(u"</td><script>"_s));
}

TEST_F(Dispatch, PrintBarAndPrintPage) {
  Visitor v(inst);
  // Not logged on: the print item shows the log-on page, with no print bar.
  const Page offline = v.send(u"WCI=PrinterFriendly&WCE=0&WP=Help"_s);
  EXPECT_EQ(offline.location, u"default.asp?WCI=Offline&WCE=0&WP=LP"_s);
  EXPECT_FALSE(offline.body.contains(u"Print.gif"_s));

  v.logOn();
  // The words Online and Offline also stand in the event and in a parameter, so replacing them
  // throughout the address would spoil it.
  const Page p = v.online(u"Online"_s, u"&WP=Help&SF=Offline"_s, u"RegistrationViews=4"_s);
  // Only the item's name changes; the event and the other parameters keep the word.
  const QString printAddress = u"/default.asp?WCI=PrinterFriendly&amp;WCE=Online&amp;WP=Help&amp;SF=Offline&amp;REGVW=4"_s;
  // The print address is a link and carries no form, so the posted RegistrationViews=4 is added to
  // it as REGVW=4. The ampersands are escaped because the address stands in an attribute.
  EXPECT_EQ(p.body.count(printAddress), 2) << qPrintable(p.body.left(3000));
  const Page print = v.send(u"WCI=PrinterFriendly&WCE=0&WP=Help"_s);
  EXPECT_TRUE(print.body.contains(u"Sorvani Help"_s));
  EXPECT_FALSE(print.body.contains(u"Print.gif"_s)) << "the print page is the workspace alone";
  EXPECT_FALSE(print.body.contains(u"Global links"_s));
}

}  // namespace

namespace {

// The result starts with the opening text and stops before the closing one. Without the opening
// text it is empty; without the closing text it runs to the end of the body.
QString between(const QString& body, const QString& from, const QString& to) {
  const qsizetype a = body.indexOf(from);
  if (a < 0) return {};
  const qsizetype b = body.indexOf(to, a);
  return body.mid(a, b < 0 ? -1 : b - a);
}

QString rightPanel(const Page& p) { return between(p.body, u"<aside class=\"rightpanel\">"_s, u"</aside>"_s); }

TEST_F(Dispatch, RightPanelGlobalLinks) {
  Visitor v(inst);
  EXPECT_TRUE(rightPanel(v.send(u"WCI=Offline&WCE=0&WP=LP"_s)).contains(u"<aside class=\"rightpanel\"><A>"_s))
      << "the off-line panel holds no links";
  v.logOn();
  for (bool requiredReading : {false, true}) {
    SCOPED_TRACE(requiredReading);
    v.setApplication(u"RequiredReading"_s, requiredReading);
    const QString panel = rightPanel(v.online(u"0"_s, u"&WP=NL"_s));
    EXPECT_TRUE(panel.contains(u"<b>User</b></td><td width=\"100%\">Admin</td>"_s));
    EXPECT_TRUE(panel.contains(u"<b>Database</b></td><td width=\"100%\">Standard</td>"_s));
    // Counts the rows whose first cell begins with a link; the setting for required reading adds
    // one to the two that are always there.
    EXPECT_EQ(panel.count(u"<tr><td width=\"100%\"><a"_s), requiredReading ? 3 : 2);
    EXPECT_TRUE(panel.contains(u"href=\"default.asp?WCI=Online&amp;WCE=0&amp;WP=MF\">My favorites</a>"_s));
    EXPECT_EQ(panel.contains(u"WP=MMRD\">Documents that I must read</a>"_s), requiredReading);
    EXPECT_TRUE(panel.contains(u"WP=MAC\">My actions (0)</a>"_s)) << "no open action: plain text";
  }
}

TEST_F(Dispatch, HelpAndAboutPages) {
  {
    // The inner block closes the file at its end, which writes the buffered text to disk before a
    // page reads it.
    QFile version(inst.prefix() + u"/version"_s);
    ASSERT_TRUE(version.open(QIODevice::WriteOnly));
    version.write("3.2.0.7\n");
  }
  Visitor v(inst);
  const Page help = v.send(u"WCI=Offline&WCE=0&WP=Help"_s);
  EXPECT_TRUE(help.body.contains(u"<H1>Sorvani Help</H1>"_s));
  EXPECT_EQ(help.body.count(u"<br><p>"_s), 3);
  EXPECT_FALSE(help.body.contains(u"initials"_s)) << "no word on default passwords";
  EXPECT_TRUE(v.send(u"WCI=Offline&WCE=0&WP=AboutJX"_s).body.contains(u"Version: 3.2.7"_s));
  v.logOn();
  // The page codes are written in small letters here, and must find the same pages as Help and
  // AboutJX did before the log-on.
  const Page online = v.online(u"0"_s, u"&WP=help"_s);
  EXPECT_TRUE(online.body.contains(u"<H1>Sorvani Help</H1><p>The page has four sections"_s));
  EXPECT_TRUE(v.online(u"0"_s, u"&WP=aboutjx"_s).body.contains(u"Version: 3.2.7"_s));
}

}  // namespace
