// The news list and the detail pages over HTTP: tovweb over a fixture installation in which a
// reader may read some folders of every module and not others; the pages are read through the
// HTML parser. The news rows' builder is tested on a recordset of its own.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QRegularExpression>
#include <QUrl>

#include "Source/Web/tests/webtest.h"
#include "Source/Web/viewer/lists.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"

using namespace webtest;
using namespace Qt::StringLiterals;

namespace {

// Refused and absent records share this one sentence, so a reader cannot tell from the page
// whether a hidden record exists. neutral() compares the whole text.
const QString kNeutral = u"The record does not exist, or you do not have access to it."_s;
// Parts that must go are mixed with parts that must stay: the bold text and the https link
// survive, but that link's own onclick does not. Each piece of script calls alert with a number of
// its own, so one search of a page for "alert(" covers all four.
const QString kEvil = u"<p>Safe <b>bold</b></p><script>alert(1)</script><img src=\"x\" onerror=\"alert(2)\">"
                      u"<a href=\"javascript:alert(3)\">link</a><a href=\"https://example.org/\" onclick=\"alert(4)\">site</a>"_s;

// ------------------------------------------------------------ the news rows

ado::Recordset newsRow(const QDateTime& modified, const QString& text, int folder, const QString& headline) {
  // The recordset is built by hand without a connection: the fields are appended first, then it is
  // opened and given its one row. MoveFirst leaves the cursor on that row, because the test holds
  // the result const and hands it on as it stands.
  ado::Recordset rs;
  rs.Fields().Append(u"SeqNumber"_s, ado::adInteger);
  rs.Fields().Append(u"Folder"_s, ado::adInteger);
  rs.Fields().Append(u"FolderName"_s, ado::adVarWChar, 100);
  rs.Fields().Append(u"HeadLine"_s, ado::adVarWChar, 255);
  rs.Fields().Append(u"DescriptionText"_s, ado::adLongVarWChar);
  rs.Fields().Append(u"Modified"_s, ado::adDate);
  rs.Open();
  rs.AddNew();
  rs.setValue(u"SeqNumber"_s, 17);
  rs.setValue(u"Folder"_s, folder);
  rs.setValue(u"FolderName"_s, u"Procedures"_s);
  rs.setValue(u"HeadLine"_s, headline);
  rs.setValue(u"DescriptionText"_s, text);
  rs.setValue(u"Modified"_s, modified);
  rs.Update();
  rs.MoveFirst();
  return rs;
}

// The new mark by whole days, the text cut after 250 characters, the info line with and
// without a folder, the status text without quotes, the colours of read and unread items.
TEST(NewsRows, NewMarkTextInfoAndColours) {
  const QDateTime now = com::now();
  // An item is new while its age in days is below the limit. With a limit of 14, 13 days is new
  // and 14 is not; with a limit of 0 even an item of today (0 < 0 fails) gets no mark.
  struct Case {
    int daysAgo;
    int days;
    int length;
    int folder;
    bool read;
    bool isNew;
    int shownLength;
  } cases[] = {
      {0, 14, 250, 3, false, true, 250},  {13, 14, 251, 3, true, true, 250},
      {14, 14, 10, 0, false, false, 10},  {0, 0, 0, 0, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.daysAgo);
    // Noon of the day: the count is of day boundaries, whatever the hour.
    const QDateTime modified(now.date().addDays(-c.daysAgo), QTime(c.daysAgo == 13 ? 0 : 12, 0));
    // The 13-day case has its moment at midnight, so almost 14 times 24 hours may have passed and
    // it must still count as 13 days. The headline holds both kinds of quotes and angle brackets,
    // which the title and the link text treat differently.
    const ado::Recordset rs = newsRow(modified, QString(c.length, u'x'), c.folder, u"Say \"hello\" it's <new>"_s);
    // A table row on its own is not valid body content in HTML, so it gets a table around it
    // before it is parsed.
    const auto doc = html::Document::load(u"<html><body><table>"_s +
                                          TOVViewer::Lists::gfuncNewsRow(rs, u"article.gif"_s, u"default.asp?WCI=Online&WCE=17&WP=ND"_s,
                                                                         u"dd-mm-yyyy"_s, std::int16_t(c.days), c.read)
                                              .toString() +
                                          u"</table></body></html>"_s);
    const auto links = elements(doc, u"A"_s);
    // The assertion stops the test here when the link is missing; the lines below take front() of
    // the list.
    ASSERT_EQ(links.size(), 1u);
    EXPECT_EQ(links.front().textContent(), u"Say \"hello\" it's <new>");
    // Both kinds of quotes are dropped from the title, while the angle brackets come back from the
    // parser as plain characters.
    EXPECT_EQ(links.front().getAttribute(u"title"_s), u"Say hello its <new>");
    // An unread link carries no colour of its own. A null QString equals an empty one, so an
    // absent and an empty style both pass.
    EXPECT_EQ(links.front().getAttribute(u"style"_s), c.read ? u"color:black"_s : QString());
    const QString small = elements(doc, u"SMALL"_s).front().textContent();
    const QString date = modified.toString(u"dd-MM-yyyy"_s);
    // The folder's number decides, not its name: the row with folder 0 still has "Procedures" in
    // FolderName, and the name must not show.
    EXPECT_EQ(small, c.folder ? u" - Procedures, (#17 - "_s + date + u')' : u" (#17 - "_s + date + u')');
    // The whole address is compared, so the article's own picture is not counted as a mark.
    int marks = 0;
    for (const html::Node& img : elements(doc, u"IMG"_s)) marks += img.getAttribute(u"src"_s) == u"resources/newarticleicon.gif";
    EXPECT_EQ(marks, c.isNew ? 1 : 0);
    const html::Node font = elements(doc, u"FONT"_s).front();
    EXPECT_EQ(font.getAttribute(u"style"_s), c.read ? u"color:black"_s : u"color:blue"_s);
    const QString shown = font.textContent();
    // The limit includes the dots: 251 characters become 247 and "...", 250 in all, while a text
    // of exactly 250 stays whole.
    EXPECT_EQ(shown.size(), c.length > 250 ? 250 : c.length);
    if (c.length > 250) EXPECT_TRUE(shown.endsWith(u"xxx..."_s));
  }
}

// ------------------------------------------------------------ the installation

// Record numbers of the fixture's objects: `open` the reader may read, `shut` not.
struct Objects {
  // The numbers stay 0 until fill() has inserted the rows. The first two employees differ by
  // folder, one readable and one hidden; the last is readable but has a picture of no bytes.
  int reader = 0, anna = 0, hilda = 0, blank = 0;
  int newsFolder = 0, board = 0, publicFolder = 0;
  // The index is the age in days counted from the newest item. Items 1 and 3 are in the other
  // language and item 2 is already read by the reader.
  std::vector<int> news;  // the twelve items of the top level, newest first
  // Runs parallel to news: modified[5] is the moment of news[5], which the "more" link of the
  // first page must carry.
  std::vector<QDateTime> modified;  // their moments
  // The first lies in a refused folder, the second in the folder that visitors see, the third in a
  // readable folder with kEvil as its description.
  int boardItem = 0, publicItem = 0, evilItem = 0;
  // The draft lies in the same readable folder as the open documents, so its refusal must come
  // from its stage and not from the folder's rights.
  int openDoc = 0, otherDoc = 0, shutDoc = 0, draftDoc = 0;
  int openAction = 0, shutAction = 0, openComment = 0, shutComment = 0;
  int role = 0, shutRole = 0, qual = 0, shutQual = 0, word = 0, shutWord = 0, req = 0, shutReq = 0;
};

// Stored as the employees' portrait together with the extension 'png'; the picture handler must
// then answer with the type image/png.
QByteArray png() {
  return QByteArray::fromBase64(
      "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg==");
}

// One installation and one server serve the whole suite, so a read mark left by one test is there
// for the next. The two news tests expect news[0] to be unread and therefore have to run before
// EveryPageAsksTheRightsOfTheObjectsFolder, which opens that item as the reader. A new test that
// opens news items belongs after them, or should use items they do not count.
class Details : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The rows and settings are written before the server is made, so whatever it reads at its
    // start is already the fixture's data.
    inst_ = new Installation;
    o_ = new Objects;
    fill(*inst_, *o_);
    server_ = new Server(*inst_);
  }
  static void TearDownTestSuite() {
    // The server goes first because it was started over the installation, which must still be
    // there while it shuts down.
    delete server_;
    delete o_;
    delete inst_;
  }

  // The new row's number comes back from the same statement, so the SQL must be a single INSERT
  // without a RETURNING clause or a closing semicolon. It works for tables with a SeqNumber column
  // only.
  static int insert(ado::Connection& c, const QString& sql, const QVariantList& values) {
    return c.ExecuteScalar(sql + u" RETURNING SeqNumber"_s, values).toInt();
  }
  // Level 1 lets the reader read and level 0 refuses. Folder 0 sets the rule for a module's top
  // level, which folders without a row of their own follow; a row for one folder overrides it. The
  // arguments come as module, folder, while the bound values start with the folder.
  static void rights(ado::Connection& c, int module, int folder, int level) {
    c.Execute(u"INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, ?, ?, ?)"_s,
              {folder, module, level});
  }
  // Every folder made here is refused to the reader at once; a readable one is inserted directly,
  // without a rights row. The table's name is joined into the SQL because a name cannot be bound
  // as a parameter, so pass constants only.
  static int folder(ado::Connection& c, const QString& table, const QString& name, int module) {
    const int f = insert(c, u"INSERT INTO "_s + table + u" (Folder, Name) VALUES (0, ?)"_s, {name});
    rights(c, module, f, 0);
    return f;
  }

  static void fill(const Installation& inst, Objects& o) {
    // With five items a page the eleven items of the session's language, the welcome item
    // included, fill two pages and leave one for a third. Caching is on so that the item test can
    // show that the menu is built again after a reading.
    ado::Connection(inst.applicationsConnectionString())
        .Execute(u"UPDATE TOVApplication SET NewsPerPage = 5, HTMLFormat = 1, CacheObjects = 1, DaysAsNew = 0"_s);
    o.reader = inst.addUser(u"reader"_s, u"Reader"_s, u"secret1"_s);
    ado::Connection c(inst.dataConnectionString());
    // All seven modules are opened to the reader at the top; the refusing rows further down then
    // take single folders out again.
    for (int module : {27, 21, 2, 5, 11, 8, 14}) rights(c, module, 0, 1);
    const QDateTime now = com::now();
    // An hour back puts the items in the past for a list that starts at the present, and below the
    // installation's welcome item, which the list test expects first.
    const QDateTime base = now.addSecs(-3600);
    const auto item = [&](int f, const QString& headline, int language, const QDateTime& modified,
                          const QString& description = {}) {
      // An empty description is stored as NULL rather than as an empty text. The plain text is
      // always "About " and the headline, by which the list test recognises the fixture's rows.
      // Created and Modified get the same moment.
      return insert(c, u"INSERT INTO TOVNews (Folder, Headline, Description, DescriptionText, Priority, TOVLanguage, "
                       u"Created, CreatedBy, Modified, ModifiedBy) VALUES (?, ?, ?, ?, 0, ?, ?, 'Admin: Admin', ?, "
                       u"'Admin: Admin')"_s,
                    {f, headline, description.isEmpty() ? QVariant() : QVariant(description),
                     u"About "_s + headline, language, modified, modified});
    };
    // Twelve items at the top level, one a day, two of them Danish among the newest.
    for (int i = 0; i < 12; ++i) {
      // The two Danish items sit among the five newest on purpose. If the limit were applied
      // before the language, the first page would hold only the welcome item, News 0 and News 2
      // instead of five.
      const bool danish = i == 1 || i == 3;
      o.modified.push_back(base.addDays(-i));
      // The moment was appended just before, so back() is this item's own and both lists keep the
      // same index.
      o.news.push_back(item(0, danish ? u"Nyhed %1"_s.arg(i) : u"News %1"_s.arg(i), danish ? 0 : 5000, o.modified.back()));
    }
    // One item is read beforehand, which gives the first page one black row between blue ones and
    // makes the unread count ten of eleven.
    c.Execute(u"INSERT INTO TOVNewsUser (TOVNews, TOVUser, ReadDate) VALUES (?, ?, ?)"_s, {o.news[2], o.reader, now});
    // This folder is refused through folder(). The two that follow, Company and Public, are
    // inserted without a rights row and stay readable through the module's rule.
    o.board = folder(c, u"TOVNewsFolder"_s, u"Board"_s, 27);
    o.boardItem = item(o.board, u"Board minutes"_s, 5000, base);
    o.newsFolder = insert(c, u"INSERT INTO TOVNewsFolder (Folder, Name) VALUES (0, 'Company')"_s, {});
    o.evilItem = item(o.newsFolder, u"Evil <b>headline</b>"_s, 5000, base, kEvil);
    o.publicFolder = insert(c, u"INSERT INTO TOVNewsFolder (Folder, Name) VALUES (0, 'Public')"_s, {});
    o.publicItem = item(o.publicFolder, u"Open day"_s, 5000, base);
    // The folder's number exists only after its insert, so the setting that opens it to visitors
    // comes last.
    ado::Connection(inst.applicationsConnectionString())
        .Execute(u"UPDATE TOVApplication SET OfflinePageNewsFolder = ?"_s, {o.publicFolder});

    // Documents below the valid documents' root: Open may be read, Secret not.
    const auto docFolder = [&](const QString& name) {
      return insert(c, u"INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) VALUES (1, ?, 0, 0, 1)"_s,
                    {name});
    };
    const int open = docFolder(u"Open"_s);
    const int shut = docFolder(u"Secret"_s);
    // Only Secret gets a refusing row; Open follows the rule of module 21 and is readable.
    rights(c, 21, shut, 0);
    const QDateTime since = now.addDays(-2);
    const auto document = [&](int f, const QString& id, const QString& name, int stage) {
      // The creator's stamp carries markup and the description is kEvil, so one document serves
      // the escaping and the sanitising checks. The change notes are stored twice, as RTF and as
      // plain text, and the page must show the second.
      const int seq = insert(c, u"INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                                u"Master, Modified, Created, ModifiedBy, CreatedBy, Approved, ValidFrom, Description, "
                                u"DescriptionText, Changes, ChangesText) VALUES (?, ?, ?, 2, 1, ?, 0, 0, 0, ?, ?, "
                                u"'AAR: Anna Aarup', ?, ?, ?, ?, 'Safe bold link', '{\\rtf1 changed}', 'Changed in June')"_s,
                             {f, id, name, stage, since, since, u"x\"><script>steal()</script>: X"_s, since, since, kEvil});
      // A document is its own parent here, and its number is known only after the insert, hence
      // the second statement.
      c.Execute(u"UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"_s, {seq, seq});
      return seq;
    };
    o.openDoc = document(open, u"QM-01"_s, u"Quality manual"_s, 2);
    o.otherDoc = document(open, u"PR-02"_s, u"Purchasing"_s, 2);
    o.shutDoc = document(shut, u"S-01"_s, u"Secret plan"_s, 2);
    // Stage 1 is the only difference in kind from the readable documents, which have stage 2.
    o.draftDoc = document(open, u"D-01"_s, u"Draft plan"_s, 1);
    const auto action = [&](int doc, const QString& text) {
      // The action belongs to one document, and its page must be asked for with that document's
      // number in DOCFAC.
      return insert(c, u"INSERT INTO TOVDocumentAction (Document, Action, ActionDate, ActionResp, DescriptionText, RemindDate) "
                       u"VALUES (?, ?, ?, 1, 'Check the gauges', ?)"_s,
                    {doc, text, now.addDays(7), now.addDays(5)});
    };
    o.openAction = action(o.openDoc, u"Review the manual"_s);
    o.shutAction = action(o.shutDoc, u"Review the plan"_s);
    const auto comment = [&](int doc) {
      // A comment has no folder of its own; whether it may be read follows from the document it
      // belongs to.
      return insert(c, u"INSERT INTO TOVDocumentComment (Document, Comment, CommentPreview, CommentDate, TOVUser) "
                       u"VALUES (?, 'A comment', 'A comment', ?, 1)"_s,
                    {doc, since});
    };
    o.openComment = comment(o.openDoc);
    o.shutComment = comment(o.shutDoc);

    // Employees: Anna in the readable folder with a portrait, Hilda in a hidden one.
    const int hidden = folder(c, u"TOVUserFolder"_s, u"Hidden"_s, 2);
    const auto user = [&](int f, const QString& id, const QString& name, const QVariant& picture, const QString& mail,
                          const QString& web) {
      // The address, phone and plain description hold tags, quotes and angle brackets for every
      // employee, so that any card shows whether they are written out as text.
      return insert(c, u"INSERT INTO TOVUser (Folder, Id, Name, EmployeeOrNot, Email, WebAddress, Address, Phone, HireDate, "
                       u"Picture, PictureExt, DescriptionText) VALUES (?, ?, ?, 1, ?, ?, '<b>Main street</b> 1', "
                       u"'+45 \"70\" <10>', '2021-04-01', ?, 'png', 'Works in <quality>')"_s,
                    {f, id, name, mail, web, picture});
    };
    o.anna = user(1, u"AAR"_s, u"Anna Aarup"_s, png(), u"anna@example.org"_s, u"www.example.org"_s);
    o.hilda = user(hidden, u"HHI"_s, u"Hilda Hidden"_s, png(), u"hilda@example.org"_s, {});
    // QByteArray("") is empty but not null, so the row has a picture value of no bytes and not an
    // absent one. The web address contains "http" without starting with it, which a mere search
    // for the word would let through.
    o.blank = user(1, u"BLA"_s, u"Bo Blank"_s, QByteArray(""), u"bo@x\"><script>"_s, u"javascript:alert('http')"_s);

    // One row goes to the top level, where the module's rule lets it be read, and one into a new
    // refused folder. The folder table's name is derived from the table's: TOVRole gives
    // TOVRoleFolder. Both numbers come back through the reference parameters.
    const auto reference = [&](const QString& table, const QString& name, int module, int& readable, int& refused) {
      const int f = folder(c, table + u"Folder"_s, u"Secret"_s, module);
      // The requirement's insert leaves out DescriptionText. Both variants keep four placeholders,
      // since 'Plain' is a literal, so the same list of values fits either; columns and values
      // must be changed together.
      const QString columns = table == u"TOVRequirement"_s ? u"(Folder, Id, Name, Description)"_s
                                                            : u"(Folder, Id, Name, Description, DescriptionText)"_s;
      const QString values = table == u"TOVRequirement"_s ? u"(?, ?, ?, ?)"_s : u"(?, ?, ?, ?, 'Plain')"_s;
      readable = insert(c, u"INSERT INTO "_s + table + u" "_s + columns + u" VALUES "_s + values, {0, u"R1"_s, name, kEvil});
      refused = insert(c, u"INSERT INTO "_s + table + u" "_s + columns + u" VALUES "_s + values, {f, u"R2"_s, u"Hidden "_s + name, {}});
    };
    reference(u"TOVRole"_s, u"Auditor"_s, 5, o.role, o.shutRole);
    reference(u"TOVQualification"_s, u"Lead auditor"_s, 11, o.qual, o.shutQual);
    reference(u"TOVWordlist"_s, u"Nonconformity"_s, 8, o.word, o.shutWord);
    reference(u"TOVRequirement"_s, u"ISO 9001 7.5"_s, 14, o.req, o.shutReq);
  }

  // The event is percent-encoded, so a stamp with blanks, colons or quotes arrives whole. The
  // parameters are appended as they are, and the caller must encode them, as the date with %20
  // does.
  static Reply page(Visitor& v, const QString& event, const QString& parameters) {
    return v.get(u"/default.asp?WCI=Online&WCE="_s + QString::fromLatin1(QUrl::toPercentEncoding(event)) + parameters);
  }
  // Each call logs on in a session of its own, so a search text kept by one visitor does not reach
  // another. The read marks are in the database and are shared.
  static Visitor reader() {
    Visitor v(server_->port());
    v.logOn(u"reader"_s, u"secret1"_s);
    return v;
  }
  // The list must hold this one paragraph and nothing else, and there must be no heading: a page
  // that refused but still named the object would fail.
  static bool neutral(const Reply& r) { return paragraphs(r, u"information"_s) == QStringList{kNeutral} && heading(r).isEmpty(); }
  // The headlines of the news rows, in order.
  static QStringList headlines(const Reply& r) {
    // A news row is recognised by its link to the item page (WP=ND), which leaves out the links of
    // the menu and the panels.
    QStringList out;
    for (const html::Node& a : elements(r.page(), u"A"_s))
      if (a.getAttribute(u"href"_s).contains(u"WP=ND"_s)) out << a.textContent();
    return out;
  }
  // The text must match in full, and the first match wins. Without a match the node is null, which
  // the checks for an absent link rely on.
  static html::Node link(const Reply& r, const QString& text) {
    for (const html::Node& a : elements(r.page(), u"A"_s))
      if (a.textContent() == text) return a;
    return {};
  }
  // Counts the marks of all users straight from the database, so it is useful only as a difference
  // around a request.
  static int readMarks() {
    return ado::Connection(inst_->dataConnectionString()).ExecuteScalar(u"SELECT COUNT(*) FROM TOVNewsUser"_s).toInt();
  }

  static Installation* inst_;
  static Objects* o_;
  static Server* server_;
};

Installation* Details::inst_ = nullptr;
Objects* Details::o_ = nullptr;
Server* Details::server_ = nullptr;

// ------------------------------------------------------------ the news list

// Five items of the session's language a page (the installation's welcome item first), the
// other language left out before the limit; the "more" link reads back as the last item's
// moment and opens the next five; read items black, unread blue.
TEST_F(Details, NewsPagesOfTheSessionsLanguage) {
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  const Reply first = page(v, u"0"_s, u"&WP=NL"_s);
  EXPECT_EQ(heading(first), u"Welcome Reader");
  EXPECT_EQ(headlines(first), (QStringList{u"Welcome to Sorvani"_s, u"News 0"_s, u"News 2"_s, u"News 4"_s, u"News 5"_s}));
  EXPECT_TRUE(first.body.contains(u"Here are the latest news"_s));
  EXPECT_EQ(link(first, u"News 2"_s).getAttribute(u"style"_s), u"color:black") << "read";
  EXPECT_TRUE(link(first, u"News 0"_s).getAttribute(u"style"_s).isEmpty()) << "unread";
  // The welcome item is left out because its text does not start with "About "; News 2 is missing
  // because it is read.
  QStringList blue;
  for (const html::Node& f : elements(first.page(), u"FONT"_s))
    if (f.textContent().startsWith(u"About "_s) && f.getAttribute(u"style"_s) == u"color:blue") blue << f.textContent();
  EXPECT_EQ(blue, (QStringList{u"About News 0"_s, u"About News 4"_s, u"About News 5"_s}));

  const html::Node more = link(first, u"More News Articles..."_s);
  ASSERT_FALSE(more.isNull());
  // The fifth row is News 5, since the welcome item takes one place and the two Danish items none.
  // Its moment opens the next page, which starts with News 6 and does not repeat it.
  const QString fifth = o_->modified[5].toString(u"dd-MM-yyyy HH:mm:ss"_s);
  EXPECT_EQ(more.getAttribute(u"href"_s),
            u"default.asp?WCI=Online&WCE=0&WP=NL&FV="_s + QString::fromLatin1(QUrl::toPercentEncoding(fifth)));
  // The link is relative, so the slash is added to make a path for the visitor.
  const Reply second = v.get(u"/"_s + more.getAttribute(u"href"_s));
  EXPECT_EQ(headlines(second), (QStringList{u"News 6"_s, u"News 7"_s, u"News 8"_s, u"News 9"_s, u"News 10"_s}));
  const Reply third = v.get(u"/"_s + link(second, u"More News Articles..."_s).getAttribute(u"href"_s));
  EXPECT_EQ(headlines(third), QStringList{u"News 11"_s});
  EXPECT_TRUE(link(third, u"More News Articles..."_s).isNull()) << "a page that is not full is the last";

  // The search of the right panel finds items of every language; a plain list ends it.
  Visitor fresh = reader();
  // A new session is needed here: a search text left by earlier requests would give results
  // instead of the message.
  EXPECT_EQ(paragraphs(page(fresh, {}, u"&WP=NS"_s), u"error"_s), QStringList{u"No search string"_s});
  // In a form body "+" stands for a blank, so the search is for "Nyhed 3". It is in the language
  // that the plain list leaves out.
  const Reply found = fresh.post(u"/default.asp?WCI=Online&WCE=&WP=NS"_s, u"JXToken="_s + fresh.token() + u"&SF=Nyhed+3"_s);
  EXPECT_EQ(headlines(found), QStringList{u"Nyhed 3"_s});
  EXPECT_TRUE(found.body.contains(u"The following 1 news matched your search criteria"_s));
  // The plain list drops the search text kept in the session, so the search page asked for next
  // has none again.
  EXPECT_EQ(headlines(page(fresh, u"0"_s, u"&WP=NL"_s)).size(), 5);
  EXPECT_TRUE(paragraphs(page(fresh, {}, u"&WP=NS"_s), u"error"_s).contains(u"No search string"_s));

  // An FV that is no date starts at the present; a date of 1900 has nothing before it.
  EXPECT_EQ(headlines(page(v, u"0"_s, u"&WP=NL&FV=abc"_s)).size(), 5);
  const Reply none = page(v, u"0"_s, u"&WP=NL&FV=01-01-1900%2000:00:00"_s);
  EXPECT_TRUE(none.body.contains(u"There are no news"_s));
  EXPECT_TRUE(link(none, u"More News Articles..."_s).isNull());
  // A folder's list has its name in the title; a folder the reader may not read is the top level.
  EXPECT_EQ(headlines(page(v, QString::number(o_->newsFolder), u"&WP=NL"_s)), QStringList{u"Evil <b>headline</b>"_s});
  const Reply board = page(v, QString::number(o_->board), u"&WP=NL"_s);
  // The refused folder's name must not appear anywhere on the page, not even in its title, and the
  // five rows are those of the top level.
  EXPECT_FALSE(board.body.contains(u"Board"_s));
  EXPECT_EQ(headlines(board).size(), 5);
}

// A site without a page size still pages its news: the setting's default of ten a page.
TEST(NewsPaging, NoPageSizeIsTheDefaultPageSize) {
  // The shared installation has five items a page, so this test makes its own with the setting at
  // 0. Twelve items are more than the default of ten, which lets both the limit and the "more"
  // link show.
  Installation inst;
  ado::Connection(inst.applicationsConnectionString()).Execute(u"UPDATE TOVApplication SET NewsPerPage = 0"_s);
  ado::Connection c(inst.dataConnectionString());
  const QDateTime base = com::now().addSecs(-3600);
  for (int i = 0; i < 12; ++i)
    c.Execute(u"INSERT INTO TOVNews (Folder, Headline, DescriptionText, Priority, TOVLanguage, Created, Modified) "
              u"VALUES (0, ?, 'x', 0, 5000, ?, ?)"_s,
              {u"Item %1"_s.arg(i), base.addDays(-i), base.addDays(-i)});
  Server server(inst);
  ASSERT_TRUE(server.started());
  Visitor v(server.port());
  // The reply to the log-on is already the news list, so no further request is made.
  const Reply r = v.logOn(u"Admin"_s, u"Admin"_s);
  int rows = 0;
  bool more = false;
  for (const html::Node& a : elements(r.page(), u"A"_s)) {
    rows += a.getAttribute(u"href"_s).contains(u"WP=ND"_s);
    more = more || a.textContent() == u"More News Articles...";
  }
  EXPECT_EQ(rows, 10);
  EXPECT_TRUE(more);
}

// The item's page marks it read for the reader alone and clears the cached menu, whose count of
// unread news is then one less; a visitor reads the public folder only and marks nothing.
TEST_F(Details, NewsItemMarksReadOnlyForTheLoggedOnUser) {
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  // The count of unread news at the module's entry of the left panel.
  const auto unread = [&](const Reply& r) {
    // Reads the number out of "News (10)" in the left panel. Without the panel or the number it
    // gives -1, which no real count can equal.
    static const QRegularExpression count(u"News \\((\\d+)\\)"_s);
    const auto panel = elements(r.page(), u"ASIDE"_s, u"class"_s, u"leftpanel"_s);
    const auto m = panel.empty() ? QRegularExpressionMatch() : count.match(panel.front().textContent());
    return m.hasMatch() ? m.captured(1).toInt() : -1;
  };
  const int before = unread(page(v, u"0"_s, u"&WP=NL"_s));
  EXPECT_EQ(before, 10) << "the welcome item and nine of ten English news";
  // Taken after the list was shown, so the difference below is due to the item page alone.
  const int marks = readMarks();
  const Reply item = page(v, QString::number(o_->news[4]), u"&WP=ND"_s);
  EXPECT_EQ(heading(item), u"News article");
  EXPECT_TRUE(item.body.contains(u"News 4"_s));
  EXPECT_TRUE(item.body.contains(u"Published: "_s));
  EXPECT_TRUE(item.body.contains(u"(None)"_s)) << "no folder";
  EXPECT_EQ(readMarks(), marks + 1);
  // A second showing must find the existing mark and not add another.
  page(v, QString::number(o_->news[4]), u"&WP=ND"_s);
  EXPECT_EQ(readMarks(), marks + 1) << "one mark, dated by the last showing";
  EXPECT_EQ(unread(page(v, u"0"_s, u"&WP=NL"_s)), before - 1) << "the cached menu was built again";
  EXPECT_EQ(link(page(v, u"0"_s, u"&WP=NL"_s), u"News 4"_s).getAttribute(u"style"_s), u"color:black");

  Visitor visitor(server_->port());
  const Reply offline = visitor.get(u"/default.asp?WCI=Offline&WCE=0&WP=OP"_s);
  EXPECT_EQ(headlines(offline), QStringList{u"Open day"_s});
  const QString href = link(offline, u"Open day"_s).getAttribute(u"href"_s);
  // The link keeps WCI=Offline, so a visitor who follows it stays outside the logged-on part.
  EXPECT_EQ(href, u"default.asp?WCI=Offline&WCE=%1&WP=ND"_s.arg(o_->publicItem));
  const int marksBefore = readMarks();
  EXPECT_EQ(heading(visitor.get(u"/"_s + href)), u"News article");
  // The logged-on reader may read this top-level item, but a visitor is held to the public folder.
  EXPECT_TRUE(neutral(visitor.get(u"/default.asp?WCI=Offline&WCE=%1&WP=ND"_s.arg(o_->news[0])))) << "not public";
  // Neither the item that was shown nor the one that was refused left a mark.
  EXPECT_EQ(readMarks(), marksBefore);
}

// ------------------------------------------------------------ the detail pages

// Every page shows its heading for an object the reader may read, and one neutral page for an
// object of a folder the reader may not read and for one that is not there.
TEST_F(Details, EveryPageAsksTheRightsOfTheObjectsFolder) {
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  const Objects& o = *o_;
  const QString docfac = u"&DOCFAC=%1"_s;
  // The refused object has parameters of its own because the action page also needs its document.
  // The refused action is sent with the document it belongs to, so the refusal comes from the
  // folder's rights and not from a mismatch.
  struct Case {
    const char* page;
    int readable, refused;
    QString extra, heading;
    QString refusedExtra;
  };
  const std::vector<Case> cases = {
      {"DD", o.openDoc, o.shutDoc, {}, u"Document Quality manual"_s, {}},
      {"UD", o.anna, o.hilda, {}, u"User Information (Anna Aarup)"_s, {}},
      {"RD", o.role, o.shutRole, {}, u"Role information (Auditor)"_s, {}},
      {"QD", o.qual, o.shutQual, {}, u"Qualification information (Lead auditor)"_s, {}},
      {"WD", o.word, o.shutWord, {}, u"Wordlist information (Nonconformity)"_s, {}},
      {"RQD", o.req, o.shutReq, {}, u"Requirement information (ISO 9001 7.5)"_s, {}},
      {"MAD", o.openAction, o.shutAction, docfac.arg(o.openDoc), u"Action"_s, docfac.arg(o.shutDoc)},
      {"CC", o.openComment, o.shutComment, {}, u"Comments for document 'Quality manual'"_s, {}},
      {"ND", o.news[0], o.boardItem, {}, u"News article"_s, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    const QString wp = u"&WP="_s + QLatin1String(c.page);
    EXPECT_EQ(heading(page(v, QString::number(c.readable), wp + c.extra)), c.heading);
    EXPECT_TRUE(neutral(page(v, QString::number(c.refused), wp + c.refusedExtra)));
    // No row has this number, and the answer must be the same as for the refused object.
    EXPECT_TRUE(neutral(page(v, u"999999"_s, wp + c.extra)));
    // Only plain positive decimal numbers count as record numbers. A laxer conversion would read
    // "1e3" as 1000 and "0x10" as 16.
    for (const char* bad : {"", "abc", "-1", "1e3", "0x10"}) EXPECT_TRUE(neutral(page(v, QString::fromLatin1(bad), wp + c.extra))) << bad;
  }
  // An action shown with another document, or without one, is refused; so is a draft.
  EXPECT_TRUE(neutral(page(v, QString::number(o.openAction), u"&WP=MAD"_s + docfac.arg(o.otherDoc))));
  EXPECT_TRUE(neutral(page(v, QString::number(o.openAction), u"&WP=MAD"_s)));
  EXPECT_TRUE(neutral(page(v, QString::number(o.openAction), u"&WP=MAD&DOCFAC=abc"_s)));
  // The folder is readable, so the right alone is not enough: the stage must also allow it.
  EXPECT_TRUE(neutral(page(v, QString::number(o.draftDoc), u"&WP=DD"_s)));
  // The administrator reads the secret document.
  Visitor admin(server_->port());
  // This shows that the document exists and can be shown, so the reader's refusal above is a
  // matter of rights.
  admin.logOn(u"Admin"_s, u"Admin"_s);
  EXPECT_EQ(heading(page(admin, QString::number(o.shutDoc), u"&WP=DD"_s)), u"Document Secret plan");
}

// HTML that is content by design keeps its markup without scripts, handlers or script links;
// stamps, names and headlines are text.
TEST_F(Details, DescriptionsAreSanitisedAndValuesEscaped) {
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  const Objects& o = *o_;
  // The same kEvil description reaches four different pages, so each of them must clean it on its
  // own way out.
  for (const auto& [event, wp] : std::vector<std::pair<int, QString>>{
           {o.evilItem, u"ND"_s}, {o.openDoc, u"DD"_s}, {o.role, u"RD"_s}, {o.req, u"RQD"_s}}) {
    SCOPED_TRACE(wp.toStdString());
    const Reply r = page(v, QString::number(event), u"&WP="_s + wp);
    const auto doc = r.page();
    // An inline script has no src and would fail here, while the site's own files under resources/
    // pass.
    for (const html::Node& script : elements(doc, u"SCRIPT"_s))
      EXPECT_TRUE(script.getAttribute(u"src"_s).startsWith(u"resources/"_s)) << "only the site's script files";
    // The raw body is searched, so script text that was merely escaped and left visible would fail
    // too.
    EXPECT_FALSE(r.body.contains(u"alert("_s));
    for (const html::Node& img : elements(doc, u"IMG"_s)) EXPECT_FALSE(img.hasAttribute(u"onerror"_s));
    for (const html::Node& a : elements(doc, u"A"_s)) {
      EXPECT_FALSE(a.getAttribute(u"href"_s).startsWith(u"javascript"_s, Qt::CaseInsensitive));
      EXPECT_FALSE(a.hasAttribute(u"onclick"_s));
    }
    EXPECT_FALSE(link(r, u"site"_s).isNull()) << "an https link stays";
    bool bold = false;
    for (const html::Node& b : elements(doc, u"B"_s)) bold = bold || b.textContent() == u"bold";
    EXPECT_TRUE(bold) << "the allowed markup stays";
  }
  const Reply news = page(v, QString::number(o.evilItem), u"&WP=ND"_s);
  // The parser returns the tags as text only if they were escaped; real markup would leave "Evil
  // headline".
  bool headline = false;
  for (const html::Node& h : elements(news.page(), u"H3"_s)) headline = headline || h.textContent() == u"Evil <b>headline</b>";
  EXPECT_TRUE(headline);
  // The document's RTF change notes show their plain text; the stamp with markup is text.
  const Reply document = page(v, QString::number(o.openDoc), u"&WP=DD"_s);
  // This text stands in the plain column only; the RTF column says "changed", and its control word
  // must not appear.
  EXPECT_TRUE(document.body.contains(u"Changed in June"_s));
  EXPECT_FALSE(document.body.contains(u"rtf1"_s));
  EXPECT_TRUE(document.page()->body().textContent().contains(u"x\"><script>steal()</script>: X"_s));
  EXPECT_TRUE(document.page()->body().textContent().contains(u"Documents\\Open"_s)) << "the folder path from the top";
  // The text of neighbouring elements is joined without a blank, hence "Version2" for the label
  // and the value.
  EXPECT_TRUE(document.page()->body().textContent().contains(u"Version2"_s));
}

// The own card opens in edit mode with the form that posts to UDU; another user's card is
// read-only; a "who" stamp finds the user; the portrait comes from the handler, a picture of
// no bytes shows none; links only for a mail address and for http and https.
TEST_F(Details, EmployeeCard) {
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  const Objects& o = *o_;
  // The same edit page is asked for here and for the other employee below; whose card it is
  // decides between a form that posts and a read-only one.
  const Reply own = page(v, QString::number(o.reader), u"&WP=UDE"_s);
  EXPECT_EQ(heading(own), u"User Information (Reader)");
  const auto forms = elements(own.page(), u"FORM"_s, u"name"_s, u"EmployeeDetails"_s);
  ASSERT_EQ(forms.size(), 1u);
  EXPECT_EQ(forms.front().getAttribute(u"action"_s), u"default.asp?WCI=Online&WCE=UDU&WP=UD");
  EXPECT_EQ(forms.front().getAttribute(u"method"_s), u"post");
  QStringList inputs;
  for (const html::Node& i : elements(own.page(), u"INPUT"_s)) inputs << i.getAttribute(u"name"_s);
  for (const char* name : {"JXToken", "Name", "Address", "Phone", "MobilePhone", "Contact", "WebButton"})
    EXPECT_TRUE(inputs.contains(QString::fromLatin1(name))) << name;
  // The initials are not offered for editing, even on the own card.
  EXPECT_FALSE(inputs.contains(u"Id"_s));
  EXPECT_EQ(elements(own.page(), u"TEXTAREA"_s, u"name"_s, u"Description"_s).size(), 1u);

  const Reply other = page(v, QString::number(o.anna), u"&WP=UDE"_s);
  EXPECT_EQ(heading(other), u"User Information (Anna Aarup)");
  const auto readOnly = elements(other.page(), u"FORM"_s, u"name"_s, u"EmployeeDetails"_s);
  ASSERT_EQ(readOnly.size(), 1u);
  // The form is still there but has nowhere to post to, and it has no text area either.
  EXPECT_FALSE(readOnly.front().hasAttribute(u"action"_s));
  EXPECT_TRUE(elements(other.page(), u"TEXTAREA"_s).empty());
  const QString text = other.page()->body().textContent();
  EXPECT_TRUE(text.contains(u"<b>Main street</b> 1"_s));
  EXPECT_TRUE(text.contains(u"+45 \"70\" <10>"_s));
  EXPECT_TRUE(text.contains(u"Works in <quality>"_s)) << "her plain description, the HTML one being empty";
  EXPECT_EQ(link(other, u"anna@example.org"_s).getAttribute(u"href"_s), u"mailto:anna@example.org");
  EXPECT_EQ(link(other, u"www.example.org"_s).getAttribute(u"href"_s), u"http://www.example.org");
  QString picture;
  for (const html::Node& img : elements(other.page(), u"IMG"_s))
    if (img.getAttribute(u"src"_s).startsWith(u"picture?"_s)) picture = img.getAttribute(u"src"_s);
  EXPECT_EQ(picture, u"picture?user=%1"_s.arg(o.anna));
  // The address is taken from the card and fetched in the same logged-on session, because the
  // handler checks rights itself.
  const Reply portrait = v.get(u"/"_s + picture);
  EXPECT_EQ(portrait.status, 200);
  EXPECT_EQ(portrait.headers.value(u"content-type"_s), u"image/png");

  // Both forms of the stamp name the user by the initials before the separator, ": " or " - ".
  for (const QString& stamp : {u"AAR: Anna Aarup"_s, u"AAR - Anna Aarup"_s})
    EXPECT_EQ(heading(page(v, stamp, u"&WP=UD"_s)), u"User Information (Anna Aarup)") << qPrintable(stamp);
  // The first shows that a quote in the stamp does not become part of the SQL, the second that a
  // correct stamp gives no way round the folder's rights, and the third that the colon needs its
  // blank.
  for (const QString& stamp : {u"AAR' OR '1'='1: x"_s, u"HHI: Hilda Hidden"_s, u"AAR:Anna Aarup"_s})
    EXPECT_TRUE(neutral(page(v, stamp, u"&WP=UD"_s))) << qPrintable(stamp);
  // Asking the handler directly for the hidden employee gives 404, the same status as a picture of
  // no bytes gets below.
  EXPECT_EQ(v.get(u"/picture?user=%1"_s.arg(o.hilda)).status, 404);

  // Bo's picture has no bytes, his mail address is none and his web address no web link.
  const Reply bo = page(v, QString::number(o.blank), u"&WP=UD"_s);
  for (const html::Node& img : elements(bo.page(), u"IMG"_s)) EXPECT_FALSE(img.getAttribute(u"src"_s).startsWith(u"picture?"_s));
  EXPECT_EQ(v.get(u"/picture?user=%1"_s.arg(o.blank)).status, 404);
  for (const html::Node& a : elements(bo.page(), u"A"_s)) {
    EXPECT_FALSE(a.getAttribute(u"href"_s).startsWith(u"mailto:"_s));
    EXPECT_FALSE(a.getAttribute(u"href"_s).contains(u"javascript"_s));
  }
  // The address is not lost: it stands on the card as text without a link.
  EXPECT_TRUE(bo.page()->body().textContent().contains(u"javascript:alert('http')"_s));
}

}  // namespace
