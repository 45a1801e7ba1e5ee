// The insert-table dialog of the HTML editor ("Insert table"): rows, columns, the attribute texts
// of the table and cell tags and a caption; OK has the design surface insert the table at the
// caret. Rows and columns must be numbers above 0, rounded to whole numbers halves to even.
#pragma once

#include <QDialog>
#include <optional>

#include "Source/Main/editors/surface/decmd.h"

class QLineEdit;
class QPushButton;
namespace editors {
class HtmlSurface;
}

class frmInsertTableDlg : public QDialog {
  Q_OBJECT
 public:
  explicit frmInsertTableDlg(QWidget* parent = nullptr);
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }

  // The rows or columns a text gives: a number above 0 rounded halves to even; none otherwise.
  static std::optional<int> rowsOrColumns(const QString& text);

 private:
  void cmdOkClick();

  editors::HtmlSurface* htmlEditor_ = nullptr;
  editors::InsertTableParam param_;
  QLineEdit *txtRows_, *txtCols_, *txtTableAttrs_, *txtCellAttrs_, *txtTableCaption_;
  QPushButton *cmdOk_, *cmdCancel_;
};
