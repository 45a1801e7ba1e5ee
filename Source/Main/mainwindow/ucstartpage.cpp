// The start page control: reads its sections' data from the components, runs the fillers over the
// template and shows the result from memory; a link pages a list or opens its object.
#include "Source/Main/mainwindow/ucstartpage.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLocale>
#include <QMouseEvent>
#include <QTextBrowser>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/tov.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "client/common/members/TOVCDocument/ApplicationDraft.h"
#include "client/common/members/TOVCDocument/ApplicationValid.h"
#include "client/common/members/TOVCLog/Application.h"
#include "client/common/members/TOVCNews/Application.h"
#include "client/common/members/TOVCNews/Folder.h"
#include "client/common/members/TOVCNews/NewsItems.h"
#include "client/common/members/TOVCUser/Application.h"
#include "client/common/members/template.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"

namespace Draft = members::TOVCDocument::ApplicationDraft;
namespace Valid = members::TOVCDocument::ApplicationValid;
namespace UserApp = members::TOVCUser::Application;
namespace LogApp = members::TOVCLog::Application;
using startpage::PagedList;

namespace {

// The folder and the name are joined without a separator, so StartPagePath has to end in a slash.
QString templatePath(const char* name) { return TOV::installation().StartPagePath + QLatin1String(name); }

// An answer that is not a number becomes 0. A failing call throws instead, and the attempt around
// the section turns that into a notice.
std::int32_t number(const TOV::Obj& o, const members::Member& m, const QVariantList& args = {}) {
  return o.call(m, args).toInt();
}

ado::Recordset rows(const TOV::Obj& o, const members::Member& m, const QVariantList& args) {
  return o.call(m, args).value<ado::Recordset>();
}

// A step of the build that may fail: the failure is logged and the section named in `failed`.
template <typename Step>
bool attempt(const QString& section, QStringList& failed, Step step) {
  // Only com::Error is handled here; any other exception leaves the build. The result tells the
  // caller whether its data is complete, so that a filler is not run on half-read values.
  try {
    step();
    return true;
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("Create Content: ") + section + QStringLiteral(" - ") + e.description());
    // One section can fail in several steps, as in readList, but is named once in the notice.
    if (!failed.contains(section)) failed << section;
    return false;
  }
}

// What each list reads: the entry object, the members of both directions and the probe, and the
// columns of its rows.
struct ListSource {
  const members::Member& count;
  const members::Member& forward;
  const members::Member& back;
  // Asked with the date of the first row shown: a result with a row means there is an earlier
  // page.
  const members::Member& probe;
  const char* title;
  const char* date;
  int header;  // the section's name where it could not be shown
};

// The index is the list number used in the links and in paging_: 0 actions, 1 documents to read, 2
// missing approvals. It is not checked, so callers must stay within 0 to 2. Forward means later
// dates for actions but earlier ones for both document lists, which start at the newest.
const ListSource& sourceOf(int listType) {
  static const ListSource sources[3] = {
      {Draft::GetNumberOfActionsAfter, Draft::ViewAllActionsAfter, Draft::ViewAllActionsBefore,
       Draft::GetActionBeforeDateFrom, "Action", "ActionDate", 1371},
      {Valid::GetNumberOfUnreadDocumentsBefore, Valid::MyUnreadDocumentsBefore, Valid::MyUnreadDocumentsAfter,
       Valid::GetMyUnreadDocumentBeforeDateFrom, "Name", "Modified", 894},
      {Draft::GetNumberOfMissingApprovals, Draft::MyMissingApprovalBefore, Draft::MyMissingApprovalAfter,
       Draft::GetMyMissingApprovalBeforeDateFrom, "Name", "Modified", 1381},
  };
  return sources[listType];
}

// The page view keeps the address of the anchor under the mouse as the page has it: the URL the
// browser reports is normalised (a host "1" reads back as "0.0.0.1"), which our links do not survive.
class PageView : public QTextBrowser {
 public:
  using QTextBrowser::QTextBrowser;
  // Gives the address of the pressed anchor, or without a press the one at the text cursor, where
  // keyboard activation leaves it. Taking it clears it, so an old press cannot answer for a later
  // keyboard activation.
  QString takeAnchor() {
    QString href = pressed_.isEmpty() ? textCursor().charFormat().anchorHref() : pressed_;
    pressed_.clear();
    return href;
  }

 protected:
  void mousePressEvent(QMouseEvent* e) override {
    // Stored on the press because anchorClicked comes later and brings just the normalised URL. A
    // press beside any link stores an empty string and so drops an earlier address.
    pressed_ = anchorAt(e->pos());
    QTextBrowser::mousePressEvent(e);
  }

 private:
  QString pressed_;
};

QString sectionName(int n) { return GFUNC::gfuncGetText(n).remove(QStringLiteral(" (%1)")); }

}  // namespace

// Sets up the header and an empty view. No data is read until the control is first shown.
ucStartPage::ucStartPage(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ucStartPage"));
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);
  frHeader_ = new QWidget(this);
  frHeader_->setObjectName(QStringLiteral("frHeader"));
  // Without this the header would not paint the black window colour of its palette.
  frHeader_->setAutoFillBackground(true);
  QPalette p = frHeader_->palette();
  p.setColor(QPalette::Window, Qt::black);
  p.setColor(QPalette::WindowText, Qt::white);
  frHeader_->setPalette(p);
  frHeader_->setFixedHeight(30);
  auto* row = new QHBoxLayout(frHeader_);
  row->setContentsMargins(6, 0, 6, 0);
  auto* logo = new QLabel(frHeader_);
  logo->setObjectName(QStringLiteral("picJX"));
  logo->setPixmap(QPixmap(templatePath("logo.png")));
  lblDate_ = new QLabel(frHeader_);
  lblDate_->setObjectName(QStringLiteral("lblDate"));
  QFont bold(QStringLiteral("Arial"), 9);
  bold.setBold(true);
  lblDate_->setFont(bold);
  // The date of the control's creation, in the user's language.
  lblDate_->setText(QLocale().toString(QDate::currentDate(), QLocale::LongFormat));
  row->addWidget(logo);
  row->addSpacing(24);
  row->addWidget(lblDate_);
  row->addStretch();
  column->addWidget(frHeader_);
  auto* view = new PageView(this);
  htmlStartPage_ = view;
  htmlStartPage_->setObjectName(QStringLiteral("htmlStartPage"));
  // The browser must not follow links itself, as it would try to load a jxe: address as a page.
  // anchorClicked is still emitted.
  htmlStartPage_->setOpenLinks(false);
  htmlStartPage_->setOpenExternalLinks(false);
  htmlStartPage_->setFrameShape(QFrame::NoFrame);
  column->addWidget(htmlStartPage_, 1);
  // The address as the page has it is preferred; the reported URL serves when the view has none to
  // give.
  connect(htmlStartPage_, &QTextBrowser::anchorClicked, this, [this, view](const QUrl& url) {
    const QString href = view->takeAnchor();
    mprocFollowLink(href.isEmpty() ? url.toString() : href);
  });
}

// The first showing builds the page (the header and the page cover the control, so it never
// paints itself).
void ucStartPage::showEvent(QShowEvent* e) {
  QWidget::showEvent(e);
  if (painted_) return;
  // Set before the content exists, so a second showing during the two seconds of the loading page
  // does not start another build.
  painted_ = true;
  QFile loading(templatePath("animation.htm"));
  if (loading.open(QIODevice::ReadOnly)) {
    // The base address makes relative image names in the page resolve against the template folder.
    htmlStartPage_->document()->setBaseUrl(QUrl::fromLocalFile(TOV::installation().StartPagePath));
    htmlStartPage_->setHtml(QString::fromUtf8(loading.readAll()));
    // The loading page stays two seconds while the window goes on working.
    QTimer::singleShot(2000, this, [this] {
      // Reset when the wait is over and not before it, so the lists start from the moment of the
      // build and include what was stamped in those two seconds.
      mprocResetPaging();
      mprocCreateContent(false);
    });
    return;
  }
  // Without a loading page there is nothing to wait for, and the page is built before this event
  // returns.
  mprocResetPaging();
  mprocCreateContent(false);
}

namespace {
// The lists take what was stamped before a moment, at whole seconds: the next whole second takes
// what was stamped in this one.
QDateTime nextWholeSecond() {
  // Adds the second first and then cuts the fraction: 12:30:15.400 becomes 12:30:16.000. In this
  // order 23:59:59 moves to the next day with its date.
  QDateTime t = QDateTime::currentDateTime().addSecs(1);
  t.setTime(QTime(t.time().hour(), t.time().minute(), t.time().second()));
  return t;
}
}  // namespace

void ucStartPage::mprocResetPaging() {
  // One moment is taken for all three lists, so they start level. Operation 1 reads forward from
  // it.
  const QDateTime now = nextWholeSecond();
  for (startpage::Paging& p : paging_) p = {now, 1};
}

void ucStartPage::mprocShowAgain() {
  // Before the first showing there is nothing to refresh; showEvent builds the page then.
  if (painted_) mprocRefreshStartPage();
}

// The reset must come first, because the build reads each list from its paging state.
void ucStartPage::mprocRefreshStartPage() {
  mprocResetPaging();
  mprocCreateContent(true);
}

// Makes an entry object at its first use and keeps it in its slot for later builds. The slot must
// be one of the five members cleared below, or it would keep the old connection after a change of
// database.
TOV::Obj ucStartPage::entry(TOV::Obj& slot, const char* progId, std::uint8_t program) {
  // Entry objects carry the session's connection: after a change of database they are made anew.
  if (entriesFor_ != TOV::logOn().ConnectionString) {
    draft_ = valid_ = users_ = log_ = news_ = TOV::Obj();
    entriesFor_ = TOV::logOn().ConnectionString;
  }
  if (slot.isNothing()) slot = TOV::gfuncCreateProgramApplication(QLatin1String(progId), program);
  return slot;
}

// Reads count, rows and the probe for an earlier page as separate steps. A failure in one leaves
// the others usable: rows can be listed under an unfilled header, for instance.
PagedList ucStartPage::readList(int listType, QStringList& failed) {
  const ListSource& source = sourceOf(listType);
  const QString section = sectionName(source.header);
  PagedList list;
  TOV::Obj app;
  if (!attempt(section, failed, [&] {
        // Actions and missing approvals both come from the draft object, so list 1 alone needs
        // another.
        app = listType == 1 ? entry(valid_, Valid::kProgId, 21) : entry(draft_, Draft::kProgId, 17);
      }))
    return list;
  const QDateTime now = QDateTime::currentDateTime();
  attempt(section, failed, [&] {
    // The count of missing approvals takes no moment; the other two count relative to now,
    // wherever the list is paged to.
    list.count = listType == 2 ? number(app, source.count) : number(app, source.count, {now});
  });
  const startpage::Paging& paging = paging_.at(static_cast<std::size_t>(listType));
  // A link can store any non-zero operation. For one that is neither forward nor back the list
  // keeps its count and shows no rows.
  if (paging.operation != 1 && paging.operation != 2) return list;
  attempt(section, failed, [&] {
    // Six rows are asked for although five are shown: the sixth tells the filler that a next page
    // exists.
    ado::Recordset rs =
        rows(app, paging.operation == 1 ? source.forward : source.back, {paging.date, QVariant(std::int16_t(6))});
    for (; !rs.Eof() && list.rows.size() < 6; rs.MoveNext()) {
      startpage::ListRow row;
      row.title = rs.value(QLatin1String(source.title)).toString();
      row.date = rs.value(QLatin1String(source.date)).toDateTime();
      row.seqNumber = rs.value(QStringLiteral("SeqNumber")).toInt();
      // An action belongs to a document and its link needs both numbers. In the other lists
      // SeqNumber already is the document.
      if (listType == 0) row.document = rs.value(QStringLiteral("Document")).toInt();
      list.rows << row;
    }
  });
  attempt(section, failed, [&] {
    const QDateTime first = list.rows.isEmpty() ? QDateTime() : list.rows.first().date;
    // Without a first row there is no date to probe from, and the previous link stays hidden.
    if (list.rows.isEmpty()) return;
    ado::Recordset probe = rows(app, source.probe, {first});
    list.hasPrevious = !probe.Eof();
  });
  return list;
}

namespace {

// The news items of every language but the session's: a user reads her own language's only. A
// count that cannot be read is none.
std::int32_t newsInOtherLanguages(const TOV::Obj& news) {
  namespace appl = members::TOVCApplication::Application;
  namespace newsApp = members::TOVCNews::Application;
  // The loop below changes the language on the shared news object, so the session's own is kept to
  // put back at the end.
  const std::int16_t own = TOV::logOn().LanguageId;
  std::int32_t count = 0;
  try {
    const TOV::Obj languages = TOV::Obj::create(QLatin1String(appl::kProgId));
    languages.put(appl::AppConnectionString, TOV::installation().AppConnectionString);
    ado::Recordset rs = languages.call(appl::GetLanguages).value<ado::Recordset>();
    for (; !rs.Eof(); rs.MoveNext()) {
      const int id = rs.value(QStringLiteral("Id")).toInt();
      if (id == own) continue;
      // The count follows the language set on the object, so it is asked once for each foreign
      // language and summed.
      news.put(newsApp::LanguageId, id);
      count += news.call(newsApp::GetNumberOfNews).toInt();
    }
  } catch (const com::Error& e) {
    GFUNC::gprocWriteLog(QStringLiteral("Start page: the news of the other languages are not counted: ") + e.description());
    // A sum broken off halfway would state a wrong number, so it is dropped.
    count = 0;
  }
  // Stands after the handler so that it also runs when counting failed. The object is reused by
  // later builds and must not stay on a foreign language.
  news.put(newsApp::LanguageId, own);
  return count;
}

}  // namespace

// Lets its errors pass to the attempt in mprocCreateContent, which then leaves the whole section
// unfilled.
startpage::News ucStartPage::readNews() {
  startpage::News news;
  news.now = QDateTime::currentDateTime();
  news.daysAsNew = TOV::applicationSettings().DaysAsNew;
  // Without the permission the section is empty and the items of other languages are not counted
  // either.
  if (GPROC::gfuncUserPermission(27, 0) == 0) return news;
  // Called to fill news_, which the count of the other languages below works on.
  entry(news_, members::TOVCNews::Application::kProgId, 27);
  TOV::Obj folder = TOV::Obj::create(QLatin1String(members::TOVCNews::Folder::kProgId));
  folder.put(members::folder::SeqNumber, 0);
  TOV::Obj items = folder.owned(folder.get(members::folder::Objects));
  // The next whole second as upper limit includes an item saved in the current second. Five is the
  // number of rows on the page.
  ado::Recordset rs = rows(items, members::TOVCNews::NewsItems::ViewAll, {nextWholeSecond(), QVariant(std::int16_t(5)), false});
  for (; !rs.Eof() && news.rows.size() < 5; rs.MoveNext())
    news.rows << startpage::NewsRow{rs.value(QStringLiteral("Headline")).toString(),
                                    rs.value(QStringLiteral("Modified")).toDateTime(),
                                    rs.value(QStringLiteral("SeqNumber")).toInt(), rs.value(QStringLiteral("Folder")).toInt()};
  // The other languages are counted only when the user's own list is empty, which saves a query
  // per language on the usual page.
  if (news.rows.isEmpty()) news.otherLanguages = newsInOtherLanguages(news_);
  return news;
}

startpage::Statistics ucStartPage::readStatistics() {
  const TOV::Obj draft = entry(draft_, Draft::kProgId, 17);
  const TOV::Obj users = entry(users_, UserApp::kProgId, 2);
  const TOV::Obj log = entry(log_, LogApp::kProgId, 0);
  startpage::Statistics s;
  // The position in this table is the index in values, and msfuncFillStatistics pairs index and
  // label. A new count has to be placed in both.
  const std::pair<const TOV::Obj*, const members::Member*> counts[12] = {
      {&draft, &Draft::GetNumberOfDocuments},           {&draft, &Draft::GetNumberOfDrafts},
      {&draft, &Draft::GetNumberOfApproved},            {&draft, &Draft::GetNumberOfHistoric},
      {&users, &UserApp::GetNumberOfUsers},             {&users, &UserApp::GetNumberOfEmployees},
      {&users, &UserApp::GetNumberOfFormerEmployees},   {&log, &LogApp::GetNumberOfLogEntries},
      {&log, &LogApp::GetNumberOfLogOperationEntries},  {&log, &LogApp::GetNumberOfLogErrorEntries},
      {&log, &LogApp::GetNumberOfLogWarningEntries},    {&log, &LogApp::GetNumberOfLogInfoEntries}};
  // One failing count ends the loop with an exception, so the section is shown complete or not at
  // all.
  for (std::size_t i = 0; i < 12; ++i) s.values.at(i) = number(*counts[i].first, *counts[i].second);
  return s;
}

startpage::Status ucStartPage::readStatus() {
  const TOV::Obj draft = entry(draft_, Draft::kProgId, 17);
  // The order gives the second digit of the bar placeholders and the index of the period values.
  static const members::Member* const members[5] = {
      &Draft::GetNumberOfDocumentsCreated, &Draft::GetNumberOfDocumentsSentToApproval, &Draft::GetNumberOfDocumentsApproved,
      &Draft::GetNumberOfDocumentsSentToHistoric, &Draft::GetNumberOfSignOffsForReading};
  startpage::Status s;
  s.period = TOV::userSettings().StartPageActivitityPeriod;
  const QDateTime now = QDateTime::currentDateTime();
  s.today = now.date();
  // The second month is counted back from the first result, not from today: from 31 March 2024
  // this gives 29 February and then 29 January, where two months at once would give 31 January.
  const QDateTime start = mdfuncPeriodStart(s.period, now), d1 = now.addMonths(-1), d2 = d1.addMonths(-1);
  for (std::size_t k = 0; k < 5; ++k) {
    s.inPeriod.at(k) = number(draft, *members[k], {start});
    s.sinceOneMonth.at(k) = number(draft, *members[k], {d1});
    // Each count runs from its start until now, so this one includes the last month. The filler
    // subtracts sinceOneMonth to get the previous month alone.
    s.sinceTwoMonths.at(k) = number(draft, *members[k], {d2});
  }
  return s;
}

void ucStartPage::mprocCreateContent(bool) {
  // Override cursors stack, so this one needs its restore at the end of the method.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  GFUNC::gprocWriteLog(QStringLiteral("Create Content: 1 - Beginning of Create Content"));
  QStringList failed;
  QString page;
  // The page text goes from filler to filler, each replacing the placeholders of its own section.
  // The order of the sections here does not decide their place on the page, which the template
  // fixes.
  QFile file(templatePath("startpagenew.htm"));
  if (file.open(QIODevice::ReadOnly)) page = QString::fromUtf8(file.readAll());
  else attempt(QStringLiteral("startpagenew.htm"), failed, [&] { throw com::Error::runtime(53, file.fileName()); });
  startpage::News news;
  if (attempt(sectionName(1370), failed, [&] { news = readNews(); })) page = msfuncFillLatestNews(page, news);
  // readList handles its own failures and returns what it could read, so it needs no attempt here.
  page = msfuncFillMissingApprovals(page, readList(2, failed));
  page = msfuncFillDocumentActions(page, readList(0, failed));
  page = msfuncFillMissingReadDocuments(page, readList(1, failed));
  startpage::Statistics statistics;
  if (attempt(sectionName(301), failed, [&] { statistics = readStatistics(); }))
    page = msfuncFillStatistics(page, statistics);
  startpage::Status status;
  if (attempt(sectionName(1383), failed, [&] { status = readStatus(); })) page = msfuncFillStatus(page, status);
  if (!failed.isEmpty()) {
    // The page says what it could not show; the log holds why.
    const QString notice = QStringLiteral("<p style=\"color: #a00000\">") +
                           GFUNC::gfuncGetText(4400).arg(failed.join(QStringLiteral(", "))).toHtmlEscaped() +
                           QStringLiteral("</p>");
    // The notice goes before the last closing body tag, in upper or lower case. A page without
    // one, such as that of a missing template, gets it at the end.
    const qsizetype end = page.lastIndexOf(QStringLiteral("</body>"), -1, Qt::CaseInsensitive);
    if (end >= 0) page.insert(end, notice);
    else page += notice;
  }
  htmlStartPage_->document()->setBaseUrl(QUrl::fromLocalFile(TOV::installation().StartPagePath));
  htmlStartPage_->setSearchPaths({TOV::installation().StartPagePath});
  htmlStartPage_->setHtml(page);
  // Also set when sections failed: it means that the page stands, not that it is complete.
  built_ = true;
  QApplication::restoreOverrideCursor();
}

void ucStartPage::mprocFollowLink(const QString& address) {
  // Only our own links do anything; an anchor whose address was never filled in is inert.
  if (!address.startsWith(QLatin1String("jxe:"))) return;
  TOV::JXEURL link;
  try {
    link.setAddress(address);
  } catch (const com::Error&) {
    GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(4401).arg(address), GFUNC::Ok, {}, GFUNC::Warning);
    return;
  }
  if (link.URLOperation != 0) {
    // Checked because the number comes from the address and paging_ has three places. Another list
    // number changes no paging, and the page is just built again.
    if (link.ListType >= 0 && link.ListType <= 2)
      paging_.at(static_cast<std::size_t>(link.ListType)) = {link.FromDate, link.URLOperation};
    // The whole page is rebuilt, but the lists not named in the link keep their own date and
    // operation and so stay where they were.
    mprocCreateContent(true);
    return;
  }
  link.OpenObject();
}
