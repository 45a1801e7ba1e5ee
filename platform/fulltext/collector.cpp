// The capped text collector.
#include "platform/fulltext/collector.h"

namespace fulltext::detail {

void TextCollector::append(QStringView text) {
  if (full_ || text.isEmpty()) return;
  const qsizetype room = maxLength_ - text_.size();
  if (text.size() <= room) {
    text_.append(text);
    if (text_.size() - sent_ >= 64 * 1024) flush();  // a long run without blocks
    return;
  }
  qsizetype cut = room;
  // Never keep half of a surrogate pair.
  if (cut > 0 && text.at(cut - 1).isHighSurrogate()) --cut;
  text_.append(text.first(cut));
  full_ = true;
  problem(Extraction::Reason::TooLarge,
          QStringLiteral("the text is longer than %1 characters; the rest is left out").arg(maxLength_));
}

void TextCollector::appendUtf8(std::string_view text) {
  append(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void TextCollector::endBlock() {
  if (!text_.isEmpty() && !text_.back().isSpace()) append(u"\n");
  // Small blocks are passed on together: one write per few hundred characters at most.
  if (text_.size() - sent_ >= 512) flush();
}

void TextCollector::flush() {
  if (!sink_ || sent_ == text_.size()) return;
  sink_(QStringView(text_).sliced(sent_));
  sent_ = text_.size();
}

void TextCollector::problem(Extraction::Reason reason, const QString& detail) {
  if (reason_ != Extraction::Reason::None) return;
  reason_ = reason;
  detail_ = detail;
}

Extraction TextCollector::finish() {
  flush();
  Extraction e;
  e.text = std::move(text_);
  if (reason_ != Extraction::Reason::None) {
    e.status = Extraction::Status::Incomplete;
    e.reason = reason_;
    e.detail = detail_;
  }
  return e;
}

}  // namespace fulltext::detail
