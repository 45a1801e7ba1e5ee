// PDF files through poppler-cpp: the text of each page in reading order.
#include "platform/fulltext/formats.h"

#include <QFile>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <memory>
#include <mutex>
#include <poppler-document.h>
#include <poppler-global.h>
#include <poppler-page.h>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

// A PDF ends with "%%EOF" (give or take trailing white space or junk); a file cut short
// does not, even when poppler manages to rebuild its table of objects.
bool endsProperly(const Input& in) {
  constexpr qint64 tail = 1024;
  QByteArray end;
  if (in.isFile()) {
    QFile f(in.path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    f.seek(std::max<qint64>(0, f.size() - tail));
    end = f.read(tail);
  } else {
    end = in.bytes.right(tail);
  }
  return end.contains("%%EOF");
}

std::unique_ptr<poppler::document> loadBytes(const QByteArray& bytes) {
  if (bytes.size() > std::numeric_limits<int>::max()) return nullptr;
  return std::unique_ptr<poppler::document>(
      poppler::document::load_from_raw_data(bytes.constData(), static_cast<int>(bytes.size())));
}

std::unique_ptr<poppler::document> load(const Input& in) {
  if (in.isFile()) return std::unique_ptr<poppler::document>(poppler::document::load_from_file(QFile::encodeName(in.path).toStdString()));
  return loadBytes(in.bytes);
}

// "<number> <generation> obj" of the object that holds /Catalog, as "<number> <generation>".
QByteArray catalogueReference(const QByteArray& data) {
  const QRegularExpression objectStart(QStringLiteral("(\\d+)\\s+(\\d+)\\s+$"));
  for (qsizetype at = data.indexOf("/Catalog"); at >= 0; at = data.indexOf("/Catalog", at + 1)) {
    const qsizetype obj = data.lastIndexOf("obj", at);
    if (obj < 0) continue;
    const qsizetype from = std::max<qsizetype>(0, obj - 24);
    const QRegularExpressionMatch m = objectStart.match(QString::fromLatin1(data.mid(from, obj - from)));
    if (m.hasMatch()) return (m.captured(1) + QLatin1Char(' ') + m.captured(2)).toLatin1();
  }
  return {};
}

// A PDF cut short has lost its trailer, and without it poppler cannot find the catalogue.
// With a trailer that names the catalogue appended, poppler rebuilds the table of objects
// from what is left. The repaired copy is kept alive in `repaired` while the document is read.
std::unique_ptr<poppler::document> loadRepaired(const Input& in, const Limits& limits, QByteArray& repaired) {
  if (in.isFile()) {
    QFile f(in.path);
    if (!f.open(QIODevice::ReadOnly) || f.size() > limits.maxInputBytes) return nullptr;
    repaired = f.readAll();
  } else {
    repaired = in.bytes;
  }
  const QByteArray catalogue = catalogueReference(repaired);
  if (catalogue.isEmpty()) return nullptr;
  // A cross-reference table cut in the middle misleads the rebuild: drop it.
  const qsizetype table = repaired.lastIndexOf("\nxref");
  if (table > repaired.lastIndexOf("endobj")) repaired.truncate(table + 1);
  repaired += "\ntrailer\n<< /Root " + catalogue + " R >>\n%%EOF\n";
  return loadBytes(repaired);
}

}  // namespace

// poppler writes every complaint about a damaged file to stderr; what matters is reported
// through the extraction's status instead.
void preparePdfReader() {
  static std::once_flag once;
  std::call_once(once, [] { poppler::set_debug_error_function([](const std::string&, void*) {}, nullptr); });
}

void extractPdf(const Input& in, const Limits& limits, TextCollector& out) {
  preparePdfReader();
  if (in.isFile()) {
    QFile f(in.path);
    if (!f.open(QIODevice::ReadOnly)) {
      out.problem(Reason::Unreadable, QStringLiteral("cannot open the file: ") + f.errorString());
      return;
    }
  }
  QByteArray repaired;
  std::unique_ptr<poppler::document> doc = load(in);
  if (!doc) {
    doc = loadRepaired(in, limits, repaired);
    if (!doc) {
      out.problem(Reason::Damaged, QStringLiteral("the file is not a readable PDF document"));
      return;
    }
    out.problem(Reason::Damaged, QStringLiteral("the PDF document is damaged or cut short; its text may be incomplete"));
  }
  if (doc->is_locked()) {
    out.problem(Reason::Encrypted, QStringLiteral("the PDF document is password-protected"));
    return;
  }
  if (!endsProperly(in)) out.problem(Reason::Damaged, QStringLiteral("the PDF document is cut short; its text may be incomplete"));
  const int pages = doc->pages();
  for (int i = 0; i < pages && !out.full(); ++i) {
    const std::unique_ptr<poppler::page> page(doc->create_page(i));
    if (!page) {
      out.problem(Reason::Damaged, QStringLiteral("page %1 of the PDF document cannot be read").arg(i + 1));
      continue;
    }
    const poppler::byte_array utf8 = page->text(page->page_rect(), poppler::page::non_raw_non_physical_layout).to_utf8();
    out.appendUtf8(std::string_view(utf8.data(), utf8.size()));
    out.endBlock();
  }
}

}  // namespace fulltext::detail
