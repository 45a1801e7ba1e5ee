// Approver notices against a real SMTP listener (and the local mail system through msmtp): one
// mail per approver with the client's texts filled, and exactly one log row per approver.
#include <QRegularExpression>
#include <gtest/gtest.h>

#include "server/TOVSDocument/comment.h"
#include "server/TOVSDocument/document.h"
#include "server/TOVSDocument/noticemail.h"
#include "signfixture.h"
#include "signingclients.h"

namespace {

using doctest::Row;
using signtest::NoticeDocument;

// Operation numbers of the log rows that the tests count. logRows takes such a number and a
// result: 1 for an approver who was notified, 2 for one who was not.
constexpr int kNetNotice = 27;
// The next three go with the kind given to mail(): kind 0 logs 28, kind 1 logs 43 and kind 2 logs
// 44.
constexpr int kSentToApproval = 28;
constexpr int kStopped = 43;
constexpr int kReady = 44;

// Holds one document in a folder below the root. A test adds approvers to it, sends with mail(),
// and then checks both ends: what the listener received and which rows the log gained.
class ApproverNotices : public signtest::SignTest {
 protected:
  void SetUp() override {
    SignTest::SetUp();
    if (IsSkipped()) return;
    sub_ = addFolder(QStringLiteral("Sub & Co"), root_);
    doc_ = addRow(Row().folder(sub_));
    // The name, the folder and the creator hold <, >, & and an apostrophe to show what gets
    // encoded in the HTML body, while Changes is markup already and must go through as it is.
    exec(QStringLiteral("UPDATE TOVDocument SET Name = ?, CreatedBy = ?, Changes = ? WHERE SeqNumber = ?"),
         {QStringLiteral("Plan <v2>"), QStringLiteral("ed: Ed O'Neil"), QStringLiteral("<p>New chapter</p>"), doc_});
  }

  // Mails the approvers by SMTP to the listener (or the given port).
  void mail(NoticeDocument& doc, std::uint8_t kind, std::uint8_t system = 2, int port = 0) {
    // Port 0 stands for the listener's own port, so a test that passes a port must make sure it is
    // not 0.
    TOVSDocument::Document().mprocMailApprovers(&doc, system, {}, {}, signtest::listener().host(),
                                                port ? portOf(port) : smtpPort(), signtest::kFrom, false, {}, {},
                                                false, kind);
  }

  int sub_ = 0, doc_ = 0;
};

// Replaces each time of the form yyyy-MM-dd hh:mm:ss by a fixed mark, so a whole body can be
// compared although it names the moment of sending.
QString withoutTimes(QString s) {
  return s.replace(QRegularExpression(QStringLiteral("\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d")), QStringLiteral("<now>"));
}

// One approver of each sort: Ann can be reached, Bob has no address and Cid's is refused by the
// listener. That makes one mail, one row with result 1 and two with result 2; a failure for one
// approver does not stop the others.
TEST_P(ApproverNotices, EveryApproverGetsOneMailOrOneNotNotifiedRow) {
  addApprover(doc_, addUser(QStringLiteral("ann"), QStringLiteral("Ann <A>"), QStringLiteral("ann@example.org")));
  addApprover(doc_, addUser(QStringLiteral("bob"), QStringLiteral("Bob")));  // no address
  addApprover(doc_, addUser(QStringLiteral("cid"), QStringLiteral("Cid"), signtest::kRefused));
  NoticeDocument doc(cs(), doc_);
  mail(doc, 0);

  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ann@example.org")});
  // The subject is a header and no HTML, so <v2> stands there unencoded; in the body the same name
  // reads &lt;v2&gt;.
  EXPECT_EQ(mails[0].subject, QStringLiteral("Sorvani Meridian: The document Plan <v2> (D1) awaits your approval"));
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/html"));
  const QString expected =
      QStringLiteral("<HTML><body><font face=\"Arial\" size=\"2\">"
                     "Hello Ann &lt;A&gt;.\r\n<br><br> The following document in Sorvani awaits your approval: <br><br>"
                     "<table><tr><td><b>Name</b></td><td>Plan &lt;v2&gt;</td></tr><tr><td><b>Id</b></td><td>D1</td></tr>"
                     "<tr><td><b>Folder</b></td><td>Documents\\Sub &amp; Co</td></tr>"
                     "<tr><td><b>Created by</b></td><td>ed: Ed O'Neil</td></tr></table>"
                     "<br><br>Changes:<br><br><p>New chapter</p><br><br><br><br><br><br><font face=\"Arial\" size=\"1\">"
                     "This mail was sent by Sorvani Meridian 7.2 the <now>, on behalf of Ann Berg (ann)"
                     "</font></font></body></HTML>");
  EXPECT_EQ(withoutTimes(mails[0].body), expected);

  EXPECT_EQ(logRows(kSentToApproval, 1), 1);
  EXPECT_EQ(logRows(kSentToApproval, 2), 2);
  // The log text holds the name in its encoded form, unlike the recipient's name as stored.
  EXPECT_TRUE(logTexts(kSentToApproval, 1).contains(QStringLiteral("ann - Ann &lt;A&gt;")));
  EXPECT_TRUE(logTexts(kSentToApproval, 2).contains(QStringLiteral("bob - Bob")));
  EXPECT_TRUE(logTexts(kSentToApproval, 2).contains(QStringLiteral("cid - Cid")));
}

TEST_P(ApproverNotices, StopAndReadyNoticesCarryThePlainSubject) {
  // The values 2 and 255 stand for the whole range of systems that mean SMTP, and the operation
  // shows that each kind logs under its own number.
  struct Case {
    std::uint8_t kind;
    std::uint8_t system;  // every value but 0 and 1 is SMTP
    int operation;
    QString sentence;
  };
  addApprover(doc_, addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("ann@example.org")));
  NoticeDocument doc(cs(), doc_);
  for (const Case& c : {Case{1, 2, kStopped, QStringLiteral("The approval process was stopped")},
                        Case{2, 255, kReady, QStringLiteral("is ready for system approval")}}) {
    SCOPED_TRACE(c.kind);
    // newMails returns what has arrived since the test began, so the mails of the earlier round
    // have to be cut off before the new one is checked.
    const auto before = newMails().size();
    mail(doc, c.kind, c.system);
    const auto mails = newMails().mid(before);
    ASSERT_EQ(mails.size(), 1);
    EXPECT_EQ(mails[0].subject, QStringLiteral("Sorvani Meridian"));
    EXPECT_TRUE(mails[0].body.contains(c.sentence));
    EXPECT_EQ(logRows(c.operation, 1), 1);
  }

  // A document without approvers: no mail and no row.
  const int lonely = addRow(Row().id(QStringLiteral("D2")));
  NoticeDocument nobodys(cs(), lonely);
  // Counted beforehand, as the two rounds above have already written rows.
  const auto rows = count(QStringLiteral("TOVLog"));
  mail(nobodys, 0);
  // Still the two mails of the loop; nothing was sent for the document without approvers.
  EXPECT_EQ(newMails().size(), 2);
  EXPECT_EQ(count(QStringLiteral("TOVLog")), rows);
}

// The form gets its folder's name, Incidents, for %1 and the path from the root for %3. The
// client's %2 is left standing as it is.
TEST_P(ApproverNotices, ARegistrationFormShowsItsFolderForItsName) {
  const int folder = addFolder(QStringLiteral("Incidents"), 2, 1);
  const int form = addRow(Row().folder(folder).documentType(1));
  addApprover(form, addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("ann@example.org")));
  NoticeDocument doc(cs(), form);
  doc.with("DocumentDataString", QStringLiteral("<td>%1</td><td>%2</td><td>%3</td>"));
  mail(doc, 0);
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("<td>Incidents</td><td>%2</td><td>Registrations\\Incidents</td>")));
}

TEST_P(ApproverNotices, BadAddressesAndServersAreNotNotifiedAndNothingIsInjected) {
  // Dan's address holds a line break and a second header line, Eli's has no @. Neither may reach
  // the listener, and each still gets its row with result 2.
  addApprover(doc_, addUser(QStringLiteral("dan"), QStringLiteral("Dan"), QStringLiteral("dan@example.org\r\nBcc: eve@example.org")));
  addApprover(doc_, addUser(QStringLiteral("eli"), QStringLiteral("Eli"), QStringLiteral("no-at-sign")));
  NoticeDocument doc(cs(), doc_);
  mail(doc, 0);
  EXPECT_TRUE(newMails().isEmpty());
  EXPECT_EQ(logRows(kSentToApproval, 2), 2);

  // A server that is not there.
  exec(QStringLiteral("DELETE FROM TOVDocumentUserRole"));
  // The earlier approvers were removed first, and this round uses kind 1, so its one row can be
  // counted apart from the two above.
  addApprover(doc_, addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("ann@example.org")));
  mail(doc, 1, 2, fixture::freeLoopbackPort());
  EXPECT_EQ(logRows(kStopped, 2), 1);

  // Control characters in the document's name cannot add a header to the subject.
  exec(QStringLiteral("UPDATE TOVDocument SET Name = ? WHERE SeqNumber = ?"),
       {QStringLiteral("Plan\r\nBcc: eve@example.org"), doc_});
  // Made after the UPDATE, so it cannot still hold the name from before.
  NoticeDocument renamed(cs(), doc_);
  mail(renamed, 0);
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  // The line break in the name must neither add a recipient nor a header; the mail itself still
  // goes out to Ann.
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ann@example.org")});
  EXPECT_FALSE(mails[0].subject.contains(u'\n'));
  EXPECT_TRUE(mails[0].header(QStringLiteral("Bcc")).isEmpty());
  EXPECT_EQ(logRows(kSentToApproval, 1), 1);
  // Dan, Eli, the server that is not there and Ann's last mail: 1 + 2 + 1 rows, exactly one for
  // each attempt.
  EXPECT_EQ(logRows(kSentToApproval, 1) + logRows(kSentToApproval, 2) + logRows(kStopped, 2), 4);
}

// The wait is the SMTP connect time-out (30 s), the same on either engine: run once.
TEST_P(ApproverNotices, AServerThatNeverAnswersEndsInTheTimeOutAsNotNotified) {
  if (isServer()) GTEST_SKIP() << "the time-out does not depend on the engine";
  signtest::MuteServer mute;
  // A port of 0 would make mail() fall back to the working listener, and the test would send a
  // normal mail instead of waiting.
  ASSERT_NE(mute.port(), 0);
  addApprover(doc_, addUser(QStringLiteral("ann"), QStringLiteral("Ann"), QStringLiteral("ann@example.org")));
  NoticeDocument doc(cs(), doc_);
  mail(doc, 0, 2, mute.port());
  // The call returns normally after the wait, and the failure shows only in the log.
  EXPECT_EQ(logRows(kSentToApproval, 2), 1);
  EXPECT_EQ(logRows(kSentToApproval, 1), 0);
}

TEST_P(ApproverNotices, TheDesktopTransportsHandTheMailToTheLocalMailSystem) {
  // Set for the module and not for one document, so it would stay in force for later tests if it
  // were not cleared below.
  TOVSDocument::setLocalMailProgram(localMailProgram());
  addApprover(doc_, addUser(QStringLiteral("ann"), QStringLiteral("Ann <A>"), QStringLiteral("ann@example.org")));
  NoticeDocument doc(cs(), doc_);
  doc.with("NotificationString", QStringLiteral("Hello %1. <br>%2 awaits you"));
  mail(doc, 0, 1);  // Simple MAPI: the plain notice, HTML tags and all, as note text
  mail(doc, 0, 0);  // Outlook: the HTML body
  // Cleared before the checks, because a failing ASSERT leaves the test at once and would skip a
  // reset placed after it.
  TOVSDocument::setLocalMailProgram({});

  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 2);
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/plain"));
  // Plain text keeps Ann <A> unencoded and has %2 filled with the document; the HTML body below
  // encodes the name, leaves %2 standing and shows the document in its table.
  EXPECT_EQ(mails[0].body, QStringLiteral("\r\nHello Ann <A>.\r\n<br>D1 - Plan awaits you"));
  EXPECT_EQ(mails[1].contentType, QStringLiteral("text/html"));
  EXPECT_TRUE(mails[1].body.startsWith(QStringLiteral("<HTML><body><font face=\"Arial\" size=\"2\">Hello Ann &lt;A&gt;.\r\n<br>%2 awaits you<table>")));
  EXPECT_EQ(mails[1].subject, QStringLiteral("Sorvani Meridian: The document Plan <v2> (D1) awaits your approval"));
  // One approver and two calls make two rows, whichever transport was used.
  EXPECT_EQ(logRows(kSentToApproval, 1), 2);
}

TEST_P(ApproverNotices, ANetworkMessageIsNeverReportedAsDelivered) {
  // Three forms of account: with a domain, without one, and empty. The login is the part after the
  // last backslash, so OFFICE\ann gives ann and bob stays bob; the empty account needs a login of
  // its own.
  for (const QString& account : {QStringLiteral("OFFICE\\ann"), QStringLiteral("bob"), QString()})
    addApprover(doc_, addUser(account.isEmpty() ? QStringLiteral("cid") : account.section(u'\\', -1),
                              QStringLiteral("Someone"), QStringLiteral("x@example.org"), account));
  NoticeDocument doc(cs(), doc_);
  TOVSDocument::Document().mprocNotifyApprovers(&doc);
  // Each approver gets a row with result 2 whatever the account looks like, and none with result
  // 1.
  EXPECT_EQ(logRows(kNetNotice, 2), 3);
  EXPECT_EQ(logRows(kNetNotice, 1), 0);
  // The approvers do have mail addresses, but this call does not turn to mail instead.
  EXPECT_TRUE(newMails().isEmpty());
}

TEST_P(ApproverNotices, FolderNamesAndPathsRunFromTheRootDown) {
  const int subSub = addFolder(QStringLiteral("Deep"), sub_);
  const int a = addFolder(QStringLiteral("A"), 0);
  const int b = addFolder(QStringLiteral("B"), a);
  // Now A lies in B and B lies in A, so a walk up the parents that did not watch for folders
  // already seen would never end.
  exec(QStringLiteral("UPDATE TOVDocumentFolder SET Folder = ? WHERE SeqNumber = ?"), {b, a});  // a cycle in the data
  struct Case {
    int folder;
    QString name, path;
  };
  // The number 0 and an unknown folder give empty texts. From B the walk goes to A, would come to
  // B again and stops there, which gives A\B.
  for (const Case& c : {Case{0, "", ""}, Case{999999, "", ""}, Case{root_, "Documents", "Documents"},
                        Case{subSub, "Deep", "Documents\\Sub & Co\\Deep"}, Case{b, "B", "A\\B"}}) {
    SCOPED_TRACE(c.folder);
    EXPECT_EQ(TOVSDocument::Document().FolderName(cs(), c.folder), c.name);
    EXPECT_EQ(TOVSDocument::Document().FolderPath(cs(), c.folder), c.path);
    // Comment offers the same two members and must agree with Document on each case, the cycle
    // included.
    EXPECT_EQ(TOVSDocument::Comment().FolderPath(cs(), c.folder), c.path);
    EXPECT_EQ(TOVSDocument::Comment().FolderName(cs(), c.folder), c.name);
  }
}

// Runs the suite on each engine; the time-out test skips itself on the server engine.
SORVANI_INSTANTIATE_ENGINES(ApproverNotices);

}  // namespace
