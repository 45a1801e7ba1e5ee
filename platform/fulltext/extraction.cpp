// extractText: the kind of file by its extension, the input read within the limits, and a
// guard so that nothing an extractor meets ever escapes to the caller.
#include "platform/fulltext/extraction.h"

#include "platform/fulltext/child_reader.h"
#include "platform/fulltext/formats.h"
#include "platform/fulltext/text_decoding.h"
#include "platform/fulltext/tokens.h"

#include <QFile>
#include <QFileInfo>
#include <exception>
#include <new>

namespace fulltext {
namespace {

using detail::Input;
using detail::OfficeKind;
using detail::TextCollector;
using Reason = Extraction::Reason;

enum class Kind { None, PlainText, Html, Rtf, Docx, Xlsx, Pptx, Odf, Pdf, Doc, Xls, Ppt };

// At most one leading dot is dropped and case is folded, so ".DOCX" and "docx" both give Docx. An
// empty extension matches nothing and gives None.
Kind kindOf(QStringView extension) {
  if (extension.startsWith(QLatin1Char('.'))) extension = extension.sliced(1);
  const QString e = extension.toString().toLower();
  if (e == u"txt") return Kind::PlainText;
  if (e == u"htm" || e == u"html") return Kind::Html;
  if (e == u"rtf") return Kind::Rtf;
  if (e == u"docx") return Kind::Docx;
  if (e == u"xlsx") return Kind::Xlsx;
  if (e == u"pptx") return Kind::Pptx;
  if (e == u"odt" || e == u"ods" || e == u"odp") return Kind::Odf;
  if (e == u"pdf") return Kind::Pdf;
  if (e == u"doc") return Kind::Doc;
  if (e == u"xls") return Kind::Xls;
  if (e == u"ppt") return Kind::Ppt;
  return Kind::None;
}

// These kinds are the ones whose extractors take plain bytes, so read() must load a file for them
// first. The others get the Input itself and open the path on their own. This list has to agree
// with the cases of dispatch() that pass in.bytes.
bool readsWhole(Kind kind) { return kind == Kind::PlainText || kind == Kind::Html || kind == Kind::Rtf; }

// Drops an incomplete UTF-8 sequence that a cut through the file left at the end, so that a
// UTF-8 file cut short still reads as UTF-8.
void dropPartialUtf8(QByteArray& bytes) {
  // Three steps back are enough, since a cut sequence holds at most three of its four bytes. For
  // an end of E2 82, the first step passes over 82, the second finds E2 with length 3 > 2, and
  // both bytes go. A whole E2 82 AC gives 3 > 3, false, and stays.
  for (qsizetype back = 1; back <= 3 && back <= bytes.size(); ++back) {
    const auto b = static_cast<unsigned char>(bytes.at(bytes.size() - back));
    if ((b & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const qsizetype length = b >= 0xF0 ? 4 : b >= 0xE0 ? 3 : b >= 0xC0 ? 2 : 1;
    if (length > back) bytes.chop(back);
    return;
  }
}

void capInput(QByteArray& bytes, const Limits& limits, TextCollector& out) {
  if (bytes.size() <= limits.maxInputBytes) return;
  bytes.truncate(limits.maxInputBytes);
  dropPartialUtf8(bytes);
  // Noted before the extractor runs, so this is the reason reported even if the text cap is
  // reached later.
  out.problem(Reason::TooLarge,
              QStringLiteral("the file is larger than %1 bytes; only its beginning is read").arg(limits.maxInputBytes));
}

// Reads at most the input limit (plus one byte, to tell that there was more).
bool readFile(const QString& path, const Limits& limits, QByteArray& bytes, TextCollector& out) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    out.problem(Reason::Unreadable, QStringLiteral("cannot open the file: ") + file.errorString());
    return false;
  }
  // With a limit of 100, a file of 100 bytes passes capInput() untouched, while a longer one
  // arrives as 101 bytes and is cut and reported there.
  bytes = file.read(limits.maxInputBytes + 1);
  // A failed read can give an empty array just as an empty file does; only the error state tells
  // them apart.
  if (file.error() != QFileDevice::NoError) {
    out.problem(Reason::Unreadable, QStringLiteral("cannot read the file: ") + file.errorString());
    return false;
  }
  return true;
}

void dispatch(Kind kind, const Input& in, const Limits& limits, TextCollector& out) {
  switch (kind) {
    case Kind::PlainText: detail::extractPlainText(in.bytes, out); break;
    case Kind::Html: detail::extractHtml(in.bytes, out); break;
    case Kind::Rtf: detail::extractRtf(in.bytes, out); break;
    case Kind::Docx: detail::extractOoxml(in, OfficeKind::Word, limits, out); break;
    case Kind::Xlsx: detail::extractOoxml(in, OfficeKind::Excel, limits, out); break;
    case Kind::Pptx: detail::extractOoxml(in, OfficeKind::PowerPoint, limits, out); break;
    case Kind::Odf: detail::extractOdf(in, limits, out); break;
    case Kind::Pdf: detail::extractPdf(in, limits, out); break;
    case Kind::Doc: detail::extractLegacyOffice(in, detail::LegacyKind::Word, limits, out); break;
    case Kind::Xls: detail::extractLegacyOffice(in, detail::LegacyKind::Excel, limits, out); break;
    case Kind::Ppt: detail::extractLegacyOffice(in, detail::LegacyKind::PowerPoint, limits, out); break;
    // Not reached from extractText, which returns before run() for this kind.
    case Kind::None: break;
  }
}

Extraction unsupported() {
  Extraction e;
  e.status = Extraction::Status::Unsupported;
  return e;
}

// Exceptions are caught here, while the collector is still at hand, so the text gathered before
// the throw is kept. A problem noted earlier outranks the one noted in a handler.
void read(Kind kind, Input& in, const Limits& limits, TextCollector& out) {
  try {
    if (readsWhole(kind)) {
      if (in.isFile() && !readFile(in.path, limits, in.bytes, out)) return;
      capInput(in.bytes, limits, out);
    }
    dispatch(kind, in, limits, out);
  } catch (const std::bad_alloc&) {
    out.problem(Reason::TooLarge, QStringLiteral("out of memory while reading the file"));
  } catch (const std::exception& e) {
    out.problem(Reason::Damaged, QStringLiteral("cannot read the file: ") + QString::fromUtf8(e.what()));
  } catch (...) {
    out.problem(Reason::Damaged, QStringLiteral("cannot read the file"));
  }
}

// `in` is a copy because read() fills and cuts its bytes. The lambda may hold references, as both
// paths finish with it before run() returns. Under a time limit, the bytes are loaded in the
// child's memory only.
Extraction run(Kind kind, Input in, const Limits& limits) {
  detail::prepareReaders();  // once, here: a forked child must find them set up
  const auto reader = [&](TextCollector& out) { read(kind, in, limits, out); };
  if (limits.timeLimitMs > 0) return detail::readInChild(reader, limits);
  TextCollector out(limits.maxTextLength);
  reader(out);
  return out.finish();
}

}  // namespace

bool isSupportedExtension(QStringView extension) { return kindOf(extension) != Kind::None; }

IndexWords indexWords(const QString& path, const Limits& limits) {
  const Extraction x = extractText(path, limits);
  IndexWords w;
  w.words = indexText(x.text);
  // Unsupported counts as complete: there are no words to index, and trying again would find no
  // more.
  w.complete = x.status != Extraction::Status::Incomplete;
  w.detail = x.detail;
  return w;
}

Extraction extractText(const QString& path, const Limits& limits) {
  const Kind kind = kindOf(QFileInfo(path).suffix());
  // Decided from the name alone, so a missing file of an unknown kind is Unsupported, not
  // Unreadable.
  if (kind == Kind::None) return unsupported();
  Input in;
  in.path = path;
  return run(kind, in, limits);
}

Extraction extractText(const QByteArray& bytes, QStringView extension, const Limits& limits) {
  const Kind kind = kindOf(extension);
  if (kind == Kind::None) return unsupported();
  Input in;
  // The path stays empty, which is how isFile() tells the extractors to use the bytes.
  in.bytes = bytes;
  return run(kind, in, limits);
}

}  // namespace fulltext
