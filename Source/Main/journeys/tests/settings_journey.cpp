// Two administrators at once: while the first one's program shows the warnings page, a second
// program (another process on the same installation) switches a warning off and saves; the
// first program shows it off at its next reading of the page, and works with it off.
#include <QCheckBox>
#include <QTreeWidget>

#include "Source/Main/core/globals.h"
#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/mainwindow/frmmain.h"
#include "platform/ado/connection.h"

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

  // Leaving a page with an edit not saved asks first: Cancel stays on the page with the edit,
  // No leaves it unsaved, Yes saves it and leaves.
  struct Case {
    const char* answer;
    bool staysOnPage;
    bool stored;  // the warning as stored afterwards
  };
  const QString question = QStringLiteral("The settings page 'Warnings' has changes that are not saved. Do you want to save them?");
  for (const Case& c : {Case{"Cancel", true, false}, Case{"No", false, false}, Case{"Yes", false, true}}) {
    SCOPED_TRACE(c.answer);
    QTreeWidgetItem* page = openSettingsNode(w, 30, QStringLiteral("DOCUMENTSWARNINGSSETUP"));
    ASSERT_NE(page, nullptr);
    check(w->findChild<QWidget*>(QStringLiteral("frDocuments")), QStringLiteral("chkWarnIfValidFromIsBeforeToday"), true);
    MessageBoxes boxes(QLatin1String(c.answer));
    QTreeWidgetItem* other = openSettingsNode(w, 30, QStringLiteral("DOCUMENTSNOTIFICATIONSSETUP"));
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(boxes.texts, QStringList{question});
    EXPECT_EQ(page->treeWidget()->currentItem(), c.staysOnPage ? page : other);
    const QCheckBox* shown = warning(w);
    EXPECT_EQ(shown && shown->isVisible(), c.staysOnPage);
    if (c.staysOnPage && shown) {
      EXPECT_TRUE(shown->isChecked());
      screenshot(w, QStringLiteral("settings-leave-asked"));
      // Undone by hand, the page has nothing to ask about.
      check(w->findChild<QWidget*>(QStringLiteral("frDocuments")), QStringLiteral("chkWarnIfValidFromIsBeforeToday"), false);
    }
    EXPECT_EQ(ado::Connection(inst.applicationsConnectionString())
                  .ExecuteScalar(QStringLiteral("SELECT COUNT(*) FROM TOVApplication WHERE WarnIfValidFromIsBeforeToday <> 0"))
                  .toInt() > 0,
              c.stored);
  }
  // The start page, and logging off, leave the page too.
  ASSERT_NE(openSettingsNode(w, 30, QStringLiteral("DOCUMENTSWARNINGSSETUP")), nullptr);
  check(w->findChild<QWidget*>(QStringLiteral("frDocuments")), QStringLiteral("chkWarnIfValidFromIsBeforeToday"), false);
  for (const char* tool : {"StartPage", "LogOff"}) {
    MessageBoxes boxes(QStringLiteral("Cancel"));
    clickTool(w, QLatin1String(tool));
    EXPECT_EQ(boxes.texts, QStringList{question}) << tool;
    ASSERT_NE(warning(w), nullptr) << tool;
    EXPECT_TRUE(warning(w)->isVisible()) << tool;
  }
  MessageBoxes boxes(QStringLiteral("No"));
  clickTool(w, QStringLiteral("StartPage"));
  EXPECT_EQ(boxes.texts, QStringList{question});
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
