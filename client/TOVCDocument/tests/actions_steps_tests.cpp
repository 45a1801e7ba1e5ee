// A document's actions and a form's workflow steps, and what every row kind of a document has in
// common (object types, use before a listing), both engines.
#include <gtest/gtest.h>

#include <functional>

#include "client/TOVCDocument/tests/rowsfixture.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "server/common/template/testing/datafixture.h"

namespace {

using doctest::RowsTest;

// A suite name of its own over RowsTest, which supplies the document, the form, the record numbers
// and the helpers used below. As a TEST_P suite its tests take the database engine as their
// parameter.
class Rows : public RowsTest {};

TEST_P(Rows, ADeleteThatFailsInTheServersTransactionRaises) {
  // All three lists are filled before the cases are built, because each remove takes its object
  // with at(1) from a list that has been viewed.
  doc->Comments().View();
  doc->Actions().View();
  auto f = load(form);
  f->WorkflowSteps().View();
  const struct {
    const char* table;
    std::function<void()> remove;
  } cases[] = {
      {"TOVDocumentComment", [&] { doc->Comments().at(1)->Delete(); }},
      {"TOVDocumentAction", [&] { doc->Actions().at(1)->Delete(); }},
      {"TOVWorkflowStep", [&] { f->WorkflowSteps().at(1)->Delete(); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.table);
    const QString table = QString::fromLatin1(c.table);
    // The count is taken before the refusal is set up and compared after the failed delete, so a
    // row lost in spite of the error would show. The error only has to be nonzero; its number is
    // left open.
    const std::int32_t before = count(table);
    refuse(table, "DELETE");
    EXPECT_NE(servertest::codeOf(c.remove), 0);
    EXPECT_EQ(count(table), before);
  }
}

TEST_P(Rows, EachKindHasItsObjectTypeAndNeedsAListingFirst) {
  const struct {
    const char* progId;
    int objectId;
  } kinds[] = {{"TOVCDocument.Comment", 28}, {"TOVCDocument.Action", 29}, {"TOVCDocument.Approval", 47},
               {"TOVCDocument.WorkflowStep", 62}};
  com::Session fresh;  // no list has run in it
  for (const auto& k : kinds) {
    SCOPED_TRACE(k.progId);
    auto o = com::create(QString::fromLatin1(k.progId), session());
    EXPECT_EQ(com::get(o.get(), u"ObjectId").toInt(), k.objectId);
    EXPECT_EQ(com::get(o.get(), u"Image").toInt(), 2);
    EXPECT_TRUE(com::get(o.get(), u"Enabled").toBool());
    // The same class made in two sessions: o answers in the fixture's session, while unlisted,
    // whose session has had no listing, raises 9 as soon as a field of the row is read.
    auto unlisted = com::create(QString::fromLatin1(k.progId), fresh);
    EXPECT_EQ(servertest::codeOf([&] { com::get(unlisted.get(), u"SeqNumber"); }), 9);
    EXPECT_EQ(servertest::codeOf([&] { com::get(o.get(), u"ToString"); }), 91);  // belongs to no list
  }
}

TEST_P(Rows, AReminderMayNotComeAfterTheActionDate) {
  const QDateTime due(QDate(2025, 3, 1), QTime(12, 0));
  const struct {
    const char* name;
    QVariant actionDate, remindDate;
    int code;
  } cases[] = {
      {"neither date", {}, {}, 0},
      {"equal dates", due, due, 0},
      {"reminder one second later", due, due.addSecs(1), 1060},
      {"reminder without action date", {}, due, 1060},
      {"reminder with a Null action date", QVariant::fromValue(nullptr), due, 1060},
  };
  doc->Actions().View();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = doc->Actions().add(v2i2);
    // An invalid QVariant means the property is not set at all. The Null case holds a valid
    // variant, so it passes this test and is really set, which keeps "never set" and "set to Null"
    // two separate cases.
    if (c.actionDate.isValid()) a->set("ActionDate", c.actionDate);
    if (c.remindDate.isValid()) a->set("RemindDate", c.remindDate);
    EXPECT_EQ(servertest::codeOf([&] { a->Save(); }), c.code);
    // The record number tells whether the row was stored: it stays 0 when Save raised.
    EXPECT_EQ(a->SeqNumber() != 0, c.code == 0);
  }
  // A new action comes with a text and with the signed-in user as the one responsible, so it has
  // to be emptied on purpose to reach the refusal 1002.
  auto empty = doc->Actions().add(v2i2);
  EXPECT_EQ(empty->actionText(), QStringLiteral("Action"));
  EXPECT_EQ(empty->ActionResp(), userNumber());
  empty->setActionText(QString());
  EXPECT_EQ(servertest::codeOf([&] { empty->Save(); }), 1002);
}

TEST_P(Rows, OpenActionsAreListedAndADeleteTakesTheRepetitions) {
  // Completes the newest action, and only if it is a repetition of action; the Parent condition
  // keeps the statement from touching an unrelated row.
  exec(cs(), QStringLiteral("UPDATE TOVDocumentAction SET Completed = ? WHERE Parent = ? AND SeqNumber = (SELECT MAX(SeqNumber) FROM TOVDocumentAction)"),
       {true, action});
  TOVCDocument::Actions& list = doc->Actions();
  list.View();
  ASSERT_EQ(list.Count(), 2);  // the completed repetition is not listed
  TOVCDocument::Action* first = list.at(1);
  EXPECT_EQ(first->Parent(), 0);
  // The clock moves between the two readings, hence the tolerance of five seconds either way.
  EXPECT_LE(qAbs(first->RemindDate().secsTo(QDateTime::currentDateTime())), 5);  // no reminder: now
  EXPECT_EQ(servertest::codeOf([&] { first->Save(); }), 0);                       // and still none to check
  EXPECT_TRUE(first->IsRecurring());
  EXPECT_FALSE(list.at(2)->IsRecurring());
  EXPECT_EQ(list.at(2)->Parent(), action);
  first->Delete();
  // The whole table is counted, so the delete must also have taken the completed repetition that
  // the list never showed.
  EXPECT_EQ(count(QStringLiteral("TOVDocumentAction")), 0);
  EXPECT_EQ(list.at(1)->GetRecordset().RecordCount(), 1);  // gone: one blank row
}

TEST_P(Rows, AStepIsAddedSavedAndDeletedWithItsApprovers) {
  auto f = load(form);
  TOVCDocument::WorkflowSteps& steps = f->WorkflowSteps();
  steps.View();
  ASSERT_EQ(steps.Count(), 3);
  EXPECT_EQ(steps.GetWorkflowStep(2)->Name(), QStringLiteral("Step 2"));
  EXPECT_EQ(steps.GetWorkflowStep(4), nullptr);
  EXPECT_EQ(steps.at(1)->Appearance(), 0);  // Null
  auto s = steps.add();
  EXPECT_EQ(s->Name(), QStringLiteral("<Step>"));
  EXPECT_EQ(s->Step(), 1);
  EXPECT_EQ(s->Appearance(), 0);
  // A new step starts as step 1; 4 puts it behind the three that the form already has.
  s->setStep(4);
  s->Save();
  ASSERT_NE(s->SeqNumber(), 0);
  s->setName(QStringLiteral("Closing"));
  // The first Save inserts and this one must update the same row: 3 steps and 1 new one make 4,
  // where a second insert would give 5.
  s->Save();
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep WHERE Document = ?"), {form}), 4);
  // The name is found although the list still holds three entries, so the answer does not come
  // from the last listing. The next check shows that it is limited to the list's own document.
  EXPECT_TRUE(steps.WorkflowStepExists(QStringLiteral("Closing")));
  EXPECT_FALSE(load(v2i2)->WorkflowSteps().WorkflowStepExists(QStringLiteral("Closing")));
  EXPECT_EQ(steps.Count(), 3);  // until the next listing

  // Links a user to the step so that the delete has an approver row to take along.
  servertest::link(cs(), QStringLiteral("TOVWorkflowStepUser"), {{"WorkflowStep", s->SeqNumber()}, {"TOVUser", userNumber()}});
  s->Delete();
  // The object keeps its record number after the delete, which is why it can still be used here
  // and why the later Save looks for a row that is gone.
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep WHERE SeqNumber = ?"), {s->SeqNumber()}), 0);
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStepUser")), 0);
  EXPECT_EQ(servertest::codeOf([&] { s->Save(); }), 1005);  // deleted meanwhile
  EXPECT_EQ(steps.add()->GetRecordset().RecordCount(), 1);
  EXPECT_EQ(com::toObject(com::get(steps.add().get(), u"WorkflowSteps")), &steps);
}

TEST_P(Rows, AStepNameMustBeGivenAndFitItsColumn) {
  auto f = load(form);
  f->WorkflowSteps().View();
  auto s = f->WorkflowSteps().add(QStringLiteral("x"));
  s->setName(QString());
  EXPECT_EQ(servertest::codeOf([&] { s->Save(); }), 1002);
  // Too long for the column. Unlike the empty name, which raises 1002, this one is refused by the
  // database.
  s->setName(QString(300, u'n'));
  try {
    s->Save();
    FAIL() << "a name of 300 characters was stored";
  } catch (const com::Error& e) {
    // The number has its top bit set and is negative as a signed 32-bit value, so both sides are
    // compared unsigned.
    EXPECT_EQ(static_cast<std::uint32_t>(e.number()), 0x80040E21u);  // the database's own number
  }
  s->setName(QStringLiteral("   "));  // only the length counts
  s->Save();
  // Three steps of the form and the one with the blank name: the two refused saves left no row
  // behind.
  EXPECT_EQ(count(QStringLiteral("TOVWorkflowStep WHERE Document = ?"), {form}), 4);
}

// TEST_P only defines the tests; this supplies the engines they run with.
SORVANI_INSTANTIATE_ENGINES(Rows);

}  // namespace
