// No failure ends the program: a command that fails on a damaged database shows its number and
// description and the window goes on; what escapes into the event loop is caught by the
// application's last wall. The splash never covers the log-in or a message.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolBox>
#include <QTreeWidget>
#include <memory>
#include <stdexcept>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/core/gobjects.h"
#include "Source/Main/core/tov.h"
#include "Source/Main/dialogs/frmsplash.h"
#include "Source/Main/folders/frmfolders.h"
#include "Source/Main/folders/navtree.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "Source/Main/testing/desktoptest.h"
#include "Source/Main/program/startup.h"
#include "platform/ado/connection.h"
#include "platform/com/error.h"
#include "platform/com/registry.h"
#include "platform/com/variant.h"
#include "platform/schema/installation.h"
#include "platform/schema/schema.h"

using desktoptest::click;
using desktoptest::Installation;
using desktoptest::onModal;
using desktoptest::setText;

namespace {

// The data database of the installation's database Standard.
QString dataFile(const Installation& inst) {
  return inst.prefix() + QStringLiteral("/data/Standard/") + QLatin1String(schema::kDatabaseFolder) + u'/' +
         schema::fileName(schema::Kind::Data);
}

ado::Connection dataOf(const Installation& inst) {
  ado::ConnectionInfo info;
  info.file = dataFile(inst);
  return ado::Connection(info.toString());
}

// The text a message box shows, head and details.
QString shownText(QWidget* box) {
  return box->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed() + u'\n' +
         box->findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"))->toPlainText();
}

bool splashShown() { return frmSplash::current() && frmSplash::current()->isVisible(); }

// Logs in as Admin through the log-in window of the start-up; the splash must not cover it.
frmMain* logIn(const Installation& inst, bool& splashCoveredLogin) {
  onModal(QStringLiteral("frmTip"), [](QWidget* tip) { click(tip, QStringLiteral("cmdOK")); });
  onModal(QStringLiteral("frmLogin"), [&splashCoveredLogin](QWidget* login) {
    splashCoveredLogin = splashShown();
    setText(login, QStringLiteral("txtPassword"), QStringLiteral("Admin"));
    click(login, QStringLiteral("cmdOK"));
  });
  TOV::StartOptions o;
  o.programDir = inst.programDir();
  if (TOV::Main(o) != TOV::StartResult::MainWindowShown) return nullptr;
  QApplication::processEvents();
  return TOV::shownMainWindow();
}

// Clicks the first folder of that name under a program's root in the first group's tree.
bool clickFolder(frmMain* w, const QString& name) {
  auto* folders = qobject_cast<frmFolders*>(w->navigationGroups()->widget(0));
  if (!folders) return false;
  if (folders->TreeViewControl()->topLevelItemCount() == 0) folders->mprocInitializeTreeView();
  QTreeWidget* tree = folders->TreeViewControl();
  for (int i = 0; i < tree->topLevelItemCount(); ++i) {
    QTreeWidgetItem* root = tree->topLevelItem(i);
    root->setExpanded(true);
    for (int c = 0; c < root->childCount(); ++c) {
      if (root->child(c)->text(0) != name) continue;
      tree->scrollToItem(root->child(c));
      QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(root->child(c)).center());
      QApplication::processEvents();
      return true;
    }
  }
  return false;
}

// A second connection to the data database (another program's) that holds the write lock
// until it is released.
class DatabaseLock {
 public:
  explicit DatabaseLock(const QString& file) : name_(QStringLiteral("guard-lock")) {
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
    db.setDatabaseName(file);
    locked_ = db.open() && db.exec(QStringLiteral("BEGIN EXCLUSIVE")).lastError().type() == QSqlError::NoError;
  }
  ~DatabaseLock() { release(); }
  bool locked() const { return locked_; }
  void release() {
    if (name_.isEmpty()) return;
    {
      QSqlDatabase db = QSqlDatabase::database(name_, false);
      if (locked_) db.exec(QStringLiteral("ROLLBACK"));
      db.close();
    }
    QSqlDatabase::removeDatabase(name_);
    name_.clear();
  }

 private:
  QString name_;
  bool locked_ = false;
};

int favourites(const Installation& inst) {
  return com::longOf(dataOf(inst).ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVMyFavoriteFolders")));
}

// A click on a menu entry of the tool; the text of the message it shows, empty when none.
QString runTool(frmMain* w, const QString& name) {
  QString message;
  onModal(QStringLiteral("frmMessageBox"), [&message](QWidget* box) {
    message = shownText(box);
    desktoptest::saveScreenshot(box, QStringLiteral("foundation-error-tool"));
    click(box, QStringLiteral("cmdButton(0)"));
  });
  QAction* tool = w->commandBar()->tool(name);
  if (!tool || !tool->isEnabled()) return QStringLiteral("(the tool is not enabled)");
  tool->trigger();
  QApplication::processEvents();
  desktoptest::cancelModalHandlers();
  return message;
}

// A tool failing on the database shows the failure with its number, writes it to jxdump.log, and
// the window goes on; where the fault passes (a lock released), the same tool then works.
TEST(CommandGuard, AToolFailingOnTheDatabaseShowsItsErrorAndTheWindowGoesOn) {
  if (!com::isRegistered(QStringLiteral("TOVCUser.Application")) ||
      !com::isRegistered(QStringLiteral("TOVCDocument.ApplicationDraft")))
    GTEST_SKIP() << "the users and documents components are not linked into tov";
  const struct {
    const char* fault;
    std::function<std::unique_ptr<DatabaseLock>(const Installation&)> cause;  // returns what ends the fault
    const char* shown;
  } cases[] = {
      {"the favourites table dropped",
       [](const Installation& inst) {
         dataOf(inst).Execute(QStringLiteral("DROP TABLE TOVMyFavoriteFolders"));
         return std::unique_ptr<DatabaseLock>();
       },
       "TOVMyFavoriteFolders"},
      {"the database locked by another connection",
       [](const Installation& inst) { return std::make_unique<DatabaseLock>(dataFile(inst)); }, "locked"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fault);
    Installation inst;
    bool splashCoveredLogin = true;
    frmMain* w = logIn(inst, splashCoveredLogin);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(splashCoveredLogin);
    ASSERT_TRUE(clickFolder(w, QStringLiteral("Documents")));  // the new installation's folder of drafts
    std::unique_ptr<DatabaseLock> lock = c.cause(inst);
    if (lock) ASSERT_TRUE(lock->locked());

    const QString message = runTool(w, QStringLiteral("AddToRemoveFromFavorites"));
    EXPECT_TRUE(message.contains(QLatin1String(c.shown))) << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("Error number: "))) << message.toStdString();
    EXPECT_FALSE(inst.logLines().filter(QStringLiteral("AddToRemoveFromFavorites: error ")).isEmpty());
    // The window lives and its commands still run.
    ASSERT_EQ(TOV::shownMainWindow(), w);
    EXPECT_TRUE(w->isVisible());
    if (lock) {
      lock->release();
      ASSERT_TRUE(clickFolder(w, QStringLiteral("Documents")));
      EXPECT_EQ(runTool(w, QStringLiteral("AddToRemoveFromFavorites")), QString());
      EXPECT_EQ(favourites(inst), 1);
    }
    w->mprocRunTool(QStringLiteral("StatusBar"));
    EXPECT_TRUE(w->statusBar()->isHidden());
    TOV::closeMainWindow();
  }
}

// What a slot or an event handler lets escape reaches the application's notify(): it is
// written to jxdump.log and shown once, and the event loop goes on.
TEST(LastWall, AThrowingSlotIsCaughtLoggedAndShown) {
  Installation inst;
  inst.logOnAsAdmin();
  const struct {
    std::function<void()> fail;
    const char* shown;
  } cases[] = {
      {[] { throw com::Error(5, QStringLiteral("Invalid procedure call or argument")); }, "Invalid procedure call or argument"},
      {[] { throw std::runtime_error("the disk is full"); }, "the disk is full"},
      {[] { throw 42; }, "Unknown failure"},
  };
  for (const auto& c : cases) {
    QString message;
    onModal(QStringLiteral("frmMessageBox"), [&message](QWidget* box) {
      message = shownText(box);
      click(box, QStringLiteral("cmdButton(0)"));
    });
    QTimer::singleShot(0, qApp, c.fail);
    for (int i = 0; i < 100 && message.isEmpty(); ++i) QTest::qWait(20);
    EXPECT_TRUE(message.startsWith(QLatin1String(c.shown))) << message.toStdString();
    desktoptest::cancelModalHandlers();
  }
  const QStringList log = inst.logLines();
  EXPECT_FALSE(log.filter(QStringLiteral(": error 5: Invalid procedure call or argument")).isEmpty());
  EXPECT_FALSE(log.filter(QStringLiteral(": error 0: the disk is full")).isEmpty());
}

// A handler that fails on every event does not stack up message boxes: one is shown, the
// others are logged.
TEST(LastWall, RepeatedFailuresShowOneMessage) {
  Installation inst;
  inst.logOnAsAdmin();
  int boxes = 0;
  onModal(QStringLiteral("frmMessageBox"), [&boxes](QWidget* box) {
    ++boxes;
    QTimer::singleShot(100, box, [box] { click(box, QStringLiteral("cmdButton(0)")); });
  });
  for (int i = 0; i < 5; ++i) QTimer::singleShot(0, qApp, [] { throw com::Error(13, QStringLiteral("Type mismatch")); });
  QTest::qWait(400);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(inst.logLines().filter(QStringLiteral(": error 13: Type mismatch")).size(), 5);
  desktoptest::cancelModalHandlers();
}

}  // namespace
