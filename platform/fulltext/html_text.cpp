// HTML files through libxml2's HTML parser, read as a stream of events (no tree is built,
// so memory stays bounded by the text cap): the text of the body, without scripts and styles.
#include "platform/fulltext/formats.h"
#include "platform/fulltext/text_decoding.h"

#include <libxml/HTMLparser.h>
#include <libxml/parser.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <mutex>

namespace fulltext::detail {
namespace {

struct HtmlReader {
  TextCollector* out = nullptr;
  htmlParserCtxtPtr context = nullptr;
  int bodyDepth = 0;     // > 0 inside body
  int skipDepth = 0;     // > 0 inside script or style
  bool lastWasSpace = true;
};

bool is(const xmlChar* name, const char* what) {
  return name && std::strcmp(reinterpret_cast<const char*>(name), what) == 0;
}

bool isSkipped(const xmlChar* name) { return is(name, "script") || is(name, "style"); }

// Elements that begin a new line in a browser: words on either side are separate words.
bool isBlock(const xmlChar* name) {
  static const char* const blocks[] = {
      "p", "div", "br", "li", "ul", "ol", "dl", "dt", "dd", "td", "th", "tr", "table",
      "caption", "h1", "h2", "h3", "h4", "h5", "h6", "blockquote", "pre", "hr", "address",
      "section", "article", "header", "footer", "nav", "aside", "main", "figure",
      "figcaption", "form", "fieldset", "legend", "option", "body", "center"};
  for (const char* b : blocks)
    if (is(name, b)) return true;
  return false;
}

HtmlReader& reader(void* user) { return *static_cast<HtmlReader*>(user); }

void endBlock(HtmlReader& r) {
  r.out->endBlock();
  r.lastWasSpace = true;
}

void onStart(void* user, const xmlChar* name, const xmlChar**) {
  HtmlReader& r = reader(user);
  if (is(name, "body")) ++r.bodyDepth;
  if (isSkipped(name)) ++r.skipDepth;
  if (r.bodyDepth > 0 && isBlock(name)) endBlock(r);
}

void onEnd(void* user, const xmlChar* name) {
  HtmlReader& r = reader(user);
  if (isSkipped(name) && r.skipDepth > 0) --r.skipDepth;
  if (r.bodyDepth > 0 && isBlock(name)) endBlock(r);
  if (is(name, "body") && r.bodyDepth > 0) --r.bodyDepth;
}

// Runs of white space become one space, as a browser shows them.
void onText(void* user, const xmlChar* chars, int length) {
  HtmlReader& r = reader(user);
  if (r.bodyDepth == 0 || r.skipDepth > 0 || r.out->full()) return;
  const QString text = QString::fromUtf8(reinterpret_cast<const char*>(chars), length);
  QString collapsed;
  collapsed.reserve(text.size());
  for (const QChar c : text) {
    const bool space = c.isSpace();
    if (space && r.lastWasSpace) continue;
    collapsed.append(space ? QChar(u' ') : c);
    r.lastWasSpace = space;
  }
  r.out->append(collapsed);
  if (r.out->full()) xmlStopParser(r.context);
}

// The name of the start tag whose "<" is at `at`, lower case; empty when none begins there.
QByteArray startTagName(const QByteArray& html, qsizetype at) {
  qsizetype end = at + 1;
  while (end < html.size() && std::isalnum(static_cast<unsigned char>(html.at(end)))) ++end;
  if (end == at + 1 || !std::isalpha(static_cast<unsigned char>(html.at(at + 1)))) return {};
  return html.mid(at + 1, end - at - 1).toLower();
}

constexpr int kMaxOpenElements = 256;

// Hands the text to the parser with at most kMaxOpenElements elements open. libxml2 looks
// through all its open elements for each end tag, so elements left open followed by end tags
// that match none take time in the square of their number. Past the limit each further start
// tag is left out (a block becomes <br>, so that words stay apart); scripts and styles are
// kept, so that their text stays out. The parser's depth is read only when the start tags
// handed over since the last reading could have reached the limit.
void feedBounded(htmlParserCtxtPtr context, const QByteArray& html, TextCollector& out) {
  const auto feed = [&](qsizetype from, qsizetype to) {
    constexpr qsizetype chunk = 64 * 1024;
    for (qsizetype at = from; at < to && !out.full(); at += chunk)
      htmlParseChunk(context, html.constData() + at, static_cast<int>(std::min(chunk, to - at)), 0);
  };
  qsizetype from = 0;  // the first byte not handed over yet
  int room = kMaxOpenElements;
  for (qsizetype lt = html.indexOf('<'); lt >= 0 && !out.full(); lt = html.indexOf('<', lt + 1)) {
    const QByteArray name = startTagName(html, lt);
    if (name.isEmpty() || --room > 0) continue;
    feed(from, lt);
    from = lt;
    room = kMaxOpenElements - context->nameNr;
    if (room > 0 || isSkipped(reinterpret_cast<const xmlChar*>(name.constData()))) continue;
    const qsizetype gt = html.indexOf('>', lt);
    from = gt < 0 ? html.size() : gt + 1;
    if (isBlock(reinterpret_cast<const xmlChar*>(name.constData()))) htmlParseChunk(context, "<br>", 4, 0);
  }
  feed(from, html.size());
}

struct ContextDeleter {
  void operator()(htmlParserCtxtPtr c) const { htmlFreeParserCtxt(c); }
};

}  // namespace

// libxml2 must be set up once before threads parse at the same time.
void prepareHtmlReader() {
  static std::once_flag once;
  std::call_once(once, xmlInitParser);
}

void extractHtml(const QByteArray& bytes, TextCollector& out) {
  prepareHtmlReader();
  // Decoded by the rule for text files and handed over as UTF-8; a charset named inside the
  // file is ignored, as the file's bytes have already been read.
  const QByteArray utf8 = decodeTextFile(bytes).toUtf8();

  htmlSAXHandler sax;
  std::memset(&sax, 0, sizeof sax);
  sax.startElement = onStart;
  sax.endElement = onEnd;
  sax.characters = onText;
  // The parser calls white space between elements "ignorable"; between inline elements it
  // still separates words.
  sax.ignorableWhitespace = onText;

  HtmlReader r;
  r.out = &out;
  std::unique_ptr<htmlParserCtxt, ContextDeleter> context(
      htmlCreatePushParserCtxt(&sax, &r, nullptr, 0, nullptr, XML_CHAR_ENCODING_UTF8));
  if (!context) {
    out.problem(Extraction::Reason::Damaged, QStringLiteral("the HTML parser could not start"));
    return;
  }
  r.context = context.get();
  htmlCtxtUseOptions(context.get(), HTML_PARSE_RECOVER | HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING |
                                        HTML_PARSE_NONET | HTML_PARSE_IGNORE_ENC);
  feedBounded(context.get(), utf8, out);
  if (!out.full()) htmlParseChunk(context.get(), nullptr, 0, 1);
}

}  // namespace fulltext::detail
