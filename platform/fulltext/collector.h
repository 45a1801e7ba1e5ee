// The text of one extraction as it is gathered: capped in length, with the first problem met.
// Internal to the extractors.
#pragma once

#include "platform/fulltext/extraction.h"

#include <string_view>

namespace fulltext::detail {

class TextCollector {
 public:
  explicit TextCollector(qsizetype maxLength) : maxLength_(maxLength) {}

  // Appends as much as fits; past the cap the text is cut and the problem is TooLarge.
  void append(QStringView text);
  void appendUtf8(std::string_view text);
  // Ends a block (paragraph, cell, page) so that words on either side never run together.
  void endBlock();
  bool full() const { return full_; }

  // Notes why the text is incomplete; the first problem is the one reported.
  void problem(Extraction::Reason reason, const QString& detail);
  bool hasProblem() const { return reason_ != Extraction::Reason::None; }

  Extraction finish();

 private:
  QString text_;
  qsizetype maxLength_;
  bool full_ = false;
  Extraction::Reason reason_ = Extraction::Reason::None;
  QString detail_;
};

}  // namespace fulltext::detail
