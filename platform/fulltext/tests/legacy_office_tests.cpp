// The old binary Office files, read by the programs of the catdoc package: files that are not
// what their name says, files cut short or far too large, and names that a shell would read as
// more than a name all end within the time limit with what could be read.
#include "platform/fulltext/extraction.h"
#include "platform/testing/fixtures.h"
#include "sample_files.h"
#include "text_checks.h"

#include <QThread>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>
#include <functional>

namespace {

using fulltext::Extraction;
using Reason = Extraction::Reason;
using samples::hasPhrase;

const QString kWords = QStringLiteral("Lagerbestand Sicherheitsdatenblatt Prüfmittel\rzweiter Absatz\r");

QString write(const fixture::TempDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.file(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  f.write(bytes);
  return path;
}

fulltext::Limits shortLimit() {
  fulltext::Limits limits;
  limits.timeLimitMs = 2000;
  return limits;
}

struct OddCase {
  const char* name;
  const char* extension;
  std::function<QByteArray()> make;
  Reason reason;        // None: read whole
  QStringList present;  // what is read
};

void PrintTo(const OddCase& c, std::ostream* os) { *os << c.name; }

QByteArray half(const QByteArray& bytes) { return bytes.left(bytes.size() / 2); }

const OddCase kOdd[] = {
    // The text lies in the first half, and the programs read what the sectors there hold.
    {"doc cut in half", "doc", [] { return half(samples::doc(kWords)); }, Reason::None, {"Lagerbestand Sicherheitsdatenblatt"}},
    {"doc cut in its header", "doc", [] { return samples::doc(kWords).left(300); }, Reason::Damaged, {}},
    {"xls cut in half", "xls", [] { return half(samples::xls({{QStringLiteral("Ærø kommune"), 1.0}})); }, Reason::None, {"Ærø kommune"}},
    {"ppt cut in half", "ppt", [] { return half(samples::ppt({QStringLiteral("første dias")})); }, Reason::None, {"første dias"}},
    {"png named doc", "doc", [] { return QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16) + QByteArray(3000, '\x07'); },
     Reason::Damaged, {}},
    {"zip named xls", "xls", [] { return samples::docx(); }, Reason::Damaged, {}},
    {"empty doc", "doc", [] { return QByteArray(); }, Reason::Damaged, {}},
    {"rtf saved as doc", "doc", [] { return QByteArray("{\\rtf1\\ansi Lagerbestand im Lager\\par}"); }, Reason::None, {"Lagerbestand im Lager"}},
    {"compound file without a document stream", "doc",
     [] { return samples::compoundFile({{QStringLiteral("Other"), QByteArray(100, 'x')}}); }, Reason::Damaged, {}},
};

class OddFileTest : public ::testing::TestWithParam<OddCase> {};

TEST_P(OddFileTest, GivesWhatCanBeReadAndWhy) {
  const OddCase& c = GetParam();
  fixture::TempDir dir;
  const QString path = write(dir, QStringLiteral("odd.") + QLatin1String(c.extension), c.make());
  Extraction e;
  ASSERT_NO_THROW(e = fulltext::extractText(path, shortLimit()));
  EXPECT_EQ(e.reason, c.reason) << e.detail.toStdString();
  EXPECT_EQ(e.complete(), c.reason == Reason::None);
  for (const QString& p : c.present) EXPECT_TRUE(hasPhrase(e.text, p)) << p.toStdString() << " in\n" << e.text.toStdString();
  if (c.present.isEmpty()) {
    EXPECT_TRUE(e.text.trimmed().isEmpty()) << e.text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Files, OddFileTest, ::testing::ValuesIn(kOdd), [](const auto& info) { return samples::caseName(info.param.name); });

TEST(LegacyOffice, AHugeWorkbookIsStoppedAtTheLimits) {
  fixture::TempDir dir;
  const QString path = dir.file(QStringLiteral("huge.xls"));
  {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(samples::xls({{QStringLiteral("Anfangszeile"), 1.0}}));
    ASSERT_TRUE(f.resize(200LL * 1024 * 1024));
  }
  // The sheet ends at its own end record: the rest of the file is not read.
  const Extraction e = fulltext::extractText(path, shortLimit());
  EXPECT_TRUE(e.complete()) << e.detail.toStdString();
  EXPECT_TRUE(hasPhrase(e.text, QStringLiteral("Anfangszeile"))) << e.text.toStdString();
}

// A reader that stops answering: a program in catdoc's place that writes a line and waits.
TEST(LegacyOffice, AProgramThatHangsIsStoppedAtTheLimitWithWhatItWrote) {
  fixture::TempDir dir;
  const QString program = write(dir, QStringLiteral("catdoc"), "#!/bin/sh\necho erste Zeile\necho $$ > \"$(dirname \"$0\")/pid\"\nexec sleep 60\n");
  QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
  const Extraction e = fulltext::extractText(samples::doc(kWords), u"doc", shortLimit());
  qputenv("PATH", path);
  EXPECT_EQ(e.reason, Reason::TimedOut) << e.detail.toStdString();
  EXPECT_TRUE(hasPhrase(e.text, QStringLiteral("erste Zeile"))) << e.text.toStdString();
  // The program went with the reader.
  QFile pid(dir.file(QStringLiteral("pid")));
  ASSERT_TRUE(pid.open(QIODevice::ReadOnly));
  const QByteArray number = pid.readAll().trimmed();
  for (int i = 0; i < 50 && QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(number)); ++i) QThread::msleep(100);
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("/proc/") + QString::fromLatin1(number))) << number.toStdString();
}

TEST(LegacyOffice, ANameIsOnlyAName) {
  fixture::TempDir dir;
  for (const QString& name : {QStringLiteral("-h.doc"), QStringLiteral("--version.doc"), QStringLiteral("a'b\"c $(touch x) `id`;.doc")}) {
    const QString path = write(dir, name, samples::doc(kWords));
    const Extraction e = fulltext::extractText(path);
    EXPECT_TRUE(e.complete()) << name.toStdString() << ": " << e.detail.toStdString();
    EXPECT_TRUE(hasPhrase(e.text, QStringLiteral("Lagerbestand Sicherheitsdatenblatt Prüfmittel"))) << name.toStdString() << e.text.toStdString();
  }
  EXPECT_FALSE(QFileInfo::exists(dir.file(QStringLiteral("x"))));
  EXPECT_FALSE(QFileInfo::exists(QStringLiteral("x")));
}

TEST(LegacyOffice, AMissingReaderIsSaid) {
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", "/nonexistent");
  const Extraction e = fulltext::extractText(samples::doc(kWords), u"doc");
  qputenv("PATH", path);
  EXPECT_EQ(e.reason, Reason::Unreadable);
  EXPECT_TRUE(e.detail.contains(QStringLiteral("catdoc"))) << e.detail.toStdString();
}

}  // namespace
