// The edit surface's own dialogs (the control's find and hyperlink dialogs), and the one
// mapping between the HTML font sizes 1 to 7 and points that its font dialog uses.
#pragma once

#include <QDialog>

class QCheckBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace editors {

class HtmlSurface;

// Find in the surface: the next match from the selection on, up or down, wrapping around.
class SurfaceFindDialog : public QDialog {
  Q_OBJECT
 public:
  SurfaceFindDialog(HtmlSurface* surface, const QString& text, QWidget* parent = nullptr);

 private:
  void findNext();
  HtmlSurface* surface_;
  QLineEdit* txtFind_;
  QCheckBox* chkMatchCase_;
  QRadioButton* optUp_;
  QLabel* lblResult_;
};

// A link on the selection: its address and, when nothing is selected, the text it shows.
class SurfaceLinkDialog : public QDialog {
  Q_OBJECT
 public:
  SurfaceLinkDialog(const QString& address, const QString& text, bool textEditable, QWidget* parent = nullptr);
  QString address() const;
  QString text() const;

 private:
  QLineEdit* txtAddress_;
  QLineEdit* txtText_;
};

// The HTML size (1 to 7) nearest to a point size, and the point size of an HTML size.
int htmlSizeOfPoints(double points);
double pointsOfHtmlSize(int size);

}  // namespace editors
