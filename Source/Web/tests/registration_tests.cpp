// The registration pages of the viewer over HTTP: tovweb over an installation with the
// registration folders of registration_fixture.h, each user logged on as a person does; the
// lists by view kind, the right panel's registration links, the registration form page with its
// checks and pieces, and the row copy of a workflow step in-process.
#include <gtest/gtest.h>

#include <QDir>
#include <QUrl>

#include "Source/Web/host/link.h"
#include "Source/Web/tests/registration_fixture.h"
#include "Source/Web/tests/webtest.h"
#include "platform/ado/connection.h"
#include "platform/schema/installation.h"

using namespace webtest;
using namespace Qt::StringLiterals;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "[" << l.join(u" || "_s).toStdString() << "]"; }
QT_END_NAMESPACE

namespace {

class RegistrationPages : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    inst_ = new Installation();
    fixture_ = new RegistrationFixture(addRegistrationFolders(inst_->prefix()));
    server_ = new Server(*inst_);
  }
  static void TearDownTestSuite() {
    delete server_;
    delete fixture_;
    delete inst_;
  }

  // A visitor logged on as the user (password: the id and "-pw"; Admin's is "Admin").
  static Visitor as(const QString& user) {
    Visitor v(server_->port());
    const Reply r = v.logOn(user, user == u"Admin" ? u"Admin"_s : user + u"-pw"_s);
    EXPECT_FALSE(isLogonPage(r)) << user.toStdString();
    return v;
  }
  static QString online(int event, const QString& parameters) {
    return u"/default.asp?WCI=Online&WCE="_s + QString::number(event) + parameters;
  }
  static QString list(const QString& page, int kind, const QString& more = {}) {
    return online(fixture_->folder, u"&WP="_s + page + u"&REGVW="_s + QString::number(kind) + more);
  }
  static const RegistrationFixture& f() { return *fixture_; }

  static Installation* inst_;
  static RegistrationFixture* fixture_;
  static Server* server_;
};

Installation* RegistrationPages::inst_ = nullptr;
RegistrationFixture* RegistrationPages::fixture_ = nullptr;
Server* RegistrationPages::server_ = nullptr;

// The workspace of a page (the main element), and its parts.
html::Node workspace(const Reply& r) {
  const auto mains = elements(r.page(), u"MAIN"_s);
  return mains.empty() ? html::Node() : mains.front();
}
std::vector<html::Node> within(const html::Node& root, const QString& tag) {
  std::vector<html::Node> out;
  if (!root) return out;
  for (const html::Node& c : root.children()) {
    if (c.nodeName() == tag) out.push_back(c);
    const auto deeper = within(c, tag);
    out.insert(out.end(), deeper.begin(), deeper.end());
  }
  return out;
}

// The data rows of a registration list: the texts of each row's cells (the open link's cell first).
std::vector<QStringList> listRows(const Reply& r) {
  std::vector<QStringList> out;
  for (const html::Node& tr : within(workspace(r), u"TR"_s)) {
    QStringList cells;
    bool data = false;
    for (const html::Node& td : tr.children()) {
      if (td.nodeName() != u"TD"_s) continue;
      cells << td.textContent().trimmed();
      const QString c = td.getAttribute(u"class"_s);
      if (c == u"Odd"_s || c == u"even"_s) data = true;
    }
    if (data) out.push_back(cells);
  }
  return out;
}

// The second cell of each data row: the first field shown, the title.
QStringList titles(const Reply& r) {
  QStringList out;
  for (const QStringList& row : listRows(r)) out << (row.size() > 1 ? row.at(1) : QString());
  return out;
}

QString h1(const Reply& r) {
  const auto h = within(workspace(r), u"H1"_s);
  return h.empty() ? QString() : h.front().textContent().trimmed();
}

// The options of the view selector: value and caption.
QStringList options(const Reply& r) {
  QStringList out;
  for (const html::Node& o : within(workspace(r), u"OPTION"_s))
    out << o.getAttribute(u"value"_s) + u'=' + o.textContent().trimmed() + (o.hasAttribute(u"selected"_s) ? u"*"_s : QString());
  return out;
}

// The right panel's link blocks: each heading's title and the captions of its rows.
QStringList panelBlocks(const Reply& r) {
  QStringList out;
  const auto asides = elements(r.page(), u"ASIDE"_s, u"class"_s, u"rightpanel"_s);
  if (asides.empty()) return out;
  QString current;
  for (const html::Node& table : within(asides.front(), u"TABLE"_s)) {
    const auto bold = within(table, u"B"_s);
    const auto links = within(table, u"A"_s);
    if (!bold.empty() && links.empty()) {
      current = bold.front().textContent().trimmed();
      continue;
    }
    if (current.isEmpty() || links.empty()) continue;
    QStringList captions;
    for (const html::Node& a : links) captions << a.textContent().trimmed();
    out << current + u": "_s + captions.join(u" | "_s);
    current.clear();
  }
  return out;
}

}  // namespace

// Each user's lists by view kind: the list the kind turns into for the user's place in the
// workflow and the rows it shows, with the kind-4 and kind-7 counts of the selector.
TEST_F(RegistrationPages, EachUserSeesTheRowsOfEachKind) {
  struct Case {
    const char* user;
    const char* page;
    int kind;
    const char* heading;     // after "Incidents - "
    QStringList rows;        // titles, in the default order (JXFormName, then as stored)
  } cases[] = {
      {"carol", "REGL", 2, "My registrations",
       {u"Forklift collision in the warehouse"_s, u"Oil leak at press 4"_s, u"\"><script>alert(1)</script>"_s,
        u"Missing guard on saw"_s}},
      {"carol", "DREGL", 3, "My drafts", {u"Slippery stairs (draft)"_s}},
      {"carol", "RREGL", 7, "Rejected registrations", {u"Missing guard on saw"_s}},
      {"carol", "ALLREGL", 99, "Completed registrations", {u"\"><script>alert(1)</script>"_s}},
      {"carol", "AWREGL", 4, "Registrations that await my approval", {}},
      // An approver of step 2 asking for his own registrations gets the ones awaiting him.
      {"arne", "REGL", 2, "Registrations that await my approval", {u"Forklift collision in the warehouse"_s}},
      {"arne", "AREGL", 5, "Registrations that I have approved", {u"Oil leak at press 4"_s}},
      {"arne", "MRREGL", 6, "Registrations that I have rejected", {u"Missing guard on saw"_s}},
      {"arne", "RREGL", 7, "Rejected registrations", {}},
      {"Admin", "AWREGL", 4, "Registrations that await my approval", {u"Oil leak at press 4"_s}},
      // A user in no step sees the completed registrations, whatever the link asked.
      {"otto", "DREGL", 3, "Completed registrations", {u"\"><script>alert(1)</script>"_s}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + c.page);
    Visitor v = as(QString::fromLatin1(c.user));
    const Reply r = v.get(list(QString::fromLatin1(c.page), c.kind));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(h1(r), u"Incidents - "_s + QString::fromUtf8(c.heading)) << r.body.left(3000).toStdString();
    EXPECT_EQ(titles(r), c.rows);
  }
  Visitor carol = as(u"carol"_s);
  EXPECT_EQ(options(carol.get(list(u"FORL"_s, 1))),
            (QStringList{u"1=Forms*"_s, u"2=My registrations"_s, u"3=My drafts"_s, u"7=Rejected registrations (1)"_s,
                         u"99=Completed registrations"_s}));
  Visitor arne = as(u"arne"_s);
  EXPECT_EQ(options(arne.get(list(u"AREGL"_s, 5))),
            (QStringList{u"4=Registrations that await my approval (1)"_s, u"5=Registrations that I have approved*"_s,
                         u"6=Registrations that I have rejected"_s, u"7=Rejected registrations (0)"_s,
                         u"99=Completed registrations"_s}));
}

// The right panel's blocks follow the user's place in the workflow of the folder shown.
TEST_F(RegistrationPages, RightPanelShowsTheFoldersLinksAndTasks) {
  const QString global = u"Global links: My favorites | My actions (0)"_s;
  Visitor carol = as(u"carol"_s);
  EXPECT_EQ(panelBlocks(carol.get(list(u"REGL"_s, 2))),
            (QStringList{global,
                         u"Links: My registrations | My drafts | Rejected registrations (1) | Completed registrations"_s,
                         u"Tasks: Create registration"_s}));
  Visitor arne = as(u"arne"_s);
  EXPECT_EQ(panelBlocks(arne.get(list(u"AWREGL"_s, 4))),
            (QStringList{global,
                         u"Links: Rejected registrations (0) | Registrations that await my approval (1) | Registrations "
                         u"that I have approved | Registrations that I have rejected | Completed registrations"_s}));
  Visitor otto = as(u"otto"_s);
  EXPECT_EQ(panelBlocks(otto.get(list(u"ALLREGL"_s, 99))), QStringList{global});
  // Another page shows none of them.
  EXPECT_EQ(panelBlocks(carol.get(u"/default.asp?WCI=Online&WCE=0&WP=NL"_s)), QStringList{global});
}
