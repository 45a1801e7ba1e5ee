// The object lists of the viewer: the report cells, and the list frame with the document lists
// built by TOVMain in-process over a fixture installation on both engines, read through the
// HTML parser.
#include <gtest/gtest.h>

#include <QDir>

#include "Source/Web/host/request.h"
#include "Source/Web/host/response.h"
#include "Source/Web/host/site.h"
#include "Source/Web/host/values.h"
#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/objects/objectlist.h"
#include "Source/Web/viewer/reports.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/ado/connection.h"
#include "platform/com/session.h"
#include "platform/schema/installation.h"
#include "platform/security/password.h"

using namespace TOVViewer;
using namespace Qt::StringLiterals;
using fixture::Engine;
using web::Html;

namespace {

std::shared_ptr<html::Document> parse(const Html& h) {
  return html::Document::load(QStringLiteral("<html><body><table><tr>") + h.toString() +
                              QStringLiteral("</tr></table></body></html>"));
}

// The sorted column shows its icon and asks for the other direction; other columns ask for
// themselves ascending; a column that is not sortable has no link and no sort hint.
TEST(ReportCells, SortHeaderCellLinksTheNextOrder) {
  struct Case {
    const char* current;
    bool asc;
    const char* column;
    bool sortable;
    const char* href;  // null: no link
    const char* icon;  // null: no sort icon
  } cases[] = {
      {"Name", true, "Name", true, "base&SC=-Name", "resources/SortAsc.ico"},
      {"Name", false, "Name", true, "base&SC=Name", "resources/SortDesc.ico"},
      {"Name", true, "Id", true, "base&SC=Id", nullptr},
      {"Name", true, "name", true, "base&SC=name", nullptr},  // exact case only
      {"Name", true, "DescriptionText", false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.column);
    const auto doc = parse(Reports::gfuncSortHeaderCell(QString::fromLatin1(c.current), c.asc, QString::fromLatin1(c.column),
                                                        5000, QStringLiteral("Caption"), {}, QStringLiteral("base"),
                                                        c.sortable));
    const auto links = webtest::elements(doc, QStringLiteral("A"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().textContent(), u"Caption");
    EXPECT_EQ(links.front().hasAttribute(QStringLiteral("href")), c.href != nullptr);
    if (c.href) EXPECT_EQ(links.front().getAttribute(QStringLiteral("href")), QString::fromLatin1(c.href));
    EXPECT_EQ(links.front().getAttribute(QStringLiteral("title")),
              c.sortable ? QStringLiteral("Caption (click to sort)") : QStringLiteral("Caption"));
    const auto images = webtest::elements(doc, QStringLiteral("IMG"));
    ASSERT_EQ(images.size(), c.icon ? 1u : 0u);
    if (c.icon) EXPECT_EQ(images.front().getAttribute(QStringLiteral("src")), QString::fromLatin1(c.icon));
  }
}

// The file icon by type (extension compared exactly), the new-window rules, and the link that
// stays the given one whatever the file text holds.
TEST(ReportCells, DocumentIconCellPicksTheIconAndTheWindow) {
  struct Case {
    const char* file;
    bool newWindow, htmlNewWindow, registration;
    const char* icon;  // null: an empty cell
    bool blank;
  } cases[] = {
      {"manual.pdf", false, true, false, "pdf.ico", false},
      {"manual.PDF", false, false, false, "unknown.ico", false},
      {"README", false, false, false, "unknown.ico", false},
      {"notes.docx", false, false, false, "word.ico", false},
      {"page.htm", false, true, false, "html.ico", true},
      {"page.html", false, false, false, "html.ico", false},
      {"manual.pdf", true, false, false, "pdf.ico", true},
      {"http://example.com/a.pdf", false, false, false, "hyperlink.ico", false},
      {"form.htm", false, true, true, "registration.ico", true},
      {"", true, true, false, nullptr, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const auto doc = parse(Reports::gfuncDocumentIconCell(QString::fromLatin1(c.file), QStringLiteral("default.asp?WCI=Online&WCE=7&WP=DA"),
                                                          QStringLiteral("Open \"it\""), QStringLiteral("Standard"),
                                                          c.newWindow, c.htmlNewWindow, c.registration));
    const auto links = webtest::elements(doc, QStringLiteral("A"));
    ASSERT_EQ(links.size(), c.icon ? 1u : 0u);
    if (!c.icon) continue;
    EXPECT_EQ(links.front().getAttribute(QStringLiteral("href")), u"default.asp?WCI=Online&WCE=7&WP=DA");
    EXPECT_EQ(links.front().getAttribute(QStringLiteral("target")), c.blank ? QStringLiteral("_blank") : QString());
    const html::Node img = webtest::elements(doc, QStringLiteral("IMG")).front();
    EXPECT_EQ(img.getAttribute(QStringLiteral("src")), QStringLiteral("resources/") + QLatin1String(c.icon));
    EXPECT_EQ(img.getAttribute(QStringLiteral("alt")), u"Open \"it\"");
  }
}

// Texts are cut after 100 (short) and 500 (long) characters; format codes wrap them; every
// value is text; a mail cell links a mail address only.
TEST(ReportCells, TextCellsCutFormatAndEscape) {
  const auto text = [](const Html& cell) { return parse(cell)->body().textContent(); };
  EXPECT_EQ(text(Reports::gfuncShortTextCell(QString(100, u'a'), {}, 0)), QString(100, u'a'));
  EXPECT_EQ(text(Reports::gfuncShortTextCell(QString(101, u'a'), {}, 0)), QString(100, u'a') + u"..."_s);
  EXPECT_EQ(text(Reports::gfuncLongTextSpanCell(QString(500, u'b'), {}, 2, 0)), QString(500, u'b'));
  EXPECT_EQ(text(Reports::gfuncLongTextSpanCell(QString(501, u'b'), {}, 2, 0)), QString(500, u'b') + u"..."_s);
  struct Format {
    int code;
    const char* tag;
  } formats[] = {{0, nullptr}, {1, "B"}, {2, "I"}, {3, "U"}, {4, nullptr}};
  for (const Format& f : formats) {
    const auto doc = parse(Reports::gfuncCell(QStringLiteral("<i>x</i>"), QStringLiteral("Odd"), f.code, false));
    EXPECT_EQ(doc->body().textContent(), u"<i>x</i>") << f.code;
    for (const char* tag : {"B", "I", "U"})
      EXPECT_EQ(webtest::elements(doc, QString::fromLatin1(tag)).size(), f.tag && !strcmp(tag, f.tag) ? 1u : 0u) << f.code << tag;
  }
  EXPECT_TRUE(Reports::gfuncCell(com::Null(), QStringLiteral("Odd"), 1, false).toString().contains(u"<b></b>"));
  for (const char* address : {"a.b@example.com"}) {
    const auto links = webtest::elements(parse(Reports::gfuncMailCell(QString::fromLatin1(address), QStringLiteral("Odd"))), QStringLiteral("A"));
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().getAttribute(QStringLiteral("href")), QStringLiteral("mailto:") + QLatin1String(address));
  }
  for (const char* notAddress : {"", "nobody", "x@y.z?subject=hi\"><script>", "a@b@c.d", "javascript:alert(1)//@x.y"})
    EXPECT_TRUE(webtest::elements(parse(Reports::gfuncMailCell(QString::fromLatin1(notAddress), QStringLiteral("Odd"))), QStringLiteral("A")).empty())
        << notAddress;
}

// "Yes" links when a link is given, "No" only when asked to.
TEST(ReportCells, YesNoCellLinksYesAndOptionallyNo) {
  const QString link = QStringLiteral("default.asp?WCI=Online&WCE=3&WP=DC");
  struct Case {
    bool value, linkNo;
    const char* text;
    bool linked;
  } cases[] = {{true, false, "Yes", true}, {false, false, "No", false}, {false, true, "No", true}, {true, true, "Yes", true}};
  for (const Case& c : cases) {
    const auto doc = parse(Reports::gfuncYesNoCell(c.value, 5000, QStringLiteral("Odd"), link, QStringLiteral("tip"), c.linkNo, 0));
    EXPECT_EQ(doc->body().textContent(), QLatin1String(c.text));
    EXPECT_EQ(webtest::elements(doc, QStringLiteral("A")).size(), c.linked ? 1u : 0u) << c.text << c.linkNo;
  }
  EXPECT_TRUE(webtest::elements(parse(Reports::gfuncYesNoCell(true, 5000, {}, {}, {}, true, 0)), QStringLiteral("A")).empty());
}

// A reader in the user group 2 with level 1 on the valid and handbook documents, over the data
// database on the engine under test: the root folder Documents holds the folders Open and
// Secret, and the group has level 0 on Secret.
class Lists : public ::testing::TestWithParam<Engine> {
 protected:
  void SetUp() override {
    data_ = inst_.dataConnectionString();
    if (GetParam() == Engine::PostgreSQL) {
      pg_ = std::make_unique<fixture::Database>(Engine::PostgreSQL);
      if (!pg_->available()) return;
      schema::createDatabase(schema::Kind::Data, pg_->connectionString());
      data_ = pg_->connectionString();
    }
    ado::Connection c(data_);
    user_ = c.ExecuteScalar(u"SELECT MAX(SeqNumber) FROM TOVUser"_s).toInt() + 1;
    c.Execute(u"INSERT INTO TOVUser (SeqNumber, Folder, Id, Name, PassWord, EmployeeOrNot) VALUES (?, 1, 'reader', "
              u"'Reader', ?, 1)"_s,
              {user_, security::hashPassword(u"secret1"_s)});
    c.Execute(u"INSERT INTO TOVUserGroupUser (Folder, TOVUser) VALUES (2, ?)"_s, {user_});
    open_ = folder(c, u"Open"_s, 1);
    secret_ = folder(c, u"Secret"_s, 1);
    for (const auto& [module, object, level] :
         std::vector<std::tuple<int, int, int>>{{21, 0, 1}, {22, 0, 1}, {21, secret_, 0}})
      c.Execute(u"INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, ?, ?, ?)"_s,
                {object, module, level});
    app_.set(u"ConnectionString"_s, schema::systemConnectionString(inst_.prefix(), schema::Kind::Appl));
    app_.set(u"ApplicationsConnectionString"_s, inst_.applicationsConnectionString());
    app_.set(u"DatabasesConnectionString"_s, schema::systemConnectionString(inst_.prefix(), schema::Kind::Databases));
    for (const char* name : {"ShowHandbooks", "ShowDocuments", "ShowRegistrations"}) app_.set(QString::fromLatin1(name), true);
    state_.set(u"ConnectionString"_s, data_);
    state_.set(u"UserNo"_s, user_);
    state_.set(u"UserId"_s, u"reader"_s);
    state_.set(u"UserName"_s, u"Reader"_s);
    state_.set(u"LanguageId"_s, 5000);
    state_.set(u"DatabaseName"_s, u"Standard"_s);
    state_.set(u"Location"_s, inst_.prefix() + u"/data/Standard"_s);
    state_.set(u"Online"_s, true);
  }

  bool ready() const { return GetParam() == Engine::SQLite || (pg_ && pg_->available()); }

  int folder(ado::Connection& c, const QString& name, int parent) {
    return c.ExecuteScalar(u"INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) "
                           u"VALUES (?, ?, 0, 0, 1) RETURNING SeqNumber"_s,
                           {parent, name}).toInt();
  }

  // A valid document of the folder, approved and valid since a day; read by the reader when asked.
  int document(int folder, const QString& id, const QString& name, bool read = false, const QString& file = {}) {
    ado::Connection c(data_);
    const QDateTime since = QDateTime::currentDateTime().addDays(-1);
    const int seq = c.ExecuteScalar(u"INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, "
                                    u"DocumentType, Master, Modified, Created, Approved, ValidFrom, DocumentFile, "
                                    u"DescriptionText) VALUES (?, ?, ?, 1, 1, 2, 0, 0, 0, ?, ?, ?, ?, ?, ?) "
                                    u"RETURNING SeqNumber"_s,
                                    {folder, id, name, since, since, since, since, file.isEmpty() ? QVariant() : QVariant(file),
                                     u"About "_s + name})
                        .toInt();
    c.Execute(u"UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"_s, {seq, seq});
    if (read)
      c.Execute(u"INSERT INTO TOVDocumentUser (Document, TOVUser, ReadDate) VALUES (?, ?, ?)"_s,
                {seq, user_, QDateTime::currentDateTime()});
    return seq;
  }

  // The workspace of the list page `page` of `seq`, with the session's sort column `sort`.
  Html list(const QString& page, const QString& seq, const QString& sort = {}) {
    state_.setPassing(u"SortColumn"_s, sort);
    main_.reset();
    ctx_.reset();
    store_.replace(std::make_shared<const web::Application>(app_));
    com::LogonValues v;
    v.connectionString = data_;
    v.applConnectionString = app_.text(u"ConnectionString"_s);
    v.applicationsConnectionString = inst_.applicationsConnectionString();
    v.databasesConnectionString = app_.text(u"DatabasesConnectionString"_s);
    v.currentUserNumber = user_;
    v.languageId = 5000;
    v.viewer = true;
    com_.setAll(v);
    ctx_ = std::make_unique<web::Context>(request_, response_, state_, com_, site_, settings_, store_, control_);
    main_ = std::make_unique<TOVMain>(*ctx_);
    main_->msSeqNumber = seq;
    main_->msWebPage = page;
    return ObjectListFrame(*main_).ListObjects();
  }

  static std::shared_ptr<html::Document> page(const Html& h) {
    return html::Document::load(u"<html><body>"_s + h.toString() + u"</body></html>"_s);
  }
  // The data rows of the report: the cells of each row that carry a row class.
  static std::vector<std::vector<html::Node>> rows(const std::shared_ptr<html::Document>& doc) {
    std::vector<std::vector<html::Node>> out;
    for (const html::Node& tr : webtest::elements(doc, u"TR"_s)) {
      std::vector<html::Node> cells;
      for (const html::Node& td : tr.children())
        if (td.nodeName() == u"TD"_s) cells.push_back(td);
      if (cells.size() > 2 && (cells[1].getAttribute(u"class"_s) == u"Odd"_s || cells[1].getAttribute(u"class"_s) == u"even"_s))
        out.push_back(cells);
    }
    return out;
  }
  // The one neutral paragraph of a folder or object that is not there or may not be read.
  static bool refused(const Html& h) {
    const auto doc = page(h);
    return webtest::paragraphs({200, h.toString(), {}, {}}, u"information"_s) ==
               QStringList{u"The record does not exist, or you do not have access to it."_s} &&
           webtest::elements(doc, u"H1"_s).empty() && rows(doc).empty();
  }
  // The Name column of each data row, in order.
  static QStringList names(const Html& h) {
    QStringList out;
    for (const auto& r : rows(page(h))) out << r[2].textContent();
    return out;
  }

  webtest::Installation inst_;
  std::unique_ptr<fixture::Database> pg_;
  QString data_;
  int user_ = 0, open_ = 0, secret_ = 0;
  web::Application app_;
  web::SessionState state_;
  web::Request request_;
  web::Response response_;
  com::Session com_;
  web::Site site_{QDir::tempPath()};
  web::SiteSettings settings_;
  web::ApplicationStore store_;
  webtest::NoSession control_;
  std::unique_ptr<web::Context> ctx_;
  std::unique_ptr<TOVMain> main_;
};

// The sort column comes only from the list's sortable headers, with the default for anything
// else; the rows come in that order on both engines, letter case aside.
TEST_P(Lists, SortsByAWhitelistedColumnOnly) {
  if (!ready()) return;
  document(open_, u"C-1"_s, u"Alpha"_s);
  document(open_, u"A-1"_s, u"beta"_s);
  document(open_, u"B-1"_s, u"gamma"_s);
  const QStringList ascending{u"Alpha"_s, u"beta"_s, u"gamma"_s};
  const QStringList descending{u"gamma"_s, u"beta"_s, u"Alpha"_s};
  struct Case {
    QString sort;
    QStringList order;
    bool asc;
  } cases[] = {
      {u"-Name"_s, descending, false},
      {u"Name"_s, ascending, true},
      {u""_s, ascending, true},
      {u"-id"_s, {u"Alpha"_s, u"gamma"_s, u"beta"_s}, false},  // a header's column in any case
      {u"DescriptionText"_s, ascending, true},                // a column of the rows, not sortable here
      {u"Nonexistent"_s, ascending, true},
      {u"-Nonexistent"_s, descending, false},
      {u"Name;DROP TABLE TOVDocument"_s, ascending, true},
      {u"Name desc, Id"_s, ascending, true},
      {QString(2000, u'N'), ascending, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.sort.left(40).toStdString());
    const Html h = list(u"DL"_s, QString::number(open_), c.sort);
    EXPECT_EQ(names(h), c.order);
    EXPECT_EQ(state_.flag(u"SortAsc"_s), c.asc);
  }
  EXPECT_EQ(ado::Connection(data_).ExecuteScalar(u"SELECT COUNT(*) FROM TOVDocument"_s).toInt(), 3);
}

// Rows alternate "Odd" and "even"; a document the reader has not read is bold, a read one not.
TEST_P(Lists, ReadableFolderShowsItsRowsUnreadInBold) {
  if (!ready()) return;
  document(open_, u"D-1"_s, u"Alpha"_s, true, u"manual.pdf"_s);
  const int unread = document(open_, u"D-2"_s, u"Beta"_s);
  const auto doc = page(list(u"DL"_s, QString::number(open_)));
  EXPECT_EQ(webtest::elements(doc, u"H1"_s).front().textContent(), u"Open");
  const auto r = rows(doc);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][1].getAttribute(u"class"_s), u"Odd");
  EXPECT_EQ(r[1][1].getAttribute(u"class"_s), u"even");
  EXPECT_TRUE(webtest::elements(page(Html::trusted(r[0][2].outerHtml())), u"B"_s).empty());
  EXPECT_EQ(webtest::elements(page(Html::trusted(r[1][2].outerHtml())), u"B"_s).size(), 1u);
  // The file icon opens the document by its number, never by a path; an empty file has none.
  const auto fileLinks = webtest::elements(page(Html::trusted(r[0][0].outerHtml())), u"A"_s);
  ASSERT_EQ(fileLinks.size(), 1u);
  EXPECT_EQ(fileLinks.front().getAttribute(u"href"_s),
            u"default.asp?WCI=Online&WCE=%1&WP=DA"_s.arg(unread - 1));
  EXPECT_TRUE(webtest::elements(page(Html::trusted(r[1][0].outerHtml())), u"A"_s).empty());
  // No comments: "No" links to the new comment; no references: a plain "No".
  EXPECT_EQ(webtest::elements(page(Html::trusted(r[1][6].outerHtml())), u"A"_s).front().getAttribute(u"href"_s),
            u"default.asp?WCI=Online&WCE=%1&WP=NDC"_s.arg(unread));
  EXPECT_TRUE(webtest::elements(page(Html::trusted(r[1][7].outerHtml())), u"A"_s).empty());
  // The favourites action is a form that posts with the session's token.
  const auto forms = webtest::elements(page(Html::trusted(r[1].back().outerHtml())), u"FORM"_s);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms.front().getAttribute(u"method"_s), u"post");
}

// A folder the reader may not read shows as much as one that is not there: its list, its
// search and a sub-list of its document give the one neutral paragraph.
TEST_P(Lists, UnreadableFolderGivesTheNeutralParagraph) {
  if (!ready()) return;
  const int hidden = document(secret_, u"S-1"_s, u"Secret plan"_s);
  ado::Connection c(data_);
  document(folder(c, u"Inside"_s, secret_), u"S-2"_s, u"Inner plan"_s);  // below the secret folder
  const int open = document(open_, u"O-1"_s, u"Open plan"_s);
  const int draft = document(open_, u"R-1"_s, u"Draft plan"_s);
  c.Execute(u"UPDATE TOVDocument SET Stage = 1, Approved = NULL, ValidFrom = NULL WHERE SeqNumber = ?"_s, {draft});
  EXPECT_TRUE(refused(list(u"DL"_s, QString::number(secret_))));
  state_.set(u"SF"_s, u"plan"_s);
  EXPECT_TRUE(refused(list(u"DS"_s, QString::number(secret_))));
  for (const char* sub : {"DR", "DC", "DAP"}) EXPECT_TRUE(refused(list(QString::fromLatin1(sub), QString::number(hidden)))) << sub;
  EXPECT_TRUE(refused(list(u"DR"_s, QString::number(draft)))) << "a draft has no valid sub-lists";
  // The open document's references: its titles, the empty text and the Back link to a viewer page.
  state_.setPassing(u"PreviousURL"_s, u"/default.asp?WCI=Online&WCE=3&WP=DL"_s);
  const auto refs = page(list(u"DR"_s, QString::number(open)));
  EXPECT_EQ(webtest::elements(refs, u"H3"_s).front().textContent(), u"For document: O-1 - Open plan");
  EXPECT_TRUE(refs->body().textContent().contains(u"This document has no references to other valid documents"_s));
  const auto back = webtest::elements(refs, u"A"_s);
  ASSERT_EQ(back.size(), 1u);
  EXPECT_EQ(back.front().textContent(), u"Back");
  EXPECT_EQ(back.front().getAttribute(u"href"_s), u"/default.asp?WCI=Online&WCE=3&WP=DL");
  state_.setPassing(u"PreviousURL"_s, u"javascript:alert(1)"_s);
  EXPECT_EQ(webtest::elements(page(list(u"DR"_s, QString::number(open))), u"A"_s).front().getAttribute(u"href"_s),
            u"default.asp");
  // A registration folder is no folder of the valid documents; a missing folder is nothing.
  EXPECT_TRUE(refused(list(u"DL"_s, u"2"_s)));
  EXPECT_TRUE(refused(list(u"DL"_s, u"99999"_s)));
  EXPECT_TRUE(list(u"DL"_s, QString()).isEmpty()) << "no record number, no list";
  // The search of the top level finds the open document only.
  state_.set(u"SF"_s, u"plan"_s);
  state_.set(u"SSF"_s, true);
  EXPECT_EQ(names(list(u"DS"_s, u"0"_s)), QStringList{u"Open plan"_s}) << "nothing of the secret folder or below it, no draft";
}

// Names and descriptions are text: markup in them shows as written and runs nothing.
TEST_P(Lists, MarkupInAStoredNameShowsAsText) {
  if (!ready()) return;
  const QString markup = u"<img src=x onerror=alert(1)>"_s;
  const QString id = u"<b>'x\"&</b>"_s;
  document(open_, id, markup);
  const auto doc = page(list(u"DL"_s, QString::number(open_)));
  for (const html::Node& img : webtest::elements(doc, u"IMG"_s)) EXPECT_NE(img.getAttribute(u"src"_s), u"x");
  const auto r = rows(doc);
  ASSERT_EQ(r.size(), 1u);
  EXPECT_EQ(r[0][1].textContent(), id);
  EXPECT_EQ(r[0][2].textContent(), markup);
  EXPECT_EQ(r[0][8].textContent(), u"About "_s + markup);
}

// A search needs a search text; other lists end the search; the Folder column comes with a
// search of subfolders; the count of the subheading counts the rows shown.
TEST_P(Lists, SearchStateAndSubheadingCount) {
  if (!ready()) return;
  document(open_, u"P-1"_s, u"Plan one"_s);
  document(open_, u"P-2"_s, u"Plan two"_s);
  const int form = document(open_, u"F-1"_s, u"Plan form"_s);
  ado::Connection(data_).Execute(u"UPDATE TOVDocument SET DocumentType = 1 WHERE SeqNumber = ?"_s, {form});
  app_.set(u"ShowRegistrations"_s, false);

  const Html none = list(u"DS"_s, u"0"_s);
  EXPECT_EQ(webtest::paragraphs({200, none.toString(), {}, {}}, u"error"_s), QStringList{u"No search string"_s});
  EXPECT_TRUE(webtest::elements(page(none), u"H1"_s).empty());

  state_.set(u"SF"_s, u"Plan"_s);
  state_.set(u"SSF"_s, true);
  const auto doc = page(list(u"DS"_s, u"0"_s));
  EXPECT_EQ(webtest::elements(doc, u"H3"_s).front().textContent(),
            u"The following 2 documents matched your search criteria");
  const auto r = rows(doc);
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(r[0][8].textContent(), u"Open") << "the Folder column";

  EXPECT_TRUE(refused(list(u"DL"_s, QString::number(secret_)))) << "even a refused list ends the search";
  EXPECT_TRUE(state_.text(u"SF"_s).isEmpty());
  EXPECT_FALSE(state_.flag(u"SSF"_s));
}

// The favourites: the reader's own, of readable folders only, in normal type with their
// folder, each with the form that removes it; a search text is a value, never SQL or markup.
TEST_P(Lists, FavoritesAndSearchTextAsAValue) {
  if (!ready()) return;
  const int open = document(open_, u"O-1"_s, u"Open plan"_s);
  const int hidden = document(secret_, u"S-1"_s, u"Secret plan"_s);
  ado::Connection c(data_);
  for (const int d : {open, hidden}) c.Execute(u"INSERT INTO TOVMyFavorites (Document, TOVUser) VALUES (?, ?)"_s, {d, user_});
  const auto doc = page(list(u"MF"_s, u"0"_s));
  EXPECT_EQ(webtest::elements(doc, u"H1"_s).front().textContent(), u"My favorites");
  const auto r = rows(doc);
  ASSERT_EQ(r.size(), 1u) << "the favourite of the secret folder is left out";
  EXPECT_EQ(r[0][2].textContent(), u"Open plan");
  EXPECT_TRUE(webtest::elements(page(Html::trusted(r[0][2].outerHtml())), u"B"_s).empty()) << "favourites are never bold";
  EXPECT_EQ(r[0][8].textContent(), u"Open") << "the Folder column";
  const auto remove = webtest::elements(page(Html::trusted(r[0].back().outerHtml())), u"FORM"_s);
  ASSERT_EQ(remove.size(), 1u);
  EXPECT_EQ(remove.front().getAttribute(u"action"_s), u"default.asp?WCI=Online&WCE=%1&WP=RFF"_s.arg(open));

  for (const QString& text : {u"plan' OR '1'='1"_s, u"<b>plan</b>"_s, u"%' --"_s}) {
    state_.set(u"SF"_s, text);
    const Html h = list(u"DS"_s, QString::number(open_));
    EXPECT_TRUE(rows(page(h)).empty()) << qPrintable(text);
    EXPECT_TRUE(h.toString().contains(u"Sorry, no documents matched the search criteria"_s)) << qPrintable(text);
  }
  EXPECT_EQ(c.ExecuteScalar(u"SELECT COUNT(*) FROM TOVDocument"_s).toInt(), 2);
}

// The top level of a module has the family's heading and no subheading; the handbooks add
// their explanation with the registration icon in place of each "%".
TEST_P(Lists, TopLevelTitles) {
  if (!ready()) return;
  const auto handbooks = page(list(u"HL"_s, u"0"_s));
  EXPECT_EQ(webtest::elements(handbooks, u"H1"_s).front().textContent(), u"Handbooks");
  const html::Node h3 = webtest::elements(handbooks, u"H3"_s).front();
  EXPECT_TRUE(h3.textContent().isEmpty());
  const QString extra = h3.parentNode().textContent();
  EXPECT_TRUE(extra.contains(u"Registration forms are shown with . To create"_s)) << qPrintable(extra);
  int icons = 0;
  for (const html::Node& img : webtest::elements(handbooks, u"IMG"_s)) icons += img.getAttribute(u"src"_s) == u"resources/registration.ico";
  EXPECT_EQ(icons, 2);
  EXPECT_EQ(webtest::elements(page(list(u"DL"_s, u"0"_s)), u"H1"_s).front().textContent(), u"Top level documents");
}

// Failures end in a neutral paragraph with the error's description; nothing else of the list.
TEST_P(Lists, FailuresShowANeutralErrorParagraph) {
  if (!ready()) return;
  for (const QString& page : {u"XYZ"_s, u"DL"_s}) {
    if (page == u"DL"_s) request_.query.add(u"OBJVW"_s, u"99999"_s);
    const Html h = list(page, QString::number(open_));
    const QStringList errors = webtest::paragraphs({200, h.toString(), {}, {}}, u"error"_s);
    ASSERT_EQ(errors.size(), 1) << qPrintable(page);
    EXPECT_TRUE(errors.front().startsWith(u"The list could not be shown. ("_s)) << qPrintable(errors.front());
    EXPECT_FALSE(h.toString().contains(u"Indexing"_s));
    EXPECT_FALSE(h.toString().contains(u"<h1>"_s));
  }
}

}  // namespace

SORVANI_INSTANTIATE_ENGINES(Lists);
