// The insert-HTML dialog of the HTML editor ("Insert HTML"): a piece of HTML source, typed or
// pasted, that OK puts into the document at the caret in place of the selection, as it stands.
#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;
namespace editors {
class HtmlSurface;
}

class frmInsertHTML : public QDialog {
  Q_OBJECT
 public:
  explicit frmInsertHTML(QWidget* parent = nullptr);
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }

 private:
  editors::HtmlSurface* htmlEditor_ = nullptr;
  QPlainTextEdit* txtHTMLSource_;
  QLabel* lblHTMLSource_;
  QPushButton *cmdOk_, *cmdCancel_;
};
