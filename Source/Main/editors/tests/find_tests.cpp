// Find and replace: the search and its scope on text fixtures, then the find dialog over the
// rich-text editor on a new installation.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextEdit>
#include <gtest/gtest.h>
#include <memory>

#include "Source/Main/commandbar/commandbar.h"
#include "Source/Main/core/gfunc.h"
#include "Source/Main/editors/commands/frmfindtext.h"
#include "Source/Main/editors/commands/textfind.h"
#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/rtf/frmeditor.h"
#include "Source/Main/testing/desktoptest.h"

using desktoptest::Installation;
using desktoptest::MessageBoxes;

namespace {

// Tests find and replace at two levels: the search functions on a bare QTextEdit, then the find
// dialog opened from the tools of a frmEditor window. In the first part a FindState carries the
// search from step to step, and the selection in the box shows what the last step found. In the
// second part the FindDialog fixture writes an RTF file, loads it in a window, and a handler set
// with onModal() works the dialog while it is open. That handler has to be set before the tool is
// triggered, because the code after the trigger runs when the dialog has closed.
void select(QTextEdit& box, int from, int to) {
  QTextCursor c(box.document());
  c.setPosition(from);
  c.setPosition(to, QTextCursor::KeepAnchor);
  box.setTextCursor(c);
}

// One search step: the state's options, then find (or replace) and what it selected.
struct Step {
  const char* action;  // "find", "replace", "all"
  // The expected result of a find or replace step. Replace all gives no result here, so its steps
  // carry false.
  bool found;
  int selStart;        // the selection after the step (-1: not checked)
};

TEST(TextFind, FindsAndReplacesInItsScope) {
  const struct {
    const char* name;
    const char* text;
    const char* search;
    const char* replace;
    bool word, matchCase;
    int regionFrom, regionTo;  // a selection taken as the region (-1: none)
    // The steps of a case share one FindState, so each goes on from where the last one stopped. In
    // "a cat, a cat" they select 2, then 9, then nothing, and the fourth starts again at 2.
    std::vector<Step> steps;
    // With nullptr the text is not compared. In the two-line case the region 4 to 15 holds three
    // matches and each replacement adds two characters. After two of them the third "one" has
    // moved from 12 to 16, so the region's end has to move along or that match would be missed.
    const char* after;
    // Replace all ends with the message too, even when it has replaced something, so those cases
    // expect 1.
    int notFound;  // the times the region-searched message came
  } cases[] = {
      {"any case, any part", "Cat cat concat CAT", "cat", "", false, false, -1, -1,
       {{"find", true, 0}, {"find", true, 4}, {"find", true, 11}, {"find", true, 15}}, nullptr, 0},
      {"whole word", "Cat cat concat CAT", "cat", "", true, false, -1, -1,
       {{"find", true, 0}, {"find", true, 4}, {"find", true, 15}}, nullptr, 0},
      {"whole word and case", "Cat cat concat CAT", "cat", "", true, true, -1, -1,
       {{"find", true, 4}, {"find", false, -1}}, nullptr, 1},
      {"past the last match starts again at the top", "a cat, a cat", "cat", "", false, false, -1, -1,
       {{"find", true, 2}, {"find", true, 9}, {"find", false, -1}, {"find", true, 2}}, nullptr, 1},
      {"replace: a first press only selects", "x CAT cat", "cat", "dog", false, true, -1, -1,
       {{"replace", true, 6}, {"replace", false, -1}}, "x CAT dog", 1},
      {"replace: another case counts without match case", "x CAT", "cat", "dog", false, false, 2, 5,
       {{"replace", false, -1}}, "x dog", 1},
      {"a two-line region with a longer replacement", "one one\none one\none one", "one", "three", false, false, 4, 15,
       {{"all", false, -1}}, "one three\nthree three\none one", 1},
      {"replace all with the search text written twice ends", "ab x ab", "ab", "abab", false, false, -1, -1,
       {{"all", false, -1}}, "abab x abab", 1},
      {"a region search after not found starts at the region", "one one\none one", "one", "", false, false, 4, 15,
       {{"find", true, 4}, {"find", true, 8}, {"find", true, 12}, {"find", false, -1}, {"find", true, 4}}, nullptr, 1},
      {"an empty search text finds nothing and says nothing", "text", "", "", false, false, -1, -1,
       {{"find", false, -1}, {"all", false, -1}}, "text", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTextEdit box;
    box.setPlainText(QString::fromUtf8(c.text));
    editors::FindState s;
    s.searchText = QString::fromUtf8(c.search);
    s.replaceText = QString::fromUtf8(c.replace);
    s.matchWord = c.word;
    s.matchCase = c.matchCase;
    if (c.regionFrom >= 0) {
      select(box, c.regionFrom, c.regionTo);
      // Zero means that the selection lies within one line. For 2 to 5 in "x CAT" the search then
      // covers the whole text; for 4 to 15, which crosses a break, it stays inside the region.
      const int r = editors::takeSelectedRegion(box, s);
      s.wholeFile = r == 0;
      // The search begins where the selection began. In the region cases the first "one" at 0 lies
      // before it and must be neither found nor replaced.
      s.searchPosition = c.regionFrom;
      // A selection within one line is the search text, not a region: a replace sees it.
      if (r == 0) select(box, c.regionFrom, c.regionTo);
    }
    int notFound = 0;
    // Counts the calls that would otherwise show a message to the user.
    const auto message = [&] { ++notFound; };
    for (const Step& step : c.steps) {
      const std::string action = step.action;
      bool found = false;
      if (action == "find") found = editors::findNext(box, s, message);
      else if (action == "replace") found = editors::replaceNext(box, s, message);
      else editors::replaceAll(box, s, message);
      EXPECT_EQ(found, step.found) << action;
      if (step.selStart >= 0) {
        EXPECT_EQ(box.textCursor().selectionStart(), step.selStart) << action;
        // Compares with the document's own letters, as the case may differ from the search text:
        // the fourth match of "cat" in the first case is "CAT" at 15. This checks the length of
        // the selection as well.
        EXPECT_EQ(box.textCursor().selectedText(), box.toPlainText().mid(step.selStart, s.searchText.size()));
      }
    }
    if (c.after) {
      EXPECT_EQ(box.toPlainText(), QString::fromUtf8(c.after));
    }
    EXPECT_EQ(notFound, c.notFound);
  }
}

TEST(TextFind, ATakenRegionIsTheMultiLineSelectionOnly) {
  QTextEdit box;
  box.setPlainText(QStringLiteral("first line\nsecond"));
  editors::FindState s;
  select(box, 2, 8);
  // Positions 2 to 8 stay inside "first line", whose break is at 10, so no region is taken and
  // regionEnd keeps its zero.
  EXPECT_EQ(editors::takeSelectedRegion(box, s), 0);
  EXPECT_EQ(s.regionEnd, 0);
  // This selection crosses the break and ends inside "second". The result counts only the part on
  // the first line, 6 to 10, while the region runs to the full end at 14.
  select(box, 6, 14);
  EXPECT_EQ(editors::takeSelectedRegion(box, s), 5);  // "line" and its break
  EXPECT_EQ(s.regionStart, 6);
  EXPECT_EQ(s.regionEnd, 14);
  // A search text far longer than the text finds nothing.
  s.searchText = QString(10000, u'e');
  int notFound = 0;
  EXPECT_FALSE(editors::findNext(box, s, [&] { ++notFound; }));
  EXPECT_EQ(notFound, 1);
}

class FindDialog : public ::testing::Test {
 protected:
  void SetUp() override { inst_.logOnAsAdmin(); }
  // A handler whose dialog never opened is still waiting here and holds references to the test's
  // locals, so it must be dropped before the next test.
  void TearDown() override { desktoptest::cancelModalHandlers(); }

  // Returns void because the ASSERT macros leave the function with a plain return.
  void open(const QByteArray& rtf) {
    path_ = dir_.filePath(QStringLiteral("text.rtf"));
    QFile f(path_);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(rtf);
    // Closed before the editor gets the name, so that the whole text is on disk when it is read.
    f.close();
    w_ = std::make_unique<frmEditor>();
    w_->mprocSetFileName(path_);
    w_->resize(900, 600);
    w_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(w_.get()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w_->isInitialized(); }, 10000));
  }
  editors::RichTextBox* box() { return w_->editor(); }
  void click(const char* tool) {
    QAction* a = w_->commandBar()->tool(QString::fromLatin1(tool));
    ASSERT_NE(a, nullptr) << tool;
    // A disabled action ignores trigger(), so without this check a locked tool would look like a
    // command that did nothing.
    ASSERT_TRUE(a->isEnabled()) << tool;
    a->trigger();
  }

  Installation inst_;
  QTemporaryDir dir_;
  QString path_;
  // Declared last and therefore destroyed first, while the temporary folder and the installation
  // still exist.
  std::unique_ptr<frmEditor> w_;
};

const QByteArray kThreeLines = R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0\fs24 The goods arrive.\par
The goods are checked.\par
The goods are stored.})";

TEST_F(FindDialog, AMultiLineSelectionSeedsItsFirstLineAndReplacesInItOnly) {
  open(kThreeLines);
  // The break counts as one position, so the second line runs from 18 to 40. The selection holds
  // the "goods" of the first two lines and leaves out the third line.
  select(*box(), 4, 40);  // "goods arrive." to "The goods are che"
  bool ran = false;
  desktoptest::onModal(QStringLiteral("frmFindText"), [&](QWidget* d) {
    ran = true;
    auto* what = d->findChild<QComboBox*>(QStringLiteral("cboFindWhat"));
    EXPECT_EQ(what->currentText(), QStringLiteral("goods arrive."));
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("optSelectedText"))->isChecked());
    EXPECT_FALSE(d->findChild<QRadioButton*>(QStringLiteral("optCurrentFile"))->isChecked());
    EXPECT_TRUE(d->findChild<QPushButton*>(QStringLiteral("cmdReplaceAll"))->isVisible());
    EXPECT_EQ(d->windowTitle(), GFUNC::gfuncGetText(395));
    // The seeded text is cut down to one word, which occurs once in each line. Its replacement
    // contains the word again, so replace all must go on behind the inserted text.
    what->setEditText(QStringLiteral("goods"));
    d->findChild<QComboBox*>(QStringLiteral("cboReplaceWith"))->setEditText(QStringLiteral("incoming goods"));
    {
      MessageBoxes boxes;
      QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdReplaceAll")), Qt::LeftButton);
      // One message only, for the whole replace all and not for each replacement.
      EXPECT_EQ(boxes.texts, QStringList{GFUNC::gfuncGetText(405)});
    }
    desktoptest::saveScreenshot(d, QStringLiteral("editors-find"));
    QTest::keyClick(d, Qt::Key_Escape);
  });
  click("Replace");
  EXPECT_TRUE(ran);
  EXPECT_EQ(box()->Text(), QStringLiteral("The incoming goods arrive.\nThe incoming goods are checked.\nThe goods are stored."));
  EXPECT_TRUE(w_->isModified());
}

TEST_F(FindDialog, FindNextGoesOnWithoutTheDialog) {
  open(kThreeLines);
  bool ran = false;
  desktoptest::onModal(QStringLiteral("frmFindText"), [&](QWidget* d) {
    ran = true;
    auto* f = qobject_cast<frmFindText*>(d);
    EXPECT_FALSE(f->isReplaceStyle());
    EXPECT_FALSE(d->findChild<QPushButton*>(QStringLiteral("cmdReplace"))->isVisible());
    EXPECT_TRUE(d->findChild<QRadioButton*>(QStringLiteral("optCurrentFile"))->isChecked());
    d->findChild<QComboBox*>(QStringLiteral("cboFindWhat"))->setEditText(QStringLiteral("the"));
    // With match case on, "the" misses the three lines that start with "The", which gives the one
    // message checked below. With it off, the next press finds the first line at 0.
    d->findChild<QCheckBox*>(QStringLiteral("chkMatchCase"))->setChecked(true);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdFindNext")), Qt::LeftButton);
    // "the" in lower case is in none of the lines.
    d->findChild<QCheckBox*>(QStringLiteral("chkMatchCase"))->setChecked(false);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdFindNext")), Qt::LeftButton);
    QTest::mouseClick(d->findChild<QPushButton*>(QStringLiteral("cmdCancel")), Qt::LeftButton);
  });
  {
    MessageBoxes boxes;
    click("FindText");
    EXPECT_EQ(boxes.texts, QStringList{GFUNC::gfuncGetText(405)});
  }
  EXPECT_TRUE(ran);
  EXPECT_EQ(box()->SelStart(), 0);
  // The dialog is closed by now, so the search text and options must have outlived it. From the
  // match at 0 the next "The" is at 18, behind the 17 characters of the first line and its break.
  click("FindNext");
  EXPECT_EQ(box()->SelStart(), 18);
  EXPECT_EQ(box()->SelText(), QStringLiteral("The"));
  EXPECT_FALSE(w_->isModified());
}

TEST_F(FindDialog, AnEmptyDocumentOpensNoDialog) {
  open(QByteArrayLiteral(R"({\rtf1\ansi })"));
  bool ran = false;
  desktoptest::onModal(QStringLiteral("frmFindText"), [&](QWidget* d) {
    ran = true;
    // Closes a dialog that opens against expectation, so that the test fails at the check on ran
    // and does not hang.
    d->close();
  });
  click("FindText");
  // Gives a dialog that would open late the time to appear before ran is read.
  QTest::qWait(100);
  EXPECT_FALSE(ran);
  EXPECT_EQ(frmFindText::openDialog(), nullptr);
}

}  // namespace
