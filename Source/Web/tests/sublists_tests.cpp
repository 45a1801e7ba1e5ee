// The employee, reference-data and document-activity lists of the viewer, the portrait handler
// and the search forms of the right panel: tovweb over a fixture installation with a few rows
// of each and a user who may read all but one user folder and one document folder, the pages
// read through the HTML parser.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QUrl>
#include <httplib.h>

#include "Source/Web/tests/webtest.h"
#include "platform/ado/connection.h"

using namespace webtest;
using namespace Qt::StringLiterals;

namespace {

// Percent-encoding leaves only ASCII, so the Latin-1 conversion loses nothing. Characters such as
// & and = are encoded too, so a value cannot end its own field in a posted body: ann"><b>x becomes
// ann%22%3E%3Cb%3Ex.
QString enc(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }

// The page and the extra text go in unencoded, so callers pass ready query text. online(201, "UL",
// "&OBJVW=3") gives /default.asp?WCI=Online&WCE=201&WP=UL&OBJVW=3, and a page such as
// "REGL&REGVW=4" brings its own second parameter along.
QString online(int event, const char* page, const QString& more = {}) {
  return u"/default.asp?WCI=Online&WCE="_s + QString::number(event) + u"&WP="_s + QLatin1String(page) + more;
}

// The explicit length, eight signature bytes plus the eight letters of "portrait", keeps the
// literal's terminating zero out, so the portrait test can compare the served body byte for byte.
QByteArray picture() { return QByteArray("\x89PNG\r\n\x1a\nportrait", 16); }

// Folders and rows; group 2 (the lister's) reads users, roles, qualifications and valid
// documents at level 1, but not the user folder Closed (202) nor the document folder 602.
void addRows(ado::Connection& c) {
  // The arguments come as module, object, level but are bound as object, module, level to match
  // the column order of the INSERT. The first two are both ints, so swapping them would compile
  // and grant something else.
  const auto right = [&](int module, int object, int level) {
    c.Execute(u"INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, ?, ?, ?)"_s,
              {object, module, level});
  };
  // Object 0 stands for the module as a whole. The two rows that follow name a single folder at
  // level 0, and the tests rely on such a row winning over the module's level 1.
  for (int module : {2, 5, 8, 11, 14, 21}) right(module, 0, 1);
  right(2, 202, 0);
  right(21, 602, 0);
  c.Execute(u"INSERT INTO TOVUserFolder (SeqNumber, Folder, Name) VALUES (201, 0, 'Staff'), (202, 0, 'Closed')"_s);
  // Each user is stored as an employee with the same phone number, so the rows differ only in
  // folder, Id, name and address.
  const auto user = [&](int seq, int folder, const QString& id, const QString& name, const QString& mail) {
    c.Execute(u"INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, EmployeeOrNot, Email, Phone) VALUES (?, ?, ?, ?, 1, ?, '555')"_s,
              {seq, folder, id, name, mail});
  };
  user(301, 201, u"ann"_s, u"Ann Archer"_s, u"ann@example.org"_s);
  // Markup as a name and a mail text without an address: the list, gallery and approver tests
  // expect the name back as plain text and no mailto link for this row.
  user(302, 201, u"bob"_s, u"<img src=x onerror=alert(1)>"_s, u"not an address"_s);
  user(303, 202, u"cid"_s, u"Cid Closed"_s, u"cid@example.org"_s);
  // Bob stays without a picture, which gives the gallery its NoPicture image. Cid does get one, so
  // the portrait handler's 404 for him comes from the closed folder and not from a missing
  // picture.
  c.Execute(u"UPDATE TOVUser SET Picture = ?, PictureExt = 'png' WHERE SeqNumber IN (301, 303)"_s, {picture()});

  c.Execute(u"INSERT INTO TOVRoleFolder (SeqNumber, Folder, Name) VALUES (401, 0, 'Crew')"_s);
  c.Execute(u"INSERT INTO TOVRole (SeqNumber, Folder, Id, Name) VALUES (411, 401, 'R1', 'Pilot'), (412, 401, 'R2', 'Steward')"_s);
  // The relations are crossed: role 411 has a user but no qualification, role 412 a qualification
  // but no user. The role list therefore shows Yes and No once in each relation column.
  c.Execute(u"INSERT INTO TOVRoleUser (Role, TOVUser) VALUES (411, 301)"_s);
  c.Execute(u"INSERT INTO TOVQualificationFolder (SeqNumber, Folder, Name) VALUES (501, 0, 'Licences')"_s);
  c.Execute(u"INSERT INTO TOVQualification (SeqNumber, Folder, Id, Name) VALUES (511, 501, 'Q1', 'Flying')"_s);
  c.Execute(u"INSERT INTO TOVQualificationRole (Qualification, Role) VALUES (511, 412)"_s);

  c.Execute(u"INSERT INTO TOVWordlistFolder (SeqNumber, Folder, Name) VALUES (701, 0, 'Terms')"_s);
  c.Execute(u"INSERT INTO TOVWordlist (SeqNumber, Folder, Id, Name, DescriptionText) VALUES (711, 701, 'W1', 'Audit', "
            "'A systematic <review>')"_s);
  c.Execute(u"INSERT INTO TOVRequirementFolder (SeqNumber, Folder, Name) VALUES (801, 0, 'Standards')"_s);
  c.Execute(u"INSERT INTO TOVRequirement (SeqNumber, Folder, Id, Name) VALUES (811, 801, 'ISO-9001', 'Quality')"_s);

  c.Execute(u"INSERT INTO TOVDocumentFolder (SeqNumber, Folder, Name, FolderType, Enabled, ShowInViewer) "
            "VALUES (601, 1, 'Manuals', 0, 1, 1), (602, 1, 'Closed documents', 0, 1, 1)"_s);
  // ValidFrom and Approved lie a day back, so the documents are already in force when the tests
  // run, whatever the time of day.
  const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
  // The number is bound twice, as SeqNumber and as Parent, so each document is its own parent. The
  // Id is derived from it as well: 612 becomes D612, which the comments heading shows.
  const auto document = [&](int seq, int folder, const QString& name) {
    c.Execute(u"INSERT INTO TOVDocument (SeqNumber, Parent, Folder, Id, Name, Version, Stage, Status, ValidFrom, Approved, "
              "DocumentType, DocumentFile) VALUES (?, ?, ?, ?, ?, '1', 2, 2, ?, ?, 0, 'file.pdf')"_s,
              {seq, seq, folder, u"D"_s + QString::number(seq), name, yesterday, yesterday});
  };
  // Zulu gets the lower number and is inserted before Alpha, so a list in name order cannot be
  // mistaken for one in number or insertion order.
  document(611, 601, u"Zulu manual"_s);
  document(612, 601, u"Alpha manual"_s);
  document(613, 602, u"Secret manual"_s);
  // The author is fixed as user 301, hence "ann - Ann Archer" in the comments list. The same text
  // serves as comment and as preview.
  const auto comment = [&](int seq, int doc, const QString& text) {
    c.Execute(u"INSERT INTO TOVDocumentComment (SeqNumber, Document, Comment, CommentPreview, CommentDate, TOVUser) "
              "VALUES (?, ?, ?, ?, ?, 301)"_s,
              {seq, doc, text, text, QDateTime::currentDateTime()});
  };
  // Only 611 of the two readable manuals has a comment; 612 has none and serves as the empty
  // comments list.
  comment(621, 611, u"Nice <b>bold</b>"_s);
  // Approvers of the alpha manual: ann, who has approved, and bob, who has not.
  c.Execute(u"INSERT INTO TOVDocumentUserRole (SeqNumber, Document, TOVUser, RespType, ApproveStatus, DoneDate, SystemApprover) "
            "VALUES (641, 612, 301, 0, 2, ?, 1), (642, 612, 302, 0, 0, NULL, 0)"_s,
            {QDateTime(QDate(2026, 5, 4), QTime(10, 0))});
  // This one belongs to a document in the closed folder 602, so its text must not reach the
  // lister.
  comment(622, 613, u"Hidden remark"_s);
}

// One installation and one server serve the whole suite, while each test logs on with a Visitor of
// its own. A test calls list() first: it stores the reply in last_ and the cut-out object list in
// list_, and the other helpers read those two. A later list() call replaces both, so checks on a
// page belong before the next request.
class Families : public ::testing::Test {
 protected:
  // GoogleTest runs this once, before the first test of the suite. The user must exist before the
  // rows below, because the actions and the handbook are stored under the number that addUser
  // returns.
  static void SetUpTestSuite() {
    inst_ = new Installation();
    lister_ = inst_->addUser(u"lister"_s, u"Lister"_s, u"secret1"_s);
    ado::Connection c(inst_->dataConnectionString());
    addRows(c);
    const QDateTime now = QDateTime::currentDateTime();
    // The lister's open actions: one due tomorrow on each manual, one overdue since yesterday.
    const auto action = [&](int seq, int doc, const QString& text, const QDateTime& due) {
      // The responsible person is the lister and Completed is 0, so the due date alone decides
      // which of these actions the list shows.
      c.Execute(u"INSERT INTO TOVDocumentAction (SeqNumber, Document, Action, ActionDate, ActionResp, Completed) "
                "VALUES (?, ?, ?, ?, ?, 0)"_s,
                {seq, doc, text, due, lister_});
    };
    // By due date zulu would come before alpha, by document name after it. The differing offsets
    // of one and two days let the actions test tell the two orders apart.
    action(631, 611, u"Check zulu"_s, now.addDays(1));
    action(632, 612, u"Check alpha"_s, now.addDays(2));
    action(633, 612, u"Overdue check"_s, now.addDays(-1));
    // The lister's handbook, which holds the zulu manual.
    c.Execute(u"INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, 0, 22, 1)"_s);
    c.Execute(u"INSERT INTO TOVHandbookFolder (SeqNumber, Folder, Name, Master) VALUES (901, 0, 'Reading', 0)"_s);
    c.Execute(u"INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (901, ?)"_s, {lister_});
    c.Execute(u"INSERT INTO TOVHandbookDocument (Folder, Document, Position) VALUES (901, 611, 1)"_s);
    // The server starts last, when the rows are in place.
    server_ = new Server(*inst_);
  }
  static void TearDownTestSuite() {
    // The server was built from a reference to the installation, so it goes first.
    delete server_;
    delete inst_;
  }

  void SetUp() override {
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs against a
    // server that did not start or without a logged-on session.
    ASSERT_TRUE(server_->started());
    v_ = std::make_unique<Visitor>(server_->port());
    v_->get(u"/"_s);
    ASSERT_EQ(v_->logOn(u"lister"_s, u"secret1"_s).status, 200);
  }

  // The workspace's object list of the page; empty when the page shows none.
  QString list(const QString& target, const QString& body = {}) {
    // Without a body this is a GET. With one it is a POST with the session's token put in front,
    // as in JXToken=...&SF=cid&GoButton=Go; the body must already be form-encoded, since only the
    // token is encoded here.
    const Reply r = body.isEmpty() ? v_->get(target) : v_->post(target, u"JXToken="_s + enc(v_->token()) + u'&' + body);
    // The reply is kept before the list is looked for, so heading(), page() and workspace() work
    // even when the page has no list.
    last_ = r;
    const qsizetype from = r.body.indexOf(u"<!-- Start Object list -->"_s);
    const qsizetype to = r.body.indexOf(u"<!-- End Object list -->"_s);
    // Empty means that a marker is missing, so the page has no list at all. A list without rows
    // still returns its markup, which is how the tests tell "nothing to show" from "not allowed".
    list_ = from < 0 || to < 0 ? QString() : r.body.mid(from, to - from);
    return list_;
  }
  std::shared_ptr<html::Document> page() const { return last_.page(); }
  // The links and rows below are those of the object list alone.
  std::shared_ptr<html::Document> listPage() const {
    // The cut-out is only a fragment, so it is wrapped into a document for the parser. It is
    // parsed anew on each call, which keeps the result in step with list_.
    return html::Document::load(u"<html><body>"_s + list_ + u"</body></html>"_s);
  }
  // The texts of the cells of class Odd or even, row by row.
  std::vector<QStringList> rows() const {
    // A row counts as data when at least one of its own TD children has exactly the class "Odd" or
    // "even", in that spelling. Header rows and layout rows drop out, but a data row keeps its
    // other TD cells too, so the column index counts them all.
    std::vector<QStringList> out;
    for (const html::Node& tr : elements(listPage(), u"TR"_s)) {
      QStringList cells;
      bool data = false;
      for (const html::Node& td : tr.children()) {
        if (td.nodeName() != u"TD"_s) continue;
        const QString cls = td.getAttribute(u"class"_s);
        data = data || cls == u"Odd"_s || cls == u"even"_s;
        // The text content has its entities resolved, so a stored "<b>" that was escaped properly
        // comes back literally. Unescaped it would have become an element and its tags would be
        // gone from the text.
        cells << td.textContent().trimmed();
      }
      if (data) out.push_back(cells);
    }
    return out;
  }
  std::vector<QString> hrefs() const {
    std::vector<QString> out;
    // Attribute values come back decoded, so expected addresses are written with a bare & and not
    // with &amp;.
    for (const html::Node& a : elements(listPage(), u"A"_s)) out.push_back(a.getAttribute(u"href"_s));
    return out;
  }
  bool links(const QString& href) const {
    const auto all = hrefs();
    // The whole address must match; a link with an additional parameter is not found by its
    // shorter form.
    return std::find(all.begin(), all.end(), href) != all.end();
  }

  // The workspace, for the messages of failed checks.
  std::string workspace() const {
    const qsizetype from = last_.body.indexOf(u"<main"_s);
    return last_.body.mid(from, last_.body.indexOf(u"</main>"_s) - from).toStdString();
  }
  // The last link of the list: a sub-list's Back link.
  QString lastLink() const {
    const auto all = elements(listPage(), u"A"_s);
    // The check keeps back() off an empty vector; a list without links gives an empty string,
    // which then fails the comparison with "Back".
    return all.empty() ? QString() : all.back().textContent();
  }

  static Installation* inst_;
  static Server* server_;
  static int lister_;
  // GoogleTest builds a new fixture object for each test, so the session, the last reply and the
  // list start fresh, unlike the static members above.
  std::unique_ptr<Visitor> v_;
  Reply last_;
  QString list_;
};
Installation* Families::inst_ = nullptr;
Server* Families::server_ = nullptr;
int Families::lister_ = 0;

// ------------------------------------------------------------ employees

TEST_F(Families, EmployeeListShowsEscapedRowsMailLinksAndTheViewSelector) {
  ASSERT_FALSE(list(online(201, "UL")).isEmpty()) << workspace();
  EXPECT_EQ(heading(last_), u"Staff");
  const auto r = rows();
  // A fatal check, since the next lines index into the rows. The same pattern guards indexed
  // access in the other tests.
  ASSERT_EQ(r.size(), 2u);
  // By name: "<" sorts before "A".
  EXPECT_EQ(r[0].mid(0, 2), (QStringList{u"bob"_s, u"<img src=x onerror=alert(1)>"_s}));
  EXPECT_EQ(r[1].mid(0, 2), (QStringList{u"ann"_s, u"Ann Archer"_s}));
  // The search covers the whole page and not just the list, so the name must not turn into an
  // element in a heading or panel either.
  EXPECT_TRUE(elements(page(), u"IMG"_s, u"src"_s, u"x"_s).empty()) << "a stored name is text";
  EXPECT_TRUE(links(u"mailto:ann@example.org"_s));
  EXPECT_FALSE(links(u"mailto:not an address"_s)) << "no mail link to a text that is no address";
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=301&WP=UD"_s));
  const auto checked = elements(listPage(), u"INPUT"_s, u"type"_s, u"checkbox"_s);
  ASSERT_EQ(checked.size(), 4u);  // employed and picture, per row
  // The boxes come in document order, two per row: index 1 is the picture box of the first row,
  // bob, and index 3 that of the second, ann.
  EXPECT_FALSE(checked[1].hasAttribute(u"checked"_s)) << "bob has no picture";
  EXPECT_TRUE(checked[3].hasAttribute(u"checked"_s)) << "ann has one";
  const auto selected = elements(page(), u"OPTION"_s);
  ASSERT_EQ(selected.size(), 3u);
  // The address has no OBJVW, so the first view is the one selected.
  EXPECT_TRUE(selected[0].hasAttribute(u"selected"_s));
  EXPECT_EQ(selected[0].textContent(), u"Simple List");
  const auto selectorForm = elements(page(), u"FORM"_s, u"action"_s, u"default.asp?WCI=Online&WCE=201&WP=UL"_s);
  ASSERT_EQ(selectorForm.size(), 1u) << "the selector posts back to the same list";
}

TEST_F(Families, ObjectViewsGiveAllUsersTheGalleryOrTheBoundsError) {
  // All users: the posted selector wins over the address.
  list(online(201, "UL", u"&OBJVW=3"_s), u"ObjectViews=2"_s);
  EXPECT_EQ(heading(last_), u"All users") << workspace();
  QStringList ids;
  // value(0) yields an empty string for a row without cells, where an index would fail.
  for (const QStringList& row : rows()) ids << row.value(0);
  // The request names folder 201, yet Admin, who is not among the staff added there, must appear:
  // this view leaves the folder behind. The rights still apply, as the check for cid shows.
  EXPECT_TRUE(ids.contains(u"ann"_s) && ids.contains(u"Admin"_s)) << ids.join(u',').toStdString();
  EXPECT_FALSE(ids.contains(u"cid"_s)) << "not the users of a folder the user may not read";

  // The gallery: pictures through the portrait handler, no header cells, no description.
  ASSERT_FALSE(list(online(201, "UL", u"&OBJVW=3"_s)).isEmpty());
  EXPECT_TRUE(elements(listPage(), u"TH"_s).empty());
  // Folder 201 holds ann and bob, so the gallery has exactly one real portrait and one NoPicture
  // image.
  EXPECT_EQ(elements(page(), u"IMG"_s, u"src"_s, u"picture?user=301"_s).size(), 1u);
  EXPECT_EQ(elements(page(), u"IMG"_s, u"src"_s, u"resources/NoPicture.jpg"_s).size(), 1u);
  // This looks at the raw body, because the parser would resolve the entities and hide whether
  // they were written.
  EXPECT_TRUE(last_.body.contains(u"&lt;img src=x onerror=alert(1)&gt;"_s)) << "the caption is text";

  // A view outside 16 bits ends in the neutral error paragraph.
  list(online(201, "UL", u"&OBJVW=99999"_s));
  const QStringList errors = paragraphs(last_, u"error"_s);
  ASSERT_EQ(errors.size(), 1) << workspace();
  EXPECT_FALSE(errors.front().contains(u"Indexing Service"_s));
}

// A plain HTTP client is used here so that status, headers and bytes can be checked directly. The
// refusals share one status: closed folder, no picture, no session, a number with trailing text,
// an empty number and one too large for 32 bits all give 404.
TEST_F(Families, PortraitHandlerServesReadableUsersOnly) {
  struct Case {
    const char* query;
    bool loggedOn;
    int status;
  } cases[] = {
      {"user=301", true, 200}, {"user=303", true, 404},  // Closed folder
      {"user=302", true, 404},                           // no picture
      {"user=301", false, 404}, {"user=301%3BDROP", true, 404}, {"user=", true, 404}, {"user=99999999999", true, 404},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.query);
    httplib::Client http("127.0.0.1", server_->port());
    httplib::Headers headers;
    // The cookie is taken from the fixture's logged-on visitor; without it the request has no
    // session.
    if (c.loggedOn) headers.emplace("Cookie", v_->cookie().toStdString());
    const auto res = http.Get((u"/picture?"_s + QLatin1String(c.query)).toStdString(), headers);
    // The result is empty when the connection fails, so it is tested before it is dereferenced.
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, c.status);
    if (c.status != 200) continue;
    EXPECT_EQ(res->get_header_value("Content-Type"), "image/png");
    EXPECT_EQ(res->get_header_value("X-Content-Type-Options"), "nosniff");
    EXPECT_EQ(QByteArray::fromStdString(res->body), picture());
  }
}

// ------------------------------------------------------------ rights before rows

TEST_F(Families, AFolderTheUserMayNotReadGivesAnEmptyWorkspace) {
  // Folder 202 does hold a user, cid, so an empty result comes from the missing right and not from
  // missing rows.
  EXPECT_TRUE(list(online(202, "UL")).isEmpty());
  EXPECT_TRUE(list(online(202, "US"), u"SF=cid&GoButton=Go"_s).isEmpty()) << "its search hits";
  // Document 613 itself has no rights row; the right on its folder 602 decides for the pages of
  // the document too.
  EXPECT_TRUE(list(online(613, "DC")).isEmpty()) << "the comments of its document";
  EXPECT_TRUE(list(online(613, "DAP")).isEmpty());
  EXPECT_FALSE(last_.body.contains(u"Hidden remark"_s));
  EXPECT_TRUE(list(online(999, "RU")).isEmpty()) << "a role that is not there looks the same";
}

// ------------------------------------------------------------ roles and qualifications

TEST_F(Families, RoleAndQualificationListsLinkTheirRelations) {
  ASSERT_FALSE(list(online(401, "RL")).isEmpty()) << workspace();
  auto r = rows();
  ASSERT_EQ(r.size(), 2u);
  // After Id and name come the users and the qualifications columns: 411 has ann but no
  // qualification, and the next row shows the reverse for 412.
  EXPECT_EQ(r[0].mid(0, 4), (QStringList{u"R1"_s, u"Pilot"_s, u"Yes"_s, u"No"_s}));
  EXPECT_EQ(r[1].mid(0, 4), (QStringList{u"R2"_s, u"Steward"_s, u"No"_s, u"Yes"_s}));
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=411&WP=RU"_s));
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=412&WP=RQ"_s));
  EXPECT_FALSE(links(u"default.asp?WCI=Online&WCE=411&WP=RQ"_s)) << "a plain No";
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=411&WP=RD"_s));

  struct Case {
    int object;
    const char* page;
    const char* heading;
    const char* subheading;
    QStringList row;  // empty: the empty-list text
  } cases[] = {
      {411, "RU", "References to users", "For role: R1 - Pilot", {u"ann"_s, u"Ann Archer"_s, u"Staff"_s}},
      {412, "RQ", "References to qualifications", "For role: R2 - Steward", {u"Q1"_s, u"Flying"_s, u"Licences"_s}},
      {511, "QR", "References to roles", "For qualification: Q1 - Flying", {u"R2"_s, u"Steward"_s, u"Crew"_s}},
      {511, "QU", "References to users", "For qualification: Q1 - Flying", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QString html = list(online(c.object, c.page));
    ASSERT_FALSE(html.isEmpty()) << workspace();
    EXPECT_EQ(heading(last_), QLatin1String(c.heading));
    EXPECT_TRUE(html.contains(u"<h3>"_s + QLatin1String(c.subheading) + u"</h3>"_s)) << html.toStdString();
    r = rows();
    // The case without a row is qualification 511 with its users: it is tied to role 412 alone,
    // and the only user holds role 411, so nobody is found through it.
    if (c.row.isEmpty()) {
      EXPECT_TRUE(r.empty());
      EXPECT_TRUE(html.contains(u"This role has no related users"_s));
    } else {
      ASSERT_EQ(r.size(), 1u);
      EXPECT_EQ(r[0].mid(0, 3), c.row);
    }
    EXPECT_EQ(lastLink(), u"Back") << "a relation list ends with the Back link";
  }
}

TEST_F(Families, WordAndRequirementListsLinkTheirDetailsAndOnlyWordsShowADescription) {
  struct Case {
    int folder;
    const char* page;
    QStringList row;
    const char* details;
  } cases[] = {
      {701, "WL", {u"W1"_s, u"Audit"_s, u"A systematic <review>"_s}, "default.asp?WCI=Online&WCE=711&WP=WD"},
      {801, "RQL", {u"ISO-9001"_s, u"Quality"_s}, "default.asp?WCI=Online&WCE=811&WP=RQD"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    ASSERT_FALSE(list(online(c.folder, c.page)).isEmpty()) << workspace();
    const auto r = rows();
    ASSERT_EQ(r.size(), 1u);
    // The whole row is compared, without mid(): three cells for the word and two for the
    // requirement, so a description column in the requirement list would fail here.
    EXPECT_EQ(r[0], c.row);
    EXPECT_TRUE(links(QLatin1String(c.details)));
  }
}

// ------------------------------------------------------------ comments, approvers, actions

TEST_F(Families, CommentsListOffersTheNewCommentLinkAndEscapesThePreview) {
  const QString empty = list(online(612, "DC"));
  ASSERT_FALSE(empty.isEmpty()) << workspace();
  EXPECT_EQ(heading(last_), u"Comments for document '%'") << "the heading's % stays";
  EXPECT_TRUE(empty.contains(u"<h3>For document: D612 - Alpha manual</h3>"_s));
  EXPECT_TRUE(empty.contains(u"No comments to this document"_s));
  EXPECT_TRUE(rows().empty());
  // The link for a new comment must be there even while the list has no rows.
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=612&WP=NDC"_s));
  EXPECT_EQ(lastLink(), u"Back");

  list(online(611, "DC"));
  const auto r = rows();
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0].value(0), u"ann - Ann Archer");
  EXPECT_EQ(r[0].value(4), u"Nice <b>bold</b>") << "the preview is text";
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=621&WP=CC"_s));
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=611&WP=NDC"_s));

  // The approvers by their Id: system approver, Id linking to the employee, name, folder, date.
  list(online(612, "DAP"));
  const auto approvers = rows();
  ASSERT_EQ(approvers.size(), 2u) << workspace();
  // Cell 0 holds the system approver's checkbox and has no text to compare, so the comparison
  // starts at cell 1.
  EXPECT_EQ(approvers[0].mid(1, 3), (QStringList{u"ann"_s, u"Ann Archer"_s, u"Staff"_s}));
  EXPECT_FALSE(approvers[0].value(4).isEmpty());
  EXPECT_EQ(approvers[1].mid(1), (QStringList{u"bob"_s, u"<img src=x onerror=alert(1)>"_s, u"Staff"_s, QString()}))
      << "not approved yet: an empty date";
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=301&WP=UD"_s));
  const auto system = elements(listPage(), u"INPUT"_s, u"type"_s, u"checkbox"_s);
  ASSERT_EQ(system.size(), 2u);
  // The boxes follow the row order, ann first: her SystemApprover is 1, bob's is 0.
  EXPECT_TRUE(system[0].hasAttribute(u"checked"_s) && !system[1].hasAttribute(u"checked"_s));

  // No approvers: the heading block and the Back link only.
  list(online(611, "DAP"));
  EXPECT_EQ(heading(last_), u"Approval list");
  EXPECT_TRUE(rows().empty());
  EXPECT_EQ(lastLink(), u"Back") << workspace();
}

TEST_F(Families, ActionsListShowsTheOpenActionsDueFromNowByDocumentName) {
  ASSERT_FALSE(list(online(0, "MAC")).isEmpty()) << workspace();
  const auto r = rows();
  // Of the three actions, 633 was due a day ago and drops out; 631 and 632 remain.
  ASSERT_EQ(r.size(), 2u) << "the overdue action is not listed";
  EXPECT_EQ(r[0].value(0), u"Check alpha");
  EXPECT_EQ(r[1].value(0), u"Check zulu");
  // The link carries two numbers, the action 632 and, as DOCFAC, its document 612.
  EXPECT_TRUE(links(u"default.asp?WCI=Online&WCE=632&WP=MAD&DOCFAC=612"_s));
  // A header click sorts by that column.
  list(online(0, "MAC", u"&SC=-Action"_s));
  // The minus sign asks for descending order, so "Check zulu" comes before "Check alpha", the
  // reverse of the default order. at(0) throws on an empty list instead of reading past its end.
  EXPECT_EQ(rows().at(0).value(0), u"Check zulu");
}

// ------------------------------------------------------------ search forms

TEST_F(Families, EachListHasItsSearchFormAndTheBoxShowsTheSearchEscaped) {
  // One row per list page: the search form's name and address, whether the panel has a Search
  // heading, and how many checkboxes it shows. A null form marks a page that must have no search
  // form.
  struct Case {
    int folder;
    const char* page;
    const char* form;
    const char* action;
    bool heading;
    int boxes;
  } cases[] = {
      {201, "UL", "EmployeeSearch", "default.asp?WCI=Online&WCE=201&WP=US&OBJVW=0", true, 1},
      {401, "RL", "RoleSearch", "default.asp?WCI=Online&WCE=401&WP=RS", false, 1},
      {501, "QL", "QualificationSearch", "default.asp?WCI=Online&WCE=501&WP=QS", false, 1},
      {601, "DL", "DocumentSearch", "default.asp?WCI=Online&WCE=601&WP=DS", true, 2},
      {0, "NL", "NewsSearch", "default.asp?WCI=Online&WCE=&WP=NS", true, 1},
      {2, "REGL&REGVW=4", "RegistrationSearch", "default.asp?WCI=Online&WCE=2&WP=REGSCH&REGVW=4", true, 0},
      {801, "RQL", "RequirementSearch", "default.asp?WCI=Online&WCE=801&WP=RQS", false, 1},
      {701, "WL", "WordSearch", "default.asp?WCI=Online&WCE=701&WP=WS", true, 1},
      {0, "MAC", nullptr, nullptr, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    v_->get(online(c.folder, c.page));
    const Reply r = v_->get(online(c.folder, c.page));
    // This loop does not go through list(), so the reply is stored by hand for page() to read.
    // list_ is not renewed here, so the list helpers must not be used in the loop.
    last_ = r;
    const auto panel = elements(page(), u"ASIDE"_s, u"class"_s, u"rightpanel"_s);
    ASSERT_EQ(panel.size(), 1u);
    const auto forms = elements(page(), u"FORM"_s, u"name"_s, QLatin1String(c.form ? c.form : "none"));
    if (!c.form) {
      EXPECT_FALSE(panel.front().textContent().contains(u"Search for"_s));
      continue;
    }
    ASSERT_EQ(forms.size(), 1u);
    EXPECT_EQ(forms.front().getAttribute(u"action"_s), QLatin1String(c.action));
    // Compared with the expected flag, so a heading that appears where none belongs fails just as
    // a missing one does.
    EXPECT_EQ(panel.front().textContent().contains(u"Search\n"_s) || r.body.contains(u"<b>Search</b>"_s), c.heading);
    EXPECT_EQ(elements(page(), u"INPUT"_s, u"name"_s, u"JXToken"_s).empty(), false);
    const auto boxes = elements(page(), u"INPUT"_s, u"class"_s, u"formcheckbox"_s);
    EXPECT_EQ(int(boxes.size()), c.boxes);
    if (QLatin1String(c.page) == u"NL"_s) {  // always on, and so never posted
      EXPECT_TRUE(boxes.at(0).hasAttribute(u"checked"_s) && boxes.at(0).hasAttribute(u"disabled"_s));
    }
  }

  // A search: the hits of the folder and its subfolders, the text shown again as typed.
  const QString typed = u"ann\"><b>x"_s;
  list(online(0, "US"), u"SF="_s + enc(typed) + u"&SSF=ON&GoButton=Go"_s);
  const auto box = elements(page(), u"INPUT"_s, u"name"_s, u"SF"_s);
  ASSERT_EQ(box.size(), 1u);
  // If the quote were written unescaped, the attribute would end after "ann" and the rest would
  // become markup. Equality with the typed text shows that the value survived whole.
  EXPECT_EQ(box.front().getAttribute(u"value"_s), typed);
  list(online(0, "US"), u"SF=ann&SSF=ON&GoButton=Go"_s);
  EXPECT_EQ(heading(last_), u"Search employees");
  const auto hits = rows();
  ASSERT_EQ(hits.size(), 1u) << workspace();
  EXPECT_EQ(hits[0].value(0), u"ann");
  EXPECT_TRUE(hits[0].contains(u"Staff"_s)) << "the Folder column of a search in subfolders";
  // A search text of SQL finds by its value only.
  const QString sql = list(online(0, "US"), u"SF="_s + enc(u"x' OR '1'='1"_s) + u"&SSF=ON&GoButton=Go"_s);
  // Joined into the statement, the text would turn into a condition that is true for all rows.
  // Bound as a value it matches no name, so the result must be empty.
  EXPECT_TRUE(rows().empty());
  EXPECT_TRUE(sql.contains(u"Sorry, no employees matched the search criteria"_s)) << workspace();
  // The search is run again because the checks below read the last page, and this one was posted
  // with SSF=ON.
  list(online(0, "US"), u"SF=ann&SSF=ON&GoButton=Go"_s);
  // The employee form's box follows the session's search state.
  const auto ssf = elements(page(), u"INPUT"_s, u"name"_s, u"SSF"_s);
  ASSERT_EQ(ssf.size(), 1u);
  EXPECT_TRUE(ssf.front().hasAttribute(u"checked"_s));
}

// The role, qualification and handbook searches call their collections' Search by name.
TEST_F(Families, RoleQualificationAndHandbookSearchesAnswer) {
  // Part of the name in lower case is enough: "pil" finds Pilot and leaves Steward out. The next
  // search shows the other direction, with "FLY" finding Flying.
  list(online(401, "RS"), u"SF=pil&GoButton=Go"_s);
  auto hits = rows();
  ASSERT_EQ(hits.size(), 1u) << workspace();
  EXPECT_TRUE(hits[0].contains(u"Pilot"_s)) << workspace();
  list(online(501, "QS"), u"SF=FLY&SSF=ON&GoButton=Go"_s);
  hits = rows();
  ASSERT_EQ(hits.size(), 1u) << workspace();
  EXPECT_TRUE(hits[0].contains(u"Flying"_s)) << workspace();
  // A handbook's search answers too (its document is no valid copy of the handbook's, so it
  // finds nothing).
  list(online(901, "HS"), u"SF=zulu&GoButton=Go"_s);
  EXPECT_TRUE(last_.body.contains(u"Sorry, no handbook documents matched the search criteria"_s)) << workspace();
  // An empty result alone could also come from a search that failed, so the failure text must be
  // absent as well. The last search below is checked in the same way.
  EXPECT_FALSE(last_.body.contains(u"could not be shown"_s)) << workspace();
  list(online(401, "RS"), u"SF=nobody&GoButton=Go"_s);
  EXPECT_TRUE(rows().empty()) << workspace();
  EXPECT_FALSE(last_.body.contains(u"could not be shown"_s)) << workspace();
}

}  // namespace
