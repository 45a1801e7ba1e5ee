// Escaping and the allow-list sanitiser over libxml2's HTML parser.
#include "Source/Web/host/html.h"

#include <iterator>
#include <utility>

#include <libxml/HTMLparser.h>
#include <libxml/tree.h>

#include <QSet>
#include <cstring>

namespace web {
namespace {

// Looked up with tag names already in lower case. The set is built on first use and only read
// after that, so the server's threads can share it.
const QSet<QString>& allowedElements() {
  static const QSet<QString> set = {
      "a", "abbr", "b", "big", "blockquote", "br", "caption", "center", "cite", "code", "col",
      "colgroup", "dd", "del", "div", "dl", "dt", "em", "font", "h1", "h2", "h3", "h4", "h5",
      "h6", "hr", "i", "img", "ins", "kbd", "li", "ol", "p", "pre", "q", "s", "small", "span",
      "strike", "strong", "sub", "sup", "table", "tbody", "td", "tfoot", "th", "thead", "tr",
      "tt", "u", "ul"};
  return set;
}

// Elements dropped with everything in them; any other element not allowed is left out while
// its content stays.
const QSet<QString>& droppedElements() {
  static const QSet<QString> set = {
      "script", "style", "iframe", "frame", "frameset", "object", "embed", "applet", "noscript",
      "template", "svg", "math", "link", "meta", "base", "form", "input", "button", "select",
      "textarea", "title", "head"};
  return set;
}

// One list for every element. href, src and style pass a second check of their value in
// writeAttributes.
const QSet<QString>& allowedAttributes() {
  static const QSet<QString> set = {
      "align", "alt", "bgcolor", "border", "cellpadding", "cellspacing", "class", "color",
      "cols", "colspan", "dir", "face", "height", "href", "hspace", "lang", "nowrap", "rowspan",
      "rows", "size", "span", "src", "start", "style", "title", "type", "valign", "vspace", "width"};
  return set;
}

// Elements written without an end tag; writeElement returns before it looks at their children.
const QSet<QString>& voidElements() {
  static const QSet<QString> set = {"br", "hr", "img", "col"};
  return set;
}

// Tests a cleaned copy only; the caller writes the value as it came. "Java\tScript:x" is tested as
// "javascript:x" and refused, while an empty value or one without a colon counts as relative.
bool safeUrl(const QString& value) {
  QString v;
  for (QChar c : value)
    if (c.unicode() > 0x20) v += c.toLower();
  const qsizetype colon = v.indexOf(QLatin1Char(':'));
  if (colon < 0) return true;
  // A colon after a slash, question mark or hash is no scheme's: in "a/b:c" the slash is at 1 and
  // the colon at 3, so the address is relative.
  for (QChar c : QStringLiteral("/?#"))
    if (qsizetype i = v.indexOf(c); i >= 0 && i < colon) return true;
  const QString scheme = v.left(colon);
  return scheme == "http" || scheme == "https" || scheme == "mailto" || scheme == "ftp";
}

// A style that could load or run something is dropped whole.
bool safeStyle(const QString& value) {
  // A plain substring test on a lower-case copy, so harmless styles can go too: "scroll-behavior:
  // smooth" holds "behavior" and is dropped.
  const QString v = value.toLower();
  return !v.contains("expression") && !v.contains("url(") && !v.contains("javascript") &&
         !v.contains("@import") && !v.contains("behavior");
}

QString xmlText(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Declared ahead because writeNode, writeElement and writeChildren call one another down the tree.
void writeNode(xmlNode* node, QString& out);

void writeChildren(xmlNode* node, QString& out) {
  for (xmlNode* c = node->children; c; c = c->next) writeNode(c, out);
}

void writeAttributes(xmlNode* node, QString& out) {
  for (xmlAttr* a = node->properties; a; a = a->next) {
    const QString name = xmlText(a->name).toLower();
    if (!allowedAttributes().contains(name)) continue;
    // libxml2 allocates this string, so it is copied by xmlText and then freed. An attribute
    // without a value, such as nowrap, may give null and is written with an empty value.
    xmlChar* raw = xmlNodeListGetString(node->doc, a->children, 1);
    const QString value = xmlText(raw);
    xmlFree(raw);
    // Only the failing attribute is left out; the element and its other attributes stay.
    if ((name == "href" || name == "src") && !safeUrl(value)) continue;
    if (name == "style" && !safeStyle(value)) continue;
    out += Html::attr(name, value).toString();
  }
}

void writeElement(xmlNode* node, QString& out) {
  const QString tag = xmlText(node->name).toLower();
  // Tested before the allow-list: a script element is not allowed either, and the next branch
  // would write its content to the page.
  if (droppedElements().contains(tag)) return;
  if (!allowedElements().contains(tag)) {
    writeChildren(node, out);
    return;
  }
  out += QLatin1Char('<') + tag;
  writeAttributes(node, out);
  out += QLatin1Char('>');
  if (voidElements().contains(tag)) return;
  writeChildren(node, out);
  out += QStringLiteral("</") + tag + QLatin1Char('>');
}

void writeNode(xmlNode* node, QString& out) {
  switch (node->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE:
      // The parser has already decoded entities, so text that came as "&lt;b&gt;" is "<b>" here
      // and would turn into a real tag if it were not escaped again.
      out += Html::escape(xmlText(node->content));
      break;
    case XML_ELEMENT_NODE:
      writeElement(node, out);
      break;
    default:  // comments, processing instructions, entity nodes: left out
      break;
  }
}

// Searches depth first through the node, its descendants and its following siblings. A null start,
// as from a document without a root, gives null.
xmlNode* findBody(xmlNode* node) {
  for (; node; node = node->next) {
    if (node->type == XML_ELEMENT_NODE && xmlText(node->name).toLower() == "body") return node;
    if (xmlNode* b = findBody(node->children)) return b;
  }
  return nullptr;
}

}  // namespace

bool Html::isSafeUrl(const QString& url) { return safeUrl(url); }

QString Html::escape(const QString& text) {
  QString out;
  out.reserve(text.size() + text.size() / 8);
  for (QChar c : text) {
    switch (c.unicode()) {
      case '&': out += QStringLiteral("&amp;"); break;
      case '<': out += QStringLiteral("&lt;"); break;
      case '>': out += QStringLiteral("&gt;"); break;
      case '"': out += QStringLiteral("&quot;"); break;
      case '\'': out += QStringLiteral("&#39;"); break;
      default: out += c;
    }
  }
  return out;
}

void Html::appendEscaped(QByteArray& out, QStringView text) {
  // What the buffer already holds stays; writing starts behind it.
  const qsizetype start = out.size();
  // Three bytes per UTF-16 unit hold any text without escapes; an escape makes room for itself.
  out.resize(start + text.size() * 3);
  char* p = out.data() + start;
  char* end = out.data() + out.size();
  // Makes sure n bytes are free at p. A resize may move the buffer, so p and end are worked out
  // again from the offset. For "&&" in an empty buffer 6 bytes are set aside, the first escape
  // takes 5, and the second grows the buffer to 6 + 5 + 64 + 1 = 76.
  const auto room = [&](int n) {
    if (end - p >= n) return;
    const qsizetype at = p - out.data();
    out.resize(out.size() + n + 64 + out.size() / 4);
    p = out.data() + at;
    end = out.data() + out.size();
  };
  const auto put = [&](const char* s, int n) {
    room(n);
    std::memcpy(p, s, static_cast<std::size_t>(n));
    p += n;
  };
  const char16_t* u = text.utf16();
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const char16_t c = u[i];
    if (c < 0x80) {
      switch (c) {
        case '&': put("&amp;", 5); break;
        case '<': put("&lt;", 4); break;
        case '>': put("&gt;", 4); break;
        case '"': put("&quot;", 6); break;
        case '\'': put("&#39;", 5); break;
        default:
          // Needed even for one byte, since earlier escapes may have used up the space set aside.
          room(1);
          *p++ = static_cast<char>(c);
      }
    } else if (c < 0x800) {
      // U+00E9 becomes C3 A9.
      const char b[2] = {static_cast<char>(0xC0 | (c >> 6)), static_cast<char>(0x80 | (c & 0x3F))};
      put(b, 2);
    } else if (c >= 0xD800 && c <= 0xDBFF && i + 1 < n && u[i + 1] >= 0xDC00 && u[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + 0xF400 + 0x200 = U+1F600, written as F0 9F 98 80.
      const char32_t cp = 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(u[i + 1]) - 0xDC00);
      // The low surrogate is used up here; read again, it would come out as a U+FFFD of its own.
      ++i;
      const char b[4] = {static_cast<char>(0xF0 | (cp >> 18)), static_cast<char>(0x80 | ((cp >> 12) & 0x3F)),
                         static_cast<char>(0x80 | ((cp >> 6) & 0x3F)), static_cast<char>(0x80 | (cp & 0x3F))};
      put(b, 4);
    } else {
      // A high surrogate at the end of the text lands here too, so a pair split over two calls
      // becomes two U+FFFD.
      const char32_t cp = (c >= 0xD800 && c <= 0xDFFF) ? 0xFFFD : c;
      const char b[3] = {static_cast<char>(0xE0 | (cp >> 12)), static_cast<char>(0x80 | ((cp >> 6) & 0x3F)),
                         static_cast<char>(0x80 | (cp & 0x3F))};
      put(b, 3);
    }
  }
  // Cuts off the space that was set aside and not used.
  out.resize(p - out.data());
}

Html Html::text(const QString& text) {
  Html h;
  appendEscaped(h.s_, text);
  return h;
}

Html Html::trusted(const QString& markup) { return Html(markup.toUtf8()); }

Html Html::trustedPieces(std::vector<QByteArray> pieces) {
  Html h;
  for (QByteArray& p : pieces) {
    // Skipping empty pieces keeps the rule that more_ is used only when s_ holds markup. ownTail_
    // stays false, so text appended later opens a new piece.
    if (p.isEmpty()) continue;
    if (h.s_.isEmpty() && h.more_.empty()) h.s_ = std::move(p);
    else h.more_.push_back(std::move(p));
  }
  return h;
}

// Pieces a, b, c with t between give a t b t c. An empty piece is skipped but its separators are
// not: a, empty, c gives a t t c.
Html Html::trustedJoin(const std::vector<QByteArray>& pieces, const QByteArray& between,
                       std::shared_ptr<const void> owner) {
  Html h;
  h.more_.reserve(2 * pieces.size());
  const auto add = [&h](const QByteArray& p) {
    if (p.isEmpty()) return;
    if (h.s_.isEmpty() && h.more_.empty()) h.s_ = p;
    else h.more_.push_back(p);
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (i > 0) add(between);
    add(pieces[i]);
  }
  if (owner) h.owners_.push_back(std::move(owner));
  return h;
}

void Html::appendShared(const Html& other) {
  const auto share = [this](const QByteArray& piece) {
    if (piece.isEmpty()) return;
    if (s_.isEmpty() && more_.empty()) {
      s_ = piece;
    } else {
      more_.push_back(piece);
      // The last piece is now shared, so tail() must open a new one for the next text.
      ownTail_ = false;
    }
  };
  // Markup that is in pieces already keeps them (a kept part with a session's token between
  // its pieces): none is copied.
  if (!other.more_.empty()) {
    share(other.s_);
    for (const QByteArray& piece : other.more_) share(piece);
    // The owners go along with the pieces; without them a view could outlive its bytes.
    owners_.insert(owners_.end(), other.owners_.begin(), other.owners_.end());
    return;
  }
  // Below 4096 bytes the markup is copied: into s_ while that is small and the only piece, else
  // into the tail.
  if (other.s_.size() >= kShared) {
    share(other.s_);
    owners_.insert(owners_.end(), other.owners_.begin(), other.owners_.end());
  } else {
    (more_.empty() && s_.size() < kShared ? s_ : tail()) += other.s_;
  }
}

void Html::appendShared(Html&& other) {
  if (s_.isEmpty() && more_.empty()) {
    *this = std::move(other);
    return;
  }
  if (other.more_.empty()) {
    appendShared(std::as_const(other));
    return;
  }
  // Read before the pieces are moved away. An empty last piece is not taken over, and the one
  // before it may be shared, so the tail then does not count as written here.
  const bool ownTail = other.ownTail_ && !other.more_.back().isEmpty();
  more_.reserve(more_.size() + other.more_.size() + 1);
  if (!other.s_.isEmpty()) more_.push_back(std::move(other.s_));
  for (QByteArray& piece : other.more_)
    if (!piece.isEmpty()) more_.push_back(std::move(piece));
  if (owners_.empty()) owners_ = std::move(other.owners_);
  else owners_.insert(owners_.end(), std::make_move_iterator(other.owners_.begin()), std::make_move_iterator(other.owners_.end()));
  ownTail_ = ownTail;
  other.clear();
}

// The reference holds only until more_ changes again.
QByteArray& Html::tail() {
  if (more_.empty() || !ownTail_) {
    more_.emplace_back();
    ownTail_ = true;
  }
  return more_.back();
}

QByteArray Html::joined() const {
  QByteArray out;
  out.reserve(size());
  out += s_;
  for (const QByteArray& p : more_) out += p;
  return out;
}

void Html::appendPieces(std::vector<QByteArray>& out, Owners& owners) const& {
  // Added even when empty, so that the number of pieces agrees with pieceCount().
  out.push_back(s_);
  out.insert(out.end(), more_.begin(), more_.end());
  owners.insert(owners.end(), owners_.begin(), owners_.end());
}

void Html::appendPieces(std::vector<QByteArray>& out, Owners& owners) && {
  out.push_back(std::move(s_));
  out.insert(out.end(), std::make_move_iterator(more_.begin()), std::make_move_iterator(more_.end()));
  owners.insert(owners.end(), std::make_move_iterator(owners_.begin()), std::make_move_iterator(owners_.end()));
  // Moved-from members have no promised content, so this Html is set back to empty.
  clear();
}

// Only the value is escaped; the name goes in as it is and must be a valid attribute name. The 4
// extra bytes are the space, the equals sign and two quotes.
Html Html::attr(const QString& name, const QString& value) {
  QByteArray out;
  out.reserve(name.size() + value.size() + 4);
  out += ' ';
  out += name.toUtf8();
  out += "=\"";
  appendEscaped(out, value);
  out += '"';
  return Html(std::move(out));
}

Html Html::sanitized(const QString& html) {
  if (html.isEmpty()) return {};
  // Wrapped as a whole document, so that the fragment's nodes end up under a body that findBody
  // can find.
  const QByteArray bytes = QByteArrayLiteral("<!DOCTYPE html><html><head></head><body>") + html.toUtf8() +
                           QByteArrayLiteral("</body></html>");
  htmlDocPtr doc = htmlReadMemory(bytes.constData(), int(bytes.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
  // When the parser gives no document, the input is shown as escaped text, not passed on as
  // markup.
  if (!doc) return text(html);
  QString out;
  if (xmlNode* body = findBody(xmlDocGetRootElement(doc))) writeChildren(body, out);
  // Frees every node as well, so it comes after the writing; `out` holds copies.
  xmlFreeDoc(doc);
  return Html(out.toUtf8());
}

}  // namespace web
