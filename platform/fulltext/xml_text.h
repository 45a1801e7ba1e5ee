// The text of one XML part of a package, by rules that name the elements of its format.
// Internal, shared by the OOXML and ODF extractors.
#pragma once

#include "platform/fulltext/collector.h"

#include <QByteArray>
#include <initializer_list>
#include <string_view>

namespace fulltext::detail {

// Element names are local names (without their namespace prefix).
struct XmlTextRules {
  using Names = std::initializer_list<std::string_view>;
  std::string_view root = {};   // where the text lives (ODF's "body"); empty: the whole part
  Names textElements = {};      // elements whose character data is text; empty: all character data
  Names blockElements = {};     // paragraphs, cells ...: words never run on past their end
  Names tabElements = {};
  Names breakElements = {};
  Names skippedElements = {};   // subtrees without document text (properties, deleted text, fallbacks)
  std::string_view spaceElement = {};  // ODF's <text:s text:c="n"/>: n spaces
};

// Parses the part and appends its text. A part that is not well-formed gives the text read
// before the fault, and the fault is reported as damage.
void appendXmlText(QByteArray part, const QString& partName, const XmlTextRules& rules, TextCollector& out);

}  // namespace fulltext::detail
