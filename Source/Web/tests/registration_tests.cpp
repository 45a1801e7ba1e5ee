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
#include "Source/Web/viewer/registrations/registrations.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/com/variant.h"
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

namespace {

// The registration page of a row of Incidents (or of the folder and structure given).
QString regPage(int view, int seq, const QString& more = {}) {
  return u"/default.asp?WCI=Online&WCE=1&WP=DA&REGATT=True&REGVW="_s + QString::number(view) + u"&REGSEQ="_s +
         QString::number(seq) + more;
}

// What the workspace says: its information or error paragraph, or "form" with the names of the
// panel's buttons, or "read-only" for a form with the back link only, or "" for nothing.
QString answer(const Reply& r) {
  const html::Node main = workspace(r);
  QStringList buttons;
  for (const html::Node& input : within(main, u"INPUT"_s))
    if (input.getAttribute(u"type"_s) == u"submit"_s) buttons << input.getAttribute(u"name"_s);
  const auto forms = within(main, u"FORM"_s);
  const bool form = std::any_of(forms.begin(), forms.end(),
                                [](const html::Node& f) { return f.getAttribute(u"id"_s) == u"RegistrationForm"_s; });
  if (form) return u"form "_s + buttons.join(u',');
  if (!within(main, u"H2"_s).empty()) return u"read-only"_s;
  for (const html::Node& p : within(main, u"P"_s)) {
    const QString c = p.getAttribute(u"class"_s);
    if (c == u"information"_s || c == u"error"_s) return p.textContent().trimmed();
  }
  return {};
}

}  // namespace

// The page of each view checks the user's relation to the row before it shows anything.
TEST_F(RegistrationPages, TheFormPageChecksWhoMayOpenWhichRow) {
  const QString neutral = u"The record does not exist, or you do not have access to it."_s;
  const QString folder = u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().folder).arg(f().structure);
  const auto row = [](const char* key) { return f().rows.at(QString::fromLatin1(key)); };
  struct Case {
    const char* user;
    int view;
    const char* row;
    QString expected;
  } cases[] = {
      {"carol", 1, "awaiting", u"form JXCancel,JXSaveAsDraft,JXSend"_s},
      {"arne", 1, "awaiting", u"You don't have access to this workflow"_s},
      {"arne", 4, "awaiting", u"form JXCancel,JXReject,JXApprove"_s},
      {"carol", 4, "awaiting",
       u"You are not approver at this step in the workflow, hence you cannot approve the selected registration"_s},
      {"arne", 4, "approvedStep2", u"The registration has already been processed by you or one of the other approvers"_s},
      {"arne", 4, "approved",
       u"You are not approver at this step in the workflow, hence you cannot approve the selected registration"_s},
      {"Admin", 4, "approved", u"form JXCancel,JXReject,JXApprove"_s},
      {"carol", 7, "rejected", u"form JXCancel,JXSend"_s},
      {"arne", 7, "rejected", u"This registration should not be processed by user 'Arne Approver'"_s},
      {"carol", 7, "approvedStep2", u"The registration has already been processed"_s},
      {"carol", 3, "draft", u"form JXCancel,JXSaveAsDraft,JXSend"_s},
      {"carol", 3, "adminDraft", neutral},  // another user's draft
      {"Admin", 3, "draft", neutral},
      {"carol", 2, "awaiting", u"read-only"_s},
      {"otto", 2, "awaiting", neutral},
      {"otto", 2, "closed", u"read-only"_s},  // a completed registration, which his list shows
      {"arne", 5, "approved", u"read-only"_s},
      {"carol", 5, "approved", neutral},
      {"arne", 6, "rejected", u"read-only"_s},
      {"otto", 6, "rejected", neutral},
      {"otto", 99, "closed", u"read-only"_s},
      {"otto", 99, "awaiting", neutral},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.user) + " " + std::to_string(c.view) + " " + c.row);
    Visitor v = as(QString::fromLatin1(c.user));
    const Reply r = v.get(regPage(c.view, row(c.row), folder));
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(answer(r), c.expected);
  }
}

// Numbers that name no row of the folder, rows of another folder or data structure, folders
// that are none, and views without a page: a neutral answer or nothing, never a row.
TEST_F(RegistrationPages, BadNumbersShowNoRow) {
  const QString neutral = u"The record does not exist, or you do not have access to it."_s;
  const int awaiting = f().rows.at(u"awaiting"_s);
  const QString own = u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().folder).arg(f().structure);
  struct Case {
    QString target;
    QString expected;
  } cases[] = {
      {regPage(-1, awaiting, own), {}},
      {regPage(50, awaiting, own), {}},
      {u"/default.asp?WCI=Online&WCE=1&WP=DA&REGATT=True&REGVW=70000&REGSEQ=1"_s + own, neutral},
      {u"/default.asp?WCI=Online&WCE=1&WP=DA&REGATT=True&REGVW=2&REGSEQ=abc"_s + own, neutral},
      {regPage(2, 9999, own), neutral},
      // The audit structure holds row numbers of its own: never read through another folder.
      {regPage(2, awaiting, u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().folder).arg(f().auditStructure)), neutral},
      {regPage(2, f().auditRow, u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().auditFolder).arg(f().structure)), neutral},
      // The valid documents' root is no registration folder.
      {regPage(2, awaiting, u"&REGFOLDER=1&REGDATASTR=%1"_s.arg(f().structure)), neutral},
      {regPage(1, 0, u"&REGFOLDER=1"_s), neutral},
  };
  Visitor carol = as(u"carol"_s);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.toStdString());
    const Reply r = carol.get(c.target);
    ASSERT_EQ(r.status, 200);
    EXPECT_EQ(answer(r), c.expected);
    EXPECT_FALSE(r.body.contains(u"Forklift"_s));
  }
}

// The form filled by the forms engine: stored values are text in their fields, the step's own
// fields open, the later steps' closed, the designer's date helpers handed to the script, and the
// registration context left for the save.
TEST_F(RegistrationPages, TheFilledFormShowsValuesAsText) {
  const QString folder = u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().folder).arg(f().structure);
  Visitor carol = as(u"carol"_s);
  const Reply closed = carol.get(regPage(99, f().rows.at(u"closed"_s), folder));
  const auto inputs = elements(closed.page(), u"INPUT"_s, u"id"_s, u"Title"_s);
  ASSERT_EQ(inputs.size(), 1u);
  EXPECT_EQ(inputs.front().getAttribute(u"value"_s), u"\"><script>alert(1)</script>"_s);
  EXPECT_TRUE(elements(closed.page(), u"SCRIPT"_s, u"src"_s, u"resources/scripts/registration.js"_s).empty())
      << "a read-only page runs no form script";
  EXPECT_FALSE(closed.body.contains(u"<script>alert(1)"_s));

  Visitor arne = as(u"arne"_s);
  const Reply approval = arne.get(regPage(4, f().rows.at(u"awaiting"_s), folder));
  const auto byId = [&](const QString& id) {
    const auto all = elements(approval.page(), u"INPUT"_s, u"id"_s, id);
    const auto areas = elements(approval.page(), u"TEXTAREA"_s, u"id"_s, id);
    return all.empty() ? areas.front() : all.front();
  };
  EXPECT_TRUE(byId(u"Title"_s).hasAttribute(u"disabled"_s));
  EXPECT_FALSE(byId(u"Review"_s).hasAttribute(u"readonly"_s)) << "the step's own field";
  EXPECT_TRUE(byId(u"Closing"_s).hasAttribute(u"disabled"_s)) << "a later step's field";
  const html::Node date = byId(u"IncidentDate"_s);
  EXPECT_FALSE(date.hasAttribute(u"ondblclick"_s));
  EXPECT_EQ(date.getAttribute(u"data-jx-today"_s), QString());
  EXPECT_EQ(elements(approval.page(), u"IMG"_s, u"id"_s, u"CalendarButton"_s).front().getAttribute(u"data-jx-calendar"_s),
            u"IncidentDate"_s);
  const auto form = elements(approval.page(), u"FORM"_s, u"id"_s, u"RegistrationForm"_s);
  ASSERT_EQ(form.size(), 1u);
  EXPECT_EQ(form.front().getAttribute(u"action"_s), u"default.asp?WCI=Online&WCE=REGSAVE"_s);
  EXPECT_EQ(form.front().getAttribute(u"enctype"_s), u"multipart/form-data"_s);
  EXPECT_EQ(elements(approval.page(), u"INPUT"_s, u"name"_s, u"JXToken"_s).size() >= 1u, true);
  for (const char* script : {"resources/scripts/calendar.js", "resources/scripts/registration.js"})
    EXPECT_EQ(elements(approval.page(), u"SCRIPT"_s, u"src"_s, QString::fromLatin1(script)).size(), 1u) << script;

  // The save reads what the page left: the form, folder, structure and row.
  ado::Connection appl(inst_->applicationsConnectionString());
  const QString state = appl.ExecuteScalar(u"SELECT State FROM TOVWebSession WHERE UserNo = ? ORDER BY LastSeen DESC"_s,
                                           {f().arne})
                            .toString();
  for (const QString& part : {u"\"RegistrationForm\":%1"_s.arg(f().form), u"\"RegistrationFolder\":%1"_s.arg(f().folder),
                              u"\"RegistrationDataStructure\":%1"_s.arg(f().structure),
                              u"\"RegistrationSeqNumber\":%1"_s.arg(f().rows.at(u"awaiting"_s))})
    EXPECT_TRUE(state.contains(part)) << part.toStdString() << " in " << state.toStdString();
}

// A form file saved in Windows-1252 reads as such; a missing one is named, without its folder.
TEST_F(RegistrationPages, FormFilesOfOtherEncodingsOrMissing) {
  Visitor otto = as(u"otto"_s);
  const QString audit = u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().auditFolder).arg(f().auditStructure);
  const Reply r = otto.get(u"/default.asp?WCI=Online&WCE=%1&WP=DA&REGATT=True&REGVW=1"_s.arg(f().auditForm) + audit);
  EXPECT_TRUE(workspace(r).textContent().contains(u"Bemærkning"_s)) << r.body.toStdString();
  EXPECT_EQ(answer(r), u"form JXCancel,JXSaveAsDraft,JXSend"_s);

  const QString documents = QDir(schema::dataFolder(inst_->prefix(), u"Standard"_s)).filePath(u"documents"_s);
  ASSERT_TRUE(QFile::rename(documents + u"/audit.htm"_s, documents + u"/audit.away"_s));
  const Reply missing = otto.get(u"/default.asp?WCI=Online&WCE=%1&WP=DA&REGATT=True&REGVW=1"_s.arg(f().auditForm) + audit);
  QFile::rename(documents + u"/audit.away"_s, documents + u"/audit.htm"_s);
  EXPECT_EQ(answer(missing), u"File 'audit.htm' does not exist"_s);
  EXPECT_FALSE(missing.body.contains(inst_->prefix()));
}

// The sort keys come from the shown columns and the system columns only.
TEST_F(RegistrationPages, ListsSortByWhitelistedColumnsOnly) {
  Visitor carol = as(u"carol"_s);
  const QStringList stored{u"Forklift collision in the warehouse"_s, u"Oil leak at press 4"_s,
                           u"\"><script>alert(1)</script>"_s, u"Missing guard on saw"_s};
  struct Case {
    const char* sort;
    QStringList rows;
  } cases[] = {
      {"-Title", {stored[1], stored[3], stored[0], stored[2]}},
      {"title", {stored[2], stored[0], stored[3], stored[1]}},  // a column in any letter case
      {"-JXStatus", {stored[2], stored[3], stored[0], stored[1]}},
      {"Title;DROP TABLE TOVUser", stored},
      {"-Nonexistent", stored},
      {"JXCreatedBySeqNumber", stored},  // a column of the table, but not a shown one
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort);
    const Reply r = carol.get(list(u"REGL"_s, 2, u"&SC="_s + web::Link::encode(QString::fromLatin1(c.sort))));
    EXPECT_EQ(titles(r), c.rows);
  }
  // Sorted by status descending, the status header asks for ascending.
  const Reply r = carol.get(list(u"REGL"_s, 2, u"&SC=-JXStatus"_s));
  bool found = false;
  for (const html::Node& a : within(workspace(r), u"A"_s))
    if (a.textContent().trimmed() == u"Current status"_s) {
      found = true;
      EXPECT_TRUE(a.getAttribute(u"href"_s).endsWith(u"&SC=JXStatus"_s)) << a.getAttribute(u"href"_s).toStdString();
    }
  EXPECT_TRUE(found);
  EXPECT_EQ(ado::Connection(inst_->dataConnectionString()).ExecuteScalar(u"SELECT COUNT(*) FROM TOVUser"_s).toInt(), 4);
}

// The search of the registration panel lists the rows of the kind that hold the text.
TEST_F(RegistrationPages, SearchListsTheKindsRowsHoldingTheText) {
  Visitor carol = as(u"carol"_s);
  carol.get(list(u"REGL"_s, 2));
  const Reply found = carol.post(list(u"REGSCH"_s, 2), u"SF=forklift&JXToken="_s + carol.token());
  EXPECT_EQ(h1(found), u"Search registrations"_s);
  EXPECT_EQ(titles(found), QStringList{u"Forklift collision in the warehouse"_s});
  Visitor arne = as(u"arne"_s);
  arne.get(list(u"AWREGL"_s, 4));
  EXPECT_EQ(titles(arne.post(list(u"REGSCH"_s, 4), u"SF=FORKLIFT&JXToken="_s + arne.token())),
            QStringList{u"Forklift collision in the warehouse"_s});
  EXPECT_TRUE(titles(arne.post(list(u"REGSCH"_s, 4), u"SF=saw&JXToken="_s + arne.token())).isEmpty());
}

// A row exported by one who may see it: a workbook fetched once, by that session alone.
TEST_F(RegistrationPages, ExportIsServedOnceToItsCreator) {
  const QString row = u"&REGFOLDER=%1&REGDATASTR=%2&EEXPORT=True&REGSEQ=%3"_s.arg(f().folder).arg(f().structure);
  Visitor carol = as(u"carol"_s);
  carol.follow = false;
  const Reply exported = carol.get(u"/default.asp?WCI=Online&WCE=1&WP=DA"_s + row.arg(f().rows.at(u"closed"_s)));
  ASSERT_EQ(exported.status, 302);
  const QString location = exported.headers.value(u"location"_s);
  EXPECT_EQ(QUrl::fromPercentEncoding(location.toUtf8()),
            u"data/Standard/Temporary Documents/incident report-"_s + QString::number(f().rows.at(u"closed"_s)) + u".xlsx"_s);
  Visitor otto = as(u"otto"_s);
  EXPECT_EQ(otto.get(u"/"_s + location).status, 404) << "another session";
  const Reply workbook = carol.get(u"/"_s + location);
  EXPECT_EQ(workbook.status, 200);
  EXPECT_EQ(workbook.headers.value(u"content-type"_s), u"application/vnd.openxmlformats-officedocument.spreadsheetml.sheet"_s);
  EXPECT_TRUE(workbook.headers.value(u"content-disposition"_s).startsWith(u"attachment;"_s));
  EXPECT_TRUE(workbook.body.startsWith(u"PK"_s)) << "a zip container";
  EXPECT_EQ(carol.get(u"/"_s + location).status, 404) << "served once";
  const QString temporary = QDir(schema::dataFolder(inst_->prefix(), u"Standard"_s)).filePath(u"temporary documents"_s);
  EXPECT_TRUE(QDir(temporary).entryList({u"export-*"_s}, QDir::Dirs).isEmpty());
  // A row that none of the user's lists shows is not exported.
  otto.follow = false;
  const Reply refused = otto.get(u"/default.asp?WCI=Online&WCE=1&WP=DA"_s + row.arg(f().rows.at(u"awaiting"_s)));
  EXPECT_EQ(refused.status, 200);
  EXPECT_EQ(answer(refused), u"The record does not exist, or you do not have access to it."_s);
}

// A folder marked disabled keeps its forms to the registration testers; a folder whose first
// step shows no closed registrations gives a user of no step no list.
TEST_F(RegistrationPages, DisabledFoldersAndHiddenCompletedLists) {
  ado::Connection c(inst_->dataConnectionString());
  c.Execute(u"UPDATE TOVDocumentFolder SET Enabled = 0 WHERE SeqNumber = ?"_s, {f().folder});
  Visitor carol = as(u"carol"_s);
  EXPECT_EQ(paragraphs(carol.get(list(u"FORL"_s, 1)), u"error"_s),
            QStringList{u"The selected registration folder is marked as \"disabled\". Hence only members of the security "
                        u"group \"Registration test\" have access to the folder's forms."_s});
  EXPECT_EQ(titles(carol.get(list(u"REGL"_s, 2))).size(), 4) << "the other lists stay";
  EXPECT_EQ(answer(carol.get(u"/default.asp?WCI=Online&WCE=1&WP=DA&REGATT=True&REGVW=1&REGFOLDER=%1"_s.arg(f().folder))),
            u"The selected registration folder is marked as \"disabled\". Hence only members of the security group "
            u"\"Registration test\" have access to the folder's forms."_s);
  c.Execute(u"INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"_s, {f().carol});
  EXPECT_TRUE(paragraphs(carol.get(list(u"FORL"_s, 1)), u"error"_s).isEmpty()) << "a registration tester";
  c.Execute(u"DELETE FROM TOVUserGroupUser WHERE Folder = 2 AND TOVUser = ?"_s, {f().carol});
  c.Execute(u"UPDATE TOVDocumentFolder SET Enabled = 1 WHERE SeqNumber = ?"_s, {f().folder});

  c.Execute(u"UPDATE TOVWorkflowStep SET ShowClosed = 0 WHERE Document = ? AND Step = 1"_s, {f().form});
  Visitor otto = as(u"otto"_s);
  const Reply none = otto.get(list(u"ALLREGL"_s, 99));
  EXPECT_EQ(paragraphs(none, u"error"_s), QStringList{u"You don't have access to this workflow"_s});
  EXPECT_TRUE(titles(none).isEmpty());
  EXPECT_TRUE(titles(carol.get(list(u"ALLREGL"_s, 99))).isEmpty()) << "nor a step-1 user who asks for it";
  EXPECT_EQ(answer(otto.get(regPage(99, f().rows.at(u"closed"_s), u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().folder).arg(f().structure)))),
            u"The record does not exist, or you do not have access to it."_s);
  c.Execute(u"UPDATE TOVWorkflowStep SET ShowClosed = 1 WHERE Document = ? AND Step = 1"_s, {f().form});
}

// The row copy of a workflow step: every value but SeqNumber, a negated approver number (also in
// a field that extends JXNotifyApprover) made positive, the mark of all approvers and the other
// values as they are; nothing from a source at its end.
TEST_F(RegistrationPages, CopyRegistrationRowKeepsTheAllApproversMark) {
  ado::Connection c(inst_->dataConnectionString());
  c.Execute(u"INSERT INTO TOVField (Folder, Id, Name, FieldType, SystemField, Enabled, Required, Memo, FileUpload, "
            u"ArrayIndex, ShowAsCombo, ExtendSystemField) VALUES (1, 'Reviewer', 'Reviewer', 1, 0, 1, 0, 0, 0, 1, 1, "
            u"'JXNotifyApprover')"_s);
  com::Session session;
  com::LogonValues v;
  v.connectionString = inst_->dataConnectionString();
  v.applConnectionString = schema::systemConnectionString(inst_->prefix(), schema::Kind::Appl);
  v.currentUserNumber = 1;
  v.languageId = 5000;
  session.setAll(v);
  std::unique_ptr<QObject> entry = com::create(u"TOVCDocument.ApplicationValid"_s, session);
  com::get(entry.get(), u"Views");
  std::unique_ptr<QObject> documents = com::create(u"TOVCDocument.Documents"_s, session);
  QObject* form = com::toObject(com::call(documents.get(), u"FindObject", {f().form}));
  ASSERT_NE(form, nullptr);

  const auto recordset = [] {
    ado::Recordset rs;
    rs.Fields().Append(u"SeqNumber"_s, ado::adInteger);
    rs.Fields().Append(u"JXNotifyApprover"_s, ado::adVarWChar, 20);
    rs.Fields().Append(u"Reviewer"_s, ado::adInteger);
    rs.Fields().Append(u"Handler"_s, ado::adInteger);
    rs.Fields().Append(u"Title"_s, ado::adVarWChar, 50);
    rs.Open();
    return rs;
  };
  struct Case {
    QVariant approver, reviewer, handler;
    QVariant approverCopied, reviewerCopied;
  } cases[] = {
      {u"-5"_s, -7, -3, u"5"_s, 7},
      {u"-999"_s, -999, -999, u"-999"_s, -999},
      {u"0"_s, 0, 0, u"0"_s, 0},
      {QVariant(), QVariant(), 4, QVariant(), QVariant()},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.approver.toString().toStdString());
    ado::Recordset target = recordset();
    target.AddNew();
    target.setValue(u"SeqNumber"_s, 41);
    target.setValue(u"JXNotifyApprover"_s, k.approver);
    target.setValue(u"Reviewer"_s, k.reviewer);
    target.setValue(u"Handler"_s, k.handler);
    target.setValue(u"Title"_s, u"Leak"_s);
    target.Update();
    ado::Recordset source = target.Clone();
    source.MoveFirst();
    TOVViewer::copyRegistrationRow(source, target, form);
    ASSERT_EQ(target.RecordCount(), 2);
    EXPECT_TRUE(com::isBlank(target.value(u"SeqNumber"_s))) << "left to the table";
    EXPECT_EQ(com::textOf(target.value(u"JXNotifyApprover"_s)), k.approverCopied.toString());
    EXPECT_EQ(com::textOf(target.value(u"Reviewer"_s)), k.reviewerCopied.toString());
    EXPECT_EQ(com::textOf(target.value(u"Handler"_s)), k.handler.toString()) << "a field of no approver";
    EXPECT_EQ(com::textOf(target.value(u"Title"_s)), u"Leak"_s);
    source.MoveLast();
    source.MoveNext();
    TOVViewer::copyRegistrationRow(source, target, form);
    EXPECT_EQ(target.RecordCount(), 2) << "nothing from a source at its end";
  }
}

// A folder of dynamic registrations lists the newest of each chain, which a user of its first
// step opens read-only or continues as a new registration of the same chain.
TEST_F(RegistrationPages, DynamicRegistrationsAreContinuedFromTheNewest) {
  Visitor carol = as(u"carol"_s);
  const Reply r = carol.get(online(f().dynamicFolder, u"&WP=REGL&REGVW=53"_s));
  EXPECT_EQ(h1(r), u"Machines - All approved dynamic registrations"_s);
  EXPECT_EQ(titles(r), QStringList{u"Press 4, second record"_s});
  const QString newest = QString::number(f().dynamicRows.back());
  QStringList links;
  for (const html::Node& a : within(workspace(r), u"A"_s))
    if (a.getAttribute(u"href"_s).contains(u"WP=DA"_s)) links << a.getAttribute(u"href"_s);
  const QString base = u"default.asp?WCI=Online&WCE=%1&WP=DA"_s.arg(f().dynamicForm);
  const QString folder = u"&REGFOLDER=%1&REGDATASTR=%2"_s.arg(f().dynamicFolder).arg(f().dynamicStructure);
  EXPECT_EQ(links, (QStringList{base + u"&REGATT=True&REGVW=2"_s + folder + u"&REGSEQ="_s + newest,
                                base + u"&REGATT=True&REGVW=53"_s + folder + u"&REGSEQ="_s + newest + u"&REGPAR=100"_s,
                                base + folder + u"&EEXPORT=True&REGSEQ="_s + newest}));
  EXPECT_EQ(answer(carol.get(u"/"_s + links[0])), u"read-only"_s);
  EXPECT_EQ(answer(carol.get(u"/"_s + links[1])), u"form JXCancel,JXCreateDynamic"_s);
  const QString wrongParent = QString(links[1]).replace(u"REGPAR=100"_s, u"REGPAR=7"_s);
  EXPECT_EQ(answer(carol.get(u"/"_s + wrongParent)), u"The record does not exist, or you do not have access to it."_s);
  Visitor arne = as(u"arne"_s);
  EXPECT_EQ(answer(arne.get(u"/"_s + links[1])), u"The record does not exist, or you do not have access to it."_s);
}
