// The viewer's building blocks: link parameters and percent-encoding, texts in six languages,
// dates, paths, the debug log and its switch, the registry over the settings, escaping and the
// sanitiser, and the form and menu blocks read back through the HTML parser.
#include <algorithm>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <functional>

#include "Source/Web/host/html.h"
#include "Source/Web/host/link.h"
#include "Source/Web/host/request.h"
#include "Source/Web/host/values.h"
#include "Source/Web/viewer/api.h"
#include "Source/Web/viewer/form.h"
#include "Source/Web/viewer/main.h"
#include "Source/Web/viewer/menus.h"
#include "Source/Web/viewer/routes.h"
#include "Source/Web/viewer/tovmain.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/session.h"
#include "platform/html/document.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/testing/fixtures.h"
#include "platform/text/languages.h"
#include "platform/text/resources.h"
#include "platform/text/tablefile.h"

namespace {

using web::Html;
namespace Main = TOVViewer::Main;
namespace Form = TOVViewer::Form;

// Turns a raised com::Error into a number a test can compare. It gives 0 when f returns normally,
// so an expected non-zero number also fails if nothing was raised. An exception of another type is
// not caught here and reaches the test framework.
int errorNumberOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e.number();
  }
  return 0;
}

// ---- HTML read back: the parsed page and its elements by tag name, in document order.

std::shared_ptr<html::Document> parse(const Html& h) { return html::Document::load(h.toString()); }

// A pre-order walk: a match is stored before its own descendants are searched, which gives
// document order and also finds matches nested inside matches. The node passed in is not tested
// itself. The name is compared exactly, so the tag must come in the letter case that nodeName()
// uses; elements() sees to that.
void collect(const html::Node& node, const QString& tag, std::vector<html::Node>& out) {
  for (const html::Node& c : node.children()) {
    if (c.nodeName() == tag) out.push_back(c);
    collect(c, tag, out);
  }
}

// Tests may write tag names in lower case because the name is upper-cased here before the walk.
// The search starts below the document element, so that element itself is not part of the result.
std::vector<html::Node> elements(const std::shared_ptr<html::Document>& doc, const QString& tag) {
  std::vector<html::Node> out;
  collect(doc->documentElement(), tag.toUpper(), out);
  return out;
}

// EXPECT_EQ is used because an ASSERT macro needs a function that returns void. After a wrong
// count the test goes on with the first match, or with a default node when there is none, so one
// missing element shows as several failed expectations.
html::Node only(const std::shared_ptr<html::Document>& doc, const QString& tag) {
  const auto all = elements(doc, tag);
  EXPECT_EQ(all.size(), 1u) << tag.toStdString();
  return all.empty() ? html::Node() : all.front();
}

// A recordset in memory with one text field of that size and value.
ado::Recordset oneField(const QString& name, int size, const com::Variant& value) {
  // The order matters: the field is defined before Open, the value is set between AddNew and
  // Update, and MoveFirst makes the new row the current one, so that a field taken from the result
  // reads this value. The tests keep the returned recordset in a local while a row builder uses
  // its field.
  ado::Recordset rs;
  rs.Fields().Append(name, ado::adVarWChar, size);
  rs.Open();
  rs.AddNew();
  rs.setValue(name, value);
  rs.Update();
  rs.MoveFirst();
  return rs;
}

// ---- Link parameters

TEST(LinkParameters, BuildersWriteNameAndEncodedValue) {
  // The values are written percent-encoded: the colon becomes %3A, the slash %2F and the space
  // %20, while the hyphen stays. The attached file name already holds "%20"; its percent sign is
  // encoded in turn and gives "a%2520b.htm", so a single decoding returns the name "a%20b.htm" and
  // not "a b.htm". Booleans are written as True and False, and numbers keep their sign.
  const struct {
    QString built, expected;
  } cases[] = {
      {Main::gfuncWebPageParam(QStringLiteral("DL")), QStringLiteral("&WP=DL")},
      {Main::gfuncModuleParam(99), QStringLiteral("&MOD=99")},
      {Main::gfuncModuleParam(255), QStringLiteral("&MOD=255")},
      {Main::gfuncSortColumnParam(QStringLiteral("-Name")), QStringLiteral("&SC=-Name")},
      {Main::gfuncFromValueParam(QStringLiteral("19-12-2026 10:15:00")), QStringLiteral("&FV=19-12-2026%2010%3A15%3A00")},
      {Main::gfuncAttachedFileParam(QStringLiteral("data/My DB/documents/a%20b.htm")),
       QStringLiteral("&AF=data%2FMy%20DB%2Fdocuments%2Fa%2520b.htm")},
      {Main::gfuncRegistrationAttachmentParam(true), QStringLiteral("&REGATT=True")},
      {Main::gfuncRegistrationAttachmentParam(false), QStringLiteral("&REGATT=False")},
      {Main::gfuncRegistrationViewParam(53), QStringLiteral("&REGVW=53")},
      {Main::gfuncRegistrationFolderParam(12), QStringLiteral("&REGFOLDER=12")},
      {Main::gfuncRegistrationDataStructureParam(7), QStringLiteral("&REGDATASTR=7")},
      {Main::gfuncRegistrationSeqNumberParam(-3), QStringLiteral("&REGSEQ=-3")},
      {Main::gfuncRegistrationParentParam(2147483647), QStringLiteral("&REGPAR=2147483647")},
      {Main::gfuncExportToExcelParam(true), QStringLiteral("&EEXPORT=True")},
      {Main::gfuncObjectViewParam(3), QStringLiteral("&OBJVW=3")},
      {Main::gfuncDocumentForActionParam(41), QStringLiteral("&DOCFAC=41")},
  };
  for (const auto& c : cases) EXPECT_EQ(c.built, c.expected);
}

TEST(LinkParameters, EncodingKeepsValuesApartAndDecodesToTheSameText) {
  // Each value holds characters that mean something in a link: the first would add a second WP
  // parameter and a fragment if written raw, and "x+y" would come back as "x y", because decode()
  // reads a plus as a space.
  const QString values[] = {QStringLiteral("a b&WP=SA#x"), QStringLiteral("æøå €"), QStringLiteral("100%"),
                            QStringLiteral("x+y"), QStringLiteral("<script>")};
  for (const QString& v : values) {
    const QString encoded = web::Link::encode(v);
    for (QChar c : QStringLiteral("& #=+<")) EXPECT_FALSE(encoded.contains(c)) << encoded.toStdString();
    EXPECT_EQ(web::Link::decode(encoded), v);
  }
  // Decoding is forgiving: "a+b%20c" gives two spaces, since the plus and %20 mean the same, and a
  // percent sign without two hex digits after it stays as it is, so "100%zz" comes back whole
  // instead of failing.
  EXPECT_EQ(web::Link::decode(QStringLiteral("a+b%20c")), QStringLiteral("a b c"));
  EXPECT_EQ(web::Link::decode(QStringLiteral("100%zz")), QStringLiteral("100%zz"));
  EXPECT_EQ(web::Link::decode(QStringLiteral("WCI")), QStringLiteral("WCI"));
  // A lone surrogate does not come through.
  const QChar lone[] = {u'a', QChar(0xD800), u'b'};
  // The surrogate half is exchanged for one other character and not removed: the length stays 3
  // and the letters around it keep their places.
  const QString decoded = web::Link::decode(QString(lone, 3));
  EXPECT_EQ(decoded.size(), 3);
  EXPECT_TRUE(decoded.startsWith(u'a') && decoded.endsWith(u'b'));
  EXPECT_FALSE(decoded.at(1).isSurrogate());
}

TEST(LinkParameters, LinksKeepTheHostPageShape) {
  // append() takes parameters that are already built, each with its own "&", while add() builds
  // one from a name and a value. The event text is encoded as well, so the comma in "SignOff,12"
  // becomes %2C.
  EXPECT_EQ(web::Link(QStringLiteral("Online"), QStringLiteral("0"))
                .append(Main::gfuncModuleParam(27) + Main::gfuncWebPageParam(QStringLiteral("NL")))
                .toString(),
            QStringLiteral("default.asp?WCI=Online&WCE=0&MOD=27&WP=NL"));
  EXPECT_EQ(web::Link(QStringLiteral("Online"), QStringLiteral("SignOff,12")).add(QStringLiteral("WP"), 1).toString(),
            QStringLiteral("default.asp?WCI=Online&WCE=SignOff%2C12&WP=1"));
}

// ---- Texts

TEST(Texts, LookUpByOffsetInEveryLanguage) {
  // Two failures are kept apart. Language 7 raises InvalidProcedureCall although text 12 exists,
  // and number 4999 raises 326 although English is a valid language. Neither gives an empty text,
  // so a wrong number in a page shows up at once.
  EXPECT_EQ(Main::gfuncGetText(12, text::English), QStringLiteral("Setup"));
  EXPECT_EQ(Main::gfuncGetText(518, text::English), QStringLiteral("Home"));
  EXPECT_EQ(Main::gfuncGetText(518, text::Danish), QStringLiteral("Start"));
  EXPECT_EQ(Main::gfuncGetText(512, text::French), QStringLiteral("Connexion"));
  EXPECT_EQ(Main::gfuncGetText(512, text::German), QStringLiteral("Anmelden"));
  EXPECT_EQ(errorNumberOf([] { Main::gfuncGetText(12, 7); }), com::vb::InvalidProcedureCall);
  EXPECT_EQ(errorNumberOf([] { Main::gfuncGetText(4999, text::English); }), 326);
}

// Every text a user sees is written in all six languages, and none names a browser.
TEST(Texts, EveryLanguageHoldsEveryEnglishText) {
  // English sets the list: its numbers are looked up in the five other tables. A number that only
  // another language holds is not noticed here.
  const QDir dir(text::resourceDir() + QStringLiteral("/text/web"));
  const auto english = text::readTableFile(dir.filePath(QStringLiteral("en.txt")));
  // An English table that could not be read would leave the loops below nothing to compare, and
  // they would pass; this stops the test first.
  ASSERT_FALSE(english.isEmpty());
  for (const char* file : {"da.txt", "et.txt", "fr.txt", "de.txt", "es.txt"}) {
    const auto table = text::readTableFile(dir.filePath(QString::fromLatin1(file)));
    for (auto it = english.cbegin(); it != english.cend(); ++it) {
      EXPECT_TRUE(table.contains(it.key())) << file << " lacks " << it.key();
      EXPECT_FALSE(table.value(it.key()).contains(QLatin1String("Explorer"))) << file << " " << it.key();
    }
  }
  // The loops above can only ask for numbers that English holds. This list names some that have to
  // exist, so removing one of them from every language still fails.
  for (int n : {511, 512, 513, 514, 515, 516, 380, 249, 254, 629, 630, 526, 809, 1026, 1027, 1028, 1196})
    EXPECT_TRUE(english.contains(n)) << n;
}

// ---- Dates

TEST(Dates, FormatsOfTheSettings) {
  // The seconds are 7 so that the padding to two digits shows, and the day is 19, which cannot be
  // taken for a month. An empty format does not give an empty text but the year-first form with
  // the time, even from gfuncFormatDate.
  const QDateTime d(QDate(2026, 12, 19), QTime(10, 15, 7));
  const struct {
    QString format, expected;
  } cases[] = {
      {QStringLiteral("dd.mm.yyyy"), QStringLiteral("19.12.2026")},
      {QStringLiteral("yy/mm/dd"), QStringLiteral("26/12/19")},
      {QStringLiteral("yyyy-mm-dd"), QStringLiteral("2026-12-19")},
      {QStringLiteral("dd-mm-yy"), QStringLiteral("19-12-26")},
      {QStringLiteral(""), QStringLiteral("2026-12-19 10:15:07")},
  };
  for (const auto& c : cases) EXPECT_EQ(Main::gfuncFormatDate(d, c.format), c.expected) << c.format.toStdString();
  EXPECT_EQ(Main::gfuncFormatDateTime(d, QStringLiteral("dd.mm.yyyy")), QStringLiteral("19.12.2026 10:15:07"));
  EXPECT_EQ(Main::gfuncFormatDateTime(d, QString()), QStringLiteral("2026-12-19 10:15:07"));
  EXPECT_EQ(Main::gfuncFormatDateTimeDefault(d), QStringLiteral("19-12-2026 10:15:07"));
  // A null date gives an empty text whatever the format is, so a page can print a date that was
  // not set without asking first.
  EXPECT_EQ(Main::gfuncFormatDate(QDateTime(), QStringLiteral("dd")), QString());
  // The news list's paging value reads back as the same instant.
  EXPECT_EQ(com::toDate(com::Variant(Main::gfuncFormatDateTimeDefault(d))), d);
}

// ---- Paths, paragraphs and small functions

TEST(Paths, UrlsOfADatabasesFolders) {
  // The two document functions encode the names but not the slashes between them; "#" becomes %23,
  // since a browser would otherwise take the rest as a fragment. The two attachment functions
  // return the names with their spaces as they are, so whoever puts such a path in a link has to
  // know that it is not encoded yet.
  const QString file = QStringLiteral("my file.pdf"), db = QStringLiteral("My DB");
  EXPECT_EQ(Main::gfuncDocumentsURL(file, db), QStringLiteral("data/My%20DB/documents/my%20file.pdf"));
  EXPECT_EQ(Main::gfuncDocumentsURL(QStringLiteral("a#b.doc"), QStringLiteral("S")), QStringLiteral("data/S/documents/a%23b.doc"));
  EXPECT_EQ(Main::gfuncTemporaryDocumentsURL(file, db), QStringLiteral("data/My%20DB/Temporary%20Documents/my%20file.pdf"));
  EXPECT_EQ(Main::gfuncAttachmentsURL(file, db), QStringLiteral("data/My DB/Attachments/my file.pdf"));
  EXPECT_EQ(Main::gfuncAttachmentsFolder(db), QStringLiteral("data/My DB/Attachments"));
  EXPECT_EQ(Main::gfuncResourcePath(QStringLiteral("tov.css")), QStringLiteral("resources/tov.css"));
}

TEST(SmallFunctions, TextAndFileHelpers) {
  // The indent is one space wider than its level: level 0 gives one, level 2 gives three. A
  // negative level gives nothing instead of failing.
  EXPECT_EQ(Main::gfuncIndent(0).toString(), QStringLiteral("&nbsp;"));
  EXPECT_EQ(Main::gfuncIndent(2).toString(), QStringLiteral("&nbsp;&nbsp;&nbsp;"));
  EXPECT_TRUE(Main::gfuncIndent(-3).isEmpty());
  // This function cuts at the last dot, so "a.b.c" keeps "a.b", and a name without a dot is
  // unchanged.
  EXPECT_EQ(Main::gfuncStripExtension(QStringLiteral("tov.css")), QStringLiteral("tov"));
  EXPECT_EQ(Main::gfuncStripExtension(QStringLiteral("a.b.c")), QStringLiteral("a.b"));
  EXPECT_EQ(Main::gfuncStripExtension(QStringLiteral("tov")), QStringLiteral("tov"));
  // Here the folder part goes first, with either kind of slash, and the name is then cut at its
  // first dot: "form.v2.htm" gives "form", where gfuncStripExtension would keep "form.v2".
  EXPECT_EQ(Main::gfuncBaseNameFromPath(QStringLiteral("C:\\docs\\form.v2.htm")), QStringLiteral("form"));
  EXPECT_EQ(Main::gfuncBaseNameFromPath(QStringLiteral("data/x/form.htm")), QStringLiteral("form"));
  EXPECT_TRUE(Main::gfuncIsHyperlink(QStringLiteral("see www.example.org")));
  EXPECT_TRUE(Main::gfuncIsHyperlink(QStringLiteral("mailto:a@b")));
  EXPECT_FALSE(Main::gfuncIsHyperlink(QStringLiteral("HTTP://EXAMPLE.ORG")));
  EXPECT_FALSE(Main::gfuncIsHyperlink(QStringLiteral("plain text")));
  // Fields count from 1, and 0 is taken as the first field too. A position past the end gives 0,
  // which a caller cannot tell from a field that holds 0. A field that is not a number raises
  // TypeMismatch.
  EXPECT_EQ(Main::gfuncGetField(QStringLiteral("12,34,56"), 2, QLatin1Char(',')), 34);
  EXPECT_EQ(Main::gfuncGetField(QStringLiteral("12"), 1, QLatin1Char(',')), 12);
  EXPECT_EQ(Main::gfuncGetField(QStringLiteral("12,34"), 0, QLatin1Char(',')), 12);
  EXPECT_EQ(Main::gfuncGetField(QStringLiteral("12,34"), 5, QLatin1Char(',')), 0);
  EXPECT_EQ(errorNumberOf([] { Main::gfuncGetField(QStringLiteral("12,x"), 2, QLatin1Char(',')); }), com::vb::TypeMismatch);

  fixture::TempDir dir;
  const QString file = dir.file(QStringLiteral("report.final.txt"));
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  // The result depends on the disk. For a file that exists only the last extension is dropped,
  // giving "report.final"; for one that does not, the name is cut at its first dot, so "gone.a.b"
  // gives "gone". The file therefore has to be created before this line.
  EXPECT_EQ(Main::gfuncGetBaseName(file), QStringLiteral("report.final"));
  EXPECT_EQ(Main::gfuncGetBaseName(dir.file(QStringLiteral("gone.a.b"))), QStringLiteral("gone"));
  // The file is made read-only first, because the delete has to succeed in spite of that; some
  // platforms refuse to remove a read-only file until the mark is cleared.
  QFile::setPermissions(file, QFileDevice::ReadOwner);
  Main::gprocDeleteFile(file);
  EXPECT_FALSE(QFile::exists(file));
  Main::gprocDeleteFile(file);  // a missing file is no failure
}

TEST(Paragraphs, TextIsEscapedMarkupIsKept) {
  // The type of the argument decides: a QString is escaped, while an Html value is taken as
  // finished markup and goes in unchanged. Passing stored text as Html would therefore put its
  // tags into the page.
  EXPECT_EQ(Main::gfuncErrorParagraph(QStringLiteral("a<b")).toString(), QStringLiteral("<p class=\"error\">a&lt;b</p>"));
  EXPECT_EQ(Main::gfuncInformationParagraph(Html::lit("<b>x</b>")).toString(),
            QStringLiteral("<p class=\"information\"><b>x</b></p>"));
  EXPECT_EQ(Main::gfuncParagraph(QStringLiteral("x")).toString(), QStringLiteral("<p>x</p>"));
}

// ---- Debug log

class DebugLog : public ::testing::Test {
 protected:
  // The framework makes a new fixture object for each test, so a switch set on this log or a file
  // written below the folder does not reach the next test.
  Main::DebugLog log_;
  fixture::TempDir dir_;
};

TEST_F(DebugLog, SwitchIsTheWholeValueDebugInAnyCase) {
  // The setting is compared whole and is not trimmed: neither a longer word such as "debugx" nor a
  // leading space turns the log on.
  const struct {
    const char* advanced;
    bool on;
  } cases[] = {{"DEBUG", true}, {"debug", true}, {"Debug", true}, {"debugx", false}, {"", false}, {" DEBUG", false}};
  for (const auto& c : cases) EXPECT_EQ(Main::debugSwitchOf(QString::fromLatin1(c.advanced)), c.on) << c.advanced;
}

TEST_F(DebugLog, WritesOneFilePerSessionOnlyWhenOn) {
  // The path holds the literal word SessionId, and the number given to gprocWriteLog takes its
  // place: session 123456 writes jxwebdump_123456.log. The folders logs/web are not made by the
  // test, so the first write has to create them.
  const QString pattern = Main::debugLogFileIn(dir_.path());
  EXPECT_EQ(pattern, dir_.path() + QStringLiteral("/logs/web/jxwebdump_SessionId.log"));
  const QString file = dir_.file(QStringLiteral("logs/web/jxwebdump_123456.log"));

  // The log is tried while off before it is tried while on. In the other order the file would
  // already be there, and its absence could prove nothing.
  log_.set(false, pattern);
  Main::gprocWriteLog(log_, QStringLiteral("off"), 123456);
  EXPECT_FALSE(QFile::exists(file));

  log_.set(true, pattern);
  Main::gprocWriteLog(log_, QStringLiteral("WebClass_BeginRequest 1"), 123456);
  // Connection strings are logged, so the password must not reach the file. Only its value is
  // replaced, up to the next semicolon, and the user after it stays readable.
  Main::gprocWriteLog(log_, QStringLiteral("App Connectionstring: Data Source=x;Password=s3cret;User Id=u"), 123456);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  // Empty parts are skipped because the newline that ends the last line would otherwise count as a
  // third, empty line. The count of two also shows that the second write adds to the file instead
  // of replacing it.
  const QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d - WebClass_BeginRequest 1$"))))
      << lines[0].toStdString();
  EXPECT_FALSE(lines[1].contains(QLatin1String("s3cret")));
  EXPECT_TRUE(lines[1].contains(QLatin1String("Password=***;User Id=u")));
}

TEST_F(DebugLog, AFileThatCannotBeWrittenRaises) {
  log_.set(true, dir_.file(QStringLiteral("x")) + QStringLiteral("/jxwebdump_SessionId.log"));
  QFile blocker(dir_.file(QStringLiteral("x")));
  ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
  blocker.close();
  // Only the write runs inside errorNumberOf; setting the path earlier raises nothing by itself.
  // The folder cannot be made because a plain file has its name, and the caller gets error 75
  // instead of a line lost without notice.
  EXPECT_EQ(errorNumberOf([this] { Main::gprocWriteLog(log_, QStringLiteral("m"), 1); }), 75);
}

// ---- Registry over the machine settings

class Registry : public ::testing::Test {
 protected:
  // The settings directory is shared by the whole process, so it is pointed at the temporary
  // folder before the first Machine is made. There is no separate save call: what the setters
  // store here has to be found by any Machine opened later on the same directory.
  void SetUp() override {
    settings::setDirectory(dir_.path());
    settings::Machine m;
    settings::Configuration c = m.create(QStringLiteral("Standard"));
    c.setAdvanced(QStringLiteral("DEBUG"));
    c.setLanguage(QString());
    m.setCurrentConfig(QStringLiteral("Standard"));
  }
  // TearDown runs before the fixture's members are destroyed, so the shared directory is set back
  // while the temporary folder still exists, and later tests do not look into a removed one.
  void TearDown() override { settings::setDirectory({}); }
  fixture::TempDir dir_;
};

TEST_F(Registry, ReadsTheConfigurationAndWritesBack) {
  namespace API = TOVViewer::API;
  const QString root = QStringLiteral("Software\\Orbenta Solutions\\Sorvani");
  // The path chooses the level: the root key answers for the machine and a key below it for the
  // configuration of that name. Key and value names match in any letter case. A configuration or
  // root that is not known reads as an empty text, the same as a value that is empty.
  EXPECT_EQ(API::gfuncGetRegistryValue(root, QStringLiteral("CurrentConfig")), QStringLiteral("Standard"));
  EXPECT_EQ(API::gfuncGetRegistryValue(root + QStringLiteral("\\standard"), QStringLiteral("advanced")), QStringLiteral("DEBUG"));
  EXPECT_EQ(API::gfuncGetRegistryValue(root + QStringLiteral("\\Standard"), QStringLiteral("Language")), QString());
  EXPECT_EQ(API::gfuncGetRegistryValue(root + QStringLiteral("\\Other"), QStringLiteral("Advanced")), QString());
  EXPECT_EQ(API::gfuncGetRegistryValue(QStringLiteral("Software\\Elsewhere"), QStringLiteral("CurrentConfig")), QString());

  // Four writes of which two take effect. Text and number types are stored; a type that is neither
  // leaves User empty, and a write to a configuration that does not exist is dropped without
  // creating it. No error is raised for either.
  API::gprocSetRegistryValue(root + QStringLiteral("\\Standard"), QStringLiteral("Language"), QStringLiteral("fr"), API::REG_SZ);
  API::gprocSetRegistryValue(root + QStringLiteral("\\Standard"), QStringLiteral("SQLServer"), 1, API::REG_DWORD);
  API::gprocSetRegistryValue(root + QStringLiteral("\\Standard"), QStringLiteral("User"), QStringLiteral("x"), 3);
  API::gprocSetRegistryValue(root + QStringLiteral("\\Missing"), QStringLiteral("User"), QStringLiteral("x"), API::REG_SZ);
  // A new Machine is opened so that the check reads what was stored, not an object that was alive
  // during the writes. The number comes back as the text "1", and a forward slash in the key works
  // like the backslash.
  const settings::Configuration c = settings::Machine().configuration(QStringLiteral("Standard"));
  EXPECT_EQ(c.language(), QStringLiteral("fr"));
  EXPECT_EQ(API::gfuncGetRegistryValue(root + QStringLiteral("/Standard"), QStringLiteral("SQLServer")), QStringLiteral("1"));
  EXPECT_EQ(c.user(), QString());
  EXPECT_FALSE(settings::Machine().exists(QStringLiteral("Missing")));
}

// ---- Escaping and the sanitiser

TEST(Escaping, StoredTextShowsAsText) {
  // The third text opens with quotes and a closing bracket, which would end the title attribute
  // and its tag if they were written raw. The others would become elements inside the div.
  for (const QString& stored : {QStringLiteral("<img src=x onerror=alert(1)>"), QStringLiteral("<b>x</b>"),
                                QStringLiteral("\"'><script>alert(1)</script>")}) {
    // Literal markup enters through Html::lit, stored text through += or Html::attr, and the two
    // meet only inside Html. Parsing the result and getting the same text back proves more than
    // comparing escaped strings: it shows what a browser's reader would see.
    Html page = Html::lit("<div id=\"v\">");
    page += stored;
    page += Html::lit("</div><a") + Html::attr(QStringLiteral("title"), stored) + Html::lit(">t</a>");
    const auto doc = parse(page);
    EXPECT_TRUE(elements(doc, QStringLiteral("img")).empty());
    EXPECT_TRUE(elements(doc, QStringLiteral("b")).empty());
    EXPECT_TRUE(elements(doc, QStringLiteral("script")).empty());
    EXPECT_EQ(only(doc, QStringLiteral("div")).textContent(), stored);
    EXPECT_EQ(only(doc, QStringLiteral("a")).getAttribute(QStringLiteral("title")), stored);
  }
}

// Large markup and markup in pieces are shared, not copied, when appended: whatever the order of
// appends, the page reads as the joined markup, its pieces join to the same bytes, and what was
// appended stays as it was.
TEST(Escaping, SharedPiecesReadAsTheJoinedMarkup) {
  // The size is chosen so that this markup counts as large and is shared on appending, while the
  // literals in the steps are small enough to be copied into the page's own buffer.
  const QByteArray big(5000, 'a');
  const Html large = Html::trustedUtf8(big);
  const Html pieced = Html::trustedPieces({QByteArray("<p>"), QByteArray(100, 'b'), QByteArray("</p>")});
  const QByteArray piecedBytes = "<p>" + QByteArray(100, 'b') + "</p>";
  // Each step makes the same append twice, once to the page and once to a plain byte array, so the
  // expected bytes grow along with the page. A new step has to change both, and text has to be
  // written escaped on the byte side.
  const struct {
    const char* what;
    std::function<void(Html&, QByteArray&)> step;
  } steps[] = {
      {"a literal", [](Html& h, QByteArray& e) { h += Html::lit("<div>"); e += "<div>"; }},
      {"large markup", [&](Html& h, QByteArray& e) { h += large; e += big; }},
      {"text", [](Html& h, QByteArray& e) { h += QStringLiteral("<x>"); e += "&lt;x&gt;"; }},
      {"markup in pieces", [&](Html& h, QByteArray& e) { h += pieced; e += piecedBytes; }},
      {"a small part", [](Html& h, QByteArray& e) { h += Html::lit("<i>") + QStringLiteral("&"); e += "<i>&amp;"; }},
      {"large markup again", [&](Html& h, QByteArray& e) { h = h + large; e += big; }},
      {"pieces as they are made", [](Html& h, QByteArray& e) {
         // The pieces live in a temporary that is gone at the end of the statement, so the page
         // has to take hold of them and cannot merely point at them.
         h += Html::trustedPieces({QByteArray("<q>"), QByteArray(50, 'c')}) + QStringLiteral(">");
         e += "<q>" + QByteArray(50, 'c') + "&gt;";
       }},
      {"a made page", [&](Html& h, QByteArray& e) { h = std::move(h) + (Html::trustedUtf8(big) + Html::lit("<br>")); e += big + "<br>"; }},
      {"a literal last", [](Html& h, QByteArray& e) { h += Html::lit("</div>"); e += "</div>"; }},
  };
  // Every starting point: an empty page, a small one, a page that is itself large.
  for (std::size_t first = 0; first < std::size(steps); ++first) {
    // The steps are run as a rotation: with first = 2 the order is 2 to 8 and then 0 and 1. Each
    // step thus gets to be the one that meets an empty page, and every run still contains all the
    // appends.
    Html page;
    QByteArray expected;
    for (std::size_t i = first; i < std::size(steps); ++i) steps[i].step(page, expected);
    for (std::size_t i = 0; i < first; ++i) steps[i].step(page, expected);
    SCOPED_TRACE(steps[first].what);
    EXPECT_EQ(page.toUtf8(), expected);
    EXPECT_EQ(page.size(), expected.size());
    std::vector<QByteArray> pieces;
    Html::Owners owners;
    // The page is handed over as a list of byte arrays, some of which may be views of markup kept
    // elsewhere. The owners hold that markup, so they have to live as long as the pieces are read.
    page.appendPieces(pieces, owners);
    QByteArray joined;
    bool shared = false;
    for (const QByteArray& p : pieces) {
      joined += p;
      // Equal addresses prove sharing, which equal bytes could not. It works because toUtf8() on
      // the large markup returns its own buffer and not a new copy.
      shared = shared || p.constData() == large.toUtf8().constData();
    }
    EXPECT_EQ(joined, expected);
    EXPECT_TRUE(shared) << "the large markup was copied";
  }
  // Checked after all rotations: appending shares buffers, so a page that wrote into a shared one
  // would have changed these sources.
  EXPECT_EQ(large.toUtf8(), big);
  EXPECT_EQ(pieced.toUtf8(), piecedBytes);
}

// A kept part's pieces with a token between each two read as the whole markup, appended to a
// page or alone, and share the kept bytes.
TEST(Escaping, JoinedPiecesReadWithTheTokenBetween) {
  // The token goes only between pieces, so n pieces give n - 1 tokens: one piece has none, and an
  // empty list gives an empty text. Empty pieces still count, which is why "", "b", "" with T
  // reads TbT.
  const QByteArray big(5000, 'k');
  const struct {
    std::vector<QByteArray> pieces;
    const char* between;
    QByteArray expected;
  } cases[] = {{{"<a href=\"?t=", "\">x</a>"}, "TOK", "<a href=\"?t=TOK\">x</a>"},
               {{"", "b", ""}, "T", "TbT"},
               {{"a", "", "c"}, "", "ac"},
               {{"only"}, "T", "only"},
               {{}, "T", ""},
               {{big, big}, "T", big + "T" + big}};
  for (const auto& c : cases) {
    const Html joined = Html::trustedJoin(c.pieces, QByteArray(c.between));
    EXPECT_EQ(joined.toUtf8(), c.expected) << c.expected.left(40).constData();
    EXPECT_EQ(joined.size(), c.expected.size());
    // The joined markup is also put between two literals, since appending it to a page takes
    // another path than reading it alone.
    EXPECT_EQ((Html::lit("<p>") + joined + Html::lit("</p>")).toUtf8(), "<p>" + c.expected + "</p>");
  }
  std::vector<QByteArray> sent;
  Html::Owners owners;
  Html::trustedJoin({big, big}, "T").appendPieces(sent, owners);
  // The bytes arrays share their buffer until one is changed, so finding the address of the
  // original among the pieces shows that 5000 bytes were passed on without a copy.
  EXPECT_TRUE(std::any_of(sent.begin(), sent.end(), [&](const QByteArray& p) { return p.constData() == big.constData(); }));
}

// Pieces lent by their owner (a kept part) are views of its bytes: whatever is made of them
// (a page, its pieces, its joined bytes) reads the same once every other hold on the owner and
// the token is gone, and a page built on them shares them.
TEST(Escaping, LentPiecesLastAsLongAsWhatHoldsThem) {
  const QByteArray big(5000, 'k');
  const struct {
    std::vector<QByteArray> pieces;
    const char* between;
    QByteArray expected;
    bool viewed;  // the page keeps views of the pieces (a small part alone is copied into it)
  } cases[] = {{{"<a href=\"?t=", "\">x</a>"}, "TOK", "<a href=\"?t=TOK\">x</a>", true},
               {{"only"}, "T", "only", false},
               {{"a", "", "c"}, "", "ac", true},
               {{big, "<i>", big}, "T", big + "T<i>T" + big, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.expected.left(40).constData());
    auto owner = std::make_shared<std::vector<QByteArray>>();
    std::vector<QByteArray> views;
    // The pointer and size constructor makes a real copy. Copying the array itself would share the
    // buffer with the table of cases, which would keep the bytes alive and hide a view that had
    // outlived its owner.
    for (const QByteArray& p : c.pieces) owner->push_back(QByteArray(p.constData(), p.size()));
    // fromRawData does not copy and does not keep its source alive: each view is good only while
    // the owner's bytes are. That is the burden trustedJoin takes over when it is given the owner.
    for (const QByteArray& p : *owner) views.push_back(QByteArray::fromRawData(p.constData(), p.size()));
    const char* lentBytes = owner->front().constData();
    // A weak pointer does not count as a hold, so it can tell when the last real one is gone
    // without disturbing what is measured.
    const std::weak_ptr<std::vector<QByteArray>> watch = owner;
    Html page = Html::lit("<p>");
    QByteArray alone;
    {
      QByteArray token(c.between);
      Html joined = Html::trustedJoin(views, token, owner);
      views.clear();
      alone = joined.toUtf8();
      page += std::move(joined);
      // The token is overwritten before it goes out of scope. A page that had kept only a view of
      // the token's bytes would now read X in its place.
      token.fill('X');
    }
    owner.reset();  // the page holds the part now, and its own copy of the token
    // With the test's own hold dropped, the owner lives exactly when the page needs it. For the
    // single small piece the bytes were copied into the page, so the owner is already free;
    // holding it there would keep a whole kept part in memory for four bytes.
    EXPECT_EQ(watch.expired(), !c.viewed);
    page += Html::lit("</p>");
    EXPECT_EQ(alone, c.expected);
    EXPECT_EQ(page.toUtf8(), "<p>" + c.expected + "</p>");
    std::vector<QByteArray> sent;
    Html::Owners owners;
    // The pieces are taken from a temporary copy, and then the page itself is cleared. From here
    // only `owners` can keep the lent bytes alive, as when a page is gone while its pieces are
    // still being sent.
    Html(page).appendPieces(sent, owners);
    page = Html();  // the pieces sent are good while `owners` is held
    EXPECT_EQ(watch.expired(), !c.viewed);
    QByteArray joined;
    bool shared = false;
    for (const QByteArray& p : sent) {
      joined += p;
      shared = shared || p.constData() == lentBytes;
    }
    EXPECT_EQ(joined, "<p>" + c.expected + "</p>");
    // Sharing is only asked for when the first piece is large, which here is the case with 5000
    // bytes. Smaller pieces may be copied or viewed as it suits the page.
    if (c.pieces.front().size() >= 4096) {
      EXPECT_TRUE(shared) << "the lent piece was copied";
    }
    // The pieces in `sent` may be views, so they are not read after this line. The owner now has
    // to be gone even though `alone` still exists, which shows that the joined bytes were a copy
    // of their own.
    owners.clear();
    EXPECT_TRUE(watch.expired());
  }
}

// A passing session value whose name holds "password" in any case is never kept; others are.
TEST(SessionValues, PassingValuesNamedAfterAPasswordAreNotKept) {
  // The word may stand anywhere in the name, but it has to be complete: "passwor" and "pass word"
  // are kept. Letters outside ASCII beside it do not hide it, as "PASSWORDÄ" shows.
  const struct {
    const char* name;
    bool kept;
  } cases[] = {{"Password", false},  {"SQLServerUserPASSWORD", false}, {"xpassWordx", false}, {"SortColumn", true},
               {"Pass", true},       {"passwor", true},                {"pass word", true},  {"PASSWORDÄ", false},
               {"Äpasswort", true}};
  for (const auto& c : cases) {
    web::SessionState s;
    const QString name = QString::fromUtf8(c.name);
    s.setPassing(name, QStringLiteral("secret"));
    EXPECT_EQ(s.contains(name), c.kept) << c.name;
  }
  // A letter that folds into the word counts as that letter.
  web::SessionState s;
  // U+017F is a long s that case folding turns into a plain s. The expected result is asked of Qt
  // instead of being written down, so the rule stays tied to Qt's own comparison.
  s.setPassing(QStringLiteral("pa\u017F\u017Fword"), QStringLiteral("secret"));
  EXPECT_EQ(s.contains(QStringLiteral("pa\u017F\u017Fword")), !QStringLiteral("pa\u017F\u017Fword").contains(u"password", Qt::CaseInsensitive));
}

// Names match without regard to case however long they are and whatever they hold (the look-up
// takes ASCII names four characters at a time); a passing value set again by another case of its
// name is no longer passing.
TEST(SessionValues, NamesMatchWithoutRegardToCase) {
  // The names try the edges of a four-character step: "ConnectionString" has 16 characters and
  // fills its steps, "ConnectionStrin" leaves three over. The pairs @ and `, and [ and {, differ
  // by the same bit as a capital and its small letter, so a look-up that only masked that bit
  // would wrongly match them.
  const struct {
    const char* set;
    const char* asked;
    bool found;
  } cases[] = {{"ConnectionString", "CONNECTIONSTRING", true}, {"ConnectionString", "connectionstrinG", true},
               {"ConnectionString", "ConnectionStrin", false}, {"ConnectionString", "ConnectionStrinh", false},
               {"UserNo", "userno", true},                     {"ab@", "AB`", false},
               {"a[b]", "A{B}", false},                        {"Key", "\u212Aey", true},
               {"LanguageIdÄ", "languageidä", true},          {"x", "X", true},
               {"SortColumn5", "SortColumn6", false}};
  for (const auto& c : cases) {
    web::Values v;
    v.set(QString::fromUtf8(c.set), 7);
    const QString asked = QString::fromUtf8(c.asked);
    EXPECT_EQ(v.contains(asked), c.found) << c.set << " / " << c.asked;
    EXPECT_EQ(v.number(asked), c.found ? 7 : 0) << c.set << " / " << c.asked;
  }
  // After markSaved() the session counts as unchanged, so changed() below can only come from the
  // call to set(). A passing value is left out of the stored text; setting the same name in
  // capitals makes it an ordinary value, which then is stored.
  web::SessionState s;
  s.setPassing(QStringLiteral("ObjectHistory"), QStringLiteral("a"));
  s.markSaved();
  EXPECT_FALSE(s.toStoredJson(false).contains(QStringLiteral("ObjectHistory")));
  s.set(QStringLiteral("OBJECTHISTORY"), QStringLiteral("b"));
  EXPECT_TRUE(s.changed());
  EXPECT_TRUE(s.toStoredJson(false).contains(QStringLiteral("ObjectHistory")));
}

// A query or form body read into fields: empty pairs skipped, a name without "=" has an empty
// value, each name and value decoded once.
TEST(RequestFields, UrlEncodedPairsInOrder) {
  // Decoding happens once and after the split. "%41%2526" gives "A%26": %41 is A, %25 is the
  // percent sign, and the 26 behind it is plain text; a second pass would make it "A&". Only the
  // first "=" divides, so "e==" has the value "=", and a pair with an empty name is kept.
  const struct {
    const char* text;
    std::vector<std::pair<QString, QString>> fields;
  } cases[] = {
      {"", {}},
      {"&&", {}},
      {"WCI=Online&WCE=3&WP=DL", {{"WCI", "Online"}, {"WCE", "3"}, {"WP", "DL"}}},
      {"&a=1&&b=x+y&c=%41%2526&", {{"a", "1"}, {"b", "x y"}, {"c", "A%26"}}},
      {"d&=v&e==", {{"d", ""}, {"", "v"}, {"e", "="}}},
      {"n=%C3%A6", {{"n", QString::fromUtf8("\u00e6")}}},
  };
  for (const auto& c : cases)
    EXPECT_EQ(web::Fields::parseUrlEncoded(QString::fromLatin1(c.text)).all(), c.fields) << c.text;
}

// A page's tag or code matched as Qt's case-blind comparison matches it, also where the text is
// not ASCII.
TEST(SmallFunctions, NamesMatchAsQtComparesThem) {
  // The table holds the cases where a quick ASCII comparison could differ from Qt: a bracket
  // against a brace, the Kelvin sign against K, and the long s against S. Lengths that differ by
  // one at the end must not match either.
  const struct {
    const char* text;
    const char* name;
    bool same;
  } cases[] = {{"WorkSpace", "WorkSpace", true}, {"workspace", "WorkSpace", true}, {"WORKSPACE", "WorkSpace", true},
               {"WorkSpac", "WorkSpace", false}, {"WorkSpaces", "WorkSpace", false}, {"WorkSpacf", "WorkSpace", false},
               {"ADYREGL", "adyregl", true},     {"A[B", "a{b", false},              {"\u212Aey", "Key", true},
               {"\u017FC", "SC", true},           {"\u00e9", "e", false},              {"", "", true}};
  for (const auto& c : cases) {
    const QString text = QString::fromUtf8(c.text);
    EXPECT_EQ(TOVViewer::sameName(text, c.name), c.same) << c.text << " / " << c.name;
    // The table's answer and Qt's are checked side by side. A row with a wrong expectation fails
    // here or on the line before, so the table cannot drift from the comparison it describes.
    EXPECT_EQ(TOVViewer::sameName(text, c.name), text.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) << c.text;
  }
}

// A route is found by its name in any letter case, on the items it answers (the first row of the
// table that holds them), a guarded event where the name holds its own, and a name that is not
// ASCII as Qt's case-blind comparison takes it.
TEST(SmallFunctions, RoutesAreFoundByNameKindAndItem) {
  using TOVViewer::findRoute;
  using TOVViewer::RouteKind;
  using web::Item;
  // Routes are compared by address, which tells rows apart even if their names are the same. The
  // name alone does not choose the row: WorkSpace gives one on the offline item and another when
  // logged on.
  const auto* offline = findRoute(RouteKind::Tag, u"WorkSpace", Item::Offline);
  const auto* online = findRoute(RouteKind::Tag, u"workspace", Item::Online);
  ASSERT_TRUE(offline && online);
  EXPECT_NE(offline, online) << "the offline and the logged-on workspace are rows of their own";
  EXPECT_EQ(findRoute(RouteKind::Tag, u"WORKSPACE", Item::PrinterFriendly), online);
  EXPECT_EQ(findRoute(RouteKind::Tag, QString::fromUtf8("Wor\u212ASpace"), Item::Online), online) << "the Kelvin sign folds to k";
  EXPECT_EQ(findRoute(RouteKind::Tag, u"LeftPanel", Item::PrinterFriendly), nullptr) << "no row answers on that item";
  EXPECT_EQ(findRoute(RouteKind::Event, u"WorkSpace", Item::Online), nullptr) << "a tag is no event";
  const auto* nd = findRoute(RouteKind::PageCode, u"nd", Item::Online);
  ASSERT_TRUE(nd);
  EXPECT_STREQ(nd->name, "ND");
  // Page codes match whole: neither a longer code nor the first letter of one finds the ND row.
  EXPECT_EQ(findRoute(RouteKind::PageCode, u"NDX", Item::Online), nullptr);
  EXPECT_EQ(findRoute(RouteKind::PageCode, u"N", Item::Online), nullptr);
  // The sign-off event is found by containing its name, so a number behind it or letters before it
  // lead to the same row, while the other kinds need the full name. An empty name still finds
  // nothing.
  const auto* signOff = findRoute(RouteKind::Event, u"SignOff123", Item::Online);
  ASSERT_TRUE(signOff);
  EXPECT_EQ(signOff->guard, TOVViewer::Guard::SignOff);
  EXPECT_EQ(findRoute(RouteKind::Event, u"xsignoff", Item::Online), signOff);
  EXPECT_EQ(findRoute(RouteKind::Event, QString(70, u'x'), Item::Online), nullptr) << "a long name";
  EXPECT_EQ(findRoute(RouteKind::Event, u"", Item::Online), nullptr);
}

// Each reader over every kind of value a session or the site keeps, as the pages compare them.
TEST(SessionValues, ReadersTakeEveryKindOfValue) {
  // The readers follow Visual Basic, where True is -1. A text is a flag when it reads true in any
  // case or is "-1"; whole numbers other than 0 are flags too, but 2.75 is not. number() gives 3
  // for the value 2.75 and 12 for the text "12.5", and 0 for text that is no number.
  const struct {
    QVariant value;
    const char* text;
    qint64 number;
    bool flag;
  } cases[] = {
      {QVariant(), "", 0, false},
      {QVariant(true), "True", -1, true},
      {QVariant(false), "False", 0, false},
      {QVariant(0), "0", 0, false},
      {QVariant(-1), "-1", -1, true},
      {QVariant(qint64(1) << 40), "1099511627776", qint64(1) << 40, true},
      {QVariant(2.75), "2.75", 3, false},
      {QVariant(QStringLiteral("tRUE")), "tRUE", 0, true},
      {QVariant(QStringLiteral("False")), "False", 0, false},
      {QVariant(QStringLiteral("-1")), "-1", -1, true},
      {QVariant(QStringLiteral("0")), "0", 0, false},
      {QVariant(QStringLiteral("12.5")), "12.5", 12, false},
      {QVariant(QStringLiteral("yes")), "yes", 0, false},
      {QVariant(QString()), "", 0, false},
      {QVariant(QDate(2024, 2, 29)), "2024-02-29", 0, false},
  };
  for (const auto& c : cases) {
    web::Values v;
    v.set(QStringLiteral("Name"), c.value);
    EXPECT_EQ(v.text(QStringLiteral("NAME")), QString::fromUtf8(c.text)) << c.value.toString().toStdString();
    EXPECT_EQ(v.number(QStringLiteral("name")), c.number) << c.value.toString().toStdString();
    EXPECT_EQ(v.flag(QStringLiteral("Name")), c.flag) << c.value.toString().toStdString();
  }
  // A name that was not set reads as an empty text, 0 and false, the same as an empty value, so
  // pages need no check before reading.
  const web::Values none;
  EXPECT_EQ(none.text(QStringLiteral("Name")), QString());
  EXPECT_EQ(none.number(QStringLiteral("Name")), 0);
  EXPECT_FALSE(none.flag(QStringLiteral("Name")));
}

TEST(Escaping, SanitisedHtmlKeepsTheAllowedAndDropsScript) {
  // The link rows write one scheme in several disguises: mixed case, a leading space, a tab inside
  // the word, and character references. The reference &#106; is j and &#58; is a colon, so the
  // address has to be judged after decoding. A refused address loses its attribute, while the
  // element and its text stay; an unknown tag goes but its inner text remains.
  const struct {
    const char* input;
    const char* kept;  // a text or tag that must remain
  } cases[] = {
      {"<b>bold</b><script>alert(1)</script>", "<b>bold</b>"},
      {"<p onclick=\"alert(1)\" class=\"x\">p</p>", "<p class=\"x\">p</p>"},
      {"<a href=\"javascript:alert(1)\">j</a>", "<a>j</a>"},
      {"<a href=\" JaVa\tScript:alert(1)\">j</a>", "<a>j</a>"},
      {"<a href=\"&#106;avascript&#58;alert(1)\">j</a>", "<a>j</a>"},
      {"<a href=\"java&#x09;script:alert(1)\">j</a>", "<a>j</a>"},
      {"<a href=\"http://example.org/?q=1\">ok</a>", "<a href=\"http://example.org/?q=1\">ok</a>"},
      {"<img src=\"data:text/html,x\" onerror=\"alert(1)\" alt=\"pic\">", "<img alt=\"pic\">"},
      {"<iframe src=\"http://x\"></iframe><style>*{}</style>text", "text"},
      {"<svg><script>alert(1)</script></svg><unknown>inner</unknown>", "inner"},
      {"<span style=\"background:url(javascript:x)\">s</span>", "<span>s</span>"},
      {"a &amp; b <!-- c -->", "a &amp; b "},
  };
  for (const auto& c : cases) {
    const QString out = Html::sanitized(QString::fromUtf8(c.input)).toString();
    EXPECT_TRUE(out.contains(QString::fromUtf8(c.kept))) << c.input << " -> " << out.toStdString();
    // These words are searched in the whole output, visible text included, so a new row must not
    // use one of them in text that is meant to stay. "style>" has its bracket so that it finds the
    // element; a style attribute is caught by the exact tag in the kept column.
    for (const char* banned : {"script", "onclick", "onerror", "javascript", "iframe", "style>", "data:", "<!--"})
      EXPECT_FALSE(out.contains(QLatin1String(banned), Qt::CaseInsensitive)) << c.input << " -> " << out.toStdString();
  }
  EXPECT_TRUE(Html::sanitized(QString()).isEmpty());
}

// ---- Form blocks

// The log-on form as the log-on page composes it, over a laid-out installation.
TEST(FormBlocks, LogonFormStructure) {
  fixture::TempDir dir;
  const QString prefix = dir.file(QStringLiteral("sorvani"));
  // The installation is laid out on disk first, because the database row fills its options from
  // the system database that the connection string below points to.
  schema::layOutInstallation(prefix);
  com::Session session;
  const int en = text::English;
  const QString action = QStringLiteral("default.asp?WCI=Offline&WCE=Logon&WP=NL");
  // The token holds a quote on purpose: written raw it would end the value attribute early, and
  // the check further down would read only "tok".
  Html h = Form::gfuncBeginForm(QStringLiteral("TOVLogon"), action, true, QStringLiteral("tok\"en"));
  h += Form::gfuncFormCaption(Main::gfuncGetText(512, en));
  h += Form::gfuncBeginFormContainer();
  h += Form::gfuncInputRow(QStringLiteral("Username"), QString(), Main::gfuncGetText(380, en), QStringLiteral("text"), true, 10);
  h += Form::gfuncInputRow(QStringLiteral("PassWord"), QString(), Main::gfuncGetText(249, en), QStringLiteral("password"), true, 10);
  // The current database is given in small letters while the stored name is "Standard"; the option
  // has to come out selected all the same, and it shows the stored spelling.
  h += Form::gfuncDatabaseRow(QStringLiteral("standard"), en, schema::systemConnectionString(prefix, schema::Kind::Databases), session);
  h += Form::gfuncNextFormColumn();
  h += Form::gfuncLogonButtonRow(en);
  h += Form::gfuncEndFormContainer();
  h += Form::gfuncEndForm();

  const auto doc = parse(h);
  const html::Node form = only(doc, QStringLiteral("form"));
  EXPECT_EQ(form.getAttribute(QStringLiteral("action")), action);
  EXPECT_EQ(form.getAttribute(QStringLiteral("name")), QStringLiteral("TOVLogon"));
  EXPECT_EQ(form.getAttribute(QStringLiteral("method")), QStringLiteral("post"));
  EXPECT_EQ(only(doc, QStringLiteral("caption")).getAttribute(QStringLiteral("class")), QStringLiteral("formcaption"));

  std::map<QString, html::Node> inputs;
  for (const html::Node& i : elements(doc, QStringLiteral("input"))) inputs[i.getAttribute(QStringLiteral("name"))] = i;
  // The map keeps one element for each name, and asking it for a name it lacks would add a default
  // node. The size is therefore checked before the look-ups, and it stops the test when an input
  // is missing or has a new name.
  ASSERT_EQ(inputs.size(), 4u);
  EXPECT_EQ(inputs["JXToken"].getAttribute(QStringLiteral("type")), QStringLiteral("hidden"));
  EXPECT_EQ(inputs["JXToken"].getAttribute(QStringLiteral("value")), QStringLiteral("tok\"en"));
  EXPECT_EQ(inputs["Username"].getAttribute(QStringLiteral("maxlength")), QStringLiteral("10"));
  EXPECT_EQ(inputs["PassWord"].getAttribute(QStringLiteral("type")), QStringLiteral("password"));
  EXPECT_EQ(inputs["WebButton"].getAttribute(QStringLiteral("value")), QStringLiteral("Log on"));
  EXPECT_EQ(inputs["WebButton"].getAttribute(QStringLiteral("class")), QStringLiteral("button"));

  QStringList labels;
  for (const html::Node& td : elements(doc, QStringLiteral("td")))
    if (td.getAttribute(QStringLiteral("class")) == QLatin1String("formdata")) labels << td.textContent();
  EXPECT_EQ(labels, (QStringList{QStringLiteral("User Id"), QStringLiteral("Password"), QStringLiteral("Database")}));

  const html::Node select = only(doc, QStringLiteral("select"));
  EXPECT_EQ(select.getAttribute(QStringLiteral("name")), QStringLiteral("Database"));
  const auto options = elements(doc, QStringLiteral("option"));
  ASSERT_EQ(options.size(), 1u);
  EXPECT_EQ(options[0].textContent(), QStringLiteral("Standard"));
  EXPECT_TRUE(options[0].hasAttribute(QStringLiteral("selected")));  // matched without regard to case

  QStringList containers;
  // The prefix is compared without regard to case because the class is written in two spellings.
  // The list is then searched with exact case, so "formcontainer" and "formContainer" are counted
  // apart, and changing either spelling fails here.
  for (const html::Node& td : elements(doc, QStringLiteral("td")))
    if (td.getAttribute(QStringLiteral("class")).startsWith(QLatin1String("form"), Qt::CaseInsensitive))
      containers << td.getAttribute(QStringLiteral("class"));
  EXPECT_TRUE(containers.contains(QStringLiteral("formcontainer")));
  EXPECT_EQ(containers.count(QStringLiteral("formContainer")), 2);
  EXPECT_TRUE(containers.contains(QStringLiteral("formbutton")));
}

TEST(FormBlocks, FormWithoutActionIsSentByGetWithoutToken) {
  // Both kinds of form are built with an empty action although a token is given. The token is an
  // input element, so finding no input at all proves that it was left out.
  const auto doc = parse(Form::gfuncBeginForm(QStringLiteral("S"), QString(), false, QStringLiteral("tok")) +
                         Form::gfuncEndForm() +
                         Form::gfuncBeginPanelForm(QStringLiteral("P"), QString(), QStringLiteral("tok")) +
                         Form::gfuncEndPanelForm());
  for (const html::Node& form : elements(doc, QStringLiteral("form"))) {
    EXPECT_FALSE(form.hasAttribute(QStringLiteral("method")));
    EXPECT_FALSE(form.hasAttribute(QStringLiteral("action")));
  }
  EXPECT_TRUE(elements(doc, QStringLiteral("input")).empty());
  // The same panel form with an action does carry the token. The two check boxes are built with
  // opposite arguments, so that checked and disabled are each seen both set and absent.
  const auto panel = parse(Form::gfuncBeginPanelForm(QStringLiteral("DocSearch"), QStringLiteral("default.asp?WCI=Online&WCE=0&WP=DS"),
                                                     QStringLiteral("tok")) +
                           Form::gfuncBeginPanelFormContainer() + Form::gfuncCheckBoxCell(true, text::English, true) +
                           Form::gfuncSearchCheckBoxCell(false, text::English, false) + Form::gfuncEndPanelFormContainer() +
                           Form::gfuncEndPanelForm());
  std::map<QString, html::Node> inputs;
  for (const html::Node& i : elements(panel, QStringLiteral("input"))) inputs[i.getAttribute(QStringLiteral("name"))] = i;
  EXPECT_EQ(inputs["JXToken"].getAttribute(QStringLiteral("value")), QStringLiteral("tok"));
  EXPECT_TRUE(inputs["SA"].hasAttribute(QStringLiteral("checked")));
  EXPECT_FALSE(inputs["SA"].hasAttribute(QStringLiteral("disabled")));
  EXPECT_EQ(inputs["SA"].getAttribute(QStringLiteral("value")), QStringLiteral("ON"));
  EXPECT_TRUE(inputs["SSF"].hasAttribute(QStringLiteral("disabled")));
  EXPECT_FALSE(inputs["SSF"].hasAttribute(QStringLiteral("checked")));
}

TEST(FormBlocks, RowsShowValuesAsText) {
  // The same markup serves as input value, text area content and read-only text. When a row is not
  // enabled it has no input element at all, only a cell with the text, and that cell is the second
  // one since the label comes first.
  const QString name = QStringLiteral("<b>x</b>");
  const auto readOnly = parse(Form::gfuncInputRow(QStringLiteral("Name"), name, QStringLiteral("Name"), QStringLiteral("text"), false, 50) +
                              Form::gfuncTextAreaRow(name, QStringLiteral("T"), QStringLiteral("<i>l</i>"), false, 4));
  EXPECT_TRUE(elements(readOnly, QStringLiteral("input")).empty());
  EXPECT_TRUE(elements(readOnly, QStringLiteral("textarea")).empty());
  EXPECT_TRUE(elements(readOnly, QStringLiteral("b")).empty());
  EXPECT_TRUE(elements(readOnly, QStringLiteral("i")).empty());
  EXPECT_EQ(elements(readOnly, QStringLiteral("td"))[1].textContent(), name);

  const auto editable = parse(Form::gfuncTextAreaRow(name, QStringLiteral("T"), QStringLiteral("L"), true, 4) +
                              Form::gfuncCheckBoxRow(QStringLiteral("C"), QStringLiteral("L"), true, false));
  const html::Node area = only(editable, QStringLiteral("textarea"));
  // The text area holds its value as content and not as an attribute, so this checks the escaping
  // in a second place.
  EXPECT_EQ(area.textContent(), name);
  EXPECT_EQ(area.getAttribute(QStringLiteral("rows")), QStringLiteral("4"));
  const html::Node box = only(editable, QStringLiteral("input"));
  EXPECT_TRUE(box.hasAttribute(QStringLiteral("checked")));
  EXPECT_TRUE(box.hasAttribute(QStringLiteral("disabled")));
}

TEST(FormBlocks, FieldRowsAndLinks) {
  const struct {
    com::Variant value;
    QString href;  // "" when no link is written
  } web[] = {
      {QStringLiteral("https://example.org"), QStringLiteral("https://example.org")},
      {QStringLiteral("example.org"), QStringLiteral("http://example.org")},
      {QStringLiteral("javascript:alert('http')"), QStringLiteral("http://javascript:alert('http')")},
      {com::Null(), QString()},
      {QStringLiteral(""), QString()},
  };
  for (const auto& c : web) {
    ado::Recordset rs = oneField(QStringLiteral("WWW"), 100, c.value);
    const auto doc = parse(Form::gfuncWebLinkRow(rs[QStringLiteral("WWW")], QStringLiteral("Web")));
    const auto links = elements(doc, QStringLiteral("a"));
    if (c.href.isEmpty()) {
      EXPECT_TRUE(links.empty());
      // Null and empty values drop the link but keep both cells, so the table's columns stay in
      // line.
      EXPECT_EQ(elements(doc, QStringLiteral("td")).size(), 2u);
    } else {
      ASSERT_EQ(links.size(), 1u);
      EXPECT_EQ(links[0].getAttribute(QStringLiteral("href")), c.href);
    }
  }
  ado::Recordset mail = oneField(QStringLiteral("Email"), 100, QStringLiteral("a@b.org"));
  EXPECT_EQ(only(parse(Form::gfuncMailLinkRow(mail[QStringLiteral("Email")], QStringLiteral("Mail"))), QStringLiteral("a"))
                .getAttribute(QStringLiteral("href")),
            QStringLiteral("mailto:a@b.org"));
  // Unlike the web link row, this one writes its link for a null value too.
  ado::Recordset none = oneField(QStringLiteral("Name"), 100, com::Null());
  EXPECT_EQ(elements(parse(Form::gfuncFieldLinkRow(none[QStringLiteral("Name")], QStringLiteral("L"), QStringLiteral("x"))),
                     QStringLiteral("a")).size(),
            1u);

  ado::Recordset text = oneField(QStringLiteral("Initials"), 20, QStringLiteral("AB"));
  const html::Node input = only(parse(Form::gfuncFieldTextInputRow(text[QStringLiteral("Initials")], QStringLiteral("L"), true)),
                                QStringLiteral("input"));
  EXPECT_EQ(input.getAttribute(QStringLiteral("name")), QStringLiteral("Initials"));
  EXPECT_EQ(input.getAttribute(QStringLiteral("value")), QStringLiteral("AB"));
  // The limit comes from the size the field was defined with, here 20, and not from the length of
  // its value. A change of the column's size therefore reaches the form by itself.
  EXPECT_EQ(input.getAttribute(QStringLiteral("maxlength")), QStringLiteral("20"));
  ado::Recordset memo = oneField(QStringLiteral("Memo"), 40000, QStringLiteral("m"));
  // A field size of 40000 does not fit a 16-bit signed integer, whose largest value is 32767, so
  // the row raises Overflow. This happens even for a row that is not enabled.
  EXPECT_EQ(errorNumberOf([&] { Form::gfuncFieldTextInputRow(memo[QStringLiteral("Memo")], QStringLiteral("L"), false); }),
            com::vb::Overflow);
}

TEST(FormBlocks, ButtonsAndSelects) {
  // The flag stands for left alignment: false puts the button to the right and true to the left.
  // The button of a full row is in its second cell, while the cell variant has it in the first.
  const auto right = parse(Form::gfuncFormButtonRow(QStringLiteral("Save"), false));
  const auto cells = elements(right, QStringLiteral("td"));
  ASSERT_EQ(cells.size(), 2u);
  EXPECT_EQ(cells[1].getAttribute(QStringLiteral("align")), QStringLiteral("Right"));
  EXPECT_EQ(elements(parse(Form::gfuncFormButtonCellRow(QStringLiteral("Save"), true)), QStringLiteral("td"))[0]
                .getAttribute(QStringLiteral("align")),
            QStringLiteral("Left"));
  const html::Node image = only(parse(Form::gfuncImageButton(QStringLiteral("go.gif"), QStringLiteral("Go"))), QStringLiteral("input"));
  EXPECT_EQ(image.getAttribute(QStringLiteral("src")), QStringLiteral("resources/go.gif"));
  EXPECT_EQ(image.getAttribute(QStringLiteral("type")), QStringLiteral("image"));

  const auto dates = parse(Form::gfuncDateFormatRow(QString(), text::English));
  const auto options = elements(dates, QStringLiteral("option"));
  // An empty setting selects the first option, so the list shows a choice before the user has made
  // one. The count and the last entry together notice a format that was added, removed or moved.
  ASSERT_EQ(options.size(), 13u);
  EXPECT_TRUE(options[0].hasAttribute(QStringLiteral("selected")));
  EXPECT_EQ(options[12].textContent(), QStringLiteral("yy/mm/dd"));
  EXPECT_EQ(only(dates, QStringLiteral("select")).getAttribute(QStringLiteral("name")), QStringLiteral("DateFormat"));

  fixture::TempDir dir;
  // The tree menu's style sheet is no theme.
  for (const char* f : {"tov.css", "dark.css", "simpletree.css", "notes.txt"}) {
    QFile file(dir.file(QString::fromLatin1(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  // The folder is given with a trailing backslash, which has to work on every platform. Of the
  // four files two remain as themes, without their extension and in order of name: "dark" comes
  // before "tov" although it was created later.
  const auto sheets = elements(parse(Form::gfuncStyleSheetRow(QStringLiteral("tov"), text::English, dir.path() + QLatin1Char('\\'))),
                               QStringLiteral("option"));
  ASSERT_EQ(sheets.size(), 2u);
  EXPECT_EQ(sheets[0].textContent(), QStringLiteral("dark"));
  EXPECT_TRUE(sheets[1].hasAttribute(QStringLiteral("selected")));
  // A folder that does not exist gives a select without options, not an error.
  EXPECT_TRUE(elements(parse(Form::gfuncStyleSheetRow(QString(), text::English, dir.file(QStringLiteral("none")))),
                       QStringLiteral("option")).empty());
}

TEST(FormBlocks, LanguageSelectMatchesWithExactCase) {
  fixture::TempDir dir;
  const QString prefix = dir.file(QStringLiteral("sorvani"));
  schema::layOutInstallation(prefix);
  com::Session session;
  const QString appl = schema::systemConnectionString(prefix, schema::Kind::Appl);
  // This row differs from the database row: the language must match in its exact case. "en-us"
  // selects its option, while "EN-US" further down selects none, and the browser is left to show
  // its own default.
  const auto options = elements(parse(Form::gfuncLanguageRow(QStringLiteral("en-us"), text::English, appl, session)),
                                QStringLiteral("option"));
  ASSERT_FALSE(options.empty());
  int selected = 0;
  for (const html::Node& o : options)
    if (o.hasAttribute(QStringLiteral("selected"))) {
      ++selected;
      EXPECT_EQ(o.textContent(), QStringLiteral("en-us"));
    }
  // Counting the selected options catches both a missing mark and a second one; the text check
  // inside the loop alone would pass if nothing were selected.
  EXPECT_EQ(selected, 1);
  for (const html::Node& o : elements(parse(Form::gfuncLanguageRow(QStringLiteral("EN-US"), text::English, appl, session)),
                                      QStringLiteral("option")))
    EXPECT_FALSE(o.hasAttribute(QStringLiteral("selected")));
}

// ---- Menu bar pieces

TEST(MenuBar, PiecesFormOneBarWithoutInlineScript) {
  // The calls have to come in this order, since the begin and end parts open and close the same
  // table and the items only add cells between them. The second label holds markup to show that
  // labels are escaped.
  const QString link = QStringLiteral("default.asp?WCI=Online&WCE=0&WP=NL");
  const Html bar = TOVViewer::Menus::gfuncBeginHorzMenuBar() +
                   TOVViewer::Menus::gfuncHorzMenuBarItem(QStringLiteral("Home"), link) +
                   TOVViewer::Menus::gfuncMenuBarSeparator() +
                   TOVViewer::Menus::gfuncHorzMenuBarItem(QStringLiteral("<b>Help</b>"), QStringLiteral("x")) +
                   TOVViewer::Menus::gfuncEndHorzMenuBar();
  EXPECT_TRUE(bar.toString().startsWith(QLatin1String("<!-- START HORIZONTAL MENU  -->")));
  const auto doc = parse(bar);
  EXPECT_EQ(only(doc, QStringLiteral("div")).getAttribute(QStringLiteral("id")), QStringLiteral("divMenuBar"));
  const html::Node table = only(doc, QStringLiteral("table"));
  EXPECT_EQ(table.getAttribute(QStringLiteral("id")), QStringLiteral("tblMenuBar"));
  EXPECT_EQ(table.getAttribute(QStringLiteral("class")), QStringLiteral("navbar"));
  // The bar brings its script by address only; the element's own text has to be empty. The
  // following check on the resource folder makes sure that the file the page asks for is really
  // there, since a missing one would not show in the markup.
  const html::Node script = only(doc, QStringLiteral("script"));
  EXPECT_EQ(script.getAttribute(QStringLiteral("src")), QStringLiteral("resources/scripts/menubar.js"));
  EXPECT_TRUE(script.textContent().trimmed().isEmpty());
  EXPECT_TRUE(QFile::exists(text::resourceDir() + QStringLiteral("/web/scripts/menubar.js")));

  const auto cells = elements(doc, QStringLiteral("td"));
  // The separator is a cell of its own, so two items give three cells and the second item is at
  // index 2.
  ASSERT_EQ(cells.size(), 3u);
  EXPECT_EQ(cells[0].getAttribute(QStringLiteral("class")), QStringLiteral("simplehorzmenubaritem"));
  EXPECT_EQ(cells[1].textContent(), QStringLiteral("|"));
  EXPECT_EQ(cells[2].textContent(), QStringLiteral("<b>Help</b>"));
  EXPECT_TRUE(elements(doc, QStringLiteral("b")).empty());
  EXPECT_EQ(elements(doc, QStringLiteral("a"))[0].getAttribute(QStringLiteral("href")), link);
  // Event attributes would be inline script as well, so they are looked for in the raw text, in
  // any letter case and on every element of the bar.
  EXPECT_FALSE(bar.toString().contains(QLatin1String("onmouse"), Qt::CaseInsensitive));
}

}  // namespace
