// The find and hyperlink dialogs of the edit surface. Their texts are the control's own (as the
// platform control's dialogs were), through Qt's translation of the surface's texts.
#include "Source/Main/editors/surface/surfacedialogs.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "Source/Main/editors/surface/htmlsurface.h"

namespace editors {

namespace {
// The point sizes of the HTML sizes 1 to 7 (10, 13, 16, 18, 24, 32 and 48 pixels).
constexpr std::array<double, 7> kSizePoints = {7.5, 9.75, 12, 13.5, 18, 24, 36};
}  // namespace

// Picks the size whose points lie nearest. 11 points are 1.25 from 9.75 and 1 from 12, so the
// answer is 3. Anything under 7.5 gives 1 and anything over 36 gives 7.
int htmlSizeOfPoints(double points) {
  std::size_t best = 0;
  // The strict comparison leaves a tie with the smaller size: 15.75 is 2.25 from both 13.5 and 18,
  // and gives 4.
  for (std::size_t i = 1; i < kSizePoints.size(); ++i)
    if (std::abs(kSizePoints[i] - points) < std::abs(kSizePoints[best] - points)) best = i;
  return static_cast<int>(best) + 1;
}

// Inverse of htmlSizeOfPoints for 1 to 7. Other sizes are clamped before the cast, so the index
// stays in the table: 0, the size of a mixed selection, gives 7.5, and 9 gives 36.
double pointsOfHtmlSize(int size) {
  return kSizePoints[static_cast<std::size_t>(std::clamp(size, 1, 7) - 1)];
}

// The surface is only pointed to, not owned, and must be alive whenever findNext() runs.
SurfaceFindDialog::SurfaceFindDialog(HtmlSurface* surface, const QString& text, QWidget* parent)
    : QDialog(parent), surface_(surface) {
  setObjectName(QStringLiteral("frmSurfaceFind"));
  setWindowTitle(tr("Find"));
  txtFind_ = new QLineEdit(text, this);
  txtFind_->setObjectName(QStringLiteral("txtFind"));
  txtFind_->setMinimumWidth(260);
  chkMatchCase_ = new QCheckBox(tr("Match &case"), this);
  chkMatchCase_->setObjectName(QStringLiteral("chkMatchCase"));
  optUp_ = new QRadioButton(tr("&Up"), this);
  optUp_->setObjectName(QStringLiteral("optUp"));
  auto* down = new QRadioButton(tr("&Down"), this);
  down->setObjectName(QStringLiteral("optDown"));
  // Both radio buttons have the dialog as parent, which makes them exclusive; findNext() can
  // therefore read the direction from optUp_ alone.
  down->setChecked(true);
  lblResult_ = new QLabel(this);
  lblResult_->setObjectName(QStringLiteral("lblResult"));

  auto* findNext = new QPushButton(tr("&Find Next"), this);
  findNext->setObjectName(QStringLiteral("cmdFindNext"));
  findNext->setDefault(true);
  auto* close = new QPushButton(tr("Close"), this);
  close->setObjectName(QStringLiteral("cmdClose"));
  connect(findNext, &QPushButton::clicked, this, &SurfaceFindDialog::findNext);
  connect(close, &QPushButton::clicked, this, &QDialog::reject);
  // A new search text makes the last result stale, so the message goes with the first edit.
  connect(txtFind_, &QLineEdit::textChanged, this, [findNext, this](const QString& t) {
    findNext->setEnabled(!t.isEmpty());
    lblResult_->clear();
  });
  // The starting text was set before the connection above and sent no signal to it, so the
  // button's first state is set here.
  findNext->setEnabled(!text.isEmpty());

  auto* form = new QFormLayout;
  form->addRow(tr("Fi&nd what:"), txtFind_);
  auto* options = new QHBoxLayout;
  options->addWidget(chkMatchCase_);
  options->addStretch();
  options->addWidget(optUp_);
  options->addWidget(down);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(lblResult_, 1);
  buttons->addWidget(findNext);
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(options);
  layout->addLayout(buttons);
}

// The answer arrives through the callback, after the page has searched. A match shows as the new
// selection, so only a failure is written out.
void SurfaceFindDialog::findNext() {
  lblResult_->clear();
  // The dialog may be destroyed before the answer comes; the guarded pointer is then null and the
  // answer is dropped.
  QPointer<SurfaceFindDialog> self(this);
  surface_->findText(txtFind_->text(), chkMatchCase_->isChecked(), optUp_->isChecked(), [self](bool found) {
    if (self && !found) self->lblResult_->setText(tr("The text was not found."));
  });
}

SurfaceLinkDialog::SurfaceLinkDialog(const QString& address, const QString& text, bool textEditable, QWidget* parent)
    : QDialog(parent) {
  setObjectName(QStringLiteral("frmSurfaceLink"));
  setWindowTitle(tr("Hyperlink"));
  txtAddress_ = new QLineEdit(address.isEmpty() ? QStringLiteral("http://") : address, this);
  txtAddress_->setObjectName(QStringLiteral("txtAddress"));
  txtAddress_->setMinimumWidth(320);
  txtText_ = new QLineEdit(text, this);
  txtText_->setObjectName(QStringLiteral("txtText"));
  // When greyed, the field still shows the text, and text() still returns it.
  txtText_->setEnabled(textEditable);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("cmdOk"));
  buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("cmdCancel"));
  connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Tests the trimmed text, as address() returns it, so an address of blanks alone cannot be
  // accepted once typed.
  connect(txtAddress_, &QLineEdit::textChanged, this, [buttons](const QString& t) {
    buttons->button(QDialogButtonBox::Ok)->setEnabled(!t.trimmed().isEmpty());
  });
  auto* form = new QFormLayout;
  form->addRow(tr("&Address:"), txtAddress_);
  form->addRow(tr("&Text:"), txtText_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addWidget(buttons);
}

QString SurfaceLinkDialog::address() const { return txtAddress_->text().trimmed(); }

// Unlike the address, the text keeps its outer spaces.
QString SurfaceLinkDialog::text() const { return txtText_->text(); }

}  // namespace editors
