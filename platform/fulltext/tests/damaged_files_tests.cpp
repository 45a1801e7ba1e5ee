// Damaged, password-protected, oversized and missing files: as much text as can be read, a
// status that says why, and never an exception.
#include "platform/fulltext/extraction.h"
#include "platform/testing/fixtures.h"
#include "sample_files.h"
#include "text_checks.h"

#include <QFile>
#include <gtest/gtest.h>
#include <functional>

namespace {

using fulltext::Extraction;
using Reason = Extraction::Reason;
using samples::hasPhrase;

// Feeds broken, locked, oversized and absent documents to extractText and checks status, reason
// and surviving text together. The rows of kDamage build their bytes when called, often by cutting
// a good sample at a fraction of its length, and DamagedFileTest runs them through one body. The
// Limits tests each lower a single field of fulltext::Limits so that modest inputs reach it, and
// the last test asks for paths where no file was written.
QByteArray cut(const QByteArray& bytes, double fraction) { return bytes.left(static_cast<qsizetype>(bytes.size() * fraction)); }

// Replaces the main part and keeps the others from docxParts, so header and footer words can show
// that reading goes on past a bad body. The encryption flag goes by exact part name and touches
// word/document.xml alone.
QByteArray docxWithBody(const QByteArray& documentXml, bool encryptDocument = false) {
  std::vector<samples::Part> parts = samples::docxParts(documentXml);
  for (samples::Part& p : parts)
    if (p.name == u"word/document.xml") p.encrypted = encryptDocument;
  return samples::zipPackage(parts);
}

const QByteArray kParagraphs =
    "<w:p><w:r><w:t>erste Zeile</w:t></w:r></w:p><w:p><w:r><w:t>zweite Zeile</w:t></w:r></w:p>";

struct DamageCase {
  const char* name;
  const char* extension;
  std::function<QByteArray()> make;
  Reason reason;
  QStringList present;  // what is still read
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.name; }

// A cut loses the tail, where a zip keeps its central directory and a PDF its cross-reference
// table. Cutting the whole package at 0.5 must give no text, while cutting the XML before it is
// zipped leaves a sound package whose header still reads. For the PDF, 0.6 leaves one phrase to
// find and 0.9 leaves two.
const DamageCase kDamage[] = {
    {"random bytes as docx", "docx", [] { return QByteArray(5000, '\x5A'); }, Reason::Damaged, {}},
    {"zip cut in half", "docx", [] { return cut(samples::docx(), 0.5); }, Reason::Damaged, {}},
    {"document part cut inside its XML", "docx",
     [] { return docxWithBody(cut(samples::wordDocument(kParagraphs), 0.75)); }, Reason::Damaged,
     {"erste Zeile", "Kopfzeile mit Tõnis"}},
    {"package without a document part", "docx",
     [] { return samples::zipPackage({{QStringLiteral("word/header1.xml"), "<w:hdr/>"}}); }, Reason::Damaged, {}},
    {"encrypted Office package", "docx",
     [] { return QByteArray("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + QByteArray(4096, '\0'); }, Reason::Encrypted, {}},
    {"password-protected zip part", "docx",
     [] { return docxWithBody(samples::wordDocument(kParagraphs), true); }, Reason::Encrypted,
     {"Kopfzeile mit Tõnis", "Pied de page"}},
    {"password-protected odt", "odt", [] { return samples::zipPackage(samples::odtParts(true)); }, Reason::Encrypted, {}},
    {"xlsx without workbook", "xlsx", [] { return samples::zipPackage({{QStringLiteral("a.xml"), "<a/>"}}); },
     Reason::Damaged, {}},
    {"pdf cut inside its second page", "pdf", [] { return cut(samples::samplePdf(), 0.6); }, Reason::Damaged,
     {"Rødgrød med fløde"}},
    {"pdf cut inside its cross-reference table", "pdf", [] { return cut(samples::samplePdf(), 0.9); },
     Reason::Damaged, {"Rødgrød med fløde", "Tõnis sõi jäätist"}},
    {"pdf of nonsense", "pdf", [] { return QByteArray("%PDF-1.4\n garbage garbage\n"); }, Reason::Damaged, {}},
    {"password-protected pdf", "pdf", [] { return samples::pdf({{"hemmelig tekst"}}, "secret"); }, Reason::Encrypted, {}},
    {"rtf cut short", "rtf", [] { return cut(samples::rtf(), 0.6); }, Reason::Damaged, {"Rødgrød med fløde"}},
    {"rtf nested beyond reason", "rtf", [] { return "{\\rtf1 Anfang " + QByteArray(200000, '{'); }, Reason::Damaged,
     {"Anfang"}},
    {"not an rtf file", "rtf", [] { return QByteArray("PK\x03\x04 binary"); }, Reason::Damaged, {}},
};

class DamagedFileTest : public ::testing::TestWithParam<DamageCase> {};

TEST_P(DamagedFileTest, GivesWhatCanBeReadAndWhy) {
  const DamageCase& c = GetParam();
  Extraction e;
  ASSERT_NO_THROW(e = fulltext::extractText(c.make(), QString::fromLatin1(c.extension)));
  EXPECT_EQ(e.status, Extraction::Status::Incomplete);
  EXPECT_EQ(e.reason, c.reason) << e.detail.toStdString();
  EXPECT_FALSE(e.detail.isEmpty());
  for (const QString& p : c.present) EXPECT_TRUE(hasPhrase(e.text, p)) << p.toStdString() << " in\n" << e.text.toStdString();
  // An empty list is a claim too: the file must then give nothing but white space, so text made up
  // from garbage fails the row.
  if (c.present.isEmpty()) {
    EXPECT_TRUE(e.text.trimmed().isEmpty()) << e.text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest, ::testing::ValuesIn(kDamage), [](const auto& info) { return samples::caseName(info.param.name); });

TEST(Limits, ZipBombStopsAtTheEntryLimit) {
  // 20 MB of paragraphs that compress to a few kilobytes.
  QByteArray body;
  const QByteArray paragraph = "<w:p><w:r><w:t>bombe</w:t></w:r></w:p>";
  body.reserve(20 * 1024 * 1024);
  while (body.size() < 20 * 1024 * 1024) body += paragraph;
  const QByteArray bomb = docxWithBody(samples::wordDocument(body));
  // As stored, the package must stay below the 1 MiB entry limit set next; otherwise a check of
  // the compressed size alone could satisfy this test.
  ASSERT_LT(bomb.size(), 200 * 1024);

  fulltext::Limits limits;
  // One paragraph is 38 bytes and gives six characters with its line break. 1,048,576 / 38 is
  // about 27,600 paragraphs, so some 166,000 characters come through, which leaves room for the
  // other parts under the bound of 200,000 below.
  limits.maxEntryBytes = 1024 * 1024;
  const Extraction e = fulltext::extractText(bomb, u"docx", limits);
  EXPECT_EQ(e.reason, Reason::TooLarge);
  EXPECT_TRUE(e.text.startsWith(QStringLiteral("bombe\nbombe")));
  // Unguarded, the part would give 3.3 million characters.
  EXPECT_LT(e.text.size(), 200 * 1000);
  // The headers after the oversized part are still read.
  EXPECT_TRUE(hasPhrase(e.text, QStringLiteral("Kopfzeile mit Tõnis")));
}

TEST(Limits, TextIsCutAtTheTextLimit) {
  fulltext::Limits limits;
  limits.maxTextLength = 1000;
  // A surrogate pair straddles the cut: it is dropped whole, never halved.
  QString text = QString(999, QLatin1Char('a')) + QString::fromUcs4(U"\U0001D11E") + QStringLiteral(" rest");
  const Extraction e = fulltext::extractText(text.toUtf8(), u"txt", limits);
  EXPECT_EQ(e.reason, Reason::TooLarge);
  // The letters take units 0 to 998 and the pair units 999 and 1000, so a cut at 1000 falls
  // between its halves. The result is therefore one unit shorter than the limit.
  EXPECT_EQ(e.text, QString(999, QLatin1Char('a')));
}

TEST(Limits, InputCutInsideAUtf8CharacterStillReadsAsUtf8) {
  fulltext::Limits limits;
  limits.maxInputBytes = 1001;  // 500 times "ø" and half of the next one
  const Extraction e = fulltext::extractText(QString(1000, QChar(0xF8)).toUtf8(), u"txt", limits);
  EXPECT_EQ(e.reason, Reason::TooLarge);
  // A lone lead byte is left at the end. If it made the whole input count as something other than
  // UTF-8, each "ø" would come out as two wrong characters instead of one.
  EXPECT_EQ(e.text, QString(500, QChar(0xF8)));
}

TEST(MissingFiles, AreUnreadableForEveryKind) {
  fixture::TempDir dir;
  // The directory exists and only the file is absent. The reason must be Unreadable and not
  // Damaged, whichever reader the extension would choose.
  for (const char* name : {"gone.txt", "gone.docx", "gone.odt", "gone.pdf", "gone.rtf"}) {
    const Extraction e = fulltext::extractText(dir.file(QLatin1String(name)));
    EXPECT_EQ(e.status, Extraction::Status::Incomplete) << name;
    EXPECT_EQ(e.reason, Reason::Unreadable) << name << ": " << e.detail.toStdString();
  }
}

}  // namespace
