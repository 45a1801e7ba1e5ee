// The message box in a real window: each button set with a click, Enter, Escape or the close
// box gives the value of its table; the "don't show again" box and the short-message rule.
#include <QApplication>
#include <QDir>
#include <QCheckBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QPushButton>
#include <QScrollBar>
#include <QTextBlock>
#include <QTest>
#include <QTimer>

#include "Source/Main/core/errorguard.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/core/globals.h"
#include "Source/Main/dialogs/frmmessagebox.h"
#include "Source/Main/dialogs/frmmissingcomponent.h"
#include "Source/Main/dialogs/frmtip.h"
#include "Source/Main/testing/desktoptest.h"
#include "platform/ado/connection.h"
#include "platform/ado/recordset.h"
#include "platform/text/resources.h"

namespace {

// Drives the message box, the tip, progress and missing-component windows as real widgets, found
// by their object names. The table of cases goes through `run`, which opens a box with exec(),
// acts on it from a timer and returns the button value to compare. The other tests set up windows
// directly and check texts, sizes and the splitting of long messages. The TOV state is global, so
// tests that depend on it first reset it or build an installation.
enum class Act { Click0, Click1, Click2, Enter, Escape, Close };

// One row of the table: Case{1, 1, Act::Escape, -1} opens button set 1 with default 1, presses
// Escape and expects -1.
struct Case {
  int buttons;
  // 0 does not stand for the same button in every set: Enter then gives -1 in set 1 but 1 in set
  // 4.
  int defaultButton;
  Act act;
  // 1 for Yes or OK, -1 for No, 2 for Help, 0 for Cancel or the close box.
  int expected;
};

class MessageBoxTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    TOV::StateOwner::reset();
    TOV::StateOwner::writer().logOn().LanguageId = 5000;
  }
};

int run(const Case& c) {
  frmMessageBox box;
  box.setup(QStringLiteral("Continue?"), static_cast<std::uint8_t>(c.buttons), QStringLiteral("T"), 4,
            static_cast<std::int16_t>(c.defaultButton), false);
  // exec() blocks, so the act is queued before it and runs once its event loop is going. With the
  // box as context, a timer still pending when the box is destroyed never fires.
  QTimer::singleShot(0, &box, [&box, c] {
    // Keys go where a user's would, to the widget with the focus; if the application has none, the
    // box itself gets them.
    QWidget* focus = QApplication::focusWidget() ? QApplication::focusWidget() : &box;
    switch (c.act) {
      case Act::Click0:
      case Act::Click1:
      case Act::Click2:
        // Click0 to Click2 have the values 0 to 2, so the act is also the button's index:
        // Act::Click1 clicks "cmdButton(1)".
        QTest::mouseClick(box.findChild<QPushButton*>(QStringLiteral("cmdButton(%1)").arg(static_cast<int>(c.act))),
                          Qt::LeftButton);
        break;
      case Act::Enter: QTest::keyClick(focus, Qt::Key_Return); break;
      case Act::Escape: QTest::keyClick(focus, Qt::Key_Escape); break;
      case Act::Close: box.close(); break;
    }
    // A key that the box ignores leaves it open: end the case so the test can report it.
    QTimer::singleShot(200, &box, [&box] {
      // 99 lies outside the table's values of -1 to 2, so an ignored key shows up as a failed
      // comparison instead of a test that hangs.
      if (box.isVisible()) box.done(99);
    });
  });
  box.exec();
  // 99 goes first: a box that ignored its key could otherwise pass if miButtonClicked happened to
  // hold the expected value.
  return box.result() == 99 ? 99 : box.miButtonClicked;
}

TEST_P(MessageBoxTest, ReturnsTheValueOfTheTable) { EXPECT_EQ(run(GetParam()), GetParam().expected); }

// The button index counts from the right: in set 1, 0 is No and 1 is Yes. Escape gives -1 in set 1
// but 0 in sets 2, 3 and 5, while the close box gives 0 in every set.
INSTANTIATE_TEST_SUITE_P(
    Buttons, MessageBoxTest,
    ::testing::Values(
        // Yes/No: Yes in the middle, No at the right and the Cancel (Escape) button.
        Case{1, 0, Act::Click1, 1}, Case{1, 0, Act::Click0, -1}, Case{1, 0, Act::Enter, -1},
        Case{1, 1, Act::Enter, 1}, Case{1, 1, Act::Escape, -1}, Case{1, 1, Act::Close, 0},
        // OK/Cancel.
        Case{2, 0, Act::Click1, 1}, Case{2, 0, Act::Click0, 0}, Case{2, 0, Act::Escape, 0}, Case{2, 0, Act::Close, 0},
        // OK alone: Escape and the close box give 0.
        Case{3, 0, Act::Click0, 1}, Case{3, 0, Act::Escape, 0}, Case{3, 0, Act::Close, 0},
        // OK/Help.
        Case{4, 0, Act::Click1, 1}, Case{4, 0, Act::Click0, 2}, Case{4, 0, Act::Enter, 1}, Case{4, 0, Act::Close, 0},
        // Yes/No/Cancel.
        Case{5, 1, Act::Click2, 1}, Case{5, 1, Act::Click1, -1}, Case{5, 1, Act::Click0, 0}, Case{5, -1, Act::Escape, 0},
        Case{5, 1, Act::Enter, 1}, Case{5, 0, Act::Close, 0},
        // No buttons: only the close box, 0.
        Case{9, 0, Act::Close, 0}));

TEST(MessageBox, ShortMessagesMoveDownAndLabelsComeFromTheTexts) {
  TOV::StateOwner::reset();
  TOV::StateOwner::writer().logOn().LanguageId = 20000;  // German: tov's texts come from English
  frmMessageBox box;
  // 199 characters here and 200 in `exact` below lie on both sides of the limit, so moving it by
  // one makes one of the two checks fail.
  box.setup(QString(199, u'x'), 5, QStringLiteral("T"), 1, 1, false);
  EXPECT_TRUE(box.findChild<QLabel*>(QStringLiteral("lblMessage"))->text().startsWith(QStringLiteral("\r\n\r\n")));
  EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdButton(2)"))->text(), QStringLiteral("&Yes"));
  EXPECT_EQ(box.findChild<QPushButton*>(QStringLiteral("cmdButton(0)"))->text(), QStringLiteral("&Cancel"));
  EXPECT_FALSE(box.findChild<QLabel*>(QStringLiteral("picMessageIcon"))->pixmap().isNull());
  // isHidden() is used because the box is never shown; isVisible() would be false for every child.
  // The last argument of setup decides: false hides the check box, true shows it.
  EXPECT_TRUE(box.findChild<QCheckBox*>(QStringLiteral("chkDontShowAgain"))->isHidden());
  EXPECT_EQ(box.height(), 2130 / 15);  // a short message keeps the design's size
  EXPECT_TRUE(box.findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"))->isHidden());
  frmMessageBox shown;
  shown.setup(QStringLiteral("Do you want to save the changes to the document 'Quality manual'?"), 5, QStringLiteral("Sorvani"), 4, 1, true);
  shown.show();
  desktoptest::saveScreenshot(&shown, QStringLiteral("dialogs-messagebox"));
  frmMessageBox exact;
  exact.setup(QString(200, u'x'), 3, QStringLiteral("T"), 0, 0, true);
  EXPECT_EQ(exact.findChild<QLabel*>(QStringLiteral("lblMessage"))->text(), QString(200, u'x'));
  EXPECT_FALSE(exact.findChild<QCheckBox*>(QStringLiteral("chkDontShowAgain"))->isHidden());
  // Only a lower bound, 3000 / 15 = 200 pixels.
  EXPECT_GE(exact.height(), 3000 / 15);
}

TEST(MessageBox, ALongMessageShowsItsHeadAndTheRestInTheDetails) {
  const QString line = QStringLiteral("word ").repeated(70);  // 350 characters, one line
  // A short message stays whole. A message of many lines is cut at its first blank line or,
  // without one, after its first line: the nine lines of x give one as head and eight as details.
  // "\r\n" comes out as "\n" in the details.
  const struct {
    QString message, head, details;
  } cases[] = {
      {QStringLiteral("a\nb"), QStringLiteral("a\nb"), QString()},
      {QStringLiteral("x\n").repeated(8) + u'x', QStringLiteral("x"), QStringLiteral("x\n").repeated(7) + u'x'},
      {QStringLiteral("Save failed\nagain\n\n") + QStringLiteral("x\n").repeated(9), QStringLiteral("Save failed\nagain"),
       QStringLiteral("x\n").repeated(9)},
      {QStringLiteral("l\r\n").repeated(10), QStringLiteral("l"), QStringLiteral("l\n").repeated(9)},
      // A first line too long for the head: its beginning, and the whole text below.
      {line + line, line.left(299) + QStringLiteral(" …"), line + line},
  };
  for (const auto& c : cases) {
    const auto [head, details] = frmMessageBox::splitMessage(c.message);
    EXPECT_EQ(head, c.head) << c.message.toStdString();
    EXPECT_EQ(details, c.details) << c.message.toStdString();
  }
}

// A fourteen-line failure reads whole: the label shows its head unclipped, the details part
// holds every other line and scrolls to the last.
TEST(MessageBox, AFourteenLineErrorIsReadableWhole) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  QStringList lines{QStringLiteral("The favourites could not be read from the data database Standard.")};
  // Twelve steps, 2 to 13, between the first and the last line make fourteen.
  for (int i = 2; i <= 13; ++i)
    lines << QStringLiteral("  at step %1 of the statement: SELECT Folder, ProgramId, Icon FROM TOVMyFavoriteFolders WHERE TOVUser = ?").arg(i);
  lines << QStringLiteral("no such table: TOVMyFavoriteFolders");
  ASSERT_EQ(lines.size(), 14);
  // The error number is added after the fourteen lines, so it becomes the end of the details.
  const QString message = GFUNC::gfuncErrorMessage(-2147467259, lines.join(u'\n'));
  frmMessageBox box;
  box.setup(message, GFUNC::Ok, QStringLiteral("Sorvani"), GFUNC::Error, 0, false);
  box.show();
  // Heights and the scroll range are settled only when the window is on screen; earlier the checks
  // below would measure an unfinished layout.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
  auto* label = box.findChild<QLabel*>(QStringLiteral("lblMessage"));
  auto* details = box.findChild<QPlainTextEdit*>(QStringLiteral("txtDetails"));
  ASSERT_TRUE(details->isVisible());
  EXPECT_GE(label->height(), label->heightForWidth(label->width()));  // nothing of the head is cut off
  // A line may land in either part, so both are joined before looking for it.
  const QString shown = label->text() + u'\n' + details->toPlainText();
  for (const QString& l : lines) EXPECT_TRUE(shown.contains(l)) << l.toStdString();
  EXPECT_TRUE(details->toPlainText().endsWith(QStringLiteral("Error number: -2147467259")));
  QScrollBar* scroll = details->verticalScrollBar();
  EXPECT_GT(scroll->maximum(), 0);  // the details part scrolls rather than clipping
  EXPECT_LE(box.height(), 600);
  scroll->setValue(scroll->maximum());
  // Asks which text block lies four pixels above the bottom of the view. This shows that the last
  // line can really be scrolled into sight, not just that the text contains it.
  EXPECT_TRUE(details->cursorForPosition(QPoint(4, details->viewport()->height() - 4)).block().text().startsWith(QStringLiteral("Error number")));
  // Back to the top, so that the picture shows the start of the details.
  scroll->setValue(0);
  desktoptest::saveScreenshot(&box, QStringLiteral("foundation-error-message"));
}

TEST(MessageBox, AnEmptyTitleShowsTheApplicationName) {
  TOV::StateOwner::reset();
  TOV::StateOwner::writer().installation().ApplicationName = QStringLiteral("Quality");
  desktoptest::onModal(QStringLiteral("frmMessageBox"), [](QWidget* w) {
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Quality"));
    desktoptest::click(w, QStringLiteral("cmdButton(0)"));
  });
  EXPECT_EQ(GFUNC::gfuncMessageBox(QStringLiteral("m"), GFUNC::Ok), 1);
}

TEST(TipOfTheDay, TheFileFollowsTheLanguageNameExactly) {
  TOV::StateOwner::reset();
  TOV::StateOwner::writer().installation().ResourcesPath = QStringLiteral("/r/");
  EXPECT_EQ(frmTip::tipFile(QStringLiteral("da")), QStringLiteral("/r/TOVTIPda.TXT"));
  // "DA" shows that letter case counts; an unknown or empty name falls back to the en-us file.
  for (const char* other : {"DA", "en-us", "fr", ""})
    EXPECT_EQ(frmTip::tipFile(QLatin1String(other)), QStringLiteral("/r/TOVTIPen-us.TXT")) << other;
}

TEST(TipOfTheDay, OneLineIsAlwaysTheTipAndAMissingFileIsSaid) {
  fixture::TempDir dir;
  TOV::StateOwner::reset();
  TOV::StateOwner::writer().logOn().LanguageId = 5000;
  TOV::StateOwner::writer().installation().ResourcesPath = dir.path() + u'/';
  {
    // The folder is still empty here. The block destroys this window before the file is written,
    // so the second frmTip starts afresh and finds it.
    frmTip tip;
    EXPECT_TRUE(tip.findChild<QLabel*>(QStringLiteral("lblTipText"))->text().endsWith(QStringLiteral("TOVTIPen-us.TXT file was not found?")));
  }
  QFile f(dir.file(QStringLiteral("TOVTIPen-us.TXT")));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // The closing line break must not count as a second, empty tip.
  f.write("Press F5 to refresh a list\n");
  f.close();
  TOV::StateOwner::writer().user().ShowTipOfTheDay = true;
  frmTip tip;
  desktoptest::saveScreenshot(&tip, QStringLiteral("dialogs-tip"));
  auto* label = tip.findChild<QLabel*>(QStringLiteral("lblTipText"));
  EXPECT_EQ(label->text(), QStringLiteral("Press F5 to refresh a list"));
  // With a single tip, the next one has to be the same line again, not an empty label.
  tip.cmdNextTip_Click();
  EXPECT_EQ(label->text(), QStringLiteral("Press F5 to refresh a list"));
  // The progress window that goes with it: its Cancel is off until an operation offers it.
  frmProgress progress;
  progress.show();
  EXPECT_FALSE(progress.findChild<QPushButton*>(QStringLiteral("cmdCancel"))->isEnabled());
  EXPECT_GE(progress.width(), 6690 / 15);
  desktoptest::saveScreenshot(&progress, QStringLiteral("dialogs-progress"));
}

// Every "Menu | Command" a shipped tip names is a command of that menu, as the shipped tool and
// band rows make the menus, with the captions the tip's language shows.
TEST(TipOfTheDay, TheShippedTipsNameTheMenusWhereTheCommandsAre) {
  desktoptest::Installation inst;
  inst.logOnAsAdmin();
  ado::Connection c(inst.appConnectionString());
  // Group 1 is the menu, one word; group 2 is the command, up to the first punctuation mark: "File
  // | Print setup." gives "File" and "Print setup". The Unicode option lets \w match letters such
  // as æ, ø and å in the Danish file.
  const QRegularExpression reference(QStringLiteral("(\\w+) \\| ([\\w ]+?)[.;,]"), QRegularExpression::UseUnicodePropertiesOption);
  for (const auto& [file, language] : {std::pair{"TOVTIPen-us.TXT", 5000}, std::pair{"TOVTIPda.TXT", 0}}) {
    // Must come before any caption is looked up, as gfuncGetText answers in the language set here
    // and the tips are in that of their file.
    TOV::StateOwner::writer().logOn().LanguageId = static_cast<std::int16_t>(language);
    // A stored caption is a text number. The access-key mark and the dots are removed, so a menu
    // text "&Print..." compares as "Print".
    auto caption = [](const QVariant& text) {
      return GFUNC::gfuncGetText(text.toInt()).remove(u'&').remove(QStringLiteral("..."));
    };
    QHash<QString, QStringList> menus;  // the caption of a menu-bar tool: the captions of its band's tools
    ado::Recordset rs;
    rs.Open(QStringLiteral("SELECT t.Caption, b.Tools FROM TOVTool t JOIN TOVBand b ON b.SeqNumber = t.PopupMenu "
                           "WHERE t.Caption IS NOT NULL"), c);
    for (; !rs.Eof(); rs.MoveNext()) {
      QStringList items;
      // Tools is a comma-separated list of tool names, so each name needs its own query for the
      // caption.
      for (const QString& tool : rs.value(QStringLiteral("Tools")).toString().split(u',', Qt::SkipEmptyParts))
        items << caption(c.ExecuteScalar(QStringLiteral("SELECT Caption FROM TOVTool WHERE Name = ?"), {tool}));
      menus[caption(rs.value(QStringLiteral("Caption")))] = items;
    }
    QFile f(QDir(text::resourceDir()).filePath(QLatin1String(file)));  // the files the install step ships
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << file;
    int references = 0;
    for (auto m = reference.globalMatch(QString::fromUtf8(f.readAll())); m.hasNext();) {
      const auto hit = m.next();
      ++references;
      EXPECT_TRUE(menus.contains(hit.captured(1))) << file << ": no menu " << hit.captured(1).toStdString();
      EXPECT_TRUE(menus.value(hit.captured(1)).contains(hit.captured(2)))
          << file << ": " << hit.captured(2).toStdString() << " is not in the menu " << hit.captured(1).toStdString();
    }
    // Without this count, an expression that matched nothing would pass with nothing checked. It
    // has to be changed when a shipped tip gains or loses such a reference.
    EXPECT_EQ(references, 2) << file;
  }
}

}  // namespace

namespace {
// The text given to the constructor has to reach the label unchanged.
TEST(MissingComponent, NamesWhatFailed) {
  TOV::StateOwner::reset();
  TOV::StateOwner::writer().logOn().LanguageId = 5000;
  frmMissingComponent w(QStringLiteral("ActiveX component can't create object: TOVCNews.Application"));
  EXPECT_EQ(w.windowTitle(), QStringLiteral("Missing component"));
  EXPECT_EQ(w.findChild<QLabel*>(QStringLiteral("lblComponent"))->text(),
            QStringLiteral("ActiveX component can't create object: TOVCNews.Application"));
  desktoptest::saveScreenshot(&w, QStringLiteral("dialogs-missing-component"));
}
}  // namespace
