// The HTML editor's source view: a document body rendered as indented, coloured source text in
// RTF (tag names blue, attributes purple, script bodies red, comments silver, text black), and
// the check that an edited source is well formed before it goes back to the design surface.
#pragma once

#include <QString>

namespace html {
class Node;
}

namespace editors::source {

constexpr int kIndentStep = 2;

QString colorTable();
QString indent(int n);
// Backslashes and braces escaped, line breaks as paragraph ends, other characters beyond ASCII
// as RTF Unicode characters.
QString escape(const QString& text);
// The attribute part of a start tag with its closing ">".
QString tagAttributesRtf(const html::Node& element);
// One node's lines; text from its written (escaped) form, so that it reads back as the same.
QString nodeRtf(const html::Node& node, int indent);
// The whole RTF document for a body element.
QString sourceRtf(const html::Node& body);
// The body's source, rendered: the RTF of the parsed body HTML.
QString sourceRtfOfBody(const QString& bodyHtml);

// Empty when the source's tags nest and close properly; otherwise why not.
QString wellFormedProblem(const QString& source);

}  // namespace editors::source
