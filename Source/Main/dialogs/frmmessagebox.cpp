// The message box. Sizes are the design's twips at 15 twips a pixel.
#include "Source/Main/dialogs/frmmessagebox.h"

#include <QCloseEvent>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"

namespace {
constexpr int px(int twips) { return twips / 15; }
}  // namespace

frmMessageBox::frmMessageBox(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMessageBox"));
  setWindowTitle(QStringLiteral("TOV Dialog box"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(6105), px(2130));
  lblMessage_ = new QLabel(this);
  lblMessage_->setObjectName(QStringLiteral("lblMessage"));
  lblMessage_->setGeometry(px(1080), px(120), px(4815), px(1455));
  lblMessage_->setWordWrap(true);
  lblMessage_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblMessage_->setTextFormat(Qt::PlainText);
  picMessageIcon_ = new QLabel(this);
  picMessageIcon_->setObjectName(QStringLiteral("picMessageIcon"));
  picMessageIcon_->move(px(240), px(480));
  const int x[3] = {4680, 3315, 1965};
  for (int i = 0; i < 3; ++i) {
    auto* b = new QPushButton(this);
    b->setObjectName(QStringLiteral("cmdButton(%1)").arg(i));
    b->setGeometry(px(x[i]), px(1680), px(1275), px(375));
    b->setAutoDefault(false);
    b->hide();
    connect(b, &QPushButton::clicked, this, [this, i] { cmdButton_Click(i); });
    cmdButton_[static_cast<size_t>(i)] = b;
  }
  chkDontShowAgain_ = new QCheckBox(this);
  chkDontShowAgain_->setObjectName(QStringLiteral("chkDontShowAgain"));
  chkDontShowAgain_->setGeometry(px(120), px(2160), px(3135), px(255));
  chkDontShowAgain_->setText(GFUNC::gfuncGetText(1354));
  chkDontShowAgain_->setToolTip(GFUNC::gfuncGetText(1355));
  chkDontShowAgain_->hide();
  setWindowIcon(IconStore::instance().builtIn(14));
}

void frmMessageBox::setup(const QString& message, std::uint8_t buttons, const QString& title, std::int16_t icon,
                          std::int16_t defaultButton, bool dontShowAgain) {
  if (dontShowAgain) {
    chkDontShowAgain_->show();
    setFixedSize(px(6105), px(3000));
  }
  lblMessage_->setText(message.size() < 200 ? QStringLiteral("\r\n\r\n") + message : message);
  setWindowTitle(title);
  static const int pictures[] = {0, 6, 8, 7, 9, 10};
  if (icon >= 1 && icon <= 5) {
    QPixmap p = IconStore::instance().pictureOrBuiltIn(pictures[icon], false);
    picMessageIcon_->setPixmap(p);
    picMessageIcon_->resize(p.size());
  }
  struct Button {
    int index, text, value;
  };
  auto show = [this](Button b) {
    QPushButton* button = cmdButton_[static_cast<size_t>(b.index)];
    button->setText(GFUNC::gfuncGetText(b.text));
    button->setProperty("Tag", b.value);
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
