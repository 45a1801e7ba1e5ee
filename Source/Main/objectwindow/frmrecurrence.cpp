// The recurrence dialog and the occurrences it makes.
#include "Source/Main/objectwindow/frmrecurrence.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/dialogs/okcancel.h"
#include "client/common/members/TOVCDocument/Action.h"
#include "client/common/members/TOVCDocument/Actions.h"
#include "client/common/members/TOVCDocument/Document.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {

namespace Action = members::TOVCDocument::Action;

// What an occurrence takes over from the action it repeats.
constexpr members::Member kCopied[] = {Action::Action, Action::Description, Action::DescriptionText, Action::ActionResp};

// Counted in seconds, because it is subtracted with addSecs: an action at 09:00 on 10 March gets
// its reminder at 21:00 on 9 March, barring a clock change in between.
constexpr qint64 kReminderLead = 12 * 3600;  // the reminder comes 12 hours before the action

}  // namespace

frmRecurrence::frmRecurrence(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmRecurrence"));
  setWindowTitle(gfuncGetText(1901));
  lblAction_ = new QLabel(this);
  lblAction_->setObjectName(QStringLiteral("lblAction"));
  // The label shows the action's own text, so any markup characters in it appear as typed instead
  // of being rendered.
  lblAction_->setTextFormat(Qt::PlainText);
  lblAction_->setWordWrap(true);

  auto* patterns = new QGroupBox(gfuncGetText(1922), this);
  auto* patternRow = new QHBoxLayout(patterns);
  for (int i = 0; i < 4; ++i) {
    // The index i ties three things together: the caption (texts 1902 to 1905), the interval's
    // unit (1923 to 1926) and the Pattern value that pattern() casts it to. Reordering one means
    // reordering all of them.
    optPattern_[static_cast<std::size_t>(i)] = new QRadioButton(gfuncGetText(1902 + i), patterns);
    optPattern_[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("optPattern(%1)").arg(i));
    patternRow->addWidget(optPattern_[static_cast<std::size_t>(i)]);
  }
  txtInterval_ = new QSpinBox(this);
  txtInterval_->setObjectName(QStringLiteral("txtInterval"));
  txtInterval_->setRange(1, 255);
  // The interval's unit follows the pattern chosen.
  for (int i = 0; i < 4; ++i)
    connect(optPattern_[static_cast<std::size_t>(i)], &QRadioButton::toggled, this, [this, i](bool on) {
      if (on) txtInterval_->setSuffix(QLatin1Char(' ') + gfuncGetText(1923 + i));
    });
  // Checked only after the toggled handlers are connected, so that this first change also sets the
  // interval's suffix.
  optPattern_[Weekly]->setChecked(true);
  txtOccurrences_ = new QSpinBox(this);
  txtOccurrences_->setObjectName(QStringLiteral("txtOccurrences"));
  txtOccurrences_->setRange(1, 10);
  txtOccurrences_->setValue(1);
  auto* numbers = new QFormLayout;
  numbers->addRow(gfuncGetText(1906), txtInterval_);
  numbers->addRow(gfuncGetText(1907), txtOccurrences_);

  QDialogButtonBox* buttons = GPROC::okCancelButtons(this, &frmRecurrence::cmdOK_Click, &QDialog::reject).box;

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(lblAction_);
  layout->addWidget(patterns);
  layout->addLayout(numbers);
  layout->addWidget(buttons);
}

// Keeps the action to repeat and names it in the label. With nothing passed the label stays as it
// was, and OK then closes the dialog as cancelled.
void frmRecurrence::ActionObject(const TOV::Obj& action) {
  action_ = action;
  if (action_.isNothing()) return;
  const QDateTime start = action_.get(Action::ActionDate).toDateTime();
  // Both values go into one arg call, so a "%1" or "%2" inside the action's text is not taken for
  // a placeholder. An action without a valid date shows an empty one.
  lblAction_->setText(gfuncGetText(1909).arg(action_.get(Action::Action).toString(),
                                             start.isValid() ? QLocale().toString(start, QLocale::ShortFormat) : QString()));
}

frmRecurrence::Pattern frmRecurrence::pattern() const {
  for (int i = 0; i < 4; ++i)
    if (optPattern_[static_cast<std::size_t>(i)]->isChecked()) return static_cast<Pattern>(i);
  return Weekly;
}

// Steps from the original start each time, not from the previous occurrence, so month ends do not
// drift: monthly from 31 January gives the last day of February for n = 1, but 31 March for n = 2.
QDateTime frmRecurrence::occurrenceDate(const QDateTime& start, Pattern pattern, int interval, int n) {
  const int steps = interval * n;
  switch (pattern) {
    case Daily: return start.addDays(steps);
    // An interval of 2 with n = 3 makes 6 steps, which is 42 days.
    case Weekly: return start.addDays(7LL * steps);
    case Monthly: return start.addMonths(steps);
    case Yearly: return start.addYears(steps);
  }
  return start;
}

void frmRecurrence::cmdOK_Click() {
  if (action_.isNothing() || document_.isNothing()) return reject();
  const QDateTime start = action_.get(Action::ActionDate).toDateTime();
  if (!start.isValid()) {
    // Without a date there is nothing to step from; the user can cancel or date the action first.
    GFUNC::gfuncMessageBox(gfuncGetText(1908), GFUNC::Ok, {}, GFUNC::Warning);
    // The dialog stays open here, with nothing created.
    return;
  }
  try {
    // Each occurrence gets the original action as its parent; they are not chained to one another.
    const com::Variant parent = action_.get(Action::SeqNumber);
    TOV::Obj actions = document_.owned(document_.get(members::TOVCDocument::Document::Actions));
    // Starts at 1 because n = 0 would be the date of the original action, which already exists.
    for (int n = 1; n <= txtOccurrences_->value(); ++n) {
      TOV::Obj occurrence =
          actions.owned(actions.call(members::TOVCDocument::Actions::Add, {document_.get(members::object::SeqNumber)}));
      for (const members::Member& name : kCopied) occurrence.put(name, action_.get(name));
      const QDateTime when = occurrenceDate(start, pattern(), txtInterval_->value(), n);
      occurrence.put(Action::ActionDate, when);
      occurrence.put(Action::RemindDate, when.addSecs(-kReminderLead));
      occurrence.put(Action::Parent, parent);
      // Saved one at a time, so an error at the third occurrence leaves the first two stored.
      occurrence.call(Action::Save);
    }
  } catch (const com::Error& e) {
    GFUNC::gprocReportError(QStringLiteral("frmRecurrence"), e, false);
    // The occurrences saved so far stay; the dialog closes so that OK cannot make them twice.
    GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    return reject();
  }
  // Reached only when every occurrence was saved, so an accepted result means the full series
  // exists.
  accept();
}
