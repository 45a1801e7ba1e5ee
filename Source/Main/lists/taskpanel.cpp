// The task panel's header, month calendar and month strip.
#include "Source/Main/core/twips.h"
#include "Source/Main/lists/taskpanel.h"

#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFontInfo>
#include <QHBoxLayout>
#include <QMimeData>
#include <QRegularExpression>
#include <QTableView>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "platform/com/error.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/lists/taskcards.h"
#include "Source/Main/objectwindow/frmopenobject.h"
#include "client/common/members/TOVCActivity/Application.h"
#include "client/common/members/TOVCDocument/Action.h"
#include "client/common/members/TOVCDocument/Actions.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "client/common/members/TOVCDocument/Documents.h"

namespace lists {

namespace {

using GFUNC::twipsToPixels;

QToolButton* button(const QString& name, Qt::ArrowType arrow, QWidget* parent) {
  auto* b = new QToolButton(parent);
  b->setObjectName(name);
  b->setAutoRaise(true);
  if (arrow != Qt::NoArrow) b->setArrowType(arrow);
  return b;
}

// The month's name from the start-up's table, the locale's when the table is not filled.
QString monthName(int month) {
  const auto& names = TOV::logOn().MonthNames;
  // The table is indexed by the month number itself, so December needs 13 elements; a shorter
  // table or an empty name falls through to the locale.
  if (month >= 1 && static_cast<size_t>(month) < names.size() && !names[static_cast<size_t>(month)].name.isEmpty())
    return names[static_cast<size_t>(month)].name;
  return QLocale().standaloneMonthName(month);
}

}  // namespace

QFrame* headerStrip(const QString& name, QWidget* parent) {
  auto* header = new QFrame(parent);
  header->setObjectName(name);
  header->setFixedHeight(twipsToPixels(375));
  header->setAutoFillBackground(true);
  QPalette p = header->palette();
  p.setColor(QPalette::Window, QColor(221, 231, 244));
  header->setPalette(p);
  return header;
}

QLabel* headerTitle(const QString& name, QWidget* header) {
  auto* title = new QLabel(header);
  title->setObjectName(name);
  QFont f = title->font();
  f.setBold(true);
  f.setPointSize(12);
  title->setFont(f);
  return title;
}

TaskPanel::TaskPanel(QWidget* parent) : QFrame(parent) {
  setObjectName(QStringLiteral("frTaskPanel"));
  setFrameShape(QFrame::StyledPanel);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->setSpacing(0);

  QFrame* header = headerStrip(QStringLiteral("picTasksHeader"), this);
  auto* hl = new QHBoxLayout(header);
  hl->setContentsMargins(twipsToPixels(400), 0, twipsToPixels(100), 0);
  title_ = headerTitle(QStringLiteral("lblTasksTitle"), header);
  imgToday_ = button(QStringLiteral("imgToday"), Qt::NoArrow, header);
  imgToday_->setIcon(QIcon(IconStore::instance().pictureOrBuiltIn(153, true)));
  hl->addWidget(title_, 1);
  hl->addWidget(imgToday_);
  column->addWidget(header);
  column->addSpacing(twipsToPixels(420 - 375));

  // The strip lies where the month view's own title would be: that title is hidden.
  frDateSelectorPanel_ = new QFrame(this);
  frDateSelectorPanel_->setObjectName(QStringLiteral("frDateSelectorPanel"));
  frDateSelectorPanel_->setFixedHeight(twipsToPixels(460));
  auto* sl = new QHBoxLayout(frDateSelectorPanel_);
  sl->setContentsMargins(twipsToPixels(200), 0, twipsToPixels(200), 0);
  imgPreviousMonth_ = button(QStringLiteral("imgPreviousMonth"), Qt::LeftArrow, frDateSelectorPanel_);
  imgNextMonth_ = button(QStringLiteral("imgNextMonth"), Qt::RightArrow, frDateSelectorPanel_);
  lblMonth_ = new QLabel(frDateSelectorPanel_);
  lblMonth_->setObjectName(QStringLiteral("lblMonth"));
  lblMonth_->setAlignment(Qt::AlignCenter);
  QFont mf = lblMonth_->font();
  mf.setBold(true);
  lblMonth_->setFont(mf);
  sl->addWidget(imgPreviousMonth_);
  sl->addWidget(lblMonth_, 1);
  sl->addWidget(imgNextMonth_);
  column->addWidget(frDateSelectorPanel_);

  mvTasks_ = new QCalendarWidget(this);
  mvTasks_->setObjectName(QStringLiteral("mvTasks"));
  mvTasks_->setNavigationBarVisible(false);
  mvTasks_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  mvTasks_->setGridVisible(false);
  // The days' short names are read whole in every language ("man." too): a size smaller.
  if (const qreal size = QFontInfo(mvTasks_->font()).pointSizeF(); size > 0) {
    // The size comes from QFontInfo because a font set in pixels has no point size of its own. The
    // format is copied so that its other properties stay; a size of 10 becomes 8.5.
    QTextCharFormat days = mvTasks_->headerTextFormat();
    days.setFontPointSize(size * 0.85);
    mvTasks_->setHeaderTextFormat(days);
  }
  // The month view gets what is left of 2500 twips after the header with its gap (420) and the
  // strip (460), so 1620; changing either height means changing this sum.
  mvTasks_->setFixedHeight(twipsToPixels(2500 - 420 - 460));
  column->addWidget(mvTasks_);
  column->addSpacing(twipsToPixels(100));

  ucTaskPanel_ = new ucTasks(this);
  column->addWidget(ucTaskPanel_, 1);
  setFixedWidth(twipsToPixels(3450));

  connect(imgToday_, &QToolButton::clicked, this, &TaskPanel::mprocShowToday);
  connect(imgNextMonth_, &QToolButton::clicked, this, [this] { stepMonth(true); });
  connect(imgPreviousMonth_, &QToolButton::clicked, this, [this] { stepMonth(false); });
  // Page changes made by the panel itself pass here too, since stepping_ guards just the
  // selection; the bold days therefore follow each new page.
  connect(mvTasks_, &QCalendarWidget::currentPageChanged, this, [this] { mprocMarkActivityDays(); });
  dayArea()->setAcceptDrops(true);
  // Drags reach the viewport of the inner table and not the calendar, so both the drop flag and
  // the filter go on the widget that dayArea returns.
  dayArea()->installEventFilter(this);
  connect(mvTasks_, &QCalendarWidget::clicked, this, [this](QDate d) { mvTasks_->setSelectedDate(d); });
  connect(mvTasks_, &QCalendarWidget::selectionChanged, this, [this] {
    // Changes made by the panel itself are followed by their own day.
    if (!stepping_) mprocSelectDate(mvTasks_->selectedDate());
  });
  // This comes last because it uses the finished widgets and sets month_ and remembered_, from
  // which the handlers above work. Its dayChosen is sent before an owner can connect, so an owner
  // gets no signal for this first day.
  mprocShowToday();
}

void TaskPanel::setCaptions(const QString& title, const QString& todayTip) {
  title_->setText(title);
  imgToday_->setToolTip(todayTip);
}

void TaskPanel::showCaption() { lblMonth_->setText(monthName(month_)); }

void TaskPanel::mprocShowToday() {
  const QDate today = QDate::currentDate();
  // setSelectedDate emits selectionChanged at once, and without stepping_ the handler would run
  // mprocSelectDate against the old remembered day and step the month. As remembered_ is today by
  // the time of the last call, that call finds no month difference and just emits dayChosen.
  stepping_ = true;
  mvTasks_->setSelectedDate(today);
  mvTasks_->setCurrentPage(today.year(), today.month());
  stepping_ = false;
  month_ = today.month();
  remembered_ = today;
  showCaption();
  mprocSelectDate(today);
}

void TaskPanel::mprocShowDate(const QDate& d) {
  stepping_ = true;
  mvTasks_->setSelectedDate(d);
  mvTasks_->setCurrentPage(d.year(), d.month());
  stepping_ = false;
  month_ = d.month();
  remembered_ = d;
  showCaption();
  // The bold goes on after the page is set, because a page change runs mprocMarkActivityDays,
  // which first clears the bold days. If the page was already shown no marking runs, and this step
  // alone makes the day bold.
  QTextCharFormat bold = mvTasks_->dateTextFormat(d);
  bold.setFontWeight(QFont::Bold);
  mvTasks_->setDateTextFormat(d, bold);
  mprocSelectDate(d);
}

// The calendar steps one month at most, whatever the distance from the remembered day.
void TaskPanel::mprocSelectDate(const QDate& d) {
  // Counting a year as 12 months keeps the sign right over a year's end: from December to January
  // of the next year it is 12 + 1 - 12 = 1, a step forward.
  const int months = (d.year() - remembered_.year()) * 12 + d.month() - remembered_.month();
  if (months != 0) {
    mprocChangeMonth(months > 0);
    // The step moved the remembered day; the day chosen stays the one selected.
    stepping_ = true;
    mvTasks_->setSelectedDate(d);
    mvTasks_->setCurrentPage(d.year(), d.month());
    stepping_ = false;
  }
  emit dayChosen(d);
  remembered_ = d;
}

// month_ wraps by hand: 12 goes to 13 and so to 1, and 1 goes to 0 and so to 12. The page takes
// its year from the target, so December forward shows January of the next year; this needs month_
// to be the month of remembered_ on entry. No dayChosen is sent here: the callers do that and set
// remembered_ themselves.
void TaskPanel::mprocChangeMonth(bool forward) {
  const int step = forward ? 1 : -1;
  month_ += step;
  if (month_ == 13) month_ = 1;
  if (month_ == 0) month_ = 12;
  showCaption();
  // The remembered day moved by one month; addMonths keeps it within the shorter month.
  const QDate target = remembered_.addMonths(step);
  stepping_ = true;
  mvTasks_->setCurrentPage(target.year(), month_);
  mvTasks_->setSelectedDate(target);
  stepping_ = false;
}

void TaskPanel::stepMonth(bool forward) {
  mprocChangeMonth(forward);
  emit dayChosen(mvTasks_->selectedDate());
  // The shortened day is the one remembered: from the 31st of January a step gives the last day of
  // February, and the next step gives that same day number in March, not the 31st.
  remembered_ = mvTasks_->selectedDate();
}

// dayAt and the bold marks count from this day, so it has to match the calendar's own first cell.
// With weeks from Monday, a month starting on Wednesday gives (3 - 1 + 7) % 7 = 2 days before the
// 1st; one starting on Monday gives 0 and so 7. Adding 7 keeps the sum from going negative when
// weeks start on Sunday, which Qt numbers 7.
QDate TaskPanel::firstShownDay() const {
  const QDate first(mvTasks_->yearShown(), mvTasks_->monthShown(), 1);
  // A month that begins on the first day of the week still shows a week of the month before.
  int before = (first.dayOfWeek() - mvTasks_->firstDayOfWeek() + 7) % 7;
  if (before < 1) before += 7;
  return first.addDays(-before);
}

bool TaskPanel::isBold(const QDate& d) const { return mvTasks_->dateTextFormat(d).fontWeight() == QFont::Bold; }

void TaskPanel::markBold(const std::vector<std::int32_t>& offsets, const QDate& first) {
  for (std::int32_t offset : offsets) {
    // The range asked for ends one day after the last day shown.
    if (offset < 0 || offset >= kShownDays) continue;
    const QDate d = first.addDays(offset);
    QTextCharFormat f = mvTasks_->dateTextFormat(d);
    f.setFontWeight(QFont::Bold);
    mvTasks_->setDateTextFormat(d, f);
  }
}

// Without a log-in nothing is touched. Otherwise the old bold is cleared before the query, so a
// failing query leaves the page plain and not with outdated marks.
void TaskPanel::mprocMarkActivityDays() {
  if (!TOV::logOn().LoggedOn) return;
  namespace A = members::TOVCActivity::Application;
  const QDate first = firstShownDay();
  // Marked again from what the database holds now: a day without activities any more is plain.
  for (int i = 0; i < kShownDays; ++i) {
    const QDate d = first.addDays(i);
    QTextCharFormat f = mvTasks_->dateTextFormat(d);
    if (f.fontWeight() != QFont::Bold) continue;
    f.setFontWeight(QFont::Normal);
    mvTasks_->setDateTextFormat(d, f);
  }
  try {
    const TOV::Obj activity = mofuncActivityApplication();
    const QVariant days = activity.call(A::GetMonthActivities,
                                        {QDateTime(first, QTime(0, 0)), QDateTime(first.addDays(kShownDays), QTime(0, 0))});
    const auto offsets = days.value<std::vector<std::int32_t>>();
    // An empty list or a negative first number means no marks; negatives further on are skipped by
    // markBold.
    if (offsets.empty() || offsets.front() < 0) return;
    markBold(offsets, first);
  } catch (const com::Error& e) {
    // The calendar stays usable without its bold days.
    GFUNC::gprocLogUnlessMissing(QStringLiteral("mvTasks_GetDayBold"), e);
  }
}

QWidget* TaskPanel::dayArea() const {
  auto* view = mvTasks_->findChild<QTableView*>();
  return view ? view->viewport() : mvTasks_;
}

QDate TaskPanel::dayAt(const QPoint& viewportPos) const {
  auto* view = mvTasks_->findChild<QTableView*>();
  if (!view) return {};
  const QModelIndex cell = view->indexAt(viewportPos);
  // The first row of the view holds the week days' names.
  const int headerRows = mvTasks_->horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
  if (!cell.isValid() || cell.row() < headerRows) return {};
  // Columns count as days because the week-number header is turned off in the constructor. With
  // the names in row 0, row 3 and column 2 give (3 - 1) * 7 + 2 = 16 days after the first one
  // shown. Days of the neighbouring months give an invalid date, so eventFilter refuses a drop on
  // them.
  const QDate d = firstShownDay().addDays((cell.row() - headerRows) * 7 + cell.column());
  return d.month() == mvTasks_->monthShown() ? d : QDate();
}

std::int32_t TaskPanel::draggedDocument(const QString& text) {
  // Nine digits at most keep the number within 32 bits. Object123 gives 123, while Object123x
  // gives 0, which eventFilter takes as no document.
  static const QRegularExpression kDrag(QStringLiteral("^Object([0-9]{1,9})$"));
  const QRegularExpressionMatch m = kDrag.match(text);
  return m.hasMatch() ? m.captured(1).toInt() : 0;
}

bool TaskPanel::eventFilter(QObject* watched, QEvent* e) {
  if (watched != dayArea()) return QFrame::eventFilter(watched, e);
  if (e->type() == QEvent::DragEnter || e->type() == QEvent::DragMove) {
    // QDragEnterEvent derives from QDragMoveEvent, so one cast serves both. The event is answered
    // here and true is returned, which keeps the table's own handling out.
    auto* drag = static_cast<QDragMoveEvent*>(e);
    const QMimeData* data = drag->mimeData();
    const bool ok = !data->hasUrls() && draggedDocument(data->text()) > 0 &&
                    dayAt(drag->position().toPoint()).isValid();
    if (ok) {
      drag->setDropAction(Qt::CopyAction);
      drag->accept();
    } else {
      drag->ignore();
    }
    return true;
  }
  if (e->type() == QEvent::Drop) {
    auto* drop = static_cast<QDropEvent*>(e);
    const QMimeData* data = drop->mimeData();
    const QDate day = dayAt(drop->position().toPoint());
    const std::int32_t document = data->hasUrls() ? 0 : draggedDocument(data->text());
    if (document > 0 && day.isValid()) {
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      // The drop is answered before this call, so a refusal inside it shows as a message and not
      // as a refused drop.
      mprocDropDocument(document, day);
    } else {
      drop->ignore();
    }
    return true;
  }
  return QFrame::eventFilter(watched, e);
}

bool TaskPanel::mprocDropDocument(std::int32_t document, const QDate& day) {
  namespace Docs = members::TOVCDocument::Documents;
  namespace Doc = members::TOVCDocument::Document;
  namespace Acts = members::TOVCDocument::Actions;
  namespace Act = members::TOVCDocument::Action;
  // Declared outside the lambda because the steps after it need the action. Each early return
  // inside leaves it empty, which the check behind the lambda turns into false.
  TOV::Obj action;
  const bool made = GFUNC::gfuncRunCommand(QStringLiteral("mvTasks_OLEDragDrop"), [&] {
    // The document is the one the drag names, whatever row the list has selected.
    const TOV::Obj documents = TOV::Obj::create(QLatin1String(Docs::kProgId));
    const TOV::Obj found = documents.owned(documents.call(Docs::FindObject, {document}));
    if (found.isNothing()) return;
    // Adding an action is adding to the document: below that level the drop is refused.
    if (GPROC::gfuncUserPermission(17, com::longOf(found.get(Doc::Folder))) < 2) {
      GFUNC::gfuncMessageBox(GFUNC::gfuncGetText(4450), GFUNC::Ok, {}, GFUNC::Information);
      return;
    }
    const TOV::Obj actions = found.owned(found.get(Doc::Actions));
    if (actions.isNothing()) return;
    actions.call(Acts::View);
    action = actions.owned(actions.call(Acts::Add, {document}));
    if (action.isNothing()) return;
    action.put(Act::ActionDate, QDateTime(day, QTime(0, 0)));
    // The reminder falls on the day before: an action on the 10th reminds on the 9th.
    action.put(Act::RemindDate, QDateTime(day.addDays(-1), QTime(0, 0)));
  });
  if (!made || action.isNothing()) return false;
  GPROC::gprocOpenObject(action, {}, window());
  // Saved, changed or cancelled: the calendar shows the day the action has now.
  const QDate shown = com::toDate(action.get(Act::ActionDate)).date();
  // An action left without a date falls back to the day of the drop. The true returned after this
  // says that the action was made and opened, not that it was saved.
  mprocShowDate(shown.isValid() ? shown : day);
  return true;
}

}  // namespace lists
