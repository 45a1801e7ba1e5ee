// The splash: picture 20 of the bitmaps above a white panel with the title and the notice.
#include "Source/Main/dialogs/frmsplash.h"

#include <QDir>
#include <QFileInfo>
#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QScreen>
#include <QVBoxLayout>
#include <memory>

#include "Source/Main/core/gfunc.h"
#include "platform/text/resources.h"

namespace {
std::unique_ptr<frmSplash> gSplash;

// Bitmap 20 of the program, or a drawn banner when the picture file is not there.
QPixmap splashPicture() {
  const QString file = QDir(text::resourceDir()).filePath(QStringLiteral("pictures/bitmaps/20.png"));
  if (QFileInfo::exists(file)) return QPixmap(file);
  QPixmap p(420, 180);
  QPainter painter(&p);
  QLinearGradient g(0, 0, 420, 180);
  g.setColorAt(0, QColor(24, 60, 110));
  g.setColorAt(1, QColor(70, 130, 190));
  painter.fillRect(p.rect(), g);
  painter.setPen(QColor(255, 255, 255, 60));
  for (int i = 0; i < 6; ++i) painter.drawEllipse(QPoint(340, 90), 30 + 22 * i, 30 + 22 * i);
  return p;
}
}  // namespace

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus) {
  setObjectName(QStringLiteral("frmSplash"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAutoFillBackground(true);
  setPalette(QPalette(Qt::black));
  // It takes no input, but keeps its colours (a disabled window would grey them).
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(2, 2, 2, 2);
  layout->setSpacing(0);
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("picSplash"));
  picture->setPixmap(splashPicture());
  layout->addWidget(picture);
  auto* panel = new QWidget(this);
  panel->setAutoFillBackground(true);
  panel->setPalette(QPalette(Qt::white));
  auto* panelLayout = new QVBoxLayout(panel);
  auto* title = new QLabel(QStringLiteral("Sorvani Rarodevidi"), panel);
  title->setObjectName(QStringLiteral("lblTitle"));
  QFont font(QStringLiteral("Tahoma"), 18, QFont::Bold);
  font.setStyleHint(QFont::SansSerif);
  title->setFont(font);
  auto* notice = new QLabel(GFUNC::gfuncGetText(127), panel);
  notice->setObjectName(QStringLiteral("lblNotice"));
  notice->setWordWrap(true);
  panelLayout->addWidget(title);
  panelLayout->addWidget(notice);
  layout->addWidget(panel);
  adjustSize();
  if (QScreen* s = QGuiApplication::primaryScreen()) move(s->geometry().center() - rect().center());
  // It stays on top of the other windows, so it watches them to step aside for a modal one.
  qApp->installEventFilter(this);
}

namespace {
bool modalWindowShown() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->isModal()) return true;
  return false;
}
}  // namespace

bool frmSplash::eventFilter(QObject* watched, QEvent* e) {
  if ((e->type() == QEvent::Show || e->type() == QEvent::Hide) && watched->isWidgetType() && watched != this) {
    auto* w = static_cast<QWidget*>(watched);
    if (w->isWindow()) {
      // Out of the way before a modal window appears; back once the last one has gone.
      if (e->type() == QEvent::Show && w->isModal()) QWidget::hide();
      else QTimer::singleShot(0, this, &frmSplash::followModalWindows);
    }
  }
  return false;
}

void frmSplash::followModalWindows() { setVisible(wanted_ && !modalWindowShown()); }

void frmSplash::load() { gSplash.reset(new frmSplash()); }
void frmSplash::show() {
  if (!gSplash) return;
  gSplash->wanted_ = true;
  gSplash->followModalWindows();
}
void frmSplash::unload() { gSplash.reset(); }
frmSplash* frmSplash::current() { return gSplash.get(); }
