// The task panel's cards: the rows of the activity component made into cards, the card list's
// drawing and marking, and on a fixture installation the day's cards, the bold days and a
// document row dropped on a day of the calendar.
#include <QApplication>
#include <QDialog>
#include <QMimeData>
#include <QTableView>
#include <QTest>
#include <QTreeWidget>
#include <QUrl>

#include <gtest/gtest.h>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/lists/listpage.h"
#include "Source/Main/lists/taskcards.h"
#include "Source/Main/lists/taskpanel.h"
#include "Source/Main/lists/uctasks.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"

using desktoptest::Installation;

namespace {

// Midnight at the start of the day, the form in which the rows and SQL parameters below carry
// dates without a time.
QDateTime at(int y, int m, int d) { return QDateTime(QDate(y, m, d), QTime(0, 0)); }

// Pins what the expected texts depend on: the US English default locale, which gives dates such as
// 6/30/80, and the logged-on user's language. Both are process-wide state, so a test that compares
// captions or dates should derive from this fixture.
class EnglishDates : public ::testing::Test {
 protected:
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Saved before the next line overwrites it, because TearDown writes this value back.
    language_ = TOV::logOn().LanguageId;
    TOV::StateOwner::writer().logOn().LanguageId = 5000;
  }
  // googletest also calls this when SetUp skipped or failed. The derived fixture calls this
  // class's SetUp first, so language_ already holds the saved value by then.
  void TearDown() override {
    QLocale::setDefault(QLocale::system());
    TOV::StateOwner::writer().logOn().LanguageId = language_;
  }
  std::int16_t language_ = 0;
};

using TaskCards = EnglishDates;

// Each case turns one row, given as field names and values, into a card and compares it with a
// literal Task. The literals are filled in the order of Task's members, so swapping two members of
// the same type there would still compile and shift the expectations. The cases with com::Null()
// fix that a null becomes empty text while the fixed parts stay: Id "QM-02" without a name gives
// "QM-02 - ".
TEST_F(TaskCards, RowsBecomeCardsAndANullReadsAsNothing) {
  // The row's keys reappear in the link: SeqNumber 7 and Folder 3 here, Document 12 and
  // ActionSeqNumber 40 in the first action's link, MaxOfSeqNumber 55 in the first document's.
  const QString userLink = QStringLiteral("jxe://0/0/2/7/3/0/0/18991230T000000");
  const struct {
    const char* what;
    lists::Task card;
    lists::Task expected;
  } cases[] = {
      {"birthday without e-mail",
       lists::mfuncBirthdayCard({{"Name", "Ann Berg"}, {"Birthdate", at(1980, 6, 30)}, {"Email", com::Null()},
                                 {"SeqNumber", 7}, {"Folder", 3}}),
       {0, true, false, userLink, "Ann Berg", "Birthdate:6/30/80", "", "Birthday", "Happy Birthday Ann Berg"}},
      {"action of a series, description on two lines",
       lists::mfuncActionCard({{"Action", "Review"}, {"ActionDescription", "Read it\r\nall"}, {"Id", "QM-01"},
                               {"Name", "Manual"}, {"ActionParent", 4}, {"Document", 12}, {"ActionSeqNumber", 40}}),
       {1, true, false, "jxe://0/0/17/12/0/29/40/18991230T000000", "Review", "Read it  all", "QM-01 - Manual",
        "Document Action", "You are responsible for the action 'Review' \r\nfor document 'QM-01 - Manual'"}},
      {"action without description or parent",
       lists::mfuncActionCard({{"Action", "Sign"}, {"ActionDescription", com::Null()}, {"Id", "QM-02"},
                               {"Name", com::Null()}, {"ActionParent", com::Null()}, {"Document", 13},
                               {"ActionSeqNumber", 41}}),
       {1, false, false, "jxe://0/0/17/13/0/29/41/18991230T000000", "Sign", "", "QM-02 - ", "Document Action",
        "You are responsible for the action 'Sign' \r\nfor document 'QM-02 - '"}},
      {"document valid later",
       lists::mfuncDocumentCard({{"Id", "QM-03"}, {"Name", "Audit"}, {"Approved", "jb"}, {"FolderName", "Manual"},
                                 {"ValidFrom", at(2024, 7, 2)}, {"Version", 2}, {"MaxOfSeqNumber", 55}},
                                QDate(2024, 7, 1)),
       {2, false, false, "jxe://1/0/19/55/0/0/0/18991230T000000", "QM-03 - Audit", "Approved: jb", "Folder: Manual",
        "Document valid", "A new version (version 2) of the document 'QM-03 - Audit' \r\nbecomes valid the 7/2/24"}},
      {"document valid today, no version",
       lists::mfuncDocumentCard({{"Id", "QM-04"}, {"Name", "Plan"}, {"Approved", com::Null()},
                                 {"FolderName", com::Null()}, {"ValidFrom", at(2024, 7, 1)}, {"Version", com::Null()},
                                 {"MaxOfSeqNumber", 56}},
                                QDate(2024, 7, 1)),
       {2, false, false, "jxe://1/0/19/56/0/0/0/18991230T000000", "QM-04 - Plan", "Approved: ", "Folder: ",
        "Document valid", "A new version (version ) of the document 'QM-04 - Plan' \r\nbecame valid the 7/1/24"}},
  };
  // Two results are easy to misread. "Read it\r\nall" becomes "Read it  all" with two spaces, one
  // for each character of the line break. The document cards compare ValidFrom with the day passed
  // in: July 2 against July 1 gives "becomes valid", July 1 against July 1 gives "became valid".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(c.card.TaskType, c.expected.TaskType);
    EXPECT_EQ(c.card.Recurring, c.expected.Recurring);
    // Checked against a fixed false, not against the table, so a case with high importance would
    // need this line changed.
    EXPECT_FALSE(c.card.HighImportance);
    EXPECT_EQ(c.card.Link, c.expected.Link);
    EXPECT_EQ(c.card.Title, c.expected.Title);
    EXPECT_EQ(c.card.Text1, c.expected.Text1);
    EXPECT_EQ(c.card.Text2, c.expected.Text2);
    EXPECT_EQ(c.card.ToolTipTitle, c.expected.ToolTipTitle);
    EXPECT_EQ(c.card.ToolTipText, c.expected.ToolTipText);
  }
}

// An anniversary only for a current employee with a full year, as the month's bold days count it.
TEST_F(TaskCards, AnAnniversaryNeedsAnEmployeeAndAFullYear) {
  // The first case has ten full years, 2010 to 2020. Each of the others changes one thing and
  // loses the card: hired on the day itself (zero years), employee 0, employee null, hire date
  // null.
  const struct {
    QVariant hired, employee;
    QDate day;
    const char* tip;  // none: no card
  } cases[] = {
      {at(2010, 6, 30), 1, QDate(2020, 6, 30), "Happy 10-year anniversary Ann Berg"},
      {at(2020, 6, 30), 1, QDate(2020, 6, 30), nullptr},
      {at(2010, 6, 30), 0, QDate(2020, 6, 30), nullptr},
      {at(2010, 6, 30), com::Null(), QDate(2020, 6, 30), nullptr},
      {com::Null(), 1, QDate(2020, 6, 30), nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hired.toString().toStdString() + " " + c.employee.toString().toStdString());
    const auto card = lists::mfuncAnniversaryCard(
        {{"Name", "Ann Berg"}, {"Hiredate", c.hired}, {"Email", com::Null()}, {"SeqNumber", 7}, {"Folder", 3},
         {"EmployeeOrNot", c.employee}},
        c.day);
    // A mismatch ends the whole test, not only this case. Past this line the card and the expected
    // tip are either both there or both absent, so the lines after the continue can use both.
    ASSERT_EQ(card.has_value(), c.tip != nullptr);
    if (!card) continue;
    EXPECT_EQ(card->TaskType, 3);
    EXPECT_EQ(card->ToolTipText, QLatin1String(c.tip));
    // The date is fixed because the one case that yields a card was hired on 6/30/10. Another case
    // with a card and a different hire date would need its text in the table.
    EXPECT_EQ(card->Text1, QStringLiteral("Hire date:6/30/10"));
    EXPECT_EQ(card->Text2, QString());
  }
}

// Builds a card without a row. Link keeps its default, and the double-click in the next test
// relies on that as its bad link.
lists::Task task(int type, const QString& title, bool recurring = false) {
  lists::Task t;
  t.TaskType = type;
  t.Title = title;
  t.Text1 = QStringLiteral("second line");
  t.Text2 = QStringLiteral("third line, a little longer than the room beside the icon allows");
  t.Recurring = recurring;
  return t;
}

using TaskCardList = EnglishDates;

// Follows the panel through its cycle: AddTask collects, mprocShowContent draws, ClearTasks
// empties. The cards' geometry and colours are read back only after a drawing.
TEST_F(TaskCardList, CardsStackUnderTheTitleAndAClickMarksOne) {
  lists::ucTasks panel;
  panel.resize(190, 400);
  // A child widget counts as visible only while its parents are shown, so the isVisible() checks
  // on the label need this.
  panel.show();
  panel.setTitle(QStringLiteral("Today"));
  panel.mprocShowContent();
  EXPECT_TRUE(panel.noActivitiesLabel()->isVisible());
  EXPECT_EQ(panel.noActivitiesLabel()->text(), QStringLiteral("No activities/actions"));
  EXPECT_EQ(panel.titleLabel()->text(), QStringLiteral("Today"));
  EXPECT_EQ(panel.cardCount(), 0);

  const QString longTitle(60, QLatin1Char('W'));
  // Card 0 alone gets the title that is too long, and card 1 alone is recurring.
  for (int i = 0; i < 3; ++i) panel.AddTask(task(i, i == 0 ? longTitle : QStringLiteral("Card"), i == 1));
  EXPECT_EQ(panel.cardCount(), 0);  // nothing is drawn before the showing
  panel.mprocShowContent();
  EXPECT_FALSE(panel.noActivitiesLabel()->isVisible());
  ASSERT_EQ(panel.cardCount(), 3);
  // 0.95 x 190 = 180.5 rounds to the even 180; the pitch is the card and its gap, 810 twips.
  for (int i = 0; i < 3; ++i) {
    // Left is half of what the width leaves over: (190 - 180) / 2 = 5. At 15 twips a pixel the
    // pitch of 810 is 54, a card of 50 and a gap of 4, so card 2 starts 108 below the title.
    EXPECT_EQ(panel.cardRect(i), QRect(5, panel.titleLabel()->height() + 54 * i, 180, 50));
    EXPECT_EQ(panel.borderColour(i), lists::ucTasks::kBorder);
  }
  // The texts as cut to the card's room, in the order title, Text1, Text2. A title that is too
  // wide loses its end without an ellipsis; the second line fits and stays whole.
  const QStringList lines = panel.fittedLines(0);
  EXPECT_TRUE(longTitle.startsWith(lines[0]));
  EXPECT_LT(lines[0].size(), longTitle.size());
  EXPECT_FALSE(lines[0].endsWith(QStringLiteral("...")));
  EXPECT_EQ(lines[1], QStringLiteral("second line"));
  EXPECT_LT(lines[2].size(), task(0, {}).Text2.size());

  // Only one card is marked at a time: the click on card 2 further down must also give card 1 its
  // plain border back.
  QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.cardRect(1).center());
  EXPECT_EQ(panel.borderColour(1), lists::ucTasks::kMarked);
  EXPECT_EQ(panel.borderColour(0), lists::ucTasks::kBorder);
  QTest::mouseClick(&panel, Qt::LeftButton, {}, panel.cardRect(2).center());
  EXPECT_EQ(panel.borderColour(2), lists::ucTasks::kMarked);
  EXPECT_EQ(panel.borderColour(1), lists::ucTasks::kBorder);
  // A bad link opens nothing and raises nothing.
  QTest::mouseDClick(&panel, Qt::LeftButton, {}, panel.cardRect(0).center());

  panel.ClearTasks();
  panel.resize(170, 400);
  panel.AddTask(task(3, QStringLiteral("One")));
  panel.mprocShowContent();
  // Together with the 180 above this pins rounding half to even: rounding halves up would have
  // given 181 there, and cutting off the fraction would give 161 here.
  EXPECT_EQ(panel.cardRect(0).width(), 162);  // 161.5 rounds to the even 162
  EXPECT_EQ(panel.cardRect(0).left(), 4);
  panel.ClearTasks();
  panel.mprocShowContent();
  EXPECT_TRUE(panel.noActivitiesLabel()->isVisible());
}

// Zero stands for "no document". The prefix is case-sensitive and only digits may follow it up to
// the end, so a trailing space or a minus sign is refused, as is a number too large for 32 bits.
TEST(TaskPanelDrop, OnlyAListRowsTextIsTaken) {
  const struct {
    const char* text;
    std::int32_t document;
  } cases[] = {{"Object12", 12}, {"ObjectAB", 0}, {"Object", 0}, {"Object12 ", 0}, {"object12", 0},
               {"Object-3", 0}, {"Object99999999999", 0}, {"12", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(lists::TaskPanel::draggedDocument(QLatin1String(c.text)), c.document) << c.text;
}

// Adds a row and returns its SeqNumber. Two columns give "(a, b) VALUES (?, ?)". The values are
// bound by position, so they must match the columns in number and order; table and column names go
// into the statement as plain text.
std::int32_t insert(const QString& table, const QStringList& columns, const QVariantList& values) {
  QStringList marks;
  for (int i = 0; i < columns.size(); ++i) marks << QStringLiteral("?");
  ado::Params p;
  for (const QVariant& v : values) p.add(v);
  return ado::Connection(TOV::logOn().ConnectionString)
      .ExecuteScalar(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) RETURNING SeqNumber")
                         .arg(table, columns.join(QStringLiteral(", ")), marks.join(QStringLiteral(", "))),
                     p)
      .toInt();
}

// The main window on a fixture installation with today's birthday (a user without e-mail), an
// action of the administrator and a document version that becomes valid today.
class DayCards : public EnglishDates {
 protected:
  // The order matters: the locale and language first, then the logon whose connection insert()
  // uses, then the rows, and only then the login through the window, so that the panel finds the
  // rows when it loads its day.
  void SetUp() override {
    EnglishDates::SetUp();
    // The skip leaves SetUp at once and the test body does not run, so w_ and tasks_ stay null.
    if (!com::isRegistered(QStringLiteral("TOVCActivity.Application"))) GTEST_SKIP() << "no activity component";
    inst_.logOnAsAdmin();
    const QDate today = QDate::currentDate();
    const QDateTime midnight(today, QTime(0, 0));
    // Forty years back keeps the day even on February 29, as 2024 goes to 1984. No Hiredate is
    // given, so this employee yields a birthday card but no anniversary card.
    insert(QStringLiteral("TOVUser"), {"Id", "Name", "BirthDate", "EmployeeOrNot"},
           {QStringLiteral("ab"), QStringLiteral("Ann Berg"), QDateTime(today.addYears(-40), QTime(0, 0)), 1});
    const QDateTime stamp(QDate(2024, 3, 1), QTime(9, 30));
    document_ = insert(QStringLiteral("TOVDocument"),
                       {"Folder", "Id", "Name", "Version", "Issue", "Stage", "Status", "DocumentType", "Master",
                        "Modified", "Created", "ValidFrom", "Approved"},
                       {1, QStringLiteral("QM-01"), QStringLiteral("Manual"), 2, 1, 2, 0, 0, 0, stamp, stamp, midnight,
                        QStringLiteral("jb")});
    // The document is its own parent. Its number is known only after the insert, hence the second
    // statement.
    ado::Connection(TOV::logOn().ConnectionString)
        .Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {document_, document_});
    // Assigned to the current user, whose panel the tests read.
    insert(QStringLiteral("TOVDocumentAction"), {"Document", "Action", "ActionDate", "ActionResp", "DescriptionText"},
           {document_, QStringLiteral("Review the manual"), midnight, TOV::logOn().CurrentUser, com::Null()});
    // Another day of the month with an action: bold in the calendar too.
    insert(QStringLiteral("TOVDocumentAction"), {"Document", "Action", "ActionDate", "ActionResp"},
           {document_, QStringLiteral("Sign"), QDateTime(otherDay(), QTime(0, 0)), TOV::logOn().CurrentUser});
    Installation::resetProgram();
    w_ = desktoptest::logInThroughTheWindow(inst_);
    ASSERT_NE(w_, nullptr);
    // An ASSERT that fails inside the helper leaves only the helper, and SetUp goes on. googletest
    // still does not run the test body after a fatal failure here.
    openDocuments();
    tasks_ = w_->listPage()->taskPanel();
  }

  // Draft documents / Documents clicked in the navigation pane: the list page with its panel.
  void openDocuments() {
    auto* folders = qobject_cast<frmFolders*>(w_->mfrmCurrentFolders);
    ASSERT_NE(folders, nullptr);
    QTreeWidget* tree = folders->tvwMain();
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
      QTreeWidgetItem* top = tree->topLevelItem(i);
      // A node without children is passed over too, since its first child is what gets clicked.
      if (GFUNC::gfuncNodeKeyProgramId(GFUNC::nodeKey(top)) != 17 || top->childCount() == 0) continue;
      // The child has a rectangle to click on only once its parent is expanded.
      top->setExpanded(true);
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(top->child(0)).center());
      QApplication::processEvents();
    }
    ASSERT_TRUE(w_->listPage()->isVisible());
  }

  // Five days away but always in the current month, so the calendar shows it: the 16th gives the
  // 11th, the 15th gives the 20th.
  static QDate otherDay() {
    const QDate today = QDate::currentDate();
    return today.day() > 15 ? today.addDays(-5) : today.addDays(5);
  }

  // The centre of the day's cell in the month view, in the view's viewport.
  QPoint cellOf(const QDate& d) const {
    auto* view = tasks_->monthView()->findChild<QTableView*>();
    // Row 0 of the calendar's table holds the names of the week days, so day cells start at row 1,
    // seven to a row. Ten days after the first shown day is row 2, column 3. The day must not lie
    // before firstShownDay().
    const int offset = static_cast<int>(tasks_->firstShownDay().daysTo(d));
    return view->visualRect(view->model()->index(1 + offset / 7, offset % 7)).center();
  }

  Installation inst_;
  // This and tasks_ are borrowed pointers; nothing in the fixture deletes them.
  frmMain* w_ = nullptr;
  lists::TaskPanel* tasks_ = nullptr;
  std::int32_t document_ = 0;
};

// The three rows from SetUp appear as birthday, action, document, in that order. The test then
// opens the action by its card and moves to a day without activities.
TEST_F(DayCards, TodayShowsItsCardsAndIsBold) {
  const QDate today = QDate::currentDate();
  lists::ucTasks* cards = tasks_->cards();
  EXPECT_TRUE(tasks_->isBold(today));
  EXPECT_TRUE(tasks_->isBold(otherDay()));
  EXPECT_EQ(cards->Title(), QStringLiteral("Today"));
  // Fatal because the lines below index up to card 2.
  ASSERT_EQ(cards->cardCount(), 3);
  EXPECT_EQ(cards->tasks()[0].Title, QStringLiteral("Ann Berg"));
  EXPECT_EQ(cards->tasks()[0].Text2, QString());
  EXPECT_EQ(cards->tasks()[1].Title, QStringLiteral("Review the manual"));
  EXPECT_EQ(cards->tasks()[1].Text2, QStringLiteral("QM-01 - Manual"));
  EXPECT_EQ(cards->tasks()[2].Title, QStringLiteral("QM-01 - Manual"));
  // The hint is added for display: the ToolTipText that mfuncDocumentCard builds ends with the
  // date.
  EXPECT_TRUE(cards->cardToolTip(2).endsWith(QStringLiteral("\r\n\r\n(double-click to open)")));
  // The cell the month view shows for a day is the day the panel computes for it.
  auto* view = tasks_->monthView()->findChild<QTableView*>();
  // Backs the arithmetic in cellOf, which counts cells from this one.
  EXPECT_EQ(view->model()->index(1, 0).data().toInt(), tasks_->firstShownDay().day());
  QApplication::processEvents();
  desktoptest::saveScreenshot(w_, QStringLiteral("startpage-task-panel"));
  // A double-click opens the card's link: the action in the object window.
  QString opened;
  // Registered before the double-click because the dialog runs inside that call. The handler has
  // to close the dialog, or the double-click would not return. If no object is found, opened stays
  // empty and the comparison below fails.
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    auto* form = qobject_cast<frmOpenObject*>(window);
    if (QObject* o = form ? form->mofuncGetObject() : nullptr) opened = com::textOf(com::get(o, u"Action"));
    static_cast<QDialog*>(window)->reject();
  });
  QTest::mouseDClick(cards, Qt::LeftButton, {}, cards->cardRect(1).center());
  EXPECT_EQ(opened, QStringLiteral("Review the manual"));
  // A day without activities is not bold and shows no cards.
  const QDate quiet = today.day() > 15 ? today.addDays(-3) : today.addDays(3);
  EXPECT_FALSE(tasks_->isBold(quiet));
  tasks_->monthView()->setSelectedDate(quiet);
  // Only the current day is titled "Today"; another day shows its short date.
  EXPECT_EQ(cards->Title(), QLocale().toString(quiet, QLocale::ShortFormat));
  EXPECT_EQ(cards->cardCount(), 0);
  EXPECT_TRUE(cards->noActivitiesLabel()->isVisible());
}

// Checks the drag in three steps: what the day area accepts, a malformed text that must open
// nothing, and a proper row whose new action is cancelled.
TEST_F(DayCards, ADocumentRowDroppedOnTomorrowOpensANewActionOfThatDocument) {
  const QDate tomorrow = QDate::currentDate().addDays(1);
  // On the last day of a month tomorrow's cell belongs to the next month, where a drop is not
  // taken.
  if (tomorrow.month() != tasks_->monthView()->monthShown()) GTEST_SKIP() << "tomorrow is in another month";
  QWidget* days = tasks_->dayArea();
  // Sends the drop even when the enter was refused, so the drop handler has to reject a bad text
  // by itself. The result tells only whether the enter was accepted. sendEvent returns after
  // handling, so the local data outlives both events.
  auto dropText = [&](const QString& text) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(cellOf(tomorrow), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(days, &enter);
    const bool accepted = enter.isAccepted();
    QDropEvent drop(QPointF(cellOf(tomorrow)), Qt::CopyAction, &data, Qt::LeftButton, {});
    QApplication::sendEvent(days, &drop);
    return accepted;
  };
  // Only a row's text over a day of the shown month is taken: not a file, the week days'
  // header or a day of the month before.
  auto* view = tasks_->monthView()->findChild<QTableView*>();
  const QPoint header = view->visualRect(view->model()->index(0, 3)).center();
  const QPoint monthBefore = view->visualRect(view->model()->index(1, 0)).center();
  QMimeData file;
  file.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.txt"))});
  // The file carries a valid row text as well, so its refusal must come from the URL and not from
  // the text.
  file.setText(QStringLiteral("Object%1").arg(document_));
  QMimeData row;
  row.setText(QStringLiteral("Object%1").arg(document_));
  const struct {
    const char* what;
    const QMimeData* data;
    QPoint at;
    bool accepted;
  } overs[] = {{"row on tomorrow", &row, cellOf(tomorrow), true}, {"file", &file, cellOf(tomorrow), false},
               {"header", &row, header, false}, {"month before", &row, monthBefore, false}};
  // Enter and move are checked separately, since each event carries its own acceptance.
  for (const auto& o : overs) {
    QDragEnterEvent enter(o.at, Qt::CopyAction, o.data, Qt::LeftButton, {});
    QApplication::sendEvent(days, &enter);
    EXPECT_EQ(enter.isAccepted(), o.accepted) << o.what;
    QDragMoveEvent move(o.at, Qt::CopyAction, o.data, Qt::LeftButton, {});
    QApplication::sendEvent(days, &move);
    EXPECT_EQ(move.isAccepted(), o.accepted) << o.what;
    if (o.accepted) EXPECT_EQ(move.dropAction(), Qt::CopyAction);
  }
  bool opened = false;
  // Sent before a dialog handler is registered, as no dialog is expected from it.
  EXPECT_FALSE(dropText(QStringLiteral("ObjectAB")));
  QApplication::processEvents();
  QDateTime actionDate, remindDate;
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    opened = true;
    auto* form = qobject_cast<frmOpenObject*>(window);
    QObject* action = form ? form->mofuncGetObject() : nullptr;
    if (action) {
      // Read while the form is still open and kept in locals, so the comparisons can follow after
      // it closes.
      actionDate = com::toDate(com::get(action, u"ActionDate"));
      remindDate = com::toDate(com::get(action, u"RemindDate"));
    }
    static_cast<QDialog*>(window)->reject();
  });
  EXPECT_TRUE(dropText(QStringLiteral("Object%1").arg(document_)));
  EXPECT_TRUE(opened);
  EXPECT_EQ(actionDate.date(), tomorrow);
  // The reminder is set one day ahead: a drop on the 15th reminds on the 14th.
  EXPECT_EQ(remindDate.date(), tomorrow.addDays(-1));
  // Cancelled: the calendar shows the day all the same, and nothing was saved.
  EXPECT_EQ(tasks_->monthView()->selectedDate(), tomorrow);
  // The two are the actions that SetUp inserted.
  EXPECT_EQ(ado::Connection(TOV::logOn().ConnectionString)
                .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVDocumentAction WHERE Document = ?"), {document_})
                .toInt(),
            2);
}

}  // namespace
