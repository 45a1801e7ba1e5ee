// The balloon tip pop-up and the registry of tips by control.
#include "Source/Main/commandbar/tooltip.h"

#include <QApplication>
#include <QCursor>
#include <QEvent>
#include <QGridLayout>
#include <QStyle>

// Two single-shot timers run the tip in turn: the end of delay_ calls popUp, which starts
// visible_, whose end hides the pop-up. The widget is only hidden, not deleted, so a later Enter
// on the parent can show it again.
ToolTip::ToolTip() {
  delay_.setSingleShot(true);
  visible_.setSingleShot(true);
  connect(&delay_, &QTimer::timeout, this, &ToolTip::popUp);
  connect(&visible_, &QTimer::timeout, this, [this] {
    if (popup_) popup_->hide();
  });
}

// The pop-up is created without a Qt parent, so no other widget deletes it.
ToolTip::~ToolTip() { Destroy(); }

void ToolTip::setTitle(const QString& title) {
  title_ = QString(title).remove(u'&');
  if (popup_ && icon_ != None && !title_.isEmpty()) refresh();
}

void ToolTip::setTipText(const QString& text) {
  text_ = text;
  if (popup_) refresh();
}

void ToolTip::setIcon(int kind) {
  icon_ = kind;
  if (popup_ && icon_ != None && !title_.isEmpty()) refresh();
}

void ToolTip::setForeColor(const QColor& c) {
  fore_ = c;
  if (popup_) refresh();
}

void ToolTip::setBackColor(const QColor& c) {
  back_ = c;
  if (popup_) refresh();
}

void ToolTip::CreateByText(QWidget* parent, const QString& text, const QString& title) {
  text_ = text;
  // A null title, the default argument, keeps the title set before; an empty but non-null one
  // clears it.
  if (!title.isNull()) title_ = title;
  Create(parent);
}

void ToolTip::Create(QWidget* parent) {
  if (!parent) parent = QApplication::widgetAt(QCursor::pos());
  // Must run while parent_ is still the old control, or that control would keep this event filter.
  Destroy();
  parent_ = parent;
  auto* popup = new QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint);
  popup->setObjectName(QStringLiteral("balloonTip"));
  auto* grid = new QGridLayout(popup);
  auto* icon = new QLabel(popup);
  icon->setObjectName(QStringLiteral("icon"));
  auto* title = new QLabel(popup);
  title->setObjectName(QStringLiteral("title"));
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  auto* text = new QLabel(popup);
  text->setObjectName(QStringLiteral("text"));
  text->setTextFormat(Qt::PlainText);
  text->setWordWrap(true);
  grid->addWidget(icon, 0, 0);
  grid->addWidget(title, 0, 1);
  grid->addWidget(text, 1, 0, 1, 2);
  popup_ = popup;
  refresh();
  if (parent_) parent_->installEventFilter(this);
}

void ToolTip::refresh() {
  if (!popup_) return;
  auto* icon = popup_->findChild<QLabel*>(QStringLiteral("icon"));
  auto* title = popup_->findChild<QLabel*>(QStringLiteral("title"));
  auto* text = popup_->findChild<QLabel*>(QStringLiteral("text"));
  static const QStyle::StandardPixmap pictures[] = {QStyle::SP_MessageBoxInformation, QStyle::SP_MessageBoxWarning,
                                                    QStyle::SP_MessageBoxCritical};
  // The range check also guards the index below: kinds 1 to 3 map to pictures 0 to 2, and None
  // only hides the label.
  icon->setVisible(icon_ >= Information && icon_ <= Error);
  // isVisible would be false here while the pop-up itself is hidden; isVisibleTo tells whether the
  // icon would show along with it.
  if (icon->isVisibleTo(popup_)) icon->setPixmap(QApplication::style()->standardIcon(pictures[icon_ - 1]).pixmap(16));
  title->setText(title_);
  title->setVisible(!title_.isEmpty());
  text->setText(text_);
  QPalette p = popup_->palette();
  // An unset colour and plain black both fall back to the application's tool tip palette.
  p.setColor(QPalette::Window, back_.isValid() && back_ != Qt::black ? back_ : QApplication::palette().color(QPalette::ToolTipBase));
  p.setColor(QPalette::WindowText, fore_.isValid() && fore_ != Qt::black ? fore_ : QApplication::palette().color(QPalette::ToolTipText));
  popup_->setPalette(p);
  popup_->setAutoFillBackground(true);
  popup_->adjustSize();
}

void ToolTip::popUp() {
  if (!popup_) return;
  QPoint at = QCursor::pos() + QPoint(0, 20);
  // Centred under the parent's bottom edge: a parent 200 wide and a pop-up 120 wide give x = 40; a
  // pop-up 260 wide gives -30 and overhangs both sides equally.
  if (Centered && parent_) at = parent_->mapToGlobal(QPoint((parent_->width() - popup_->width()) / 2, parent_->height()));
  popup_->move(at);
  popup_->show();
  visible_.start(VisibleTime);
}

// Can be called repeatedly: the QPointer turns null after the delete. Texts, colours and parent_
// stay, so parentWidget still answers afterwards.
void ToolTip::Destroy() {
  delay_.stop();
  visible_.stop();
  if (parent_) parent_->removeEventFilter(this);
  delete popup_.data();
}

bool ToolTip::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parent_) {
    if (event->type() == QEvent::Enter) delay_.start(DelayTime);
    if (event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress) {
      delay_.stop();
      if (popup_) popup_->hide();
    }
  }
  // The events are only observed; returning true would keep them from the control.
  return false;
}

namespace GPROC {

namespace {
// One name for all tips, so tools with the same object name count as the same tool.
QString lastToolName;
}  // namespace

ToolTipList& ToolTips() {
  // Starts with one null entry, so Count is 1 at first and the first tip added becomes entry 2.
  static ToolTipList tips;
  return tips;
}

std::unique_ptr<ToolTip> gfuncNewBalloonToolTip(int icon) {
  auto tip = std::make_unique<ToolTip>();
  tip->Style = 1;
  tip->setIcon(icon);
  return tip;
}

ToolTip* gfuncRegisteredToolTip(QWidget* control) {
  // A tip whose control was destroyed has a null parent and would otherwise match a null control.
  if (!control) return nullptr;
  for (int i = 1; i <= ToolTips().Count(); ++i)
    if (ToolTip* tip = ToolTips().Item(i); tip && tip->parentWidget() == control) return tip;
  return nullptr;
}

void gprocRegisterToolTip(std::unique_ptr<ToolTip> tip, QWidget* window, const QString& text, const QString& title) {
  bool matched = false;
  // A tip whose control is gone matches no window.
  for (int i = 1; window && i <= ToolTips().Count(); ++i) {
    ToolTip* kept = ToolTips().Item(i);
    if (!kept || kept->parentWidget() != window) continue;
    kept->setTipText(text);
    kept->setTitle(title);
    matched = true;
  }
  // With a null window the loop is skipped and the tip is always added.
  if (!matched) ToolTips().Add(std::move(tip));
}

void gprocAddToolTip(QWidget* control, const QString& title, const QString& text, int icon) {
  auto tip = gfuncNewBalloonToolTip(icon);
  // Before Create there is no pop-up, so the setters only store their values and Create fills the
  // labels once.
  tip->setTipText(text);
  tip->setTitle(title);
  tip->Create(control);
  gprocRegisterToolTip(std::move(tip), control, text, title);
}

void gprocShowToolToolTip(QAction* tool, ToolTip* tip) {
  if (!tip || !tool) return;
  if (tool->objectName() == lastToolName) return;
  if (!tool->property("subBand").toString().isEmpty()) return;
  // Set after the menu check, so moving from a tool to a menu opener and back does not show the
  // tool's tip again.
  lastToolName = tool->objectName();
  QString text = tool->statusTip();
  if (!tool->shortcut().isEmpty()) text += QStringLiteral(" (") + tool->shortcut().toString(QKeySequence::NativeText) + u')';
  tip->setTipText(text);
  tip->setTitle(tool->property("caption").toString());
  tip->Create(nullptr);
  // The mouse is already over the widget that Create picked, so no Enter event may follow to start
  // the delay.
  tip->schedule();
}

}  // namespace GPROC
