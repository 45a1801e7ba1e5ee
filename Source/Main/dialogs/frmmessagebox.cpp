// The message box, laid out by Qt in the proportions of the design: the picture beside the
// message, the buttons in a row at the bottom right, the box never smaller than 6105 x 2130 twips.
#include "Source/Main/dialogs/frmmessagebox.h"

#include <QCloseEvent>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/twips.h"

using GFUNC::twipsToPixels;

namespace {
// A message up to this size shows whole in the label; a longer one shows its head there.
constexpr int kWholeLines = 8, kWholeChars = 600;
constexpr int kHeadLines = 4, kHeadChars = 300;
constexpr int kDetailLines = 10;  // the details part's height; more lines scroll
}  // namespace

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMessageBox"));
  setWindowTitle(QStringLiteral("TOV Dialog box"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  lblMessage_ = new QLabel(this);
  lblMessage_->setObjectName(QStringLiteral("lblMessage"));
  lblMessage_->setWordWrap(true);
  lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMessage_->setTextFormat(Qt::PlainText);
  lblMessage_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblMessage_->setMinimumWidth(twipsToPixels(4815));
  txtDetails_ = new QPlainTextEdit(this);
  txtDetails_->setObjectName(QStringLiteral("txtDetails"));
  txtDetails_->setReadOnly(true);
  txtDetails_->setFocusPolicy(Qt::NoFocus);  // Enter and Escape stay with the buttons
  txtDetails_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  txtDetails_->setFixedHeight(txtDetails_->fontMetrics().lineSpacing() * kDetailLines +
                              2 * (txtDetails_->frameWidth() + static_cast<int>(txtDetails_->document()->documentMargin())));
  txtDetails_->hide();
  picMessageIcon_ = new QLabel(this);
  picMessageIcon_->setObjectName(QStringLiteral("picMessageIcon"));
  // The picture stands lower than the message's first line, as short messages start two lines down.
  picMessageIcon_->setContentsMargins(0, twipsToPixels(480 - 120), 0, 0);
  picMessageIcon_->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  picMessageIcon_->setMinimumWidth(twipsToPixels(1080 - 240 - 120));
  buttons_ = new QDialogButtonBox(this);
  buttons_->setObjectName(QStringLiteral("buttons"));
  for (int i = 2; i >= 0; --i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
    b->setMinimumWidth(twipsToPixels(1275));
    b->setAutoDefault(false);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    cmdButton_[static_cast<size_t>(i)] = b;
  }
  chkDontShowAgain_ = new QCheckBox(this);
  chkDontShowAgain_->setObjectName(QStringLiteral("chkDontShowAgain"));
  chkDontShowAgain_->setText(GFUNC::gfuncGetText(1354));
  chkDontShowAgain_->setToolTip(GFUNC::gfuncGetText(1355));
  chkDontShowAgain_->hide();

  auto* text = new QVBoxLayout;
  text->addWidget(lblMessage_);
  text->addWidget(txtDetails_);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picMessageIcon_, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(chkDontShowAgain_);
  layout->addWidget(buttons_);
  setWindowIcon(IconStore::instance().builtIn(14));
}

std::pair<QString, QString> frmMessageBox::splitMessage(const QString& message) {
  const QString text = QString(message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  if (text.count(u'\n') < kWholeLines && text.size() <= kWholeChars) return {message, {}};
  auto fits = [](const QString& head) { return head.count(u'\n') < kHeadLines && head.size() <= kHeadChars; };
  auto rest = [&text](qsizetype from) {
    QString r = text.mid(from);
    while (r.startsWith(u'\n')) r.remove(0, 1);
    return r;
  };
  const qsizetype paragraph = text.indexOf(QStringLiteral("\n\n"));
  if (paragraph > 0 && fits(text.left(paragraph))) return {text.left(paragraph), rest(paragraph)};
  const qsizetype line = text.indexOf(u'\n');
  if (line > 0 && fits(text.left(line))) return {text.left(line), rest(line)};
  // One long first line: its beginning, cut between words, and the whole text below.
  QString head = text.left(kHeadChars);
  const qsizetype blank = head.lastIndexOf(u' ');
  if (blank > kHeadChars / 2) head.truncate(blank);
  return {head + QStringLiteral(" …"), text};
}

void frmMessageBox::setup(const QString& message, std::uint8_t buttons, const QString& title, std::int16_t icon,
                          std::int16_t defaultButton, bool dontShowAgain) {
  chkDontShowAgain_->setVisible(dontShowAgain);
  const auto [head, details] = splitMessage(message);
  lblMessage_->setText(message.size() < 200 ? QStringLiteral("\r\n\r\n") + head : head);
  txtDetails_->setPlainText(details);
  txtDetails_->setVisible(!details.isEmpty());
  setWindowTitle(title);
  static const int pictures[] = {0, 6, 8, 7, 9, 10};
  if (icon >= 1 && icon <= 5) picMessageIcon_->setPixmap(IconStore::instance().pictureOrBuiltIn(pictures[icon], false));
  // The kind shown, for whoever reads the box back (tests, accessibility).
  picMessageIcon_->setProperty("iconKind", icon);
  struct Button {
    int index, text, value;
  };
  auto show = [this](Button b) {
    QPushButton* button = cmdButton_[static_cast<size_t>(b.index)];
    button->setText(GFUNC::gfuncGetText(b.text));
    button->setProperty("Tag", b.value);
    // The set's buttons are added left to right with one role, so that they keep the design's
    // places; a button of no set stays out of the box, hidden.
    buttons_->addButton(button, QDialogButtonBox::ActionRole);
    button->show();
    return button;
  };
  QPushButton* focus = nullptr;
  switch (buttons) {
    case 1: {
      QPushButton* yes = show({1, 72, 1});
      QPushButton* no = show({0, 71, -1});
      yes->setDefault(true);
      cancelButton_ = no;
      focus = defaultButton == 1 ? yes : no;
      break;
    }
    case 2:
      show({1, 66, 1});
      cancelButton_ = show({0, 67, 0});
      break;
    case 3:
      show({0, 66, 1});
      break;
    case 4:
      focus = show({1, 66, 1});
      focus->setDefault(true);
      show({0, 40, 2});
      break;
    case 5: {
      QPushButton* yes = show({2, 72, 1});
      QPushButton* no = show({1, 71, -1});
      QPushButton* cancel = show({0, 67, 0});
      cancelButton_ = cancel;
      focus = yes;
      if (defaultButton == 1) yes->setDefault(true);
      else if (defaultButton == -1) no->setDefault(true);
      else if (defaultButton == 0) cancel->setDefault(true);
      break;
    }
    default:
      break;
  }
  // Enter clicks the button that has the focus.
  for (QPushButton* b : cmdButton_) b->setAutoDefault(true);
  if (focus) focus->setFocus();
  fitToMessage(dontShowAgain);
}

// The box takes the height its message needs, never less than the design's, and keeps it.
void frmMessageBox::fitToMessage(bool dontShowAgain) {
  // A long message gets a wider box, so that its lines stay readable.
  if (txtDetails_->isVisibleTo(this) || lblMessage_->text().size() > 200) lblMessage_->setMinimumWidth(twipsToPixels(7200));
  setMinimumSize(twipsToPixels(6105), twipsToPixels(dontShowAgain ? 3000 : 2130));
  adjustSize();
  setFixedSize(size());
}

void frmMessageBox::cmdButton_Click(int index) {
  mbDontShowAgain = chkDontShowAgain_->isChecked();
  miButtonClicked = static_cast<std::int16_t>(cmdButton_[static_cast<size_t>(index)]->property("Tag").toInt());
  done(Accepted);
}

void frmMessageBox::reject() {
  if (cancelButton_) {
    cancelButton_->click();
    return;
  }
  miButtonClicked = 0;
  QDialog::reject();
}

void frmMessageBox::closeEvent(QCloseEvent* e) {
  mbDontShowAgain = chkDontShowAgain_->isChecked();
  miButtonClicked = 0;
  e->accept();
  QDialog::reject();
}
