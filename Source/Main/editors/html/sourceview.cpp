/*
 * Turns the body of an HTML document into coloured RTF source and checks edited source for tags
 * that do not match. sourceRtfOfBody parses the HTML, sourceRtf wraps the whole in an RTF group
 * with its colour table, and nodeRtf walks the tree and writes each piece as a group of one
 * colour. Text and attributes have to pass escape before they enter such a group, since a raw
 * brace or backslash would be read as RTF. wellFormedProblem stands apart: it scans characters,
 * builds no tree, and shares only the list of void elements with the writer.
 */
#include "Source/Main/editors/html/sourceview.h"

#include <QRegularExpression>
#include <QStringList>
#include <vector>

#include "platform/html/document.h"

namespace editors::source {

namespace {

// The values are positions in colorTable, counted from 0: black, blue, red, grey and purple. A
// changed order there recolours the source.
enum Colour { kText = 0, kTag = 1, kScript = 3, kComment = 4, kAttributes = 5 };

// Elements without an end tag.
bool isVoid(const QString& upperName) {
  static const QStringList names = {QStringLiteral("BR"),    QStringLiteral("HR"),   QStringLiteral("INPUT"),
                                    QStringLiteral("IMG"),   QStringLiteral("META"), QStringLiteral("LINK"),
                                    QStringLiteral("AREA"),  QStringLiteral("BASE"), QStringLiteral("COL"),
                                    QStringLiteral("PARAM"), QStringLiteral("WBR"),  QStringLiteral("EMBED")};
  return names.contains(upperName);
}

// Elements whose end tag HTML lets the writer leave out.
bool mayStayOpen(const QString& upperName) {
  static const QStringList names = {QStringLiteral("P"),  QStringLiteral("LI"),     QStringLiteral("TD"),
                                    QStringLiteral("TH"), QStringLiteral("TR"),     QStringLiteral("OPTION"),
                                    QStringLiteral("DT"), QStringLiteral("DD"),     QStringLiteral("THEAD"),
                                    QStringLiteral("TBODY"), QStringLiteral("TFOOT"), QStringLiteral("COLGROUP")};
  return names.contains(upperName);
}

// A run of one colour. The space after the colour word is its delimiter and does not show, so
// an indentation of n spaces shows n - 1; without indentation a space is added as the delimiter.
QString run(int colour, const QString& content) {
  QString r = QStringLiteral("{\\f0\\cf") + QString::number(colour);
  if (!content.startsWith(u' ')) r += u' ';
  return r + content + u'}';
}

QString par() { return QStringLiteral("\\par\n"); }

}  // namespace

QString colorTable() {
  return QStringLiteral("{\\colortbl\\red0\\green0\\blue0;\\red0\\green0\\blue255;\\red0\\green255\\blue0;"
                        "\\red255\\green0\\blue0;\\red192\\green192\\blue192;\\red128\\green0\\blue128;}");
}

QString indent(int n) { return QString(std::max(0, n), u' '); }

QString escape(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (int i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c == u'\\' || c == u'{' || c == u'}') {
      out += u'\\';
      out += c;
    } else if (c == u'\r') {
      if (i + 1 < text.size() && text[i + 1] == u'\n') ++i;
      out += QStringLiteral("\\par ");
    } else if (c == u'\n') {
      out += QStringLiteral("\\par ");
    } else if (c.unicode() > 127) {
      out += QStringLiteral("\\u") + QString::number(static_cast<qint16>(c.unicode())) + u'?';
    } else {
      out += c;
    }
  }
  return out;
}

// Takes the attributes as they are written in the start tag. For a P with class="a" the scan
// starts at index 2, behind the name, stops at the ">" at index 12, and keeps the blank before the
// attribute.
QString tagAttributesRtf(const html::Node& element) {
  const QString outer = element.outerHtml();
  QString attributes;
  const int at = outer.indexOf(u'<' + element.nodeName(), 0, Qt::CaseInsensitive);
  if (at >= 0) {
    // Up to the ">" that ends the start tag; one inside a quoted value does not.
    QChar quote;
    int i = at + 1 + static_cast<int>(element.nodeName().size());
    const int start = i;
    for (; i < outer.size(); ++i) {
      const QChar c = outer[i];
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (c == u'>') {
        break;
      }
    }
    if (i < outer.size()) attributes = outer.mid(start, i - start);
  }
  return QStringLiteral("{\\f0\\cf5 ") + escape(attributes) + run(kTag, QStringLiteral(">")) + u'}';
}

// Calls itself for each child and returns the finished lines of the node. n is the indentation in
// spaces; nesting in an element adds kIndentStep, while BODY adds neither tags nor depth.
QString nodeRtf(const html::Node& node, int n) {
  if (node.isNull()) return {};
  const QString name = node.nodeName().toUpper();
  if (name == u"#TEXT") {
    const QString written = node.outerHtml();
    // Line breaks and indentation between tags are the layout of the source, not its text.
    if (written.trimmed().isEmpty()) return {};
    return run(kText, indent(n) + escape(written.trimmed())) + par();
  }
  if (name == u"#COMMENT" || name == u"!") return run(kComment, indent(n) + escape(node.outerHtml())) + par();
  if (!node.isElement()) return {};
  QString out;
  if (name == u"BODY") {
    for (const html::Node& child : node.childNodes()) out += nodeRtf(child, n);
    return out;
  }
  const QString endTag = run(kTag, QStringLiteral("</") + name + u'>');
  out += run(kTag, indent(n) + u'<' + name) + tagAttributesRtf(node);
  if (name == u"SCRIPT" || name == u"STYLE") {
    out += run(kScript, indent(n) + escape(node.textContent())) + run(kTag, indent(n) + QStringLiteral("</") + name + u'>');
    return out + par();
  }
  if (name == u"TEXTAREA" || name == u"PRE") {
    // Their text is their value as it stands: on the line of the tags, without indentation.
    QString inner;
    for (const html::Node& child : node.childNodes()) inner += child.outerHtml();
    // No par() stands between the tags, as a line break there would become part of the value when
    // the source is taken back.
    return out + run(kText, escape(inner)) + endTag + par();
  }
  out += par();
  for (const html::Node& child : node.childNodes()) out += nodeRtf(child, n + kIndentStep);
  if (isVoid(name)) return out;
  return out + run(kTag, indent(n) + QStringLiteral("</") + name + u'>') + par();
}

QString sourceRtf(const html::Node& body) {
  return QStringLiteral("{\\rtf1\\ansi") + colorTable() + u'\n' + nodeRtf(body, 0) + u'}';
}

QString sourceRtfOfBody(const QString& bodyHtml) {
  const auto doc = html::Document::load(QStringLiteral("<html><body>") + bodyHtml + QStringLiteral("</body></html>"));
  return sourceRtf(doc->body());
}

QString wellFormedProblem(const QString& source) {
  std::vector<QString> open;
  int i = 0;
  const int size = static_cast<int>(source.size());
  while ((i = static_cast<int>(source.indexOf(u'<', i))) >= 0) {
    if (source.mid(i, 4) == u"<!--") {
      const int end = static_cast<int>(source.indexOf(QStringLiteral("-->"), i + 4));
      if (end < 0) return QStringLiteral("A comment is not closed.");
      i = end + 3;
      continue;
    }
    int end = i + 1;
    QChar quote;
    for (; end < size; ++end) {
      const QChar c = source[end];
      if (!quote.isNull()) {
        if (c == quote) quote = QChar();
      } else if (c == u'"' || c == u'\'') {
        quote = c;
      } else if (c == u'>' || c == u'<') {
        // A second "<" before the ">" means that the first was not closed: "a < b" followed by a
        // tag is reported at character 3.
        break;
      }
    }
    if (end >= size || source[end] != u'>') return QStringLiteral("A tag at character %1 is not closed with \">\".").arg(i + 1);
    const QString tag = source.mid(i + 1, end - i - 1).trimmed();
    const bool closing = tag.startsWith(u'/');
    const QString name = (closing ? tag.mid(1) : tag).section(QRegularExpression(QStringLiteral("[\\s/]")), 0, 0).toUpper();
    i = end + 1;
    if (name.isEmpty() || name.startsWith(u'!')) continue;
    if (!closing) {
      if (isVoid(name) || tag.endsWith(u'/')) continue;
      if (name == u"SCRIPT" || name == u"STYLE") {
        // Script and style text may contain a "<" that starts no tag, so the scan jumps behind the
        // end tag and the name does not go on the stack.
        const int close = static_cast<int>(source.indexOf(QStringLiteral("</") + name, i, Qt::CaseInsensitive));
        const int closeEnd = close < 0 ? -1 : static_cast<int>(source.indexOf(u'>', close));
        if (closeEnd < 0) return QStringLiteral("The element %1 is not closed.").arg(name);
        i = closeEnd + 1;
        continue;
      }
      open.push_back(name);
      continue;
    }
    while (!open.empty() && open.back() != name && mayStayOpen(open.back())) open.pop_back();
    if (open.empty() || open.back() != name) return QStringLiteral("The end tag </%1> closes no open element %1.").arg(name);
    open.pop_back();
  }
  while (!open.empty() && mayStayOpen(open.back())) open.pop_back();
  // Elements at the top of the stack that may stay open, such as a last P, were popped just above;
  // whatever remains lacks its end tag.
  if (!open.empty()) return QStringLiteral("The element %1 is not closed.").arg(open.back());
  return {};
}

}  // namespace editors::source
