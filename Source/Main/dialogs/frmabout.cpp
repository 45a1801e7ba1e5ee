// The About window. Places are the design's twips at 15 twips a pixel.
#include "Source/Main/dialogs/frmabout.h"

#include <QFrame>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>

#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"

using GFUNC::gfuncGetText;

namespace {
constexpr int px(int twips) { return twips / 15; }

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  l->setGeometry(px(x), px(y), px(w), px(h));
  return l;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text, int x, int y) {
  auto* b = new QPushButton(text, parent);
  b->setObjectName(QLatin1String(name));
  b->setGeometry(px(x), px(y), px(1710), px(375));
  return b;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setFixedSize(px(6690), px(4965));
  setWindowTitle(gfuncGetText(124));
  auto* icon = label(this, "picIcon", QString(), 120, 120, 1384, 2385);
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  const QPixmap picture = GPROC::gfuncResPicture(19);
  if (!picture.isNull()) icon->setPixmap(picture);
  auto* title = label(this, "lblTitle", TOV::applicationTitle(), 1680, 120, 3885, 240);
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  label(this, "lblVersion", gfuncGetText(213) + QStringLiteral(": ") + TOV::versionInfo(), 1680, 360, 3885, 225);
  label(this, "lblBuild", QStringLiteral("Build: %1").arg(TOV::versionRevision()), 1680, 600, 3885, 225);
  label(this, "lblCopyRight", gfuncGetText(123), 1680, 960, 4455, 195)->setWordWrap(true);
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Frame1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  line->setGeometry(px(106), px(2593), px(6450), px(45));
  auto* disclaimer = label(this, "lblDisclaimer", gfuncGetText(120), 120, 2880, 4455, 1905);
  disclaimer->setWordWrap(true);
  disclaimer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  QPushButton* ok = button(this, "cmdOK", gfuncGetText(66), 4800, 3000);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  QPushButton* info = button(this, "cmdSysInfo", gfuncGetText(121), 4800, 3480);
  info->setAutoDefault(false);
  connect(info, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
}

QStringList frmAbout::systemInformationTools() {
  return {QStringLiteral("hardinfo2"), QStringLiteral("hardinfo"), QStringLiteral("kinfocenter"),
          QStringLiteral("gnome-system-monitor")};
}

bool frmAbout::StartSysInfo() {
  for (const QString& tool : systemInformationTools()) {
    const QString path = QStandardPaths::findExecutable(tool);
    if (!path.isEmpty() && QProcess::startDetached(path, {})) return true;
  }
  QMessageBox box(QMessageBox::NoIcon, windowTitle(), QStringLiteral("System Information Is Unavailable At This Time"),
                  QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("msgSysInfo"));
  box.exec();
  return false;
}
