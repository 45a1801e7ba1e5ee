// The path chooser: the network-name helpers, browsing a directory tree with a link and a
// directory that vanishes, a drive that cannot be read, and the results of OK, Cancel and the
// close box.
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/core/iconstore.h"
#include "Source/Main/folders/frmselectfilepath.h"
#include "Source/Main/testing/desktoptest.h"

namespace {

// Every message box shown while it lives: its text kept, OK pressed.
class Messages {
 public:
  Messages() {
    QObject::connect(&timer_, &QTimer::timeout, [this] {
      QWidget* w = QApplication::activeModalWidget();
      if (!w || w->objectName() != QLatin1String("frmMessageBox") || !w->isVisible()) return;
      texts << w->findChild<QLabel*>(QStringLiteral("lblMessage"))->text().trimmed();
      desktoptest::click(w, QStringLiteral("cmdButton(0)"));
    });
    timer_.start(20);
  }
  QStringList texts;

 private:
  QTimer timer_;
};

class PathChooser : public ::testing::Test {
 protected:
  void SetUp() override {
    inst_.logOnAsAdmin();
    IconStore::instance().mprocLoadIcons(TOV::installation().AppConnectionString, TOV::installation().ResourcesPath);
    ASSERT_TRUE(QDir(tree_.path()).mkpath(QStringLiteral("exports/2026")));
    ASSERT_TRUE(QDir(tree_.path()).mkpath(QStringLiteral("imports")));
    ASSERT_TRUE(QDir(outside_.path()).mkpath(QStringLiteral("elsewhere")));
    ASSERT_TRUE(QFile::link(outside_.path() + QStringLiteral("/elsewhere"), tree_.path() + QStringLiteral("/link")));
    frmSelectFilePath::lastDirectory() = tree_.path();
  }
  void TearDown() override {
    desktoptest::cancelModalHandlers();
    frmSelectFilePath::lastDirectory().clear();
  }

  QString at(const QString& sub) const { return QDir(tree_.path()).canonicalPath() + u'/' + sub; }

  desktoptest::Installation inst_;
  QTemporaryDir tree_, outside_;
};

TEST(UNCNames, AreTwoSlashesOfEitherKindAndTheirShareIsServerAndShare) {
  const struct {
    const char* path;
    bool unc;
    std::optional<QString> share;
  } cases[] = {
      {"\\\\server\\share\\dir", true, QStringLiteral("\\\\server\\share")},
      {"\\\\server\\share\\dir\\deeper", true, QStringLiteral("\\\\server\\share")},
      {"\\\\server\\share", true, QStringLiteral("\\\\server\\share")},
      {"\\\\server", true, std::nullopt},
      {"//server/share", true, std::nullopt},
      {"\\/server\\share\\x", true, QStringLiteral("\\/server\\share")},
      {"/\\server\\share", true, QStringLiteral("/\\server\\share")},
      {"C:\\data", false, std::nullopt},
      {"\\data", false, std::nullopt},
      {"/home/user", false, std::nullopt},
      {"\\", false, std::nullopt},
      {"", false, std::nullopt},
  };
  for (const auto& c : cases) {
    const QString path = QString::fromLatin1(c.path);
    EXPECT_EQ(frmSelectFilePath::IsUNCName(path), c.unc) << c.path;
    EXPECT_EQ(frmSelectFilePath::GetUNCShareName(path), c.share) << c.path;
  }
}

// Browsing goes down and up the tree; a link shows where it leads; OK hands the place over.
TEST_F(PathChooser, BrowsesTheTreeAndOkHandsOverTheResolvedDirectory) {
  frmSelectFilePath dialog;
  EXPECT_EQ(dialog.path(), QDir(tree_.path()).canonicalPath());
  EXPECT_EQ(dialog.lblPath()->text(), dialog.path());
  QTreeWidgetItem* current = dialog.directory()->currentItem();
  ASSERT_NE(current, nullptr);
  QStringList subs;
  for (int i = 0; i < current->childCount(); ++i) subs << current->child(i)->text(0);
  EXPECT_EQ(subs, (QStringList{"exports", "imports", "link"}));
  EXPECT_EQ(dialog.Drive()->currentData().toString(), QStorageInfo(tree_.path()).rootPath());

  // A click goes down (once the click has returned).
  QTreeWidgetItem* exports = current->child(0);
  emit dialog.directory()->itemClicked(exports, 0);
  QApplication::processEvents();
  EXPECT_EQ(dialog.path(), at(QStringLiteral("exports")));
  EXPECT_EQ(dialog.directory()->currentItem()->child(0)->text(0), QStringLiteral("2026"));

  EXPECT_TRUE(dialog.Dir_Change(at(QStringLiteral("link"))));
  const QString resolved = QDir(outside_.path()).canonicalPath() + QStringLiteral("/elsewhere");
  EXPECT_EQ(dialog.path(), resolved);
  EXPECT_EQ(dialog.lblPath()->text(), resolved);

  dialog.show();
  QApplication::processEvents();
  desktoptest::saveScreenshot(&dialog, QStringLiteral("folders-select-path"));
  dialog.cmdOK_Click();
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.selectedPath(), resolved);
  // The next opening starts where this one ended, the working directory untouched.
  EXPECT_NE(QDir::currentPath(), resolved);
  frmSelectFilePath again;
  EXPECT_EQ(again.path(), resolved);
  EXPECT_TRUE(again.selectedPath().isEmpty());
}

// A directory that went away and a drive that cannot be read: "Drive not ready" once, the last
// good place kept.
TEST_F(PathChooser, AnUnreadablePlaceIsRefusedOnceAndTheLastGoodOneKept) {
  frmSelectFilePath dialog;
  ASSERT_TRUE(dialog.Dir_Change(at(QStringLiteral("imports"))));
  const QString good = dialog.path();
  {
    Messages messages;
    ASSERT_TRUE(QDir(at(QStringLiteral("exports"))).removeRecursively());
    EXPECT_FALSE(dialog.Dir_Change(at(QStringLiteral("exports"))));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Drive not ready")});
  }
  EXPECT_EQ(dialog.path(), good);
  EXPECT_EQ(dialog.lblPath()->text(), good);

  const QString drive = dialog.Drive()->currentData().toString();
  const QString gone = tree_.path() + QStringLiteral("/no-medium");
  dialog.Drive()->addItem(gone, gone);
  {
    Messages messages;
    dialog.Drive()->setCurrentIndex(dialog.Drive()->count() - 1);
    QApplication::processEvents();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Drive not ready")});
  }
  EXPECT_EQ(dialog.Drive()->currentData().toString(), drive);
  EXPECT_EQ(dialog.path(), good);
}

// Cancel and the close box hand over nothing, also after an earlier OK.
TEST_F(PathChooser, CancelAndTheCloseBoxLeaveThePathAndReportCancel) {
  {
    frmSelectFilePath dialog;
    dialog.cmdOK_Click();
    ASSERT_EQ(dialog.result(), QDialog::Accepted);
  }
  {
    frmSelectFilePath dialog;
    dialog.Dir_Change(at(QStringLiteral("imports")));
    dialog.show();
    QApplication::processEvents();
    dialog.close();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.selectedPath().isEmpty());
  }
  {
    // OK, then the dialog shown again and cancelled: the earlier choice counts for nothing.
    frmSelectFilePath dialog;
    dialog.cmdOK_Click();
    dialog.cmdCancel_Click();
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(dialog.selectedPath().isEmpty());
  }
}

}  // namespace
