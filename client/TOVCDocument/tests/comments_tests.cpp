// A document's comments: who may change or delete one, the rules of the save, and the notice
// mail once the row is stored, both engines.
#include <gtest/gtest.h>

#include "client/TOVCDocument/tests/rowsfixture.h"
#include "platform/testing/smtp_listener.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::RowsTest;

// Puts comment changes through the client objects and then reads the table itself, so a refusal
// has to show both in the error code and in the untouched row. The acting user is switched in the
// middle of a test, and after each switch the comment is listed again before it is used. The last
// test adds a local mail listener and checks the order of storing and mailing.
class Comments : public RowsTest {
 protected:
  // Reloads the list first, so the object shows the stored row and no unsaved edit of an earlier
  // step. The cast is unchecked and the callers use the result without a null test, so seq must be
  // a comment of this document.
  TOVCDocument::Comment* listed(std::int32_t seq) {
    doc->Comments().View();
    return static_cast<TOVCDocument::Comment*>(doc->Comments().Find(seq));
  }
  // Reads past the client objects, which still hold a refused text after a failed save.
  QString storedText(std::int32_t seq) {
    return servertest::scalar(cs(), QStringLiteral("SELECT Comment FROM TOVDocumentComment WHERE SeqNumber = ?"), {seq})
        .toString();
  }
};

TEST_P(Comments, TheAuthorOrAnAdministratorChangesAndDeletesAComment) {
  // Gives no TOVUser, which makes this the comment without an author that a plain user may change.
  const std::int32_t nobodys = servertest::insert(cs(), QStringLiteral("TOVDocumentComment"),
                                                  {{"Document", v2i2}, {"Comment", QStringLiteral("anonymous")}});
  struct Case {
    const char* who;
    std::int32_t comment;
    bool asAdmin;
    int code;
  } cases[] = {
      {"author", ownComment, false, 0},
      {"other user", otherComment, false, 70},
      {"administrator", otherComment, true, 0},
      {"no author", nobodys, false, 0},
  };
  // The refused case on otherComment must stand before the administrator's, which deletes that
  // row.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.who);
    // The user is set again in each pass, so the administrator's rights do not carry over into the
    // "no author" case.
    if (c.asAdmin) actAsAdmin(); else actAs(userNumber(), userId(), userName());
    TOVCDocument::Comment* x = listed(c.comment);
    EXPECT_EQ(x->CommentEnabled(), c.code == 0);
    x->setCommentText(QStringLiteral("changed"));
    EXPECT_EQ(servertest::codeOf([&] { x->Save(); }), c.code);
    EXPECT_EQ(storedText(c.comment) == QStringLiteral("changed"), c.code == 0);
    // After a refused save the object still holds "changed"; the delete starts from a freshly
    // listed one.
    x = listed(c.comment);
    EXPECT_EQ(servertest::codeOf([&] { x->Delete(); }), c.code);
    EXPECT_EQ(count(QStringLiteral("TOVDocumentComment WHERE SeqNumber = ?"), {c.comment}), c.code ? 1 : 0);
  }
}

TEST_P(Comments, OnlyTheResponderChangesAStoredResponse) {
  TOVCDocument::Comment* x = listed(otherComment);
  EXPECT_TRUE(x->ResponseEnabled());  // no response yet
  x->setResponse(QStringLiteral("answer"));
  ASSERT_EQ(servertest::codeOf([&] { x->Save(); }), 0);
  // The test set only the response text, so the responder's number was filled in by the save from
  // the acting user.
  EXPECT_EQ(listed(otherComment)->Responser(), userNumber());
  actAsOther();  // the author of the comment, not of the response
  x = listed(otherComment);
  EXPECT_TRUE(x->CommentEnabled());
  EXPECT_FALSE(x->ResponseEnabled());
  x->setResponse(QStringLiteral("overwritten"));
  EXPECT_EQ(servertest::codeOf([&] { x->Save(); }), 70);
  // The bag's author is no way round the rule: the stored row decides.
  actAs(userNumber(), userId(), userName());
  x = listed(otherComment);
  x->setTOVUser(userNumber());
  x->setCommentText(QStringLiteral("taken over"));
  EXPECT_EQ(servertest::codeOf([&] { x->Save(); }), 70);
  EXPECT_EQ(storedText(otherComment), QStringLiteral("theirs"));
}

TEST_P(Comments, ANewCommentHasItsDefaultsAndAnEmptyOneIsRefused) {
  TOVCDocument::Comments& list = doc->Comments();
  // With false the recordset comes back but no objects are built: two records, yet a count of 0.
  EXPECT_EQ(list.View(false).RecordCount(), 2);
  EXPECT_EQ(list.Count(), 0);
  auto c = list.add(v2i2);
  EXPECT_EQ(c->commentText(), QStringLiteral("Comment"));
  EXPECT_EQ(c->Name(), QStringLiteral("tu - Test User"));  // Id first, as the lists show it
  EXPECT_EQ(list.add(v2i2, QStringLiteral("x"), false)->Name(), QString());
  EXPECT_EQ(c->ToString(), doc->ToString());
  ado::Recordset blank = c->GetRecordset();
  EXPECT_EQ(blank.RecordCount(), 1);
  EXPECT_EQ(blank.Fields().Count(), static_cast<int>(client::schemas(session(), QStringLiteral("TOVCDocument"))
                                                          .get(QStringLiteral("comment")).size()));
  // The refusal leaves the object usable: the same one is stored below once it has a text.
  c->setCommentText(QString());
  EXPECT_EQ(servertest::codeOf([&] { c->Save(); }), 1002);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentComment")), 2);
  c->setCommentText(QStringLiteral("<script>alert(1)</script>"));
  c->Save();
  EXPECT_EQ(storedText(c->SeqNumber()), QStringLiteral("<script>alert(1)</script>"));  // the comment's own HTML
  EXPECT_EQ(c->TOVUser(), userNumber());
}

TEST_P(Comments, ANewCommentIsToldToTheDocumentsAuthorOnceStored) {
  fixture::SmtpListener smtp;
  ASSERT_TRUE(smtp.running()) << smtp.error().toStdString();
  // The name holds & and < so that the body check below proves the escaping: "O&<ther" must arrive
  // as "O&amp;&lt;ther".
  exec(cs(), QStringLiteral("UPDATE TOVUser SET Email = ?, Name = ? WHERE SeqNumber = ?"),
       {QStringLiteral("ou@example.org"), QStringLiteral("O&<ther"), otherUser});
  exec(cs(), QStringLiteral("UPDATE TOVDocument SET CreatedBy = ? WHERE SeqNumber = ?"), {QStringLiteral("ou: O&<ther"), v2i2});
  const TOVCDocument::Settings s(session());
  s.setFlag("NotifyWhenCommentAdded", true);
  s.setNumber("MailSystem", 2);
  s.setText("IPAddress", smtp.host());
  s.setNumber("Port", smtp.port());
  s.setText("From", QStringLiteral("sorvani@example.org"));
  doc->Comments().View();

  // The unreadable date makes the save fail. It runs before the good comment, so a mailbox still
  // empty shows that nothing is sent ahead of the storing.
  auto failing = doc->Comments().add(v2i2, QStringLiteral("lost"));
  failing->setCommentDate(QDateTime());
  failing->set("CommentDate", QStringLiteral("no date"));
  EXPECT_NE(servertest::codeOf([&] { failing->Save(); }), 0);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentComment")), 2);
  EXPECT_EQ(smtp.messages().size(), 0);

  auto c = doc->Comments().add(v2i2, QStringLiteral("Please check"));
  c->Save();
  // Asserted, not just expected, because the first message is read by index below.
  ASSERT_EQ(smtp.messages().size(), 1);
  EXPECT_EQ(count(QStringLiteral("TOVDocumentComment WHERE SeqNumber = ?"), {c->SeqNumber()}), 1);
  const fixture::ReceivedMail m = smtp.messages()[0];
  EXPECT_EQ(m.recipients, QStringList{QStringLiteral("ou@example.org")});
  EXPECT_TRUE(m.contentType.contains(QStringLiteral("html")));
  EXPECT_TRUE(m.body.contains(QStringLiteral("Hello O&amp;&lt;ther.")));
  EXPECT_TRUE(m.body.contains(QStringLiteral("Test User has created a comment to the following document")));
  EXPECT_TRUE(m.body.contains(QStringLiteral("Please check")));
  EXPECT_EQ(servertest::logRows(cs(), 41), 1);
}

// TEST_P bodies run only through an instantiation, so a new suite needs its own line like this.
SORVANI_INSTANTIATE_ENGINES(Comments);

}  // namespace
