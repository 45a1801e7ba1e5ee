// The start page's sections as pure functions: the page text and the section's data in, the page
// text with that section's placeholders replaced out. Every value taken from a record is escaped.
#include <QLocale>
#include <cmath>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/mainwindow/ucstartpage.h"

using startpage::PagedList;

namespace {

// Replaces the first occurrence of the placeholder only, case-sensitively.
void put(QString& page, const QString& placeholder, const QString& value) {
  // A placeholder that is not in the page is passed over and the page comes back as it was.
  // Because one call uses up one occurrence, a second call with the same placeholder reaches the
  // next one; the doubled status labels and the filler loops for empty slots depend on this.
  const qsizetype at = page.indexOf(placeholder);
  if (at >= 0) page.replace(at, placeholder.size(), value);
}

QString numbered(const char* name, int n) { return QLatin1String(name) + QString::number(n); }
// Builds the placeholder form that is a whole HTML comment, so name X and n 2 give "<!-- %X2 -->".
// One that is not replaced stays invisible in the browser.
QString marker(const char* name, int n) { return QStringLiteral("<!-- %") + numbered(name, n) + QStringLiteral(" -->"); }
QString text(int n) { return GFUNC::gfuncGetText(n); }

// Row links leave the date out and so pass a null one; only the next and previous links of the
// paged lists give it.
QString link(std::int32_t list, std::int32_t operation, std::uint8_t program, std::int32_t seq, std::int32_t folder,
             std::uint8_t objectId, std::int32_t objectNumber, const QDateTime& from = {}) {
  return TOV::JXEURL::addressOf(list, operation, program, seq, folder, objectId, objectNumber, from);
}

QString shortDate(const QDate& d) { return QLocale().toString(d, QLocale::ShortFormat); }
QString generalDate(const QDateTime& d) { return QLocale().toString(d, QLocale::ShortFormat); }

// The placeholder names of one paged list and how its rows read.
struct ListNames {
  // Goes into the next and previous links as their list argument, so it must agree with the
  // section that the links page through.
  int listType;
  const char* title;
  const char* date;
  const char* link;
  // Stands without the leading percent sign, unlike the other names here, because marker() and the
  // filler loop of fillList() add it themselves.
  const char* balloon;
  const char* next;
  const char* previous;
  QString (*rowLink)(const startpage::ListRow&);
  QString (*rowDate)(const QDateTime&);
};

// Fills up to five slots from the rows and blanks the rest. A sixth row is not shown; it only
// tells that there is a further page. With six rows, slots 1 to 5 are filled and the next link is
// visible; with three, slots 4 and 5 become blanks and the next link is hidden.
QString fillList(QString page, const PagedList& list, const ListNames& names) {
  QDateTime first, fifth;
  bool more = false;
  for (int n = 1; n <= list.rows.size(); ++n) {
    const startpage::ListRow& row = list.rows.at(n - 1);
    // The dates of the first and fifth rows are kept as the points from which the previous and
    // next links page on.
    if (n == 1) first = row.date;
    if (n == 5) fifth = row.date;
    if (n == 6) {
      more = true;
      break;
    }
    put(page, numbered(names.title, n), row.title.toHtmlEscaped());
    put(page, numbered(names.date, n), names.rowDate(row.date));
    put(page, numbered(names.link, n), names.rowLink(row));
    put(page, marker(names.balloon, n), QString());
  }
  // The visibility placeholder first: the link's name is the beginning of its own.
  const QString next = QLatin1String(names.next), previous = QLatin1String(names.previous);
  put(page, next + QStringLiteral("VISIBLE"), more ? QStringLiteral("visible") : QStringLiteral("hidden"));
  // Operation 1 pages forward from the fifth row's date, operation 2 below pages back from the
  // first row's. The fifth date is set whenever there is a sixth row.
  if (more) put(page, next, link(names.listType, 1, 0, 0, 0, 0, 0, fifth));
  put(page, previous + QStringLiteral("VISIBLE"), list.hasPrevious ? QStringLiteral("visible") : QStringLiteral("hidden"));
  if (list.hasPrevious) put(page, previous, link(names.listType, 2, 0, 0, 0, 0, 0, first));
  // Runs over all five slots: where a row has already used up its placeholder nothing is found, so
  // only the empty slots get the blank.
  for (int n = 1; n <= 5; ++n) {
    put(page, numbered(names.title, n), QStringLiteral("&nbsp;"));
    put(page, numbered(names.date, n), QStringLiteral("&nbsp;"));
    put(page, u'%' + numbered(names.balloon, n), QString());
  }
  return page;
}

// Reads the optional without a test, so callers must first check that it holds a value.
QString count(const std::optional<std::int32_t>& n) { return QString::number(*n); }

// A bar's length: the count's share of the largest, 0 to 50, halves to the even neighbour.
QString bar(std::int32_t value, std::int32_t largest) {
  // With no counts at all the largest is 0, and the division below must not be reached.
  if (largest == 0) return QStringLiteral("0");
  // The factor 50.0 keeps the calculation in floating point. With a largest of 4, a value of 1
  // gives 12.5 and so 12, and a value of 3 gives 37.5 and so 38.
  return QString::number(static_cast<long long>(std::nearbyint(value * 50.0 / largest)));
}

}  // namespace

// Steps back from now by whole days or calendar months. Where the target month is shorter, Qt
// takes its last day: one month before 31 March is the end of February.
QDateTime ucStartPage::mdfuncPeriodStart(std::int16_t setting, const QDateTime& now) {
  switch (setting) {
    case 0: return now.addDays(-1);
    case 1: return now.addDays(-7);
    case 2: return now.addDays(-14);
    case 3: return now.addMonths(-1);
    case 4: return now.addMonths(-6);
    case 5: return now.addMonths(-12);
    // Any other setting, negative ones included, gives a fixed date far in the past, so that the
    // period has in effect no lower limit.
    default: return QDateTime(QDate(1899, 12, 30), QTime(0, 0));
  }
}

QString ucStartPage::msfuncPeriodText(std::int16_t setting) {
  // Settings 0 to 5 take the texts 782 to 787 and must stay in step with the cases of
  // mdfuncPeriodStart(). Any other setting yields just "()".
  const QString label = setting >= 0 && setting <= 5 ? text(782 + setting) : QString();
  return u'(' + label + u')';
}

QString ucStartPage::msfuncFillLatestNews(QString page, const startpage::News& news) {
  // Items of other languages are not listed; the header says that there are some.
  QString header = text(1370);
  // The number of other-language items is added only when the list itself is empty.
  if (news.rows.isEmpty() && news.otherLanguages > 0)
    header += QStringLiteral(" (") + text(4841).arg(news.otherLanguages) + QLatin1Char(')');
  put(page, QStringLiteral("%LATESTNEWSHEADER"), header.toHtmlEscaped());
  // Rows after the fifth are ignored; this section has no paging.
  for (int n = 1; n <= news.rows.size() && n <= 5; ++n) {
    const startpage::NewsRow& row = news.rows.at(n - 1);
    put(page, numbered("%NEWSTITLE", n), row.headline.toHtmlEscaped());
    // Compares calendar dates, not hours. With daysAsNew at 7, an item modified on 1 June has the
    // icon up to 7 June and loses it on the 8th.
    if (row.modified.date().daysTo(news.now.date()) < news.daysAsNew)
      put(page, marker("NEWARTICLEICON", n),
          QStringLiteral("<img src=\"../../newarticleicon.gif\" style=\"width: 22px\" />"));
    put(page, numbered("%NEWSMODIFIED", n), shortDate(row.modified.date()));
    put(page, numbered("%NEWSLINK", n), link(0, 0, 27, row.seqNumber, row.folder, 0, 0));
    put(page, marker("NEWSBALLOON", n), QString());
  }
  for (int n = 1; n <= 5; ++n) {
    put(page, numbered("%NEWSTITLE", n), QStringLiteral("&nbsp;"));
    put(page, numbered("%NEWSMODIFIED", n), QStringLiteral("&nbsp;"));
    // No row fills the tooltip, so it is emptied in all five slots, used or not.
    put(page, numbered("%NEWSTOOLTIP", n), QString());
  }
  return page;
}

QString ucStartPage::msfuncFillMissingApprovals(QString page, const PagedList& list) {
  // The test must stay in front, since count() reads the optional unchecked.
  if (list.count) put(page, QStringLiteral("%MISSINGAPPROVALHEADER"), text(1381).replace(QStringLiteral("%1"), count(list.count)));
  // The lambdas capture nothing, which lets them convert to the plain function pointers of
  // ListNames and lets the table be built once. The leading 2 is the same list number that the row
  // link passes.
  static const ListNames names{2,
                               "%MISSINGAPPROVALDOCUMENTNAME",
                               "%MISSINGAPPROVALDOCUMENTDATE",
                               "%MISSINGAPPROVALDOCUMENTLINK",
                               "MISSINGAPPROVALDOCUMENTBALLOON",
                               "%NEXTMISSINGAPPROVALDOCUMENTSLINK",
                               "%PREVIOUSMISSINGAPPROVALDOCUMENTSLINK",
                               [](const startpage::ListRow& r) { return link(2, 0, 17, r.seqNumber, 0, 0, 0); },
                               generalDate};
  return fillList(page, list, names);
}

QString ucStartPage::msfuncFillDocumentActions(QString page, const PagedList& list) {
  if (list.count) put(page, QStringLiteral("%DOCUMENTACTIONSHEADER"), text(1371) + QStringLiteral(" (") + count(list.count) + u')');
  // Differs from the other two paged lists in its rows: the link comes from gfuncDocumentURL()
  // with the row's document, and the date is shown without the time.
  static const ListNames names{0,
                               "%ACTIONTITLE",
                               "%ACTIONDATE",
                               "%ACTIONLINK",
                               "ACTIONBALLOON",
                               "%NEXTACTIONSLINK",
                               "%PREVIOUSACTIONSLINK",
                               [](const startpage::ListRow& r) { return GFUNC::gfuncDocumentURL(r.document, r.seqNumber); },
                               [](const QDateTime& d) { return shortDate(d.date()); }};
  return fillList(page, list, names);
}

QString ucStartPage::msfuncFillMissingReadDocuments(QString page, const PagedList& list) {
  if (list.count)
    put(page, QStringLiteral("%MISSINGREADDOCUMENTSHEADER"), text(894) + QStringLiteral(" (") + count(list.count) + u')');
  static const ListNames names{1,
                               "%MISSINGREADDOCUMENTNAME",
                               "%MISSINGREADDOCUMENTDATE",
                               "%MISSINGREADDOCUMENTLINK",
                               "MISSINGREADDOCUMENTBALLOON",
                               "%NEXTMISSINGREADDOCUMENTSLINK",
                               "%PREVIOUSMISSINGREADDOCUMENTSLINK",
                               [](const startpage::ListRow& r) { return link(1, 0, 21, r.seqNumber, 0, 0, 0); },
                               generalDate};
  return fillList(page, list, names);
}

QString ucStartPage::msfuncFillStatistics(QString page, const startpage::Statistics& statistics) {
  struct Row {
    const char* name;
    int label;
  };
  // The order is that of statistics.values: entry i here labels value i there, so a row may be
  // moved or added only together with its value.
  static const Row rows[12] = {{"NUMBEROFDOCUMENTS", 1373},       {"NUMBEROFDRAFTS", 1374},
                               {"NUMBEROFAPPROVED", 1375},        {"NUMBEROFHISTORIC", 1250},
                               {"NUMBEROFUSERS", 1376},           {"NUMBEROFEMPLOYEES", 76},
                               {"NUMBEROFFORMEREMPLOYEES", 1377}, {"NUMBEROFLOGENTRIES", 1378},
                               {"NUMBEROFOPERATIONENTRIES", 1379}, {"NUMBEROFERRORENTRIES", 1380},
                               {"NUMBEROFWARNINGENTRIES", 1344},  {"NUMBEROFINFOENTRIES", 519}};
  put(page, QStringLiteral("%STATISTICSSHEADER"), text(301));
  for (std::size_t i = 0; i < 12; ++i) {
    const QString name = u'%' + QLatin1String(rows[i].name);
    put(page, name + QStringLiteral("LABEL"), text(rows[i].label));
    put(page, name + QStringLiteral("VALUE"), QString::number(statistics.values.at(i)));
  }
  return page;
}

QString ucStartPage::msfuncFillStatus(QString page, const startpage::Status& status) {
  struct Row {
    const char* name;
    int label;
  };
  // The position k ties the label to the count at k in inPeriod, and the bars further down use the
  // same positions in the monthly counts.
  static const Row rows[5] = {{"NOOFDOCUMENTSCREATED", 1382},
                              {"NOOFDOCUMENTSSENTTOAPPROVAL", 1384},
                              {"NOOFDOCUMENTSAPPROVED", 1385},
                              {"NOOFDOCUMENTSSENTTOHISTORIC", 1386},
                              {"NOOFSIGNOFFREADDOCUMENTS", 1387}};
  put(page, QStringLiteral("%STATUSHEADER"), text(1383));
  put(page, QStringLiteral("%WITHINLASTPERIOD"), msfuncPeriodText(status.period));
  put(page, QStringLiteral("%STATUSDOCUMENTS"), text(16));
  for (std::size_t k = 0; k < 5; ++k) {
    const QString name = u'%' + QLatin1String(rows[k].name);
    // The labels stand twice in the page: at the counts and at the bars.
    put(page, name + QStringLiteral("LABEL"), text(rows[k].label));
    // Not a redundant line: the call above has used up the first occurrence, so this one fills the
    // second.
    put(page, name + QStringLiteral("LABEL"), text(rows[k].label));
    put(page, name + QStringLiteral("VALUE"), QString::number(status.inPeriod.at(k)));
  }
  put(page, QStringLiteral("%THISMONTH"), text(1391));
  put(page, QStringLiteral("%PREVIOUSMONTH"), text(1392));
  std::array<std::int32_t, 5> previous{};
  std::int32_t largest = 0;
  for (std::size_t k = 0; k < 5; ++k) {
    // The two-month count includes the last month, so the difference is the month before it: 30 in
    // two months and 12 in the last leave 18.
    previous.at(k) = status.sinceTwoMonths.at(k) - status.sinceOneMonth.at(k);
    // One largest value over both months and all five kinds gives every bar the same scale. If it
    // is 18, a count of 18 is drawn as 50 and one of 12 as 33.
    largest = std::max({largest, status.sinceOneMonth.at(k), previous.at(k)});
  }
  const QDate& today = status.today;
  // The months are counted back from today, not from the first of the month: on 15 May this reads
  // 15 April to 15 May, and the previous one 15 March to 15 April.
  put(page, QStringLiteral("%TITLETHISMONTH"),
      QStringLiteral(" (") + shortDate(today.addMonths(-1)) + QStringLiteral(" - ") + shortDate(today) + u')');
  for (int k = 1; k <= 5; ++k) {
    // The first digit selects the month and the second the kind, so %VALUE13 is the third kind in
    // the last month and %VALUE23 the same kind in the month before.
    put(page, numbered("%VALUE1", k), bar(status.sinceOneMonth.at(k - 1), largest));
    put(page, numbered("%TITLE1", k), QString::number(status.sinceOneMonth.at(k - 1)));
  }
  put(page, QStringLiteral("%TITLEPREVIOUSMONTH"),
      QStringLiteral(" (") + shortDate(today.addMonths(-2)) + QStringLiteral(" - ") + shortDate(today.addMonths(-1)) + u')');
  for (int k = 1; k <= 5; ++k) {
    put(page, numbered("%VALUE2", k), bar(previous.at(k - 1), largest));
    put(page, numbered("%TITLE2", k), QString::number(previous.at(k - 1)));
  }
  return page;
}
