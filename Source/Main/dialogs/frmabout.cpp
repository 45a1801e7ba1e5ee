// The About window, laid out by Qt in the places of the design: the picture at the left of the
// title lines, a line, the notice beside the buttons.
#include "Source/Main/dialogs/frmabout.h"

#include <QDialogButtonBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

#include "Source/Main/commandbar/loaders.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/twips.h"

using GFUNC::gfuncGetText;
using GFUNC::twipsToPixels;

namespace {
QLabel* label(QWidget* parent, const char* name, const QString& text) {
  auto* l = new QLabel(text, parent);
  l->setObjectName(QLatin1String(name));
  return l;
}
}  // namespace

frmAbout::frmAbout(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmAbout"));
  setWindowFlags(Qt::Tool | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setWindowTitle(gfuncGetText(124));
  auto* icon = label(this, "picIcon", QString());
  icon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  icon->setMinimumWidth(twipsToPixels(1384));
  const QPixmap picture = GPROC::gfuncResPicture(19);
  if (!picture.isNull()) icon->setPixmap(picture);
  QLabel* title = label(this, "lblTitle", TOV::applicationTitle());
  QFont bold = title->font();
  bold.setBold(true);
  title->setFont(bold);
  QLabel* copyRight = label(this, "lblCopyRight", gfuncGetText(123));
  copyRight->setWordWrap(true);
  auto* lines = new QVBoxLayout;
  lines->addWidget(title);
  lines->addWidget(label(this, "lblVersion", gfuncGetText(213) + QStringLiteral(": ") + TOV::versionInfo()));
  lines->addWidget(label(this, "lblBuild", QStringLiteral("Build: %1").arg(TOV::versionRevision())));
  lines->addSpacing(twipsToPixels(960 - 825));
  lines->addWidget(copyRight);
  lines->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(icon);
  top->addSpacing(twipsToPixels(1680 - 1504));
  top->addLayout(lines, 1);
  auto* line = new QFrame(this);
  line->setObjectName(QStringLiteral("Frame1"));
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  QLabel* disclaimer = label(this, "lblDisclaimer", gfuncGetText(120));
  disclaimer->setWordWrap(true);
  disclaimer->setAlignment(Qt::AlignTop | Qt::AlignLeft);
  disclaimer->setMinimumWidth(twipsToPixels(4455));
  auto* buttons = new QDialogButtonBox(Qt::Vertical, this);
  QPushButton* ok = buttons->addButton(gfuncGetText(66), QDialogButtonBox::ActionRole);
  ok->setObjectName(QStringLiteral("cmdOK"));
  ok->setDefault(true);
  QPushButton* info = buttons->addButton(gfuncGetText(121), QDialogButtonBox::ActionRole);
  info->setObjectName(QStringLiteral("cmdSysInfo"));
  info->setAutoDefault(false);
  for (QPushButton* b : {ok, info}) b->setMinimumWidth(twipsToPixels(1710));
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  connect(info, &QPushButton::clicked, this, &frmAbout::StartSysInfo);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(disclaimer, 1);
  bottom->addWidget(buttons, 0, Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(line);
  layout->addLayout(bottom);
  layout->setSizeConstraint(QLayout::SetFixedSize);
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
