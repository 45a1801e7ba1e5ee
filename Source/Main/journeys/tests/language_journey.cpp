// The language journey: the administrator chooses Danish in the options, is told that it takes
// effect at the next start (a notice, not an error), and after a restart the menus, the
// navigation pane and the options window speak Danish; the choice is the user's own: the next
// user to log on, after File > Log off, works in the installation's language. In Danish the
// start page's date is Danish, and the news header tells of the English welcome item.
#include <QAction>
#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QDate>
#include <QDialog>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolBox>

#include "Source/Main/journeys/tests/journey.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/grid/objectgrid.h"
#include "Source/Main/mainwindow/frmmain.h"

namespace {

using namespace journey;

QStringList menuTitles(frmMain* w) {
  QStringList titles;
  for (QMenuBar* bar : w->findChildren<QMenuBar*>())
    if (bar->isVisible())
      for (const QAction* a : bar->actions())
        if (a->isVisible()) titles << a->text().remove(u'&');
  return titles;
}

// Tools > Options; `inside` runs on the shown window before it is closed with OK.
void options(frmMain* w, const std::function<void(QWidget*)>& inside) {
  whenModal(QStringLiteral("frmOptions"), [inside](QWidget* dialog) {
    inside(dialog);
    clickButton(dialog, QStringLiteral("cmdOK"));
  });
  clickTool(w, QStringLiteral("Options"));
  forgetModals();
}

TEST(Journey, language) {
  Installation inst;
  ASSERT_TRUE(inst.laidOut());
  Program program(inst);
  frmMain* w = program.start(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(menuTitles(w).contains(QStringLiteral("File")));

  {
    MessageBoxes boxes(QStringLiteral("Ok"));
    options(w, [](QWidget* dialog) { choose(dialog, QStringLiteral("cboLanguage"), QStringLiteral("da")); });
    ASSERT_EQ(boxes.texts, QStringList{QStringLiteral("The change of language will take effect next time you start Sorvani")});
    EXPECT_EQ(boxes.icons, QList<int>{3});  // information, not an error
  }
  // The running program keeps its language until the next start.
  EXPECT_TRUE(menuTitles(w).contains(QStringLiteral("File")));

  w = program.restart(QStringLiteral("Admin"), QStringLiteral("Admin"));
  ASSERT_NE(w, nullptr);
  const QStringList titles = menuTitles(w);
  for (const char* title : {"Filer", "Gå til", "Funktioner", "Hjælp"})
    EXPECT_TRUE(titles.contains(QString::fromUtf8(title))) << title << " not in " << titles.join(u',').toStdString();
  EXPECT_TRUE(toolAvailable(w, QStringLiteral("LogOff")));
  QToolBox* groups = w->navigationGroups();
  QStringList groupNames;
  for (int i = 0; i < groups->count(); ++i) groupNames << groups->itemText(i);
  EXPECT_TRUE(groupNames.contains(QStringLiteral("Dokumenter"))) << groupNames.join(u',').toStdString();

  QString title, language;
  QStringList tabs;
  whenModal(QStringLiteral("frmOptions"), [&](QWidget* dialog) {
    title = dialog->windowTitle();
    language = qobject_cast<QComboBox*>(child(dialog, QStringLiteral("cboLanguage")))->currentText();
    auto* pages = qobject_cast<QTabWidget*>(child(dialog, QStringLiteral("ssOptions")));
    for (int i = 0; i < pages->count(); ++i)
      if (pages->isTabVisible(i)) tabs << pages->tabText(i);
    screenshot(dialog, QStringLiteral("language-options"));
    clickButton(dialog, QStringLiteral("cmdCancel"));
  });
  clickTool(w, QStringLiteral("Options"));
  forgetModals();
  EXPECT_EQ(title, QStringLiteral("Indstillinger"));
  EXPECT_EQ(language, QStringLiteral("da"));
  EXPECT_EQ(tabs, (QStringList{QStringLiteral("Generelt"), QStringLiteral("Opstart")}));
  // The start page speaks Danish too: its date in Danish words; the installation's welcome item
  // is English, which a Danish reader is told of, not shown.
  QTextBrowser* start = waitForStartPage(w);
  ASSERT_NE(start, nullptr);
  EXPECT_TRUE(start->toPlainText().contains(QString::fromUtf8("Seneste nyheder (1 på andre sprog, vises ikke)")))
      << start->toPlainText().toStdString();
  EXPECT_FALSE(start->toPlainText().contains(QStringLiteral("Welcome to Sorvani")));
  const auto* date = w->findChild<QLabel*>(QStringLiteral("lblDate"));
  ASSERT_NE(date, nullptr);
  EXPECT_EQ(date->text(), QLocale(QLocale::Danish).toString(QDate::currentDate(), QLocale::LongFormat));
  screenshot(w, QStringLiteral("language"));
  // The documents: the list's captions and the calendar's days in Danish.
  ASSERT_NE(openNode(w, 17, {}), nullptr);
  QStringList captions;
  for (int c = 0; c < list(w)->model()->columnCount(); ++c)
    captions << list(w)->model()->headerData(c, Qt::Horizontal).toString();
  EXPECT_TRUE(captions.contains(QStringLiteral("Navn"))) << captions.join(u',').toStdString();
  const auto* calendar = w->findChild<QCalendarWidget*>();
  ASSERT_NE(calendar, nullptr);
  EXPECT_EQ(calendar->locale().language(), QLocale::Danish);
  screenshot(w, QStringLiteral("language-documents"));
  // A new document's window: its tabs and captions in Danish.
  ASSERT_NE(openNode(w, 17, {QStringLiteral("Documents")}), nullptr);
  QStringList objectTabs, labels;
  whenModal(QStringLiteral("frmOpenObject"), [&](QWidget* window) {
    if (auto* pages = window->findChild<QTabWidget*>())
      for (int i = 0; i < pages->count(); ++i) objectTabs << pages->tabText(i);
    for (const QLabel* l : window->findChildren<QLabel*>())
      if (l->isVisible()) labels << l->text();
    screenshot(window, QStringLiteral("language-object"));
    window->close();
  });
  clickTool(w, QStringLiteral("New"));
  forgetModals();
  EXPECT_EQ(objectTabs, (QStringList{QStringLiteral("Generelt"), QStringLiteral("Status")}));
  for (const char* caption : {"Navn", "Beskrivelse", "Udgave", "Fil"})
    EXPECT_TRUE(labels.contains(QLatin1String(caption))) << caption << " not in " << labels.join(u',').toStdString();

  // The language is the user's: after File > Log off, a user who chose none works in the
  // installation's language.
  EXPECT_EQ(TOV::installation().ApplicationLanguageName, QStringLiteral("en-us"));
  inst.addUser(QStringLiteral("jdoe"), QStringLiteral("Jane Doe"), QStringLiteral("jdoe"));
  w = program.logOffAndLogOn(QStringLiteral("jdoe"), QStringLiteral("jdoe"));
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(TOV::logOn().CurrentUserId, QStringLiteral("jdoe"));
  EXPECT_TRUE(menuTitles(w).contains(QStringLiteral("File"))) << menuTitles(w).join(u',').toStdString();
}

}  // namespace
