// The RTF subset: what the reader makes of small files (texts, character and paragraph formats,
// code pages, skipped destinations), that a document written and read back shows the same
// formats, and that damaged or foreign files give plain text or a clear error.
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <gtest/gtest.h>

#include "Source/Main/core/rtfreader.h"
#include "Source/Main/core/rtfwriter.h"

namespace {

// The formats the subset holds, a line a block and a line a run, with the document's defaults
// filled in, so that two documents compare by what they show.
QStringList describe(const QTextDocument& doc) {
  QStringList lines;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    const QTextBlockFormat bf = b.blockFormat();
    // Masks off the vertical flags; a paragraph with no alignment set falls through to "left".
    const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
    const char* align = (a & Qt::AlignHCenter) ? "centre" : (a & Qt::AlignRight) ? "right" : (a & Qt::AlignJustify) ? "justify" : "left";
    // Margins are held in pixels at 96 to the inch and twips are 1440 to the inch, so the factor
    // is 15: 48 pixels give li=720. Rounding takes out what the division by 15 left over.
    lines << QStringLiteral("block %1 li=%2 fi=%3 bullet=%4")
                 .arg(QLatin1String(align))
                 .arg(std::lround(bf.leftMargin() * 15))
                 .arg(std::lround(bf.textIndent() * 15))
                 .arg(b.textList() != nullptr);
    // A block without text has no fragments and gives just its block line.
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextCharFormat f = it.fragment().charFormat();
      // A run that names no font, or no size below, is described with the document's default. A
      // format left out and the same format written out therefore compare as equal.
      const QStringList families = f.fontFamilies().toStringList();
      lines << QStringLiteral("  '%1' %2 %3pt%4%5%6%7 %8")
                   .arg(it.fragment().text(), families.isEmpty() ? doc.defaultFont().family() : families.first())
                   .arg(f.fontPointSize() > 0 ? f.fontPointSize() : doc.defaultFont().pointSizeF())
                   .arg(QLatin1String(f.fontWeight() >= QFont::DemiBold ? " b" : ""), QLatin1String(f.fontItalic() ? " i" : ""),
                        QLatin1String(f.fontUnderline() ? " ul" : ""), QLatin1String(f.fontStrikeOut() ? " strike" : ""),
                        f.foreground().style() == Qt::NoBrush ? QStringLiteral("auto") : f.foreground().color().name());
    }
  }
  return lines;
}

// Reads into a document of its own. An error fails the test that called it, and what was read is
// described all the same.
QStringList describeRtf(const QByteArray& rtf) {
  QTextDocument doc;
  const rtf::ReadResult r = rtf::read(rtf, doc);
  EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString() << "\n" << rtf.toStdString();
  return describe(doc);
}

// Small files as word processors write them, each with what a reader must show.
struct Fixture {
  const char* name;
  const char* rtf;
  const char* text;
  const char* expect;  // a line that describe() must hold
};

// Other tests pick an entry by position: the bullets must stay at index 1. In an expected line
// "%1" stands for the default font family, and a null line means that only the text is compared.
const Fixture kFixtures[] = {
    {"bold run", R"({\rtf1\ansi\deff0{\fonttbl{\f0\fswiss\fcharset0 Arial;}{\f1\froman Times New Roman;}}
\pard\f0\fs24 plain {\b bold} {\f1\i italic}\par
})",
     "plain bold italic\n", "  'bold' Arial 12pt b auto"},
    {"bullets", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}{\f1\fcharset2 Symbol;}}
\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720\f0 one\par
{\pntext\f1\'B7\tab}two\par
\pard after})",
     "one\ntwo\nafter", "block left li=720 fi=-360 bullet=1"},
    {"list bullets", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\ls1\li720{\listtext\pard\plain\'b7\tab}item\par\pard plain})",
     "item\nplain", "block left li=720 fi=0 bullet=1"},
    {"indent and alignment", R"({\rtf1\ansi{\fonttbl{\f0 Arial;}}\pard\li567 ten mm\par\pard\qc centred\par\pard\qr right})",
     "ten mm\ncentred\nright", "block centre li=0 fi=0 bullet=0"},
    {"escapes", R"({\rtf1\ansi\ansicpg1252{\fonttbl{\f0 Arial;}}\'e6\'f8\'f5\'9a\'9e\'80 \u337?\u-10179?\u-8704?})",
     "æøõšž€ ő😀", nullptr},
    {"code pages", R"({\rtf1\ansi\ansicpg1251{\fonttbl{\f0 Arial;}{\f1\fcharset238 Arial CE;}}\'c0 {\f1\'e6\'9a}})", "А ćš",
     nullptr},
    {"unknown destinations", R"({\rtf1{\*\generator Riched20;}{\*\unknown {\b hidden} text}{\info{\title T}}shown{\*\bkmkstart x}})",
     "shown", nullptr},
    {"colours and sizes", R"({\rtf1{\colortbl;\red255\green0\blue0;}\fs40\cf1 red{\cf0\strike  auto}})", "red auto",
     "  'red' %1 20pt #ff0000"},
};

TEST(Rtf, ReaderShowsTheFixtures) {
  for (const Fixture& f : kFixtures) {
    QTextDocument doc;
    const rtf::ReadResult r = rtf::read(QByteArray(f.rtf), doc);
    EXPECT_TRUE(r.isRtf) << f.name;
    EXPECT_TRUE(r.error.isEmpty()) << f.name << ": " << r.error.toStdString();
    // The reader must not report a loss for any fixture, the skipped unknown destinations
    // included.
    EXPECT_TRUE(r.lost.isEmpty()) << f.name << ": " << r.lost.join(',').toStdString();
    EXPECT_EQ(doc.toPlainText(), QString::fromUtf8(f.text)) << f.name;
    if (f.expect) {
      // The default family depends on the machine, so it is filled in when the test runs.
      const QString line = QString::fromUtf8(f.expect).replace(QLatin1String("%1"), doc.defaultFont().family());
      EXPECT_TRUE(describe(doc).contains(line)) << f.name << ": no \"" << line.toStdString() << "\" in\n"
                                                << describe(doc).join('\n').toStdString();
    }
  }
}

TEST(Rtf, BulletParagraphsShareOneList) {
  // Reads the "bullets" fixture, whose three paragraphs are two bulleted ones and a plain one.
  QTextDocument doc;
  rtf::read(QByteArray(kFixtures[1].rtf), doc);
  const QTextBlock one = doc.begin(), two = one.next(), after = two.next();
  ASSERT_NE(one.textList(), nullptr);
  // Compares pointers: both paragraphs must belong to the same list object, where two lists that
  // merely look alike would fail.
  EXPECT_EQ(one.textList(), two.textList());
  EXPECT_EQ(one.textList()->format().style(), QTextListFormat::ListDisc);
  EXPECT_EQ(after.textList(), nullptr);
  // The \pard before the third paragraph has to clear the 720 twips of indent along with the
  // bullet.
  EXPECT_EQ(after.blockFormat().leftMargin(), 0);
}

// Compares what the two documents show, not their bytes, as the writer is free to put the same
// formats in other words.
TEST(Rtf, WrittenDocumentsReadBackWithTheSameFormats) {
  for (const Fixture& f : kFixtures) {
    QTextDocument doc;
    rtf::read(QByteArray(f.rtf), doc);
    const QByteArray written = rtf::write(doc);
    // char may be signed, in which case a byte such as 0xE6 is negative and would pass the
    // comparison without the cast. Letters beyond ASCII have to be written as escapes.
    for (const char c : written) ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << f.name << ": " << written.toStdString();
    EXPECT_EQ(describeRtf(written), describe(doc)) << f.name << "\n" << written.toStdString();
  }
}

TEST(Rtf, WriterEscapesWhatRtfReserves) {
  QTextDocument doc;
  doc.setPlainText(QStringLiteral("a\\b {c} d\te\u2028f\u00a0g"));
  const QByteArray written = rtf::write(doc);
  // Backslash and braces get a backslash in front, the tab becomes \tab, the line separator \line
  // and the no-break space \~.
  EXPECT_TRUE(written.contains(R"(a\\b \{c\} d\tab e\line f\~g)")) << written.toStdString();
  QTextDocument back;
  rtf::read(written, back);
  EXPECT_EQ(back.toPlainText(), doc.toPlainText());
}

TEST(Rtf, FeaturesOutsideTheSubsetAreNamed) {
  // A feature that is left out goes into `lost` and leaves `error` empty, which is kept for
  // damage. The first and last entries are read again below by their index, so their places
  // matter.
  const std::pair<const char*, QStringList> cases[] = {
      {R"({\rtf1\trowd\cellx1000\cellx2000 a\cell b\cell\row after})", {QStringLiteral("tables")}},
      {R"({\rtf1 a{\pict\pngblip 89504e47}b})", {QStringLiteral("pictures")}},
      {R"({\rtf1{\header head}body{\footer foot}})", {QStringLiteral("headers"), QStringLiteral("footers")}},
      {R"({\rtf1{\field{\*\fldinst HYPERLINK "x"}{\fldrslt link}}})", {QStringLiteral("fields")}},
  };
  for (const auto& [rtf, lost] : cases) {
    QTextDocument doc;
    const rtf::ReadResult r = rtf::read(QByteArray(rtf), doc);
    EXPECT_EQ(r.lost, lost) << rtf;
    EXPECT_TRUE(r.error.isEmpty()) << rtf;
  }
  QTextDocument doc;
  rtf::read(QByteArray(cases[0].first), doc);
  // Each cell ends in a tab and the row in a new paragraph, so the text of a table survives
  // without its grid.
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("a\tb\t\nafter"));
  // The same document is read into again: the old text must be replaced and not added to.
  rtf::read(QByteArray(cases[3].first), doc);
  EXPECT_EQ(doc.toPlainText(), QStringLiteral("link"));
}

TEST(Rtf, DamagedAndForeignFiles) {
  // Together with the outer group 10,001 groups are open at the deepest point, which the reader
  // must refuse with an error.
  const QByteArray deep = "{\\rtf1 " + QByteArray(10000, '{') + "x" + QByteArray(10000, '}') + "}";
  // The outer group counts as well: 1 + (kMaxGroupDepth - 2) makes kMaxGroupDepth - 1 groups, a
  // depth that must still be read without an error.
  const QByteArray fits = "{\\rtf1 " + QByteArray(rtf::kMaxGroupDepth - 2, '{') + "x" + QByteArray(rtf::kMaxGroupDepth - 2, '}') + "}";
  struct Case {
    const char* name;
    QByteArray data;
    bool isRtf;
    bool damaged;
    QString text;
  };
  // In the second case \bin6 covers the six bytes }}{{\{ and the next brace closes the picture; a
  // reader that took them for groups would lose the "b". The byte 0xE6 on its own is not valid
  // UTF-8, so that file has to be read as Windows-1252.
  const Case cases[] = {
      {"truncated", R"({\rtf1{\fonttbl{\f0 Arial;}}\f0 Hello {\b wor)", true, true, QStringLiteral("Hello wor")},
      {"binary data with braces", QByteArray("{\\rtf1 a{\\pict\\bin6 }}{{\\{}b}"), true, false, QStringLiteral("ab")},
      {"binary data past the end", QByteArray("{\\rtf1 a{\\pict\\bin999999 xx"), true, true, QStringLiteral("a")},
      {"nested 10,000 deep", deep, true, true, QString()},
      {"nested to the limit", fits, true, false, QStringLiteral("x")},
      {"UTF-8 text", QByteArray("not RTF: \xc3\xa6"), false, false, QStringLiteral("not RTF: æ")},
      {"Windows-1252 text", QByteArray("not RTF: \xe6"), false, false, QStringLiteral("not RTF: æ")},
      {"a control word at the end", QByteArray("{\\rtf1 x\\"), true, true, QStringLiteral("x")},
  };
  for (const Case& c : cases) {
    QTextDocument doc;
    const rtf::ReadResult r = rtf::read(c.data, doc);
    EXPECT_EQ(r.isRtf, c.isRtf) << c.name;
    // Damage is reported beside the text and does not replace it: "Hello wor" is kept from the
    // truncated file.
    EXPECT_EQ(!r.error.isEmpty(), c.damaged) << c.name << ": " << r.error.toStdString();
    // A null text, as in the deeply nested case, means that the text is left unchecked.
    if (!c.text.isNull()) {
      EXPECT_EQ(doc.toPlainText(), c.text) << c.name;
    }
  }
}

TEST(Rtf, ReadsTwentyMegabytes) {
  const QByteArray line = "Line of text with {\\b a bold run} and \\'e6 escapes\\par\n";
  QByteArray data = "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0 ";
  // Whole lines only, so the data stays within 20 MB and the 64 bytes reserved on top hold the
  // opening and the end.
  const int lines = 20 * 1024 * 1024 / static_cast<int>(line.size());
  data.reserve(20 * 1024 * 1024 + 64);
  for (int i = 0; i < lines; ++i) data += line;
  data += "end}";
  QTextDocument doc;
  const rtf::ReadResult r = rtf::read(data, doc);
  EXPECT_TRUE(r.error.isEmpty());
  // Each \par opens another block, and "end" stands in the last one, hence one block more than
  // lines.
  EXPECT_EQ(doc.blockCount(), lines + 1);
  // A line from the middle shows that the text and the escapes still come out right far into the
  // data.
  EXPECT_TRUE(doc.findBlockByNumber(lines / 2).text().contains(QStringLiteral("bold run and æ")));
}

}  // namespace
