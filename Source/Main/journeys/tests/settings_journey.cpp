// Two administrators at once: while the first one's program shows the warnings page, a second
// program (another process on the same installation) switches a warning off and saves; the
// first program shows it off at its next reading of the page, and works with it off.
#include <QCheckBox>

#include "Source/Main/core/globals.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

QCheckBox* warning(frmMain* w) {
  QWidget* page = w->findChild<QWidget*>(QStringLiteral("frDocuments"));
  return page ? page->findChild<QCheckBox*>(QStringLiteral("chkWarnIfValidFromIsBeforeToday")) : nullptr;
}

TEST(Journey, settings) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSWARNINGSSETUP")), nullptr);
  ASSERT_NE(warning(w), nullptr);
  EXPECT_TRUE(warning(w)->isChecked());  // as a new installation ships it

  ASSERT_TRUE(runSecondProcess(inst, QStringLiteral("JourneySecondProcess.settings")));

  // The page shown still holds what it read; the next showing reads what the other saved.
  EXPECT_TRUE(warning(w)->isChecked());
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSNOTIFICATIONSSETUP")), nullptr);
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSWARNINGSSETUP")), nullptr);
  ASSERT_NE(warning(w), nullptr);
  EXPECT_FALSE(warning(w)->isChecked());
  EXPECT_FALSE(TOV::applicationSettings().WarnIfValidFromIsBeforeToday);
  screenshot(w, QStringLiteral("settings"));
}

// The second administrator's program.
TEST(JourneySecondProcess, settings) {
  JOURNEY_SECOND_PROCESS_ONLY();
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSWARNINGSSETUP")), nullptr);
  check(w->findChild<QWidget*>(QStringLiteral("frDocuments")), QStringLiteral("chkWarnIfValidFromIsBeforeToday"), false);
  clickTool(w, QStringLiteral("Save"));
  screenshot(w, QStringLiteral("settings-second-window"));
}

}  // namespace
