/*
 * Runs a modal Find and Replace dialog that works on an editor through the editors::FindHost
 * interface. gprocShowFindDialog builds the form, fills the search box from the current selection,
 * attaches the host and blocks in exec(). The buttons lead to findNext and replace, which first
 * pass the settings on through handOver and then have the host do the searching or replacing. One
 * form serves both modes, and mprocSetupDialog switches between them by showing and hiding
 * widgets. While a dialog exists, a shared pointer to it lets openDialog and setScope reach it
 * from outside.
 */
#include "Source/Main/editors/commands/frmfindtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/dialogs/uiprocs.h"

namespace {

// The width of the text boxes and of the buttons, as the dialog has always shown them.
constexpr int kBoxWidth = 192;
constexpr int kButtonWidth = 96;

// The QPointer turns null by itself when the dialog is destroyed, so the destructor has nothing to
// clear.
QPointer<frmFindText>& openOne() {
  static QPointer<frmFindText> dialog;
  return dialog;
}

// Returns the widget in its own type, so creating, naming and parenting fit in one expression. The
// parent then owns the widget, and the name is what findChild looks for.
template <class W>
W* named(W* w, const char* name, QWidget* parent) {
  w->setObjectName(QString::fromLatin1(name));
  w->setParent(parent);
  return w;
}

}  // namespace

frmFindText::frmFindText(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmFindText"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  GPROC::gprocSetFormIcon(this, 24, false);
  const auto t = [](int n) { return GFUNC::gfuncGetText(n); };

  lblFindWhat_ = named(new QLabel(t(385)), "lblFindWhat", this);
  cboFindWhat_ = named(new QComboBox, "cboFindWhat", this);
  lblReplaceWith_ = named(new QLabel(t(386)), "lblReplaceWith", this);
  cboReplaceWith_ = named(new QComboBox, "cboReplaceWith", this);
  for (QComboBox* box : {cboFindWhat_, cboReplaceWith_}) {
    box->setEditable(true);
    // Typed text is searched for but not added to the drop-down list when Enter is pressed.
    box->setInsertPolicy(QComboBox::NoInsert);
    box->setMinimumWidth(kBoxWidth);
  }
  lblFindWhat_->setBuddy(cboFindWhat_);
  lblReplaceWith_->setBuddy(cboReplaceWith_);
  fr3Search_ = named(new QGroupBox(t(387)), "fr3Search", this);
  // Both options need the group box as parent: radio buttons exclude each other only among
  // siblings.
  optCurrentFile_ = named(new QRadioButton(t(388)), "optCurrentFile", fr3Search_);
  optSelectedText_ = named(new QRadioButton(t(389)), "optSelectedText", fr3Search_);
  optCurrentFile_->setChecked(true);
  chkWholeWord_ = named(new QCheckBox(t(390)), "chkWholeWord", this);
  chkMatchCase_ = named(new QCheckBox(t(391)), "chkMatchCase", this);
  cmdFindNext_ = named(new QPushButton(t(392)), "cmdFindNext", this);
  cmdCancel_ = named(new QPushButton(t(67)), "cmdCancel", this);
  cmdReplace_ = named(new QPushButton(t(393)), "cmdReplace", this);
  cmdReplaceAll_ = named(new QPushButton(t(394)), "cmdReplaceAll", this);
  cmdReplaceStyle_ = named(new QPushButton(QStringLiteral("&Replace...")), "cmdReplaceStyle", this);
  cmdHelp_ = named(new QPushButton(t(40)), "cmdHelp", this);
  lblNotice_ = named(new QLabel, "lblNotice", this);
  lblNotice_->setWordWrap(true);
  cmdFindNext_->setDefault(true);

  // The left column holds the texts and options, the right one the buttons; the replace row and
  // buttons come and go with the form, and the dialog keeps the size of what it shows.
  auto* scope = new QVBoxLayout(fr3Search_);
  scope->addWidget(optCurrentFile_);
  scope->addWidget(optSelectedText_);
  auto* options = new QVBoxLayout;
  options->addStretch();
  options->addWidget(chkWholeWord_);
  options->addWidget(chkMatchCase_);
  auto* texts = new QGridLayout;
  texts->addWidget(lblFindWhat_, 0, 0);
  texts->addWidget(cboFindWhat_, 0, 1, 1, 2);
  texts->addWidget(lblReplaceWith_, 1, 0);
  texts->addWidget(cboReplaceWith_, 1, 1, 1, 2);
  texts->addLayout(options, 2, 0, 1, 2);
  texts->addWidget(fr3Search_, 2, 2);
  texts->setRowStretch(3, 1);
  auto* buttons = new QVBoxLayout;
  for (QPushButton* b : {cmdFindNext_, cmdCancel_, cmdReplace_, cmdReplaceAll_, cmdReplaceStyle_}) {
    b->setMinimumWidth(kButtonWidth);
    buttons->addWidget(b);
  }
  buttons->addSpacing(12);
  cmdHelp_->setMinimumWidth(kButtonWidth);
  buttons->addWidget(cmdHelp_);
  buttons->addStretch();
  auto* columns = new QHBoxLayout;
  columns->addLayout(texts, 1);
  columns->addLayout(buttons);
  auto* layout = new QVBoxLayout(this);
  // Ties the dialog to its size hint, so it grows and shrinks as mprocSetupDialog shows or hides
  // the replace row, and the user cannot resize it.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  layout->addLayout(columns);
  layout->addWidget(lblNotice_);

  connect(cmdFindNext_, &QPushButton::clicked, this, &frmFindText::findNext);
  connect(cmdReplace_, &QPushButton::clicked, this, [this] { replace(false); });
  connect(cmdReplaceAll_, &QPushButton::clicked, this, [this] { replace(true); });
  connect(cmdReplaceStyle_, &QPushButton::clicked, this, [this] { mprocSetupDialog(true); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  GPROC::gprocColorFormControls(this);
  // Starts in find mode, which also hides the still empty notice; gprocShowFindDialog then sets
  // the mode asked for.
  mprocSetupDialog(false);
  openOne() = this;
}

frmFindText::~frmFindText() = default;

frmFindText* frmFindText::openDialog() { return openOne().data(); }

// Does nothing when no dialog is open. Checking one option unchecks the other.
void frmFindText::setScope(bool selectedText) {
  if (frmFindText* d = openOne().data()) (selectedText ? d->optSelectedText_ : d->optCurrentFile_)->setChecked(true);
}

// May be called again at any time: it sets every visibility anew from the mode and the notice
// text, and leaves the entered texts and options alone.
void frmFindText::mprocSetupDialog(bool bReplaceStyle) {
  replaceStyle_ = bReplaceStyle;
  setWindowTitle(GFUNC::gfuncGetText(bReplaceStyle ? 395 : 187));
  // The list's type is spelled out because the pointers are of different classes, from which no
  // common type would be deduced.
  for (QWidget* w : std::initializer_list<QWidget*>{lblReplaceWith_, cboReplaceWith_, cmdReplace_, cmdReplaceAll_})
    w->setVisible(bReplaceStyle);
  cmdReplaceStyle_->setVisible(!bReplaceStyle);
  lblNotice_->setVisible(!lblNotice_->text().isEmpty());
}

// Gives false, with nothing passed on, when the search text is empty or no editor is attached;
// callers must then not go on to search. A plain find does not pass the replacement text.
bool frmFindText::handOver(bool withReplace) {
  const QString search = cboFindWhat_->currentText();
  if (search.isEmpty() || !moEditor_) return false;
  moEditor_->mprocSetSearchText(search);
  moEditor_->mprocSetMatchCase(chkMatchCase_->isChecked());
  moEditor_->mprocSetMatchWord(chkWholeWord_->isChecked());
  if (withReplace) moEditor_->mprocSetReplaceText(cboReplaceWith_->currentText());
  moEditor_->mprocSearchWholeFile(optCurrentFile_->isChecked());
  return true;
}

void frmFindText::findNext() {
  if (handOver(false)) moEditor_->mbfuncFindText();
}

void frmFindText::replace(bool all) {
  // Tested ahead of handOver so that an empty search text ends quietly instead of bringing up the
  // notice.
  if (cboFindWhat_->currentText().isEmpty() || !moEditor_) return;
  if (!moEditor_->replacesText()) {
    lblNotice_->setText(QStringLiteral("This editor cannot replace text: nothing was replaced."));
    // Called with the unchanged mode just to make the notice visible, now that it has text.
    mprocSetupDialog(replaceStyle_);
    return;
  }
  if (!handOver(true)) return;
  if (all) {
    moEditor_->mprocReplaceAllText();
  } else {
    moEditor_->mbfuncReplaceText();
  }
}

void frmFindText::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  // This event comes both when the dialog gains and when it loses activation, so the host is asked
  // about its selection each time; the result is not used here.
  if (e->type() == QEvent::ActivationChange && moEditor_) moEditor_->mifuncMultiLineSelection();
}

namespace GFUNC {

void gprocShowFindDialog(bool bReplaceStyle, QTextEdit* box, editors::FindHost* editor, QWidget* editorWindow) {
  // No dialog opens for a missing or empty text box.
  if (!box || box->toPlainText().isEmpty()) return;
  frmFindText dialog(editorWindow);
  dialog.mprocSetupDialog(bReplaceStyle);
  const int r = editor ? editor->mifuncMultiLineSelection() : 0;
  QString selected = box->textCursor().selectedText();
  // A positive r cuts the selection to its first r - 1 characters: with r = 6, "first" stays of a
  // selection that goes on in a second line. With r = 1 the search box starts empty.
  if (r > 0) selected = selected.left(r - 1);
  dialog.findChild<QComboBox*>(QStringLiteral("cboFindWhat"))->setEditText(selected);
  // The editor may be null; the dialog still opens, but its find and replace buttons then do
  // nothing.
  dialog.mprocSetEditor(editor);
  dialog.exec();
}

}  // namespace GFUNC
