// The progress window of printing from the rich-text editor: not modal, owned by the editor's
// window while it lives; its Cancel stops the printing before the next page.
#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>

class QLabel;
class QProgressBar;
class QPushButton;
class QPrinter;
class QTextDocument;

class frmPrintProgress : public QDialog {
  Q_OBJECT
 public:
  explicit frmPrintProgress(QWidget* parent = nullptr);

  Q_INVOKABLE void mprocSetParentHWND(QWidget* window);
  Q_INVOKABLE void mprocSetEditor(QObject* editor) { moEditor_ = editor; }
  Q_INVOKABLE void mprocSetObjects(const QList<QObject*>& objects) { moObjects_ = objects; }
  // Prints the editor's document to `printer`: the pages from fromPage to toPage (1-based; 0
  // for all), `copies` times. Returns the pages printed; stops early when Cancel was pressed.
  int mprocPrintDocuments(QPrinter& printer, int fromPage, int toPage, int copies);

  bool isCancelled() const { return mbCancel_; }

 protected:
  void closeEvent(QCloseEvent* e) override;

 private:
  QPushButton* cmdCancel_ = nullptr;
  QProgressBar* anmPrint_ = nullptr;
  QLabel* lblDocument_ = nullptr;
  QLabel* lblPrinter_ = nullptr;
  QList<QObject*> moObjects_;
  QPointer<QObject> moEditor_;
  QPointer<QWidget> mlOldOwner_, mlParentHWND_;
  bool mbCancel_ = false;
};
