// The text of one extraction as it is gathered: capped in length, with the first problem met.
// Internal to the extractors.
#pragma once

#include "platform/fulltext/extraction.h"

#include <functional>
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

  // Hands each new stretch of text to `sink` as it is gathered (at the ends of blocks, and
  // whole in finish()), so that a reader stopped midway has given what it read by then.
  void streamTo(std::function<void(QStringView)> sink) { sink_ = std::move(sink); }

 private:
  void flush();

  QString text_;
  std::function<void(QStringView)> sink_;
  qsizetype sent_ = 0;
  qsizetype maxLength_;
  bool full_ = false;
  Extraction::Reason reason_ = Extraction::Reason::None;
  QString detail_;
};

}  // namespace fulltext::detail
