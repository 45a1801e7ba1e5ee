// The save of a posted registration form over HTTP, on both engines: tovweb over an installation
// with a three-step form (a file field at step 1) and a one-step form, each user logged on as a
// person does and posting the multipart form the page gave; the rows, the operation log, the
// stored files and the mails of a real SMTP server checked after each step of the workflow.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>

#include "Source/Web/tests/registration_fixture.h"
#include "Source/Web/tests/webtest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/session.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/testing/smtp_listener.h"

using namespace webtest;
using namespace Qt::StringLiterals;

// GoogleTest finds PrintTo by argument-dependent lookup, so these overloads must stand in the
// namespace of the Qt types, which the macros open when Qt was built with one. Without them a
// failed comparison would print a QString as a container of single characters instead of readable
// text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
inline void PrintTo(const QStringList& l, std::ostream* os) { *os << "[" << l.join(u" || "_s).toStdString() << "]"; }
QT_END_NAMESPACE

namespace {

// %1 and %2 are filled in by SetUp with the user numbers of arne and bea, so those users must
// exist before the form is made. The step attributes split the fields over the workflow: Title,
// Amount, Receipt and the reviewer at step 1, Review at step 2, Closing at step 3. A literal
// percent sign followed by a digit must not be added here, since QString::arg would take it for a
// placeholder.
const char* const kClaimForm = R"form(<html><body><h2>Claim</h2>
<p>Title <input type="text" id="Title" name="Title" step="1"></p>
<p>Amount <input type="text" id="Amount" name="Amount" step="1" datatype="2"></p>
<p>Receipt <input type="file" id="Receipt" name="Receipt" step="1"></p>
<p>Reviewer <select id="JXNotifyApprover" name="JXNotifyApprover" step="1"><option value=999></option>
<option value=0>All approvers</option><option value=%1>Arne Approver</option><option value=%2>Bea Approver</option></select></p>
<p>Review <textarea id="Review" name="Review" step="2"></textarea></p>
<p>Closing <input type="text" id="Closing" name="Closing" step="3"></p>
</body></html>)form";

const char* const kNoteForm = R"form(<html><body><h2>Note</h2>
<p>Note <input type="text" id="Note" name="Note" step="1"></p></body></html>)form";

const char* const kMachineForm = R"form(<html><body><h2>Machine</h2>
<p>Machine <input type="text" id="Machine" name="Machine" step="1" basicdata="1"></p></body></html>)form";

// One part of a multipart post: a field, or a file when `file` is set.
struct Part {
  QString name;
  QByteArray value;
  // A null name makes the part a plain field, which is what {} gives. An empty but non-null string
  // would still send a filename, as multipart() asks isNull() and not isEmpty().
  QString file;
};

// Builds the body byte by byte, so that a test decides exactly what arrives. With the boundary B
// the field Title=Taxi becomes --B, the disposition line, an empty line, Taxi, and then the end
// line --B--. Names and file names go out unescaped: a path such as ../x reaches the server as
// written, and a quotation mark in a name would end it early.
QByteArray multipart(const std::vector<Part>& parts, const QString& boundary) {
  QByteArray body;
  for (const Part& p : parts) {
    body += "--" + boundary.toUtf8() + "\r\nContent-Disposition: form-data; name=\"" + p.name.toUtf8() + '"';
    if (!p.file.isNull()) body += "; filename=\"" + p.file.toUtf8() + "\"\r\nContent-Type: application/octet-stream";
    // The empty line ends the part's headers, whether or not a Content-Type was written. The line
    // break after the value belongs to the next boundary, not to the value, so file contents
    // arrive with their exact length.
    body += "\r\n\r\n" + p.value + "\r\n";
  }
  return body + "--" + boundary.toUtf8() + "--\r\n";
}

// Each test gets an installation, databases, a mail listener and a running server of its own, so
// row numbers, log entries and mails start from nothing. A test drives the server over HTTP
// through as(), save() and post(), and then reads the database, the attachments folder and the
// listener directly to see what the request really did.
class RegistrationSave : public ::testing::TestWithParam<fixture::Engine> {
 protected:
  void SetUp() override {
    // The listener comes first because its port is written into the application settings further
    // down. A failed assertion here ends SetUp and the test body is not run.
    smtp_ = std::make_unique<fixture::SmtpListener>();
    ASSERT_TRUE(smtp_->running()) << smtp_->error().toStdString();
    pg_ = GetParam() == fixture::Engine::PostgreSQL;
    if (pg_) {
      dataDb_ = std::make_unique<fixture::Database>(fixture::Engine::PostgreSQL, u"regsave"_s);
      storeDb_ = std::make_unique<fixture::Database>(fixture::Engine::PostgreSQL, u"regsavestore"_s);
      // Skipping inside SetUp also skips the test body, so a machine without PostgreSQL still runs
      // the tests of the embedded engine.
      if (!dataDb_->available() || !storeDb_->available()) GTEST_SKIP() << "no PostgreSQL server";
      schema::createDatabase(schema::Kind::Data, dataDb_->connectionString());
      const fixture::PgServer pg = *fixture::pgServer();
      // The database's real name on the server doubles as its name in the installation: it is
      // entered in TOVDatabase below, given at logon by as(), and used to find the data folder.
      database_ = ado::ConnectionInfo::parse(dataDb_->connectionString()).database;
      inst_ = std::make_unique<Installation>(QMap<QString, QString>{
          {u"SQLServer"_s, u"1"_s},
          {u"SQLServerName"_s, u"%1:%2"_s.arg(pg.host).arg(pg.port)},
          {u"SQLServerUserName"_s, pg.user},
          {u"SQLServerUserPassword"_s, pg.password},
          {u"WebSessionStore"_s, storeDb_->connectionString()},
          {u"WebPublicUrl"_s, u"https://quality.example.org/sorvani/"_s}});
      ado::Connection(schema::systemConnectionString(inst_->prefix(), schema::Kind::Databases))
          .Execute(u"INSERT INTO TOVDatabase (Name, SystemDB) VALUES (?, 0)"_s, {database_});
      data_ = dataDb_->connectionString();
    } else {
      inst_ = std::make_unique<Installation>(
          QMap<QString, QString>{{u"WebPublicUrl"_s, u"https://quality.example.org/sorvani/"_s},
                                 {u"WebUploadMaxFileBytes"_s, u"4096"_s}});
      database_ = u"Standard"_s;
      data_ = inst_->dataConnectionString();
    }
    // Both engines end up with the same file limit of 4096 bytes; the other branch passes it when
    // it makes the installation. The 5000-byte file of HostilePostsWriteNothing relies on it.
    if (pg_) inst_->setValue(u"WebUploadMaxFileBytes"_s, u"4096"_s);
    // Points the installation's mail at the listener and sets LogOperations, because logged()
    // later reads the operation log. This goes to the applications database, not to the data
    // database that the rest of the setup fills.
    ado::Connection(inst_->applicationsConnectionString())
        .Execute(u"UPDATE TOVApplication SET MailSystem = 2, IPAddress = '127.0.0.1', Port = ?, LogOperations = 1, "
                 u"\"From\" = 'sorvani@example.org'"_s,
                 {smtp_->port()});

    ado::Connection c(data_);
    // Users come before forms and steps: the claim form's options and the step lists below both
    // need their numbers. Otto joins the same reading group but is put on no step, which lets the
    // tests tell the right to read from a part in the workflow.
    const int group = addReaderGroup(c, u"Claims staff"_s);
    carol_ = addFixtureUser(c, u"carol"_s, u"Carol Creator"_s, group);
    arne_ = addFixtureUser(c, u"arne"_s, u"Arne Approver"_s, group);
    bea_ = addFixtureUser(c, u"bea"_s, u"Bea Approver"_s, group);
    dora_ = addFixtureUser(c, u"dora"_s, u"Dora Closer"_s, group);
    otto_ = addFixtureUser(c, u"otto"_s, u"Otto Outsider"_s, group);
    com::Session session;
    const QString folder = schema::dataFolder(inst_->prefix(), database_);
    // The session must hold Admin's values before the first makeRegistrationFolder(), which
    // approves the data structure through the component with it.
    adminSession(session, inst_->prefix(), data_, folder);
    const QString documents = QDir(folder).filePath(u"documents"_s);
    // The columns go beyond the form's inputs. Receipt, as an upload field, also gets the column
    // ReceiptORG. Ref and Entries have no element in the form and extend system fields, so the
    // save has to fill them itself. JXNotifyApprover needs its column here for the reviewer list's
    // choice to be stored.
    claims_ = makeRegistrationFolder(c, session, documents, u"Claims"_s, u"Expense claims"_s, u"claim.htm"_s,
                                     QString::fromUtf8(kClaimForm).arg(arne_).arg(bea_).toUtf8(),
                                     {{"Title", "Title", 1, false, true},
                                      {"Amount", "Amount", 2, false, true},
                                      {"Receipt", "Receipt", 1, false, false, true},
                                      {"Review", "Review", 1, true, false},
                                      {"Closing", "Closing", 1, false, false},
                                      {"Ref", "Reference", 1, false, false, false, "JXReferenceNumber"},
                                      {"Entries", "Entries", 2, false, false, false, "JXRegistrationNumber"},
                                      {"JXNotifyApprover", "Reviewer", 1, false, false}});
    // One text serves approvals and rejections alike. For a claim carol sends to arne it begins
    // "Dear Arne Approver, Carol Creator passed on a claim", which the workflow test looks for.
    const QString link = u"<p>Dear [JXUserToNotify], [JXCurrentUser] passed on a claim: [JXRegistrationLink]</p>"_s;
    addWorkflowStep(c, claims_.form, 1, u"Claim"_s, true, {carol_}, link, link);
    addWorkflowStep(c, claims_.form, 2, u"Review"_s, false, {arne_, bea_}, link, link);
    addWorkflowStep(c, claims_.form, 3, u"Close"_s, false, {dora_}, link, link);
    notes_ = makeRegistrationFolder(c, session, documents, u"Notes"_s, u"Short notes"_s, u"note.htm"_s, QByteArray(kNoteForm),
                                    {{"Note", "Note", 1, false, true}});
    addWorkflowStep(c, notes_.form, 1, u"Note"_s, true, {carol_}, link, link);
    // Folder type 2 makes this a dynamic folder. Carol and bea share its single step, so there are
    // two users who may approve the same row at the same time.
    machines_ = makeRegistrationFolder(c, session, documents, u"Machines"_s, u"Machine records"_s, u"machine.htm"_s,
                                       QByteArray(kMachineForm), {{"Machine", "Machine", 1, false, true}}, 2);
    addWorkflowStep(c, machines_.form, 1, u"Record"_s, true, {carol_, bea_}, link, link);
    // The approved row is inserted directly, closed (status 3) and marked approved in the chain
    // 100. That number is a plain value of the fixture, which the continuation test gives back as
    // REGPAR.
    machineRow_ = c.ExecuteScalar(u"INSERT INTO %1 (JXFormSeqNumber, JXSubmittedBy, JXSubmittedBySeqNumber, JXCreatedBy, "
                                  u"JXCreatedBySeqNumber, JXActive, JXDraft, JXParent, JXStep, JXStatus, JXDynamicParent, "
                                  u"JXDynamicApproved, Machine) VALUES (?, 'carol - Carol Creator', ?, 'carol - Carol Creator', "
                                  u"?, 1, 0, 0, 1, 3, 100, 1, 'Press 4') RETURNING SeqNumber"_s.arg(machines_.table),
                                  {machines_.form, carol_, carol_})
                      .toInt();
    // A first row is its own parent, but its number is known only after the insert, hence the
    // second statement. It can do without a WHERE because the new table holds this single row.
    c.Execute(u"UPDATE %1 SET JXParent = SeqNumber"_s.arg(machines_.table));

    // Started last, so the server finds the settings, users, forms and rows complete.
    a_ = std::make_unique<Server>(*inst_);
    ASSERT_TRUE(a_->started());
  }

  // Logs on with the fixture's password rule, the user's id and "-pw". A failed logon is reported
  // but the visitor is returned all the same, so the errors that follow it in a test are often
  // only its consequence.
  Visitor as(const QString& user, Server* server = nullptr) {
    Visitor v((server ? server : a_.get())->port());
    EXPECT_FALSE(isLogonPage(v.logOn(user, user + u"-pw"_s, database_))) << user.toStdString();
    return v;
  }

  // Address of a form page. The tests use view 1 with row 0 for a blank form, 3 for a draft, 4 for
  // a row awaiting approval, 7 for a rejected row, 2 for reading and 53 to continue a dynamic
  // registration. The view must fit the row's state.
  static QString page(const FixtureFolder& f, int view, int seq) {
    return u"/default.asp?WCI=Online&WCE=%1&WP=DA&REGATT=True&REGVW=%2&REGFOLDER=%3&REGDATASTR=%4&REGSEQ=%5"_s.arg(f.form)
        .arg(view)
        .arg(f.folder)
        .arg(f.structure)
        .arg(seq);
  }

  // Opens the form page of the row in the view and posts it with the fields and the button;
  // the page that answers (after the redirect of a completed save).
  Reply save(Visitor& v, const FixtureFolder& f, int view, int seq, std::vector<Part> parts, const char* button) {
    // The page has to be fetched first, since it carries the JXContext value that ties the post to
    // the form and row just opened. A test that needs something to happen between page and post,
    // such as a second user's post or a missing file, must therefore fetch the page itself and
    // call post().
    const Reply shown = v.get(page(f, view, seq));
    static const QRegularExpression mark(u"name=\"JXContext\" value=\"([0-9a-f]+)\""_s);
    const QString context = mark.match(shown.body).captured(1);
    EXPECT_FALSE(context.isEmpty()) << shown.body.left(2000).toStdString();
    parts.insert(parts.begin(), {{u"JXToken"_s, v.token().toUtf8(), {}}, {u"JXContext"_s, context.toUtf8(), {}}});
    // Buttons travel as ordinary fields with the value 1. A null button sends none, which serves
    // both the cancelled form and the post that is refused for having no button.
    if (button) parts.push_back({QString::fromLatin1(button), "1", {}});
    return post(v, parts);
  }
  // The address is the same for every form and names neither form nor row; what is being saved
  // follows from the JXContext part. Leaving that part out or exchanging it is how the tests make
  // misdirected posts.
  Reply post(Visitor& v, const std::vector<Part>& parts) {
    const QString boundary = u"----sorvaniTestBoundary7MA4YWxk"_s;
    return v.postMultipart(u"/default.asp?WCI=Online&WCE=REGSAVE"_s, multipart(parts, boundary), boundary);
  }

  // The rows of the table, by number: the columns asked for, as text.
  std::map<int, QStringList> rows(const FixtureFolder& f, const QStringList& columns) {
    std::map<int, QStringList> out;
    ado::Connection c(data_);
    ado::Recordset rs;
    rs.Open(u"SELECT SeqNumber, %1 FROM %2 ORDER BY SeqNumber"_s.arg(columns.join(u", "_s), f.table), c, ado::adOpenStatic,
            ado::adLockReadOnly);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList values;
      for (const QString& col : columns) {
        const QVariant v = rs.value(col);
        // A flag may arrive as a boolean or as a number, depending on the engine. Writing booleans
        // as 1 and 0 lets both engines share one expected list.
        values << (v.metaType().id() == QMetaType::Bool ? QString::number(int(v.toBool())) : v.toString());
      }
      out[rs.value(u"SeqNumber"_s).toInt()] = values;
    }
    return out;
  }
  // The highest row number, or 0 for an empty table, where MAX gives NULL. The tests take an
  // unchanged value as the sign that a post added no row, and a higher one as the number of the
  // row it added.
  int newest(const FixtureFolder& f) {
    return ado::Connection(data_).ExecuteScalar(u"SELECT MAX(SeqNumber) FROM %1"_s.arg(f.table)).toInt();
  }
  // Operations of this form in the order they were written. By the workflow test's sequence 33
  // stands for a send, 34 for an approval and 35 for a rejection; other entries, such as those of
  // logons, are left out by the range.
  QStringList logged(const FixtureFolder& f) {
    QStringList out;
    ado::Connection c(data_);
    ado::Recordset rs;
    rs.Open(u"SELECT Operation FROM TOVLog WHERE Object = ? AND Operation BETWEEN 33 AND 35 ORDER BY SeqNumber"_s,
            c, ado::adOpenStatic, ado::adLockReadOnly, {f.form});
    for (; !rs.Eof(); rs.MoveNext()) out << rs.value(0).toString();
    return out;
  }
  QString attachments() const { return QDir(schema::dataFolder(inst_->prefix(), database_)).filePath(u"attachments"_s); }
  // Names sorted, subfolders left out. The .incoming folder below it is therefore not covered and
  // has to be checked on its own.
  QStringList storedFiles() const {
    return QDir(attachments()).entryList(QDir::Files | QDir::NoDotAndDotDot, QDir::Name);
  }
  // The recipients of the mails received since `from`, and their bodies.
  QStringList mailedTo(qsizetype from) const {
    QStringList out;
    const auto all = smtp_->messages();
    // One entry per mail, with its recipients joined by commas. Two mails to one user each and one
    // mail to two users thus give different lists. Callers pass the message count taken before a
    // step to see only that step's mails.
    for (qsizetype i = from; i < all.size(); ++i) out << all.at(i).recipients.join(u',');
    return out;
  }

  // Notices come first, then errors, joined by a bar; a page with neither gives an empty string.
  // Tests that expect a refusal can use it without knowing which of the two kinds the page chose.
  static QString messageOf(const Reply& r) {
    QStringList all = paragraphs(r, u"information"_s) + paragraphs(r, u"error"_s);
    return all.join(u" | "_s);
  }

  bool pg_ = false;
  QString database_, data_;
  std::unique_ptr<fixture::SmtpListener> smtp_;
  std::unique_ptr<fixture::Database> dataDb_, storeDb_;
  std::unique_ptr<Installation> inst_;
  // Declared after the installation, the databases and the mail listener, so it is destroyed
  // before them and the server does not outlive what it uses. Keep that order when adding members.
  std::unique_ptr<Server> a_;
  FixtureFolder claims_, notes_, machines_;
  int machineRow_ = 0;
  int carol_ = 0, arne_ = 0, bea_ = 0, dora_ = 0, otto_ = 0;
};

// The order counts: tests address these by position, with at(0) for JXActive, mid(0, 6) up to
// JXApproverList and mid(2, 5) from JXStatus to JXResponsible. A new column belongs at the end,
// and the full lists in the tests must grow with it.
const QStringList kColumns{u"JXActive"_s, u"JXDraft"_s, u"JXStatus"_s, u"JXStep"_s,        u"JXParent"_s,
                           u"JXApproverList"_s, u"JXResponsible"_s, u"JXWorkflowNumber"_s, u"Title"_s, u"Amount"_s};

}  // namespace

// A claim through its workflow: each save's rows, log entries, files and mails.
TEST_P(RegistrationSave, TheWorkflowStepsWriteTheirRows) {
  const QString c = QString::number(carol_), a = QString::number(arne_), d = QString::number(dora_);
  Visitor carol = as(u"carol"_s);

  // A draft, then the draft again: one row, changed in place; nobody mailed.
  Reply r = save(carol, claims_, 1, 0, {{u"Title"_s, "Taxi", {}}, {u"Amount"_s, "12", {}}}, "JXSaveAsDraft");
  EXPECT_TRUE(messageOf(r).startsWith(u"Your registration has been saved as a draft."_s)) << messageOf(r).toStdString();
  const int draft = newest(claims_);
  EXPECT_EQ(rows(claims_, kColumns).at(draft), (QStringList{u"1"_s, u"1"_s, u"0"_s, u"1"_s, u"0"_s, {}, {}, u"0"_s,
                                                            u"Taxi"_s, u"12"_s}));
  // Amount is a whole-number column, so the posted 14.6 is stored rounded as 15, not cut to 14.
  save(carol, claims_, 3, draft, {{u"Title"_s, "Taxi to the airport", {}}, {u"Amount"_s, "14.6", {}}}, "JXSaveAsDraft");
  EXPECT_EQ(newest(claims_), draft);
  EXPECT_EQ(rows(claims_, {u"Title"_s, u"Amount"_s}).at(draft), (QStringList{u"Taxi to the airport"_s, u"15"_s}));
  EXPECT_TRUE(mailedTo(0).isEmpty());

  // Sent with its receipt: the draft retired, a new row that is its own parent, the workflow
  // numbered, the sender the first of the approver list; both step-2 approvers mailed.
  r = save(carol, claims_, 3, draft, {{u"Receipt"_s, "receipt bytes", u"../../home/carol/taxi receipt.pdf"_s}}, "JXSend");
  const int sent = newest(claims_);
  ASSERT_GT(sent, draft);
  auto all = rows(claims_, kColumns);
  EXPECT_EQ(all.at(draft).at(0), u"0"_s);
  EXPECT_EQ(all.at(sent), (QStringList{u"1"_s, u"0"_s, u"1"_s, u"2"_s, QString::number(sent), c, {}, u"1"_s,
                                       u"Taxi to the airport"_s, u"15"_s}));
  // The stored name is built from folder, form, row and column, and only the extension comes from
  // the user's file. Folder 5, form 3 and row 2 would give TOVM5F3S2CReceipt.pdf. The user's name
  // survives in ReceiptORG, without its path.
  const QString stored = u"TOVM%1F%2S%3CReceipt.pdf"_s.arg(claims_.folder).arg(claims_.form).arg(sent);
  EXPECT_EQ(storedFiles(), QStringList{stored});
  EXPECT_EQ(rows(claims_, {u"Receipt"_s, u"ReceiptORG"_s}).at(sent), (QStringList{stored, u"taxi receipt.pdf"_s}));
  QFile file(QDir(attachments()).filePath(stored));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("receipt bytes"));
  // The reference keeps its parts apart in a text column; the workflow's rows are counted.
  EXPECT_EQ(rows(claims_, {u"Ref"_s, u"Entries"_s}).at(sent),
            (QStringList{u"%1-%2-%3"_s.arg(claims_.folder).arg(claims_.structure).arg(sent), u"1"_s}));
  EXPECT_EQ(mailedTo(0), (QStringList{u"arne@example.org"_s, u"bea@example.org"_s}));
  ASSERT_FALSE(smtp_->messages().isEmpty());
  const QString body = smtp_->messages().front().body;
  EXPECT_TRUE(body.contains(u"Dear Arne Approver, Carol Creator passed on a claim"_s)) << body.toStdString();
  EXPECT_TRUE(body.contains(u"https://quality.example.org/sorvani/default.asp?WCI=Online&amp;WCE=%1"_s.arg(claims_.form)))
      << body.toStdString();
  // The link must open the view in which an approver can act on the row, the same view 4 that arne
  // and bea use next.
  EXPECT_TRUE(body.contains(u"REGVW=4"_s) && body.contains(u"REGSEQ=%1"_s.arg(sent))) << body.toStdString();

  // Two approvers at once: both opened the row; the first post wins, the second writes nothing.
  Visitor arne = as(u"arne"_s), bea = as(u"bea"_s);
  // Both pages are fetched before either post, so both contexts describe the row while it still
  // awaited approval. Using save() would fetch bea's page after arne's approval, and the race
  // would not be tested.
  const Reply arneShown = arne.get(page(claims_, 4, sent));
  const Reply beaShown = bea.get(page(claims_, 4, sent));
  static const QRegularExpression mark(u"name=\"JXContext\" value=\"([0-9a-f]+)\""_s);
  const std::vector<Part> review{{u"Review"_s, "Receipt checked", {}}, {u"JXApprove"_s, "1", {}}};
  auto withContext = [&](Visitor& v, const Reply& shown) {
    std::vector<Part> p{{u"JXToken"_s, v.token().toUtf8(), {}},
                        {u"JXContext"_s, mark.match(shown.body).captured(1).toUtf8(), {}}};
    p.insert(p.end(), review.begin(), review.end());
    return p;
  };
  const auto arneParts = withContext(arne, arneShown), beaParts = withContext(bea, beaShown);
  // Counted before the two posts: the one mail expected after them also shows that bea's refused
  // post mailed nobody.
  const qsizetype mails = smtp_->messages().size();
  r = post(arne, arneParts);
  EXPECT_TRUE(messageOf(r).startsWith(u"You have now approved a registration based on the form 'Claims form'"_s))
      << messageOf(r).toStdString();
  const int approved = newest(claims_);
  r = post(bea, beaParts);
  EXPECT_EQ(messageOf(r), u"The registration has already been processed by you or one of the other approvers"_s);
  EXPECT_EQ(newest(claims_), approved);
  all = rows(claims_, kColumns);
  EXPECT_EQ(all.at(sent).at(0), u"0"_s);
  // An approval writes a new row with the same parent and adds the approver to the list, here
  // "carol,arne" at step 3, while the earlier row becomes inactive. The list is the workflow's
  // memory of who acted, and a rejection reads from it whom to go back to.
  EXPECT_EQ(all.at(approved), (QStringList{u"1"_s, u"0"_s, u"1"_s, u"3"_s, QString::number(sent), c + u',' + a, {}, u"1"_s,
                                           u"Taxi to the airport"_s, u"15"_s}));
  EXPECT_EQ(rows(claims_, {u"Review"_s, u"Receipt"_s}).at(approved), (QStringList{u"Receipt checked"_s, stored}))
      << "the copy keeps the file of the earlier step";
  EXPECT_EQ(mailedTo(mails), QStringList{u"dora@example.org"_s});

  // Rejected at step 3 after the list "carol,arne": back to step 2, arne responsible.
  Visitor dora = as(u"dora"_s);
  r = save(dora, claims_, 4, approved, {}, "JXReject");
  const int rejected = newest(claims_);
  EXPECT_EQ(rows(claims_, kColumns).at(rejected),
            (QStringList{u"1"_s, u"0"_s, u"2"_s, u"2"_s, QString::number(sent), c + u',' + a, a, u"1"_s,
                         u"Taxi to the airport"_s, u"15"_s}));
  EXPECT_TRUE(messageOf(r).contains(u"User 'Arne Approver' will be notified"_s)) << messageOf(r).toStdString();
  // Skips dora's mail, which was the first after the count was taken.
  EXPECT_EQ(mailedTo(mails + 1), QStringList{u"arne@example.org"_s});

  // The rejected row reworked by its responsible: bea, an approver of the step too, may not.
  r = bea.get(page(claims_, 7, rejected));
  EXPECT_TRUE(messageOf(r).contains(u"should not be processed by user 'Bea Approver'"_s)) << messageOf(r).toStdString();
  // Bea now posts with the context of arne's page. It was not issued to her and its row is long
  // retired, so the post must be refused with some message and leave the rejected row the newest.
  r = post(bea, withContext(bea, arneShown));
  EXPECT_EQ(newest(claims_), rejected);
  EXPECT_FALSE(messageOf(r).isEmpty());
  save(arne, claims_, 7, rejected, {{u"Review"_s, "Checked again", {}}}, "JXApprove");
  const int again = newest(claims_);
  // Arne's second approval is added again, giving "carol,arne,arne". The list records acts, not
  // distinct users, so it can be longer than the number of steps passed.
  EXPECT_EQ(rows(claims_, kColumns).at(again).mid(0, 6),
            (QStringList{u"1"_s, u"0"_s, u"1"_s, u"3"_s, QString::number(sent), c + u',' + a + u',' + a}));

  // The last step closes it; the creator is mailed the link of her own view.
  const qsizetype before = smtp_->messages().size();
  r = save(dora, claims_, 4, again, {{u"Closing"_s, "Paid", {}}}, "JXApprove");
  const int closed = newest(claims_);
  // No step 4 exists, so the row keeps step 3 and changes its status to 3, closed.
  EXPECT_EQ(rows(claims_, {u"JXStatus"_s, u"JXStep"_s, u"Closing"_s}).at(closed),
            (QStringList{u"3"_s, u"3"_s, u"Paid"_s}));
  EXPECT_TRUE(messageOf(r).contains(u"The status of registration is set to 'closed'"_s)) << messageOf(r).toStdString();
  // The closing approver has a copy.
  ASSERT_EQ(mailedTo(before), QStringList{u"carol@example.org,dora@example.org"_s});
  EXPECT_TRUE(smtp_->messages().last().body.contains(u"REGVW=2"_s));
  // Draft, sent, approved, rejected, approved again and closed make six rows. Entries counts five
  // because the draft had no workflow number yet.
  EXPECT_EQ(rows(claims_, {u"JXWorkflowNumber"_s}).size(), 6u);
  EXPECT_EQ(rows(claims_, {u"Entries"_s}).at(closed).front(), u"5"_s) << "the five rows of the workflow after the draft";

  // The five entries are the send, arne's approval, dora's rejection, arne's second approval and
  // the closing. The two draft saves and bea's refused posts leave nothing in this range.
  EXPECT_EQ(logged(claims_),
            (QStringList{u"33"_s, u"34"_s, u"35"_s, u"34"_s, u"34"_s}));

  // A rejection at step 2 sends it to the creator at step 1, who sends it again.
  r = save(carol, claims_, 1, 0, {{u"Title"_s, "Hotel", {}}}, "JXSend");
  const int second = newest(claims_);
  EXPECT_EQ(rows(claims_, {u"JXWorkflowNumber"_s, u"JXParent"_s}).at(second),
            (QStringList{u"2"_s, QString::number(second)}));
  save(arne, claims_, 4, second, {}, "JXReject");
  const int back = newest(claims_);
  EXPECT_EQ(rows(claims_, kColumns).at(back).mid(2, 5), (QStringList{u"2"_s, u"1"_s, QString::number(second), c, c}));
  save(carol, claims_, 7, back, {{u"Title"_s, "Hotel, two nights", {}}}, "JXSend");
  const int resent = newest(claims_);
  // Sending from step 1 starts the list afresh: it is "carol" and not "carol,carol", unlike arne's
  // rework at step 2, which was added. JXResponsible still names carol from the rejection. The
  // amount was never entered and stays empty.
  EXPECT_EQ(rows(claims_, kColumns).at(resent),
            (QStringList{u"1"_s, u"0"_s, u"1"_s, u"2"_s, QString::number(second), c, c, u"2"_s, u"Hotel, two nights"_s, {}}));

  // One step: sending closes it.
  save(carol, notes_, 1, 0, {{u"Note"_s, "Lamp broken", {}}}, "JXSend");
  ado::Recordset note;
  ado::Connection dc(data_);
  note.Open(u"SELECT JXStatus, JXStep, Note FROM %1"_s.arg(notes_.table), dc, ado::adOpenStatic, ado::adLockReadOnly);
  ASSERT_FALSE(note.Eof());
  EXPECT_EQ(note.value(0).toInt(), 3);
  EXPECT_EQ(note.value(1).toInt(), 1);

  // Cancel writes nothing and goes back.
  const int count = int(rows(claims_, {u"JXActive"_s}).size());
  // Cancelling is a field of its own, JXCancelled, posted without a button. The title sent along
  // shows that typed values are dropped.
  save(carol, claims_, 1, 0, {{u"Title"_s, "Cancelled", {}}, {u"JXCancelled"_s, "1", {}}}, nullptr);
  EXPECT_EQ(int(rows(claims_, {u"JXActive"_s}).size()), count);
}

// A post that asks for more than the form gives: system columns, a file element that is none,
// a file of a refused type or over the limit, a choice that is not offered. Nothing is written.
TEST_P(RegistrationSave, HostilePostsWriteNothing) {
  Visitor carol = as(u"carol"_s);
  save(carol, claims_, 1, 0, {{u"Title"_s, "Base", {}}}, "JXSend");
  const int sent = newest(claims_);
  // Taken before the next send, so that the comparison further down covers the base row alone.
  const auto before = rows(claims_, kColumns);

  // System columns posted with a send: ignored, the save's own values stand.
  save(carol, claims_, 1, 0,
       {{u"Title"_s, "Sneaky", {}}, {u"JXStatus"_s, "3", {}}, {u"JXResponsible"_s, "1", {}}, {u"JXApproverList"_s, "1", {}},
        {u"Review"_s, "self-approved", {}}},
       "JXSend");
  const int sneaky = newest(claims_);
  // Status 1, step 2, its own number as parent, carol as the list and nobody responsible: exactly
  // what an ordinary send gives, although the post asked for a closed row.
  EXPECT_EQ(rows(claims_, kColumns).at(sneaky).mid(2, 5),
            (QStringList{u"1"_s, u"2"_s, QString::number(sneaky), QString::number(carol_), {}}));
  EXPECT_EQ(rows(claims_, {u"Review"_s}).at(sneaky).front(), QString()) << "a field of a later step";

  // Each case spoils one thing in an otherwise valid new claim, so its message shows which check
  // refused it. The button is JXSend unless a case names another; the case of two buttons adds the
  // draft button as a field beside it.
  struct Case {
    const char* what;
    std::vector<Part> parts;
    const char* message;
    const char* button = "JXSend";
  } cases[] = {
      {"an element that is no file field", {{u"../x"_s, "x", u"x.pdf"_s}}, "is not a file field of this form"},
      {"a file of a later step's name", {{u"Title"_s, "x", u"x.pdf"_s}}, "is not a file field of this form"},
      {"an HTML file", {{u"Receipt"_s, "<script>alert(1)</script>", u"page.html"_s}}, "is not of a type that can be attached"},
      {"a file over the limit", {{u"Receipt"_s, QByteArray(5000, 'x'), u"big.pdf"_s}}, "is larger than"},
      {"an approval button on a new form", {}, "cannot do this", "JXApprove"},
      {"two buttons", {{u"JXSaveAsDraft"_s, "1", {}}}, "without one of its buttons"},
      {"a number too large", {{u"Amount"_s, "99999999999", {}}}, "is too large for the field"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Part> parts = c.parts;
    parts.push_back({u"Title"_s, "Hostile", {}});
    const Reply r = save(carol, claims_, 1, 0, parts, c.button);
    EXPECT_TRUE(messageOf(r).contains(QString::fromLatin1(c.message))) << messageOf(r).toStdString();
    EXPECT_EQ(newest(claims_), sneaky);
  }
  EXPECT_TRUE(storedFiles().isEmpty());
  EXPECT_FALSE(QFileInfo::exists(QDir(attachments()).filePath(u"../x"_s)));
  // Refused uploads must not be left behind in the folder for incoming files either; storedFiles()
  // does not look there.
  EXPECT_TRUE(QDir(attachments() + u"/.incoming"_s).entryList(QDir::Files).isEmpty());
  // With the row that was rightly sent taken out, the table must equal the earlier snapshot, so
  // the refused posts have neither added rows nor changed the base row.
  auto after = rows(claims_, kColumns);
  after.erase(sneaky);
  EXPECT_EQ(after, before);

  // Bad input: no context, a context of another user, a cut-off body, a part without a name,
  // a post that names no button, an approver list shorter than the step.
  Visitor otto = as(u"otto"_s);
  // Otto opens a page that holds no registration form. He then has a token to post with but no
  // form context, which is the case to be tested.
  otto.get(u"/default.asp?WCI=Online&WCE=0&WP=NL"_s);
  Reply r = post(otto, {{u"JXToken"_s, otto.token().toUtf8(), {}}, {u"Title"_s, "x", {}}, {u"JXSend"_s, "1", {}}});
  EXPECT_TRUE(messageOf(r).contains(u"No registration form is open for you"_s)) << messageOf(r).toStdString();
  carol.get(page(claims_, 1, 0));
  // The context is well formed but is not the one the page just gave, so the answer differs from
  // that for a missing context.
  r = post(carol, {{u"JXToken"_s, carol.token().toUtf8(), {}}, {u"JXContext"_s, "0123abcd", {}}, {u"JXSend"_s, "1", {}}});
  EXPECT_TRUE(messageOf(r).contains(u"is not the registration opened last"_s)) << messageOf(r).toStdString();
  const QString boundary = u"cutcutcut"_s;
  carol.get(page(claims_, 1, 0));
  QByteArray cut = multipart({{u"JXToken"_s, carol.token().toUtf8(), {}}, {u"Title"_s, "x", {}}, {u"JXSend"_s, "1", {}}},
                             boundary);
  // Thirty bytes take off the closing boundary (15), the value 1 with its line break (3), the
  // empty line (4) and the quoted name "JXSend" (8). The body thus ends in the middle of the last
  // part's header, right after name=.
  cut.chop(30);
  r = carol.postMultipart(u"/default.asp?WCI=Online&WCE=REGSAVE"_s, cut, boundary);
  EXPECT_TRUE(messageOf(r).contains(u"The form could not be read"_s)) << r.status << messageOf(r).toStdString();
  // Written out by hand because multipart() gives every part a name. The refusal may come as
  // status 400 or as the page's message, and either is accepted.
  r = carol.postMultipart(u"/default.asp?WCI=Online&WCE=REGSAVE"_s,
                          "--cutcutcut\r\nContent-Disposition: form-data; name=\"JXToken\"\r\n\r\n" + carol.token().toUtf8() +
                              "\r\n--cutcutcut\r\nContent-Disposition: form-data\r\n\r\nx\r\n--cutcutcut--\r\n",
                          boundary);
  EXPECT_TRUE(r.status == 400 || messageOf(r).contains(u"The form could not be read"_s)) << r.status << messageOf(r).toStdString() << r.body.left(300).toStdString();
  std::vector<Part> many;
  // Far more parts than a form has. The test leaves open which limit stops them, but the post must
  // not be saved.
  for (int i = 0; i < 10000; ++i) many.push_back({u"f%1"_s.arg(i), "1", {}});
  r = save(carol, claims_, 1, 0, many, "JXSend");
  EXPECT_TRUE(r.status == 413 || r.status == 400 || messageOf(r).contains(u"could not be read"_s))
      << r.status << messageOf(r).toStdString();
  r = save(carol, claims_, 1, 0, {{u"Title"_s, "no button", {}}}, nullptr);
  EXPECT_TRUE(messageOf(r).contains(u"without one of its buttons"_s)) << messageOf(r).toStdString();
  EXPECT_EQ(newest(claims_), sneaky);

  // A list of approvers shorter than the step: the rejection is refused within its transaction.
  ado::Connection(data_).Execute(u"UPDATE %1 SET JXApproverList = '' WHERE SeqNumber = ?"_s.arg(claims_.table), {sent});
  Visitor arne = as(u"arne"_s);
  r = save(arne, claims_, 4, sent, {}, "JXReject");
  EXPECT_TRUE(messageOf(r).contains(u"shorter than its step"_s)) << messageOf(r).toStdString();
  EXPECT_EQ(newest(claims_), sneaky);
  // The row must still be active: the save retires the old row before the fault is found, and a
  // rejection left half done would make the registration vanish from the workflow.
  EXPECT_EQ(rows(claims_, {u"JXActive"_s}).at(sent).front(), u"1"_s) << "the retirement is rolled back";
}

// The approver chosen in the form's list (as the form designer wrote it with the step's
// approvers) is the one mailed; a value the list does not offer is
// refused before anything is written.
TEST_P(RegistrationSave, TheChosenApproverIsOneTheListOffers) {
  Visitor carol = as(u"carol"_s);
  // The page is read as a user sees it, to make sure that the numbers tested below are really
  // offered or really missing in its list.
  const Reply shown = carol.get(page(claims_, 1, 0));
  QStringList offered;
  for (const html::Node& o : elements(shown.page(), u"OPTION"_s)) offered << o.getAttribute(u"value"_s);
  EXPECT_TRUE(offered.contains(QString::number(bea_)) && !offered.contains(QString::number(otto_)))
      << offered.join(u' ').toStdString();
  // Something that is no number, an existing user who is not in the list, and a negative number.
  // The last matters because the stored value of a valid choice is itself negative.
  for (const QString& value : {u"abc"_s, QString::number(otto_), u"-5"_s}) {
    SCOPED_TRACE(value.toStdString());
    const Reply r = save(carol, claims_, 1, 0, {{u"Title"_s, "Chosen", {}}, {u"JXNotifyApprover"_s, value.toUtf8(), {}}}, "JXSend");
    EXPECT_TRUE(messageOf(r).contains(u"is not one that the form offers"_s)) << messageOf(r).toStdString();
    // The table is still empty, so 0 means that none of these posts wrote a row.
    EXPECT_EQ(newest(claims_), 0);
  }
  save(carol, claims_, 1, 0, {{u"Title"_s, "Chosen", {}}, {u"JXNotifyApprover"_s, QByteArray::number(bea_), {}}}, "JXSend");
  const int sent = newest(claims_);
  ASSERT_GT(sent, 0);
  // A chosen user is stored as the negative of the number: if bea is user 7, the column holds -7.
  // Bea alone is mailed, where a send without a choice mails both approvers of step 2.
  EXPECT_EQ(rows(claims_, {u"JXNotifyApprover"_s}).at(sent).front(), QString::number(-bea_));
  EXPECT_EQ(mailedTo(0), QStringList{u"bea@example.org"_s});
}

// Without a public address the mail's link is the address and port the post came in on.
TEST_P(RegistrationSave, WithoutAPublicAddressTheLinkIsTheOneThePostCameIn) {
  // The setting is cleared while the server is running, and the mail must already follow it
  // without a restart.
  inst_->setValue(u"WebPublicUrl"_s, QString());
  Visitor carol = as(u"carol"_s);
  save(carol, claims_, 1, 0, {{u"Title"_s, "Train", {}}}, "JXSend");
  ASSERT_GT(newest(claims_), 0) << "sent";
  ASSERT_FALSE(smtp_->messages().isEmpty());
  const QString body = smtp_->messages().last().body;
  EXPECT_TRUE(body.contains(u"http://127.0.0.1:%1/default.asp?WCI=Online&amp;WCE=%2"_s.arg(a_->port()).arg(claims_.form)))
      << body.toStdString();
}

// The attachment is served to those whom a row naming it is shown, as a download; a mail that
// cannot be sent leaves a saved row and a warning.
TEST_P(RegistrationSave, AttachmentsAndFailedMail) {
  Visitor carol = as(u"carol"_s);
  save(carol, claims_, 1, 0, {{u"Title"_s, "Lunch", {}}, {u"Receipt"_s, "<html>lunch</html>", u"lunch.txt"_s}}, "JXSend");
  const int sent = newest(claims_);
  const QString stored = u"TOVM%1F%2S%3CReceipt.txt"_s.arg(claims_.folder).arg(claims_.form).arg(sent);
  const QString address = u"/data/%1/Attachments/%2"_s.arg(database_, stored);
  const Reply own = carol.get(address);
  EXPECT_EQ(own.status, 200);
  EXPECT_EQ(own.body, u"<html>lunch</html>"_s);
  // Sent as an attachment under the user's own file name, so the browser saves the file and does
  // not display its HTML as a page of the site.
  EXPECT_TRUE(own.headers.value(u"content-disposition"_s).startsWith(u"attachment"_s));
  EXPECT_TRUE(own.headers.value(u"content-disposition"_s).contains(u"lunch.txt"_s));
  EXPECT_EQ(as(u"arne"_s).get(address).status, 200) << "the approver of its step";
  // Otto may read the registrations, yet that right alone does not open the file. He gets the same
  // 404 as a visitor without a session.
  EXPECT_EQ(as(u"otto"_s).get(address).status, 404) << "a user to whom no list shows it";
  EXPECT_EQ(Visitor(a_->port()).get(address).status, 404) << "no session";

  // The SMTP server gone: the row is saved, the page warns.
  smtp_.reset();
  const Reply r = save(carol, claims_, 1, 0, {{u"Title"_s, "Dinner", {}}}, "JXSend");
  EXPECT_GT(newest(claims_), sent);
  EXPECT_TRUE(messageOf(r).contains(u"could not be sent"_s)) << messageOf(r).toStdString();
}

// The form's file gone between the page and its post: the refusal names the file (not its
// folder), nothing is written, and the way back to the form is offered.
TEST_P(RegistrationSave, AFormFileGoneBeforeThePostIsNamed) {
  Visitor carol = as(u"carol"_s);
  const int before = newest(claims_);
  const QString documents = QDir(schema::dataFolder(inst_->prefix(), database_)).filePath(u"documents"_s);
  const QString file = documents + u"/claim.htm"_s, away = documents + u"/claim.away"_s;
  // Fetched by hand, since save() would ask for the page again right before posting, when the file
  // is already gone.
  const Reply shown = carol.get(page(claims_, 1, 0));
  static const QRegularExpression mark(u"name=\"JXContext\" value=\"([0-9a-f]+)\""_s);
  ASSERT_TRUE(QFile::rename(file, away));
  const Reply r = post(carol, {{u"JXToken"_s, carol.token().toUtf8(), {}},
                               {u"JXContext"_s, mark.match(shown.body).captured(1).toUtf8(), {}},
                               {u"Title"_s, "Typed before the file went", {}},
                               {u"JXSend"_s, "1", {}}});
  // Put back before the checks, so a failing one does not leave the folder without its form.
  QFile::rename(away, file);
  EXPECT_EQ(messageOf(r),
            u"This registration cannot be saved: the file 'claim.htm' of its form is missing or cannot be read. Nothing was saved."_s);
  // The page may name the file but not the path of the documents folder on the server.
  EXPECT_FALSE(r.body.contains(documents));
  bool back = false;
  for (const html::Node& a : elements(r.page(), u"A"_s)) back = back || a.getAttribute(u"href"_s).contains(u"WP=DA"_s);
  EXPECT_TRUE(back) << "the way back to the form";
  EXPECT_EQ(newest(claims_), before);
  EXPECT_TRUE(storedFiles().isEmpty());
}

// A post larger than the site takes (WebMaxUploadMB) is refused before its body is read: the
// site's page names the limit and leads back to the form, whose check in the browser knows it.
TEST_P(RegistrationSave, APostOverTheSiteLimitIsRefusedInTheSitesPage) {
  // The server is stopped, and a new one started once both values are set, so it begins with the
  // new limits.
  a_.reset();
  inst_->setValue(u"WebMaxUploadMB"_s, u"1"_s);
  inst_->setValue(u"WebUploadMaxFileBytes"_s, u"4194304"_s);
  a_ = std::make_unique<Server>(*inst_);
  ASSERT_TRUE(a_->started());
  Visitor carol = as(u"carol"_s);
  const Reply form = carol.get(page(claims_, 1, 0));
  // The file limit is set to 4194304 bytes, but a single file cannot be larger than the whole
  // post. The page must therefore give the smaller value, 1 MB or 1048576 bytes, for both.
  EXPECT_TRUE(form.body.contains(u"\"maxFileBytes\":1048576"_s)) << "the file limit within the site's";
  EXPECT_TRUE(form.body.contains(u"\"maxTotalBytes\":1048576"_s));
  const int before = newest(claims_);
  // 1536 * 1024 is 1572864 bytes, over the site's 1048576 but within the file limit as configured,
  // so it is the site limit that refuses the post.
  const Reply r = save(carol, claims_, 1, 0, {{u"Title"_s, "Scans", {}}, {u"Receipt"_s, QByteArray(1536 * 1024, 'x'), u"scan.pdf"_s}},
                       "JXSend");
  EXPECT_EQ(r.status, 413);
  EXPECT_EQ(messageOf(r), u"The attached files together are larger than 1 MB. Nothing was saved."_s);
  EXPECT_FALSE(elements(r.page(), u"ASIDE"_s, u"class"_s, u"leftpanel"_s).empty()) << "the site's layout";
  bool back = false;
  for (const html::Node& a : elements(r.page(), u"A"_s))
    back = back || (a.getAttribute(u"href"_s).contains(u"WP=DA"_s) && a.textContent().contains(u"Back"_s));
  EXPECT_TRUE(back) << "the way back to the form";
  EXPECT_EQ(newest(claims_), before);
  EXPECT_TRUE(storedFiles().isEmpty());
  // Within the limit the same form saves.
  save(carol, claims_, 1, 0, {{u"Title"_s, "Scan", {}}, {u"Receipt"_s, QByteArray(512 * 1024, 'x'), u"scan.pdf"_s}}, "JXSend");
  EXPECT_GT(newest(claims_), before);
}

// A dynamic registration continued from the approved one, and approved in its place by an
// approver of the last step who gives the password again; a draft deleted by its creator only.
TEST_P(RegistrationSave, DynamicRegistrationsAndDraftDeletion) {
  // The approval flag is placed first because the checks below mostly ask for front().
  const auto flags = [&] { return rows(machines_, {u"JXDynamicApproved"_s, u"JXDynamicParent"_s, u"JXStatus"_s, u"Machine"_s}); };
  Visitor carol = as(u"carol"_s);
  Reply r;
  // The continuation needs the chain's parent on the page's address.
  const QString continued = page(machines_, 53, machineRow_) + u"&REGPAR=100"_s;
  const Reply shown = carol.get(continued);
  static const QRegularExpression mark(u"name=\"JXContext\" value=\"([0-9a-f]+)\""_s);
  r = post(carol, {{u"JXToken"_s, carol.token().toUtf8(), {}},
                   {u"JXContext"_s, mark.match(shown.body).captured(1).toUtf8(), {}},
                   {u"Machine"_s, "Press 4, overhauled", {}},
                   {u"JXCreateDynamic"_s, "1", {}}});
  const int next = newest(machines_);
  ASSERT_GT(next, machineRow_) << messageOf(r).toStdString();
  // The continuation joins the chain 100 as an open row without approval. The earlier row keeps
  // its approval until a newer one is approved.
  EXPECT_EQ(flags().at(next), (QStringList{u"0"_s, u"100"_s, u"1"_s, u"Press 4, overhauled"_s}));
  EXPECT_EQ(flags().at(machineRow_).front(), u"1"_s);

  // The dynamic approval of the closed row: refused without the password, and to a user of no step.
  const QString approval = u"/default.asp?WCI=Online&WCE=ApprovedDynamic,%1&WP=DA&REGATT=True&REGVW=2&REGFOLDER=%2"
                           u"&REGDATASTR=%3&REGSEQ=%4"_s.arg(machines_.form).arg(machines_.folder).arg(machines_.structure)
                               .arg(machineRow_);
  const Reply readOnly = carol.get(page(machines_, 2, machineRow_));
  // Looks for the form by name and by id and adds the two counts. The sum of 1 therefore also
  // fails if the page shows the approval form twice.
  EXPECT_EQ(elements(readOnly.page(), u"FORM"_s, u"name"_s, u"TOVApproveDynamic"_s).size() +
                elements(readOnly.page(), u"FORM"_s, u"id"_s, u"TOVApproveDynamic"_s).size(),
            1u)
      << readOnly.body.toStdString();
  const auto count = [&] { return flags().size(); };
  const std::size_t before = count();
  // The session is carol's own and she is on the step, so the wrong password is the reason to
  // refuse.
  carol.post(approval, u"JXToken=%1&Username=carol&PassWord=wrong"_s.arg(carol.token()));
  EXPECT_EQ(count(), before);
  Visitor otto = as(u"otto"_s);
  otto.get(page(machines_, 2, machineRow_));
  otto.post(approval, u"JXToken=%1&Username=otto&PassWord=otto-pw"_s.arg(otto.token()));
  EXPECT_EQ(count(), before) << "not an approver of the last step";
  carol.get(page(machines_, 2, machineRow_));
  // The same address fetched with GET, as by following a link. Approving must take a post with the
  // password.
  carol.get(approval);
  EXPECT_EQ(count(), before) << "a link changes nothing";
  // Two approvers with the page open: the first post wins, the second is told and changes nothing.
  static const QRegularExpression seen(u"name=\"JXApprovedRow\" value=\"([0-9]+)\""_s);
  // Reads from the page which row was the approved one when it was shown. The post gives this
  // number back, and the server can tell from it whether the approval has moved on in the
  // meantime.
  const auto approvedRow = [&](Visitor& v) { return seen.match(v.get(page(machines_, 2, machineRow_)).body).captured(1); };
  Visitor bea = as(u"bea"_s);
  // Both numbers are read before the first post, as with two open browser windows.
  const QString beaSaw = approvedRow(bea), carolSaw = approvedRow(carol);
  EXPECT_EQ(carolSaw, QString::number(machineRow_));
  carol.post(approval, u"JXToken=%1&Username=carol&PassWord=carol-pw&JXApprovedRow=%2"_s.arg(carol.token(), carolSaw));
  ASSERT_EQ(count(), before + 1);
  const int copy = newest(machines_);
  // Approving in place makes a closed copy of the row shown, hence "Press 4" and not the text of
  // the open continuation. It takes over the approval, and the old row loses it, so the chain
  // keeps one approved row.
  EXPECT_EQ(flags().at(copy), (QStringList{u"1"_s, u"100"_s, u"3"_s, u"Press 4"_s}));
  EXPECT_EQ(flags().at(machineRow_).front(), u"0"_s) << "the approval that stood is withdrawn";
  EXPECT_EQ(rows(machines_, {u"JXSubmittedBySeqNumber"_s}).at(copy).front(), QString::number(carol_));
  // Bea's password and step are right; what is out of date is the row number she saw, since the
  // approval now stands on the copy.
  const Reply late = bea.post(approval, u"JXToken=%1&Username=bea&PassWord=bea-pw&JXApprovedRow=%2"_s.arg(bea.token(), beaSaw));
  EXPECT_TRUE(late.body.contains(u"The registration has already been processed"_s)) << late.body.left(3000).toStdString();
  EXPECT_EQ(count(), before + 1);
  EXPECT_EQ(flags().at(copy).front(), u"1"_s);

  // A draft with its file: deleted on its creator's post only.
  save(carol, claims_, 1, 0, {{u"Title"_s, "Draft", {}}, {u"Receipt"_s, "draft receipt", u"d.pdf"_s}}, "JXSaveAsDraft");
  const int draft = newest(claims_);
  ASSERT_EQ(storedFiles().size(), 1u);
  const QString deletion = u"/default.asp?WCI=Online&WCE=%1&WP=DELD&REGFOLDER=%2&REGDATASTR=%3&REGSEQ=%4"_s.arg(claims_.form)
                               .arg(claims_.folder)
                               .arg(claims_.structure)
                               .arg(draft);
  // Opens a page first, so that otto posts with a token of his own and the refusal is due to the
  // draft not being his.
  otto.get(u"/default.asp?WCI=Online&WCE=0&WP=NL"_s);
  otto.post(deletion, u"JXToken="_s + otto.token());
  carol.get(deletion);
  EXPECT_EQ(newest(claims_), draft) << "another user's post, or a link";
  carol.get(u"/default.asp?WCI=Online&WCE=0&WP=NL"_s);
  carol.post(deletion, u"JXToken="_s + carol.token());
  // The draft's row is really removed, unlike a draft that is sent, which stays in the table as
  // inactive. Its stored receipt has to go with it.
  EXPECT_EQ(rows(claims_, {u"JXActive"_s}).count(draft), 0u);
  EXPECT_TRUE(storedFiles().isEmpty());
}

// Two processes on one PostgreSQL session store: a draft saved through one is the other's, with
// the page the save returns to and its message.
// A form as the form designer writes it (its fields' markup, stored with "resources\"): the
// page turns the designer's date helpers into the attributes its script reads and runs no
// handler of the form; each element's name is its column, and the post saves them all.
TEST_P(RegistrationSave, AFormTheDesignerWroteSavesEveryKindOfField) {
  // The path of the sample form is a macro supplied by the build.
  QFile file(QStringLiteral(SORVANI_DESIGNED_FORM));
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  ado::Connection c(data_);
  com::Session session;
  const QString folder = schema::dataFolder(inst_->prefix(), database_);
  adminSession(session, inst_->prefix(), data_, folder);
  // One field of each type from 1 to 6, and a memo, so that the conversion of posted text is tried
  // for text, whole number, decimal, list and yes/no. Due and Remark are left out of the post
  // below and must not hinder the save.
  const FixtureFolder designed =
      makeRegistrationFolder(c, session, QDir(folder).filePath(u"documents"_s), u"Designed"_s, u"Designed forms"_s,
                             u"designed.htm"_s, file.readAll(),
                             {{"Title", "Title", 1, false, true},
                              {"Amount", "Amount", 2, false, true},
                              {"Rate", "Rate", 3, false, false},
                              {"Due", "Due", 4, false, false},
                              {"Level", "Level", 5, false, false},
                              {"Done", "Done", 6, false, false},
                              {"Remark", "Remark", 1, true, false}});
  addWorkflowStep(c, designed.form, 1, u"Enter"_s, true, {carol_});
  addWorkflowStep(c, designed.form, 2, u"Check"_s, false, {arne_});

  Visitor carol = as(u"carol"_s);
  const Reply shown = carol.get(page(designed, 1, 0));
  for (const QString& mark : {u"data-jx-today=\"\""_s, u"data-jx-calendar=\"Due\""_s, u"datatype=\"2\""_s,
                              u"datatype=\"3\""_s, u"required=\"True\""_s, u"name=\"Level\""_s})
    EXPECT_TRUE(shown.body.contains(mark)) << mark.toStdString();
  // Searched with the equals sign, so only an attribute counts and not the bare word in a script
  // or text. Both spellings of onclick are tried because the search is case-sensitive.
  for (const QString& handler : {u"ondblclick"_s, u"onClick"_s, u"onclick"_s})
    EXPECT_FALSE(shown.body.contains(handler + u'=')) << handler.toStdString();

  const Reply r = save(carol, designed, 1, 0,
                       {{u"Title"_s, "Valve leak", {}}, {u"Amount"_s, "3", {}}, {u"Rate"_s, "2.5", {}},
                        {u"Level"_s, "High", {}}, {u"Done"_s, "ON", {}}},
                       "JXSend");
  const auto stored = rows(designed, {u"Title"_s, u"Amount"_s, u"Rate"_s, u"Level"_s, u"Done"_s, u"JXStep"_s});
  ASSERT_EQ(stored.size(), 1u) << messageOf(r).toStdString();
  // The posted ON of the check box is stored as a true flag, which rows() writes as 1. The step is
  // 2 because the form has a second step to go to.
  EXPECT_EQ(stored.begin()->second,
            (QStringList{u"Valve leak"_s, u"3"_s, u"2.5"_s, u"High"_s, u"1"_s, u"2"_s}));
}

// A user's requests may reach different servers of one installation. Here the save goes to one and
// the page after it to the other, so the session, its message and the draft must all come from the
// shared databases.
TEST_P(RegistrationSave, TwoProcessesShareTheSave) {
  if (!pg_) GTEST_SKIP() << "the embedded session store serves one process";
  Server b(*inst_);
  ASSERT_TRUE(b.started());
  Visitor carol = as(u"carol"_s);
  // The list is opened before the form, because a completed save leads back to the list the user
  // came from.
  const QString list = u"/default.asp?WCI=Online&WCE=%1&WP=DREGL&REGVW=3"_s.arg(claims_.folder);
  carol.get(list);
  // The redirect must not be followed here: the first server would then show the message and use
  // it up before the second is asked.
  carol.follow = false;
  const Reply saved = save(carol, claims_, 1, 0, {{u"Title"_s, "Saved in one process", {}}}, "JXSaveAsDraft");
  ASSERT_EQ(saved.status, 303) << saved.body.left(500).toStdString();
  const QString target = saved.headers.value(u"location"_s);
  EXPECT_TRUE(target.contains(u"WP=DREGL"_s)) << target.toStdString();

  Visitor other(b.port());
  // With carol's cookie the second visitor is the same session on the other port, without logging
  // on again.
  other.setCookie(carol.cookie());
  const Reply back = other.get(target.startsWith(u'/') ? target : u'/' + target);
  EXPECT_TRUE(messageOf(back).startsWith(u"Your registration has been saved as a draft."_s)) << messageOf(back).toStdString();
  EXPECT_TRUE(back.body.contains(u"Saved in one process"_s));
  // Asking for the list once more shows that the message was removed from the shared store when it
  // was displayed.
  EXPECT_FALSE(messageOf(other.get(list)).contains(u"saved as a draft"_s)) << "the message is shown once";
}

// TEST_P only defines the tests; this line makes them run, with the engine that GetParam() returns
// in SetUp.
SORVANI_INSTANTIATE_ENGINES(RegistrationSave);
