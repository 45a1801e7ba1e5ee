// The rule-driven walk over an XML part (pugixml). The walk is iterative, so a deeply
// nested part cannot exhaust the stack; pugixml expands no DTD entities.
#include "platform/fulltext/xml_text.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstring>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

std::string_view localName(const pugi::xml_node& node) {
  const std::string_view name = node.name();
  const auto colon = name.find(':');
  return colon == std::string_view::npos ? name : name.substr(colon + 1);
}

bool among(std::string_view name, XmlTextRules::Names names) {
  return std::find(names.begin(), names.end(), name) != names.end();
}

pugi::xml_node findRoot(const pugi::xml_document& doc, std::string_view root) {
  if (root.empty()) return doc;
  for (pugi::xml_node n = doc.first_child(); n; ) {
    if (n.type() == pugi::node_element && localName(n) == root) return n;
    // Depth first, without recursion.
    if (n.first_child()) {
      n = n.first_child();
      continue;
    }
    while (n && !n.next_sibling()) n = n.parent();
    if (n) n = n.next_sibling();
  }
  return {};
}

class Walker {
 public:
  Walker(const XmlTextRules& rules, TextCollector& out) : rules_(rules), out_(out) {}

  void walk(const pugi::xml_node& start) {
    pugi::xml_node n = start.first_child();
    while (n && !out_.full()) {
      if (enter(n) && n.first_child()) {
        n = n.first_child();
        continue;
      }
      if (n.type() == pugi::node_element) leave(n);
      // Up to the next sibling, ending every element on the way.
      while (n != start && !n.next_sibling()) {
        n = n.parent();
        if (n != start) leave(n);
      }
      n = n == start ? pugi::xml_node() : n.next_sibling();
    }
  }

 private:
  // Handles a node on the way down; false when its children are to be left out.
  bool enter(const pugi::xml_node& n) {
    if (n.type() == pugi::node_pcdata || n.type() == pugi::node_cdata) {
      if (rules_.textElements.size() == 0 || among(localName(n.parent()), rules_.textElements))
        out_.appendUtf8(n.value());
      return false;
    }
    if (n.type() != pugi::node_element) return false;
    const std::string_view name = localName(n);
    if (among(name, rules_.skippedElements)) return false;
    // Blocks nest (a comment's paragraph inside a paragraph, a text box inside a run): a
    // block ends the text before it as well as its own.
    if (among(name, rules_.blockElements)) out_.endBlock();
    if (among(name, rules_.tabElements)) out_.append(u"\t");
    else if (among(name, rules_.breakElements)) out_.append(u"\n");
    else if (!rules_.spaceElement.empty() && name == rules_.spaceElement) appendSpaces(n);
    return true;
  }

  void leave(const pugi::xml_node& n) {
    if (among(localName(n), rules_.blockElements)) out_.endBlock();
  }

  void appendSpaces(const pugi::xml_node& n) {
    int count = 1;
    for (const pugi::xml_attribute& a : n.attributes()) {
      const std::string_view name = a.name();
      if (name == "c" || (name.size() > 2 && name.substr(name.size() - 2) == ":c")) count = a.as_int(1);
    }
    out_.append(QString(std::clamp(count, 1, 100), QLatin1Char(' ')));
  }

  const XmlTextRules& rules_;
  TextCollector& out_;
};

}  // namespace

void appendXmlText(QByteArray part, const QString& partName, const XmlTextRules& rules, TextCollector& out) {
  pugi::xml_document doc;
  const pugi::xml_parse_result result = doc.load_buffer_inplace(
      part.data(), static_cast<size_t>(part.size()), pugi::parse_default | pugi::parse_ws_pcdata);
  if (!result) {
    out.problem(Reason::Damaged, QStringLiteral("the part %1 is not well-formed XML (%2 at byte %3)")
                                     .arg(partName, QString::fromUtf8(result.description()))
                                     .arg(result.offset));
  }
  const pugi::xml_node root = findRoot(doc, rules.root);
  if (root) Walker(rules, out).walk(root);
  out.endBlock();
}

}  // namespace fulltext::detail
