// Files made to hold a reader: one that spins is stopped at the time limit with the text it
// gave by then, one that crashes takes only its child process, and HTML that leaves elements
// open is read whole.
#include "platform/fulltext/child_reader.h"
#include "platform/fulltext/extraction.h"
#include "platform/testing/fixtures.h"
#include "text_checks.h"

#include <QFile>
#include <gtest/gtest.h>
#include <csignal>
#include <thread>

namespace {

using fulltext::Extraction;
using Reason = Extraction::Reason;
using samples::hasPhrase;

fulltext::Limits shortLimit() {
  fulltext::Limits limits;
  limits.timeLimitMs = 1000;
  return limits;
}

QByteArray repeated(const QByteArray& part, int times) {
  QByteArray out;
  out.reserve(part.size() * times);
  for (int i = 0; i < times; ++i) out += part;
  return out;
}

// A trailer opened over and over: poppler rebuilds its table of objects for each, for a
// minute and more.
QByteArray spinningPdf() { return "%PDF-1.4\n" + repeated("trailer\n<<\n", 20000); }

TEST(TimeLimit, ADamagedPdfIsStoppedAtTheLimit) {
  fixture::TempDir dir;
  const QString path = dir.file(QStringLiteral("endless.pdf"));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(spinningPdf());
  f.close();
  for (const Extraction& e : {fulltext::extractText(path, shortLimit()), fulltext::extractText(spinningPdf(), u"pdf", shortLimit())}) {
    EXPECT_EQ(e.status, Extraction::Status::Incomplete);
    EXPECT_EQ(e.reason, Reason::TimedOut) << e.detail.toStdString();
    EXPECT_TRUE(e.detail.contains(QStringLiteral("1000 ms"))) << e.detail.toStdString();
  }
  // What the index makes of it: nothing, marked incomplete.
  const fulltext::IndexWords w = fulltext::indexWords(path, shortLimit());
  EXPECT_FALSE(w.complete);
  EXPECT_TRUE(w.words.isEmpty());
}

TEST(TimeLimit, TextReadBeforeTheLimitIsKept) {
  const Extraction e = fulltext::detail::readInChild(
      [](fulltext::detail::TextCollector& out) {
        out.append(u"Rødgrød med fløde");
        out.endBlock();
        out.append(QString(600, QLatin1Char('z')));
        out.endBlock();
        std::this_thread::sleep_for(std::chrono::minutes(5));
        out.append(u"never");
      },
      shortLimit());
  EXPECT_EQ(e.reason, Reason::TimedOut);
  EXPECT_TRUE(e.text.startsWith(QStringLiteral("Rødgrød med fløde\nzzz"))) << e.text.left(40).toStdString();
  EXPECT_FALSE(e.text.contains(QStringLiteral("never")));
}

TEST(TimeLimit, AReaderThatCrashesTakesOnlyItsChild) {
  const Extraction e = fulltext::detail::readInChild(
      [](fulltext::detail::TextCollector& out) {
        out.append(QString(600, QLatin1Char('a')) + QStringLiteral(" Tõnis"));
        out.endBlock();
        // The signal's own default, as in a build without sanitizers: AddressSanitizer would
        // otherwise catch it, report it and end the child in its own way.
        std::signal(SIGSEGV, SIG_DFL);
        std::raise(SIGSEGV);
      },
      shortLimit());
  EXPECT_EQ(e.reason, Reason::Damaged);
  EXPECT_TRUE(e.detail.contains(QStringLiteral("signal"))) << e.detail.toStdString();
  EXPECT_TRUE(hasPhrase(e.text, QStringLiteral("Tõnis")));
}

TEST(TimeLimit, OutcomeAndTextOfTheChildComeBackWhole) {
  // Text beyond one pipe's buffer, and the child's own reason for an incomplete text.
  fulltext::Limits limits = shortLimit();
  limits.maxTextLength = 300000;
  const QString text = QString::fromUtf8(repeated("Æble Õun Straße \xF0\x9D\x84\x9E\n", 20000));
  const Extraction e = fulltext::extractText(text.toUtf8(), u"txt", limits);
  EXPECT_EQ(e.reason, Reason::TooLarge);
  EXPECT_EQ(e.text, text.left(300000));
  limits.timeLimitMs = 0;  // the same in the calling process
  EXPECT_EQ(fulltext::extractText(text.toUtf8(), u"txt", limits).text, e.text);
}

struct HtmlCase {
  const char* name;
  QByteArray html;
  QStringList present;
  QStringList absent;
};

void PrintTo(const HtmlCase& c, std::ostream* os) { *os << c.name; }

class DeepHtml : public ::testing::TestWithParam<HtmlCase> {};

TEST_P(DeepHtml, IsReadWhole) {
  const HtmlCase& c = GetParam();
  const Extraction e = fulltext::extractText(c.html, u"html");
  EXPECT_TRUE(e.complete()) << e.detail.toStdString();
  for (const QString& p : c.present) EXPECT_TRUE(hasPhrase(e.text, p)) << p.toStdString();
  for (const QString& a : c.absent) EXPECT_FALSE(e.text.contains(a)) << a.toStdString();
}

// Past the limit of open elements, blocks still part words and scripts still hide their text.
const HtmlCase kDeepHtml[] = {
    {"unclosed inline elements and end tags that match none",
     "<html><body>Anfang " + repeated("<b></i>", 150000) + " Schluss</body></html>", {"Anfang Schluss"}, {}},
    {"blocks past the limit", "<body>" + repeated("<div>", 400) + "eins<div>zwei<p>drei<br>vier</body>",
     {"eins", "zwei", "drei", "vier"}, {"einszwei", "zweidrei"}},
    {"script past the limit", "<body>" + repeated("<span>", 400) + "sichtbar<script>verborgen</script> auch</body>",
     {"sichtbar auch"}, {"verborgen"}},
};

INSTANTIATE_TEST_SUITE_P(Files, DeepHtml, ::testing::ValuesIn(kDeepHtml), [](const auto& info) { return samples::caseName(info.param.name); });

}  // namespace
