// The About window: its version line, its buttons, and the system-information button on a
// machine without an information tool.
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/frmabout.h"
#include "Source/Main/testing/desktoptest.h"

namespace {

// Checks the About window first without showing it, for its texts, its default button and a
// failing StartSysInfo, then through exec(), which a click on OK must end as accepted. The
// handlers for modal windows are registered beforehand, because the call that opens such a window
// returns only after it closes.
TEST(About, ShowsTheVersionAndReportsAMissingInformationTool) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  frmAbout about;
  EXPECT_EQ(about.windowTitle(), QStringLiteral("About Sorvani"));
  EXPECT_EQ(about.findChild<QLabel*>(QStringLiteral("lblVersion"))->text(), QStringLiteral("Version: ") + TOV::versionInfo());
  EXPECT_TRUE(about.findChild<QPushButton*>(QStringLiteral("cmdOK"))->isDefault());
  const QByteArray path = qgetenv("PATH");
  // An information tool cannot be found through this PATH. The old value is put back right after
  // the call, since the environment belongs to the whole process.
  qputenv("PATH", "/nonexistent");
  QString message;
  desktoptest::onModal(QStringLiteral("msgSysInfo"), [&](QWidget* box) {
    message = static_cast<QMessageBox*>(box)->text();
    static_cast<QMessageBox*>(box)->accept();
  });
  EXPECT_FALSE(about.StartSysInfo());
  qputenv("PATH", path);
  EXPECT_EQ(message, QStringLiteral("System Information Is Unavailable At This Time"));
  desktoptest::onModal(QStringLiteral("frmAbout"), [](QWidget* w) {
    desktoptest::saveScreenshot(w, QStringLiteral("dialogs-about"));
    desktoptest::click(w, QStringLiteral("cmdOK"));
  });
  EXPECT_EQ(about.exec(), QDialog::Accepted);
}

}  // namespace
