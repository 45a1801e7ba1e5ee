// Search texts to index words and to FTS5 and tsquery expressions: what the user types is
// never syntax, and a text with nothing to look for says so.
#include "platform/fulltext/query.h"
#include "platform/fulltext/tokens.h"

#include "platform/com/error.h"

#include <gtest/gtest.h>
#include <random>

namespace {

using fulltext::QueryForm;

// Pins down, without a database, how typed text becomes index words and search expressions.
// QueryTest compares the two strings from buildQuery with exact expectations, while the Tokens
// tests check indexText and tokens, whose folding has to agree with the query side for a search to
// find anything. Random, long and bulk inputs then test normalisation at size, and the last test
// checks that too many words raise an error instead of giving a shortened query.
struct QueryCase {
  const char* input;
  QueryForm form;
  const char* fts5;
  const char* tsquery;
  // True goes with two empty expressions in the rows below.
  bool onlyIgnored;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.input; }

// Each word goes out quoted and folded, so AND becomes the plain word "and" and not an operator. A
// phrase is one quoted string in FTS5 but a chain of <-> in tsquery. "½" normalises to 1, a
// fraction slash and 2, and the slash parts it into two words. Case folding leaves ß alone:
// "Straße" keeps it, and "GRÜSSE" gives "grüsse", not "grüße".
const QueryCase kQueries[] = {
    {"Rødgrød med fløde", QueryForm::AllWords, R"("rødgrød" AND "med" AND "fløde")", "'rødgrød' & 'med' & 'fløde'", false},
    {"Rødgrød med fløde", QueryForm::ExactPhrase, R"("rødgrød med fløde")", "'rødgrød' <-> 'med' <-> 'fløde'", false},
    {"GRÜSSE aus MÜNCHEN, Straße", QueryForm::AllWords, R"("grüsse" AND "aus" AND "münchen" AND "straße")",
     "'grüsse' & 'aus' & 'münchen' & 'straße'", false},
    {"Tõnis; l'élève ¿mañana? ÆØÅ", QueryForm::ExactPhrase, R"("tõnis l élève mañana æøå")",
     "'tõnis' <-> 'l' <-> 'élève' <-> 'mañana' <-> 'æøå'", false},
    // Operators and syntax of both engines are words or nothing.
    {"a AND b OR NOT c", QueryForm::AllWords, R"("a" AND "and" AND "b" AND "or" AND "not" AND "c")",
     "'a' & 'and' & 'b' & 'or' & 'not' & 'c'", false},
    {"NEAR(x y, 3) prefix* ^start title:secret", QueryForm::AllWords,
     R"("near" AND "x" AND "y" AND "3" AND "prefix" AND "start" AND "title" AND "secret")",
     "'near' & 'x' & 'y' & '3' & 'prefix' & 'start' & 'title' & 'secret'", false},
    {R"("quoted" phrase" with ""quotes)", QueryForm::ExactPhrase, R"("quoted phrase with quotes")",
     "'quoted' <-> 'phrase' <-> 'with' <-> 'quotes'", false},
    {"it's a' | 'b' & !c <-> d:*", QueryForm::AllWords, R"("it" AND "s" AND "a" AND "b" AND "c" AND "d")",
     "'it' & 's' & 'a' & 'b' & 'c' & 'd'", false},
    {"O'Brien\\x", QueryForm::ExactPhrase, R"("o brien x")", "'o' <-> 'brien' <-> 'x'", false},
    // Compatibility forms fold: ligature, fraction, full-width letters, combining accents.
    {"ﬁnal ½ ＡＢＣ e\u0301te\u0301", QueryForm::AllWords, R"("final" AND "1" AND "2" AND "abc" AND "été")",
     "'final' & '1' & '2' & 'abc' & 'été'", false},
    {"3.5 kg", QueryForm::ExactPhrase, R"("3 5 kg")", "'3' <-> '5' <-> 'kg'", false},
    // Nothing to search for.
    {"", QueryForm::AllWords, "", "", true},
    {"  !!! ... ?! -- \"\" '' * () ", QueryForm::AllWords, "", "", true},
    {"«»„“ – — …", QueryForm::ExactPhrase, "", "", true},
};

class QueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(QueryTest, BuildsBothEnginesExpressions) {
  const QueryCase& c = GetParam();
  const fulltext::Query q = fulltext::buildQuery(QString::fromUtf8(c.input), c.form);
  EXPECT_EQ(q.fts5.toStdString(), c.fts5);
  EXPECT_EQ(q.tsquery.toStdString(), c.tsquery);
  EXPECT_EQ(q.onlyIgnoredWords(), c.onlyIgnored);
}

// No name generator is passed, as inputs full of punctuation make poor test names; GoogleTest
// numbers the rows, and PrintTo shows the input.
INSTANTIATE_TEST_SUITE_P(Texts, QueryTest, ::testing::ValuesIn(kQueries));

TEST(Tokens, IndexTextKeepsDiacriticsAndFoldsCase) {
  EXPECT_EQ(fulltext::indexText(u"Før FOR, sõda/SADA; ÉTÉ été Ete."), QStringLiteral("før for sõda sada été été ete"));
  // Letters outside the Basic Multilingual Plane stay one word.
  EXPECT_EQ(fulltext::tokens(QString::fromUcs4(U"x\U00010400y z")), (QStringList{QString::fromUcs4(U"x\U00010428y"), "z"}));
}

TEST(Tokens, OverlongWordsAreIgnoredOnBothSides) {
  const QString overlong(fulltext::maxTokenLength + 1, QLatin1Char('x'));
  const QString longest(fulltext::maxTokenLength, QLatin1Char('y'));
  // The word one character over the limit vanishes whole and is not shortened, while the one
  // exactly at the limit stays.
  EXPECT_EQ(fulltext::indexText(overlong + u' ' + longest), longest);
  // The query has to drop the same words as the index; otherwise it would require a word that no
  // index text can hold, and the search would find nothing.
  EXPECT_TRUE(fulltext::buildQuery(overlong, QueryForm::AllWords).onlyIgnoredWords());
}

QString repeated(QStringView part, int times) {
  QString s;
  s.reserve(part.size() * times);
  for (int i = 0; i < times; ++i) s += part;
  return s;
}

// The reference result, normalised in one go. The second pass is needed because case folding can
// undo normal form: U+0345, for instance, is a combining mark that folds to the letter iota.
QString wholeNormalised(const QString& text) {
  return text.normalized(QString::NormalizationForm_KC).toCaseFolded().normalized(QString::NormalizationForm_KC);
}

// The text is normalised a stretch at a time; the words are those of the whole text
// normalised at once, also where marks, jamo, ligatures and sound marks meet the cuts.
TEST(Tokens, NormalisedInStretchesAsTheWhole) {
  // Characters that act on their neighbours or change length: combining marks, jamo that join into
  // syllables, kana with sound marks, ligatures that expand. Even "<" is no certain place to cut,
  // as U+0338 after it composes with it into a single sign.
  const char32_t alphabet[] = {U'a', U'B', U' ', U'.', U'<', U'\u0338', U'\u0301', U'\u0308', U'\u0323', U'\u0344',
                               U'\u0345', U'\uFB01', U'\uFB03', U'\u00BD', U'\u1100', U'\u1161', U'\u11A8', U'\uAC00',
                               U'\uFF76', U'\uFF9E', U'\u304B', U'\u3099', U'\u00DF', U'\u0130', U'\u03A3', U'\u1F80',
                               U'\uFF21', U'\u2460', U'\U0001D400', U'\U00010400', U'\u0F73', U'\u00E9', U'\u0627', U'\u0653'};
  // The seed is fixed and the C++ standard defines this generator's output, so a round that fails
  // will fail again under the same number.
  std::mt19937 random(14);
  for (int round = 0; round < 300; ++round) {
    std::u32string s;
    const int length = 300 + static_cast<int>(random() % 1500);
    for (int i = 0; i < length; ++i) s += alphabet[random() % std::size(alphabet)];
    const QString text = QString::fromUcs4(s.data(), static_cast<qsizetype>(s.size()));
    // Both sides pass through indexText, so they are split into words by the same rules and a
    // difference points to the normalising.
    ASSERT_EQ(fulltext::indexText(text), fulltext::indexText(wholeNormalised(text))) << "round " << round;
  }
  // Runs of marks longer than any word, with and without a word running into them.
  const QString marks = repeated(u"\u0301\u0344", 2000);
  // U+0344 decomposes into two marks, so the 4,000 characters of marks grow to 6,000. The texts
  // set this run between spaces, after a full stop and inside a word; the last uses vowel jamo
  // with no leading consonant to join.
  const QString texts[] = {QStringLiteral("vorher ") + marks + QStringLiteral(" nachher"), QStringLiteral("vorher.") + marks + QStringLiteral("nachher"),
                           QStringLiteral("vorher wort") + marks + QStringLiteral("nachher weiter"),
                           QStringLiteral("ab ") + repeated(u"\u1161\u0301", 1500) + QStringLiteral(" cd")};
  for (const QString& text : texts)
    EXPECT_EQ(fulltext::indexText(text), fulltext::indexText(wholeNormalised(text))) << text.left(20).toStdString();
}

// 400,000 ligatures: as one overlong word, and as 100,000 words of three.
TEST(Tokens, CompatibilityCharactersInBulk) {
  // Each ligature becomes two letters, so this is one word of 800,000 letters, far over
  // maxTokenLength, and nothing remains.
  EXPECT_EQ(fulltext::indexText(QString(400000, QChar(0xFB01))), QString());
  const QStringList words = fulltext::tokens(repeated(u"\uFB01\uFB01\uFB01 ", 100000));
  // Stops here on a wrong count, since front() and back() need a list that is not empty.
  ASSERT_EQ(words.size(), 100000);
  EXPECT_EQ(words.front(), QStringLiteral("fififi"));
  EXPECT_EQ(words.back(), QStringLiteral("fififi"));
  EXPECT_TRUE(fulltext::buildQuery(QString(400000, QChar(0xFB01)), QueryForm::AllWords).onlyIgnoredWords());
}

TEST(Query, MoreWordsThanTheCapAreRefused) {
  // Exactly at the cap, which is still allowed. Repeats count: the same word 64 times makes 64
  // words, and the single "mehr" added below is one too many.
  const QString longest = repeated(u"wort ", static_cast<int>(fulltext::maxQueryWords));
  for (QueryForm form : {QueryForm::AllWords, QueryForm::ExactPhrase}) {
    EXPECT_EQ(fulltext::buildQuery(longest, form).words.size(), fulltext::maxQueryWords);
    const QString tooMany[] = {longest + QStringLiteral("mehr"), repeated(u"wort ", 20000), repeated(u"\uFB01 ", 200000)};
    for (const QString& text : tooMany) {
      // Caught by hand because the error's number and description are checked as well as the fact
      // that it is thrown.
      try {
        fulltext::buildQuery(text, form);
        ADD_FAILURE() << "no error for " << text.size() << " characters";
      } catch (const com::Error& e) {
        EXPECT_EQ(e.number(), fulltext::errQueryTooComplex);
        EXPECT_TRUE(e.description().contains(QStringLiteral("at most 64 words"))) << e.description().toStdString();
      }
    }
  }
}

}  // namespace
