// The task panel's header, month calendar and month strip.
#include "Source/Main/core/twips.h"
#include "Source/Main/lists/taskpanel.h"

#include <QHBoxLayout>
#include <QTextCharFormat>
#include <QVBoxLayout>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"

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
  const auto& names = TOV::G.MonthNames;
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
  mvTasks_->setFixedHeight(twipsToPixels(2500 - 420 - 460));
  column->addWidget(mvTasks_);
  column->addSpacing(twipsToPixels(100));

  ucTaskPanel_ = new QWidget(this);
  ucTaskPanel_->setObjectName(QStringLiteral("ucTaskPanel"));
  column->addWidget(ucTaskPanel_, 1);
  setFixedWidth(twipsToPixels(3450));

  connect(imgToday_, &QToolButton::clicked, this, &TaskPanel::mprocShowToday);
  connect(imgNextMonth_, &QToolButton::clicked, this, [this] { stepMonth(true); });
  connect(imgPreviousMonth_, &QToolButton::clicked, this, [this] { stepMonth(false); });
  connect(mvTasks_, &QCalendarWidget::clicked, this, [this](QDate d) { mvTasks_->setSelectedDate(d); });
  connect(mvTasks_, &QCalendarWidget::selectionChanged, this, [this] {
    // Changes made by the panel itself are followed by their own day.
    if (!stepping_) mprocSelectDate(mvTasks_->selectedDate());
  });
  mprocShowToday();
}

void TaskPanel::setCaptions(const QString& title, const QString& todayTip) {
  title_->setText(title);
  imgToday_->setToolTip(todayTip);
}

void TaskPanel::showCaption() { lblMonth_->setText(monthName(month_)); }

void TaskPanel::mprocShowToday() { mprocShowDate(QDate::currentDate()); }

void TaskPanel::mprocShowDate(const QDate& d) {
  stepping_ = true;
  mvTasks_->setSelectedDate(d);
  mvTasks_->setCurrentPage(d.year(), d.month());
  stepping_ = false;
  month_ = d.month();
  remembered_ = d;
  showCaption();
  QTextCharFormat bold = mvTasks_->dateTextFormat(d);
  bold.setFontWeight(QFont::Bold);
  mvTasks_->setDateTextFormat(d, bold);
  mprocSelectDate(d);
}

// The calendar steps one month at most, whatever the distance from the remembered day.
void TaskPanel::mprocSelectDate(const QDate& d) {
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
  remembered_ = mvTasks_->selectedDate();
}

}  // namespace lists
