// The HTML editor's source view: bodies rendered as coloured, indented source lines, read back
// through the RTF reader as the source box shows them; and the well-formedness check of edits.
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>

#include "Source/Main/core/rtfreader.h"
#include "Source/Main/editors/html/sourceview.h"

namespace {

// Each shown line as its runs, "colour index:text" joined by "|".
QStringList shownLines(const QString& rtf) {
  QTextDocument doc;
  // The RTF goes in as Latin-1 bytes, so a character outside Latin-1 would not reach the reader
  // intact; the cases below keep to ASCII.
  const rtf::ReadResult read = rtf::read(rtf.toLatin1(), doc);
  EXPECT_TRUE(read.error.isEmpty()) << read.error.toStdString();
  // A colour's position here is the index shown in the expected lines, so red text reads "3:...".
  // Reordering the list would change the meaning of each expected line, and a colour missing from
  // it would show as -1.
  const QList<QColor> table = {QColor(0, 0, 0), QColor(0, 0, 255), QColor(0, 255, 0),
                               QColor(255, 0, 0), QColor(192, 192, 192), QColor(128, 0, 128)};
  QStringList lines;
  for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
    QStringList runs;
    for (auto it = b.begin(); !it.atEnd(); ++it) {
      const QTextFragment f = it.fragment();
      const QTextCharFormat format = f.charFormat();
      // A run without a foreground of its own counts as index 0, the same as explicit black, so
      // the expected lines do not tell the two apart.
      const int colour = format.hasProperty(QTextFormat::ForegroundBrush)
                             ? static_cast<int>(table.indexOf(format.foreground().color()))
                             : 0;
      runs << QString::number(colour) + u':' + f.text();
    }
    // An empty block becomes an empty string. Those at the end are dropped below, while an empty
    // line between others stays and would fail the comparison.
    lines << runs.join(u'|');
  }
  while (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  return lines;
}

// Indentation is part of the expected text: P inside DIV starts with one space and its text with
// three. TEXTAREA and SCRIPT contents get no added spaces, because there they would become part of
// the value.
TEST(SourceView, RendersEachKindOfNodeInItsLinesAndColours) {
  const struct {
    const char* name;
    const char* body;
    QStringList lines;
  } cases[] = {
      {"P", "<p>Hi there</p>", {"1:<P>", "0: Hi there", "1:</P>"}},
      {"nesting", "<div><p>x</p></div>", {"1:<DIV>", "1: <P>", "0:   x", "1: </P>", "1:</DIV>"}},
      {"INPUT", R"(<input type="text" name="a">)", {R"(1:<INPUT|5: type="text" name="a"|1:>)"}},
      {"TEXTAREA holding x", "<textarea>x</textarea>", {"1:<TEXTAREA>|0:x|1:</TEXTAREA>"}},
      {"TEXTAREA keeps its double spaces", "<textarea>a  b</textarea>", {"1:<TEXTAREA>|0:a  b|1:</TEXTAREA>"}},
      {"multi-line SCRIPT", "<script>var a;\nvar b;</script>", {"1:<SCRIPT>|3:var a;", "3:var b;|1:</SCRIPT>"}},
      {"comment", "<!-- note -->", {"4:<!-- note -->"}},
      {"braces and backslash", "<p>a{b}\\c</p>", {"1:<P>", "0: a{b}\\c", "1:</P>"}},
      {"markup as text", "<p>&lt;b&gt;</p>", {"1:<P>", "0: &lt;b&gt;", "1:</P>"}},
      {"unknown tag", "<blink>on</blink>", {"1:<BLINK>", "0: on", "1:</BLINK>"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString rtf = editors::source::sourceRtfOfBody(QString::fromUtf8(c.body));
    EXPECT_TRUE(rtf.startsWith(QStringLiteral("{\\rtf1\\ansi") + editors::source::colorTable()));
    EXPECT_EQ(shownLines(rtf), c.lines) << rtf.toStdString();
  }
}

// An empty problem text means the edit is accepted. An unclosed P passes but an unclosed B does
// not, and a ">" inside a quoted attribute or a "<" inside a script must not be taken for markup.
TEST(SourceView, AnEditIsCheckedBeforeItGoesBack) {
  const struct {
    const char* source;
    bool wellFormed;
  } cases[] = {
      {"<p>a</p>", true},
      {"<div><p>x</div>", true},
      {R"(<p title="1>2">x</p><br>)", true},
      {"<script>if (a < b) x();</script>", true},
      {"<b>x", false},
      {"<div>x</span></div>", false},
      {"<p class=\"a\"", false},
      {"<!-- open", false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(editors::source::wellFormedProblem(QString::fromUtf8(c.source)).isEmpty(), c.wellFormed) << c.source;
}

}  // namespace
