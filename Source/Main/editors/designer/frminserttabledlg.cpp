// The insert-table dialog of the HTML editor.
#include "Source/Main/editors/designer/frminserttabledlg.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>
#include <limits>
#include <optional>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/dialogs/uiprocs.h"
#include "Source/Main/editors/surface/htmlsurface.h"

using GFUNC::gfuncGetText;

namespace {

// Collects the size, tag attributes and caption of a new table and hands them to the design
// surface as one insert-table command. The constructor fills the boxes from param_, and cmdOkClick
// reads them back into it once both counts have passed rowsOrColumns. A count that fails leaves
// the dialog open and param_ untouched.
QLineEdit* box(const char* name, const QString& text, QWidget* parent) {
  auto* b = new QLineEdit(text, parent);
  b->setObjectName(QLatin1String(name));
  return b;
}

}  // namespace

std::optional<int> frmInsertTableDlg::rowsOrColumns(const QString& text) {
  bool ok = false;
  const double d = text.trimmed().toDouble(&ok);
  if (!ok || !std::isfinite(d) || d <= 0 || d > std::numeric_limits<std::int32_t>::max()) return std::nullopt;
  // "2.5" gives 2 and "3.5" gives 4.
  return static_cast<int>(std::nearbyint(d));  // the default rounding mode: halves to even
}

frmInsertTableDlg::frmInsertTableDlg(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmInsertTableDlg"));
  setWindowTitle(gfuncGetText(634));
  setModal(true);
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  // The surface's own defaults, with a plain bordered table.
  param_.TableAttrs = QStringLiteral("border=\"1\"");

  // param_ must hold its defaults by now: the boxes copy their starting text from it, and later
  // changes to param_ do not reach them.
  txtRows_ = box("txtRows", QString::number(param_.NumRows), this);
  txtCols_ = box("txtCols", QString::number(param_.NumCols), this);
  txtTableAttrs_ = box("txtTableAttrs", param_.TableAttrs, this);
  txtCellAttrs_ = box("txtCellAttrs", param_.CellAttrs, this);
  txtTableCaption_ = box("txtTableCaption", param_.Caption, this);
  txtTableAttrs_->setMinimumWidth(280);

  auto* form = new QFormLayout;
  const struct {
    const char* label;
    int text;
    QLineEdit* edit;
  } rows[] = {{"lblRowLabel", 683, txtRows_},
              {"lblColLabel", 684, txtCols_},
              {"lblTableTagLabel", 685, txtTableAttrs_},
              {"lblCellTagLabel", 686, txtCellAttrs_},
              {"lblCaptionLabel", 687, txtTableCaption_}};
  for (const auto& r : rows) {
    auto* label = new QLabel(gfuncGetText(r.text), this);
    label->setObjectName(QLatin1String(r.label));
    label->setBuddy(r.edit);
    form->addRow(label, r.edit);
  }

  cmdOk_ = new QPushButton(gfuncGetText(66), this);
  cmdOk_->setObjectName(QStringLiteral("cmdOk"));
  cmdOk_->setDefault(true);
  cmdCancel_ = new QPushButton(gfuncGetText(67), this);
  cmdCancel_->setObjectName(QStringLiteral("cmdCancel"));
  connect(cmdOk_, &QPushButton::clicked, this, &frmInsertTableDlg::cmdOkClick);
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOk_);
  buttons->addWidget(cmdCancel_);
  auto* outer = new QVBoxLayout(this);
  outer->addLayout(form);
  outer->addLayout(buttons);
  GPROC::gprocSetFormIcon(this, 60, false);
}

void frmInsertTableDlg::cmdOkClick() {
  const auto rows = rowsOrColumns(txtRows_->text());
  // Rows are checked before columns, so with both wrong the message for the rows comes first.
  if (!rows) {
    GFUNC::gfuncMessageBox(QStringLiteral("Please specify a positive integer for the number of table rows."),
                           GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  const auto cols = rowsOrColumns(txtCols_->text());
  if (!cols) {
    GFUNC::gfuncMessageBox(QStringLiteral("Please specify a positive integer for the number of table columns."),
                           GFUNC::Ok, {}, GFUNC::Error);
    return;
  }
  param_.NumRows = *rows;
  param_.NumCols = *cols;
  param_.TableAttrs = txtTableAttrs_->text();
  param_.CellAttrs = txtCellAttrs_->text();
  param_.Caption = txtTableCaption_->text();
  // QVariant::fromValue copies param_, so the command carries the values of this moment. With no
  // editor set the dialog still accepts and no table goes in.
  if (htmlEditor_)
    htmlEditor_->command(editors::DECMD_INSERTTABLE, editors::OLECMDEXECOPT_DONTPROMPTUSER,
                         QVariant::fromValue(param_));
  accept();
}
