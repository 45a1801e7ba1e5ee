// Tip of the day and progress window. Sizes are the design's twips at 15 twips a pixel.
#include "Source/Main/dialogs/frmtip.h"

#include <QFile>
#include <QFileInfo>
#include <QMovie>
#include <QProgressBar>
#include <QPushButton>
#include <QRandomGenerator>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gproc.h"
#include "platform/com/error.h"

using GFUNC::gfuncGetText;

namespace {
constexpr int px(int twips) { return twips / 15; }
}  // namespace

QString frmTip::tipFile(const QString& languageName) {
  return TOV::G.ResourcesPath + (languageName == u"da" ? QStringLiteral("TOVTIPda.TXT") : QStringLiteral("TOVTIPen-us.TXT"));
}

frmTip::frmTip(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmTip"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(5760), px(3285));
  auto* picture = new QWidget(this);
  picture->setObjectName(QStringLiteral("Picture1"));
  picture->setGeometry(px(120), px(120), px(3735), px(2715));
  picture->setAutoFillBackground(true);
  picture->setPalette(QPalette(Qt::white));
  auto* didYouKnow = new QLabel(gfuncGetText(533), picture);
  didYouKnow->setObjectName(QStringLiteral("lblDidYouKnow"));
  QFont bold = didYouKnow->font();
  bold.setBold(true);
  didYouKnow->setFont(bold);
  didYouKnow->move(px(540), px(180));
  didYouKnow->adjustSize();
  lblTipText_ = new QLabel(picture);
  lblTipText_->setObjectName(QStringLiteral("lblTipText"));
  lblTipText_->setGeometry(px(180), px(840), px(3255), px(1635));
  lblTipText_->setWordWrap(true);
  lblTipText_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* ok = new QPushButton(gfuncGetText(66), this);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setGeometry(px(4080), px(120), px(1575), px(375));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* next = new QPushButton(gfuncGetText(535), this);
  next->setObjectName(QStringLiteral("cmdNextTip"));
  next->setGeometry(px(4080), px(600), px(1575), px(375));
  connect(next, &QPushButton::clicked, this, &frmTip::cmdNextTip_Click);
  chkLoadTipsAtStartup_ = new QCheckBox(gfuncGetText(869), this);
  chkLoadTipsAtStartup_->setObjectName(QStringLiteral("chkLoadTipsAtStartup"));
  chkLoadTipsAtStartup_->setGeometry(px(120), px(2940), px(5535), px(315));
  chkLoadTipsAtStartup_->setChecked(TOV::G.ShowTipOfTheDay);
  connect(chkLoadTipsAtStartup_, &QCheckBox::clicked, this, [](bool on) {
    TOV::G.ShowTipOfTheDay = on;
    try {
      GPROC::gprocSaveUserSettings(2, on);
    } catch (const com::Error& e) {
      GFUNC::gfuncMessageBox(e.description(), GFUNC::Ok, {}, GFUNC::Error);
    }
  });
  setWindowTitle(gfuncGetText(534));
  const QString path = tipFile(TOV::G.LanguageName);
  if (!LoadTips(path)) lblTipText_->setText(QStringLiteral("That the ") + path + QStringLiteral(" file was not found?"));
}

bool frmTip::LoadTips(const QString& path) {
  if (path.isEmpty() || !QFileInfo(path).isFile()) return false;
  QFile f(path);
  if (!f.open(QIODevice::ReadOnly | QIODevice::Text)) return false;
  tips_.clear();
  while (!f.atEnd()) {
    QString line = QString::fromUtf8(f.readLine());
    if (line.endsWith(u'\n')) line.chop(1);
    tips_ << line;
  }
  chooseTip();
  return true;
}

void frmTip::chooseTip() {
  if (tips_.isEmpty()) return;
  current_ = static_cast<int>(QRandomGenerator::global()->generateDouble() * tips_.size()) + 1;
  DisplayCurrentTip();
}

void frmTip::DisplayCurrentTip() {
  if (current_ >= 1 && current_ <= tips_.size()) lblTipText_->setText(tips_[current_ - 1]);
}

void frmTip::cmdNextTip_Click() { chooseTip(); }

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmProgress"));
  setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
  setFixedSize(px(6690), px(2235));
  auto* animation = new QLabel(this);
  animation->setObjectName(QStringLiteral("anmProgress"));
  animation->setGeometry(px(120), px(240), px(4575), px(855));
  // The animation is a GIF here; a missing file leaves the area empty.
  const QString file = TOV::G.ResourcesPath + QStringLiteral("Filecopy.gif");
  if (QFileInfo::exists(file)) {
    auto* movie = new QMovie(file, {}, animation);
    animation->setMovie(movie);
    movie->start();
  }
  auto* bar = new QProgressBar(this);
  bar->setObjectName(QStringLiteral("ProgressBar1"));
  bar->setGeometry(px(120), px(1680), px(4575), px(255));
  auto* cancel = new QPushButton(gfuncGetText(67), this);
  cancel->setObjectName(QStringLiteral("cmdCancel"));
  cancel->setGeometry(px(5280), px(1680), px(1275), px(375));
  cancel->setEnabled(false);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}
