// The table and cell properties dialog of the HTML editor: layout, spans, alignment, width and
// height, border size and colours, background colour and picture of one TABLE or one cell of
// the design surface. It reads the element's attributes at its first paint and writes them back
// into the live document on Apply and OK, so Cancel after Apply keeps what was applied.
#pragma once

#include <QDialog>
#include <QHash>

#include "Source/Main/editors/surface/htmlelement.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace editors {
class HtmlSurface;
}

class frmHTMLTableCellProperties : public QDialog {
  Q_OBJECT
 public:
  explicit frmHTMLTableCellProperties(QWidget* parent = nullptr);

  // Set by the opener in this order before the dialog is shown.
  void mprocSetHTMLElement(const editors::HtmlElement& element);
  void mprocSetTable(bool isTable) { isTable_ = isTable; }
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }

  // The sixteen colour names of HTML 4 with their values, in the lists' order.
  static const QList<QPair<QString, int>>& colors();

 protected:
  void showEvent(QShowEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;

 private:
  // The panes, each with its controls.
  QGroupBox* buildTableLayout();
  QGroupBox* buildCellLayout();
  QGroupBox* buildDimensions();
  QGroupBox* buildBorders();
  QGroupBox* buildBackground();
  QLayout* buildButtons();
  void mprocLoadProperties();
  bool mbfuncSaveProperties();
  static void SelectComboItem(QComboBox* list, const QString& color);
  void mprocLoadAlignment(QComboBox* list);
  void mprocSaveAlignment(QComboBox* list);
  void mprocLoadVertAlignment();
  void mprocSaveVertAlignment();
  void mprocLoadFloat();
  void mprocSaveFloat() {}
  void mprocLoadDimensions();
  void mprocLoadWidthDimensions();
  void mprocLoadHeightDimensions();
  void mprocSaveDimensions();
  void EnableWidth(bool on);
  void EnableHeight(bool on);
  void EnablePicture(bool on);
  void browse();

  // The element's attribute as last read or written; writing keeps the document and this in step.
  QString value(const QString& name) const { return values_.value(name); }
  void write(const QString& name, const QString& value);
  // A whole number at least `minimum` written as typed, else the element's own value back in the box.
  void saveNumber(QLineEdit* box, const QString& name, int minimum);
  void saveColor(QComboBox* list, const QString& name);
  bool savePicture();

  editors::HtmlElement element_;
  editors::HtmlSurface* htmlEditor_ = nullptr;
  bool isTable_ = true;
  bool loaded_ = false;
  QHash<QString, QString> values_;

  QGroupBox *frLayoutTable_, *frLayoutCell_, *frDimensions_, *frBorders_, *frBackground_;
  QComboBox *cboAlignment_, *cboFloat_, *cboHorzAlign_, *cboVertAlign_;
  QComboBox *cboBorderColor_, *cboLightBorder_, *cboDarkBorder_, *cboBackgroundColor_;
  QLineEdit *txtCellPadding_, *txtCellSpacing_, *txtRowsSpanned_, *txtColsSpanned_;
  QLineEdit *txtWidth_, *txtHeight_, *txtBorderSize_, *txtPicturePath_;
  QLabel* lblSize_;
  QCheckBox *chkNoWrap_, *chkSpecifyWidth_, *chkSpecifyHeight_, *chkUseBackgroundPicture_;
  QRadioButton *optWidthPixels_, *optWidthPercent_, *optHeightPixels_, *optHeightPercent_;
  QPushButton *cmdBrowse_, *cmdOK_, *cmdCancel_, *cmdApply_;
};
