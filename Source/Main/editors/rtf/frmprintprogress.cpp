// The print-progress window and the page loop: the document laid out on the printer's page,
// one page drawn at a time, the window's events handled between pages so that Cancel is seen.
#include "Source/Main/editors/rtf/frmprintprogress.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <memory>

#include "Source/Main/core/gfunc.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/dispatch.h"
#include "platform/com/variant.h"

// Shows a small window while a rich-text document is printed, and runs the printing itself. The
// caller hands over the editor, the objects that name the document and the owner window, then
// calls mprocPrintDocuments, which lays out a copy of the text and draws it page by page. The
// Cancel button sets mbCancel_ and closes the window; the page loop finds the flag when it handles
// events before the next page. Until the number of pages is known, the bar's range of 0 to 0 makes
// it a busy indicator.
frmPrintProgress::frmPrintProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmPrintProgress"));
  setWindowTitle(QStringLiteral("Printing..."));
  setWindowFlags(Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
  setModal(false);
  setFixedSize(3630 / 15, 3075 / 15);
  auto* layout = new QVBoxLayout(this);
  lblDocument_ = new QLabel(QStringLiteral("Document"), this);
  lblDocument_->setObjectName(QStringLiteral("lblDocument"));
  anmPrint_ = new QProgressBar(this);
  anmPrint_->setObjectName(QStringLiteral("anmPrint"));
  anmPrint_->setRange(0, 0);
  lblPrinter_ = new QLabel(QStringLiteral("Printer"), this);
  lblPrinter_->setObjectName(QStringLiteral("lblPrinter"));
  lblPrinter_->setWordWrap(true);
  cmdCancel_ = new QPushButton(GFUNC::gfuncGetText(67), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  layout->addWidget(lblDocument_);
  layout->addWidget(anmPrint_);
  layout->addWidget(lblPrinter_, 1);
  layout->addWidget(cmdCancel_, 0, Qt::AlignHCenter);
  connect(cmdCancel_, &QPushButton::clicked, this, [this] {
    mbCancel_ = true;
    cmdCancel_->setEnabled(false);
    close();
  });
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

void frmPrintProgress::mprocSetParentHWND(QWidget* window) {
  mlOldOwner_ = parentWidget();
  mlParentHWND_ = window;
  // The flags are read first and passed on, because setParent with a parent alone would turn the
  // tool window into a plain child widget. Setting a parent also hides the window;
  // mprocPrintDocuments shows it again.
  const Qt::WindowFlags flags = windowFlags();
  setParent(window, flags);
}

void frmPrintProgress::closeEvent(QCloseEvent* e) {
  // A range other than 0 to 0 ends the busy animation.
  anmPrint_->setRange(0, 1);
  QDialog::closeEvent(e);
}

int frmPrintProgress::mprocPrintDocuments(QPrinter& printer, int fromPage, int toPage, int copies) {
  auto* box = qobject_cast<QTextEdit*>(moEditor_.data());
  if (!box) return 0;
  const QObject* document = moObjects_.value(0);
  const QString name = document ? com::textOf(com::get(const_cast<QObject*>(document), members::TOVCDocument::Document::Name))
                                : QString();
  lblDocument_->setText(name.isEmpty() ? box->documentTitle() : name);
  lblPrinter_->setText(printer.outputFileName().isEmpty() ? printer.printerName() : printer.outputFileName());
  show();
  // Lets the window paint now, since the layout below handles no events.
  QApplication::processEvents();

  // The document laid out on the page's printable area, with a margin of 2 cm. The layout
  // takes its lengths in the screen's units and scales them to the printer.
  std::unique_ptr<QTextDocument> doc(box->document()->clone());
  doc->documentLayout()->setPaintDevice(&printer);
  const QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
  doc->setDocumentMargin(2.0 / 2.54 * box->logicalDpiY());
  doc->setPageSize(page.size());
  const int pages = doc->pageCount();
  // A page of 0 falls back to the document's own limits. With 5 pages, a request for 2 to 9 prints
  // 2 to 5, and a request for 7 to 9 leaves first above last, so nothing is drawn and 0 is
  // returned.
  const int first = std::max(1, fromPage);
  const int last = toPage > 0 ? std::min(pages, toPage) : pages;
  // A printer that makes its own copies is asked once; a file printer gets each copy drawn.
  const int runs = printer.supportsMultipleCopies() ? 1 : std::max(1, copies);
  anmPrint_->setRange(0, std::max(0, (last - first + 1) * runs));
  int printed = 0;
  QPainter painter;
  if (first > last || !painter.begin(&printer)) {
    close();
    return 0;
  }
  for (int copy = 0; copy < runs && !mbCancel_; ++copy) {
    for (int p = first; p <= last; ++p) {
      QApplication::processEvents();
      if (mbCancel_) break;
      // The painter's begin has already opened the first sheet, so a new one is asked for only
      // between pages; otherwise a blank sheet would come out.
      if (printed > 0) printer.newPage();
      painter.save();
      // The document is one tall strip. For page 3 at a height of 1000, top is 2000: the strip is
      // moved up by 2000 and clipped to 2000 to 3000, so that its neighbours do not show.
      const double top = (p - 1) * page.height();
      painter.translate(0, -top);
      QAbstractTextDocumentLayout::PaintContext context;
      context.clip = QRectF(0, top, page.width(), page.height());
      context.palette.setColor(QPalette::Text, Qt::black);
      painter.setClipRect(context.clip);
      doc->documentLayout()->draw(&painter, context);
      painter.restore();
      anmPrint_->setValue(++printed);
    }
  }
  painter.end();
  if (!mbCancel_) close();
  if (mlOldOwner_ != mlParentHWND_) setParent(mlOldOwner_, windowFlags());
  return printed;
}
