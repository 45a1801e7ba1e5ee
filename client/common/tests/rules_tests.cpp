// The error rules as one table of incoming errors and what a caller sees, and the text lookup's
// language handling.
#include <gtest/gtest.h>

#include "client/common/errortext.h"
#include <QRegularExpression>

#include "client/common/folders.h"
#include "platform/text/stringtable.h"

namespace {

// Checks how client errors are turned into numbers and texts, and how a free folder name is
// chosen. The error tests build a ClientValues on a session of their own, set its language, and
// run table rows through client::translate or the text lookups. An error code is a text number
// plus 1000, so code 1008 reads text 8. The folder test calls a plain function on a list of
// sibling names. No test here opens a database, so they run once and not per engine.
struct Case {
  const char* what;
  client::ErrorRule rule;
  std::int32_t incoming;
  const char* incomingText;
  std::int32_t raised;
  const char* raisedText;  // nullptr: the incoming description
};

TEST(ErrorRules, EachIncomingErrorBecomesWhatTheCallerSees) {
  com::Session session;
  client::ClientValues v(session, QStringLiteral("TOVCFixture"));
  v.setLanguageId(5000);
  const std::int32_t base = com::vbObjectError;
  // The rule decides as much as the number does: 3617 becomes base + 1029 under folderSave but
  // passes unchanged under save. Likewise base + 1007 leaves folderDelete as the bare 1007, while
  // save keeps the base on 1006.
  const Case cases[] = {
      {"integrity violation", client::rules::save(), 3631, "dup", base + 1008,
       "An Object by that ID already exists in the Folder"},
      {"value too long in a folder save", client::rules::folderSave(), 3617, "long", base + 1029,
       "A Folder by that name already exists"},
      {"value too long in an entity save", client::rules::save(), 3617, "long", 3617, nullptr},
      {"the server's stale refusal", client::rules::save(), base + 1006, "", base + 1006,
       "The Object was changed since you edited it! Your changes will not be saved."},
      {"an object-range number without text", client::rules::save(), base + 55, "view gone", base + 55, nullptr},
      {"a run-time error", client::rules::save(), 91, "Object variable not set", 91, nullptr},
      {"a provider error", client::rules::save(), static_cast<std::int32_t>(0x80004005u), "disk I/O error",
       static_cast<std::int32_t>(0x80004005u), nullptr},
      {"an OLE DB number without text", client::rules::save(), base + 0x0E14, "syntax", base + 0x0E14, nullptr},
      {"a folder delete refusal", client::rules::folderDelete(), base + 1007, "", 1007,
       "Since the Folder contains subfolders it cannot be deleted"},
      {"a code without text (1103)", client::rules::save(), base + 1103, "x", base + 1103, nullptr},
      {"an administrators' group left empty", client::rules::textsOnly(), base + 1025, "", base + 1025,
       "The Administrator folder must contain at least 1 user"},
  };
  for (const auto& c : cases) {
    const com::Error in(c.incoming, QString::fromUtf8(c.incomingText));
    const com::Error out = client::translate(v, c.rule, in);
    EXPECT_EQ(out.number(), c.raised) << c.what;
    EXPECT_EQ(out.description(), c.raisedText ? QString::fromUtf8(c.raisedText) : in.description()) << c.what;
  }
}

TEST(ErrorRules, TextsFollowTheLanguageAndFallBackToEnglishAlone) {
  com::Session session;
  client::ClientValues v(session, QStringLiteral("TOVCFixture"));
  const struct {
    std::int32_t language;
    std::int32_t code;
    const char* text;
  } cases[] = {
      {0, 1002, "Ugyldig værdi af egenskab"},
      {5000, 1008, "An Object by that ID already exists in the Folder"},
      {20000, 1029, "Ein Ordner mit diesem Namen ist bereits vorhanden"},
      {10000, 1001, "Sisemine viga"},
      {4711, 1002, "Invalid value"},  // no language offset: English
      {-5000, 1256, "No view available"},
  };
  // All rows share one ClientValues, so each must set its own language before the lookup.
  for (const auto& c : cases) {
    v.setLanguageId(c.language);
    EXPECT_EQ(client::errorText(v, c.code), QString::fromUtf8(c.text)) << c.language << " " << c.code;
    EXPECT_EQ(v.languageId(), c.language);  // a lookup never changes the language
  }
  // Code 1103 means text 103, which lies in the gap between the ranges 1 to 64 and 201 to 271 used
  // below; errorTextIfAny then gives an empty optional.
  EXPECT_FALSE(client::errorTextIfAny(v, 1103));
  EXPECT_FALSE(client::errorTextIfAny(v, 999));
}

TEST(ErrorRules, EveryTextNumberIsInEveryLanguageWithTheSamePlaceholders) {
  com::Session session;
  client::ClientValues v(session, QStringLiteral("TOVCFixture"));
  // Both ends are inclusive, so 64 + 71 + 45 + 32 = 212 numbers are tried. The 186 expected at the
  // end are those with an English text; the other 26 are gaps.
  const std::pair<int, int> ranges[] = {{1, 64}, {201, 271}, {301, 345}, {350, 381}};
  int numbers = 0;
  for (const auto& [from, to] : ranges)
    for (int n = from; n <= to; ++n) {
      v.setLanguageId(5000);
      const auto english = client::errorTextIfAny(v, n + 1000);
      // A gap is skipped without being counted, so a text lost from the English table shows up
      // only in the final total.
      if (!english) continue;
      ++numbers;
      static const QRegularExpression placeholder(QStringLiteral("%\\d"));
      // Sorting lets a translation use its placeholders in another order, while repeats are kept:
      // "%2 in %1" matches "%1: %2", but not a text that holds %1 twice.
      const auto marks = [&](const QString& s) {
        QStringList out;
        for (auto it = placeholder.globalMatch(s); it.hasNext();) out << it.next().captured();
        out.sort();
        return out;
      };
      for (int language : {0, 10000, 15000, 20000, 25000}) {
        // The string table takes the bare number n, whereas the lookup above takes the code n +
        // 1000.
        const QString own = text::get(QStringLiteral("client"), language, n);
        EXPECT_EQ(marks(own), marks(*english)) << language << " " << n;
      }
    }
  EXPECT_EQ(numbers, 186);
}

// Letter case is ignored, so "new" occupies "New", and numbering starts at 2. In the last case the
// siblings come in text order, with 10 and 11 before 2; since 2 to 11 are all taken, the answer
// must be 12 whatever the order.
TEST(FolderNames, TheFirstFreeNameAsTheDatabaseComparesNames) {
  const struct {
    QStringList siblings;
    const char* result;
  } cases[] = {
      {{}, "New"},
      {{"New"}, "New(2)"},
      {{"New", "New(2)"}, "New(3)"},
      {{"new"}, "New(2)"},
      {{"New(2)"}, "New"},
      {{"New", "New(10)", "New(11)", "New(2)", "New(3)", "New(4)", "New(5)", "New(6)", "New(7)", "New(8)", "New(9)"},
       "New(12)"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(client::newFolderName(QStringLiteral("New"), c.siblings), QString::fromLatin1(c.result))
        << c.siblings.join(',').toStdString();
}

}  // namespace
