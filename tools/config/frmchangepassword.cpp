// The password dialog.
#include "tools/config/frmchangepassword.h"

#include <QGuiApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "Source/Main/gfile/gfile.h"
#include "platform/com/error.h"
#include "platform/schema/scripts.h"
#include "platform/settings/location.h"
#include "tools/config/api.h"
#include "tools/config/global.h"

namespace {

// Lets the user change the password of the session's database log-in in a modal dialog. The
// constructor builds the widgets and has Form_Load fill in their texts. OK checks the entries and
// the store, runs the account script under the administrator's log-in, and only then keeps the new
// password in the session and the settings. A refused entry or a failed script leaves the dialog
// open for another try.
template <class W>
W* named(W* w, const char* name) {
  w->setObjectName(QString::fromLatin1(name));
  return w;
}

}  // namespace

frmChangePassword::frmChangePassword(GLOBAL::ConfigSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmChangePassword"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  setModal(true);
  lblLogon = named(new QLabel(this), "lblLogon");
  lblChangePassword = named(new QLabel(this), "lblChangePassword");
  for (QLabel* l : {lblLogon, lblChangePassword}) l->setWordWrap(true);
  auto* grid1 = new QGridLayout;
  auto* grid2 = new QGridLayout;
  // Takes the label and box members by reference, since it creates the widgets and assigns them.
  // The buddy makes a mnemonic in the label's text move the focus to its box.
  const auto line = [this](QGridLayout* grid, int row, QLabel*& label, const char* labelName, QLineEdit*& box,
                           const char* boxName, bool masked) {
    label = named(new QLabel(this), labelName);
    box = named(new QLineEdit(this), boxName);
    if (masked) box->setEchoMode(QLineEdit::Password);
    label->setBuddy(box);
    grid->addWidget(label, row, 0);
    grid->addWidget(box, row, 1);
  };
  // Qt's default tab order follows the creation of the widgets, so the order of these calls is
  // also the order in which Tab visits the boxes.
  line(grid1, 0, lblSQLUserName, "lblSQLUserName", txtSQLUserName, "txtSQLUserName", false);
  line(grid1, 1, lblSQLUserPassword, "lblSQLUserPassword", txtSQLUserPassword, "txtSQLUserPassword", true);
  line(grid2, 0, lblOldPassword, "lblOldPassword", txtPassword, "txtPassword", true);
  line(grid2, 1, lblNewPassword1, "lblNewPassword1", txtNewPassword, "txtNewPassword", true);
  line(grid2, 2, lblNewPassword2, "lblNewPassword2", txtConfirmNewPassword, "txtConfirmNewPassword", true);
  for (QGridLayout* g : {grid1, grid2}) {
    // The two grids are laid out independently; the same minimum label width keeps their boxes in
    // line as long as no label needs more than 150 pixels.
    g->setColumnMinimumWidth(0, 150);
    g->setColumnStretch(1, 1);
  }
  cmdOK = named(new QPushButton(this), "cmdOK");
  cmdCancel = named(new QPushButton(this), "cmdCancel");
  cmdOK->setDefault(true);
  // An auto-default button takes over as the default while it has the focus; with this off, OK
  // remains the button that Enter presses.
  cmdCancel->setAutoDefault(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdOK);
  buttons->addWidget(cmdCancel);
  auto* all = new QVBoxLayout(this);
  all->addWidget(lblLogon);
  all->addLayout(grid1);
  all->addSpacing(10);
  all->addWidget(lblChangePassword);
  all->addLayout(grid2);
  all->addSpacing(6);
  all->addLayout(buttons);
  connect(cmdOK, &QPushButton::clicked, this, &frmChangePassword::cmdOK_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmChangePassword::cmdCancel_Click);
  // Must run before the height is fixed below, because sizeHint depends on the texts of the
  // labels.
  Form_Load();
  setFixedWidth(460);
  setFixedHeight(sizeHint().height());
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

void frmChangePassword::Form_Load() {
  setWindowTitle(tx(374));
  lblLogon->setText(tx(1153));
  lblSQLUserName->setText(tx(318));
  // The server engine's own administrator.
  txtSQLUserName->setText(QStringLiteral("postgres"));
  lblSQLUserPassword->setText(tx(249));
  lblChangePassword->setText(tx(1154));
  lblOldPassword->setText(tx(249));
  lblNewPassword1->setText(tx(375));
  lblNewPassword2->setText(tx(376));
  cmdOK->setText(tx(66));
  cmdCancel->setText(tx(67));
}

// Returns nothing, which lets cmdOK_Click report and leave in one statement. The rejected entry is
// selected, so typing replaces it.
void frmChangePassword::refuse(int text, QLineEdit* box) {
  GLOBAL::gprocMessage(tx(text), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
  box->setFocus();
  box->selectAll();
}

void frmChangePassword::cmdOK_Click() {
  // Compared with the password held in the session, without asking the server. The checks run in
  // order and the first that fails ends the click, so one message is shown at a time.
  if (txtPassword->text() != session_.jxUserPassword) return refuse(381, txtPassword);
  if (txtNewPassword->text() != txtConfirmNewPassword->text()) return refuse(377, txtNewPassword);
  // A log-in without a password cannot log on where the server asks for one.
  if (txtNewPassword->text().isEmpty()) return refuse(1736, txtNewPassword);
  // The new password must be kept once the server has it.
  if (!API::gbfuncStoreWritable()) {
    GLOBAL::gprocMessage(tx(1739).arg(settings::machineFile()), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
    return;
  }
  // Up to here nothing has been changed; this call is what alters the log-in on the server.
  const ScriptRun run = mbfuncRunUserAccountScript();
  if (run == ScriptRun::AdministratorRefused) {
    GLOBAL::gprocMessage(tx(1082), GLOBAL::kConfigurationTitle, QMessageBox::Warning);
    return;
  }
  // Failed has already been reported by mbfuncRunUserAccountScript, so no second message follows.
  if (run != ScriptRun::Ran) return;
  // Session and settings follow the server: set before the script ran, they would hold a password
  // the server does not know whenever it failed. The settings get the scrambled form, the session
  // the plain one.
  session_.jxUserPassword = txtNewPassword->text();
  API::gprocWriteSetting(session_.configurationKey, QStringLiteral("SQLServerUserPassword"),
                         GLOBAL::gfuncScramblePassword(session_.jxUserPassword), API::REG_SZ);
  GLOBAL::gprocMessage(tx(378), GLOBAL::kConfigurationTitle);
  accept();
}

void frmChangePassword::cmdCancel_Click() { reject(); }

frmChangePassword::ScriptRun frmChangePassword::mbfuncRunUserAccountScript() {
  // The parts are joined without a separator, so sqlScriptsPath must already end with one.
  const QString path = session_.sqlScriptsPath + QLatin1String(schema::scripts::kCreateUserAccount) + QStringLiteral(".sql");
  QString script;
  try {
    if (!GFILE::gfuncFileExists(path)) {
      GLOBAL::gprocMessage(tx(738).replace(u'%', path), GLOBAL::kWizardTitle, QMessageBox::Warning);
      return ScriptRun::Failed;
    }
    script = GFILE::gfuncReadTextFile(path);
  } catch (const com::Error&) {
    GLOBAL::gprocMessage(tx(1733).replace(u'%', path), GLOBAL::kWizardTitle, QMessageBox::Warning);
    return ScriptRun::Failed;
  }
  const QString admin = txtSQLUserName->text(), adminPassword = txtSQLUserPassword->text();
  QString filled;
  GLOBAL::ServerOutcome o = GLOBAL::gfuncFillUserAccountScript(session_, script, session_.jxUserName, txtNewPassword->text(),
                                                               txtPassword->text(), admin, adminPassword, filled);
  // Runs only if the script could be filled in, so o holds the outcome of the first step that
  // failed, or of the execution.
  if (o.ok()) o = GLOBAL::gfuncExecuteSQLScript(session_, filled, admin, adminPassword);
  if (o.ok()) return ScriptRun::Ran;
  // Returned without a message, because cmdOK_Click shows the one for a refused administrator; the
  // other failures are reported here.
  if (o.kind == GLOBAL::ServerOutcome::Kind::Refused) return ScriptRun::AdministratorRefused;
  GLOBAL::gprocMessage(o.kind == GLOBAL::ServerOutcome::Kind::Unreachable ? tx(1080) : o.message, GLOBAL::kWizardTitle,
                       QMessageBox::Critical);
  return ScriptRun::Failed;
}
