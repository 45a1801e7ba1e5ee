// Text comes out of each kind of document file, in the words and phrases it holds.
#include "platform/fulltext/extraction.h"
#include "platform/testing/fixtures.h"
#include "sample_files.h"
#include "text_checks.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

namespace {

using fulltext::Extraction;
using samples::hasPhrase;

// Writes one generated file per row of kFormats, extracts it by path, and looks for phrases that
// must come out and for words that must not. The same bytes are then extracted from memory with
// just the extension, and both texts must be equal. Separate tests cover extensions that are not
// supported and HTML that lacks a body or is not UTF-8.
struct FormatCase {
  const char* name;
  // The extension selects the reader, and some are in capitals, such as "TOV2.XLSX", so that the
  // choice must not depend on case. The in-memory call takes its suffix from this name too.
  const char* fileName;
  std::function<QByteArray()> make;
  QStringList present;  // words and phrases that must come out
  // Some entries are glued words: "kommunemañana" would appear if the break between two cells were
  // lost, "flødeGrüße" if a paragraph end were. "Tekstboks Tekstboks" catches text that is read
  // twice.
  QStringList absent;   // words that are in the file but are not its text
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.name; }

const FormatCase kFormats[] = {
    {"docx", "TOV1.docx", samples::docx,
     {"Rødgrød med fløde", "Grüße aus München", "first second third", "el niño mañana", "Kopfzeile mit Tõnis",
      "Pied de page déjà vu", "Tekstboks"},
     {"flødegrüße", "verworfen", "feldcode", "hyperlink", "Tekstboks Tekstboks"}},
    {"xlsx", "TOV2.XLSX", samples::xlsx,
     {"Ærø kommune", "mañana temprano", "šokolaad", "jäätis", "東京"},
     {"とうきょう", "sum", "kommunemañana"}},
    {"pptx", "TOV3.pptx", samples::pptx, {"første dias anden dias tiende dias"}, {}},
    {"odt", "TOV4.odt", samples::odt,
     {"Überschrift", "Tõnis sõi jäätist", "l’élève était là", "Zeile zwei", "Randbemerkung"},
     {"gelöscht", "Autorin", "2024"}},
    {"pdf", "TOV5.pdf", samples::samplePdf,
     {"Quality manual", "Rødgrød med fløde", "Grüße aus München", "mañana el niño", "l'élève déjà vu",
      "Tõnis sõi jäätist"},
     {}},
    {"html", "TOV6.htm", samples::html,
     {"Café crème brûlée", "Blåbær fra Ærø 10 €", "Tõnis sõi jäätist", "Hello world", "one two"},
     {"Titelwort", "stilwort", "skriptwort", "skriptzwei", "onetwo"}},
    {"rtf", "TOV7.rtf", samples::rtf,
     {"Rødgrød med fløde blåbær", "Grüße aus München", "šokolaad ja Tõnis", "Linktekst", "Euro", "café crème brûlée",
      "el niño literal"},
     {"Geheimtitel", "Forfatter", "Arial", "Riched20", "feldcode", "0a0b0c0d0e0f", "Normal"}},
    {"txt in Windows-1252", "TOV8.txt", samples::windows1252Text,
     {"Smörgås café", "citat", "Straße mañana Ærø"}, {}},
    {"txt in UTF-16", "TOV9.TXT",
     [] {
       const QString text = QStringLiteral("Tõnis sõi šokolaadi");
       // FF FE marks little-endian UTF-16, and utf16() gives units in the machine's own byte
       // order, so the two agree on a little-endian machine. size() counts units of two bytes: 19
       // characters make 38 bytes, 40 with the mark.
       return QByteArray("\xFF\xFE") + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
     },
     {"Tõnis sõi šokolaadi"}, {}},
    {"doc", "TOV10.doc", [] { return samples::doc(QStringLiteral("Rødgrød med fløde\rGrüße aus München\r")); },
     {"Rødgrød med fløde", "Grüße aus München"}, {"flødeGrüße"}},
    {"doc in UTF-16", "TOV11.DOC", [] { return samples::doc(QStringLiteral("Tõnis sõi šokolaadi\rŁódź\r"), true); },
     {"Tõnis sõi šokolaadi", "Łódź"}, {}},
    {"xls", "TOV12.xls",
     [] { return samples::xls({{QStringLiteral("Ærø kommune"), 42.5}, {QStringLiteral("mañana temprano"), QStringLiteral("东京")}}); },
     {"Ærø kommune", "42.5", "mañana temprano", "东京"}, {"Ark1"}},
    {"ppt", "TOV13.ppt", [] { return samples::ppt({QStringLiteral("første dias"), QStringLiteral("anden dias")}); },
     {"første dias", "anden dias"}, {}},
};

class FormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatTest, WordsAndPhrasesComeOutOfTheFile) {
  const FormatCase& c = GetParam();
  fixture::TempDir dir;
  const QString path = dir.file(QString::fromLatin1(c.fileName));
  const QByteArray bytes = c.make();
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
  // QFile buffers what is written; closing flushes it, so the extractor sees the whole file.
  f.close();

  const Extraction fromFile = fulltext::extractText(path);
  EXPECT_EQ(fromFile.status, Extraction::Status::Complete) << fromFile.detail.toStdString();
  for (const QString& p : c.present) EXPECT_TRUE(hasPhrase(fromFile.text, p)) << p.toStdString() << " in\n" << fromFile.text.toStdString();
  for (const QString& a : c.absent) EXPECT_FALSE(hasPhrase(fromFile.text, a)) << a.toStdString() << " in\n" << fromFile.text.toStdString();

  // The same file held in memory gives the same text.
  const Extraction fromBytes = fulltext::extractText(bytes, QFileInfo(path).suffix());
  EXPECT_EQ(fromBytes.status, Extraction::Status::Complete);
  EXPECT_EQ(fromBytes.text, fromFile.text);
}

INSTANTIATE_TEST_SUITE_P(Formats, FormatTest, ::testing::ValuesIn(kFormats),
                         [](const auto& info) { return samples::caseName(info.param.name); });

TEST(Extraction, UnknownExtensionsGiveNoTextAndNoError) {
  // The argument is taken as a whole extension, so "docx.bak" must not pass for docx because of
  // how it begins.
  for (const char* ext : {"wpd", "xlsb", "png", "", "docx.bak"}) {
    const Extraction e = fulltext::extractText(QByteArray("Rødgrød med fløde"), QString::fromLatin1(ext));
    EXPECT_EQ(e.status, Extraction::Status::Unsupported) << ext;
    EXPECT_TRUE(e.text.isEmpty());
    // A kind that is not read is no failure: the status says Unsupported and the reason stays
    // None, unlike the Incomplete results of files that could not be read.
    EXPECT_EQ(e.reason, Extraction::Reason::None);
  }
  // A leading dot and capitals are both accepted here.
  EXPECT_TRUE(fulltext::isSupportedExtension(u".PDF"));
  EXPECT_FALSE(fulltext::isSupportedExtension(u"exe"));
}

// The byte string is split after \xE5 because a hex escape swallows all hex digits that follow it,
// and the "b" of the word is one.
TEST(Extraction, HtmlWithoutBodyOrInWindows1252) {
  // A fragment: the parser supplies the body. Bytes that are not UTF-8 read as Windows-1252.
  const Extraction fragment = fulltext::extractText(QByteArray("<p>bl\xE5" "b\xE6r \x93" "citat\x94</p>"), u"html");
  EXPECT_TRUE(hasPhrase(fragment.text, QStringLiteral("blåbær citat"))) << fragment.text.toStdString();
  // Byte 0x93 is a curly quote in Windows-1252 but a control character in ISO 8859-1. The letter å
  // is the same byte in both, so this check is the one that tells them apart.
  EXPECT_TRUE(fragment.text.contains(QChar(0x201C)));
}

}  // namespace
