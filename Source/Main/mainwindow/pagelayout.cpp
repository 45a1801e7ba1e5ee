// The frame of the settings and start pages: a header across the top, the content below it and
// three thin lines (left, bottom, right) fitted to the page on every resize.
#include <QEvent>
#include <QFrame>
#include <QWidget>
#include <cmath>

#include "Source/Main/core/twips.h"
#include "Source/Main/mainwindow/frmmain.h"

using GFUNC::twipsToPixels;

namespace {

// A line is a thin frame: a vertical one runs from its top to its bottom edge at its x, a
// horizontal one from its left to its right edge at its y.
void placeVertical(QFrame* line, int x, int top, int bottom) {
  line->setGeometry(x, top, 1, std::max(1, bottom - top));
}

void placeHorizontal(QFrame* line, int left, int right, int y) {
  line->setGeometry(left, y, std::max(1, right - left), 1);
}

// The height the page has to fill: its container's, which the window gives the height of the
// navigation pane beside it.
int availableHeight(const QWidget* line) {
  const QWidget* page = line->parentWidget();
  return page ? page->height() : 0;
}

}  // namespace

void frmMain::mprocAlignSeparatorLines(QFrame* bottomLine, QFrame* leftLine) {
  if (!bottomLine || !leftLine) return;
  const int top = leftLine->y();
  const int y = availableHeight(leftLine) - 2 * top + twipsToPixels(10);
  if (y > 0) placeVertical(leftLine, leftLine->x(), top, y);
  const int lower = leftLine->y() + leftLine->height();
  placeHorizontal(bottomLine, bottomLine->x(), bottomLine->x() + bottomLine->width(), lower);
}

void frmMain::mprocResizePage(QWidget* container, QWidget* header, QWidget* content, QFrame* bottomLine,
                              QFrame* leftLine, QFrame* rightLine) {
  if (!container || !header || !content || !bottomLine || !leftLine || !rightLine) return;
  const int margin = twipsToPixels(isMaximized() ? 20 : 30);
  const QWidget* main = centralWidget();
  const int mainWidth = main ? main->width() : container->width();
  const int w = std::max(0, mainWidth - margin);
  container->resize(w, container->height());
  content->resize(w, content->height());
  header->resize(w, header->height());
  placeHorizontal(bottomLine, bottomLine->x(), w, bottomLine->y());
  mprocAlignSeparatorLines(bottomLine, leftLine);
  const int available = availableHeight(leftLine) - 2 * leftLine->y() + twipsToPixels(10);
  if (available - header->height() - twipsToPixels(20) > 0)
    content->resize(content->width(), available - header->height() - twipsToPixels(20));
  const int headerWidth = container->width() - twipsToPixels(40) - header->x();
  if (headerWidth > 0) header->resize(headerWidth, header->height());
  content->resize(header->width(), content->height());
  header->resize(header->width() + twipsToPixels(30), header->height());
  const int right = bottomLine->x() + bottomLine->width() - twipsToPixels(15);
  placeVertical(rightLine, right, leftLine->y(), leftLine->y() + leftLine->height());
}

namespace {

QFrame* newLine(const char* name, QWidget* page) {
  auto* line = new QFrame(page);
  line->setObjectName(QLatin1String(name));
  line->setFrameShape(QFrame::Box);
  line->setFrameShadow(QFrame::Plain);
  QPalette p = line->palette();
  p.setColor(QPalette::WindowText, QColor(0x80, 0x80, 0x80));
  line->setPalette(p);
  return line;
}

// The settings page follows its container's size: the visible settings frame is its content.
class DataEntryPageFit : public QObject {
 public:
  DataEntryPageFit(frmMain* w, QWidget* page) : QObject(page), w_(w), page_(page) {}
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Resize || e->type() == QEvent::Show) fit();
    return false;
  }
  void fit() {
    QWidget* content = nullptr;
    for (const char* name : {"frMaster", "frViewer", "frDocuments"}) {
      content = page_->findChild<QWidget*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
      if (content && !content->isHidden()) break;
    }
    w_->mprocResizePage(page_, page_->findChild<QWidget*>(QStringLiteral("picDataEntryHeader")), content,
                        page_->findChild<QFrame*>(QStringLiteral("lnHorizontalLine0")),
                        page_->findChild<QFrame*>(QStringLiteral("lnVerticalLine0")),
                        page_->findChild<QFrame*>(QStringLiteral("lnVerticalLineRight0")));
  }

 private:
  frmMain* w_;
  QWidget* page_;
};

}  // namespace

QWidget* frmMain::mprocNewDataEntryPage(QWidget* header) {
  auto* page = new QWidget;
  page->setObjectName(QStringLiteral("frDataEntryContainer"));
  header->setParent(page);
  const int left = twipsToPixels(40);
  const int top = twipsToPixels(30);
  header->setGeometry(left, top, 100, twipsToPixels(375));
  newLine("lnVerticalLine0", page)->setGeometry(left, top, 1, 1);
  newLine("lnHorizontalLine0", page)->setGeometry(left, top, 1, 1);
  newLine("lnVerticalLineRight0", page)->setGeometry(left, top, 1, 1);
  for (const char* name : {"frMaster", "frViewer", "frDocuments"}) {
    auto* frame = new QWidget(page);
    frame->setObjectName(QLatin1String(name));
    frame->move(twipsToPixels(60), top + header->height() + twipsToPixels(30));
    frame->setHidden(qstrcmp(name, "frMaster") != 0);
  }
  page->installEventFilter(new DataEntryPageFit(this, page));
  return page;
}
