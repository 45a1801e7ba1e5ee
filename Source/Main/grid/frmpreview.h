// The print preview of the lists: the pages a renderer draws, a bar with page set-up, print and
// close, and a status bar with the page shown.
#pragma once

#include <QDialog>
#include <QPageLayout>
#include <QStatusBar>
#include <QToolBar>
#include <functional>
#include <memory>
#include <QPrinter>

class QPrintPreviewWidget;

class frmPreview : public QDialog {
  Q_OBJECT
 public:
  explicit frmPreview(QWidget* parent = nullptr);
  // The preview goes before the printer it shows.
  ~frmPreview() override;

  // What draws the pages on the printer it is given (the preview's, or the real one to print).
  void setRenderer(std::function<void(QPrinter*)> renderer) { renderer_ = std::move(renderer); }
  void setPageLayout(const QPageLayout& layout);
  QPageLayout pageLayout() const;

  QPrintPreviewWidget* grdPreview() const { return grdPreview_; }
  QStatusBar* sbPreview() const { return sbPreview_; }
  QToolBar* toolBar() const { return bar_; }

  // The status text of a page: "Page 3 of 5", or "Page 3 - 4 of 5" when two pages face each other.
  static QString statusText(int page, int count, bool facing);

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  void paint(QPrinter* printer);
  void updateStatus();
  void pageSetup();
  void print();

  std::function<void(QPrinter*)> renderer_;
  std::unique_ptr<QPrinter> printer_;
  QPrintPreviewWidget* grdPreview_;
  QToolBar* bar_;
  QStatusBar* sbPreview_;
};
