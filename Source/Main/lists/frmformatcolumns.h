// The format-columns dialog: width in characters and alignment of each shown column of one view.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QComboBox;
class QLineEdit;
class QListWidget;

namespace lists {

// The whole number a width text begins with, a half rounded to the even neighbour; 0 when the
// text does not begin with a number.
int widthFromText(const QString& text);

class frmFormatColumns : public QDialog {
  Q_OBJECT
 public:
  explicit frmFormatColumns(QWidget* parent = nullptr);

  std::int32_t ViewNumber = 0;
  std::uint8_t ProgramId = 0;

  // Reads the view's shown columns (icon columns left out) into the list and the column values.
  Q_INVOKABLE void mprocPopulateListbox();
  // True when the values were stored and the dialog may close.
  Q_INVOKABLE bool mbfuncSaveFieldProperties();

  QListWidget* lstFields() const { return lstFields_; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct Column {
    QString name, label, description;
    int width = 0;
    int alignment = 0;  // as stored: 0 left, 1 right, 2 centre
  };
  // The boxes' values go into the current column before another becomes current or OK stores.
  void commitCurrent();
  void showColumn(int index);
  QListWidget* lstFields_;
  QLineEdit* txtLabel_;
  QLineEdit* txtDescription_;
  QLineEdit* txtCharacters_;
  QComboBox* cboAlignment_;
  std::vector<Column> columns_;
  int current_ = -1;
  bool filled_ = false;
};

}  // namespace lists
