// The progress window and the start procedure of the upgrade program.
#include "tools/upgrade/frmprogress.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdio>
#include <memory>

#include "Source/Main/gfile/gfile.h"
#include "client/common/members/TOVCApplication/Application.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/com/error.h"
#include "platform/com/dispatch.h"
#include "platform/com/registry.h"
#include "platform/com/session.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/settings/machine.h"
#include "platform/settings/registry.h"
#include "tools/config/global.h"
#include "tools/upgrade/gapi.h"

using namespace gUpgrade;

namespace {

// Upgrades the databases of one installation and shows the progress in a window. Main first makes
// sure the program's texts can be read, then run builds the window, whose constructor gathers
// settings and database names through Form_Load. The first show queues Form_Paint, which upgrades
// one database after another. An ordinary failure goes through record, which counts and lists it
// and lets the run go on; a fatal one at the server stage goes through endRun and closes the
// window. run_ carries the paths, log-in and progress between the steps, and mbUpgradeDone keeps
// the window open until the work is over.
QString tx(int n) { return gfuncGetText(static_cast<std::int16_t>(n)); }
// Fills %1 alone, so a text with a second place keeps its %2 for the caller to replace.
QString withArg(int n, const QString& arg) { return tx(n).replace(QStringLiteral("%1"), arg); }

// How long a step waits for a database that another program holds locked before it gives up
// on that database.
constexpr std::chrono::seconds kLockWait{3};

}  // namespace

frmProgress::frmProgress(QWidget* parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmProgress"));
  // No close box: the window is closed by its Close button once the run is done.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  setModal(true);
  lblHelpText = new QLabel(this);
  lblHelpText->setObjectName(QStringLiteral("lblHelpText"));
  lblHelpText->setWordWrap(true);
  lblHelpText->setMinimumHeight(40);
  lblInstallation = new QLabel(this);
  lblInstallation->setObjectName(QStringLiteral("lblInstallation"));
  lblInstallation->setWordWrap(true);
  lblInstallation->setTextInteractionFlags(Qt::TextSelectableByMouse);
  lblStatus = new QLabel(QStringLiteral("Initializing..."), this);
  lblStatus->setObjectName(QStringLiteral("lblStatus"));
  lblStatus->setWordWrap(true);
  prgUpgradeDatabases = new QProgressBar(this);
  prgUpgradeDatabases->setObjectName(QStringLiteral("prgUpgradeDatabases"));
  prgUpgradeDatabases->setMinimum(0);
  prgUpgradeDatabases->setValue(0);
  lstNotUpgraded = new QListWidget(this);
  lstNotUpgraded->setObjectName(QStringLiteral("lstNotUpgraded"));
  lstNotUpgraded->setWordWrap(true);
  lstNotUpgraded->setMinimumHeight(110);
  // Hidden until list adds the first line, so a run with nothing to report shows no empty box.
  lstNotUpgraded->hide();
  cmdClose = new QPushButton(this);
  cmdClose->setObjectName(QStringLiteral("cmdClose"));
  // Stays disabled until Form_Paint has finished.
  cmdClose->setEnabled(false);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch(1);
  buttons->addWidget(cmdClose);
  buttons->addStretch(1);
  auto* all = new QVBoxLayout(this);
  all->addWidget(lblHelpText);
  all->addWidget(lblInstallation);
  all->addWidget(lblStatus);
  all->addWidget(prgUpgradeDatabases);
  all->addWidget(lstNotUpgraded, 1);
  all->addLayout(buttons);
  setFixedWidth(480);
  connect(cmdClose, &QPushButton::clicked, this, &frmProgress::cmdClose_Click);
  // Comes last, because loading writes to the labels, button and progress bar made above and may
  // already open a message box.
  Form_Load();
}

// Ends the program before any upgrade step: the flag keeps showEvent from starting the run and
// makes the caller skip exec(). The failure is set before the message box opens, and an empty
// message opens none.
void frmProgress::endAtLoad(const QString& message) {
  endedAtLoad_ = true;
  failures_ = 1;
  if (!message.isEmpty()) {
    QMessageBox box(QMessageBox::Warning, tx(1), message, QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("message"));
    box.exec();
  }
}

// Reads the settings and prepares run_ without upgrading anything. It can end early in two ways: a
// workstation ends quietly with no failure counted, while a missing installation folder ends
// through endAtLoad with a message.
void frmProgress::Form_Load() {
  setWindowTitle(tx(1));
  cmdClose->setText(tx(4));
  mbUpgradeDone = false;
  run_.progressStep = 1;
  const QString base = settings::registry::baseKey();
  msConfigKey = settings::registry::configurationKey(gAPI::gfuncGetRegistryString(base, QStringLiteral("CurrentConfig")));
  QString installDir = settings::installationFolder();
  if (!gAPI::gfuncGetRegistryString(msConfigKey, QStringLiteral("ServerDir")).isEmpty()) {
    endedAtLoad_ = true;  // a workstation: nothing to do here
    return;
  }
  mbSQLServer = gAPI::gfuncGetRegistryString(msConfigKey, QStringLiteral("SQLServer")) == u"1";
  if (mbSQLServer) {
    run_.sqlServerName = gAPI::gfuncGetRegistryString(msConfigKey, QStringLiteral("SQLServerName"));
    run_.sqlServerUserName = gAPI::gfuncGetRegistryString(msConfigKey, QStringLiteral("SQLServerUserName"));
    run_.sqlServerUserPassword = gAPI::gfuncGetRegistryString(msConfigKey, QStringLiteral("SQLServerUserPassword"));
    // A password file that cannot be read is not an empty password.
    API::Key key;
    // The string read above does not tell why it is empty, so the value is read again for its
    // status. The result is kept until mprocUpgradeServerDatabases, so the file databases are
    // upgraded even when the password cannot be read.
    if (API::gfuncOpenKey(msConfigKey, key) != API::ERROR_FILE_NOT_FOUND) {
      QVariant stored;
      serverPasswordReadable_ = gAPI::gfuncReadRegistryValue(key, QStringLiteral("SQLServerUserPassword"), stored) == API::ERROR_SUCCESS;
    }
  }
  // Drops one trailing slash, so "/opt/x/" becomes "/opt/x"; the size test keeps the root "/" from
  // becoming empty.
  if (installDir.size() > 1 && installDir.endsWith(u'/')) installDir.chop(1);
  if (installDir.isEmpty()) return endAtLoad(tx(14));
  if (!GFILE::gfuncFolderExists(installDir)) return endAtLoad(tx(14) + QStringLiteral("\n\n") + installDir);
  // Has to come before the lines below that use run_'s connection strings, which this class does
  // not fill in itself.
  gprocSetInstallation(run_, installDir);
  lblInstallation->setText(withArg(17, QDir::toNativeSeparators(installDir)));
  // A copied installation's settings may still name the original: say which one is upgraded.
  QString stored = gAPI::gfuncGetRegistryString(base, QStringLiteral("InstallDir"));
  if (stored.size() > 1 && stored.endsWith(u'/')) stored.chop(1);
  // Both paths are cleaned before comparing, so "/opt/a/../b" and "/opt/b" count as the same
  // folder and give no note.
  if (!stored.isEmpty() && QDir::cleanPath(stored) != QDir::cleanPath(installDir))
    installNote_ = withArg(18, QDir::toNativeSeparators(stored)).replace(QStringLiteral("%2"), QDir::toNativeSeparators(installDir));
  ado::pool::setLockWait(kLockWait);

  // The catalogue, read through the application component; it is not made when it is missing.
  const QString catalogue = ado::ConnectionInfo::parse(run_.databasesConnectionString).file;
  try {
    // Thrown here so that a missing catalogue takes the same path as one that cannot be read.
    if (!GFILE::gfuncFileExists(catalogue)) throw com::Error(53, QStringLiteral("%1 does not exist").arg(catalogue), QStringLiteral("JXUpgrade"));
    com::Session session;
    namespace application = members::TOVCApplication::Application;
    std::unique_ptr<QObject> component = com::create(QLatin1String(application::kProgId), session);
    com::put(component.get(), application::DatabasesConnectionString, run_.databasesConnectionString);
    com::put(component.get(), application::AppConnectionString, run_.appConnectionString);
    ado::Recordset rs = com::call(component.get(), application::GetDatabases, QVariantList{true}).value<ado::Recordset>();
    for (; !rs.Eof(); rs.MoveNext()) masDatabaseNames << com::textOf(rs.value(QStringLiteral("Name")));
    rs.Close();
  } catch (const com::Error& e) {
    // An unreadable catalogue is a failure but does not stop the run: the databases outside it are
    // still upgraded, as are names read before the error. The line waits in pending_ until
    // Form_Paint has written the opening line of the log.
    ++failures_;
    pending_ << withArg(12, catalogue).replace(QStringLiteral("%2"), tx(16) + QStringLiteral(": ") + e.description());
  }
  // Each database takes one step, or two when it is also upgraded on the server: 3 names give 3 or
  // 6.
  const int steps = static_cast<int>(masDatabaseNames.size()) * (mbSQLServer ? 2 : 1);
  // At least 1, because a QProgressBar with minimum and maximum both 0 shows a busy indicator
  // instead of progress; at most 32767, the largest value of the 16-bit field.
  run_.progressMax = static_cast<std::int16_t>(std::clamp(steps, 1, 32767));
  prgUpgradeDatabases->setMaximum(run_.progressMax);
}

void frmProgress::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  if (const QScreen* screen = this->screen(); screen && !parentWidget())
    move(screen->availableGeometry().center() - rect().center());
  // The run begins once the window shows; a later show or repaint starts nothing.
  if (!runStarted_ && !endedAtLoad_) {
    runStarted_ = true;
    // A zero timer starts the run from the event loop, after this event has been handled. Called
    // directly, the long work would hold up the showing of the window.
    QTimer::singleShot(0, this, &frmProgress::Form_Paint);
  }
}

// Runs the whole upgrade in the window's own thread. The wait cursor set here is restored once on
// either way out, at the end of this method or in endRun.
void frmProgress::Form_Paint() {
  if (mbUpgradeDone) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  log(QStringLiteral("Upgrade of %1").arg(run_.installDir));
  if (!installNote_.isEmpty()) log(installNote_);
  for (const QString& line : std::as_const(pending_)) list(line);
  // Nothing repaints while a step runs, so pending events are handled between steps. That can also
  // deliver an Esc or a close request, which is why reject tests mbUpgradeDone.
  QApplication::processEvents();
  record(ado::ConnectionInfo::parse(run_.applicationsConnectionString).file, gprocUpgradeApplicationsDatabase(run_));
  record(ado::ConnectionInfo::parse(run_.appConnectionString).file, gprocUpgradeAppDatabase(run_));
  for (const QString& name : std::as_const(masDatabaseNames)) {
    mprocSetStatusText(withArg(5, name));
    QApplication::processEvents();
    record(name, gprocUpgradeAccessDatabase(run_, name));
  }
  record(run_.templateDatabase, gprocUpgradeTemplateDatabase(run_));
  // On false, endRun has already shown its message, restored the cursor and closed the dialog, so
  // nothing below may run.
  if (mbSQLServer && !mprocUpgradeServerDatabases()) return;
  const QString final = failures_ == 0 ? tx(9) : withArg(13, QString::number(failures_));
  // Fills the bar whatever number of steps was shown before.
  run_.progressStep = run_.progressMax;
  mprocSetStatusText(final);
  mbUpgradeDone = true;
  cmdClose->setEnabled(true);
  cmdClose->setDefault(true);
  cmdClose->setFocus();
  QApplication::restoreOverrideCursor();
}

// Upgrades each named database on the server. It returns false when the run has been ended through
// endRun, and true when every name was tried, even if some of them failed.
bool frmProgress::mprocUpgradeServerDatabases() {
  QString why;
  // The order saves a connection attempt: with an unreadable password the server is not asked at
  // all, and the reason is filled in below. A version of 0 means that the server gave none, with
  // the reason in why.
  if (!serverPasswordReadable_ || gfuncGetSQLServerVersion(run_, &why) == 0) {
    if (!serverPasswordReadable_) why = QStringLiteral("the password of the log-in cannot be read from the settings");
    log(tx(6) + QStringLiteral(" (") + why + u')');
    endRun(tx(6));
    return false;
  }
  for (const QString& name : std::as_const(masDatabaseNames)) {
    mprocSetStatusText(withArg(8, name));
    QApplication::processEvents();
    const StepResult r = gprocUpgradeSQLServerDatabase(run_, name);
    // A fatal result ends the run at this database, without trying the remaining names; any other
    // failure goes to record and the loop continues.
    if (r.fatal) {
      log(withArg(12, name).replace(QStringLiteral("%2"), r.problem));
      endRun(r.problem);
      return false;
    }
    record(name, r);
  }
  return true;
}

void frmProgress::endRun(const QString& message) {
  // The program ends here, its message shown: no later step and no closing status.
  fatal_ = true;
  mbUpgradeDone = true;
  // Restored before the message box opens, so the user does not answer it under a wait cursor.
  QApplication::restoreOverrideCursor();
  QMessageBox box(QMessageBox::Critical, tx(1), message, QMessageBox::Ok, this);
  box.setObjectName(QStringLiteral("message"));
  box.exec();
  done(exitCode());
}

void frmProgress::cmdClose_Click() {
  if (mbUpgradeDone) done(exitCode());
}

// QDialog sends both Esc and a close request here. Without a call to the base class the window
// stays open during the run, and afterwards it closes with the program's exit code instead of the
// dialog's usual result.
void frmProgress::reject() {
  if (mbUpgradeDone) done(exitCode());  // Esc only once the run is done
}

// Shows the current step and then moves on to the next. With two databases and no server the bar
// shows 1, then 2; the closing call sets the step back to the maximum and shows 2 again. The tests
// keep the step within the maximum and stop the 16-bit counter from overflowing.
void frmProgress::mprocSetStatusText(const QString& sText) {
  lblHelpText->setText(tx(2));
  lblStatus->setText(sText);
  if (run_.progressStep > run_.progressMax) run_.progressStep = run_.progressMax;
  prgUpgradeDatabases->setValue(run_.progressStep);
  if (run_.progressStep < 32767) ++run_.progressStep;
  log(sText);
}

void frmProgress::record(const QString& what, const StepResult& r) {
  // Notes are listed for a successful step too, and come before the failure line of a failed one.
  for (const QString& note : r.notes) list(note);
  if (r.ok) return;
  ++failures_;
  list(withArg(12, what).replace(QStringLiteral("%2"), r.problem));
}

void frmProgress::list(const QString& line) {
  lstNotUpgraded->addItem(line);
  // isHidden() tells whether the list itself was hidden; isVisible() would also be false while the
  // window around it is not shown.
  if (lstNotUpgraded->isHidden()) {
    lstNotUpgraded->show();
    adjustSize();
  }
  log(line);
}

QStringList frmProgress::listed() const {
  QStringList out;
  for (int i = 0; i < lstNotUpgraded->count(); ++i) out << lstNotUpgraded->item(i)->text();
  return out;
}

// Appends one dated line to the installation's log, or does nothing when no installation is set or
// the file cannot be opened. The file is opened and closed for each line, so earlier lines are
// already written if a later step ends the program.
void frmProgress::log(const QString& line) {
  if (run_.installDir.isEmpty()) return;
  const QString folder = QDir(run_.installDir).filePath(QStringLiteral("logs"));
  if (!GFILE::gfuncFolderExists(folder)) return;  // nothing is made outside what the installation has
  QFile f(QDir(folder).filePath(QStringLiteral("jxupgrade.log")));
  if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) return;
  // One line per entry: a server's message of several lines is joined.
  f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") +
           QString(line).replace(u'\n', u' ') + u'\n').toUtf8());
}

namespace JXUpgrade {

// The program's own folder becomes the running installation just when it holds an appl folder; its
// settings are put to use in either case.
void gprocTakeInstallation(const QString& programDir) {
  const QString own = GLOBAL::gfuncInstallationFolder(programDir);
  if (GFILE::gfuncFolderExists(QDir(own).filePath(QStringLiteral("appl")))) settings::setRunningInstallation(own);
  GLOBAL::gprocUseInstallationSettings(own);
}

namespace {

// A failure before or outside the run: in a message box (fixed English texts, as the program's
// own may be what is missing), on the standard error and in the installation's log.
int failBeforeRun(int exitCode, const QString& message) {
  const QString folder = settings::installationFolder();
  const QString line = QStringLiteral("JXUpgrade: %1").arg(message);
  std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
  if (!folder.isEmpty() && GFILE::gfuncFolderExists(QDir(folder).filePath(QStringLiteral("logs")))) {
    QFile f(QDir(folder).filePath(QStringLiteral("logs/jxupgrade.log")));
    if (f.open(QIODevice::WriteOnly | QIODevice::Append))
      f.write((QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QStringLiteral("  ") +
               QString(message).replace(u'\n', u' ') + u'\n').toUtf8());
  }
  QMessageBox box(QMessageBox::Critical, QStringLiteral("Sorvani Upgrade"), message, QMessageBox::Ok);
  box.setObjectName(QStringLiteral("message"));
  box.exec();
  return exitCode;
}

int run() {
  const QString base = settings::registry::baseKey();
  const QString config = settings::registry::configurationKey(gAPI::gfuncGetRegistryString(base, QStringLiteral("CurrentConfig")));
  // A workstation leaves with 0 before a window is even built; Form_Load makes the same test for a
  // window created in another way.
  if (!gAPI::gfuncGetRegistryString(config, QStringLiteral("ServerDir")).isEmpty()) return 0;
  frmProgress window;
  // Must come before exec(): a window that ended while loading never starts its run, so its Close
  // button would stay disabled and reject would refuse to close it.
  if (window.endedAtLoad()) return window.exitCode();
  window.exec();
  return window.exitCode();
}

}  // namespace

// Fetches one text as a trial before any window exists, since the window takes its captions from
// the same source. Missing texts give an exit code of their own, and an error that escapes from
// run gives 1.
int Main() {
  const QString folder = settings::installationFolder();
  try {
    (void)gfuncGetText(1);
  } catch (const com::Error& e) {
    return failBeforeRun(kExitNoTexts,
                         QStringLiteral("The texts of the upgrade program cannot be read, so nothing was upgraded. The installation "
                                        "%1 lacks them (resources/text/jxupgrade): install it again.\n\n%2")
                             .arg(QDir::toNativeSeparators(folder.isEmpty() ? QStringLiteral("(unknown)") : folder), e.description()));
  }
  try {
    return run();
  } catch (const com::Error& e) {
    return failBeforeRun(1, QStringLiteral("The upgrade ended with an error: %1").arg(e.description()));
  }
}

}  // namespace JXUpgrade
