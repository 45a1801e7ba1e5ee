// The operation log: the exact rows and HTML of a few codes in two languages, the cases that
// write nothing, escaping and masking, and the row that survives the caller's rollback.
#include <gtest/gtest.h>

#include <QRegularExpression>
#include <QSet>

#include "datadb.h"
#include "server/common/template/testing/clientobjects.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "server/common/logoperation.h"
#include "server/common/logtexts.h"

namespace {

// Tests the operation log by building client objects from named properties, calling
// gprocLogOperation and reading the newest TOVLog row back. The HTML is compared as a whole, so
// this head and kEnd must match the written text character for character. The database tests run
// once per engine on a data database created in SetUp. The last test checks the text tables alone
// and needs no database.
const QString kHead = QStringLiteral(
    "<html><style>th{font-family: verdana, tahoma, arial, helvetica;font-size: 68%;Text -Align: Left;"
    "background-color: #94a6b5;}td{font-family: verdana, tahoma, arial, helvetica;font-size:68%;"
    "background-color: #d6dee3;}body{color: #000000;font-size: 68%;font-family: verdana, tahoma, arial, "
    "helvetica;}</style><body>");
const QString kEnd = QStringLiteral("</body></html>");

// One TOVLog row in plain C++ types, filled by last(), so that a test can check several columns
// after a single read.
struct LogRow {
  int folder = 0;
  QString objectString;
  int objectType = 0;
  int object = 0;
  QString operatedBy;
  int operation = 0;
  QString changes;
  bool master = false;
};

// An object whose switch holds no value at all (Empty), which counts as off.
class EmptySwitch : public QObject {
  Q_OBJECT
  Q_PROPERTY(QVariant LogOperations READ empty)
 public:
  QVariant empty() const { return {}; }
};

// Gives each test a data database of its own, so rows() counts only what that test has logged.
class LogTest : public fixture::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A skip in the base SetUp only returns from that function. Without this check the code would
    // go on to create tables with no engine to connect to.
    if (IsSkipped()) return;
    fake::createDataDatabase(connectionString());
  }
  int rows() { return fake::count(connectionString(), QStringLiteral("TOVLog")); }
  LogRow last() {
    ado::Recordset rs;
    // Sorted by SeqNumber downwards, the first row is the latest one. A test can therefore log
    // several operations and check each in turn without clearing the table.
    rs.Open(QStringLiteral("SELECT * FROM TOVLog ORDER BY SeqNumber DESC"), connectionString());
    EXPECT_FALSE(rs.Eof());
    LogRow r;
    r.folder = rs.value(QStringLiteral("Folder")).toInt();
    r.objectString = rs.value(QStringLiteral("ObjectString")).toString();
    r.objectType = rs.value(QStringLiteral("ObjectType")).toInt();
    r.object = rs.value(QStringLiteral("Object")).toInt();
    r.operatedBy = rs.value(QStringLiteral("OperatedBy")).toString();
    r.operation = rs.value(QStringLiteral("Operation")).toInt();
    r.changes = rs.value(QStringLiteral("Changes")).toString();
    r.master = rs.value(QStringLiteral("Master")).toBool();
    return r;
  }
  // A document as the log reads it.
  void document(fake::Object& o, int languageId) {
    // ModifiedBy names someone other than the log-in values do, so the OperatedBy column shows
    // which of the two was used. Id, Name, Version and Issue are the values the document sentences
    // print.
    o.logIn(connectionString(), languageId)
        .with("SeqNumber", 41)
        .with("ModifiedBy", QStringLiteral("bo: Bo Ek"))
        .with("ObjectId", 16)
        .with("ToString", QStringLiteral("D1 - Plan - 2 - 3"))
        .with("Id", QStringLiteral("D1"))
        .with("Name", QStringLiteral("Plan"))
        .with("Version", 2)
        .with("Issue", 3);
  }
};

// Of the nine items added, four must appear in the table, in the order of the bag. setValue
// changes only the current value, so the loaded one remains as the "Changed from" side.
TEST_P(LogTest, ChangeTableListsChangedColumnsAndMasksPasswords) {
  fake::Object o;
  document(o, 5000);
  auto& bag = o.bag();
  bag.add(QStringLiteral("Name"), QStringLiteral("Old"), 202).setValue(QStringLiteral("New"));
  bag.add(QStringLiteral("Id"), QStringLiteral("D1"), 202);                               // unchanged
  bag.add(QStringLiteral("Title"), QStringLiteral("a"), 202).setValue(QStringLiteral("A"));  // case counts
  // A changed password still gets its row, but both cells show the same eight asterisks, so the
  // log tells that it changed and not from what to what.
  bag.add(QStringLiteral("SMTPUserPassword"), QStringLiteral("s1"), 202).setValue(QStringLiteral("s2"));
  bag.add(QStringLiteral("Modified"), QDateTime(), 7).setValue(com::now());               // read-only
  bag.add(QStringLiteral("FolderPath"), QString(), 202, true).setValue(QStringLiteral("x"));  // display only
  // This item of type 203 differs as well, yet the expected table has no row for it.
  bag.add(QStringLiteral("DescriptionText"), QStringLiteral("a"), 203).setValue(QStringLiteral("b"));
  // A number going from Null to 5 leaves no row, unlike the Null text of Note below, which is
  // listed as a change from an empty text.
  bag.add(QStringLiteral("Version"), com::Null(), 3).setValue(5);                          // Null -> 5
  bag.add(QStringLiteral("Note"), com::Null(), 202).setValue(QStringLiteral("<b>first</b>"));  // Null text reads ""
  server::gprocLogOperation(&o, 1, 1, QString());

  const LogRow r = last();
  // Each cell ends in a non-breaking space, so the empty old value of Note is still not an empty
  // cell. The markup in its new value must arrive escaped.
  EXPECT_EQ(r.changes,
            kHead +
                "<table border=1 cellpadding=2 cellspacing=0 style=border-collapse: collapse bordercolor=#111111 "
                "width=100% id=AutoNumber1><tr><th nowrap align=left>Property</th><th width=50% nowrap align=left>"
                "Changed from</th><th width=50% nowrap align=left>Changed to</th></tr>"
                "<tr><td>Name</td><td>Old&nbsp;</td><td>New&nbsp;</td></tr>"
                "<tr><td>Title</td><td>a&nbsp;</td><td>A&nbsp;</td></tr>"
                "<tr><td>SMTPUserPassword</td><td>********&nbsp;</td><td>********&nbsp;</td></tr>"
                "<tr><td>Note</td><td>&nbsp;</td><td>&lt;b&gt;first&lt;/b&gt;&nbsp;</td></tr>"
                "</table>" +
                kEnd);
  // Operation and Folder are the second and third arguments of the call. Object comes from
  // SeqNumber (41), ObjectType from ObjectId (16) and ObjectString from ToString.
  EXPECT_EQ(r.operation, 1);
  EXPECT_EQ(r.folder, 1);
  EXPECT_EQ(r.object, 41);
  EXPECT_EQ(r.objectType, 16);
  EXPECT_EQ(r.objectString, QStringLiteral("D1 - Plan - 2 - 3"));
  // Built from CurrentUserId and CurrentUserName; the ModifiedBy set by document() is not used
  // while these are known.
  EXPECT_EQ(r.operatedBy, QStringLiteral("ann - Ann Berg"));
  EXPECT_TRUE(r.master);
}

// Runs each code through a fresh document and compares the whole text. Language 0 gives the Danish
// sentences and 5000 the English ones.
TEST_P(LogTest, SentencesInDanishAndEnglish) {
  struct Case {
    int code;
    int folder;
    int languageId;
    QString text;
    QString body;
  };
  // The folder also chooses the wording of the mail notices: code 28 with folder 1 says
  // "notified", while folders 2 and 0 both say "not notified". The text argument fills in the
  // person's name.
  const Case cases[] = {
      {6, 1, 0, {}, QStringLiteral("Slettet udgave '3' af følgende dokument:<br>Id: D1<br>Navn: Plan<br>Version: 2<br>Udgave: 3")},
      {6, 1, 5000, {}, QStringLiteral("Deleted issue '3' of the following document:<br>Id: D1<br>Name: Plan<br>Version: 2<br>Issue: 3")},
      {3, 1, 0, {}, QStringLiteral("Følgende dokument (system)godkendt: <br>Id: D1<br>Navn: Plan<br>Version: 2<br>Udgave: 3")},
      {2, 1, 5000, {}, QStringLiteral("Object deleted:<br>D1 - Plan - 2 - 3")},
      {28, 1, 5000, QStringLiteral("Bo Ek"), QStringLiteral("Approver 'Bo Ek' notified via mail that document 'D1 - Plan - 2 - 3' awaits approval")},
      {28, 2, 0, QStringLiteral("Bo Ek"), QStringLiteral("Godkender 'Bo Ek' ikke notificeret via mail om at dokument 'D1 - Plan - 2 - 3' afventer godkendelse")},
      {28, 0, 5000, QStringLiteral("Bo Ek"), QStringLiteral("Approver 'Bo Ek' not notified via mail that document 'D1 - Plan - 2 - 3' awaits approval")},
      {36, 1, 5000, {}, QStringLiteral("User 'ann - Ann Berg' has the cleared the log.")},
      {42, 2, 0, QStringLiteral("Eva"), QStringLiteral("Bruger 'Eva' ikke notificeret via mail om at der er blevet svaret på brugerens kommentar for et dokument eller et registreringsobjekt")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "code " << c.code << " language " << c.languageId);
    fake::Object o;
    document(o, c.languageId);
    server::gprocLogOperation(&o, c.code, c.folder, c.text);
    // The rows of earlier cases stay in the table; last() reads only the one just written.
    const LogRow r = last();
    EXPECT_EQ(r.changes, kHead + c.body + kEnd);
    // The folder is stored as it was passed, 0 included, even where it served to choose the
    // sentence.
    EXPECT_EQ(r.folder, c.folder);
    EXPECT_EQ(r.operation, c.code);
  }
}

// An object without SeqNumber is logged with Object 0 instead of raising an error. With neither a
// current user nor a ModifiedBy, OperatedBy takes the same text as ObjectString.
TEST_P(LogTest, EntryObjectCodesNameTheUserAndNoRecord) {
  fake::Object o;  // an application entry object: no SeqNumber, no ModifiedBy, no bag
  o.with("ConnectionString", connectionString())
      .with("LogOperations", true)
      .with("LanguageId", 5000)
      .with("ObjectId", 50)
      .with("ToString", QStringLiteral("ann - Ann Berg"))
      .with("CurrentDBName", QStringLiteral("Standard"))
      .with("Viewer", true);
  server::gprocLogOperation(&o, 20, 1, QString());
  LogRow r = last();
  EXPECT_EQ(r.changes, kHead + "<p>User 'ann - Ann Berg' logged on to database 'Standard'</p>" + kEnd);
  EXPECT_EQ(r.object, 0);
  EXPECT_EQ(r.operatedBy, r.objectString);
  EXPECT_FALSE(r.master);  // made through the web viewer

  // Code 26 has a fixed sentence without any names, and it goes through the same object.
  server::gprocLogOperation(&o, 26, 1, QString());
  EXPECT_EQ(last().changes,
            kHead + "<p>All documents are now marked as unread for all users on the system</p>" + kEnd);
}

// Covers both sides of the choice. The first object has log-in values and no ModifiedBy, which
// must not be an error; the second has ModifiedBy and no current user.
TEST_P(LogTest, OperatedByFallsBackToTheModifierOnlyWhenTheUserIsUnknown) {
  fake::Object step;  // a workflow step has no ModifiedBy
  step.logIn(connectionString()).with("SeqNumber", 3).with("ObjectId", 62).with("ToString", QStringLiteral("F"));
  server::gprocLogOperation(&step, 2, 1, QString());
  EXPECT_EQ(last().operatedBy, QStringLiteral("ann - Ann Berg"));

  fake::Object o;
  o.with("ConnectionString", connectionString()).with("LogOperations", true).with("LanguageId", 5000)
      .with("SeqNumber", 3).with("ObjectId", 16).with("ToString", QStringLiteral("F"))
      .with("ModifiedBy", QStringLiteral("bo: Bo Ek")).with("Viewer", false);
  // Without CurrentUserId and CurrentUserName the ModifiedBy text is taken over as it stands, with
  // its colon, and is not rebuilt in the "id - name" form.
  server::gprocLogOperation(&o, 2, 1, QString());
  EXPECT_EQ(last().operatedBy, QStringLiteral("bo: Bo Ek"));
}

// Goes through the cases that end without a row and without an error. The single count at the end
// covers them all, so one stray row from any case fails the test.
TEST_P(LogTest, NothingIsWritten) {
  fake::Object off;  // only the switch: nothing else may be read
  // No connection string, language or ObjectId is set, so reading on past the switch would meet a
  // missing property.
  off.with("LogOperations", false);
  EXPECT_NO_THROW(server::gprocLogOperation(&off, 2, 1, QString()));
  EmptySwitch empty;
  EXPECT_NO_THROW(server::gprocLogOperation(&empty, 2, 1, QString()));

  // These codes write nothing even for a complete document with logging on. -1 and 45 are also the
  // ends of the range that the text test below walks through.
  for (const int code : {4, 32, -1, 45}) {
    fake::Object o;
    document(o, 5000);
    EXPECT_NO_THROW(server::gprocLogOperation(&o, code, 1, QString())) << code;
  }
  fake::Object unchanged;  // only a read-only and a display-only item changed
  document(unchanged, 5000);
  unchanged.bag().add(QStringLiteral("ModifiedBy"), QStringLiteral("a"), 202).setValue(QStringLiteral("b"));
  unchanged.bag().add(QStringLiteral("FolderName"), QStringLiteral("a"), 202, true).setValue(QStringLiteral("b"));
  unchanged.bag().add(QStringLiteral("Id"), QStringLiteral("x"), 202);
  // Code 1 logs changes, so when no listed item has changed there is no row at all, rather than
  // one with an empty table.
  server::gprocLogOperation(&unchanged, 1, 1, QString());

  fake::Object nowhere;
  document(nowhere, 5000);
  nowhere.with("ConnectionString", QStringLiteral(""));
  EXPECT_NO_THROW(server::gprocLogOperation(&nowhere, 2, 1, QString()));
  // Nothing is expected to answer on port 1, so the connection fails. The operation being logged
  // must not fail because its log cannot be written.
  nowhere.with("ConnectionString", QStringLiteral("Provider=PostgreSQL;Host=127.0.0.1;Port=1;Database=none"));
  EXPECT_NO_THROW(server::gprocLogOperation(&nowhere, 2, 1, QString()));
  EXPECT_EQ(rows(), 0);
}

// A property missing from the object is treated differently from a failed connection: the error
// goes to the caller. Code 3 prints the Version, which this object lacks.
TEST_P(LogTest, AMissingPropertyReachesTheCallerAndWritesNothing) {
  fake::Object o;
  o.logIn(connectionString()).with("Id", QStringLiteral("D1")).with("Name", QStringLiteral("Plan")).with("Issue", 1);
  try {
    server::gprocLogOperation(&o, 3, 1, QString());  // no Version
    FAIL() << "no error";
  } catch (const com::Error& e) {
    // 438 is the Automation error for a member the object does not have. The try block is there so
    // that the number can be checked, not just the type of the exception.
    EXPECT_EQ(e.number(), 438);
  }
  EXPECT_EQ(rows(), 0);
}

// Values are escaped when they are put in the sentence: & and < and > become entities, while the
// apostrophe stays.
TEST_P(LogTest, ValuesAreEscapedAndFilledOnce) {
  fake::Object o;
  document(o, 5000);
  // The value itself contains "%2". Filling the placeholders one after another would take it for a
  // placeholder and replace it; the expected text still shows "50%2".
  o.with("ToString", QStringLiteral("50%2 <script>"));
  server::gprocLogOperation(&o, 27, 1, QStringLiteral("O'Brien & co"));
  EXPECT_EQ(last().changes,
            kHead + "Approver 'O'Brien &amp; co' notified that document '50%2 &lt;script&gt;' awaits approval" + kEnd);
}

// The log call gets only the object with its connection string, not the connection c, so its row
// is no part of the transaction that c rolls back.
TEST_P(LogTest, TheRowStaysWhenTheCallerRollsBack) {
  fake::Object o;
  document(o, 5000);
  ado::Connection c(connectionString());
  c.BeginTrans();
  c.Execute(QStringLiteral("INSERT INTO TOVDocumentUser (Document, TOVUser) VALUES (1, 1)"));
  server::gprocLogOperation(&o, 2, 1, QString());
  c.RollbackTrans();
  c.Close();
  // The missing document row proves that the rollback took effect; without this check the
  // surviving log row would say little.
  EXPECT_EQ(fake::count(connectionString(), QStringLiteral("TOVDocumentUser")), 0);
  EXPECT_EQ(rows(), 1);
}

// TEST_P bodies run only for the parameters given here, so a new LogTest case needs no further
// registration.
SORVANI_INSTANTIATE_ENGINES(LogTest);

// Every language offers the same templates with the same placeholders.
TEST(LogTexts, EveryLanguageHasTheSamePlaceholders) {
  using server::logtext::Language;
  // A new language must be added to this list by hand, or its texts go unchecked.
  const Language all[] = {Language::Danish, Language::English, Language::Estonian,
                          Language::French, Language::German, Language::Spanish};
  const QRegularExpression placeholder(QStringLiteral("%[0-4]"));
  // Collects a set, so the order of the placeholders and their repetition may differ between
  // languages; only which ones occur is compared.
  auto placeholders = [&](const QString& s) {
    QSet<QString> found;
    for (auto it = placeholder.globalMatch(s); it.hasNext();) found.insert(it.next().captured());
    return found;
  };
  // The range includes codes without a sentence. For these every language must return an empty
  // text, just as English does.
  for (int code = -1; code <= 45; ++code) {
    // Both wordings are compared, since a notice has separate texts for notified and not notified.
    for (const bool notified : {true, false}) {
      const QString english = server::logtext::sentence(Language::English, code, notified);
      for (const Language l : all) {
        const QString t = server::logtext::sentence(l, code, notified);
        EXPECT_EQ(t.isEmpty(), english.isEmpty()) << code;
        EXPECT_EQ(placeholders(t), placeholders(english)) << code << " " << static_cast<int>(l);
      }
    }
  }
  for (const Language l : all) {
    // The size of the set is the number of different placeholders, so the tail must use four
    // distinct ones in each language.
    EXPECT_EQ(placeholders(server::logtext::documentTail(l)).size(), 4);
    // Three headings, one for each column of the change table: the property, the old value and the
    // new value.
    for (int h = 0; h < 3; ++h) EXPECT_FALSE(server::logtext::heading(l, h).isEmpty());
  }
  // Ids that belong to no listed language fall back to Danish instead of failing, the very large
  // one included.
  for (const int id : {0, 1, 3000, 99999}) EXPECT_EQ(server::logtext::languageOf(id), Language::Danish) << id;
  EXPECT_EQ(server::logtext::languageOf(20000), Language::German);
}

}  // namespace

#include "logoperation_tests.moc"
