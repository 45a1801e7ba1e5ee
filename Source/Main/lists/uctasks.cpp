// The task panel's card list, drawn in one paint of the control.
#include "Source/Main/lists/uctasks.h"

#include <QDir>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "Source/Main/core/errorguard.h"
#include "platform/com/error.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/objectwindow/jxeurl.h"
#include "Source/Main/core/twips.h"
#include "platform/text/resources.h"

namespace lists {

namespace {

using GFUNC::twipsToPixels;

// Places on a card, in pixels from its top left corner.
constexpr int kTextX = twipsToPixels(50);
constexpr int kLineY[] = {twipsToPixels(50), twipsToPixels(270), twipsToPixels(490)};
constexpr int kIconSize = twipsToPixels(240);
constexpr int kTypeIconTop = twipsToPixels(30);
// Measured from the card's right edge, so the icon moves with the card's width; fittedLines takes
// the same distance off the title's room to keep the text clear of it.
constexpr int kTypeIconFromRight = twipsToPixels(260);
constexpr int kRecurrenceTop = twipsToPixels(490);
constexpr int kRecurrenceFromRight = twipsToPixels(240);
constexpr int kCardHeight = twipsToPixels(750);
constexpr int kCardGap = twipsToPixels(60);

struct Kind {
  const char* background;
  int icon;
};
// By TaskType; another kind keeps the default card picture and has no icon.
constexpr Kind kKinds[] = {{"birthdaybackground.jpg", 154},
                           {"actionbackground.jpg", 155},
                           {"documentvalidbackground.jpg", 156},
                           {"workanniversarybackground.jpg", 2}};
constexpr int kRecurrenceIcon = 159;

QString resourceFile(const QString& name) {
  // The installation's own resource folder goes first; text::resourceDir serves when that path is
  // empty.
  const QString folder = TOV::installation().ResourcesPath.isEmpty() ? text::resourceDir() : TOV::installation().ResourcesPath;
  return QDir(folder).filePath(name);
}

const Kind* kindOf(const Task& t) {
  // The bound 4 is the length of kKinds and has to grow with it. Kind 3 gives the last entry; 4 or
  // -1 gives null, which drawCard takes as the default picture without an icon.
  return t.TaskType >= 0 && t.TaskType < 4 ? &kKinds[t.TaskType] : nullptr;
}

// Half to the even number, as the card's width and left edge are rounded.
int roundEven(double v) { return static_cast<int>(std::nearbyint(v)); }

QLabel* label(const QString& name, QWidget* parent) {
  auto* l = new QLabel(parent);
  l->setObjectName(name);
  l->setAlignment(Qt::AlignCenter);
  // Without the fill, the Window colour that mprocShowContent puts in the label's palette would
  // not be painted.
  l->setAutoFillBackground(true);
  return l;
}

}  // namespace

ucTasks::ucTasks(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("ucTaskPanel"));
  lblTitle_ = label(QStringLiteral("lblTitle"), this);
  lblTitle_->resize(twipsToPixels(2205), twipsToPixels(285));
  QFont f(QStringLiteral("Arial"));
  f.setPointSizeF(8.25);
  f.setBold(true);
  lblTitle_->setFont(f);
  QPalette tp = lblTitle_->palette();
  tp.setColor(QPalette::WindowText, QColor(0x40, 0x40, 0x40));
  lblTitle_->setPalette(tp);
  lblNoActivities_ = label(QStringLiteral("lblNoActivities"), this);
  // Of this geometry the top edge is what lasts: placeContent recomputes the width, height and
  // left edge but reuses y().
  lblNoActivities_->setGeometry(twipsToPixels(80), twipsToPixels(960), twipsToPixels(2205), twipsToPixels(255));
  lblNoActivities_->setText(GFUNC::gfuncGetText(1420));
  lblNoActivities_->setWordWrap(true);
  lblNoActivities_->hide();
  lblTitle_->hide();
}

// Adds to the pending list alone; no card exists for the task until mprocShowContent copies the
// list into cards_.
void ucTasks::AddTask(const Task& task) { tasks_.push_back(task); }

void ucTasks::ClearTasks() {
  tasks_.clear();
  cards_.clear();
  update();
}

// Ignores an index without a card. The colour and width live in the card, so the next
// mprocShowContent, which rebuilds the cards, puts the default border back.
void ucTasks::ChangeBorderColor(int index, const QColor& colour, int width) {
  if (index < 0 || index >= cardCount()) return;
  cards_[static_cast<size_t>(index)].border = colour;
  cards_[static_cast<size_t>(index)].borderWidth = width;
  update();
}

// Turns the title and tasks gathered so far into what is painted, so setTitle and AddTask belong
// before it. Cards are rebuilt from copies, which also drops a marked border.
void ucTasks::mprocShowContent() {
  const QColor panel = palette().color(QPalette::Window);
  for (QLabel* l : {lblTitle_, lblNoActivities_}) {
    QPalette p = l->palette();
    p.setColor(QPalette::Window, panel);
    l->setPalette(p);
  }
  lblTitle_->setText(title_);
  lblTitle_->show();
  lblNoActivities_->setVisible(tasks_.empty());
  cards_.clear();
  // The rectangle stays empty until placeContent, called next, gives the card its place.
  for (const Task& t : tasks_) cards_.push_back({t, QRect(), kBorder, 1});
  placeContent();
}

// The labels centred, the cards stacked under the title at 0.95 of the control's width.
void ucTasks::placeContent() {
  lblTitle_->move((width() - lblTitle_->width()) / 2, 0);
  // A longer text (another language's) widens the label up to the panel's width, then wraps.
  const int wanted = std::max(twipsToPixels(2205), lblNoActivities_->fontMetrics().horizontalAdvance(lblNoActivities_->text()) + 8);
  // At least one pixel, so that heightForWidth gets a positive width even while the control has
  // none.
  const int shown = std::max(1, std::min(wanted, width()));
  lblNoActivities_->resize(shown, std::max(twipsToPixels(255), lblNoActivities_->heightForWidth(shown)));
  lblNoActivities_->move((width() - lblNoActivities_->width()) / 2, lblNoActivities_->y());
  int y = lblTitle_->height();
  // At a width of 150 the product 142.5 rounds to the even 142, and the left edge becomes (150 -
  // 142) / 2 = 4.
  const int w = roundEven(0.95 * width());
  const int left = roundEven((width() - w) / 2.0);
  for (Card& c : cards_) {
    c.rect = QRect(left, y, w, kCardHeight);
    y += kCardHeight + kCardGap;
  }
  update();
}

// The window lays the control out after the first cards were shown: they follow its width.
void ucTasks::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  placeContent();
}

// Used both for measuring in fitted and for painting in drawCard; different fonts there would make
// the cut text miss its room.
QFont ucTasks::lineFont(bool bold) const {
  QFont f(QStringLiteral("Arial"));
  f.setPointSize(8);
  f.setBold(bold);
  return f;
}

// The text cut from its end, character by character, until it fits the room; no ellipsis.
QString ucTasks::fitted(const QString& text, bool bold, int room) const {
  const QFontMetrics m(lineFont(bold));
  QString s = text;
  while (!s.isEmpty() && m.horizontalAdvance(s) > room) s.chop(1);
  return s;
}

// The index is not checked here, so it must lie between 0 and cardCount() - 1; cardToolTip expects
// the same.
QStringList ucTasks::fittedLines(int i) const { return fittedLines(cards_[static_cast<size_t>(i)]); }

QStringList ucTasks::fittedLines(const Card& c) const {
  const int w = c.rect.width();
  // The list order matches kLineY, and the first line is the bold one in drawCard too. The third
  // line leaves the recurrence icon's room free even for a task that does not recur.
  return {fitted(c.task.Title, true, w - kTypeIconFromRight - kTextX), fitted(c.task.Text1, false, w - kTextX),
          fitted(c.task.Text2, false, w - kRecurrenceFromRight - kTextX)};
}

QString ucTasks::cardToolTip(int i) const {
  const Task& t = cards_[static_cast<size_t>(i)].task;
  return t.ToolTipTitle + QStringLiteral("\r\n") + t.ToolTipText + QStringLiteral("\r\n\r\n") + GFUNC::gfuncGetText(1425);
}

// Gives -1 for the title, the side margins and the gaps between cards; the gap also keeps two
// cards from claiming the same point.
int ucTasks::cardAt(const QPoint& p) const {
  for (int i = 0; i < cardCount(); ++i)
    if (cards_[static_cast<size_t>(i)].rect.contains(p)) return i;
  return -1;
}

void ucTasks::drawCard(QPainter& p, const Card& c) const {
  const Kind* kind = kindOf(c.task);
  QPixmap background(resourceFile(kind ? QLatin1String(kind->background) : QStringLiteral("taskbackground2005.jpg")));
  // A picture that cannot be loaded leaves the pixmap null, and the card gets a plain base colour
  // instead.
  if (background.isNull()) p.fillRect(c.rect, palette().color(QPalette::Base));
  else p.drawPixmap(c.rect, background);
  p.save();
  // From here on coordinates count from the card's corner; the restore at the end brings back the
  // control's own for the next card.
  p.translate(c.rect.topLeft());
  const int w = c.rect.width();
  if (kind) p.drawPixmap(QRect(w - kTypeIconFromRight, kTypeIconTop, kIconSize, kIconSize), IconStore::instance().pictureOrBuiltIn(kind->icon, true));
  if (c.task.Recurring)
    p.drawPixmap(QRect(w - kRecurrenceFromRight, kRecurrenceTop, kIconSize, kIconSize),
                 IconStore::instance().pictureOrBuiltIn(kRecurrenceIcon, true));
  p.setPen(palette().color(QPalette::WindowText));
  const QStringList lines = fittedLines(c);
  for (int k = 0; k < 3; ++k) {
    p.setFont(lineFont(k == 0));
    // drawText takes the baseline, so the ascent is added to the line's top.
    p.drawText(QPoint(kTextX, kLineY[k] + QFontMetrics(p.font()).ascent()), lines[k]);
  }
  QPen pen(c.border);
  pen.setWidth(c.borderWidth);
  p.setPen(pen);
  p.setBrush(Qt::NoBrush);
  // An outlined rectangle reaches one pixel beyond its given width and height, hence the minus one
  // to stay inside the card.
  p.drawRect(QRect(0, 0, w - 1, c.rect.height() - 1));
  p.restore();
}

void ucTasks::paintEvent(QPaintEvent*) {
  QPainter p(this);
  for (const Card& c : cards_) drawCard(p, c);
}

void ucTasks::mousePressEvent(QMouseEvent* e) {
  const int k = cardAt(e->position().toPoint());
  if (k < 0) return QWidget::mousePressEvent(e);
  // One pass marks the clicked card and resets the others, before the signal, so a slot already
  // finds the new borders. A press beside the cards leaves the mark as it is.
  for (int i = 0; i < cardCount(); ++i) ChangeBorderColor(i, i == k ? kMarked : kBorder, 1);
  emit cardClicked(k);
}

void ucTasks::mouseDoubleClickEvent(QMouseEvent* e) {
  const int k = cardAt(e->position().toPoint());
  if (k < 0) return QWidget::mouseDoubleClickEvent(e);
  // A link that does not read opens nothing, as a link to an object no longer found.
  try {
    // The press that begins a double-click has already marked the card. Failures of type
    // com::Error, from reading the address or opening the object, end in the log helper below.
    TOV::JXEURL link;
    link.setAddress(cards_[static_cast<size_t>(k)].task.Link);
    link.OpenObject();
  } catch (const com::Error& error) {
    GFUNC::gprocLogUnlessMissing(QStringLiteral("ucTasks"), error);
  }
}

bool ucTasks::event(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(e);
    const int k = cardAt(help->pos());
    // The card's rectangle goes along so that Qt hides the tooltip once the pointer leaves that
    // card.
    if (k >= 0) QToolTip::showText(help->globalPos(), cardToolTip(k), this, cardRect(k));
    else QToolTip::hideText();
    return true;
  }
  return QWidget::event(e);
}

}  // namespace lists
