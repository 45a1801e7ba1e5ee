// The HTML writer: void elements without an end tag, boolean attributes without a value.
#include "platform/html/serialise.h"

#include <libxml/HTMLtree.h>
#include <libxml/tree.h>

#include <QSet>

namespace html {
namespace {

// A null pointer gives a null QString, so a node without content adds nothing to the output;
// libxml2 keeps its strings as UTF-8.
QString text(const xmlChar* s) { return s ? QString::fromUtf8(reinterpret_cast<const char*>(s)) : QString(); }

// Built once, on the first call, and shared afterwards. The names are lower case, so a lookup has
// to use a lower-cased tag, as writeNode does.
const QSet<QString>& voidElements() {
  static const QSet<QString> s{QStringLiteral("area"), QStringLiteral("base"),   QStringLiteral("br"),
                               QStringLiteral("col"),  QStringLiteral("embed"),  QStringLiteral("hr"),
                               QStringLiteral("img"),  QStringLiteral("input"),  QStringLiteral("link"),
                               QStringLiteral("meta"), QStringLiteral("param"),  QStringLiteral("source"),
                               QStringLiteral("track"), QStringLiteral("wbr"),   QStringLiteral("basefont"),
                               QStringLiteral("frame"), QStringLiteral("keygen")};
  return s;
}

// Elements whose content the parser took as it stands.
bool isRawText(const QString& tag) {
  return tag == QLatin1String("script") || tag == QLatin1String("style") || tag == QLatin1String("xmp") ||
         tag == QLatin1String("iframe") || tag == QLatin1String("noembed") || tag == QLatin1String("noframes");
}

// Works in one pass over the characters, so the "&" of a replacement is never escaped again: "R&D
// <1>" becomes "R&amp;D &lt;1&gt;". A double quote is replaced only in an attribute, where it
// would end the value; in text it falls through and is copied.
void escape(const QString& s, QString& out, bool attribute) {
  for (QChar c : s) {
    switch (c.unicode()) {
      case '&': out += QLatin1String("&amp;"); break;
      case '<': out += QLatin1String("&lt;"); break;
      case '>': out += QLatin1String("&gt;"); break;
      case '"':
        if (attribute) {
          out += QLatin1String("&quot;");
          break;
        }
        [[fallthrough]];
      default: out += c;
    }
  }
}

QString valueOf(const xmlAttr* a) {
  // The string returned here belongs to the caller, so it is copied into a QString before it is
  // freed. The last argument asks for entity references to be replaced by their text.
  xmlChar* v = xmlNodeListGetString(a->doc, a->children, 1);
  const QString s = text(v);
  xmlFree(v);
  return s;
}

void writeChildren(const xmlNode* n, QString& out, bool raw) {
  for (const xmlNode* c = n->children; c; c = c->next) {
    // raw covers only text directly below the element. Other children go back to writeNode, which
    // decides afresh from their own tag.
    if (raw && (c->type == XML_TEXT_NODE || c->type == XML_CDATA_SECTION_NODE))
      out += text(c->content);
    else
      writeNode(c, out);
  }
}

}  // namespace

// Appends to out and never clears it, so a whole subtree collects in one string through the
// recursion with writeChildren.
void writeNode(const xmlNode* n, QString& out) {
  switch (n->type) {
    case XML_TEXT_NODE:
    case XML_CDATA_SECTION_NODE: escape(text(n->content), out, false); return;
    case XML_COMMENT_NODE: out += QLatin1String("<!--") + text(n->content) + QLatin1String("-->"); return;
    case XML_ELEMENT_NODE: break;
    // Other node types write nothing, and their children are not visited either.
    default: return;
  }
  const QString tag = text(n->name).toLower();
  out += u'<' + tag;
  for (const xmlAttr* a = n->properties; a; a = a->next) {
    out += u' ' + text(a->name);
    // Without child nodes there is no value to read, so the bare name already written is the whole
    // attribute.
    if (!a->children) continue;
    const QString value = valueOf(a);
    // The parser gives a bare boolean attribute its own name as value; it is written bare again.
    if (htmlIsBooleanAttr(a->name) && value.compare(text(a->name), Qt::CaseInsensitive) == 0) continue;
    out += QLatin1String("=\"");
    escape(value, out, true);
    out += u'"';
  }
  out += u'>';
  // Leaves before both the children and the end tag, so a BR node ends as "<br>".
  if (voidElements().contains(tag)) return;
  writeChildren(n, out, isRawText(tag));
  out += QLatin1String("</") + tag + u'>';
}

}  // namespace html
