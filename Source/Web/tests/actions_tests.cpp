// The actions, settings and file pages over HTTP: tovweb over a fixture installation in which a
// reader may read one document folder and not another, with a real SMTP server for the
// comments' notices. Each action is driven as the browser posts its form (with the form's
// token), and what it stored is read from the databases.
#include <gtest/gtest.h>

#include <httplib.h>

#include <QDir>
#include <QFile>
#include <QUrl>

#include "Source/Web/tests/webtest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"
#include "platform/testing/smtp_listener.h"

using namespace webtest;
using namespace Qt::StringLiterals;

namespace {

// Compared as one whole paragraph, so this must match the page's text to the letter. Refused and
// absent records are both checked against it.
const QString kNeutral = u"The record does not exist, or you do not have access to it."_s;
// Holds ASCII bytes only, so a response body turned into text and back with toLatin1 can be
// compared byte for byte. Its "%PDF" start is also what the refusal test searches for in bodies
// that must not carry a file.
const QByteArray kPdf = "%PDF-1.4\n1 0 obj <<>> endobj\ntrailer <<>>\n%%EOF\n";

// Encodes everything but letters, digits and "-._~", so a '&', '=', '/' or comma inside a value
// cannot split the query or the form body: "SignOff,12" becomes "SignOff%2C12".
QString enc(const QString& v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); }
// Only the event is encoded here. The parameters go in as given, so they must start with '&' and
// have their own values encoded by the caller.
QString online(const QString& event, const QString& parameters) {
  return u"/default.asp?WCI=Online&WCE="_s + enc(event) + parameters;
}
QString online(int event, const QString& parameters) { return online(QString::number(event), parameters); }

// Posts the form of the last page shown, with its token.
Reply send(Visitor& v, const QString& target, const QString& body = {}) {
  // The body is form fields already encoded and without a leading '&'; with none, the token alone
  // is posted. As the token comes from the visitor's last page, a test that needs a certain form
  // has to get that form just before it calls this.
  return v.post(target, u"JXToken="_s + enc(v.token()) + (body.isEmpty() ? QString() : u'&' + body));
}

// The text of the page's workspace.
QString workspace(const Reply& r) {
  // textContent drops the tags and decodes the entities, so callers search for text as a reader
  // sees it. A page without MAIN gives an empty string, which makes a following contains() fail
  // instead of reading the front of an empty list.
  const auto main = elements(r.page(), u"MAIN"_s);
  return main.empty() ? QString() : main.front().textContent();
}

// Both halves matter: the sentence alone could still stand under a heading that names the record,
// which would tell the reader that it exists.
bool neutral(const Reply& r) { return paragraphs(r, u"information"_s).contains(kNeutral) && heading(r).isEmpty(); }

// Takes the first element of that tag with that name. A missing element gives an empty string, so
// a comparison with a non-empty value also proves that the element is on the page.
QString attributeOf(const Reply& r, const QString& tag, const QString& name, const QString& attribute) {
  const auto e = elements(r.page(), tag, u"name"_s, name);
  return e.empty() ? QString() : e.front().getAttribute(attribute);
}

// Opens a new connection for each call, so it reads what the server process has written to the
// database and nothing held from an earlier query.
int count(const Installation& inst, const QString& sql, const QVariantList& values = {}) {
  return ado::Connection(inst.dataConnectionString()).ExecuteScalar(sql, values).toInt();
}

// Takes the connection string itself because the tests read single values from two databases, the
// data database and the applications database.
QVariant value(const QString& cs, const QString& sql, const QVariantList& values = {}) {
  return ado::Connection(cs).ExecuteScalar(sql, values);
}

// ------------------------------------------------------------ the documents and their users

struct World {
  // Row numbers (SeqNumber) of the users and documents that fill() inserts, zero until then. Tests
  // use them to build addresses and to query what was stored.
  int reader = 0, author = 0, other = 0;
  int pdf = 0, htm = 0, link = 0, spaced = 0, shut = 0, evil = 0, passwd = 0, missing = 0, draft = 0, budget = 0, big = 0;
};

// One installation, server and mail listener serve all tests of this suite, so rows and mails left
// by one test are seen by the next. Tests here count exact rows, mails and documents to read; a
// new test should use documents of its own or put back what it changed.
class Actions : public ::testing::Test {
 protected:
  // The order is fixed: the listener comes first because its port goes into the application's row,
  // and fill() runs before the server starts, so the server finds the settings, users and
  // documents in place.
  static void SetUpTestSuite() {
    fixture::SmtpListener::Options mail;
    // This is the address of the author of the Budget document. The listener turns it down, which
    // gives the comments test a notice that cannot be delivered.
    mail.refuse = {u"bent@example.org"_s};
    smtp_ = new fixture::SmtpListener(mail);
    inst_ = new Installation;
    w_ = new World;
    fill(*inst_, *w_, smtp_->port());
    server_ = new Server(*inst_);
  }
  static void TearDownTestSuite() {
    // Taken down in reverse: the server goes first, as it works on the installation's databases
    // and sends to the listener.
    delete server_;
    delete w_;
    delete inst_;
    delete smtp_;
  }

  // Appends the RETURNING clause itself, so the statement must be a plain INSERT without one and
  // without a closing semicolon, into a table that has a SeqNumber column. The result is the new
  // row's number.
  static int insert(ado::Connection& c, const QString& sql, const QVariantList& values) {
    return c.ExecuteScalar(sql + u" RETURNING SeqNumber"_s, values).toInt();
  }

  // Writes the site's settings to the applications database and all the rest to the data database,
  // and leaves the new row numbers in w.
  static void fill(const Installation& inst, World& w, int smtpPort) {
    ado::Connection(inst.applicationsConnectionString())
        .Execute(
            u"UPDATE TOVApplication SET RequiredReading = 1, ShowHTMLDocumentsInWorkspace = 1, "
            u"NotifyWhenCommentAdded = 1, MailSystem = 2, IPAddress = '127.0.0.1', Port = ?, "
            u"\"From\" = 'sorvani@example.org'"_s,
            {smtpPort});
    ado::Connection c(inst.dataConnectionString());
    // Two days back, so that approval and start of validity already lie in the past when the tests
    // ask for the documents.
    const QDateTime since = com::now().addDays(-2);
    // addUser makes the row with the password, and the update adds what the pages and notices
    // need: the e-mail address and the dates. All three users share one password.
    const auto user = [&](const QString& id, const QString& name, const QString& mail) {
      const int n = inst.addUser(id, name, u"secret1"_s);
      c.Execute(
          u"UPDATE TOVUser SET HireDate = '2020-01-01', Email = ?, Created = ?, Modified = ?, CreatedBy = 'Admin: "
          u"Admin', "
          u"ModifiedBy = 'Admin: Admin' WHERE SeqNumber = ?"_s,
          {mail, since, since, n});
      return n;
    };
    w.reader = user(u"reader"_s, u"Rita Reader"_s, u"rita@example.org"_s);
    w.author = user(u"AAR"_s, u"Anna Aarup"_s, u"anna@example.org"_s);
    w.other = user(u"BBE"_s, u"Bent Berg"_s, u"bent@example.org"_s);
    // The parameters come as module, folder, level, but are bound as folder, module, level to
    // follow the column order ObjectNo, ModuleNo, RightsType.
    const auto rights = [&](int module, int folder, int level) {
      c.Execute(
          u"INSERT INTO TOVUserRights (Folder, FolderOrNot, ObjectNo, ModuleNo, RightsType) VALUES (2, 1, ?, ?, ?)"_s,
          {folder, module, level});
    };
    // These rows give level 1 for object 0, that is, for no folder in particular. The later row
    // with level 0 names the Secret folder alone; Open gets no row of its own, and its documents
    // are still expected to open.
    rights(21, 0, 1);
    rights(2, 0, 1);
    const auto folder = [&](const QString& name) {
      return insert(
          c,
          u"INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) VALUES (1, ?, 0, 0, 1)"_s,
          {name});
    };
    const int open = folder(u"Open"_s);
    const int shut = folder(u"Secret"_s);
    rights(21, shut, 0);
    const QString documents =
        schema::dataFolder(inst.prefix(), u"Standard"_s) + u'/' + QLatin1String(schema::kDocumentsFolder);
    // The folder must exist before the first document is written, as QFile does not create missing
    // folders.
    QDir().mkpath(documents);
    // Inserts one document and, if content is given, writes its file. The file text is stored
    // unchanged, so it may be a name, a web address or a path. Stage 2 is used for documents the
    // reader should get and stage 1 for the draft. The author is stored as "Id: Name", matching a
    // user inserted above.
    const auto document = [&](int f, const QString& id, const QString& name, int stage, const QString& file,
                              const QByteArray& content, const QString& author = u"AAR: Anna Aarup"_s) {
      const int seq = insert(c,
                             u"INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, "
                             u"Master, Modified, Created, ModifiedBy, CreatedBy, Approved, ValidFrom, DocumentFile) "
                             u"VALUES (?, ?, ?, 1, 1, ?, 0, 0, 0, ?, ?, ?, ?, ?, ?, ?)"_s,
                             {f, id, name, stage, since, since, author, author, since, since, file});
      // The document is its own parent. Its number is known only after the insert, hence the
      // second statement.
      c.Execute(u"UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"_s, {seq, seq});
      // Null and empty differ here: {} gives a null array and writes no file, while an empty but
      // non-null array would create a file of zero bytes.
      if (!content.isNull()) {
        QFile out(documents + u'/' + file);
        EXPECT_TRUE(out.open(QIODevice::WriteOnly)) << file.toStdString();
        out.write(content);
      }
      return seq;
    };
    w.pdf = document(open, u"Q-12"_s, u"Safety"_s, 2, u"safety.pdf"_s, kPdf);
    // The script element and the onerror attribute both call steal(), so one search for that text
    // shows whether either of them is still in the page.
    w.htm = document(open, u"H-1"_s, u"Hello page"_s, 2, u"hello.htm"_s,
                     "<html><head><title>t</title><script>steal()</script></head><body><p>Hello <b>team</b></p>"
                     "<img src=x onerror=\"steal()\"></body></html>");
    w.link = document(open, u"L-1"_s, u"Policy site"_s, 2, u"http://www.example.org/policy"_s, {});
    // The blank in the name makes the redirect's location depend on correct percent-encoding.
    w.spaced = document(open, u"SP-1"_s, u"Spaced"_s, 2, u"my file.pdf"_s, kPdf);
    w.shut = document(shut, u"S-1"_s, u"Secret plan"_s, 2, u"secret.pdf"_s, kPdf);
    // The content must stay null in this row: the lambda writes to the documents folder plus this
    // name, which would lead out of that folder and into the installation's own database file.
    w.evil = document(open, u"E-1"_s, u"Escape"_s, 2, u"../../appl/tovappl.db"_s, {});
    w.passwd = document(open, u"E-2"_s, u"Passwords"_s, 2, u"/etc/passwd"_s, {});
    // A row whose file is not on the disk, for the message about a missing file.
    w.missing = document(open, u"M-1"_s, u"Missing"_s, 2, u"missing.pdf"_s, {});
    // The draft does have a file, so when it is refused the reason is its stage and not an absent
    // file.
    w.draft = document(open, u"D-1"_s, u"Draft"_s, 1, u"draft.pdf"_s, kPdf);
    // Written by Bent, whose mail address the listener refuses; the other documents keep the
    // default author, Anna.
    w.budget = document(open, u"B-1"_s, u"Budget"_s, 2, u"budget.pdf"_s, kPdf, u"BBE: Bent Berg"_s);
    w.big = document(open, u"BIG-1"_s, u"Big"_s, 2, u"big.pdf"_s, {});  // its file made by the test that needs it
    // The reader must read Safety: it is in a handbook of the reader's.
    const int handbook =
        insert(c, u"INSERT INTO TOVHandbookFolder (Folder, Name, Master) VALUES (0, 'Reading', 0)"_s, {});
    c.Execute(u"INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (?, ?)"_s, {handbook, w.reader});
    // This row completes the chain from the reader over the handbook to Safety. The signing test
    // expects exactly one document to read, so another document in this handbook would change its
    // count.
    c.Execute(u"INSERT INTO TOVHandbookDocument (Folder, Document, Position) VALUES (?, ?, 1)"_s, {handbook, w.pdf});
  }

  // Each call logs on anew and gives a separate session, so the form shown last and the token in
  // one test do not reach another.
  static Visitor reader() {
    Visitor v(server_->port());
    v.logOn(u"reader"_s, u"secret1"_s);
    return v;
  }

  // Owned by the suite: made in SetUpTestSuite and deleted in TearDownTestSuite. They are static
  // because GoogleTest builds a new Actions object for each test.
  static fixture::SmtpListener* smtp_;
  static Installation* inst_;
  static World* w_;
  static Server* server_;
};

fixture::SmtpListener* Actions::smtp_ = nullptr;
Installation* Actions::inst_ = nullptr;
World* Actions::w_ = nullptr;
Server* Actions::server_ = nullptr;

// ------------------------------------------------------------ files

// The "DA" page marks the document read and leads to the download of its own file, which comes
// with its type; a hyperlink of the row is followed; an HTML document shows in the workspace
// without its scripts; a missing file is named without its folder.
TEST_F(Actions, TheFilePageOpensTheDocumentsOwnFile) {
  // The suite's set-up does not check the start, so a server that failed to come up is reported
  // here before any request is made.
  ASSERT_TRUE(server_->started());
  Visitor v = reader();
  // Redirects are not followed, so that the 302 and its location can be examined themselves.
  v.follow = false;
  const Reply da = v.get(online(w_->pdf, u"&WP=DA"_s));
  ASSERT_EQ(da.status, 302);
  // The location is relative and has no leading slash, which is why the test puts one in front
  // when it fetches the file. The DOC parameter tells the download which document the file belongs
  // to.
  EXPECT_EQ(da.headers.value(u"location"_s), u"data/Standard/documents/safety.pdf?DOC="_s + QString::number(w_->pdf));
  // Checked before the file is fetched: the DA request itself writes the mark, whether or not the
  // browser then downloads.
  EXPECT_EQ(count(*inst_, u"SELECT COUNT(*) FROM TOVDocumentUser WHERE Document = ? AND TOVUser = ?"_s,
                  {w_->pdf, w_->reader}),
            1)
      << "the read mark";
  const Reply file = v.get(u'/' + da.headers.value(u"location"_s));
  EXPECT_EQ(file.status, 200);
  EXPECT_EQ(file.headers.value(u"content-type"_s), u"application/pdf");
  EXPECT_EQ(file.body.toLatin1(), kPdf);
  EXPECT_TRUE(file.headers.value(u"content-disposition"_s).startsWith(u"inline; filename=\"safety.pdf\""_s));
  // Tells the browser to keep to the declared content type instead of guessing one from the bytes.
  EXPECT_EQ(file.headers.value(u"x-content-type-options"_s), u"nosniff");

  const Reply spaced = v.get(online(w_->spaced, u"&WP=DA"_s));
  // Compared after decoding, so the test does not prescribe how the blank is written. The next
  // request then uses the location exactly as sent, which proves that it leads to the file.
  EXPECT_EQ(QUrl::fromPercentEncoding(spaced.headers.value(u"location"_s).toUtf8()),
            u"data/Standard/documents/my file.pdf?DOC="_s + QString::number(w_->spaced));
  EXPECT_EQ(v.get(u'/' + spaced.headers.value(u"location"_s)).status, 200);

  const Reply link = v.get(online(w_->link, u"&WP=DA"_s));
  EXPECT_EQ(link.status, 302);
  // The stored address goes out unchanged, with no DOC parameter added.
  EXPECT_EQ(link.headers.value(u"location"_s), u"http://www.example.org/policy");

  const Reply shown = v.get(online(w_->htm, u"&WP=DA"_s));
  // Status 200 and not 302: with ShowHTMLDocumentsInWorkspace set to 1 in fill(), the document
  // becomes part of the page itself.
  EXPECT_EQ(shown.status, 200);
  EXPECT_TRUE(shown.body.contains(u"<p>Hello <b>team</b></p>"_s));
  EXPECT_FALSE(shown.body.contains(u"steal()"_s));
  const Reply htm = v.get(u"/data/Standard/documents/hello.htm?DOC="_s + QString::number(w_->htm));
  EXPECT_EQ(htm.status, 200);
  EXPECT_EQ(htm.headers.value(u"content-type"_s), u"text/html; charset=utf-8");
  // The direct download is a page of its own, outside the workspace. A bare "sandbox" policy makes
  // the browser run no scripts in it.
  EXPECT_EQ(htm.headers.value(u"content-security-policy"_s), u"sandbox");

  const Reply missing = v.get(online(w_->missing, u"&WP=DA"_s));
  EXPECT_EQ(paragraphs(missing, u"error"_s), QStringList{u"File 'missing.pdf' does not exist"_s});
  // The message may name the stored file, but no part of the page may show where the installation
  // lies on the disk.
  EXPECT_FALSE(missing.body.contains(inst_->prefix()));
}

// The process's peak resident memory in kB (VmHWM).
long peakKb(int pid) {
  // Linux only, as it reads the proc file system. The result is 0 if the file cannot be opened or
  // has no such line.
  QFile f(u"/proc/%1/status"_s.arg(pid));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  // A line such as "VmHWM:   51234 kB" loses its first 6 characters and the blanks around the
  // rest, then is cut at the blank before the unit, leaving 51234.
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').front().toLong();
  return 0;
}

// A document's file of 1 GB goes to the reader whole, from the disk in pieces: the process's
// peak memory grows by a small part of the file.
TEST_F(Actions, ALargeFileIsSentWithoutItsBytesInMemory) {
  // 1 shifted by 30 is 1,073,741,824 bytes. The cast keeps the constant in 64 bits, the type in
  // which the received bytes are counted.
  constexpr qint64 kSize = qint64(1) << 30;
  // The document's row is there from fill(); only its file is made here, in the same folder and
  // under the name the row holds.
  QFile big(schema::dataFolder(inst_->prefix(), u"Standard"_s) + u'/' + QLatin1String(schema::kDocumentsFolder) + u"/big.pdf"_s);
  ASSERT_TRUE(big.open(QIODevice::WriteOnly));
  big.write("%PDF-1.4\n");
  ASSERT_TRUE(big.resize(kSize));  // the rest a hole: nothing written to the disk
  // Closing flushes QFile's buffer, so the server finds the header and the full length on the
  // disk.
  big.close();

  Visitor v = reader();
  // Taken after the log-on, so that memory used by checking the password is not counted as the
  // download's. The peak never falls, so the later difference is what was needed beyond this
  // value.
  const long before = peakKb(server_->pid());
  // Uses the HTTP library directly with the visitor's session cookie: the receiver below is handed
  // the body in pieces, so the test need not hold the whole file either.
  httplib::Client client("127.0.0.1", server_->port());
  client.set_read_timeout(120);
  qint64 got = 0;
  QByteArray first;
  const auto res = client.Get((u"/data/Standard/documents/big.pdf?DOC="_s + QString::number(w_->big)).toStdString(),
                              {{"Cookie", v.cookie().toStdString()}}, [&](const char* data, size_t n) {
                                // Adds up to 9 bytes from a piece as long as fewer than 9 are
                                // held. Pieces of 4 and 5000 bytes would give 4 + 9 = 13, so the
                                // check below looks only at the first 9.
                                if (first.size() < 9) first.append(data, qsizetype(std::min<size_t>(n, 9)));
                                got += qint64(n);
                                // Returning false would make the client cancel the transfer.
                                return true;
                              });
  ASSERT_TRUE(res);
  EXPECT_EQ(res->status, 200);
  // Both the announced length and the bytes counted must equal the file's size; a transfer that
  // breaks off would pass the first check but not the second.
  EXPECT_EQ(res->get_header_value("Content-Length"), std::to_string(kSize));
  EXPECT_EQ(got, kSize);
  EXPECT_EQ(first.left(9), QByteArray("%PDF-1.4\n"));
  const long grown = peakKb(server_->pid()) - before;
  // The limit is 65,536 kB, or 64 MB: a sixteenth of the file, with room for ordinary buffers but
  // not for a copy of the file.
  EXPECT_LT(grown, 64 * 1024) << "the peak memory grew by " << grown << " kB";
  QFile::remove(big.fileName());
}

// Nothing outside the document's own file is ever opened or served, and a refused document
// looks like a missing one: a refused folder, an AF that names anything else, stored names
// that are paths, a draft, another database, a download without its document.
TEST_F(Actions, NoFileOutsideItsFolderAndNoRedirectFromTheAddress) {
  Visitor v = reader();
  // With redirects followed, a refusal could not be told from a redirect that ends on some other
  // page.
  v.follow = false;
  // World keeps the numbers of documents, not of folders, so the Secret folder's number is read
  // from a document in it.
  const QString shutFolder = value(inst_->dataConnectionString(), u"SELECT Folder FROM TOVDocument WHERE SeqNumber = ?"_s,
                                   {w_->shut}).toString();
  // The two AF rows use the Safety document, which this reader may open, so their refusal can come
  // only from the AF value. The rows with 999999 give the answer for a record that does not exist,
  // which the refused ones must match.
  const struct {
    const char* what;
    QString target;
  } pages[] = {
      {"a refused folder", online(w_->shut, u"&WP=DA"_s)},
      {"AF a path", online(w_->pdf, u"&WP=DA&AF="_s + enc(u"../../appl/tovappl.db"_s))},
      {"AF another site", online(w_->pdf, u"&WP=DA&AF="_s + enc(u"http://evil.example"_s))},
      {"a stored path", online(w_->evil, u"&WP=DA"_s)},
      {"a stored absolute path", online(w_->passwd, u"&WP=DA"_s)},
      {"a draft", online(w_->draft, u"&WP=DA"_s)},
      {"no document", online(u"999999"_s, u"&WP=DA"_s)},
      {"a refused folder's list", online(shutFolder, u"&WP=DL"_s)},
      {"no folder's list", online(u"999999"_s, u"&WP=DL"_s)},
  };
  // Every row must give the same picture: status 200, no location and the neutral sentence without
  // a heading.
  for (const auto& p : pages) {
    SCOPED_TRACE(p.what);
    const Reply r = v.get(p.target);
    EXPECT_EQ(r.status, 200);
    EXPECT_TRUE(r.headers.value(u"location"_s).isEmpty());
    EXPECT_TRUE(neutral(r));
  }
  const QString shut = QString::number(w_->shut);
  // The rows depart from the address that works, safety.pdf with its own document's number. The
  // second pairs a file the reader may have with a document he may not, so the name alone must not
  // be enough. In the path rows the slashes are sent as %2F, so the stored name arrives in encoded
  // form.
  const struct {
    const char* what;
    QString target;
  } downloads[] = {
      {"a refused folder", u"/data/Standard/documents/secret.pdf?DOC="_s + shut},
      {"another document's file", u"/data/Standard/documents/safety.pdf?DOC="_s + shut},
      {"no document", u"/data/Standard/documents/safety.pdf"_s},
      {"a stored path", u"/data/Standard/documents/..%2F..%2Fappl%2Ftovappl.db?DOC="_s + QString::number(w_->evil)},
      {"a stored absolute path", u"/data/Standard/documents/%2Fetc%2Fpasswd?DOC="_s + QString::number(w_->passwd)},
      {"another database", u"/data/Other/documents/safety.pdf?DOC="_s + QString::number(w_->pdf)},
      {"the database file", u"/data/Standard/database/TovData.db?DOC="_s + QString::number(w_->pdf)},
      {"a draft", u"/data/Standard/documents/draft.pdf?DOC="_s + QString::number(w_->draft)},
  };
  for (const auto& d : downloads) {
    SCOPED_TRACE(d.what);
    const Reply r = v.get(d.target);
    EXPECT_EQ(r.status, 404);
    // A 404 status alone would not show that the body is free of the file's bytes.
    EXPECT_FALSE(r.body.contains(u"%PDF"_s));
  }
  // The reader may download this file, so the 405 is about the method: downloads answer GET, not
  // POST.
  EXPECT_EQ(v.post(u"/data/Standard/documents/safety.pdf?DOC="_s + QString::number(w_->pdf), {}).status, 405);
  // A visitor who has not logged on gets nothing.
  Visitor stranger(server_->port());
  // The answer is the same 404 as for a refused document, though the file exists and the address
  // is right.
  EXPECT_EQ(stranger.get(u"/data/Standard/documents/safety.pdf?DOC="_s + QString::number(w_->pdf)).status, 404);
}

// ------------------------------------------------------------ favourites

// A link with ATF or RFF shows the favourites and changes nothing; the posted form adds the
// document once, and removes it; a document of a refused folder is never added.
TEST_F(Actions, FavouritesChangeOnlyByThePostedForm) {
  Visitor v = reader();
  const auto favourites = [&](int doc) {
    return count(*inst_, u"SELECT COUNT(*) FROM TOVMyFavorites WHERE Document = ? AND TOVUser = ?"_s,
                 {doc, w_->reader});
  };
  // A plain GET, as from a link in a mail or on another page. The empty list expected below also
  // relies on no earlier test leaving a favourite for this reader.
  const Reply linked = v.get(online(w_->pdf, u"&WP=ATF"_s));
  EXPECT_EQ(favourites(w_->pdf), 0);
  EXPECT_TRUE(workspace(linked).contains(u"You haven't marked any documents as your favorites"_s));
  // The second round meets the row stored by the first, and the count must stay at 1. Each post
  // takes its token from the page that the one before returned.
  for (int i = 0; i < 2; ++i) {
    const Reply added = send(v, online(w_->pdf, u"&WP=ATF"_s));
    EXPECT_EQ(favourites(w_->pdf), 1) << "added once";
    EXPECT_TRUE(added.body.contains(u"Below is the list of the approved documents that you have added"_s));
    EXPECT_TRUE(added.body.contains(u">Safety<"_s));
  }
  send(v, online(w_->shut, u"&WP=ATF"_s));
  EXPECT_EQ(favourites(w_->shut), 0);
  // The row must survive the GET, which is why the count is checked before the form is posted. At
  // the end the reader has no favourites, as at the start.
  v.get(online(w_->pdf, u"&WP=RFF"_s));
  EXPECT_EQ(favourites(w_->pdf), 1);
  send(v, online(w_->pdf, u"&WP=RFF"_s));
  EXPECT_EQ(favourites(w_->pdf), 0);
}

// ------------------------------------------------------------ comments

// The form saves one comment per showing, as typed and shown escaped, and mails the author; a
// reload saves nothing more; an empty text saves nothing; a text too long is refused with the
// form again (the host refuses a body beyond its limit); a refused folder gets no form and no
// comment; a mail that fails keeps the comment.
TEST_F(Actions, CommentsAreSavedOncePerFormAndMailTheAuthor) {
  Visitor v = reader();
  const auto comments = [&](int doc) {
    return count(*inst_, u"SELECT COUNT(*) FROM TOVDocumentComment WHERE Document = ? AND TOVUser = ?"_s,
                 {doc, w_->reader});
  };
  // NDC shows the form and DC receives it; the action attribute below ties the two together.
  const Reply form = v.get(online(w_->pdf, u"&WP=NDC"_s));
  EXPECT_EQ(heading(form), u"New Comment for document: 'Safety'");
  EXPECT_EQ(attributeOf(form, u"FORM"_s, u"NewComment"_s, u"action"_s),
            u"default.asp?WCI=Online&WCE="_s + QString::number(w_->pdf) + u"&WP=DC"_s);
  // The browser's limit equals the server's, which is tested further down with one character more.
  EXPECT_EQ(attributeOf(form, u"TEXTAREA"_s, u"CommentText"_s, u"maxlength"_s), u"20000");
  // Has markup, an ampersand and a script, so text that is escaped before storing, or not escaped
  // when shown, makes one of the checks below fail.
  const QString typed = u"Is <b>this</b> & that <script>alert(1)</script> right?"_s;
  const QString post = online(w_->pdf, u"&WP=DC"_s);
  const Reply saved = send(v, post, u"CommentText="_s + enc(typed));
  EXPECT_EQ(comments(w_->pdf), 1);
  EXPECT_EQ(
      value(inst_->dataConnectionString(), u"SELECT Comment FROM TOVDocumentComment WHERE Document = ?"_s, {w_->pdf})
          .toString(),
      typed);
  EXPECT_FALSE(saved.body.contains(u"<script>alert(1)"_s));
  EXPECT_TRUE(saved.body.contains(u"&lt;script&gt;alert(1)"_s));
  // No new form was fetched in between, and the token sent is the current page's. What stops the
  // second comment is therefore that this form has already been used, not a missing token.
  send(v, post, u"CommentText="_s + enc(typed));
  EXPECT_EQ(comments(w_->pdf), 1) << "the reload saves nothing";
  // One mail in all, so the repeated post sent no second notice. The listener belongs to the whole
  // suite, so this count also needs that no earlier test caused a mail.
  const auto mails = smtp_->messages();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails.front().recipients, QStringList{u"anna@example.org"_s});

  // The form is fetched anew, so that the empty text, and not a used form, is the reason why
  // nothing is saved.
  v.get(online(w_->pdf, u"&WP=NDC"_s));
  const Reply empty = send(v, post, u"CommentText="_s);
  EXPECT_EQ(comments(w_->pdf), 1);
  EXPECT_TRUE(paragraphs(empty, u"error"_s).isEmpty());

  v.get(online(w_->pdf, u"&WP=NDC"_s));
  // One character over the limit of 20000.
  const QString tooLong(20001, u'x');
  const Reply refused = send(v, post, u"CommentText="_s + tooLong);
  EXPECT_EQ(comments(w_->pdf), 1);
  EXPECT_EQ(paragraphs(refused, u"error"_s),
            QStringList{u"The text of 'Description' is too long: at most 20000 characters."_s});
  const auto area = elements(refused.page(), u"TEXTAREA"_s, u"name"_s, u"CommentText"_s);
  ASSERT_EQ(area.size(), 1u);
  EXPECT_EQ(area.front().textContent(), tooLong) << "nothing typed is lost";
  // 1 << 20 is 1,048,576 characters before the field name and token are added. The host answers
  // with 413, in contrast to the text of 20,001 characters, which got the form back.
  const Reply huge = send(v, post, u"CommentText="_s + QString(1 << 20, u'y'));
  EXPECT_EQ(huge.status, 413);
  EXPECT_EQ(comments(w_->pdf), 1);

  EXPECT_TRUE(neutral(v.get(online(w_->shut, u"&WP=NDC"_s))));
  // Posted although no form was offered for this document, so the folder's refusal must hold for
  // the saving itself and not only for the form.
  send(v, online(w_->shut, u"&WP=DC"_s), u"CommentText=secret"_s);
  EXPECT_EQ(comments(w_->shut), 0);

  // Budget's author has the address that the listener refuses, so the notice fails here while the
  // comment must still be found in the table.
  v.get(online(w_->budget, u"&WP=NDC"_s));
  send(v, online(w_->budget, u"&WP=DC"_s), u"CommentText="_s + enc(u"Too expensive"_s));
  EXPECT_EQ(comments(w_->budget), 1) << "the refused mail keeps the comment";
}

// ------------------------------------------------------------ signing as read

// The sign page names the document; only the posted form with the right password signs, and a
// wrong one shows the page again with the reason; a document of a refused folder is "not
// found" and stays unsigned.
TEST_F(Actions, SigningNeedsThePasswordAgain) {
  Visitor v = reader();
  // Signatures are kept in another table than the read marks that the DA page writes, so having
  // opened a document does not count as having signed it.
  const auto signatures = [&](int doc) {
    return count(*inst_, u"SELECT COUNT(*) FROM TOVHandbookDocumentUser WHERE Document = ? AND TOVUser = ?"_s,
                 {doc, w_->reader});
  };
  const auto rightPanel = [](const Reply& r) {
    const auto panel = elements(r.page(), u"ASIDE"_s, u"class"_s, u"rightpanel"_s);
    return panel.empty() ? QString() : panel.front().textContent();
  };
  // The 1 in the panel comes from the single handbook document that fill() assigns to the reader.
  const Reply toRead = v.get(online(0, u"&WP=MMRD"_s));
  EXPECT_TRUE(toRead.body.contains(u">Safety<"_s)) << "a document to read";
  EXPECT_TRUE(rightPanel(toRead).contains(u"Documents that I must read (1)"_s));
  const Reply page = v.get(online(w_->pdf, u"&WP=SDR"_s));
  EXPECT_EQ(heading(page), u"Sign for reading document 'Q-12 - Safety'");
  EXPECT_EQ(attributeOf(page, u"INPUT"_s, u"PassWord"_s, u"maxlength"_s), u"10");
  // The event carries the document's number after a comma, which enc() sends as %2C.
  const QString post = online(u"SignOff,"_s + QString::number(w_->pdf), u"&WP=MMRD"_s);
  v.get(post);
  EXPECT_EQ(signatures(w_->pdf), 0) << "a link signs nothing";

  // Differs from the right password only in the case of one letter, so the comparison must be
  // exact.
  const Reply wrong = send(v, post, u"PassWord=Secret1"_s);
  EXPECT_EQ(heading(wrong), u"Sign for reading document 'Q-12 - Safety'");
  EXPECT_FALSE(paragraphs(wrong, u"error"_s).isEmpty());
  EXPECT_EQ(signatures(w_->pdf), 0);

  // Needs no new visit to the sign page: the wrong attempt showed it again, and this post uses
  // that page's token.
  const Reply signedPage = send(v, post, u"PassWord=secret1"_s);
  EXPECT_EQ(signatures(w_->pdf), 1);
  EXPECT_TRUE(signedPage.body.contains(u"There are no documents that you must read"_s));
  // The panel stands on the page that answers the signing, so its count has to be taken after the
  // signature is stored.
  EXPECT_FALSE(rightPanel(signedPage).contains(u"(1)"_s)) << "the count of the same page";

  v.get(online(w_->shut, u"&WP=SDR"_s));
  // Sent with the right password, so the refusal is due to the document. The message repeats only
  // the number that was posted and does not reveal the title.
  const Reply refused =
      send(v, online(u"SignOff,"_s + QString::number(w_->shut), u"&WP=MMRD"_s), u"PassWord=secret1"_s);
  EXPECT_EQ(paragraphs(refused, u"error"_s),
            QStringList{u"The document ("_s + QString::number(w_->shut) + u") was not found!"_s});
  EXPECT_EQ(signatures(w_->shut), 0);
}

// ------------------------------------------------------------ own details

// One save per shown form, of the own record and the form's six fields only; another user's
// number in the session saves nothing; an empty name or a value too long for its column shows
// the form again as posted, and a second post then saves.
TEST_F(Actions, OwnDetailsSaveOncePerFormAndOnlyTheOwnRecord) {
  Visitor v = reader();
  // A column name cannot be bound as a parameter, so it is joined into the statement; callers pass
  // literals only.
  const auto column = [&](int user, const char* name) {
    return value(inst_->dataConnectionString(),
                 u"SELECT "_s + QLatin1String(name) + u" FROM TOVUser WHERE SeqNumber = ?"_s, {user})
        .toString();
  };
  const Reply form = v.get(online(w_->reader, u"&WP=UDE"_s));
  const QString action = attributeOf(form, u"FORM"_s, u"EmployeeDetails"_s, u"action"_s);
  EXPECT_EQ(action, u"default.asp?WCI=Online&WCE=UDU&WP=UD"_s);
  // The action in the page is relative, and the slash makes it a full target. It holds no user
  // number, so the address does not say whose record is saved.
  const QString post = u'/' + action;
  // In a form body '+' means a blank, so "Rita+Hansen" must be stored as "Rita Hansen". Id, Email
  // and EmployeeOrNot are not among the form's fields and are added to see that they are passed
  // over.
  const Reply saved =
      send(v, post,
           u"Name=Rita+Hansen&Address=Havnegade+1&Phone=1234&MobilePhone=5678&Contact=QA&Description="_s +
               enc(u"Reads <everything>"_s) + u"&Id=hacker&Email=evil%40example.org&EmployeeOrNot=0"_s);
  EXPECT_EQ(paragraphs(saved, u"error"_s), QStringList{});
  EXPECT_EQ(column(w_->reader, "Name"), u"Rita Hansen");
  EXPECT_EQ(column(w_->reader, "Address"), u"Havnegade 1");
  EXPECT_EQ(column(w_->reader, "MobilePhone"), u"5678");
  EXPECT_EQ(column(w_->reader, "Description"), u"Reads <everything>");
  // The description is stored in two columns, and both must hold the text as typed, unescaped.
  EXPECT_EQ(column(w_->reader, "DescriptionText"), u"Reads <everything>");
  EXPECT_EQ(column(w_->reader, "Id"), u"reader");
  EXPECT_EQ(column(w_->reader, "Email"), u"rita@example.org");
  EXPECT_EQ(heading(saved), u"User Information (Rita Hansen)") << "the saved card";
  EXPECT_EQ(heading(v.get(online(0, u"&WP=NL"_s))), u"Welcome Rita Hansen") << "the session's name follows";
  // The form was used up by the save above and no new one was fetched, so this name must not reach
  // the record.
  send(v, post, u"Name=Again"_s);
  EXPECT_EQ(column(w_->reader, "Name"), u"Rita Hansen") << "a second post of the same form";

  // The reader's form is opened first and then Anna's card, which leaves her number in the
  // session. The post that follows must change neither her record nor the reader's.
  v.get(online(w_->reader, u"&WP=UDE"_s));
  v.get(online(w_->author, u"&WP=UD"_s));
  send(v, post, u"Name=Changed"_s);
  EXPECT_EQ(column(w_->author, "Name"), u"Anna Aarup");
  EXPECT_EQ(column(w_->reader, "Name"), u"Rita Hansen");

  v.get(online(w_->reader, u"&WP=UDE"_s));
  const Reply empty = send(v, post, u"Name=&Address=Kept+street"_s);
  EXPECT_EQ(paragraphs(empty, u"error"_s), QStringList{u"Invalid value"_s});
  EXPECT_EQ(attributeOf(empty, u"INPUT"_s, u"Address"_s, u"value"_s), u"Kept street");
  // Follows the refused post directly, without another visit to the edit page: the form shown
  // again counts as a new one. The phone number has 51 digits, one more than allowed.
  const Reply tooLong = send(v, post, u"Name=Rita&Phone="_s + QString(51, u'9'));
  EXPECT_EQ(paragraphs(tooLong, u"error"_s), QStringList{u"The text of 'Phone' is too long: at most 50 characters."_s});
  EXPECT_EQ(column(w_->reader, "Name"), u"Rita Hansen");
  // Shows that the form still saves after two refusals, and gives the reader the fixture's name
  // back.
  send(v, post, u"Name=Rita+Reader&Address=Kept+street"_s);
  EXPECT_EQ(column(w_->reader, "Name"), u"Rita Reader");
  EXPECT_EQ(column(w_->reader, "Address"), u"Kept street");
}

// ------------------------------------------------------------ settings

class Settings : public ::testing::Test {
 protected:
  // Runs before each test, so each has an installation and a server of its own. These tests change
  // passwords, failure counts and the site's row, which would disturb one another in a shared
  // installation.
  void SetUp() override {
    reader_ = inst_.addUser(u"reader"_s, u"Rita Reader"_s, u"secret1"_s);
    ado::Connection(inst_.dataConnectionString())
        .Execute(u"UPDATE TOVUser SET HireDate = '2020-01-01', Created = ?, Modified = ? WHERE SeqNumber = ?"_s,
                 {com::now(), com::now(), reader_});
    server_ = std::make_unique<Server>(inst_);
    ASSERT_TRUE(server_->started());
  }
  QString apps() const { return inst_.applicationsConnectionString(); }
  // The application's row, as text, to see that nothing of it changed.
  QString applicationRow() const {
    // Selects all columns, so a change in any of them shows up as a different string. Only the
    // first record is read.
    ado::Recordset rs;
    rs.Open(u"SELECT * FROM TOVApplication"_s, apps());
    QStringList out;
    for (int i = 0; i < rs.Fields().Count(); ++i) out << com::textOf(rs.Fields().Item(i).Value());
    return out.join(u'|');
  }
  // Reads the user's rows from the Appl system database, all of them and every column. A user
  // without stored settings gives an empty string.
  QString userSettings(int user) const {
    ado::Recordset rs;
    rs.Open(u"SELECT * FROM TOVUserSetting WHERE TOVUser = "_s + QString::number(user),
            schema::systemConnectionString(inst_.prefix(), schema::Kind::Appl));
    QStringList out;
    for (; !rs.Eof(); rs.MoveNext())
      for (int i = 0; i < rs.Fields().Count(); ++i) out << com::textOf(rs.Fields().Item(i).Value());
    return out.join(u'|');
  }
  Visitor as(const QString& user, const QString& password) {
    Visitor v(server_->port());
    v.logOn(user, password);
    return v;
  }
  // The three fields that the settings posts here carry in common, with values the site offers, so
  // that a test has to spell out only what it is about.
  static QString form(const QString& fields) { return u"Database=Standard&Language=en-us&CSS=tov&"_s + fields; }

  Installation inst_;
  int reader_ = 0;
  // Declared after inst_ and so destroyed before it: the server stops while its installation still
  // exists.
  std::unique_ptr<Server> server_;
};

// The password change: the current password checked exactly (and counted as a log-on's), the
// confirmation exact, no change when the new one is the current one, an empty one refused; a
// change stores a hash with its date, and the next change needs the new password.
TEST_F(Settings, PasswordChange) {
  Visitor v = as(u"reader"_s, u"secret1"_s);
  const Reply page = v.get(online(0, u"&WP=MP"_s));
  for (const char* field : {"OldPassword", "NewPassword", "ConfirmPassword"})
    EXPECT_EQ(attributeOf(page, u"INPUT"_s, QString::fromLatin1(field), u"maxlength"_s), u"10") << field;
  // The rows run in this order on one session, and each starts from the password left by the one
  // before: the fifth stores n3w-pass, so the sixth fails with secret1. A null error or
  // information means that no such message is expected. Only two rows give a wrong current
  // password, below the five that lead to waiting in the next test.
  const struct {
    const char *oldPassword, *newPassword, *confirmed, *error, *information;
    const char* current;  // the stored password afterwards
  } cases[] = {
      {"SECRET1", "abc12345", "abc12345", "Incorrect password", nullptr, "secret1"},
      {"secret1", "abc12345", "ABC12345", "You did not confirm your new password", nullptr, "secret1"},
      {"secret1", "secret1", "secret1", nullptr, nullptr, "secret1"},
      {"secret1", "", "", "The new password must not be empty.", nullptr, "secret1"},
      {"secret1", "n3w-pass", "n3w-pass", nullptr, "Password changed successfully", "n3w-pass"},
      {"secret1", "again-1", "again-1", "Incorrect password", nullptr, "n3w-pass"},
      {"n3w-pass", "third-1", "third-1", nullptr, "Password changed successfully", "third-1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.oldPassword) + " -> " + c.newPassword);
    // A form saves once, so each case starts from a new one.
    v.get(online(0, u"&WP=MP"_s));
    const Reply r = send(v, online(u"MPU"_s, u"&WP=MP"_s),
                         form(u"OldPassword=%1&NewPassword=%2&ConfirmPassword=%3"_s.arg(
                             QLatin1String(c.oldPassword), QLatin1String(c.newPassword), QLatin1String(c.confirmed))));
    const QStringList errors = paragraphs(r, u"error"_s);
    if (c.error) {
      ASSERT_EQ(errors.size(), 1);
      EXPECT_TRUE(errors.front().startsWith(QLatin1String(c.error))) << errors.front().toStdString();
      EXPECT_TRUE(errors.front().endsWith(u"Could not change your password"_s));
    } else {
      EXPECT_TRUE(errors.isEmpty()) << errors.join(u' ').toStdString();
    }
    // When no message is expected, "-" is looked up instead; no paragraph consists of that, so
    // both sides are false.
    EXPECT_EQ(paragraphs(r, u"information"_s).contains(QLatin1String(c.information ? c.information : "-")),
              c.information != nullptr);
    // A new visitor logs on for each case, which proves the stored password through the server
    // itself and not just through the message shown.
    Visitor check(server_->port());
    EXPECT_FALSE(isLogonPage(check.logOn(u"reader"_s, QLatin1String(c.current)))) << "the stored password";
  }
  const QString stored =
      value(inst_.dataConnectionString(), u"SELECT PassWord FROM TOVUser WHERE SeqNumber = ?"_s, {reader_}).toString();
  EXPECT_TRUE(stored.startsWith(u"$argon2id$"_s));
  const QDateTime date =
      value(inst_.dataConnectionString(), u"SELECT PassWordDate FROM TOVUser WHERE SeqNumber = ?"_s, {reader_})
          .toDateTime();
  // Two minutes leave room for a slow run and still show that the date was set by this test.
  EXPECT_LT(date.secsTo(com::now()), 120);
  EXPECT_TRUE(isLogonPage(Visitor(server_->port()).logOn(u"reader"_s, u"n3w-pass"_s))) << "the old password is gone";
}

// A password typed again counts as a log-on's: after five wrong ones the right one waits too,
// on the settings page and at log-on.
TEST_F(Settings, PasswordReentryWaitsAfterRepeatedFailures) {
  Visitor v = as(u"reader"_s, u"secret1"_s);
  // Fetches the form and posts it with the given current password, returning only the error
  // paragraphs. An empty list would mean that the change was accepted.
  const auto change = [&](const QString& current) {
    v.get(online(0, u"&WP=MP"_s));
    return paragraphs(send(v, online(u"MPU"_s, u"&WP=MP"_s),
                           form(u"OldPassword="_s + current + u"&NewPassword=n3w-pass&ConfirmPassword=n3w-pass"_s)),
                      u"error"_s);
  };
  // value(0) gives an empty string if there is no error paragraph, so the expectation fails
  // instead of reading past the end of the list.
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(change(u"wrong"_s).value(0).startsWith(u"Incorrect password"_s));
  const QStringList waits = change(u"secret1"_s);
  ASSERT_EQ(waits.size(), 1);
  EXPECT_TRUE(waits.front().startsWith(u"Too many failed log-on attempts"_s)) << waits.front().toStdString();
  // Made by a new visitor, so the failures are not counted in the session where they happened.
  EXPECT_TRUE(isLogonPage(Visitor(server_->port()).logOn(u"reader"_s, u"secret1"_s)));
  EXPECT_TRUE(isLogonPage(Visitor(server_->port()).logOn(u"reader"_s, u"n3w-pass"_s))) << "nothing changed";
}

// NewsPerPage: a number above 0 rounded (halves to even), anything else 0; a number beyond 16
// bits refuses the whole post. The site's other values go along, and the language goes into
// the application's row (not the configuration), from where a new session takes it.
TEST_F(Settings, SiteSettingsAreCheckedFirstAndStoredWhole) {
  Visitor admin = as(u"Admin"_s, u"Admin"_s);
  // The left panel's text shows which modules are switched on for the current page.
  const auto menu = [](const Reply& r) {
    const auto panel = elements(r.page(), u"ASIDE"_s, u"class"_s, u"leftpanel"_s);
    return panel.empty() ? QString() : panel.front().textContent();
  };
  EXPECT_TRUE(menu(admin.get(online(0, u"&WP=NL"_s))).contains(u"Roles"_s));
  const Reply page = admin.get(online(0, u"&WP=SA"_s));
  EXPECT_TRUE(menu(page).contains(u"Roles"_s));
  EXPECT_EQ(attributeOf(page, u"INPUT"_s, u"NewsPerPage"_s, u"value"_s), u"10");
  const QString post = online(u"SAU"_s, u"&WP=SA"_s);
  // The two halves show the rounding to even: 2.5 goes down to 2 and 3.5 up to 4. Negative
  // numbers, words and an empty field all end as 0 and are not errors.
  const struct {
    const char* posted;
    int stored;
  } cases[] = {{"12", 12}, {"2.5", 2}, {"3.5", 4}, {"0", 0}, {"-4", 0}, {"abc", 0}, {"", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.posted);
    admin.get(online(0, u"&WP=SA"_s));
    // ShowRoles is left out, just as a browser leaves out an unticked box, and so counts as off;
    // that is why Roles disappears from the menu. The ticked boxes are sent as both "ON" and "on".
    const Reply r = send(
        admin, post,
        form(u"DateFormat=yyyy-mm-dd&ShowDocuments=ON&ShowEmployees=on&NewsPerPage="_s + enc(QLatin1String(c.posted))));
    EXPECT_TRUE(paragraphs(r, u"error"_s).isEmpty());
    EXPECT_EQ(value(apps(), u"SELECT NewsPerPage FROM TOVApplication"_s).toInt(), c.stored);
    EXPECT_EQ(attributeOf(r, u"INPUT"_s, u"NewsPerPage"_s, u"value"_s), QString::number(c.stored))
        << "in effect at once";
    EXPECT_FALSE(menu(r).contains(u"Roles"_s)) << "the roles module off at once";
  }
  EXPECT_EQ(value(apps(), u"SELECT DateFormat FROM TOVApplication"_s).toString(), u"yyyy-mm-dd");
  EXPECT_EQ(value(apps(), u"SELECT ShowEmployees FROM TOVApplication"_s).toInt(), 1);
  EXPECT_EQ(value(apps(), u"SELECT ShowRoles FROM TOVApplication"_s).toInt(), 0);

  // Taken after the loop, whose last case stored 0 news per page; the refused posts below are
  // therefore expected to show 0.
  const QString before = applicationRow();
  const QString ownBefore = userSettings(1);
  // Each row has one bad value among good ones. Most also post 3 news per page, which would show
  // in the row or in the field if the good part were stored before the bad one was found. Of the
  // 300 characters of the database name the message repeats only the first 100, and %25n arrives
  // as "%n".
  const struct {
    const char* what;
    QString fields;
    QString error;
  } refused[] = {
      {"news per page beyond 16 bits", form(u"DateFormat=dd.mm.yy&NewsPerPage=40000"_s),
       u"News per page must be a whole number up to 32767; '40000' is too large. Nothing was changed."_s},
      {"a theme outside its folder", u"Database=Standard&Language=en-us&CSS=..%2F..%2Fx&NewsPerPage=3"_s,
       u"The theme '../../x' is not known."_s},
      {"a language no row has", u"Database=Standard&Language=xx&CSS=tov&NewsPerPage=3"_s,
       u"The language 'xx' is not known."_s},
      {"a database of 300 characters", u"Database="_s + QString(300, u'd') + u"&Language=en-us&CSS=tov&NewsPerPage=3"_s,
       u"The database '"_s + QString(100, u'd') + u"' is not known."_s},
      {"a date format not offered", form(u"DateFormat=%25n&NewsPerPage=3"_s),
       u"The date format '%n' is not one of the formats offered."_s},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    admin.get(online(0, u"&WP=SA"_s));
    const Reply r = send(admin, post, c.fields);
    EXPECT_EQ(paragraphs(r, u"error"_s), QStringList{c.error});
    EXPECT_EQ(applicationRow(), before) << "nothing stored";
    // The theme, language and database fields also concern the administrator's own settings, so
    // these are compared as well as the site's row.
    EXPECT_EQ(userSettings(1), ownBefore) << "the administrator's own settings unchanged";
    EXPECT_EQ(attributeOf(r, u"INPUT"_s, u"NewsPerPage"_s, u"value"_s), u"0") << "nothing in effect";
  }

  // The language: in the row, in effect for a new visitor, the administrator's own too.
  admin.get(online(0, u"&WP=SA"_s));
  const Reply danish = send(admin, post, u"Database=Standard&Language=da&CSS=tov&DateFormat=&NewsPerPage=5"_s);
  EXPECT_EQ(value(apps(), u"SELECT LanguageName FROM TOVApplication"_s).toString(), u"da");
  EXPECT_TRUE(danish.body.contains(u"Administratoropsætning af webstedet"_s)) << "the administrator's page in Danish";
  // Read from the settings folder itself, where the language must still be the one from the
  // installation, although the application's row now says "da".
  EXPECT_EQ(
      settings::Machine(settings::machineFileIn(inst_.settingsDir())).configuration(u"Standard"_s).value(u"Language"_s),
      u"en-us")
      << "the configuration is left alone";
  // This visitor has no session and no settings of its own, so the Danish log-on page can only
  // come from the site's language.
  Visitor visitor(server_->port());
  const Reply logon = visitor.get(u"/default.asp?WCI=Offline&WCE=0&WP=LP"_s);
  EXPECT_TRUE(logon.body.contains(u"Log på"_s)) << "a new visitor's page in the site's language";
  // The site starts again with the language of its row.
  server_.reset();
  server_ = std::make_unique<Server>(inst_);
  Visitor later(server_->port());
  EXPECT_TRUE(later.get(u"/default.asp?WCI=Offline&WCE=0&WP=LP"_s).body.contains(u"Log på"_s));
}

// Only an administrator sees and saves the site settings; anyone's own settings refuse a theme,
// language or database the site does not offer and change nothing.
TEST_F(Settings, OthersAndBadInputChangeNothing) {
  Visitor v = as(u"reader"_s, u"secret1"_s);
  EXPECT_TRUE(neutral(v.get(online(0, u"&WP=SA"_s))));
  const QString before = applicationRow();
  // Sent with values the administrator could save, so it is the user's lack of rights that must
  // keep the row unchanged.
  send(v, online(u"SAU"_s, u"&WP=SA"_s), form(u"DateFormat=dd.mm.yy&NewsPerPage=3&ShowRoles=on"_s));
  EXPECT_EQ(applicationRow(), before);

  v.get(online(0, u"&WP=MP"_s));
  // form({}) posts only the common fields, with no password fields at all, which makes this a
  // change of theme, language and database alone.
  send(v, online(u"MPU"_s, u"&WP=MP"_s), form({}));
  // Taken after a post that was accepted, so the refused ones are compared with real rows and not
  // with an empty string.
  const QString stored = userSettings(reader_);
  EXPECT_FALSE(stored.isEmpty()) << "a valid post is stored";
  const struct {
    const char* what;
    QString fields;
  } refused[] = {
      {"a theme outside its folder", u"Database=Standard&Language=en-us&CSS=..%2F..%2Fx"_s},
      {"a language no row has", u"Database=Standard&Language=klingon&CSS=tov"_s},
      {"a database of 300 characters", u"Database="_s + QString(300, u'd') + u"&Language=da&CSS=tov"_s},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.what);
    v.get(online(0, u"&WP=MP"_s));
    const Reply r = send(v, online(u"MPU"_s, u"&WP=MP"_s), c.fields);
    EXPECT_EQ(paragraphs(r, u"error"_s).size(), 1);
    EXPECT_EQ(userSettings(reader_), stored);
    // The last row posts the valid language "da" along with an unknown database; even then the
    // language must not be taken over.
    EXPECT_TRUE(r.body.contains(u"<option selected>en-us</option>"_s)) << "the session's language unchanged";
  }
}

}  // namespace

// Failures show texts as texts.
void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }
