// The string tables: lookup by language offset, the English fallback for one text, the errors
// for a text missing everywhere and for a broken table file, and the placeholder filling.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "platform/com/error.h"
#include "platform/testing/fixtures.h"
#include "platform/text/languages.h"
#include "platform/text/placeholders.h"
#include "platform/text/stringtable.h"

namespace {

// Points the lookup at another resources folder for one test.
class ResourcesAt {
 public:
  explicit ResourcesAt(const QString& dir) : saved_(qgetenv("SORVANI_RESOURCES")) {
    qputenv("SORVANI_RESOURCES", dir.toUtf8());
  }
  ~ResourcesAt() { qputenv("SORVANI_RESOURCES", saved_); }

 private:
  QByteArray saved_;
};

com::Error errorOf(const std::function<void()>& f) {
  try {
    f();
  } catch (const com::Error& e) {
    return e;
  }
  return com::Error(0, {});
}

class StringTable : public ::testing::Test {
 protected:
  ResourcesAt resources_{QStringLiteral(TEXT_TEST_RESOURCES)};
};

TEST_F(StringTable, FindsTextsByOffsetAndFallsBackToEnglishForOneTextAlone) {
  struct Case {
    int language;
    int number;
    const char* text;
  };
  const Case cases[] = {
      {text::English, 1, "Yes"},
      {text::Danish, 1, "Ja"},
      {text::Danish, 2, "Nej"},
      {text::Danish, 5, "Only in English"},  // missing in Danish: this text alone in English
      {text::Danish, 4, "Første linje\nAnden linje med æøå"},
      {text::English, 4, "Line one\nLine two\tafter a tab \\ a backslash"},
      {text::German, 2, "Nein"},
      {text::German, 3, "The document %1 (%2) awaits your approval"},
      {text::Estonian, 1, "Yes"},  // a language without a file reads English
      {text::French, 5, "Only in English"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.language << "+" << c.number);
    EXPECT_EQ(text::get(QStringLiteral("Sample"), c.language, c.number), QString::fromUtf8(c.text));
  }
}

TEST_F(StringTable, ALanguageIsThereWhenItHasTextsOfItsOwn) {
  const QString sample = QStringLiteral("Sample");
  EXPECT_TRUE(text::hasLanguage(sample, text::Danish));
  EXPECT_TRUE(text::hasLanguage(sample, text::German));
  EXPECT_FALSE(text::hasLanguage(sample, text::Estonian));  // no file
  EXPECT_FALSE(text::hasLanguage(QStringLiteral("Nowhere"), text::English));
  EXPECT_EQ(errorOf([&] { text::hasLanguage(sample, 1234); }).number(), com::vb::InvalidProcedureCall);
}

TEST_F(StringTable, TextMissingInEnglishTooIsAnErrorNamingDeliverableAndNumber) {
  // Text 6 exists only in Danish: German falls back to English, never to Danish.
  for (const auto& [deliverable, number] : {std::pair{"Sample", 6}, std::pair{"Sample", 99}, std::pair{"Nowhere", 1}}) {
    const auto e = errorOf([&] { text::get(QString::fromLatin1(deliverable), text::German, number); });
    EXPECT_EQ(e.number(), text::kMissingText);
    EXPECT_TRUE(e.description().contains(QString::fromLatin1(deliverable))) << e.what();
    EXPECT_TRUE(e.description().contains(QStringLiteral("text %1 ").arg(number))) << e.what();
  }
}

TEST_F(StringTable, ImpossibleArgumentsAreRefused) {
  const std::function<void()> calls[] = {
      [] { text::get(QStringLiteral("Sample"), 1234, 1); },
      [] { text::get(QStringLiteral("Sample"), text::English, 5000); },  // would be German's block
      [] { text::get(QStringLiteral("Sample"), text::English, -1); },
      [] { text::get(QStringLiteral("../Sample"), text::English, 1); },
      [] { text::get(QString(), text::English, 1); },
  };
  for (const auto& call : calls) EXPECT_EQ(errorOf(call).number(), com::vb::InvalidProcedureCall);
}

TEST(StringTableFile, BrokenLineIsReportedWithFileAndLineUntilMended) {
  fixture::TempDir dir;
  ResourcesAt resources(dir.path());
  QDir(dir.path()).mkpath(QStringLiteral("text/Broken"));
  const QString file = dir.file(QStringLiteral("text/Broken/en.txt"));
  const auto write = [&](const QByteArray& content) {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
  };
  for (const QByteArray& content : {QByteArray("1\tok\n# fine\n2\tbad \\q escape\n"),
                                    QByteArray("1\tok\n\n1\tgiven twice\n"),
                                    QByteArray("1\tok\n2\tok\nx\tnot a number\n"),
                                    QByteArray("1\tok\n2\tok\n3 no tab\n")}) {
    write(content);
    const auto e = errorOf([] { text::get(QStringLiteral("Broken"), text::English, 1); });
    EXPECT_EQ(e.number(), 75) << content.toStdString();
    EXPECT_TRUE(e.description().contains(file + QStringLiteral(":3:"))) << e.what();
  }
  write("1\tmended\r\n");  // a failed read is not kept; Windows line ends are read too
  EXPECT_EQ(text::get(QStringLiteral("Broken"), text::English, 1), QStringLiteral("mended"));
}

// One deliverable's name in two resource folders: each lookup reads the folder the resources
// are in at that moment, also when the lookups before it were of the other folder.
TEST(StringTableFile, EachLookupReadsTheResourcesWhereTheyAreNow) {
  fixture::TempDir a, b;
  for (const auto& [dir, text] : {std::pair{&a, "from A"}, std::pair{&b, "from B"}}) {
    QDir(dir->path()).mkpath(QStringLiteral("text/Shared"));
    QFile f(dir->file(QStringLiteral("text/Shared/en.txt")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("1\t") + text + '\n');
  }
  for (const auto& [dir, expected] : {std::pair{&a, "from A"}, std::pair{&b, "from B"}, std::pair{&a, "from A"}}) {
    ResourcesAt resources(dir->path());
    EXPECT_EQ(text::get(QStringLiteral("Shared"), text::English, 1), QLatin1String(expected));
    EXPECT_EQ(text::get(QStringLiteral("Shared"), text::English, 1), QLatin1String(expected));
  }
}

TEST(Placeholders, FillsEachNumberedPlaceholderOnce) {
  struct Case {
    const char* text;
    QStringList values;
    const char* filled;
  };
  const Case cases[] = {
      {"The document %1 (%2) awaits your approval", {"Plan", "D-7"}, "The document Plan (D-7) awaits your approval"},
      {"%2, %1 and %1 again", {"a", "b"}, "b, a and a again"},
      {"Hello %1.", {"50%2 off"}, "Hello 50%2 off."},  // a value is not filled again
      {"%1 of %3 at 100%", {"x", "y"}, "x of %3 at 100%"},
      {"%4", {"1", "2", "3", "four"}, "four"},
      {"ends with %", {"x"}, "ends with %"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text::fill(QString::fromUtf8(c.text), c.values), QString::fromUtf8(c.filled)) << c.text;
}

}  // namespace
