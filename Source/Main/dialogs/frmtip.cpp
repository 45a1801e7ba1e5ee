// Tip of the day and progress window, laid out by Qt in the places and proportions of the design.
#include "Source/Main/dialogs/frmtip.h"

#include <QDialogButtonBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>
#include <QVBoxLayout>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "Source/Main/core/twips.h"

using GFUNC::gfuncGetText;
using GFUNC::twipsToPixels;

// Only puts the path together and does not look whether the file exists; LoadTips does that. The
// name is appended without a separator, so ResourcesPath has to end with one.
QString frmTip::tipFile(const QString& languageName) {
  return TOV::installation().ResourcesPath + (languageName == u"da" ? QStringLiteral("TOVTIPda.TXT") : QStringLiteral("TOVTIPen-us.TXT"));
}

// Creates the widgets first and loads the tips last, because both a loaded tip and the not-found
// text are written into lblTipText_.
frmTip::frmTip(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* picture = new QFrame(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setFrameShape(QFrame::StyledPanel);
  picture->setAutoFillBackground(true);
  picture->setPalette(QPalette(Qt::white));
  picture->setMinimumSize(twipsToPixels(3735), twipsToPixels(2715));
  auto* didYouKnow = new QLabel(gfuncGetText(533), picture);
  didYouKnow->setObjectName(QStringLiteral("lblDidYouKnow"));
  QFont bold = didYouKnow->font();
  bold.setBold(true);
  didYouKnow->setFont(bold);
  lblTipText_ = new QLabel(picture);
  lblTipText_->setObjectName(QStringLiteral("lblTipText"));
  lblTipText_->setWordWrap(true);
  lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  lblTipText_->setMinimumWidth(twipsToPixels(3255));
  auto* inside = new QVBoxLayout(picture);
  inside->setContentsMargins(twipsToPixels(180), twipsToPixels(180), twipsToPixels(180), twipsToPixels(180));
  inside->addWidget(didYouKnow);
  inside->addSpacing(twipsToPixels(840 - 420));
  inside->addWidget(lblTipText_, 1);
  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  // Buttons with the action role neither accept nor reject the dialog by themselves, hence the
  // explicit connections below.
  QPushButton* ok = buttons->addButton(gfuncGetText(66), QDialogButtonBox::ActionRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  QPushButton* next = buttons->addButton(gfuncGetText(535), QDialogButtonBox::ActionRole);
  next->setObjectName(QStringLiteral("cmdNextTip"));
  for (QPushButton* b : {ok, next}) b->setMinimumWidth(twipsToPixels(1575));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(next, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
  chkLoadTipsAtStartup_ = new QCheckBox(gfuncGetText(869), this);
  chkLoadTipsAtStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
  chkLoadTipsAtStartup_->setChecked(TOV::userSettings().ShowTipOfTheDay);
  // The signal clicked comes from the user's own clicks and not from setChecked, so showing the
  // stored setting does not save it again. A change is saved at once, without waiting for OK.
  connect(chkLoadTipsAtStartup_, &QCheckBox::clicked, this, [](bool on) {
    GFUNC::gfuncRunCommand(QStringLiteral("chkLoadTipsAtStartup"), [on] { GPROC::gprocSaveUserSettings(2, on); });
  });
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 1);
  top->addWidget(buttons, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top, 1);
  layout->addWidget(chkLoadTipsAtStartup_);
  // Keeps the window at the size its contents ask for, also when the next tip is longer or
  // shorter.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  setWindowTitle(gfuncGetText(534));
  const QString path = tipFile(TOV::logOn().LanguageName);
  // With no tips loaded, chooseTip does nothing, so this text stays even when the next-tip button
  // is clicked.
  if (!LoadTips(path)) lblTipText_->setText(QStringLiteral("That the ") + path + QStringLiteral(" file was not found?"));
}

// Replaces the list with the lines of the file and shows one of them. When the file is missing or
// cannot be opened it returns false before touching the list or the label. An empty file still
// counts as loaded, but leaves the label as it was.
bool frmTip::LoadTips(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  tips_.clear();
  while (!f.atEnd()) {
    QString line = QString::fromUtf8(f.readLine());
    // Text mode has already turned "\r\n" into "\n", so one character is enough to cut. A last
    // line without a line end is kept whole.
    if (line.endsWith(u'\n')) line.chop(1);
    tips_ << line;
  }
  chooseTip();
  return true;
}

void frmTip::chooseTip() {
  if (tips_.isEmpty()) return;
  // The random number is at least 0 and below 1, so the result runs from 1 to the number of tips.
  // With 10 tips, 0.37 gives 3.7, cut to 3, plus 1: tip 4.
  current_ = static_cast<int>(QRandomGenerator::global()->generateDouble() * tips_.size()) + 1;
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  // current_ counts from 1, and 0 means that no tip has been chosen yet; the check keeps the list
  // access in range.
  if (current_ >= 1 && current_ <= tips_.size()) lblTipText_->setText(tips_[current_ - 1]);
}

// Draws at random again instead of moving on through the file, so the same tip can come twice in a
// row.
void frmTip::cmdNextTip_Click() { chooseTip(); }

// Frameless, so it has neither a title bar nor a close button.
frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  auto* animation = new QLabel(this);
  animation->setObjectName(QStringLiteral("anmProgress"));
  animation->setMinimumSize(twipsToPixels(4575), twipsToPixels(855));
  // The animation is a GIF here; a missing file leaves the area empty.
  const QString file = TOV::installation().ResourcesPath + QStringLiteral("Filecopy.gif");
  if (QFileInfo::exists(file)) {
    // setMovie does not take ownership, so the label is made the movie's parent and deletes it
    // along with itself.
    auto* movie = new QMovie(file, {}, animation);
    animation->setMovie(movie);
    movie->start();
  }
  auto* bar = new QProgressBar(this);
  bar->setObjectName(QStringLiteral("ProgressBar1"));
  bar->setMinimumWidth(twipsToPixels(4575));
  auto* buttons = new QDialogButtonBox(this);
  QPushButton* cancel = buttons->addButton(gfuncGetText(67), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setMinimumWidth(twipsToPixels(1275));
  // A disabled button sends no clicks, so the connection to reject has an effect only once the
  // button is enabled.
  cancel->setEnabled(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(bar, 1);
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(animation);
  layout->addStretch();
  layout->addLayout(bottom);
  setMinimumSize(twipsToPixels(6690), twipsToPixels(2235));
}
