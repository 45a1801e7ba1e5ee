// The database wizard.
#include "tools/config/frmdatabasewizard.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDir>
#include <QFont>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <cstring>

#include "Source/Main/gfile/gfile.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/schema/scripts.h"
#include "platform/security/password.h"
#include "platform/text/resources.h"
#include "tools/config/global.h"

namespace scripts = schema::scripts;

namespace {

// The progress text is gathered with this line break and turned into "\n" only when
// mprocUpdateProgress hands it to the box.
const QString kCRLF = QStringLiteral("\r\n");
// These two are made in every run, before the other databases. The query in mbfuncCreateDatabases
// leaves out the same two names as SQL literals, so a change here has to be made there as well, or
// a name would be missed or made twice.
const QString kStandard = QStringLiteral("Standard");
const QString kDemo = QStringLiteral("Demo");

// The eight files the run needs, in the order they are checked.
const char* const kCheckedScripts[] = {scripts::kCreateUserAccount, scripts::kCreateUserAccount2005, scripts::kCreateDatabase,
                                       scripts::kCreateTables,      scripts::kCreateData,             scripts::kCreateViews,
                                       scripts::kCreateFunctions,   scripts::kCreateProcedures};
// The scripts of one database, in the order they run (its options come after).
const char* const kDatabaseScripts[] = {scripts::kCreateDatabase, scripts::kCreateTables,    scripts::kCreateData,
                                        scripts::kCreateViews,    scripts::kCreateFunctions, scripts::kCreateProcedures};

// The text placeholders of TOVCreateData with their texts, in the order they are replaced.
struct TextPlaceholder {
  const char* placeholder;
  // Number of the text in the session's language: {"%Documents", 16} puts session.text(16), quoted
  // as an SQL literal, where the script says %Documents.
  int text;
};
const TextPlaceholder kTextPlaceholders[] = {
    {"%Documents", 16},       {"%Registrations", 22},        {"%ApprovedBy", 1156},    {"%Approved2", 214},
    {"%Date", 174},           {"%Id", 9},                    {"%Name", 8},             {"%Version", 213},
    {"%User", 87},            {"%ValidFrom", 215},           {"%Registration2", 82},   {"%Notify", 1157},
    {"%AdminGroup", 1158},    {"%RegTesterGroup", 1159},     {"%SystemAdmin", 1160},   {"%Administrators", 1161},
    {"%RegistrationTesters", 1162}, {"%SendMail1", 1163},    {"%SendMail2", 1164},     {"%UniqueNumber", 1165},
    {"%SelectUser", 1166},    {"%Welcome", 511},             {"%NewsBody", 561},       {"%Strings", 945},
    {"%Integers", 944},       {"%Decimals", 947},            {"%Dates", 560},          {"%Enumerations", 946},
    {"%Booleans", 1036},
};

// A database name the server engine can take: a name of the system (schema) that fits in an
// identifier of the server (63 bytes).
bool usableName(const QString& name) { return schema::isValidDatabaseName(name) && name.toUtf8().size() <= 63; }

// The picture on the left of each page.
QWidget* picturePanel(QWidget* parent, const QString& picture) {
  auto* panel = new QLabel(parent);
  panel->setFixedWidth(120);
  panel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  panel->setContentsMargins(0, 24, 0, 0);
  // A label does not paint its Window colour unless told to fill its background; without this the
  // blue set below would not show. If the picture cannot be loaded the pixmap is null and the
  // plain blue panel remains.
  panel->setAutoFillBackground(true);
  QPalette p = panel->palette();
  p.setColor(QPalette::Window, QColor(0x3b, 0x5e, 0x9a));
  panel->setPalette(p);
  panel->setPixmap(QPixmap(QDir(text::resourceDir()).filePath(picture)));
  return panel;
}

QLabel* wrapped(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setWordWrap(true);
  return l;
}

}  // namespace

frmDatabaseWizard::frmDatabaseWizard(const GLOBAL::ConfigSession& session, QWidget* parent) : QDialog(parent), session_(session) {
  setObjectName(QStringLiteral("frmDatabaseWizard"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setModal(true);

  ssWizard = new QStackedWidget(this);
  ssWizard->setObjectName(QStringLiteral("ssWizard"));
  // Builds one page, picture on the left and an empty content widget on the right, and hands the
  // content widget back through the reference. The page itself is made without a parent because
  // addWidget gives it to the stack, which then owns it.
  const auto page = [&](const QString& picture, QWidget*& content) {
    auto* w = new QWidget;
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(picturePanel(w, picture));
    content = new QWidget(w);
    h->addWidget(content, 1);
    ssWizard->addWidget(w);
  };
  QWidget* p1 = nullptr;
  QWidget* p2 = nullptr;
  QWidget* p3 = nullptr;
  // The list holds the addresses of the three pointers so that the lambda can fill them in. The
  // order fixes the stack indexes 0, 1 and 2, which page() and showPage() count as pages 1, 2 and
  // 3.
  for (QWidget** content : {&p1, &p2, &p3}) page(QStringLiteral("pictures/bitmaps/19.png"), *content);

  lblIntro = wrapped(p1, "lblIntro");
  lblNote = wrapped(p1, "lblNote");
  QFont bold = lblNote->font();
  bold.setBold(true);
  lblNote->setFont(bold);
  QPalette red = lblNote->palette();
  red.setColor(QPalette::WindowText, Qt::red);
  lblNote->setPalette(red);
  QSizePolicy keep = lblNote->sizePolicy();
  keep.setRetainSizeWhenHidden(true);  // the note blinks without moving the rest
  lblNote->setSizePolicy(keep);
  chkIncludeAllDatabases = new QCheckBox(p1);
  chkIncludeAllDatabases->setObjectName(QStringLiteral("chkIncludeAllDatabases"));
  auto* v1 = new QVBoxLayout(p1);
  v1->setContentsMargins(16, 16, 16, 8);
  v1->addWidget(lblIntro);
  v1->addSpacing(12);
  v1->addWidget(lblNote);
  v1->addStretch(1);
  v1->addWidget(chkIncludeAllDatabases);

  lblLogon = wrapped(p2, "lblLogon");
  lblSQLUserName = wrapped(p2, "lblSQLUserName");
  txtSQLUserName = new QLineEdit(p2);
  txtSQLUserName->setObjectName(QStringLiteral("txtSQLUserName"));
  lblSQLUserPassword = wrapped(p2, "lblSQLUserPassword");
  txtSQLUserPassword = new QLineEdit(p2);
  txtSQLUserPassword->setObjectName(QStringLiteral("txtSQLUserPassword"));
  txtSQLUserPassword->setEchoMode(QLineEdit::Password);
  lblSQLUserName->setBuddy(txtSQLUserName);
  lblSQLUserPassword->setBuddy(txtSQLUserPassword);
  auto* v2 = new QVBoxLayout(p2);
  v2->setContentsMargins(16, 16, 16, 8);
  v2->addWidget(lblLogon);
  v2->addSpacing(12);
  auto* grid = new QGridLayout;
  grid->addWidget(lblSQLUserName, 0, 0);
  grid->addWidget(txtSQLUserName, 0, 1);
  grid->addWidget(lblSQLUserPassword, 1, 0);
  grid->addWidget(txtSQLUserPassword, 1, 1);
  grid->setColumnStretch(1, 1);
  v2->addLayout(grid);
  v2->addStretch(1);

  lblFinish = wrapped(p3, "lblFinish");
  txtProgress = new QPlainTextEdit(p3);
  txtProgress->setObjectName(QStringLiteral("txtProgress"));
  txtProgress->setReadOnly(true);
  // Without wrapping, the line of 100 dashes after a finished step stays on one line.
  txtProgress->setLineWrapMode(QPlainTextEdit::NoWrap);
  QPalette box = txtProgress->palette();
  // The box is read-only, so it takes the window's colour instead of that of an input field.
  box.setColor(QPalette::Base, palette().color(QPalette::Window));
  txtProgress->setPalette(box);
  auto* v3 = new QVBoxLayout(p3);
  v3->setContentsMargins(16, 16, 16, 8);
  v3->addWidget(lblFinish);
  v3->addWidget(txtProgress, 1);

  ssButtons = new QWidget(this);
  ssButtons->setObjectName(QStringLiteral("ssButtons"));
  cmdCancel = new QPushButton(ssButtons);
  cmdBack = new QPushButton(ssButtons);
  cmdNext = new QPushButton(ssButtons);
  cmdFinish = new QPushButton(ssButtons);
  // Paired by position with the buttons in the loop below; both lists must keep the same order, or
  // the object names land on the wrong buttons.
  const char* names[] = {"cmdCancel", "cmdBack", "cmdNext", "cmdFinish"};
  auto* buttons = new QHBoxLayout(ssButtons);
  buttons->addStretch(1);
  int i = 0;
  for (QPushButton* b : {cmdCancel, cmdBack, cmdNext, cmdFinish}) {
    b->setObjectName(QString::fromLatin1(names[i++]));
    // Buttons in a dialog are auto-default unless told otherwise, and would become the Enter
    // button as soon as they had the focus. Switched off here, so that setState alone decides what
    // Enter presses.
    b->setAutoDefault(false);
    buttons->addWidget(b);
  }
  auto* line = new QFrame(this);
  line->setFrameShape(QFrame::HLine);
  line->setFrameShadow(QFrame::Sunken);
  auto* all = new QVBoxLayout(this);
  all->setContentsMargins(0, 0, 0, 0);
  all->setSpacing(0);
  all->addWidget(ssWizard, 1);
  all->addWidget(line);
  all->addWidget(ssButtons);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &frmDatabaseWizard::Timer1_Timer);
  connect(cmdCancel, &QPushButton::clicked, this, &frmDatabaseWizard::cmdCancel_Click);
  connect(cmdBack, &QPushButton::clicked, this, &frmDatabaseWizard::cmdBack_Click);
  connect(cmdNext, &QPushButton::clicked, this, &frmDatabaseWizard::cmdNext_Click);
  connect(cmdFinish, &QPushButton::clicked, this, &frmDatabaseWizard::cmdFinish_Click);
  // Has to come last: it sets texts on the widgets of all three pages, switches page and state,
  // and starts the timer, all of which must exist by then.
  Form_Load();
}

void frmDatabaseWizard::Form_Load() {
  setWindowTitle(GLOBAL::kWizardTitle);
  lblIntro->setText(tx(1081));
  lblNote->setText(tx(1083));
  chkIncludeAllDatabases->setText(tx(1309));
  chkIncludeAllDatabases->setChecked(false);
  lblLogon->setText(tx(1084));
  lblSQLUserName->setText(tx(318));
  // The server engine's own administrator.
  txtSQLUserName->setText(QStringLiteral("postgres"));
  lblSQLUserPassword->setText(tx(249));
  lblFinish->setText(tx(1085));
  cmdCancel->setText(tx(67));
  cmdBack->setText(tx(145));
  cmdNext->setText(tx(236));
  cmdFinish->setText(tx(176));
  // Page and state are kept separately and nothing ties them together, so whoever changes one must
  // set the other to match: Start belongs to page 1, Login and Checking to page 2, the remaining
  // states to page 3.
  showPage(1);
  setState(State::Start);
  Timer1->start();
  // Wide enough for the progress box's separator lines.
  setFixedSize(QSize(780, 420));
  // Needs the size fixed just before, since rect() supplies the half size. With 780 x 420
  // rect().center() is (389, 209); on a free screen area of 1920 x 1080 at the origin, whose
  // centre is (959, 539), the window moves to (570, 330).
  if (const QScreen* screen = QGuiApplication::primaryScreen()) move(screen->availableGeometry().center() - rect().center());
}

int frmDatabaseWizard::page() const { return ssWizard->currentIndex() + 1; }

void frmDatabaseWizard::showPage(int n) { ssWizard->setCurrentIndex(n - 1); }

// The one place where the buttons follow the state. Start offers Next and Cancel, Login adds Back,
// and Done leaves Finish alone. In Running and FailedRun just Next is enabled, and cmdNext_Click
// ignores it there, so the close box is what ends a failed run.
void frmDatabaseWizard::setState(State state) {
  state_ = state;
  const bool page3 = state == State::Running || state == State::FailedRun || state == State::Done;
  cmdBack->setEnabled(state == State::Login || state == State::Checking);
  cmdNext->setEnabled(state != State::Done);
  cmdCancel->setEnabled(!page3);
  cmdFinish->setEnabled(state == State::Done);
  (state == State::Done ? cmdFinish : cmdNext)->setDefault(true);
  (state == State::Done ? cmdNext : cmdFinish)->setDefault(false);
  if (page3) cmdCancel->setDefault(false);
}

// --- Moving between the pages ---

void frmDatabaseWizard::cmdBack_Click() {
  // Back is also enabled while Checking, but a click counts in Login alone, so the page cannot
  // change under a logon test that is still going on.
  if (state_ != State::Login || page() <= 1) return;
  showPage(page() - 1);
  setState(State::Start);
}

void frmDatabaseWizard::cmdCancel_Click() {
  // reject() calls this without a click on the button, so the enabled state has to be tested here.
  // It is what makes Esc do nothing on page 3, where setState has disabled Cancel.
  if (cmdCancel->isEnabled()) done(QDialog::Rejected);
}

void frmDatabaseWizard::cmdFinish_Click() {
  if (cmdFinish->isEnabled()) done(QDialog::Accepted);
}

void frmDatabaseWizard::reject() { cmdCancel_Click(); }  // Esc is the cancel button

void frmDatabaseWizard::closeEvent(QCloseEvent* event) {
  // A close request can arrive in the middle of a run because the progress updates process events.
  // The functions of the run are still on the call stack then, so the window stays and only the
  // flag is set; runScript and the wait for the upgrade program look at it, and endRun closes the
  // window.
  if (state_ == State::Running) {
    // The run stops after the script that is running; the window closes then.
    stopRequested_ = true;
    event->ignore();
    return;
  }
  // The close box closes in every other state (Cancel, Esc and Finish keep to their own rules).
  event->accept();
  // Calls done() itself rather than reject(), which goes through the cancel button and would leave
  // the window open on page 3, where that button is disabled.
  done(QDialog::Rejected);
}

// With the interval of 500 ms the note is shown for half a second and hidden for half a second.
// isVisible() is also false while another page is in front, so there each tick asks for the note
// to be shown, and it is there on returning to page 1.
void frmDatabaseWizard::Timer1_Timer() { lblNote->setVisible(!lblNote->isVisible()); }

// From Start this just opens the log-in page. From Login it carries out the whole job before
// returning: logon test, script check, user account, databases, upgrade. The work runs in the
// window's own thread, so the window repaints and takes clicks only where events are processed
// along the way.
void frmDatabaseWizard::cmdNext_Click() {
  if (state_ == State::Start) {
    showPage(2);
    setState(State::Login);
    txtSQLUserPassword->setFocus();
    return;
  }
  if (state_ != State::Login) return;  // page 3: nothing

  // The log-in is copied once, and the user account step later uses this copy rather than the
  // boxes.
  admin_ = {txtSQLUserName->text(), txtSQLUserPassword->text()};
  setState(State::Checking);
  // Qt stacks override cursors, so each way out from here must restore exactly once: the two early
  // returns do it themselves, and after page 3 is shown endRun does it.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const GLOBAL::ServerOutcome logon = GLOBAL::gfuncTestSQLServerLogon(session_, admin_);
  if (!logon.ok()) {
    QApplication::restoreOverrideCursor();
    if (logon.kind == GLOBAL::ServerOutcome::Kind::Unreachable)
      GLOBAL::gprocMessage(tx(1080), GLOBAL::kWizardTitle, QMessageBox::Warning);
    else if (logon.kind == GLOBAL::ServerOutcome::Kind::Refused)
      GLOBAL::gprocMessage(tx(1082), GLOBAL::kWizardTitle, QMessageBox::Warning);
    else
      GLOBAL::gprocMessage(logon.message, GLOBAL::kWizardTitle, QMessageBox::Warning);
    // Back to Login with the boxes untouched, so the user can correct the log-in and press Next
    // again.
    setState(State::Login);
    return;
  }
  // The order counts: beforeRun_ is asked only when the script files were found, and an empty one
  // lets the run go on. Its false ends the attempt without a message from here, before any script
  // has run.
  if (!mbfuncCheckScripts() || (beforeRun_ && !beforeRun_())) {
    QApplication::restoreOverrideCursor();
    setState(State::Login);
    return;
  }
  showPage(3);
  setState(State::Running);
  // Lets page 3 be painted before the first step blocks the thread.
  QApplication::processEvents();

  if (!mbfuncCreateUserAccount()) return endRun(State::FailedRun);
  if (!mbfuncCreateDatabases()) {
    // After a stop this message is left out, because endRun writes its own about the stop.
    if (!stopRequested_) mprocUpdateProgress(kCRLF + QStringLiteral("The wizard failed to create one or more databases").toUpper(), false);
    return endRun(State::FailedRun);
  }
  mprocUpdateProgress(kCRLF + QStringLiteral("All databases were successfully created!").toUpper(), false);
  mprocUpdateProgress(kCRLF + QStringLiteral("Upgrading databases...").toUpper(), false);
  const QString upgrade = QDir(session_.installationPath).filePath(QStringLiteral("bin/JXUpgrade"));
  // The lambda lets the wait end early when the user closes the window; the outcome is then
  // Stopped. The limit miUpgradeTimeout is in seconds, as the message for a timeout shows.
  const GLOBAL::RunResult r = GLOBAL::gprocRunAndWait(upgrade, {}, miUpgradeTimeout, [this] { return stopRequested_; });
  QApplication::processEvents();
  using Outcome = GLOBAL::RunResult::Outcome;
  // By now the databases exist, so an exit code other than 0, a timeout or a failed start is
  // written to the progress box and the run still ends in Done. Only a stop turns it into a failed
  // run.
  if (r.outcome == Outcome::Exited && r.exitCode != 0)
    mprocUpdateProgress(kCRLF + QStringLiteral("THE UPGRADE PROGRAM ENDED WITH EXIT CODE %1: NOT EVERY DATABASE WAS UPGRADED (SEE logs/jxupgrade.log)")
                                    .arg(r.exitCode), false);
  else if (r.outcome == Outcome::TimedOut)
    mprocUpdateProgress(kCRLF + QStringLiteral("THE UPGRADE PROGRAM IS STILL RUNNING AFTER %1 SECONDS").arg(miUpgradeTimeout), false);
  else if (r.outcome == Outcome::NotStarted)
    mprocUpdateProgress(kCRLF + QStringLiteral("THE UPGRADE PROGRAM COULD NOT BE STARTED: %1: %2")
                                    .arg(upgrade, QString::fromLocal8Bit(std::strerror(r.error))), false);
  if (r.outcome == Outcome::Stopped) return endRun(State::FailedRun);
  mprocUpdateProgress(kCRLF + QStringLiteral("Done!").toUpper(), false);
  endRun(State::Done);
}

void frmDatabaseWizard::endRun(State state) {
  QApplication::restoreOverrideCursor();
  // A stop outranks the state passed in: if the close request came during the very last step, Done
  // is passed but the window still closes as rejected.
  if (stopRequested_) {
    mprocUpdateProgress(kCRLF + QStringLiteral("The wizard was stopped after the script that was running. The databases finished stay.").toUpper(), false);
    // The state leaves Running before done(), since closeEvent refuses to close the window while
    // it is Running.
    setState(State::FailedRun);
    done(QDialog::Rejected);
    return;
  }
  setState(state);
}

// --- The script files ---

bool frmDatabaseWizard::mbfuncCheckScript(const QString& sScriptName) {
  // The folder and the name are joined without a separator, so sqlScriptsPath has to end in one.
  const QString path = session_.sqlScriptsPath + sScriptName + QStringLiteral(".sql");
  if (GFILE::gfuncFileExists(path)) return true;
  GLOBAL::gprocMessage(withPath(738, path), GLOBAL::kWizardTitle, QMessageBox::Warning);
  return false;
}

bool frmDatabaseWizard::mbfuncCheckScripts() {
  // Stops at the first file not found, so the user gets one message and not one for each file. It
  // runs before page 3, while nothing has been created yet.
  for (const char* name : kCheckedScripts)
    if (!mbfuncCheckScript(QString::fromLatin1(name))) return false;
  return true;
}

bool frmDatabaseWizard::readScript(const QString& name, QString& text) {
  const QString path = session_.sqlScriptsPath + name + QStringLiteral(".sql");
  try {
    // Tested again although mbfuncCheckScripts ran earlier, since a file can disappear during a
    // long run. On false the user has already had a message, so callers just return, and text is
    // left as it was.
    if (!GFILE::gfuncFileExists(path)) {
      GLOBAL::gprocMessage(withPath(738, path), GLOBAL::kWizardTitle, QMessageBox::Warning);
      return false;
    }
    text = GFILE::gfuncReadTextFile(path);
    return true;
  } catch (const com::Error&) {
    GLOBAL::gprocMessage(withPath(1733, path), GLOBAL::kWizardTitle, QMessageBox::Warning);
    return false;
  }
}

void frmDatabaseWizard::mprocUpdateProgress(const QString& sText, bool bFinished) {
  // Each entry begins with a line break, so a caller that puts kCRLF in front of its text gets one
  // empty line above it.
  msProgress += kCRLF + sText;
  if (bFinished) msProgress += kCRLF + QString(100, u'-');
  // replace() changes the string it is called on, hence the copy: msProgress keeps its own line
  // breaks.
  txtProgress->setPlainText(QString(msProgress).replace(kCRLF, QStringLiteral("\n")));
  txtProgress->verticalScrollBar()->setValue(txtProgress->verticalScrollBar()->maximum());
  // Shows the new line at once. This is also where a click on the close box gets through, so
  // stopRequested_ may have changed by the time this function returns.
  QApplication::processEvents();
}

std::vector<std::pair<QString, QString>> frmDatabaseWizard::gfuncDataPlaceholders(const GLOBAL::ConfigSession& session) {
  std::vector<std::pair<QString, QString>> values;
  for (const TextPlaceholder& p : kTextPlaceholders) {
    QString text = session.text(p.text);
    // Text 174, used for %Date, loses any ampersand because it goes into the database as data; the
    // other texts are taken as they stand.
    if (p.text == 174) text.remove(u'&');
    values.emplace_back(QString::fromLatin1(p.placeholder), scripts::quoteLiteral(text));
  }
  // An empty variable counts as one that is not set, so the default applies and the first
  // administrator never gets an empty password from here. The script receives the hash, not the
  // password.
  const QString first = qEnvironmentVariableIsEmpty("SORVANI_FIRST_ADMIN_PASSWORD")
                            ? QString::fromLatin1(security::kDefaultFirstAdministratorPassword)
                            : qEnvironmentVariable("SORVANI_FIRST_ADMIN_PASSWORD");
  values.emplace_back(QString::fromLatin1(scripts::kCreatedPlaceholder), ado::Dialect::postgresql().dateLiteral(com::now()));
  values.emplace_back(QString::fromLatin1(scripts::kFirstPasswordHashPlaceholder), scripts::quoteLiteral(security::hashPassword(first)));
  values.emplace_back(QString::fromLatin1(scripts::kNewsLanguagePlaceholder), QString::number(session.languageOffset));
  // Escaped for HTML first, then wrapped in the paragraph, then quoted for SQL. "A & B" becomes
  // <p>A &amp; B</p> before quoting; escaping after the wrapping would destroy the tags.
  values.emplace_back(QString::fromLatin1(scripts::kNewsBodyHtmlPlaceholder),
                      scripts::quoteLiteral(QStringLiteral("<p>%1</p>").arg(session.text(561).toHtmlEscaped())));
  return values;
}

bool frmDatabaseWizard::runScript(const char* script, const QString& databaseName) {
  // Stops take effect here, between two scripts; one that has begun is finished first.
  if (stopRequested_) return false;
  const QString name = QString::fromLatin1(script);
  // Tested before the name goes into the SQL and the connection. The limit counts bytes, not
  // characters: 32 letters of two bytes each make 64 bytes and are refused.
  if (!usableName(databaseName)) {
    GLOBAL::gprocMessage(QString(tx(1735)).replace(u'%', databaseName), GLOBAL::kWizardTitle, QMessageBox::Warning);
    return false;
  }
  QString text;
  if (!readScript(name, text)) return false;
  std::vector<std::pair<QString, QString>> values{{QStringLiteral("%DatabaseName"), scripts::quoteIdentifier(databaseName)}};
  if (name == QLatin1String(scripts::kCreateData))
    for (auto& v : gfuncDataPlaceholders(session_)) values.push_back(std::move(v));
  text = scripts::replacePlaceholders(text, values);
  // Decides which database to connect to. PostgreSQL cannot drop the database a connection is
  // using, so a script that drops or creates one has to run from the maintenance database.
  const bool onData = scripts::runsOnDataDatabase(name);
  // A dropped database takes the idle connections to it along.
  if (name == QLatin1String(scripts::kCreateDatabase)) ado::pool::clear();
  // Runs as the account made by mbfuncCreateUserAccount, not as the administrator, so that step
  // must have succeeded before. The last argument matters for statements such as CREATE DATABASE,
  // which PostgreSQL refuses inside a transaction.
  const bool ok = GLOBAL::gbfuncExecuteSQLScript(session_, text, msJXUserName, msJXUserPassword, onData ? databaseName : GLOBAL::kMaintenanceDatabase,
                                                 scripts::runsStatementByStatement(name));
  // Cleared a second time, after a failure too, so that the next script does not pick up a
  // connection that became idle while the database was being replaced.
  if (name == QLatin1String(scripts::kCreateDatabase)) ado::pool::clear();
  return ok;
}

// --- The steps ---

bool frmDatabaseWizard::mbfuncCreateUserAccount() {
  // Assigned, not appended: this starts the progress text without the line break that
  // mprocUpdateProgress would put in front.
  msProgress = QStringLiteral("Creating Sorvani User Account...");
  txtProgress->setPlainText(msProgress);
  QApplication::processEvents();
  QString text;
  if (!readScript(QString::fromLatin1(scripts::kCreateUserAccount), text)) return false;
  QString filled;
  // One password for both placeholders: the log-in gets the password the configuration has.
  const GLOBAL::ServerOutcome made = GLOBAL::gfuncFillUserAccountScript(session_, text, msJXUserName, msJXUserPassword, msJXUserPassword,
                                                                      admin_.name, admin_.password, filled);
  if (!made.ok()) {
    GLOBAL::gprocMessage(made.message, GLOBAL::kWizardTitle, QMessageBox::Critical);
    return false;
  }
  // The one script that runs with the administrator's log-in; those for the databases use the
  // account it creates.
  if (!GLOBAL::gbfuncExecuteSQLScript(session_, filled, admin_.name, admin_.password)) return false;
  mprocUpdateProgress(QStringLiteral("Sorvani User Account Successfully created!"), true);
  return true;
}

bool frmDatabaseWizard::mbfuncCreateDatabase(const QString& sDatabaseName) {
  // The first failure ends the series. Nothing is undone here, so what the earlier scripts made
  // stays on the server.
  for (const char* script : kDatabaseScripts)
    if (!runScript(script, sDatabaseName)) return false;
  return true;
}

bool frmDatabaseWizard::mbfuncSetDatabaseOptions(const QString& sDatabaseName) {
  return runScript(scripts::kSetDatabaseOptions, sDatabaseName);
}

bool frmDatabaseWizard::createOne(const QString& name) {
  mprocUpdateProgress(QStringLiteral("Creating the '%1' database...").arg(name), false);
  // Registration below is reached only when all scripts and the options went through, so a
  // database that failed halfway is not added to the catalogue by this run.
  if (!mbfuncCreateDatabase(name) || !mbfuncSetDatabaseOptions(name)) return false;
  // A database the wizard made is one of the installation's: the catalogue lists it.
  const QString catalogue = session_.applPath + schema::fileName(schema::Kind::Databases);
  if (!GFILE::gfuncFileExists(catalogue)) {
    GLOBAL::gprocMessage(withPath(738, catalogue), GLOBAL::kWizardTitle, QMessageBox::Warning);
    return false;
  }
  try {
    ado::ConnectionInfo info;
    info.file = catalogue;
    // Also called for names that were read from this same catalogue, so it has to cope with a name
    // that is already listed.
    schema::registerDatabase(info.toString(), name);
  } catch (const com::Error& e) {
    GLOBAL::gprocMessage(withPath(1733, catalogue) + QStringLiteral("\n\n") + e.description(), GLOBAL::kWizardTitle,
                         QMessageBox::Warning);
    return false;
  }
  mprocUpdateProgress(QStringLiteral("'%1' database successfully created!").arg(name), true);
  return true;
}

bool frmDatabaseWizard::mbfuncCreateDatabases() {
  for (const QString& name : {kStandard, kDemo})
    if (!createOne(name)) return false;
  // Unticked, the run ends with the two fixed databases. Ticked, the other databases in the
  // catalogue go through the same scripts, starting with the one that creates the database.
  if (!chkIncludeAllDatabases->isChecked()) return true;
  const QString catalogue = session_.applPath + schema::fileName(schema::Kind::Databases);
  if (!GFILE::gfuncFileExists(catalogue)) {
    GLOBAL::gprocMessage(withPath(738, catalogue), GLOBAL::kWizardTitle, QMessageBox::Warning);
    return false;
  }
  // The names are collected and the connection closed before the first database is made, because
  // createOne writes to the same catalogue file through registerDatabase.
  QStringList names;
  try {
    ado::ConnectionInfo info;
    info.file = catalogue;
    ado::Connection c(info.toString());
    ado::Recordset rs;
    // A row whose Name is null is left out as well, since comparing null with <> is not true in
    // SQL.
    rs.Open(QStringLiteral("SELECT * FROM TOVDatabase WHERE Name <> 'Standard' AND Name <> 'Demo'"), c);
    for (; !rs.Eof(); rs.MoveNext()) names << com::textOf(rs.value(QStringLiteral("Name")));
    rs.Close();
    c.Close();
  } catch (const com::Error& e) {
    GLOBAL::gprocMessage(withPath(1733, catalogue) + QStringLiteral("\n\n") + e.description(), GLOBAL::kWizardTitle,
                         QMessageBox::Warning);
    return false;
  }
  // One failure ends the loop, so the names after it are not attempted; those finished before it
  // stay and are already registered.
  for (const QString& name : std::as_const(names))
    if (!createOne(name)) return false;
  return true;
}
