// Search texts to index words and to FTS5 and tsquery expressions: what the user types is
// never syntax, and a text with nothing to look for says so.
#include "platform/fulltext/query.h"
#include "platform/fulltext/tokens.h"

#include <gtest/gtest.h>

namespace {

using fulltext::QueryForm;

struct QueryCase {
  const char* input;
  QueryForm form;
  const char* fts5;
  const char* tsquery;
  bool onlyIgnored;
};

void PrintTo(const QueryCase& c, std::ostream* os) { *os << c.input; }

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

INSTANTIATE_TEST_SUITE_P(Texts, QueryTest, ::testing::ValuesIn(kQueries));

TEST(Tokens, IndexTextKeepsDiacriticsAndFoldsCase) {
  EXPECT_EQ(fulltext::indexText(u"Før FOR, sõda/SADA; ÉTÉ été Ete."), QStringLiteral("før for sõda sada été été ete"));
  // Letters outside the Basic Multilingual Plane stay one word.
  EXPECT_EQ(fulltext::tokens(QString::fromUcs4(U"x\U00010400y z")), (QStringList{QString::fromUcs4(U"x\U00010428y"), "z"}));
}

TEST(Tokens, OverlongWordsAreIgnoredOnBothSides) {
  const QString overlong(fulltext::maxTokenLength + 1, QLatin1Char('x'));
  const QString longest(fulltext::maxTokenLength, QLatin1Char('y'));
  EXPECT_EQ(fulltext::indexText(overlong + u' ' + longest), longest);
  EXPECT_TRUE(fulltext::buildQuery(overlong, QueryForm::AllWords).onlyIgnoredWords());
}

}  // namespace
