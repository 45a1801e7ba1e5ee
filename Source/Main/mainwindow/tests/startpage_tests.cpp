// The start page: its sections over small templates (rows, counts, bars, escaping, paging links)
// and the page of a seeded installation in the main window, with its links and refresh.
#include <QDir>
#include <QEventLoop>
#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QFrame>
#include <QLineEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QLabel>
#include <QStackedWidget>
#include <QFile>
#include <QLocale>
#include <QTextBrowser>
#include <QTimer>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/ucstartpage.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/testing/fixtures.h"

using desktoptest::Installation;
using startpage::ListRow;
using startpage::PagedList;

namespace {

// The odd 15 seconds are deliberate: paging links must carry them (20240606T123015), while the
// displayed dates drop them (12:30 PM).
const QDateTime kAt(QDate(2024, 6, 1), QTime(12, 30, 15));

// These tests call the fillers as static functions on small templates, so no window or seeded data
// is involved. Each expected string is the complete filled template, which also pins what the
// fillers leave alone.
class StartPageSections : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    // The fillers write dates in the default locale. Fixing it makes expected texts such as 6/2/24
    // hold on any machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  }
  // The default locale belongs to the whole process, so it is put back for the tests that follow,
  // including after the test that switches to Danish.
  void TearDown() override { QLocale::setDefault(QLocale::system()); }
  // Row i is dated i days after kAt and carries sequence number 10 + i and document number 40 + i.
  // Row 1 is thus 2 June with 11 and 41, so a link shows which of the two numbers went into which
  // place. The count equals the number of rows.
  static PagedList rows(int n, bool previous = false) {
    PagedList list;
    list.count = n;
    for (int i = 1; i <= n; ++i) list.rows << ListRow{QStringLiteral("Row %1").arg(i), kAt.addDays(i), 10 + i, 40 + i};
    list.hasPrevious = previous;
    return list;
  }
  Installation inst_;
};

// Split at the bars, the parts are: 0 the header, 1 and 2 the first two rows, 3 the title of row
// 5, 4 the next link, 5 the previous link, 6 a placeholder no filler knows. The balloon of row 1
// sits in an HTML comment and that of row 2 stands bare, so both ways of writing it are covered.
const QString kActions = QStringLiteral(
    "%DOCUMENTACTIONSHEADER|%ACTIONTITLE1;%ACTIONDATE1;%ACTIONLINK1<!-- %ACTIONBALLOON1 -->|"
    "%ACTIONTITLE2;%ACTIONDATE2;%ACTIONLINK2;%ACTIONBALLOON2|%ACTIONTITLE5|"
    "%NEXTACTIONSLINKVISIBLE %NEXTACTIONSLINK|%PREVIOUSACTIONSLINKVISIBLE %PREVIOUSACTIONSLINK|%UNKNOWNPLACEHOLDER");

TEST_F(StartPageSections, AListFillsItsRowsAndClearsTheRest) {
  // Row 1 links to document 41 and action 11, and the date part is the zero date 1899-12-30
  // because the link does not page. Row 2 has no data: its title and date become a non-breaking
  // space, its balloon becomes empty, and its link keeps the placeholder, which mprocFollowLink
  // ignores since it does not start with jxe:. The unknown placeholder passes through unchanged.
  EXPECT_EQ(ucStartPage::msfuncFillDocumentActions(kActions, rows(1)).toStdString(),
            std::string("Document actions I am responsible for (1)|Row 1;6/2/24;jxe://0/0/17/41/0/29/11/18991230T000000|"
                           "&nbsp;;&nbsp;;%ACTIONLINK2;|&nbsp;|hidden %NEXTACTIONSLINK|hidden %PREVIOUSACTIONSLINK|"
                           "%UNKNOWNPLACEHOLDER"));
  // A count that could not be read leaves the header as the template has it.
  PagedList noCount = rows(0);
  // An absent count differs from zero: zero would be written into the header, an absent one leaves
  // the placeholder standing.
  noCount.count.reset();
  EXPECT_TRUE(ucStartPage::msfuncFillDocumentActions(kActions, noCount).startsWith(u"%DOCUMENTACTIONSHEADER|&nbsp;"));
}

// Five rows fit on the page and a sixth is read just to learn whether more follow. The next link
// therefore depends on the number of rows, the previous link on hasPrevious alone.
TEST_F(StartPageSections, TheNextAndPreviousLinksFollowTheRows) {
  struct Case {
    int rows;
    bool previous;
    const char* next;
    const char* back;
  };
  // The next link starts from the last row shown, not from the sixth: row 5 is dated 1 June + 5
  // days, giving 20240606T123015 with operation 1. The previous link starts from row 1, giving
  // 20240602T123015 with operation 2. A hidden link keeps its address placeholder.
  const Case cases[] = {
      {5, false, "hidden %NEXTACTIONSLINK", "hidden %PREVIOUSACTIONSLINK"},
      {6, false, "visible jxe://0/1/0/0/0/0/0/20240606T123015", "hidden %PREVIOUSACTIONSLINK"},
      {6, true, "visible jxe://0/1/0/0/0/0/0/20240606T123015", "visible jxe://0/2/0/0/0/0/0/20240602T123015"},
  };
  for (const Case& c : cases) {
    const QStringList parts = ucStartPage::msfuncFillDocumentActions(kActions, rows(c.rows, c.previous)).split(u'|');
    // Row 5 is shown in every case, so the sixth row does not push it out.
    EXPECT_EQ(parts.at(3), QStringLiteral("Row 5")) << c.rows;
    EXPECT_EQ(parts.at(4), QLatin1String(c.next)) << c.rows;
    EXPECT_EQ(parts.at(5), QLatin1String(c.back)) << c.rows << c.previous;
  }
  // The other two lists: their own links, headers and the date with its time.
  const QString approvals = QStringLiteral(
      "%MISSINGAPPROVALHEADER|%MISSINGAPPROVALDOCUMENTNAME1|%MISSINGAPPROVALDOCUMENTDATE1|%MISSINGAPPROVALDOCUMENTLINK1|"
      "%NEXTMISSINGAPPROVALDOCUMENTSLINKVISIBLE|%NEXTMISSINGAPPROVALDOCUMENTSLINK");
  // The header gives the full count of 6 although five rows have a place on the page. The row link
  // carries 11, the sequence number, and not 41: in this list the row is the document itself,
  // unlike in the action list.
  EXPECT_EQ(ucStartPage::msfuncFillMissingApprovals(approvals, rows(6)),
            QStringLiteral("Documents which need my approval (6)|Row 1|6/2/24 12:30 PM|jxe://2/0/17/11/0/0/0/18991230T000000|"
                           "visible|jxe://2/1/0/0/0/0/0/20240606T123015"));
  const QString reading = QStringLiteral(
      "%MISSINGREADDOCUMENTSHEADER|%MISSINGREADDOCUMENTNAME1|%MISSINGREADDOCUMENTLINK1|"
      "%PREVIOUSMISSINGREADDOCUMENTSLINKVISIBLE|%PREVIOUSMISSINGREADDOCUMENTSLINK");
  // Two rows with hasPrevious set are a short last page: the way back is visible although nothing
  // follows. The links begin with list number 1, where approvals have 2 and actions 0.
  EXPECT_EQ(ucStartPage::msfuncFillMissingReadDocuments(reading, rows(2, true)),
            QStringLiteral("Documents that I must read (2)|Row 1|jxe://1/0/21/11/0/0/0/18991230T000000|"
                           "visible|jxe://1/2/0/0/0/0/0/20240602T123015"));
}

TEST_F(StartPageSections, PagingLinksReadBackToTheSecondInEveryLocale) {
  // Danish writes dates and times differently from US English. A paging date formatted by the
  // locale would read back wrongly or not at all, so both locales must give the same address.
  for (const QLocale& locale : {QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::Danish)}) {
    QLocale::setDefault(locale);
    // The template is the bare link placeholder, so the first part is the complete address.
    const QStringList parts =
        ucStartPage::msfuncFillMissingApprovals(QStringLiteral("%NEXTMISSINGAPPROVALDOCUMENTSLINK"), rows(6)).split(u'|');
    TOV::JXEURL link;
    link.setAddress(parts.at(0));
    EXPECT_EQ(link.ListType, 2);
    EXPECT_EQ(link.URLOperation, 1);
    // Row 5 is dated five days after kAt. Comparing the whole QDateTime proves that the seconds
    // survive the way through the address; a lost second would shift the border between two pages.
    EXPECT_EQ(link.FromDate, kAt.addDays(5));
  }
}

// The headline is user text and must reach the page as text, so its tags, ampersand and quotes are
// all expected as entities. The icon replaces its whole HTML comment, not just the placeholder
// inside it.
TEST_F(StartPageSections, NewsIsEscapedAndMarkedNewWithinItsDays) {
  const QString page = QStringLiteral(
      "%LATESTNEWSHEADER|%NEWSTITLE1<!-- %NEWARTICLEICON1 -->|%NEWSMODIFIED1|%NEWSLINK1<!-- %NEWSBALLOON1 -->|"
      "%NEWSTOOLTIP1|%NEWSTITLE2|%NEWSLINK2");
  startpage::News news;
  // The current time is part of the data, so the age of an item does not depend on when the test
  // runs.
  news.now = kAt;
  news.daysAsNew = 1;
  // The item is one hour old, with sequence number 7 in folder 3. Both numbers appear in its link,
  // as .../27/7/3/...
  news.rows << startpage::NewsRow{QStringLiteral("<b>Audit</b> & \"<script>alert(1)</script>\""), kAt.addSecs(-3600), 7, 3};
  EXPECT_EQ(ucStartPage::msfuncFillLatestNews(page, news),
            QStringLiteral("Latest news|&lt;b&gt;Audit&lt;/b&gt; &amp; &quot;&lt;script&gt;alert(1)&lt;/script&gt;&quot;"
                           "<img src=\"../../newarticleicon.gif\" style=\"width: 22px\" />|6/1/24|"
                           "jxe://0/0/27/7/3/0/0/18991230T000000||&nbsp;|%NEWSLINK2"));
  // With zero days even an item of one hour is not new, and the icon's comment stays in the page,
  // where it is invisible.
  news.daysAsNew = 0;
  EXPECT_TRUE(ucStartPage::msfuncFillLatestNews(page, news).contains(u"<!-- %NEWARTICLEICON1 -->"));
  // Without the permission no rows come: the header and five empty rows.
  news.rows.clear();
  // A row without an item gets a non-breaking space for title and date and an empty tooltip, while
  // its link, icon and balloon keep their placeholders. The header is plain because no items of
  // other languages were counted.
  EXPECT_EQ(ucStartPage::msfuncFillLatestNews(page, news),
            QStringLiteral("Latest news|&nbsp;<!-- %NEWARTICLEICON1 -->|&nbsp;|%NEWSLINK1<!-- %NEWSBALLOON1 -->||&nbsp;|%NEWSLINK2"));
}

// Fills a template that shows the bar heights of this month, those of the previous month, then the
// counts behind both in the same order. The first digit of a placeholder is the month, the second
// the kind of count.
QString bars(const startpage::Status& s) {
  QString page = QStringLiteral("%VALUE11 %VALUE12 %VALUE13 %VALUE14 %VALUE15|%VALUE21 %VALUE22 %VALUE23 %VALUE24 %VALUE25|"
                                "%TITLE11 %TITLE12 %TITLE13 %TITLE14 %TITLE15|%TITLE21 %TITLE22 %TITLE23 %TITLE24 %TITLE25");
  return ucStartPage::msfuncFillStatus(page, s);
}

// Takes the counts of each month separately and stores them the way readStatus delivers them:
// sinceTwoMonths reaches back over both months. For 3 this month and 1 in the previous one it
// holds 3 and 4, and the filler has to subtract to get the 1 back.
startpage::Status status(std::array<std::int32_t, 5> thisMonth, std::array<std::int32_t, 5> previousMonth) {
  startpage::Status s;
  s.today = kAt.date();
  s.sinceOneMonth = thisMonth;
  // The sum keeps sinceTwoMonths at least as large as sinceOneMonth, as counts over a longer span
  // are.
  for (std::size_t k = 0; k < 5; ++k) s.sinceTwoMonths.at(k) = thisMonth.at(k) + previousMonth.at(k);
  return s;
}

TEST_F(StartPageSections, BarsAreSharesOfTheLargestCountRoundedToEven) {
  // The largest count of both months together gets height 50 and the others their share. Here that
  // is 5, so 3 gives 3 * 50 / 5 = 30 and 1 gives 10. Scaling each month by its own maximum would
  // make the two groups incomparable.
  EXPECT_EQ(bars(status({3, 0, 1, 2, 0}, {1, 0, 0, 5, 0})),
            QStringLiteral("30 0 10 20 0|10 0 0 50 0|3 0 1 2 0|1 0 0 5 0"));
  // The largest count is 4. 1 * 50 / 4 = 12.5 becomes 12 and 3 * 50 / 4 = 37.5 becomes 38: halves
  // go to the even neighbour, so ordinary rounding up would fail on the first.
  EXPECT_EQ(bars(status({1, 3, 0, 0, 0}, {4, 0, 0, 0, 0})), QStringLiteral("12 38 0 0 0|50 0 0 0 0|1 3 0 0 0|4 0 0 0 0"));
  // With no activity at all the largest count is zero, and the heights must be 0 rather than the
  // result of a division by it.
  EXPECT_EQ(bars(status({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0})), QStringLiteral("0 0 0 0 0|0 0 0 0 0|0 0 0 0 0|0 0 0 0 0"));
}

TEST_F(StartPageSections, StatusLabelsTwiceTheCountsOfThePeriodAndTheMonthTitles) {
  // The monthly counts do not matter here; the period counts and the texts do.
  startpage::Status s = status({0, 0, 0, 0, 0}, {0, 0, 0, 0, 0});
  s.period = 1;
  // Five different values, so that a count put at the wrong label shows. The sign-off value is the
  // fifth, 9.
  s.inPeriod = {4, 3, 2, 1, 9};
  const QString page = QStringLiteral(
      "%STATUSHEADER %WITHINLASTPERIOD %STATUSDOCUMENTS|%NOOFDOCUMENTSCREATEDLABEL %NOOFDOCUMENTSCREATEDVALUE|"
      "%NOOFDOCUMENTSCREATEDLABEL|%NOOFDOCUMENTSCREATEDLABEL|%NOOFSIGNOFFREADDOCUMENTSVALUE|"
      "%THISMONTH%TITLETHISMONTH|%PREVIOUSMONTH%TITLEPREVIOUSMONTH");
  // The label is replaced at its first two places and the third keeps the placeholder. The month
  // titles follow from today, 1 June: one month back is 1 May, two months back 1 April.
  EXPECT_EQ(ucStartPage::msfuncFillStatus(page, s),
            QStringLiteral("Status/Activity (Last week) Documents|Documents created 4|Documents created|"
                           "%NOOFDOCUMENTSCREATEDLABEL|9|This month (5/1/24 - 6/1/24)|Previous month (4/1/24 - 5/1/24)"));
}

TEST_F(StartPageSections, ThePeriodSettingGivesItsStartAndLabel) {
  // The last day of a 31-day month is chosen because going back by months then meets months
  // without that day.
  const QDateTime now(QDate(2024, 3, 31), QTime(9, 0));
  struct Case {
    std::int16_t setting;
    QDateTime start;
    const char* label;
  };
  // One month before 31 March is clipped to 29 February, as 2024 is a leap year, and six months
  // before to 30 September. The days and weeks are plain subtraction. A setting outside 0 to 5, on
  // either side, gives the zero date 1899-12-30 and empty brackets.
  const Case cases[] = {
      {0, now.addDays(-1), "(Today)"},
      {1, now.addDays(-7), "(Last week)"},
      {2, now.addDays(-14), "(Last 2 weeks)"},
      {3, QDateTime(QDate(2024, 2, 29), QTime(9, 0)), "(Last month)"},
      {4, QDateTime(QDate(2023, 9, 30), QTime(9, 0)), "(Last 6 months)"},
      {5, QDateTime(QDate(2023, 3, 31), QTime(9, 0)), "(Last year)"},
      {6, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "()"},
      {-1, QDateTime(QDate(1899, 12, 30), QTime(0, 0)), "()"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ucStartPage::mdfuncPeriodStart(c.setting, now), c.start) << c.setting;
    EXPECT_EQ(ucStartPage::msfuncPeriodText(c.setting), QLatin1String(c.label)) << c.setting;
  }
}

TEST_F(StartPageSections, StatisticsFillEveryRowWithItsLabelAndValue) {
  startpage::Statistics s;
  // Each value is its index plus one, so the numbers in the result tell the index a label reads:
  // employees 6 is index 5, warnings 11 is index 10. The same order is fixed by the table in
  // readStatistics; changing one without the other puts counts under wrong labels.
  for (std::size_t i = 0; i < 12; ++i) s.values.at(i) = static_cast<std::int32_t>(i + 1);
  const QString page = QStringLiteral(
      "%STATISTICSSHEADER|%NUMBEROFDOCUMENTSLABEL %NUMBEROFDOCUMENTSVALUE|%NUMBEROFEMPLOYEESLABEL %NUMBEROFEMPLOYEESVALUE|"
      "%NUMBEROFFORMEREMPLOYEESLABEL %NUMBEROFFORMEREMPLOYEESVALUE|%NUMBEROFWARNINGENTRIESLABEL %NUMBEROFWARNINGENTRIESVALUE|"
      "%NUMBEROFINFOENTRIESLABEL %NUMBEROFINFOENTRIESVALUE");
  EXPECT_EQ(ucStartPage::msfuncFillStatistics(page, s),
            QStringLiteral("Statistics|Number of documents 1|Employees 6|Former employees 7|Warnings 11|Info 12"));
}

// The main window on an installation with the shipped start page and one action due today, one
// document to read and one news item.
class StartPageWindow : public ::testing::Test {
 protected:
  // The log-on comes before seed(), which takes the connection string and the language from it,
  // and the data is in place before the window loads.
  void SetUp() override {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    inst_.logOnAsAdmin();
    // The installation ships resources/ whole; the fixture lays out only its databases.
    const QString shipped = fixture::resourceDir() + QStringLiteral("/templates/start page/");
    // The path ends in a slash because file names are appended to it directly, here and in
    // templatePath.
    TOV::StateOwner::writer().installation().StartPagePath = inst_.prefix() + QStringLiteral("/resources/templates/start page/");
    QDir().mkpath(TOV::installation().StartPagePath);
    for (const QString& f : QDir(shipped).entryList(QDir::Files)) QFile::copy(shipped + f, TOV::installation().StartPagePath + f);
    // The page names the icon as ../../newarticleicon.gif. Two levels up from
    // resources/templates/start page/ is resources/, so the file has to lie there.
    QFile::copy(fixture::resourceDir() + QStringLiteral("/newarticleicon.gif"),
                inst_.prefix() + QStringLiteral("/resources/newarticleicon.gif"));
    seed();
    GPROC::gprocLoadProgramGroups();
    w_.load();
    w_.show();
    // A fixed size gives the placement checks the same room on every run.
    w_.resize(1280, 760);
  }
  void TearDown() override { QLocale::setDefault(QLocale::system()); }

  // Gives the lists known contents: a draft with an open action, an approved document that user 1
  // reaches through a handbook, and a news item in the session's language. Nothing waits for
  // approval, so that list must show zero.
  void seed() {
    ado::Connection data(TOV::logOn().ConnectionString);
    const QDateTime stamp(QDate(2024, 1, 1), QTime(8, 0));
    const QDateTime validFrom(QDate(2020, 1, 1), QTime(8, 0));
    // RETURNING hands back the generated number, which the inserts below need as their folder.
    const qint64 folder = data.ExecuteScalar(
        QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, ShowInViewer) "
                       "VALUES (0, 'Procedures', 0, 1, 1) RETURNING SeqNumber")).toLongLong();
    // One statement serves both documents. The open places are folder, id, name, stage, then the
    // modified, created, approved and valid-from dates.
    const QString doc = QStringLiteral(
        "INSERT INTO TOVDocument (Folder, Id, Name, Version, Issue, Stage, Status, DocumentType, Master, Modified, Created, "
        "Approved, ValidFrom) VALUES (?, ?, ?, 1, 0, ?, 0, 0, 0, ?, ?, ?, ?) RETURNING SeqNumber");
    const QDateTime yesterday = QDateTime::currentDateTime().addDays(-1);
    // The draft has stage 0 and no approval or valid-from date; the procedure below has stage 2
    // and both.
    draft_ = data.ExecuteScalar(doc, {folder, QStringLiteral("D-1"), QStringLiteral("Calibration plan"), 0, yesterday, yesterday,
                                      QVariant(), QVariant()}).toInt();
    const qint64 valid = data.ExecuteScalar(doc, {folder, QStringLiteral("P-7"), QStringLiteral("Cleaning procedure"), 2,
                                                  stamp, stamp, validFrom, validFrom}).toLongLong();
    // Each document is its own parent. That takes a second statement, since the number is known
    // only after the insert.
    for (const qint64 d : {qint64(draft_), valid}) data.Execute(QStringLiteral("UPDATE TOVDocument SET Parent = ? WHERE SeqNumber = ?"), {d, d});
    const qint64 handbook = data.ExecuteScalar(
        QStringLiteral("INSERT INTO TOVHandbookFolder (Folder, Name) VALUES (0, 'Quality') RETURNING SeqNumber")).toLongLong();
    // The reading list is personal: user 1 is tied to the handbook and the handbook to the
    // procedure. These two rows together make the procedure something she must read.
    data.Execute(QStringLiteral("INSERT INTO TOVHandbookUser (Folder, TOVUser) VALUES (?, 1)"), {handbook});
    data.Execute(QStringLiteral("INSERT INTO TOVHandbookDocument (Folder, Document) VALUES (?, ?)"), {handbook, valid});
    // Due later today (or just after midnight when the test runs at the day's end).
    data.Execute(QStringLiteral("INSERT INTO TOVDocumentAction (Document, Action, ActionDate, ActionResp, Parent, "
                                "HighImportance, Completed) VALUES (?, 'Check the thermometers', ?, 1, ?, 0, 0)"),
                 {draft_, QDateTime::currentDateTime().addSecs(600), draft_});
    // An hour back lies before the moment up to which news is read, so the item is listed at once.
    const QDateTime an_hour_ago = QDateTime::currentDateTime().addSecs(-3600);
    // The headline contains tags on purpose: the page must show them as text.
    data.Execute(QStringLiteral("INSERT INTO TOVNews (Folder, Headline, Priority, TOVLanguage, Created, CreatedBy, Modified, "
                                "ModifiedBy) VALUES (0, 'Audit <b>on</b> Monday', 0, ?, ?, 'Admin: Admin', ?, 'Admin: Admin')"),
                 {TOV::logOn().LanguageId, an_hour_ago, an_hour_ago});
  }

  // Opens the page through the tool and waits until its content is built. The result is null when
  // the control was not found and may be unbuilt when the wait ran out, so callers check both
  // where it matters.
  ucStartPage* showStartPage() {
    w_.mprocRunTool(QStringLiteral("StartPage"));
    auto* start = w_.findChild<ucStartPage*>();
    // The loading page stays two seconds; the page follows.
    for (int i = 0; start && !start->built() && i < 100; ++i) {
      QEventLoop loop;
      QTimer::singleShot(50, &loop, &QEventLoop::quit);
      loop.exec();
    }
    return start;
  }

  // Declared before the window, so it is destroyed after it: the window still has its installation
  // while it closes.
  Installation inst_;
  frmMain w_;
  std::int32_t draft_ = 0;
};

TEST_F(StartPageWindow, ShowsTheCountsAndTheItemsOfTheUser) {
  ucStartPage* start = showStartPage();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->built());
  EXPECT_EQ(w_.pages()->currentWidget()->objectName(), QStringLiteral("frStartPageContainer"));
  const QString text = start->htmlStartPage()->toPlainText();
  for (const char* shown : {"Document actions I am responsible for (1)", "Check the thermometers",
                            "Documents that I must read (1)", "Cleaning procedure", "Documents which need my approval (0)",
                            "Latest news", "Audit <b>on</b> Monday", "Status/Activity", "Statistics", "Number of documents"})
    EXPECT_TRUE(text.contains(QLatin1String(shown))) << shown;
  // A percent sign in the visible text would be a placeholder no filler replaced. Unfilled link
  // addresses do not count, since plain text leaves out the addresses of anchors.
  EXPECT_FALSE(text.contains(u'%')) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("could not be shown")));
  EXPECT_TRUE(inst_.logLines().contains(QStringLiteral("Create Content: 1 - Beginning of Create Content")));
  EXPECT_TRUE(w_.isToolEnabled(QStringLiteral("RefreshStartPage")));
  // Placed below its header, inside the page's frame lines.
  auto* header = w_.findChild<QWidget*>(QStringLiteral("picHeaderStartPage"));
  auto* bottom = w_.findChild<QFrame*>(QStringLiteral("lnHorizontalLine1"));
  auto* right = w_.findChild<QFrame*>(QStringLiteral("lnVerticalLineRight1"));
  EXPECT_EQ(start->y(), header->y() + header->height());
  EXPECT_GT(start->x(), w_.findChild<QFrame*>(QStringLiteral("lnVerticalLine1"))->x());
  EXPECT_LE(start->y() + start->height(), bottom->y() + 1);  // twips round to whole pixels
  EXPECT_LE(start->x() + start->width(), right->x() + 2);
  EXPECT_GT(start->height(), 300);
  desktoptest::saveScreenshot(&w_, QStringLiteral("startpage-start-page"));
}

// A user reads the news of her own language only; when it has none, the header says how many
// items the other languages have.
TEST_F(StartPageWindow, NewsOfOtherLanguagesAreCountedNotListed) {
  ado::Connection data(TOV::logOn().ConnectionString);
  // Moves the items of the session's language to another one, so her own list becomes empty. The
  // number must belong to a language that GetLanguages returns, because the page counts no others.
  data.Execute(QStringLiteral("UPDATE TOVNews SET TOVLanguage = ? WHERE TOVLanguage = ?"), {15000, TOV::logOn().LanguageId});
  // After the update no item is in the session's language, so the count of the whole table is what
  // the header must show.
  const int others = data.ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVNews")).toInt();
  ASSERT_GE(others, 2);  // the shipped welcome items and the seeded one
  ucStartPage* start = showStartPage();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->built());
  const QString text = start->htmlStartPage()->toPlainText();
  EXPECT_TRUE(text.contains(QStringLiteral("Latest news (%1 in other languages, not shown)").arg(others))) << text.toStdString();
  EXPECT_FALSE(text.contains(QStringLiteral("Audit <b>on</b> Monday")));
}

TEST_F(StartPageWindow, LinksPageOneListAndRefreshPutsAllBack) {
  ucStartPage* start = showStartPage();
  ASSERT_NE(start, nullptr);
  // A reset gives all three lists the same moment, so the date of one stands for the others too.
  const QDateTime firstPage = start->paging(1).date;
  // List 0, operation 1, from 6 June 2024 at 12:30:15. The other two lists must keep their place.
  start->mprocFollowLink(QStringLiteral("jxe://0/1/0/0/0/0/0/20240606T123015"));
  EXPECT_EQ(start->paging(0).date, QDateTime(QDate(2024, 6, 6), QTime(12, 30, 15)));
  EXPECT_EQ(start->paging(0).operation, 1);
  EXPECT_EQ(start->paging(1).date, firstPage);
  EXPECT_EQ(start->paging(2).date, firstPage);
  // From an earlier date the list shows the action again (its date lies after it).
  EXPECT_TRUE(start->htmlStartPage()->toPlainText().contains(u"Check the thermometers"));
  // Operation 2 pages back. With two lists now away from their start, the refresh has something to
  // undo in both.
  start->mprocFollowLink(QStringLiteral("jxe://1/2/0/0/0/0/0/20240606T123015"));
  EXPECT_EQ(start->paging(1).operation, 2);
  w_.mprocRunTool(QStringLiteral("RefreshStartPage"));
  for (int list = 0; list < 3; ++list) {
    EXPECT_EQ(start->paging(list).operation, 1);
    // Not earlier rather than equal: the refresh takes a new moment, which may fall in the same
    // whole second as the first.
    EXPECT_GE(start->paging(list).date, firstPage);
  }
  // Text outside our links, and an anchor left unfilled, do nothing; a broken link says so.
  QStringList messages;
  // The box is modal, so the handler must be set before the link is followed, or the call would
  // wait for a click. Both harmless addresses run with it in place, so an unexpected box would be
  // recorded.
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&messages](QWidget* box) {
    messages << box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  start->mprocFollowLink(QStringLiteral("%NEXTACTIONSLINK"));
  start->mprocFollowLink(QStringLiteral("https://example.org/"));
  EXPECT_TRUE(messages.isEmpty());
  // The x stands where a number belongs and the date is no date, so the address starts like one of
  // ours but cannot be read.
  start->mprocFollowLink(QStringLiteral("jxe://1/0/17/x/0/0/0/bad"));
  ASSERT_EQ(messages.size(), 1);
  EXPECT_EQ(messages.at(0), QStringLiteral("This link cannot be opened: jxe://1/0/17/x/0/0/0/bad"));
}

// The middle of the first anchor of the page whose address begins so, and that address.
QPoint anchorPoint(QTextBrowser* page, const QString& prefix, QString& href) {
  // Walks the page block by block and fragment by fragment, because the address of an anchor is
  // kept in the character format of its fragment.
  for (QTextBlock block = page->document()->begin(); block.isValid(); block = block.next())
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      if (!f.charFormat().isAnchor() || !f.charFormat().anchorHref().startsWith(prefix)) continue;
      href = f.charFormat().anchorHref();
      QTextCursor c(page->document());
      // The middle of the fragment keeps the click clear of its edges. cursorRect answers in
      // viewport coordinates, which is what a click sent to the viewport needs; the anchor has to
      // be in view.
      c.setPosition(f.position() + f.length() / 2);
      return page->cursorRect(c).center();
    }
  // Without a match href stays as the caller passed it, so callers test href and not the point.
  return {};
}

TEST_F(StartPageWindow, ALinkOfThePageOpensItsDocumentWhileItExists) {
  ucStartPage* start = showStartPage();
  ASSERT_NE(start, nullptr);
  QString href;
  // List 1 with operation 0 is the link of a row in the reading list; a paging link would have 1
  // or 2 in the second place.
  const QPoint at = anchorPoint(start->htmlStartPage(), QStringLiteral("jxe://1/0/21/"), href);
  ASSERT_FALSE(href.isEmpty());
  const int document = href.split(u'/').at(5).toInt();
  // No message on either click: a link the page wrote always reads back.
  bool asked = false;
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [&asked](QWidget* box) {
    asked = true;
    desktoptest::click(box, QStringLiteral("cmdButton(0)"));
  });
  QString opened;
  // Notes the name and closes the modal window at once, so that the click below can return.
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [&opened](QWidget* window) {
    opened = window->findChild<QLineEdit*>(QStringLiteral("txtName"))->text();
    static_cast<QDialog*>(window)->reject();
  });
  // A real mouse click, so the test also covers how the view keeps the pressed address and passes
  // it on.
  QTest::mouseClick(start->htmlStartPage()->viewport(), Qt::LeftButton, {}, at);
  EXPECT_EQ(opened, QStringLiteral("Cleaning procedure"));
  // Gone since the page was built: nothing opens, and no message.
  ado::Connection(TOV::logOn().ConnectionString).Execute(QStringLiteral("DELETE FROM TOVDocument WHERE SeqNumber = ?"),
                                                   {document});
  // The page is not rebuilt after the delete, so its link still points to the missing document.
  // Any window that opens now leaves a mark in this string.
  opened.clear();
  desktoptest::onModal(QStringLiteral("frmOpenObject"), [&opened](QWidget* window) {
    opened = QStringLiteral("opened");
    static_cast<QDialog*>(window)->reject();
  });
  QTest::mouseClick(start->htmlStartPage()->viewport(), Qt::LeftButton, {}, at);
  // Gives anything still queued by the click a chance to open before the checks.
  QCoreApplication::processEvents();
  EXPECT_TRUE(opened.isEmpty());
  EXPECT_FALSE(asked);
  // The handlers that did not fire hold references to local variables and must not outlive the
  // test.
  desktoptest::cancelModalHandlers();
}

TEST_F(StartPageWindow, ATemplateThatCannotBeReadIsNamedOnThePageAndInTheLog) {
  // Without its template the page is empty text, so the notice is all that can be seen.
  ASSERT_TRUE(QFile::remove(TOV::installation().StartPagePath + QStringLiteral("startpagenew.htm")));
  ucStartPage* start = showStartPage();
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(start->built());
  EXPECT_TRUE(start->htmlStartPage()->toPlainText().contains(
      QStringLiteral("Some parts of the start page could not be shown: startpagenew.htm.")));
  // The log line begins with the same section name the page shows, which is how a reader gets from
  // the notice to the cause.
  EXPECT_FALSE(inst_.logLines().filter(QStringLiteral("Create Content: startpagenew.htm")).isEmpty());
}

}  // namespace
