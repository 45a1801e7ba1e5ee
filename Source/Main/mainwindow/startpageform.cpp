// The start page in the main window: its container with the header, the start page control and
// the frame lines, fitted to the window, and the window's commands for it.
#include <QEvent>
#include <QFrame>

#include "Source/Main/core/twips.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/mainwindow/ucstartpage.h"

using GFUNC::twipsToPixels;

namespace {

// Builds the start page's container, keeps its parts fitted to it, and shows or refreshes it for
// the window. mprocNewStartPage puts the header, the start control and three frame lines under one
// container and installs an event filter on it. The filter and mprocSetupStartPageForm both end in
// mprocResizePage, so a resize and a setup lay the page out by the same call. The parts are found
// again by object name, so a name changed in one place breaks the lookups in the others.
QFrame* frameLine(const char* name, QWidget* page) {
  auto* line = new QFrame(page);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::Box);
  line->setFrameShadow(QFrame::Plain);
  line->setForegroundRole(QPalette::Mid);
  return line;
}

// The page follows its container's size.
class StartPageFit : public QObject {
 public:
  StartPageFit(frmMain* w, QWidget* page) : QObject(page), w_(w), page_(page) {}
  bool eventFilter(QObject*, QEvent* e) override {
    // The parts are looked up at each event, so the filter keeps no pointer to them; the false
    // below lets the container handle the event as well.
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show)
      w_->mprocResizePage(page_, page_->findChild<QWidget*>(QStringLiteral("picHeaderStartPage")),
                          page_->findChild<ucStartPage*>(), page_->findChild<QFrame*>(QStringLiteral("lnHorizontalLine1")),
                          page_->findChild<QFrame*>(QStringLiteral("lnVerticalLine1")),
                          page_->findChild<QFrame*>(QStringLiteral("lnVerticalLineRight1")));
    return false;
  }

 private:
  frmMain* w_;
  QWidget* page_;
};

}  // namespace

QWidget* frmMain::mprocNewStartPage(QWidget* header, QWidget* start) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frStartPageContainer"));
  header->setParent(page);
  header->resize(100, twipsToPixels(375));
  start->setParent(page);
  for (const char* name : {"lnVerticalLine1", "lnHorizontalLine1", "lnVerticalLineRight1"}) frameLine(name, page);
  // The filter is a child of the page and is deleted with it, so page_ never dangles.
  page->installEventFilter(new StartPageFit(this, page));
  return page;
}

void frmMain::mprocSetupStartPageForm() {
  auto* page = findChild<QWidget*>(QStringLiteral("frStartPageContainer"));
  if (!page) return;
  page->show();
  const int left = twipsToPixels(40), top = twipsToPixels(30);
  auto* leftLine = page->findChild<QFrame*>(QStringLiteral("lnVerticalLine1"));
  auto* bottomLine = page->findChild<QFrame*>(QStringLiteral("lnHorizontalLine1"));
  // The height is kept but raised to at least 1 pixel, so the line is never empty when the
  // separator lines are aligned.
  leftLine->setGeometry(left, top, 1, std::max(1, leftLine->height()));
  bottomLine->move(left, bottomLine->y());
  mprocAlignSeparatorLines(bottomLine, leftLine);
  auto* header = page->findChild<QWidget*>(QStringLiteral("picHeaderStartPage"));
  header->move(left, top);
  if (auto* start = page->findChild<ucStartPage*>()) {
    start->move(header->x() + twipsToPixels(20), header->y() + header->height());
    start->show();
    mprocResizePage(page, header, start, bottomLine, leftLine,
                    page->findChild<QFrame*>(QStringLiteral("lnVerticalLineRight1")));
  }
}

void frmMain::mprocRefreshStartPage() {
  if (auto* start = findChild<ucStartPage*>()) start->mprocRefreshStartPage();
}
