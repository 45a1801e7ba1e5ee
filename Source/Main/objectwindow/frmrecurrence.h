// The recurrence dialog: repeats one action of an object as a series of new actions, daily,
// weekly, monthly or yearly, each an occurrence whose Parent is the repeated action.
#pragma once

#include <QDateTime>
#include <QDialog>
#include <array>

#include "Source/Main/core/obj.h"

class QLabel;
class QRadioButton;
class QSpinBox;

class frmRecurrence : public QDialog {
  Q_OBJECT
 public:
  enum Pattern { Daily = 0, Weekly = 1, Monthly = 2, Yearly = 3 };

  explicit frmRecurrence(QWidget* parent = nullptr);
  // The action to repeat, and the object that owns it (its Actions make the occurrences).
  void ActionObject(const TOV::Obj& action);
  void DocumentObject(const TOV::Obj& document) { document_ = document; }

  // The date of occurrence n (1 for the first) of a series starting at `start`: the start
  // stepped n times the interval; a month or year step that lands past a month's end takes
  // that month's last day.
  static QDateTime occurrenceDate(const QDateTime& start, Pattern pattern, int interval, int n);

 private:
  void cmdOK_Click();
  Pattern pattern() const;

  TOV::Obj action_, document_;
  std::array<QRadioButton*, 4> optPattern_{};
  QSpinBox* txtInterval_;
  QSpinBox* txtOccurrences_;
  QLabel* lblAction_;
};
