// The registration lists, both engines: every view kind over the fixture's table, the forcing of
// kind 100 and its write-back, the stored statements run as queries and no other text, the
// in-memory filter, the approver, user and state texts, the search, one registration by number,
// and the bad input refused before anything runs.
#include <gtest/gtest.h>

#include "client/TOVCDataAnalysis/tests/registrationfixture.h"
#include "platform/com/dispatch.h"

namespace {

using registrationtest::RegistrationTest;

class Lists : public RegistrationTest {
 protected:
  void SetUp() override {
    RegistrationTest::SetUp();
    if (!app) return;
    for (int i = 1; i <= 10; ++i) ASSERT_EQ(seq[i], i);  // the rows are numbered as the fixture lists them
  }
  // The rows of `position` as the main client lists them (Viewer False): kind 100.
  QString underView(int position) {
    app->setCurrentView(static_cast<std::uint8_t>(position));
    std::int16_t kind = 0;
    QString sort = QStringLiteral("SeqNumber asc");
    auto rs = list->view(app.get(), false, kind, sort);
    EXPECT_EQ(kind, 100);
    return rs ? seqs(*rs) : QStringLiteral("nothing");
  }
};

TEST_P(Lists, EveryKindListsItsRows) {
  app->setViewer(true);
  struct Case {
    std::int16_t kind;
    const char* steps;
    bool showAll;
    const char* sort;
    const char* rows;
  };
  const std::vector<Case> cases{
      {0, "", false, "", "1,2,3,5,4,6,7,8,9,10"},  // by workflow, then creation
      {2, "", false, "SeqNumber asc", "1,6"},
      {3, "", false, "SeqNumber asc", "8"},
      {4, "2,3", false, "SeqNumber asc", "1,2,3"},  // row 5 awaits ann alone
      {4, "3", false, "SeqNumber asc", "2"},
      {5, "", false, "SeqNumber asc", "1,4"},
      {6, "", false, "SeqNumber asc", "10"},
      {7, "", false, "SeqNumber asc", "10"},
      {53, "", false, "SeqNumber desc", "4,7"},  // the newest of the chain and a row of none; the sort is dropped
      {53, "", true, "SeqNumber desc", "7,6,4"},
      {99, "", false, "SeqNumber asc", "4,6,7"},
  };
  for (const Case& c : cases) {
    std::int16_t kind = c.kind;
    QString sort = QString::fromLatin1(c.sort);
    auto rs = list->view(app.get(), false, kind, sort, userNumber(), QString::fromLatin1(c.steps), c.showAll);
    ASSERT_TRUE(rs) << c.kind;
    QString got = seqs(*rs);
    if (c.kind == 53 && !c.showAll) {
      QStringList parts = got.split(u',');
      std::sort(parts.begin(), parts.end(), [](const QString& a, const QString& b) { return a.toInt() < b.toInt(); });
      got = parts.join(u',');
      EXPECT_TRUE(sort.isEmpty());  // emptied in the caller's variable
    }
    EXPECT_EQ(got.toStdString(), c.rows) << c.kind << " " << c.steps;
    EXPECT_EQ(kind, c.kind);
  }
  std::int16_t unknown = 8;
  EXPECT_EQ(numberOf([&] { listed(unknown); }), static_cast<std::int32_t>(0x80040000u + 1002));
  // The kind 5 row of an inactive workflow row reads the active row's step and state.
  std::int16_t five = 5;
  QString sort = QStringLiteral("SeqNumber asc");
  auto rs = list->view(app.get(), false, five, sort, userNumber());
  rs->MoveFirst();
  rs->MoveNext();
  EXPECT_EQ(com::toLong(rs->value(QStringLiteral("JXStep"))), 3);
}

TEST_P(Lists, AViewAbovePositionOneOrAViewerOfFalseRunsTheViewsOwnRows) {
  // position, Viewer -> kind written back
  const std::vector<std::tuple<int, bool, int>> forcing{{1, true, 4}, {1, false, 100}, {2, true, 100}, {2, false, 100}};
  for (const auto& [position, viewer, expected] : forcing) {
    app->setCurrentView(static_cast<std::uint8_t>(position));
    app->setViewer(viewer);
    std::int16_t kind = 4;
    QString sort;
    list->view(app.get(), false, kind, sort, userNumber(), QStringLiteral("2"));
    EXPECT_EQ(kind, expected) << position << " " << viewer;
  }
  app->setViewer(false);
  EXPECT_EQ(underView(1), QStringLiteral("1,2,3,4,5,6,7,8,9,10"));  // the bare table name
  EXPECT_EQ(underView(2), QStringLiteral("4,6,7"));                 // completed registrations
  EXPECT_EQ(underView(3), QStringLiteral("4,5,6,7"));               // every row of a completed workflow
}

TEST_P(Lists, TheBuiltRegistrationsShowUsersApproversAndStatesAsTexts) {
  app->setCurrentView(1);
  ASSERT_TRUE(list->view(app.get()));
  ASSERT_EQ(list->Count(), 10);
  const QString annText = QStringLiteral("ann - Ann Lee");
  struct Case {
    int row;
    const char* column;
    QString value;
    QVariant before;
  };
  const std::vector<Case> english{
      {1, "JXNotifyApprover", "All approvers", "All approvers"},  // Null
      {2, "JXNotifyApprover", "All approvers", "All approvers"},  // 0
      {3, "JXNotifyApprover", "", ""},                            // -999: any approver
      {4, "JXNotifyApprover", annText, annText},                  // -ann
      {5, "JXNotifyApprover", annText, annText},                  // ann
      {1, "Handler", annText, annText},                           // extends JXUser
      {3, "Handler", "bob - Bob Dam", "bob - Bob Dam"},
      {2, "Handler", "", ""},                                     // Null after a user
      {4, "JXStatus", "Closed", 3},
      {8, "JXStatus", "Draft", 0},
      {1, "Note", "one", "one"},
  };
  for (const Case& c : english) {
    TOVCProperty::TOVProperty* p = list->find(c.row)->TOVProperties().Item(QString::fromLatin1(c.column));
    ASSERT_TRUE(p) << c.column;
    EXPECT_EQ(p->Value().toString().toStdString(), c.value.toStdString()) << c.row << " " << c.column;
    EXPECT_EQ(p->BeforeValue().toString().toStdString(), c.before.toString().toStdString()) << c.row << " " << c.column;
  }
  EXPECT_EQ(list->find(1)->Folder(), folder);
  app->setLanguageId(0);
  ASSERT_TRUE(list->view(app.get()));
  EXPECT_EQ(list->find(2)->TOVProperties().Item(QStringLiteral("JXNotifyApprover"))->Value().toString(),
            QStringLiteral("Alle godkendere"));
  EXPECT_EQ(list->find(4)->TOVProperties().Item(QStringLiteral("JXStatus"))->Value().toString(),
            QStringLiteral("Afsluttet"));
  // The user texts: 0 and 999 name no user; an unknown user is empty.
  EXPECT_EQ(list->GetUserIdAndName(0), QString());
  EXPECT_EQ(list->GetUserIdAndName(999), QString());
  EXPECT_EQ(list->GetUserIdAndName(99999), QString());
  EXPECT_EQ(list->GetUserIdAndName(bob), QStringLiteral("bob - Bob Dam"));
}

TEST_P(Lists, AFilterNarrowsTheRowsAndTheCollection) {
  std::int16_t kind = 0;
  QString sort = QStringLiteral("SeqNumber asc");
  auto rs = list->view(app.get(), true, kind, sort, 0, {}, false, QStringLiteral("JXStatus = 3 AND Note LIKE 's%'"));
  ASSERT_TRUE(rs);
  EXPECT_EQ(seqsOf(*list), QStringLiteral("6,7"));
  rs->MoveFirst();
  EXPECT_EQ(seqs(*rs), QStringLiteral("6,7"));
  rs = list->view(app.get(), true, kind, sort, 0, {}, false, QStringLiteral("Note = 'none'"));
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(rs->RecordCount(), 0);
  // Without building, the collection is emptied all the same.
  list->view(app.get(), true);
  ASSERT_EQ(list->Count(), 10);
  list->view(app.get(), false);
  EXPECT_EQ(list->Count(), 0);
}

TEST_P(Lists, BadInputIsRefusedBeforeAnythingRuns) {
  app->setViewer(true);
  const int users = servertest::count(cs(), "TOVUser");
  struct Case {
    const char* what;
    QString objectSql;
    std::int16_t kind;
    QString steps, sort, filter;
    std::int32_t number;
  };
  const std::int32_t invalid = static_cast<std::int32_t>(0x80040000u + 1002);
  const std::vector<Case> cases{
      {"a statement of its own", "DELETE FROM TOVUser", 100, {}, {}, {}, 5},
      {"a table name with a bracket", table + "] WHERE 1=1; DELETE FROM [TOVUser", 100, {}, {}, {}, 5},
      {"a table name with a bracket, kind 0", table + "]", 0, {}, {}, {}, invalid},
      {"a filter on no column", table, 0, {}, {}, "Nothing = 1", 3265},
      {"a step that is no number", table, 4, "2,x", {}, {}, 13},
      {"a sort that is no column", table, 2, {}, "Name; DROP", {}, invalid},
  };
  for (const Case& c : cases) {
    servertest::insert(cs(), "TOVView", {{"ProgramFolder", 77}, {"TOVUser", 1}, {"ViewPosition", 1}, {"Name", "Bad"},
                                         {"Caption", "Bad"}, {"Viewer", true}, {"ObjectSQL", c.objectSql}});
    app->views(folder, 77);
    app->setCurrentView(1);
    std::int16_t kind = c.kind;
    QString sort = c.sort;
    const std::int32_t n =
        numberOf([&] { list->view(app.get(), true, kind, sort, userNumber(), c.steps, false, c.filter); });
    EXPECT_EQ(n, c.number) << c.what;
    exec(cs(), QStringLiteral("DELETE FROM TOVView WHERE ProgramFolder = 77"));
  }
  EXPECT_EQ(servertest::count(cs(), "TOVUser"), users);
  EXPECT_EQ(rows(), 10);
}

TEST_P(Lists, SearchAndFindObject) {
  app->setViewer(true);
  auto found = list->search(app.get(), QStringLiteral("SEVEN"), 99);
  ASSERT_TRUE(found);
  EXPECT_EQ(seqs(*found), QStringLiteral("7"));  // the closed rows that hold the text
  app->setCurrentView(2);
  auto r = list->findObject(app.get(), 4);  // under a whole statement too
  ASSERT_TRUE(r);
  EXPECT_EQ(r->SeqNumber(), 4);
  EXPECT_TRUE(com::isNull(r->TOVProperties().Item(QStringLiteral("Handler"))->Value()));  // Null kept
  EXPECT_EQ(r->Folder(), 0);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(list->findObject(app.get(), 999), nullptr);
  // No view query: nothing, and the collection untouched.
  app->setCurrentView(1);
  list->view(app.get());
  app->views(folder, 76);  // no views: the placeholder
  EXPECT_FALSE(list->view(app.get()));
  EXPECT_FALSE(list->search(app.get(), QStringLiteral("x")));
  EXPECT_EQ(list->Count(), 10);
}

SORVANI_INSTANTIATE_ENGINES(Lists);

}  // namespace
