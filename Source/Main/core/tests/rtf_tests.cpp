// The reader of the RTF subset: the text and the character formats that a document shows.
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "Source/Main/core/rtfreader.h"

namespace {

// Feeds short RTF literals to rtf::read, which fills a QTextDocument, and compares what the
// document then holds. The first test looks at the plain text: tables and ignorable groups vanish,
// escapes become characters, and input without RTF passes unchanged. The second looks at the
// format of single words.
TEST(RtfReader, TextOfTheSubset) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\f0 Hello\par World})", "Hello\nWorld"},
      {R"({\rtf1 caf\'e9 \u8364? and \{braces\}})", "caf\u00e9 \u20ac and {braces}"},
      {R"({\rtf1{\*\generator Writer;}{\colortbl;\red255\green0\blue0;}Shown\tab text})", "Shown\ttext"},
      {R"({\rtf1\uc0\u246 l})", "\u00f6l"},
      {"plain text, no RTF", "plain text, no RTF"},
  };
  for (const auto& [rtf, text] : cases) {
    QTextDocument doc;
    rtf::read(QByteArray(rtf), doc);
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(text)) << rtf;
  }
}

TEST(RtfReader, CharacterFormatsFollowTheGroups) {
  QTextDocument doc;
  rtf::read(QByteArray(R"({\rtf1{\colortbl;\red0\green0\blue255;}Normal {\b Bold {\i both}} \ul under\ulnone  \fs40\cf1 Big})"), doc);
  // charFormat() describes the character before the cursor, so the position is one past the word's
  // first letter.
  const auto formatAt = [&](const QString& word) {
    QTextCursor c(&doc);
    c.setPosition(static_cast<int>(doc.toPlainText().indexOf(word)) + 1);
    return c.charFormat();
  };
  EXPECT_FALSE(formatAt(QStringLiteral("Normal")).font().bold());
  EXPECT_TRUE(formatAt(QStringLiteral("Bold")).font().bold());
  EXPECT_TRUE(formatAt(QStringLiteral("both")).font().bold());
  EXPECT_TRUE(formatAt(QStringLiteral("both")).fontItalic());
  EXPECT_FALSE(formatAt(QStringLiteral("under")).font().bold());
  EXPECT_TRUE(formatAt(QStringLiteral("under")).fontUnderline());
  EXPECT_FALSE(formatAt(QStringLiteral("Big")).fontUnderline());
  // \fs counts half points: 40 gives 20 points.
  EXPECT_DOUBLE_EQ(formatAt(QStringLiteral("Big")).fontPointSize(), 20.0);
  // The colour table starts with an empty entry 0, so \cf1 is the blue one.
  EXPECT_EQ(formatAt(QStringLiteral("Big")).foreground().color(), QColor(0, 0, 255));
}

}  // namespace
