// Comments: the save with its change rules and stamps, the notice it sends once the comment is
// stored (to the document's author, or to the comment's author for a response), delete and
// the lists.
#include <gtest/gtest.h>

#include "server/TOVSDocument/comment.h"
#include "server/TOVSDocument/comments.h"
#include "server/TOVSDocument/noticemail.h"
#include "signfixture.h"
#include "signingclients.h"

namespace {

using doctest::errorOf;
using doctest::objectError;
using doctest::Row;
using signtest::Comment;

// Kinds of notice as logRows() takes them. Its second argument is the outcome: 1 counts notices
// that were sent, 2 those whose recipient could not be mailed.
constexpr int kNewCommentNotice = 41;
constexpr int kResponseNotice = 42;
// Passed to logCount(), like the 0 for a new comment and the 1 for an edit, and not to logRows().
constexpr int kCommentDeleted = 16;

// Three users with separate parts, so that a notice to the wrong one shows: Ed is the document's
// author, Ann writes most comments and Bob edits or responds.
class Comments : public signtest::SignTest {
 protected:
  void SetUp() override {
    SignTest::SetUp();
    // A skip in the base SetUp only leaves that function, so it has to be tested here before the
    // database is used.
    if (IsSkipped()) return;
    // The quotes in id and name are deliberate: CreatedBy holds "o'ed: Ed O'Neil", and the author
    // must still be found by the id before the colon.
    ed_ = addUser(QStringLiteral("o'ed"), QStringLiteral("Ed O'Neil"), QStringLiteral("ed@example.org"));
    ann_ = addUser(QStringLiteral("ann"), QStringLiteral("Ann Berg"), QStringLiteral("ann@example.org"));
    bob_ = addUser(QStringLiteral("bob"), QStringLiteral("Bob Lund"), QStringLiteral("bob@example.org"));
    doc_ = addRow(Row());
    exec(QStringLiteral("UPDATE TOVDocument SET CreatedBy = ?, Changes = ? WHERE SeqNumber = ?"),
         {QStringLiteral("o'ed: Ed O'Neil"), QStringLiteral("<p>New chapter</p>"), doc_});
  }

  // Saves as `user`, asking for both notices, mailing by SMTP to the listener.
  void save(Comment& c, int user, std::uint8_t system = 2) {
    TOVSDocument::Comment().SaveComment(&c, user, "id", "name", true, true, system, {}, {},
                                        signtest::listener().host(), smtpPort(), signtest::kFrom);
  }

  // A stored comment by `author`, saved through the server without notices.
  int storedComment(int author, const QString& text, const QVariant& response = {}) {
    Comment c(cs(), 0, doc_, author);
    c.set(QStringLiteral("Comment"), text);
    c.set(QStringLiteral("Response"), response);
    TOVSDocument::Comment().SaveComment(&c, author, {}, {});
    // Moves the dates into the past, so that a later stamp with today's date can be told from the
    // stored one. Without a response, ResponseDate is set to Null.
    exec(QStringLiteral("UPDATE TOVDocumentComment SET CommentDate = ?, ResponseDate = ? WHERE SeqNumber = ?"),
         {QDateTime(QDate(2024, 1, 2), QTime(0, 0)), response.isValid() ? QVariant(QDateTime(QDate(2024, 1, 3), QTime(0, 0))) : QVariant(),
          c.seqNumber()});
    // The save has written the new row's key back into the object.
    return c.seqNumber().toInt();
  }

  // The column name becomes part of the SQL text, so pass only literals; the key is bound.
  QVariant column(const char* name, int seq) const {
    return value(QStringLiteral("SELECT %1 FROM TOVDocumentComment WHERE SeqNumber = ?").arg(QLatin1String(name)), {seq});
  }

  int ed_ = 0, ann_ = 0, bob_ = 0, doc_ = 0;
};

// Midnight of the current day, since the stamps compared with it carry a day without a time.
const QDateTime kToday(QDate::currentDate(), QTime(0, 0));

TEST_P(Comments, ANewCommentIsStoredAndThenToldToTheDocumentsAuthor) {
  Comment c(cs(), 0, doc_, ann_);
  c.set(QStringLiteral("Comment"), QStringLiteral("<p>Looks good</p>"));
  // A new comment that already has a response must still count as new: the checks at the end
  // expect no response notice, sent or unsent.
  c.set(QStringLiteral("Response"), QStringLiteral("filled in as well"));
  save(c, ann_);

  const int seq = c.seqNumber().toInt();
  ASSERT_GT(seq, 0);
  EXPECT_EQ(column("TOVUser", seq).toInt(), ann_);
  EXPECT_EQ(column("CommentDate", seq).toDateTime(), QDateTime(QDate(2024, 5, 2), QTime(0, 0)));  // kept as given
  EXPECT_EQ(logCount(0), 1);

  // Exactly one notice, the new comment's, to the author that CreatedBy names (quotes and all).
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ed@example.org")});
  EXPECT_EQ(mails[0].subject, QStringLiteral("Sorvani Meridian"));
  EXPECT_TRUE(mails[0].body.startsWith(QStringLiteral(
      "<HTML><body><font face=\"Arial\" size=\"2\">Hello Ed O'Neil.\r\n<br><br> Ann Berg has created a comment")));
  // By SMTP the mail ends with the comment under its caption, not with the changes.
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("<br><br><b>Comment</b><br><p>Looks good</p><br><br><br>")));
  EXPECT_FALSE(mails[0].body.contains(QStringLiteral("New chapter")));
  EXPECT_EQ(logRows(kNewCommentNotice, 1), 1);
  EXPECT_EQ(logRows(kResponseNotice, 1) + logRows(kResponseNotice, 2), 0);
}

// A comment the desktop stored as rich text reaches the author as its plain text, escaped, never
// as RTF inside the mail's HTML.
TEST_P(Comments, ARichTextCommentIsMailedAsItsPlainText) {
  Comment c(cs(), 0, doc_, ann_);
  c.set(QStringLiteral("Comment"), QStringLiteral("{\\rtf1\\ansi {\\b Check} a < b}"));
  // The mail takes its text from CommentPreview when Comment holds RTF. The preview is plain text,
  // so "a < b" has to arrive as "a &lt; b" and the line feed as a br tag.
  c.set(QStringLiteral("CommentPreview"), QStringLiteral("Check a < b\nSecond line"));
  save(c, ann_);
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("<b>Comment</b><br>Check a &lt; b<br>Second line<br>")))
      << mails[0].body.toStdString();
  EXPECT_FALSE(mails[0].body.contains(QStringLiteral("\\rtf")));
}

// A changed comment makes the saver its TOVUser and dates it today; a changed response does the
// same for Responser and ResponseDate. The response notice goes out only when the response changed
// and the comment did not. So in the third case, where both change, both stamps are set and no
// mail leaves.
TEST_P(Comments, WhatChangedDecidesTheStampsAndTheNotice) {
  struct Case {
    const char* what;
    QString storedResponse;  // empty: none
    QString newComment;      // empty: unchanged
    QString newResponse;     // empty: as stored
    bool commentStamped, responseStamped, responseNotice;
  };
  const Case cases[] = {
      {"first response", {}, {}, QStringLiteral("Thanks"), false, true, true},
      {"changed response", QStringLiteral("Thanks"), {}, QStringLiteral("Thanks a lot"), false, true, true},
      {"comment and response together", {}, QStringLiteral("Edited"), QStringLiteral("Thanks"), true, true, false},
      {"someone else's text", {}, QStringLiteral("Edited by Bob"), {}, true, false, false},
      {"nothing", QStringLiteral("Thanks"), {}, {}, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const int seq = storedComment(ann_, QStringLiteral("Original"), k.storedResponse.isEmpty() ? QVariant() : QVariant(k.storedResponse));
    // Mails and log rows add up over the cases of this one test, so each case compares with the
    // counts taken just before its save.
    const auto mailsBefore = newMails().size();
    const int noticesBefore = logRows(kResponseNotice, 1);
    const int editsBefore = logCount(1);
    // Loaded from the row, so whatever the case does not set equals what is stored and counts as
    // unchanged.
    Comment c(cs(), seq);
    if (!k.newComment.isEmpty()) c.set(QStringLiteral("Comment"), k.newComment);
    if (!k.newResponse.isEmpty()) c.set(QStringLiteral("Response"), k.newResponse);
    save(c, bob_);

    EXPECT_EQ(column("TOVUser", seq).toInt(), k.commentStamped ? bob_ : ann_);
    EXPECT_EQ(column("CommentDate", seq).toDateTime() == kToday, k.commentStamped);
    // The object has to carry the same author as the row after the save, not only the database.
    EXPECT_EQ(c.stored(QStringLiteral("TOVUser")).toInt(), k.commentStamped ? bob_ : ann_);
    EXPECT_EQ(column("Responser", seq).toInt() == bob_, k.responseStamped);
    EXPECT_EQ(column("ResponseDate", seq).toDateTime() == kToday, k.responseStamped);
    EXPECT_EQ(newMails().size() - mailsBefore, k.responseNotice ? 1 : 0);
    EXPECT_EQ(logRows(kResponseNotice, 1) - noticesBefore, k.responseNotice ? 1 : 0);
    // An unchanged comment leaves no edit row (the log lists changes only).
    EXPECT_EQ(logCount(1) - editsBefore, k.newComment.isEmpty() && k.newResponse.isEmpty() ? 0 : 1);
  }
  // Saving an existing comment must not tell the document's author of a new one, whatever was
  // changed in it.
  EXPECT_EQ(logRows(kNewCommentNotice, 1) + logRows(kNewCommentNotice, 2), 0);
}

// Bob saves and Ann is told. Ed, the document's author, gets nothing, which the single recipient
// proves.
TEST_P(Comments, AResponseNoticeGoesToTheCommentsAuthor) {
  const int seq = storedComment(ann_, QStringLiteral("Why?"));
  Comment c(cs(), seq);
  c.set(QStringLiteral("Response"), QStringLiteral("Because."));
  save(c, bob_);
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].recipients, QStringList{QStringLiteral("ann@example.org")});
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("Hello Ann Berg.\r\n<br><br> Bob Lund has responded to your comment")));
  EXPECT_TRUE(logTexts(kResponseNotice, 1).contains(QStringLiteral("Ann Berg")));
}

TEST_P(Comments, NoNoticeLeavesForACommentThatWasNotStored) {
  const int seq = storedComment(ann_, QStringLiteral("Why?"));
  Comment c(cs(), seq);
  c.set(QStringLiteral("Response"), QStringLiteral("Because."));
  // Another user deletes the comment while this save is under way.
  c.onFirstItemRead([&] { exec(QStringLiteral("DELETE FROM TOVDocumentComment WHERE SeqNumber = ?"), {seq}); });
  // A row lost during the save gives the plain number 1005, while the check up front gives
  // objectError(1005) below. The two expectations are not interchangeable.
  EXPECT_EQ(errorOf([&] { save(c, bob_); }), 1005);
  EXPECT_TRUE(newMails().isEmpty());
  EXPECT_EQ(logRows(kResponseNotice, 1) + logRows(kResponseNotice, 2), 0);

  // Saving a comment that is already gone: 1005 before anything, nothing logged.
  const int rows = count(QStringLiteral("TOVLog"));
  // Built as a new comment and then given the deleted row's key, so it looks like an object still
  // held by a client.
  Comment stale(cs(), 0, doc_, ann_);
  stale.set(QStringLiteral("SeqNumber"), seq);
  EXPECT_EQ(errorOf([&] { save(stale, bob_); }), objectError(1005));
  EXPECT_EQ(count(QStringLiteral("TOVLog")), rows);
}

// Two outcomes are kept apart. When CreatedBy leads to no user (unknown id, or no colon to end the
// id), nobody is left to notify and nothing is logged. When the user is found but has no usable
// address, one row with outcome 2 is logged. In neither case may the missing notice undo the saved
// comment.
TEST_P(Comments, ARecipientWhoCannotBeFoundOrMailedIsHandledAsTheRulesSay) {
  struct Case {
    const char* what;
    QString createdBy;
    QString authorsEmail;
    int notNotifiedRows;
  };
  for (const Case& k : {Case{"author gone", QStringLiteral("zed: Zed"), QStringLiteral("ed@example.org"), 0},
                        Case{"no colon", QStringLiteral("Ed O'Neil"), QStringLiteral("ed@example.org"), 0},
                        Case{"no address", QStringLiteral("o'ed: Ed O'Neil"), QString(), 1},
                        Case{"line break", QStringLiteral("o'ed: Ed O'Neil"), QStringLiteral("ed@example.org\nBcc: x@example.org"), 1}}) {
    SCOPED_TRACE(k.what);
    exec(QStringLiteral("UPDATE TOVDocument SET CreatedBy = ? WHERE SeqNumber = ?"), {k.createdBy, doc_});
    // An empty address in the case is stored as Null. The address with a line break could put a
    // second header line into the mail, so it is refused as a whole: no mail goes even to its
    // first part.
    exec(QStringLiteral("UPDATE TOVUser SET Email = ? WHERE SeqNumber = ?"),
         {k.authorsEmail.isEmpty() ? QVariant() : QVariant(k.authorsEmail), ed_});
    const int before = logRows(kNewCommentNotice, 2);
    Comment c(cs(), 0, doc_, ann_);
    c.set(QStringLiteral("Comment"), QStringLiteral("Hm"));
    save(c, ann_);
    EXPECT_GT(c.seqNumber().toInt(), 0);  // the comment is stored either way
    EXPECT_EQ(logRows(kNewCommentNotice, 2) - before, k.notNotifiedRows);
  }
  // Checked once after the loop, so it covers all four cases.
  EXPECT_TRUE(newMails().isEmpty());
  EXPECT_EQ(logRows(kNewCommentNotice, 1), 0);
}

TEST_P(Comments, TheLocalMailSystemGetsTheDocumentsChangesInPlaceOfTheComment) {
  // The program is set for the whole process, not for this object, so it is cleared again after
  // the save to keep later tests from using it.
  TOVSDocument::setLocalMailProgram(localMailProgram());
  Comment c(cs(), 0, doc_, ann_);
  c.set(QStringLiteral("Comment"), QStringLiteral("Secret remark"));
  // System 0 selects the local mail program in place of SMTP. The text expected below comes from
  // the document's Changes column, filled in SetUp.
  save(c, ann_, 0);
  TOVSDocument::setLocalMailProgram({});
  const auto mails = newMails();
  ASSERT_EQ(mails.size(), 1);
  EXPECT_EQ(mails[0].contentType, QStringLiteral("text/html"));
  EXPECT_TRUE(mails[0].body.contains(QStringLiteral("<br><br>Changes:<br><br><p>New chapter</p><br><br>")));
  EXPECT_FALSE(mails[0].body.contains(QStringLiteral("Secret remark")));
}

TEST_P(Comments, DeleteRemovesTheRowAndLogsEvenWhenItWasGone) {
  const int seq = storedComment(ann_, QStringLiteral("Bye"));
  Comment c(cs(), seq);
  TOVSDocument::Comment().Delete(&c, cs());
  EXPECT_EQ(count(QStringLiteral("TOVDocumentComment")), 0);
  // The same object again, its row now gone: unlike a save, which fails with 1005, this delete
  // raises no error and adds a second log row.
  TOVSDocument::Comment().Delete(&c, cs());
  EXPECT_EQ(logCount(kCommentDeleted), 2);
}

TEST_P(Comments, TheListsJoinAuthorAndResponder) {
  const int early = storedComment(ann_, QStringLiteral("first"), QStringLiteral("answered"));
  // The helper saves comment and response as one user, so the responder is set directly to have
  // two different names to join.
  exec(QStringLiteral("UPDATE TOVDocumentComment SET Responser = ? WHERE SeqNumber = ?"), {bob_, early});
  const int late = storedComment(ed_, QStringLiteral("second"));
  // The helper dated both comments 2 January 2024. Moving this one to 1 June makes the descending
  // order unambiguous.
  exec(QStringLiteral("UPDATE TOVDocumentComment SET CommentDate = ? WHERE SeqNumber = ?"),
       {QDateTime(QDate(2024, 6, 1), QTime(0, 0)), late});
  // With Ed's row gone, his comment must still be listed: a join that demanded a matching user
  // would return one row instead of two.
  exec(QStringLiteral("DELETE FROM TOVUser WHERE SeqNumber = ?"), {ed_});

  ado::Recordset rs = TOVSDocument::Comments().View(doc_, cs(), QStringLiteral("CommentDate DESC"));
  ASSERT_EQ(rs.RecordCount(), 2);
  QStringList names;
  for (int i = 0; i < rs.Fields().Count(); ++i) names << rs.Fields().Item(i).Name();
  // Compares the order of the columns as well as their names, so a reordered select list fails
  // here too.
  EXPECT_EQ(names, (QStringList{"Comment", "CommentUserIdName", "CommentDate", "Response", "ResponsePreview",
                                "ResponseDate", "ResponserIdName", "SeqNumber", "Document", "CommentPreview", "TOVUser",
                                "Responser"}));
  EXPECT_EQ(rs.value(QStringLiteral("SeqNumber")).toInt(), late);  // later day first
  EXPECT_EQ(com::textOf(rs.value(QStringLiteral("CommentUserIdName"))), QString());  // its author is gone
  rs.MoveNext();
  EXPECT_EQ(rs.value(QStringLiteral("CommentUserIdName")).toString(), QStringLiteral("ann - Ann Berg"));
  EXPECT_EQ(rs.value(QStringLiteral("ResponserIdName")).toString(), QStringLiteral("bob - Bob Lund"));

  EXPECT_EQ(TOVSDocument::Comment().GetRecordset(early, cs()).value(QStringLiteral("Comment")).toString(),
            QStringLiteral("first"));
  // An unknown key gives an empty recordset, not an error.
  EXPECT_EQ(TOVSDocument::Comment().GetRecordset(999999, cs()).RecordCount(), 0);
  // The sort order is a piece of SQL that cannot be bound as a parameter, so text that goes beyond
  // a sort order has to be refused with an error.
  EXPECT_NE(errorOf([&] { TOVSDocument::Comments().View(doc_, cs(), QStringLiteral("CommentDate; DROP TABLE TOVLog")); }), 0);
}

// TEST_P bodies run only once they are instantiated; this does so for the engines, and a new test
// in this suite needs no line of its own.
SORVANI_INSTANTIATE_ENGINES(Comments);

}  // namespace
