// The desktop tests' fixture installation and dialog driver.
#include "Source/Main/testing/desktoptest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/opening.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/program/startup.h"
#include "platform/ado/connection.h"
#include "platform/com/variant.h"
#include "platform/schema/database.h"
#include "platform/schema/installation.h"
#include "platform/settings/location.h"
#include "platform/settings/machine.h"

namespace desktoptest {

namespace {
// Creates the missing parent folders first, so a caller can name a file in a folder that the
// installation layout did not make.
void writeFile(const QString& path, const QByteArray& content) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(content);
}
}  // namespace

// prefix_ is made from dir_, which works because the header declares dir_ first. The reset comes
// before anything is laid out, so a window left by an earlier test is gone when the settings
// folder changes. An empty version leaves the version file out altogether.
Installation::Installation(const QString& version) : prefix_(dir_.file(QStringLiteral("sorvani"))) {
  resetProgram();
  schema::layOutInstallation(prefix_);
  writeFile(prefix_ + QStringLiteral("/bin/tov"), "");
  if (!version.isEmpty()) writeFile(prefix_ + QStringLiteral("/version"), version.toUtf8() + "\n");
  writeStandardConfiguration(prefix_);
}

void writeStandardConfiguration(const QString& prefix) {
  // The folder is switched before the Machine is built, so that the configuration is created under
  // this prefix.
  settings::setDirectory(prefix + QStringLiteral("/settings"));
  settings::Machine m;
  settings::Configuration c = m.create(QStringLiteral("Standard"));
  c.setDatabase(QStringLiteral("Standard"));
  c.setLanguage(QStringLiteral("en-us"));
  c.setUser(QStringLiteral("Admin"));
  m.setCurrentConfig(QStringLiteral("Standard"));
}

// The body runs before dir_ is destroyed, so the main window closes while the installation's
// folder still exists.
Installation::~Installation() {
  resetProgram();
  settings::setDirectory({});
}

namespace {
// The owner of the dialog handlers still waiting, so that a test's leftovers never act in the next.
QObject& pendingHandlers() {
  static QObject* owner = new QObject(qApp);
  return *owner;
}
}  // namespace

void cancelModalHandlers() {
  for (QObject* handler : pendingHandlers().children()) {
    // deleteLater only takes effect back in the event loop, so the timer is stopped at once and
    // cannot fire in between. The deferred deletion also keeps the list of children unchanged
    // while the loop walks it.
    if (auto* timer = qobject_cast<QTimer*>(handler)) timer->stop();
    handler->deleteLater();
  }
}

// Waiting handlers go first, so none of them acts on a dialog shown while the window closes. The
// window goes before the program-wide values are reset under it.
void Installation::resetProgram() {
  cancelModalHandlers();
  TOV::closeMainWindow();
  TOV::StateOwner::reset();
}

settings::Configuration Installation::configuration() const {
  return settings::Machine().configuration(QStringLiteral("Standard"));
}

// Gives an empty list when there is no log yet. Blank lines are dropped, so an index here need not
// be the line's number in the file.
QStringList Installation::logLines() const {
  QFile f(prefix_ + QStringLiteral("/logs/jxdump.log"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

// The call is qualified because the plain name would find this member, which takes no argument.
void Installation::logOnAsAdmin() const { desktoptest::logOnAsAdmin(prefix_); }

// Needs a logged-on run, whose connection string it uses. The insert itself returns the new record
// number, so no second query has to look for it.
std::int32_t addDocumentFolder(const QString& name) {
  ado::Params p;
  p.add(name);
  return com::longOf(ado::Connection(TOV::logOn().ConnectionString)
                         .ExecuteScalar(QStringLiteral("INSERT INTO TOVDocumentFolder (Folder, Name, FolderType, Enabled, "
                                                       "ShowInViewer) VALUES (1, ?, 0, 1, 1) RETURNING SeqNumber"),
                                        p));
}

void useServerDataDatabase(const QString& connectionString) {
  schema::createDatabase(schema::Kind::Data, connectionString);
  // One component's values serve as the pattern for all: only the connection string and the server
  // flag change. The log-on state is updated too, since addDocumentFolder, for one, connects with
  // that string and not with the session's.
  com::LogonValues v = TOV::session().values(QStringLiteral("TOVCDocument"));
  v.connectionString = connectionString;
  v.sqlServer = true;
  TOV::session().setAll(v);
  TOV::StateOwner::writer().logOn().ConnectionString = connectionString;
}

void logOnAsAdmin(const QString& prefix) {
  const TOV::StateWriter state = TOV::StateOwner::writer();
  TOV::Installation& inst = state.installation();
  // This path has no closing slash, while the folders below carry one because names are appended
  // directly: prefix /tmp/a gives /tmp/a/resources/ and then /tmp/a/resources/templates/.
  inst.InstallationPath = prefix;
  inst.ApplPath = prefix + QStringLiteral("/appl/");
  inst.DataPath = prefix + QStringLiteral("/data/");
  inst.ResourcesPath = prefix + QStringLiteral("/resources/");
  inst.TemplatesPath = inst.ResourcesPath + QStringLiteral("templates/");
  inst.HelpPath = prefix + QStringLiteral("/help/");
  // The database and the server of the current configuration, as the program's start reads
  // them: Standard on its file where it names none.
  inst.DefaultDatabaseName = QStringLiteral("Standard");
  const settings::Machine machine;
  if (const QString current = machine.currentConfig(); !current.isEmpty() && machine.exists(current)) {
    const settings::Configuration c = machine.configuration(current);
    if (!c.database().isEmpty()) inst.DefaultDatabaseName = c.database();
    inst.SQLServer = c.sqlServer();
    if (inst.SQLServer) {
      inst.SQLServerName = c.sqlServerName();
      inst.SQLServerUserName = c.sqlServerUserName();
      inst.SQLServerUserPassword = c.sqlServerUserPassword();
    }
  }
  inst.ApplicationLanguageName = QStringLiteral("en-us");
  TOV::gprocSetupApplication(QStringLiteral("Sorvani"));
  state.logOn().CurrentUser = 1;
  state.logOn().CurrentUserId = QStringLiteral("Admin");
  state.logOn().CurrentUserName = QStringLiteral("Admin");
  // Runs after the user and the database name are set, and LoggedOn turns true only once the
  // session is set up.
  TOV::gprocSetupSession(inst.DefaultDatabaseName, true);
  state.logOn().LoggedOn = true;
}

QString Installation::appConnectionString() const { return schema::systemConnectionString(prefix_, schema::Kind::Appl); }

frmMain* logInThroughTheWindow(const Installation& inst) {
  // Both handlers are registered before TOV::Main, which does not return while its modal dialogs
  // wait. Their order here does not matter, as each waits for its own dialog name.
  onModal(QStringLiteral("frmTip"), [](QWidget* tip) { click(tip, QStringLiteral("cmdOK")); });
  onModal(QStringLiteral("frmLogin"), [](QWidget* login) {
    setText(login, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(login, QStringLiteral("cmdOK"));
  });
  TOV::StartOptions o;
  o.programDir = inst.programDir();
  const TOV::StartResult started = TOV::Main(o);
  // A dialog that never appeared, such as the tip, leaves its handler waiting; it must not click
  // in a later part of the test.
  cancelModalHandlers();
  frmMain* w = TOV::shownMainWindow();
  if (started != TOV::StartResult::MainWindowShown || !w) return nullptr;
  // A maximised window would not keep the size set next, so the state is cleared first.
  w->setWindowState(Qt::WindowNoState);
  w->resize(1280, 760);
  QApplication::processEvents();
  return w;
}

// Polls every 20 ms, from inside the dialog's own event loop, until the active modal widget has
// the name and is visible. Register it before the step that opens the dialog.
void onModal(const QString& name, std::function<void(QWidget*)> act) {
  auto* timer = new QTimer(&pendingHandlers());
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, timer, [timer, name, act] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != name || !w->isVisible()) return;
    // Stopped before act runs: act may open another modal dialog, whose event loop would otherwise
    // fire this timer again.
    timer->stop();
    timer->deleteLater();
    act(w);
  });
  timer->start();
}

// The timer has no parent, so cancelModalHandlers does not reach it; it answers boxes until the
// destructor deletes it, which also ends the connection that holds this.
MessageBoxes::MessageBoxes(QString answer) : answer_(std::move(answer)), timer_(new QTimer) {
  timer_->setInterval(10);
  QObject::connect(timer_, &QTimer::timeout, [this] {
    QWidget* w = QApplication::activeModalWidget();
    if (!w || w->objectName() != QLatin1String("frmMessageBox") || !w->isVisible()) return;
    const auto* message = w->findChild<QLabel*>(QStringLiteral("lblMessage"));
    const auto* icon = w->findChild<QLabel*>(QStringLiteral("picMessageIcon"));
    // One entry goes into each list per box, a missing label included, so texts and icons share
    // their indexes.
    texts << (message ? message->text().trimmed() : QString());
    icons << (icon ? icon->property("iconKind").toInt() : 0);
    // The caption is compared without its mnemonic mark: a button "&Yes" matches the answer "Yes".
    for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
      if (!answer_.isEmpty() && b->isVisible() && b->text().remove(u'&') == answer_) {
        QTest::mouseClick(b, Qt::LeftButton);
        return;
      }
    // Reached with an empty answer and also when no visible button has the caption, so an
    // unexpected box does not block the test.
    static_cast<QDialog*>(w)->reject();
  });
  timer_->start();
}

MessageBoxes::~MessageBoxes() { delete timer_; }

void setText(QWidget* dialog, const QString& name, const QString& text) {
  if (auto* edit = dialog->findChild<QLineEdit*>(name)) {
    edit->setText(text);
    return;
  }
  if (auto* combo = dialog->findChild<QComboBox*>(name)) {
    // findText gives -1 for a text that the list lacks, and the combo box is then left with no
    // selection.
    combo->setCurrentIndex(combo->findText(text));
    return;
  }
  ADD_FAILURE() << "no field " << name.toStdString() << " in " << dialog->objectName().toStdString();
}

void click(QWidget* dialog, const QString& name) {
  auto* button = dialog->findChild<QAbstractButton*>(name);
  if (!button) {
    ADD_FAILURE() << "no button " << name.toStdString() << " in " << dialog->objectName().toStdString();
    return;
  }
  // Returns only when the click's handler has: if that opens a modal dialog, its onModal must
  // already be waiting.
  QTest::mouseClick(button, Qt::LeftButton);
}

QString saveScreenshot(QWidget* w, const QString& name) {
  const QString dir = QStringLiteral(SORVANI_SCREENSHOT_DIR);
  QDir().mkpath(dir);
  const QString path = dir + u'/' + name + QStringLiteral(".png");
  w->grab().save(path);
  return path;
}

// The opener keeps a reference, so the list must live until stopOpeningUrls replaces it. Returning
// true tells the program that the link was opened.
void captureOpenedUrls(QList<QUrl>& into) {
  GPROC::setUrlOpener([&into](const QUrl& url) {
    into << url;
    return true;
  });
}

void stopOpeningUrls() {
  GPROC::setUrlOpener([](const QUrl&) { return false; });
}

RecordingProgram::RecordingProgram(const QString& name)
    : log_(dir_.path() + QStringLiteral("/arguments")), oldPath_(qgetenv("PATH")) {
  QFile script(dir_.path() + u'/' + name);
  if (script.open(QIODevice::WriteOnly))
    script.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> '%1'; done\necho end >> '%1'\n")
                     .arg(log_)
                     .toUtf8());
  // Closed before it can be started: the content must be on disk, and Linux refuses to execute a
  // file still open for writing.
  script.close();
  script.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  // The folder goes in front of the old PATH, so this script is found before an installed program
  // of the same name.
  qputenv("PATH", QFile::encodeName(dir_.path()) + ':' + oldPath_);
}

RecordingProgram::~RecordingProgram() { qputenv("PATH", oldPath_); }

// True from the first line written, so arguments() may still be empty then. It also tells a run
// without arguments from no run.
bool RecordingProgram::ran() const { return QFile::exists(log_); }

QStringList RecordingProgram::arguments() const {
  QFile f(log_);
  if (!f.open(QIODevice::ReadOnly)) return {};
  QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  // The text "a\nb\nend\n" splits into a, b, end and an empty last piece: of the 4 pieces, index 2
  // must be "end", and the first 2 are returned.
  if (lines.size() < 2 || lines.at(lines.size() - 2) != QLatin1String("end")) return {};
  return lines.mid(0, lines.size() - 2);
}

}  // namespace desktoptest
