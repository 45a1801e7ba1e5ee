// The missing-component window: text 1696 and the failure's own description.
#include "Source/Main/dialogs/frmmissingcomponent.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/iconstore.h"

// Builds a small error window from a fixed text and the caller's failure description, and offers a
// static call that creates it, runs it and returns once it is closed. The result of the dialog is
// not passed on, so the OK button and the close button mean the same to the caller.
frmMissingComponent::frmMissingComponent(const QString& failure, QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmMissingComponent"));
  setWindowTitle(GFUNC::gfuncGetText(1695));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* picture = new QLabel(this);
  picture->setPixmap(IconStore::instance().builtIn(6).pixmap(32));
  auto* info = new QLabel(GFUNC::gfuncGetText(1696), this);
  info->setObjectName(QStringLiteral("lblInfo"));
  info->setWordWrap(true);
  auto* component = new QLabel(failure, this);
  component->setObjectName(QStringLiteral("lblComponent"));
  component->setWordWrap(true);
  // Lets the user mark the description with the mouse and copy it.
  component->setTextInteractionFlags(Qt::TextSelectableByMouse);
  QFont bold = component->font();
  bold.setBold(true);
  component->setFont(bold);
  auto* ok = new QPushButton(GFUNC::gfuncGetText(66), this);
  ok->setObjectName(QStringLiteral("cmdOKButton"));
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  auto* text = new QVBoxLayout;
  text->addWidget(info);
  text->addWidget(component);
  text->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture, 0, Qt::AlignTop);
  top->addLayout(text, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addWidget(ok, 0, Qt::AlignRight);
  // The width is pinned first, so that adjustSize has only the height left to settle for the
  // word-wrapped labels.
  setFixedWidth(440);
  adjustSize();
}

void frmMissingComponent::showFor(const QString& failure) {
  frmMissingComponent w(failure);
  w.exec();
}
