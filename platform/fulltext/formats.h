// The extractor of each kind of file, behind extractText. Internal.
#pragma once

#include "platform/fulltext/collector.h"
#include "platform/fulltext/extraction.h"

namespace fulltext::detail {

// What a package or PDF extractor reads: a file on disk (read in place, never whole into
// memory), or bytes held by the caller.
struct Input {
  QString path;  // empty when the bytes are given
  QByteArray bytes;
  bool isFile() const { return !path.isEmpty(); }
};

enum class OfficeKind { Word, Excel, PowerPoint };
enum class LegacyKind { Word, Excel, PowerPoint };  // .doc, .xls, .ppt

// The libraries' one-time set-up, done before any reader runs (and before a child is forked
// to run one).
void prepareHtmlReader();
void preparePdfReader();
inline void prepareReaders() {
  prepareHtmlReader();
  preparePdfReader();
}

void extractPlainText(const QByteArray& bytes, TextCollector& out);
void extractHtml(const QByteArray& bytes, TextCollector& out);
void extractRtf(const QByteArray& bytes, TextCollector& out);
void extractOoxml(const Input& in, OfficeKind kind, const Limits& limits, TextCollector& out);
void extractOdf(const Input& in, const Limits& limits, TextCollector& out);
void extractPdf(const Input& in, const Limits& limits, TextCollector& out);
void extractLegacyOffice(const Input& in, LegacyKind kind, const Limits& limits, TextCollector& out);

}  // namespace fulltext::detail
