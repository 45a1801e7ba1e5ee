// Fuzz target: the text extractor of one kind of file (FUZZ_EXTENSION), run in this process so
// that a fault in a reader is this program's fault.
#include "fuzz/driver.h"
#include "platform/fulltext/extraction.h"
#include "platform/fulltext/tests/sample_files.h"

#include <QByteArray>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Poppler, a library of the system, can spin for minutes repairing a damaged cross-reference
  // table, and nothing in this process can stop it: PDF files are read as the system reads them,
  // in a child process stopped at the extraction's time limit, and a child that dies (a crash,
  // a sanitizer report) fails this target as a fault in this process would.
  const bool inChild = QStringLiteral(FUZZ_EXTENSION) == u"pdf";
  fulltext::Limits limits;
  if (!inChild) limits.timeLimitMs = 0;
  limits.maxTextLength = 256 * 1024;
  limits.maxEntryBytes = 8 * 1024 * 1024;
  limits.maxPackageBytes = 16 * 1024 * 1024;
  const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  const fulltext::Extraction e = fulltext::extractText(bytes, QStringLiteral(FUZZ_EXTENSION), limits);
  if (inChild && e.reason == fulltext::Extraction::Reason::Damaged && e.detail.contains(QLatin1String("stopped on signal"))) {
    std::fprintf(stderr, "the reader died: %s\n", qPrintable(e.detail));
    std::abort();
  }
  return 0;
}

namespace fuzz {

std::vector<std::string> seeds() {
  const QString e = QStringLiteral(FUZZ_EXTENSION);
  QByteArray sample;
  if (e == u"txt") sample = samples::windows1252Text();
  else if (e == u"html") sample = samples::html();
  else if (e == u"rtf") sample = samples::rtf();
  else if (e == u"docx") sample = samples::docx();
  else if (e == u"xlsx") sample = samples::xlsx();
  else if (e == u"pptx") sample = samples::pptx();
  else if (e == u"odt") sample = samples::odt();
  else if (e == u"pdf") sample = samples::samplePdf();
  // Nesting far past what the readers keep: HTML elements, RTF groups.
  if (e == u"html") return {sample.toStdString(), "<html><body>" + fuzz::repeated("<div><b>", 20000) + "x"};
  if (e == u"rtf") return {sample.toStdString(), "{\\rtf1 " + fuzz::repeated("{\\b ", 20000) + "x"};
  return {sample.toStdString()};
}

std::vector<std::string> dictionary() {
  return {"<", ">", "</", "<p>", "<b>", "</i>", "<script>", "<body>", "&amp;", "&#x", "{", "}", "\\u", "\\'e9", "\\bin",
          "{\\*", "\\par ", "obj", "endobj", "stream", "endstream", "trailer\n<<\n", "xref", "/Catalog", "%%EOF", "PK\x03\x04",
          "<w:t>", "</w:t>", "<text:p>", "<![CDATA[", "&#55296;"};
}

}  // namespace fuzz
