// The lists' print preview; see frmpreview.h.
#include "Source/Main/grid/frmpreview.h"

#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"

// The printer is created before the preview widget, which keeps only a plain pointer to it and
// draws its pages through it.
frmPreview::frmPreview(QWidget* parent) : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("frmPreview"));
  setWindowTitle(GFUNC::gfuncGetText(148).remove(u'&'));
  setSizeGripEnabled(true);
  grdPreview_ = new QPrintPreviewWidget(printer_.get(), this);
  grdPreview_->setObjectName(QStringLiteral("grdPreview"));
  bar_ = new QToolBar(this);
  QFont barFont = bar_->font();
  barFont.setPointSizeF(8.25);
  bar_->setFont(barFont);
  bar_->addAction(GFUNC::gfuncGetText(288), this, &frmPreview::pageSetup)->setObjectName(QStringLiteral("PageSetup"));
  bar_->addAction(GFUNC::gfuncGetText(149), this, &frmPreview::print)->setObjectName(QStringLiteral("Print"));
  bar_->addAction(GFUNC::gfuncGetText(97), this, &QDialog::accept)->setObjectName(QStringLiteral("Close"));
  sbPreview_ = new QStatusBar(this);
  sbPreview_->setObjectName(QStringLiteral("sbPreview"));
  sbPreview_->setSizeGripEnabled(false);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  layout->addWidget(bar_);
  layout->addWidget(grdPreview_, 1);
  layout->addWidget(sbPreview_);
  resize(900, 700);
  // Each refresh of the preview asks for its pages through paint; when the preview has changed,
  // updateStatus replaces the message shown meanwhile.
  connect(grdPreview_, &QPrintPreviewWidget::paintRequested, this, &frmPreview::paint);
  connect(grdPreview_, &QPrintPreviewWidget::previewChanged, this, &frmPreview::updateStatus);
}

// Deleted by hand because the base class would delete its child widgets only after the members,
// when printer_ is already gone and the preview would still point to it.
frmPreview::~frmPreview() { delete grdPreview_; }

void frmPreview::setPageLayout(const QPageLayout& layout) {
  printer_->setPageLayout(layout);
  grdPreview_->updatePreview();
}

QPageLayout frmPreview::pageLayout() const { return printer_->pageLayout(); }

// With facing pages the right-hand page is named too, unless the left one is the last: page 3 of
// 10 gives "Page 3 - 4 of 10", page 10 gives "Page 10 of 10".
QString frmPreview::statusText(int page, int count, bool facing) {
  QString shown = QString::number(page);
  if (facing && page < count) shown += QStringLiteral(" - ") + QString::number(page + 1);
  return QStringLiteral("Page ") + shown + QStringLiteral(" of ") + QString::number(count);
}

// Pages are rendered anew at each showing, so a renderer has to be set before the window is shown;
// without one the pages stay blank.
void frmPreview::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  grdPreview_->updatePreview();
}

void frmPreview::paint(QPrinter* printer) {
  sbPreview_->showMessage(GFUNC::gfuncGetText(483));
  if (renderer_) renderer_(printer);
}

void frmPreview::updateStatus() {
  sbPreview_->showMessage(statusText(grdPreview_->currentPage(), grdPreview_->pageCount(),
                                     grdPreview_->viewMode() == QPrintPreviewWidget::FacingPagesView));
}

void frmPreview::pageSetup() {
  // The dialog works on the preview's own printer, so an accepted layout needs only a refresh to
  // show.
  QPageSetupDialog dialog(printer_.get(), this);
  if (dialog.exec() == QDialog::Accepted) grdPreview_->updatePreview();
}

void frmPreview::print() {
  // A separate printer takes the choices of the print dialog, so they do not reach the preview;
  // only the page layout is carried over. The same renderer then draws the printed pages.
  QPrinter printer(QPrinter::HighResolution);
  printer.setPageLayout(printer_->pageLayout());
  QPrintDialog dialog(&printer, this);
  if (dialog.exec() == QDialog::Accepted && renderer_) renderer_(&printer);
}
