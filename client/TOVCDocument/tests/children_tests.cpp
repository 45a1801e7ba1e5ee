// The lists a document hands out: approvers, actions, workflow steps and comments, the handbook
// and relation lists, both engines.
#include <gtest/gtest.h>

#include <array>

#include "client/TOVCDocument/childlists.h"
#include "client/TOVCDocument/tests/docfixture.h"
#include "platform/adox/catalog.h"
#include "platform/com/dispatch.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::DocumentTest;

class Children : public DocumentTest {
 protected:
  // Three comments c0, c1, c2 of v2i2, by the test's user; their record numbers in that order.
  std::array<std::int32_t, 3> addThreeComments() {
    std::array<std::int32_t, 3> seqs{};
    for (int i = 0; i < 3; ++i)
      seqs[i] = servertest::insert(cs(), QStringLiteral("TOVDocumentComment"),
                                   {{"Document", v2i2}, {"TOVUser", userNumber()}, {"Comment", QStringLiteral("c%1").arg(i)}});
    return seqs;
  }
};

TEST_P(Children, ApproversAreListedWithTheDocumentsText) {
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                     {{"Document", v2i2}, {"TOVUser", otherUser}, {"ApproveStatus", 0}, {"SystemApprover", false}});
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                     {{"Document", v2i2}, {"TOVUser", userNumber()}, {"ApproveStatus", 0}, {"SystemApprover", true}});
  auto d = load(v2i2);
  TOVCDocument::Approvals& approvals = d->Approvals();
  EXPECT_EQ(&approvals, &d->Approvals());
  approvals.view();
  ASSERT_EQ(approvals.Count(), 2);
  EXPECT_EQ(approvals.at(1)->ToString(), d->ToString());
  EXPECT_EQ(d->GetSystemApprover(), QStringLiteral("tu"));
  EXPECT_TRUE(d->ApproverExists());
  EXPECT_FALSE(load(v1)->ApproverExists());

  const auto& schema = client::schemas(session(), QStringLiteral("TOVCDocument")).get(QStringLiteral("approval"));
  const std::size_t columns = adox::Catalog(cs()).tableOrThrow(QStringLiteral("TOVDocumentUserRole")).columns.size();
  ASSERT_EQ(schema.size(), columns + 6);
  EXPECT_EQ(schema[columns].Name, QStringLiteral("ApprovalUserId"));
  approvals.view();  // loading again replaces the list
  EXPECT_EQ(client::schemas(session(), QStringLiteral("TOVCDocument")).get(QStringLiteral("approval")).size(), columns + 6);
}

TEST_P(Children, AListMadeBeforeTheFirstSaveListsTheSavedRow) {
  auto d = docs->add(QStringLiteral("N1"), QStringLiteral("New"));
  TOVCDocument::Comments& comments = d->Comments();
  d->Save();
  servertest::insert(cs(), QStringLiteral("TOVDocumentComment"), {{"Document", d->SeqNumber()}, {"TOVUser", userNumber()}});
  ado::Recordset rs = comments.View();
  ASSERT_EQ(comments.Count(), 1);
  EXPECT_FALSE(rs.Eof());
  EXPECT_EQ(com::toObject(com::get(comments.Item(1), u"Comments")), &comments);
  d->setCommentsObject(nullptr);
  EXPECT_EQ(d->Comments().Count(), 0);  // a fresh list, not yet listed
}

// The sub-list reads the listed comments through the collection's seam, by the entries found once
// for the shared layout, before their objects are made: each row gives its own values (the halves
// of the author's and responder's texts as the comment's properties give them), an edit shows,
// keys find the rows, and a comment reached in one listing stays usable after the next.
TEST_P(Children, ListedCommentsReadTheirOwnValuesThroughTheSeam) {
  const std::array<std::int32_t, 3> seqs = addThreeComments();
  auto d = load(v2i2);
  TOVCDocument::Comments& comments = d->Comments();
  TOVCDocument::Comment* earlier = nullptr;
  for (int pass = 0; pass < 2; ++pass) {  // a second listing replaces the first
    SCOPED_TRACE(pass);
    comments.View();
    if (earlier) EXPECT_EQ(earlier->commentText(), QStringLiteral("edited"));
    ASSERT_EQ(comments.Count(), 3);
    const QStringList keys{QStringLiteral("Comment"), QStringLiteral("SeqNumber"), QStringLiteral("comment"),
                           QStringLiteral("CommentUserIdName"), QStringLiteral("CommentUserId"),
                           QStringLiteral("CommentUserName"), QStringLiteral("ResponserName")};
    for (int i = 1; i <= 3; ++i) {
      const auto row = comments.listedValues(i, keys);
      ASSERT_TRUE(row[0] && row[1] && row[3] && row[4] && row[5] && row[6]);
      EXPECT_EQ(*row[0], QVariant(comments.at(i)->commentText()));
      EXPECT_EQ(com::toLong(*row[1]), comments.at(i)->SeqNumber());
      EXPECT_FALSE(row[2]);  // keys are matched exactly
      EXPECT_EQ(row[3]->toString(), comments.at(i)->Name());
      EXPECT_EQ(*row[4], QVariant(comments.at(i)->CommentUserId()));
      EXPECT_EQ(*row[5], QVariant(comments.at(i)->CommentUserName()));
      EXPECT_FALSE(row[5]->toString().isEmpty());
      EXPECT_EQ(*row[6], QVariant(comments.at(i)->ResponserName()));
    }
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(static_cast<TOVCDocument::Comment*>(comments.Find(seqs[i]))->commentText(), QStringLiteral("c%1").arg(i));
      EXPECT_EQ(comments.Item(QStringLiteral("KEY%1").arg(seqs[i])), comments.Find(seqs[i]));  // letter case ignored
    }
    comments.at(2)->setCommentText(QStringLiteral("edited"));
    EXPECT_EQ(comments.listedValues(2, keys)[0], QVariant(QStringLiteral("edited")));
    earlier = comments.at(2);
  }
}

// A listing in another order than the record numbers' holds every row once, in that order.
TEST_P(Children, ASortedListingHoldsEachCommentInItsOrder) {
  const std::array<std::int32_t, 3> seqs = addThreeComments();
  auto d = load(v2i2);
  TOVCDocument::Comments& comments = d->Comments();
  comments.View(true, QStringLiteral("SeqNumber DESC"));
  ASSERT_EQ(comments.Count(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(comments.at(i + 1)->SeqNumber(), seqs[2 - i]);
    EXPECT_EQ(comments.Find(seqs[i]), comments.at(3 - i));
  }
}

// A field added to the comments' table is an entry of the listed rows from the next listing on;
// a listing of the table as it was keeps the list it read.
TEST_P(Children, AFieldAddedToTheTableShowsAtTheNextListing) {
  servertest::insert(cs(), QStringLiteral("TOVDocumentComment"),
                     {{"Document", v2i2}, {"TOVUser", userNumber()}, {"Comment", QStringLiteral("c")}});
  auto d = load(v2i2);
  TOVCDocument::Comments& comments = d->Comments();
  client::Schemas& schemas = client::schemas(session(), QStringLiteral("TOVCDocument"));
  comments.View();
  const std::uint64_t read = schemas.version(QStringLiteral("comment"));
  const std::size_t before = schemas.get(QStringLiteral("comment")).size();
  comments.View();
  EXPECT_EQ(schemas.version(QStringLiteral("comment")), read);

  adox::Catalog(cs()).appendColumn(QStringLiteral("TOVDocumentComment"), {QStringLiteral("Reviewed"), ado::adVarWChar, 20});
  comments.View();
  const auto& schema = schemas.get(QStringLiteral("comment"));
  ASSERT_EQ(schema.size(), before + 1);
  EXPECT_TRUE(std::any_of(schema.begin(), schema.end(), [](const auto& row) { return row.Name == QStringLiteral("Reviewed"); }));
  ASSERT_EQ(comments.Count(), 1);
  EXPECT_TRUE(comments.listedValues(1, {QStringLiteral("Reviewed")})[0]);  // an entry of the row, empty as the list has no value
}

TEST_P(Children, TheReadyMailGoesToTheApproversWithTheConfiguredSettings) {
  exec(cs(), QStringLiteral("UPDATE TOVUser SET Email = ? WHERE SeqNumber = ?"), {QStringLiteral("ou@example.org"), otherUser});
  servertest::insert(cs(), QStringLiteral("TOVDocumentUserRole"),
                     {{"Document", v2i2}, {"TOVUser", otherUser}, {"ApproveStatus", 1}, {"SystemApprover", false}});
  draft->setMailSystem(2);
  draft->setIPAddress(QStringLiteral("127.0.0.1"));
  draft->setPort(1);  // nothing listens: the approver is logged as not notified
  draft->setFrom(QStringLiteral("sorvani@example.org"));
  load(v2i2)->mprocMailApprovers();
  EXPECT_EQ(servertest::logRows(cs(), 44), 1);  // ready for system approval
  EXPECT_EQ(servertest::logRows(cs(), 28), 0);  // not the "awaits your approval" mail
}

TEST_P(Children, ActionsAndWorkflowStepsOfTheirDocument) {
  servertest::insert(cs(), QStringLiteral("TOVDocumentAction"), {{"Document", v2i1}, {"ActionResp", userNumber()}});
  servertest::insert(cs(), QStringLiteral("TOVWorkflowStep"), {{"Document", form}, {"Step", 1}});
  auto d = load(v2i1);
  d->Actions().View();
  EXPECT_EQ(d->Actions().Count(), 1);
  auto f = load(form);
  f->WorkflowSteps().View();
  EXPECT_EQ(f->WorkflowSteps().Count(), 1);
  EXPECT_EQ(d->WorkflowSteps().View().RecordCount(), 0);
}

TEST_P(Children, HandbooksNeedTheHandbookComponent) {
  EXPECT_EQ(servertest::codeOf([&] { load(v1)->Handbooks(); }), 429);
  servertest::insert(cs(), QStringLiteral("TOVHandbookFolder"), {{"Folder", 0}, {"Name", QStringLiteral("Quality")}});
  const std::int32_t handbook = servertest::scalar(cs(), QStringLiteral("SELECT MAX(SeqNumber) FROM TOVHandbookFolder")).toInt();
  servertest::insert(cs(), QStringLiteral("TOVHandbookDocument"), {{"Folder", handbook}, {"Document", v1}});
  EXPECT_EQ(load(v2i2)->GetHandbooks().RecordCount(), 1);
}

TEST_P(Children, RelationsOfADraftCanBeChanged) {
  EXPECT_TRUE(load(v2i1)->relationshipsFor(17)->Enabled);
  EXPECT_FALSE(load(v1)->relationshipsFor(21)->Enabled);
}

SORVANI_INSTANTIATE_ENGINES(Children);

}  // namespace
