// The text targets of the editor commands: the rich-text target's selection formats (Null when
// the selection is mixed), reached by name as the command layer reaches them, its plain-text
// clipboard, and the plain text box's SelText subset.
#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextList>
#include <gtest/gtest.h>

#include "Source/Main/editors/richtextbox.h"
#include "Source/Main/editors/textbox.h"
#include "platform/com/dispatch.h"
#include "platform/com/error.h"
#include "platform/com/variant.h"

using editors::RichTextBox;

namespace {

// The command layer's toggle: Null becomes True, anything else its negation.
void toggle(QObject* target, const char* property) {
  // Null is tested before the conversion to a truth value: with "bold" bold and " plain" not, the
  // selection reads Null and the toggle writes True over all ten characters.
  const QVariant v = com::get(target, QString::fromLatin1(property));
  com::put(target, QString::fromLatin1(property), com::isNull(v) ? true : !com::toBool(v));
}

// Positions used below: "bold" is 0 to 3, "plain" 5 to 9, the line break 10 and "second line" 11
// to 21, 22 characters in all.
class RichText : public ::testing::Test {
 protected:
  void SetUp() override {
    box_.setTextValue(QStringLiteral("bold plain\nsecond line"));
    box_.show();
  }
  // Sets the start before the length, because the length counts from the start.
  void select(int start, int length) {
    com::put(&box_, u"SelStart", start);
    com::put(&box_, u"SelLength", length);
  }
  QVariant get(const char* name) { return com::get(&box_, QString::fromLatin1(name)); }
  RichTextBox box_;
};

TEST_F(RichText, APartlyBoldSelectionReadsNullAndTheToggleMakesItWhole) {
  select(0, 4);
  com::put(&box_, u"SelBold", true);
  // Four bold characters and six plain ones make the selection mixed.
  select(0, 10);
  EXPECT_TRUE(com::isNull(get("SelBold")));
  toggle(&box_, "SelBold");
  EXPECT_EQ(get("SelBold"), QVariant(true));
  // Looks at "plain" alone, to show that the toggle reached the part that was not bold before.
  select(5, 5);
  EXPECT_EQ(get("SelBold"), QVariant(true));
  select(0, 10);
  toggle(&box_, "SelBold");
  EXPECT_EQ(get("SelBold"), QVariant(false));
  // The caret reads the format it types next.
  select(2, 0);
  EXPECT_EQ(get("SelBold"), QVariant(false));
}

// Every format: set on a part, the whole reads Null, the part reads the value.
TEST_F(RichText, EachFormatIsNullOverAMixedSelection) {
  struct Case {
    const char* property;
    QVariant value;
  };
  // Each value has to differ from what fresh text has, or the selection over both lines would not
  // be mixed.
  const Case cases[] = {{"SelItalic", true},
                        {"SelUnderline", true},
                        {"SelFontName", QStringLiteral("Liberation Mono")},
                        {"SelFontSize", 18.0},
                        {"SelAlignment", 2},
                        {"SelIndent", 500},
                        {"SelBullet", true}};
  for (const Case& c : cases) {
    // Every case starts from fresh text, so that the format of the one before does not count.
    box_.setTextValue(QStringLiteral("bold plain\nsecond line"));
    select(0, 4);
    com::put(&box_, QString::fromLatin1(c.property), c.value);
    EXPECT_EQ(get(c.property), c.value) << c.property;
    // Fifteen characters reach four into the second line. Alignment, indent and bullet cover the
    // whole first paragraph, so a selection within that line would not be mixed for them.
    select(0, 15);
    EXPECT_TRUE(com::isNull(get(c.property))) << c.property;
  }
  // Alignment and indent are the paragraph's: right is 1, indents go up and down in twips.
  box_.setTextValue(QStringLiteral("one\ntwo"));
  // A caret without a selection is enough to format its paragraph.
  select(0, 0);
  com::put(&box_, u"SelAlignment", 1);
  EXPECT_EQ(get("SelAlignment"), QVariant(1));
  EXPECT_TRUE(box_.document()->firstBlock().blockFormat().alignment() & Qt::AlignRight);
  com::put(&box_, u"SelIndent", com::toLong(get("SelIndent")) + 500);
  com::put(&box_, u"SelIndent", com::toLong(get("SelIndent")) + 500);
  EXPECT_EQ(get("SelIndent"), QVariant(1000));
  // 1000 less 1500 would be -500; the indent stops at 0.
  com::put(&box_, u"SelIndent", com::toLong(get("SelIndent")) - 1500);
  EXPECT_EQ(get("SelIndent"), QVariant(0));
  // Bullets come off again.
  select(0, 7);
  // The seven characters take in both lines, so both get the bullet and one toggle removes both.
  com::put(&box_, u"SelBullet", true);
  EXPECT_NE(box_.document()->lastBlock().textList(), nullptr);
  toggle(&box_, "SelBullet");
  EXPECT_EQ(box_.document()->firstBlock().textList(), nullptr);
  EXPECT_EQ(box_.document()->lastBlock().textList(), nullptr);
}

TEST_F(RichText, BadValuesRaiseToTheCaller) {
  select(0, 4);
  // Values that are refused: an alignment one above the highest used here, the Null that only a
  // mixed selection reads, and a font size of zero.
  for (const auto& [property, value] : {std::pair{"SelAlignment", QVariant(3)}, std::pair{"SelBold", com::Null()},
                                        std::pair{"SelFontSize", QVariant(0)}}) {
    EXPECT_THROW(com::put(&box_, QString::fromLatin1(property), value), com::Error) << property;
  }
  // A refused value leaves the format as it was.
  EXPECT_EQ(get("SelBold"), QVariant(false));
}

TEST_F(RichText, SelectionTextAndPositions) {
  select(5, 5);
  EXPECT_EQ(get("SelText").toString(), QLatin1String("plain"));
  // From position 8 only 14 of the 22 characters are left, so a length of 100 is cut to 14.
  select(8, 100);
  EXPECT_EQ(get("SelLength").toInt(), 14);
  EXPECT_EQ(get("SelText").toString(), QLatin1String("in\nsecond line"));
  // Carriage return and line feed go in as one line break. Three characters replace the selection
  // at 8, which leaves the caret at 11 with nothing selected.
  com::put(&box_, u"SelText", QStringLiteral("X\r\nY"));
  EXPECT_EQ(get("Text").toString(), QLatin1String("bold plaX\nY"));
  EXPECT_EQ(get("SelStart").toInt(), 11);
  EXPECT_EQ(get("SelLength").toInt(), 0);
  // SelectAll as the commands make it.
  com::put(&box_, u"SelStart", 0);
  // The size of the text serves as a selection length because a line break counts as one character
  // in both.
  com::put(&box_, u"SelLength", static_cast<int>(get("Text").toString().size()));
  EXPECT_EQ(get("SelText").toString(), get("Text").toString());
  // Negative values are raised to 0.
  select(-5, -1);
  EXPECT_EQ(get("SelStart").toInt(), 0);
  EXPECT_EQ(get("SelLength").toInt(), 0);
}

TEST_F(RichText, TheClipboardCarriesPlainTextOnly) {
  select(0, 4);
  com::put(&box_, u"SelBold", true);
  box_.copy();
  const QMimeData* copied = QApplication::clipboard()->mimeData();
  EXPECT_EQ(copied->text(), QLatin1String("bold"));
  // The selection is bold, and still no HTML goes to the clipboard.
  EXPECT_FALSE(copied->hasHtml());

  // The two forms carry different words, so the result shows which one was pasted. The clipboard
  // takes ownership of the object.
  auto* rich = new QMimeData;
  rich->setHtml(QStringLiteral("<b>html</b>"));
  rich->setText(QStringLiteral("text"));
  QApplication::clipboard()->setMimeData(rich);
  select(5, 5);
  box_.paste();
  EXPECT_EQ(box_.Text(), QLatin1String("bold text\nsecond line"));
  // The pasted word takes up 5 to 8 and must not have picked up bold.
  select(5, 4);
  EXPECT_EQ(get("SelBold"), QVariant(false));
  // The Paste command's way: SelText from the clipboard's text.
  select(0, 0);
  com::put(&box_, u"SelText", QApplication::clipboard()->text());
  EXPECT_TRUE(box_.Text().startsWith(QLatin1String("textbold text")));
}

TEST(TextBox, GivesTheSelTextSubsetAndNoFormats) {
  editors::TextBox box;
  com::put(&box, u"Text", QStringLiteral("alpha beta"));
  com::put(&box, u"SelStart", 6);
  com::put(&box, u"SelLength", 4);
  EXPECT_EQ(com::get(&box, u"SelText").toString(), QLatin1String("beta"));
  // Putting an empty text deletes the selection; the space before it stays.
  com::put(&box, u"SelText", QString());
  EXPECT_EQ(box.toPlainText(), QLatin1String("alpha "));
  // Written out instead of EXPECT_THROW because the number of the error is checked too.
  try {
    com::put(&box, u"SelBold", true);
    ADD_FAILURE() << "a text box has no formats";
  } catch (const com::Error& e) {
    EXPECT_EQ(e.number(), com::vb::NotSupported);
  }
}

}  // namespace
