// The in-memory HTML document: what it reads, the properties it writes as attributes, and that
// values set on it never come out as markup.
#include <gtest/gtest.h>

#include "platform/com/error.h"
#include "platform/html/document.h"
#include "platform/html/entities.h"

namespace {

// Searches depth first, starting with n itself, and returns the first match in document order. The
// comparison is exact, so callers pass element names in upper case, as nodeName() gives them. With
// no match the result is an empty node, which tests as false.
html::Node first(html::Node n, const QString& name) {
  if (n.nodeName() == name) return n;
  for (const html::Node& c : n.childNodes())
    if (html::Node f = first(c, name)) return f;
  return {};
}

TEST(HtmlDocument, ReadsDesignerMarkupAndWritesTheBodyBack) {
  // The input mixes upper-case tags, unquoted values, a bare attribute and a script containing
  // "<", so one round trip covers several rules of the writer.
  auto doc = html::Document::load(QStringLiteral(
      "<HTML><BODY><P id=p1 class=\"a b\">Text &amp; more<INPUT id=f1 disabled><BR>"
      "<SCRIPT>if (a < b) x();</SCRIPT></P></BODY></HTML>"));
  html::Node body = doc->body();
  ASSERT_TRUE(body);
  EXPECT_EQ(body.nodeName(), QStringLiteral("BODY"));
  html::Node input = first(body, QStringLiteral("INPUT"));
  // The attribute was written as "id" and is asked for as "ID": lookup by name must ignore case.
  EXPECT_EQ(input.getAttribute(QStringLiteral("ID")), QStringLiteral("f1"));
  EXPECT_TRUE(input.flag(QStringLiteral("disabled")));
  EXPECT_EQ(input.parentNode().nodeName(), QStringLiteral("P"));
  // Text between elements is a node of its own, so the neighbour before the input is "Text & more"
  // and not an element.
  EXPECT_EQ(input.previousSibling().nodeName(), QStringLiteral("#text"));
  // Tags come back in lower case and values in quotes, while disabled stays bare. The "&" in the
  // text is escaped, but the "<" inside the script is not, since escaping there would change the
  // script.
  EXPECT_EQ(body.outerHtml().toStdString(), QStringLiteral("<body><p id=\"p1\" class=\"a b\">Text &amp; more<input id=\"f1\" disabled><br>"
                                             "<script>if (a < b) x();</script></p></body>").toStdString());
}

TEST(HtmlDocument, PropertiesBecomeAttributesAndValuesStayText) {
  auto doc = html::Document::load(QStringLiteral(
      "<body><input id=t style=\"color: red; DISPLAY: block\"><textarea id=a>old</textarea>"
      "<select id=s><option selected>A</option><option>B</option></select></body>"));
  html::Node body = doc->body();
  html::Node t = first(body, QStringLiteral("INPUT"));
  // The value starts with a quote and a bracket that would close the attribute and the tag if
  // written unescaped; the expected markup below shows them as &quot; and &gt;.
  t.setValue(QStringLiteral("\"><script>alert(1)</script>"));
  // The existing declaration is spelled "DISPLAY". It must be replaced, not joined by a second
  // one, and the colour before it must survive.
  t.setStyleDisplay(QStringLiteral("none"));
  t.setFlag(QStringLiteral("disabled"), true);
  EXPECT_EQ(t.styleDisplay(), QStringLiteral("none"));
  html::Node a = first(body, QStringLiteral("TEXTAREA"));
  // For a textarea the value is its text content, so this replaces "old" and adds no value
  // attribute.
  a.setValue(QStringLiteral("</textarea><b>x</b>"));
  a.setFlag(QStringLiteral("readonly"), true);
  html::Node s = first(body, QStringLiteral("SELECT"));
  // Indexes count from zero, so 1 picks B; the selected attribute has to leave A as well as appear
  // on B.
  s.setSelectedIndex(1);
  EXPECT_EQ(s.selectedIndex(), 1);
  // The new element becomes the sibling directly before t and is returned, so it can be filled in
  // afterwards. The later comparison with previousSibling() relies on two handles to one element
  // being equal.
  html::Node link = t.insertElementBefore(QStringLiteral("a"));
  // The backslash must come out unchanged: an href is escaped as markup but not rewritten as a
  // URL.
  link.setAttribute(QStringLiteral("href"), QStringLiteral("x\\y.pdf"));
  link.setTextContent(QStringLiteral("R&D <1>.pdf"));
  EXPECT_EQ(t.previousSibling(), link);
  // Attributes keep the order in which they were added: id and style come from the source, then
  // value and disabled from the calls above.
  EXPECT_EQ(body.outerHtml(),
            QStringLiteral("<body><a href=\"x\\y.pdf\">R&amp;D &lt;1&gt;.pdf</a>"
                           "<input id=\"t\" style=\"color: red; display:none\" "
                           "value=\"&quot;&gt;&lt;script&gt;alert(1)&lt;/script&gt;\" disabled>"
                           "<textarea id=\"a\" readonly>&lt;/textarea&gt;&lt;b&gt;x&lt;/b&gt;</textarea>"
                           "<select id=\"s\"><option>A</option><option selected>B</option></select></body>"));
}

TEST(HtmlDocument, TextThatIsNotWellFormedIsMendedAsABrowserDoes) {
  // There is no html or body tag, and p and b are never closed, yet a body holding the input must
  // result.
  auto doc = html::Document::load(QStringLiteral("<p><b>open <input id=x type=text"));
  ASSERT_TRUE(doc->body());
  EXPECT_TRUE(first(doc->body(), QStringLiteral("INPUT")));
  // A null string also has to give a document with a body, so callers can use body() without a
  // special case for empty text.
  EXPECT_EQ(html::Document::load(QString())->body().outerHtml(), QStringLiteral("<body></body>"));
}

// What a browser writes into attribute values and text comes back as its characters; what is
// no complete reference stays as it stands.
TEST(HtmlEntities, NamedAndNumericReferencesAreRead) {
  // The expected text is UTF-16, so U+1F600 takes two units there. "&amp;lt;" must give "&lt;",
  // which shows that decoding runs once and does not read its own result again. Zero, a surrogate
  // (xD800) and 1114112, one past the last code point 0x10FFFF, stay as written, and so do a name
  // in the wrong case and one without its semicolon.
  const struct {
    const char* in;
    const char16_t* out;
  } cases[] = {
      {"a&nbsp;b", u"a\u00a0b"},          {"&lt;b&gt; &amp; &quot;x&quot; &#39;", u"<b> & \"x\" '"},
      {"caf&eacute; &#233; &#xE9;", u"caf\u00e9 \u00e9 \u00e9"}, {"&amp;lt;", u"&lt;"},
      {"&euro;&#x1F600;", u"\u20ac\U0001F600"}, {"AT&T; &", u"AT&T; &"},
      {"&#0; &#xD800; &#1114112; &#; &unknown;", u"&#0; &#xD800; &#1114112; &#; &unknown;"},
      {"&NBSP; &nbsp", u"&NBSP; &nbsp"},
  };
  // The input is added to the message because one loop runs every case and the failing one could
  // not be told otherwise.
  for (const auto& c : cases) EXPECT_EQ(html::decodeEntities(QString::fromUtf8(c.in)), QString::fromUtf16(c.out)) << c.in;
}

}  // namespace
