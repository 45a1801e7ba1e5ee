// The picture properties dialog of the HTML editor: the source, title (alternative text),
// alignment, spacing, border and size of one IMG of any document the editor holds. It reads the
// picture at its first paint and writes into the live document only on Apply and OK; the width
// and height go into the picture's style, each on its own, and an unticked size is removed. A
// picture chosen with Browse is copied into the documents folder and the document names the copy.
#pragma once

#include <QDialog>
#include <QHash>
#include <optional>

#include "Source/Main/editors/surface/htmlelement.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
namespace editors {
class HtmlSurface;
}

class frmHTMLPictureProperties : public QDialog {
  Q_OBJECT
 public:
  explicit frmHTMLPictureProperties(QWidget* parent = nullptr);

  // Set by the opener before the dialog is shown.
  void mprocSetHTMLEditor(editors::HtmlSurface* editor) { htmlEditor_ = editor; }
  void mprocSetHTMLElement(const editors::HtmlElement& image);
  // The document whose pictures a chosen file is copied for (its record number names the copy).
  void mprocSetObject(QObject* document) { document_ = document; }

  void mprocLoadAlignment();
  void mprocLoadDimensions();
  void EnableWidth(bool on);
  void EnableHeight(bool on);
  void mprocSaveAlignment();
  void mprocSaveDimensions();

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  // The panes, each with its controls.
  QGroupBox* buildLayout();
  QGroupBox* buildSize();
  QGroupBox* buildGeneral();
  void mprocLoadSettings();
  // False when the picture cannot be the document's (a message said so); the rest is written.
  bool mbfuncSaveSettings();
  void mprocLoadWidthDimensions();
  void mprocLoadHeightDimensions();
  void browse();
  // The src for what the picture box holds, or none when the document could not show it.
  std::optional<QString> pictureSource() const;

  QString value(const QString& name) const { return values_.value(name); }
  void write(const QString& name, const QString& value);
  void writeStyle(const QString& name, const QString& value);
  // A whole number not below 0 (rounded) is written; anything else puts the element's value back.
  void saveNumber(QLineEdit* box, const QString& name, bool asTyped);

  editors::HtmlSurface* htmlEditor_ = nullptr;
  editors::HtmlElement element_;
  QObject* document_ = nullptr;
  bool painted_ = false;
  QHash<QString, QString> values_;
  QString shownPicture_;

  QComboBox* cboAlignment_;
  QLineEdit *txtHorzSpacing_, *txtVertSpacing_, *txtBorderSize_, *txtWidth_, *txtHeight_, *txtPicture_, *txtTitle_;
  QCheckBox *chkSpecifyWidth_, *chkSpecifyHeight_;
  QRadioButton *optWidthPixels_, *optWidthPercent_, *optHeightPixels_, *optHeightPercent_;
  QPushButton* cmdBrowse_;
};
