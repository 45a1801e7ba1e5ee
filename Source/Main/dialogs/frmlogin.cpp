// The log-in window.
#include "Source/Main/dialogs/frmlogin.h"

#include <QDir>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/dialogs/listfillers.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmauthenticate.h"
#include "Source/Main/dialogs/okcancel.h"

using GFUNC::gfuncGetText;
using GFUNC::gprocWriteLog;

namespace {
// The log-in picture of the resources folder, or the program's own emblem.
QPixmap loginPicture() {
  const QString file = TOV::installation().ResourcesPath + QStringLiteral("loginnew.gif");
  // The 126 x 126 box is an upper bound because the proportions are kept: a 252 x 126 file comes
  // out as 126 x 63.
  if (QFileInfo::exists(file)) return QPixmap(file).scaled(126, 126, Qt::KeepAspectRatio, Qt::SmoothTransformation);
  QPixmap p(126, 126);
  p.fill(Qt::white);
  QPainter painter(&p);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(40, 90, 150));
  painter.drawEllipse(QRectF(33, 14, 60, 60));
  // Qt counts pie angles in sixteenths of a degree, so 180 * 16 draws the upper half only. That
  // half ends at y = 120, inside the pixmap, while the full 100 x 100 rectangle would reach down
  // to 170.
  painter.drawPie(QRectF(13, 70, 100, 100), 0, 180 * 16);
  return p;
}
}  // namespace

// Builds all the widgets and fills the database list, but leaves the user id empty: the default
// user can be set only after construction, so showEvent puts it in.
frmLogin::frmLogin(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  auto* version = new QLabel(gfuncGetText(213) + QStringLiteral(": ") + TOV::versionInfo(), this);
  version->setObjectName(QStringLiteral("lblVersion"));
  version->setStyleSheet(QStringLiteral("color: grey"));
  gprocWriteLog(QStringLiteral("LOGIN FORM LOAD 1"));
  setWindowIcon(IconStore::instance().builtIn(14));
  gprocWriteLog(QStringLiteral("LOGIN FORM LOAD 2"));
  setAutoFillBackground(true);
  QPalette pal = palette();
  pal.setColor(QPalette::Window, QColor(236, 233, 216));
  setPalette(pal);
  setWindowTitle(gfuncGetText(319));
  auto* help = new QLabel(gfuncGetText(1403), this);
  help->setObjectName(QStringLiteral("lblHelp"));
  help->setWordWrap(true);
  help->setMinimumWidth(280);
  txtUserId_ = new QLineEdit(this);
  txtUserId_->setObjectName(QStringLiteral("txtUserId"));
  txtPassword_ = new QLineEdit(this);
  txtPassword_->setObjectName(QStringLiteral("txtPassword"));
  txtPassword_->setEchoMode(QLineEdit::Password);
  cboDatabases_ = new QComboBox(this);
  cboDatabases_->setObjectName(QStringLiteral("cboDatabases"));
  cboDatabases_->setEditable(false);
  const auto [buttons, ok, cancel] = GPROC::okCancelButtons(this, &frmLogin::cmdOK_Click, &frmLogin::cmdCancel_Click);
  gprocWriteLog(QStringLiteral("LOGIN FORM LOAD 3"));
  GFUNC::gprocPopulateDatabaseList(cboDatabases_, TOV::installation().DefaultDatabaseName);
  gprocWriteLog(QStringLiteral("LOGIN FORM LOAD 4"));
  auto* picture = new QLabel(this);
  picture->setObjectName(QStringLiteral("dhtmlLogin"));
  picture->setPixmap(loginPicture());
  picture->setAlignment(Qt::AlignTop);

  auto* form = new QFormLayout;
  // Adds one labelled row to the form. The buddy link lets a mnemonic in the label's text move the
  // focus to the field.
  auto addRow = [&](const char* name, int text, QWidget* field) {
    auto* label = new QLabel(gfuncGetText(text), this);
    label->setObjectName(QLatin1String(name));
    label->setBuddy(field);
    form->addRow(label, field);
  };
  addRow("lblUserId", 380, txtUserId_);
  addRow("lblPassword", 249, txtPassword_);
  addRow("lblDatabase", 254, cboDatabases_);
  auto* right = new QVBoxLayout;
  right->addWidget(help);
  right->addSpacing(8);
  right->addLayout(form);
  right->addStretch();
  auto* top = new QHBoxLayout;
  top->addWidget(picture);
  top->addSpacing(12);
  top->addLayout(right, 1);
  auto* bottom = new QHBoxLayout;
  bottom->addWidget(version);
  bottom->addStretch();
  bottom->addWidget(buttons);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(top);
  layout->addLayout(bottom);
  // A fixed dialog of the size its texts need, in every language.
  layout->setSizeConstraint(QLayout::SetFixedSize);
  // The two calls chain: the second has to start at the button where the first ended, which gives
  // the order database, OK, Cancel.
  QWidget::setTabOrder(cboDatabases_, ok);
  QWidget::setTabOrder(ok, cancel);
}

// Fills in the default user at the first show, so mprocSetDefaultUser must be called before that.
// Later show events return early, otherwise reopening the window would overwrite what has been
// typed and move the focus.
void frmLogin::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  if (painted_) return;
  painted_ = true;
  txtUserId_->setText(defaultUser_);
  txtUserId_->setFocus();
}

// Has three outcomes: accept after a successful authentication, reject when the failure came with
// a request to end the program, and otherwise the window stays open for another try.
void frmLogin::cmdOK_Click() {
  // With nothing selected the index is -1 and an empty database name goes to the authentication.
  const QString database = cboDatabases_->currentIndex() < 0 ? QString() : cboDatabases_->currentText();
  if (!TOV::gfuncAuthenticateUser(txtUserId_->text(), txtPassword_->text(), database, true)) {
    if (TOV::endRequested()) {
      reject();
      return;
    }
    selectForRetry(txtPassword_);
    return;
  }
  // Reached only once the user is authenticated. The message for an empty password does not hold
  // up the log-in, as its answer is not looked at and accept follows either way.
  if (txtPassword_->text().isEmpty()) GFUNC::gfuncMessageBox(gfuncGetText(1196), GFUNC::Ok, {}, GFUNC::Information);
  accept();
}

// Ends with the same dialog result as an end request in cmdOK_Click, so the result alone does not
// tell the caller which of the two happened.
void frmLogin::cmdCancel_Click() {
  reject();
}
