// Text file encodings and Windows code pages.
#include "platform/fulltext/text_decoding.h"

#include <QStringDecoder>
#include <array>

namespace fulltext::detail {
namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F. The five unassigned bytes map to
// the control characters of the same value, as Windows itself maps them.
constexpr std::array<char16_t, 32> kHigh1252 = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Stateless makes a sequence cut off at the end an error instead of input held back for a next
// call. The error state is known only after decoding.
bool isValidUtf8(const QByteArray& bytes) {
  QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  const QString ignored = decoder.decode(bytes);
  return !decoder.hasError();
}

// An unlisted number still gives a name, 1257 "windows-1257"; whether a decoder exists for it is
// checked by decodeCodePage().
QString decoderName(int codePage) {
  switch (codePage) {
    case 437: return QStringLiteral("IBM437");
    case 850: return QStringLiteral("IBM850");
    case 932: return QStringLiteral("Shift_JIS");
    case 936: return QStringLiteral("GBK");
    case 949: return QStringLiteral("windows-949");
    case 950: return QStringLiteral("Big5");
    case 10000: return QStringLiteral("macintosh");
    default: return QStringLiteral("windows-%1").arg(codePage);
  }
}

}  // namespace

// Cannot fail: each byte gives exactly one character, so the size is known beforehand.
QString decodeWindows1252(const QByteArray& bytes) {
  QString out(bytes.size(), Qt::Uninitialized);
  QChar* p = out.data();
  for (const char ch : bytes) {
    const auto b = static_cast<unsigned char>(ch);
    *p++ = (b >= 0x80 && b < 0xA0) ? QChar(kHigh1252[b - 0x80]) : QChar(b);
  }
  return out;
}

// A missing or unknown code page falls back to Windows-1252, so the caller gets text in either
// case.
QString decodeCodePage(const QByteArray& bytes, int codePage) {
  if (codePage == 1252 || codePage <= 0) return decodeWindows1252(bytes);
  if (codePage == 65001) return QString::fromUtf8(bytes);
  QStringDecoder decoder(decoderName(codePage).toLatin1().constData());
  if (!decoder.isValid()) return decodeWindows1252(bytes);
  return decoder.decode(bytes);
}

}  // namespace fulltext::detail

namespace fulltext {

QString decodeTextFile(const QByteArray& bytes) {
  // The mark is cut off, or it could end up as a character in the text.
  if (bytes.startsWith("\xEF\xBB\xBF")) return QString::fromUtf8(bytes.sliced(3));
  if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
    QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
    return utf16.decode(bytes.sliced(2));
  }
  // UTF-8 must be tried first, since Windows-1252 accepts any bytes: C3 A9 would become "Ã©"
  // instead of "é".
  return detail::isValidUtf8(bytes) ? QString::fromUtf8(bytes) : detail::decodeWindows1252(bytes);
}

}  // namespace fulltext
