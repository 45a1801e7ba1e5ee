#include "Source/Main/editors/commands/frmfindtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTextEdit>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/dialogs/uiprocs.h"

namespace {

constexpr int kTwipsPerPixel = 15;
int px(int twips) { return twips / kTwipsPerPixel; }

QPointer<frmFindText>& openOne() {
  static QPointer<frmFindText> dialog;
  return dialog;
}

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
    box->setInsertPolicy(QComboBox::NoInsert);
  }
  lblFindWhat_->setBuddy(cboFindWhat_);
  lblReplaceWith_->setBuddy(cboReplaceWith_);
  fr3Search_ = named(new QGroupBox(t(387)), "fr3Search", this);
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

  // The left column holds the texts and options, the right one the buttons.
  lblFindWhat_->setGeometry(8, 10, 96, 20);
  cboFindWhat_->setGeometry(104, 8, 192, 24);
  lblReplaceWith_->setGeometry(8, 40, 96, 20);
  cboReplaceWith_->setGeometry(104, 38, 192, 24);
  optCurrentFile_->setGeometry(6, 20, 112, 20);
  optSelectedText_->setGeometry(6, 42, 112, 20);
  for (QPushButton* b : {cmdFindNext_, cmdCancel_, cmdReplace_, cmdReplaceAll_, cmdReplaceStyle_, cmdHelp_}) b->resize(96, 26);
  cmdFindNext_->move(306, 8);
  cmdCancel_->move(306, 38);
  cmdReplace_->move(306, 68);
  cmdReplaceAll_->move(306, 98);
  cmdReplaceStyle_->move(306, 68);

  connect(cmdFindNext_, &QPushButton::clicked, this, &frmFindText::findNext);
  connect(cmdReplace_, &QPushButton::clicked, this, [this] { replace("mbfuncReplaceText"); });
  connect(cmdReplaceAll_, &QPushButton::clicked, this, [this] { replace("mprocReplaceAllText"); });
  connect(cmdReplaceStyle_, &QPushButton::clicked, this, [this] { mprocSetupDialog(true); });
  connect(cmdCancel_, &QPushButton::clicked, this, &QDialog::reject);
  GPROC::gprocColorFormControls(this);
  mprocSetupDialog(false);
  openOne() = this;
}

frmFindText::~frmFindText() = default;

frmFindText* frmFindText::openDialog() { return openOne().data(); }

void frmFindText::setScope(bool selectedText) {
  if (frmFindText* d = openOne().data()) (selectedText ? d->optSelectedText_ : d->optCurrentFile_)->setChecked(true);
}

void frmFindText::mprocSetupDialog(bool bReplaceStyle) {
  replaceStyle_ = bReplaceStyle;
  setWindowTitle(GFUNC::gfuncGetText(bReplaceStyle ? 395 : 187));
  for (QWidget* w : std::initializer_list<QWidget*>{lblReplaceWith_, cboReplaceWith_, cmdReplace_, cmdReplaceAll_})
    w->setVisible(bReplaceStyle);
  cmdReplaceStyle_->setVisible(!bReplaceStyle);
  const int shift = bReplaceStyle ? 440 : 0;
  fr3Search_->setGeometry(176, px(520 + shift), 120, 68);
  chkWholeWord_->setGeometry(8, px(1000 + shift), 164, 20);
  chkMatchCase_->setGeometry(8, px(1360 + shift), 164, 20);
  cmdHelp_->move(306, px(1640 + shift));
  lblNotice_->setGeometry(8, px(1640 + shift) + 28, 394, 0);
  setFixedSize(px(6165), px(bReplaceStyle ? 2990 : 2545) + (lblNotice_->text().isEmpty() ? 0 : 24));
  if (!lblNotice_->text().isEmpty()) lblNotice_->resize(394, 22);
}

bool frmFindText::handOver(bool withReplace) {
  const QString search = cboFindWhat_->currentText();
  if (search.isEmpty() || !moEditor_) return false;
  QObject* e = moEditor_;
  QMetaObject::invokeMethod(e, "mprocSetSearchText", Q_ARG(QString, search));
  QMetaObject::invokeMethod(e, "mprocSetMatchCase", Q_ARG(bool, chkMatchCase_->isChecked()));
  QMetaObject::invokeMethod(e, "mprocSetMatchWord", Q_ARG(bool, chkWholeWord_->isChecked()));
  if (withReplace) QMetaObject::invokeMethod(e, "mprocSetReplaceText", Q_ARG(QString, cboReplaceWith_->currentText()));
  QMetaObject::invokeMethod(e, "mprocSearchWholeFile", Q_ARG(bool, optCurrentFile_->isChecked()));
  return true;
}

void frmFindText::findNext() {
  if (!handOver(false)) return;
  bool found = false;
  QMetaObject::invokeMethod(moEditor_, "mbfuncFindText", Q_RETURN_ARG(bool, found));
}

void frmFindText::replace(const char* member) {
  if (cboFindWhat_->currentText().isEmpty() || !moEditor_) return;
  const QByteArray signature = QByteArray(member) + "()";
  if (moEditor_->metaObject()->indexOfMethod(signature.constData()) < 0) {
    // An editor without replace members (the HTML editor's source view) only finds.
    lblNotice_->setText(QStringLiteral("This editor cannot replace text: nothing was replaced."));
    mprocSetupDialog(replaceStyle_);
    return;
  }
  if (!handOver(true)) return;
  QMetaObject::invokeMethod(moEditor_, member);
}

void frmFindText::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() == QEvent::ActivationChange && moEditor_) {
    int r = 0;
    QMetaObject::invokeMethod(moEditor_, "mifuncMultiLineSelection", Q_RETURN_ARG(int, r));
  }
}

namespace GFUNC {

void gprocShowFindDialog(bool bReplaceStyle, QTextEdit* box, QObject* editorWindow) {
  if (!box || box->toPlainText().isEmpty()) return;
  frmFindText dialog(qobject_cast<QWidget*>(editorWindow));
  dialog.mprocSetupDialog(bReplaceStyle);
  int r = 0;
  if (editorWindow) QMetaObject::invokeMethod(editorWindow, "mifuncMultiLineSelection", Q_RETURN_ARG(int, r));
  QString selected = box->textCursor().selectedText();
  if (r > 0) selected = selected.left(r - 1);
  dialog.findChild<QComboBox*>(QStringLiteral("cboFindWhat"))->setEditText(selected);
  dialog.mprocSetEditor(editorWindow);
  dialog.exec();
}

}  // namespace GFUNC
