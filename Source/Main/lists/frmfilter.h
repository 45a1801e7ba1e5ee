// The filter builder of a registration list: rows of conditions (joining word, column of the
// view, operator, value) that make one recordset filter text, every value quoted by the filter
// grammar so that no value changes the text's shape.
#pragma once

#include <QDialog>
#include <QString>
#include <cstdint>
#include <vector>

class QComboBox;
class QDateEdit;
class QGridLayout;
class QLabel;
class QToolButton;

namespace lists {

// One column the filter offers: its name in the filter, its caption, its field type (1 text,
// 2 integer, 3 decimal, 4 date, 5 enumeration, 6 boolean) and its enumeration values.
struct FilterField {
  QString name, caption;
  int type = 1;
  QString values;
};

// The visible columns of registration view `view` (the template user's rows) that carry a
// caption, in field order; a column without a field row counts as text.
std::vector<FilterField> readFilterFields(const QString& connectionString, std::int32_t view);

class frmFilter : public QDialog {
  Q_OBJECT
 public:
  explicit frmFilter(QWidget* parent = nullptr);

  // Set by the caller before showing: the registration module's entry object (its status texts),
  // the view whose columns are offered and the module; read after: the filter, "" after Cancel.
  QObject* Application = nullptr;
  std::int32_t ViewNumber = 0;
  std::uint8_t ProgramId = 60;
  QString Filter;

  Q_INVOKABLE void PopulateAndOrList(int index);
  Q_INVOKABLE void PopulateFieldList(int index);
  Q_INVOKABLE void PopulateOperatorList(int index);
  // A new row always goes after the last one, whichever row's button was clicked.
  Q_INVOKABLE void AddNewCondition(int index);
  // Removes the last row; the first row stays.
  Q_INVOKABLE void DeleteLastCondition();
  Q_INVOKABLE void ResizeForm();
  Q_INVOKABLE void ShowValueControl(int index);
  Q_INVOKABLE void ShowDateValueControl(int index);
  Q_INVOKABLE void mprocPopulateStatusList(int index);
  // The state number of the row's chosen status entry; -1 when none is chosen.
  Q_INVOKABLE int mfuncSelectedStatus(int index) const;
  Q_INVOKABLE QString msfuncBuildFilter() const;

  int conditionCount() const { return static_cast<int>(rows_.size()); }
  // The height the window asks for, in twips: 1950 with one row, else 1650 and 340 a row.
  int formHeightTwips() const;
  // Why the rows cannot make a filter (a column missing, a value of the wrong type); "" when
  // they can.
  QString invalidCondition() const;

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  struct Condition {
    QToolButton* picAdd;
    QToolButton* picDelete;
    QComboBox* cboAndOr;
    QComboBox* cboFields;
    QComboBox* cboOperator;
    QComboBox* cboValue;
    QDateEdit* dtpValue;
  };
  void addRow();
  void onFieldChosen(int index);
  void apply();
  const FilterField* fieldOf(int index) const;
  bool usesDate(int index) const;
  QString valueText(int index) const;

  std::vector<Condition> rows_;
  std::vector<FilterField> fields_;
  QGridLayout* grid_;
  bool mbFirstRowFilled_ = false;
};

}  // namespace lists
