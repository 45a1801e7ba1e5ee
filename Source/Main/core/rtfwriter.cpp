// The RTF subset writer: the tables first, from the fonts and colours the runs use, then one
// "\pard" paragraph a block, one group a run.
#include "Source/Main/core/rtfwriter.h"

#include <QColor>
#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>
#include <cmath>
#include <vector>

namespace rtf {

namespace {

constexpr double kTwipsPerPixel = 15.0;

// The Windows-1252 byte of each character above 7-bit ASCII that the code page holds.
const QHash<char16_t, unsigned char>& ansiBytes() {
  static const QHash<char16_t, unsigned char> bytes = [] {
    QHash<char16_t, unsigned char> map;
    QStringDecoder decoder("Windows-1252");
    for (int b = 0x80; b <= 0xFF; ++b) {
      const QString c = decoder.decode(QByteArray(1, static_cast<char>(b)));
      if (c.size() == 1 && c[0] != QChar::ReplacementCharacter) map.insert(c[0].unicode(), static_cast<unsigned char>(b));
    }
    return map;
  }();
  return bytes;
}

QByteArray hexByte(unsigned char b) {
  static const char kHex[] = "0123456789abcdef";
  return QByteArray("\\'") + kHex[b >> 4] + kHex[b & 15];
}

void appendText(QByteArray& out, const QString& text) {
  const auto& ansi = ansiBytes();
  for (const QChar ch : text) {
    const char16_t c = ch.unicode();
    if (c == '\\' || c == '{' || c == '}') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c == '\t') {
      // The space ends the control word, so that letters after it are not read as part of the
      // word; a reader does not show it.
      out += "\\tab ";
    } else if (c == QChar::LineSeparator || c == '\n') {
      out += "\\line ";
    } else if (c == 0xA0) {
      out += "\\~";
    } else if (c == QChar::ObjectReplacementCharacter) {
      // an image or object of the document: outside the subset
    } else if (c >= 0x20 && c < 0x80) {
      out += static_cast<char>(c);
    } else if (const auto it = ansi.constFind(c); it != ansi.constEnd()) {
      out += hexByte(*it);
    } else if (c >= 0x20) {
      out += "\\u" + QByteArray::number(static_cast<int>(static_cast<int16_t>(c))) + '?';
    }
  }
}

QString familyOf(const QTextCharFormat& f, const QString& fallback) {
  const QStringList families = f.fontFamilies().toStringList();
  if (!families.isEmpty() && !families.first().isEmpty()) return families.first();
  return fallback;
}

template <typename T>
int indexOf(std::vector<T>& list, const T& value) {
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i] == value) return static_cast<int>(i);
  list.push_back(value);
  return static_cast<int>(list.size() - 1);
}

QByteArray twips(const char* word, double pixels) {
  // 48 pixels give \li720. A value that rounds to 0 is left out, because the \pard in front has
  // already reset it.
  const long t = std::lround(pixels * kTwipsPerPixel);
  return t == 0 ? QByteArray() : QByteArray(word) + QByteArray::number(static_cast<qlonglong>(t));
}

// Font 1 is the bullets' symbol font; the document's fonts are 0 and from 2 on.
int fontNumber(int index) { return index == 0 ? 0 : index + 1; }

QByteArray alignment(Qt::Alignment a) {
  a &= Qt::AlignHorizontal_Mask;
  if (a & Qt::AlignHCenter) return "\\qc";
  if (a & Qt::AlignJustify) return "\\qj";
  if (a & (Qt::AlignRight | Qt::AlignTrailing)) return "\\qr";
  // Left needs no word, since \pard has set it.
  return {};
}

}  // namespace

QByteArray write(const QTextDocument& doc) {
  const QString defaultFamily = doc.defaultFont().family();
  // This is -1 when the default font is sized in pixels; a run without a size of its own then gets
  // no \fs.
  const double defaultSize = doc.defaultFont().pointSizeF();
  // The default family comes first so that it is font 0, the one \deff0 names.
  std::vector<QString> fonts{defaultFamily};
  std::vector<QColor> colours;
  // The body is built before the tables because indexOf() adds fonts and colours as the runs use
  // them; only after the last run are both lists complete.
  QByteArray body;
  for (QTextBlock block = doc.begin(); block.isValid(); block = block.next()) {
    const QTextBlockFormat bf = block.blockFormat();
    body += "\\pard";
    if (block.textList()) {
      // The \pntext group is the plain bullet for readers that do not know \pn; the reader here
      // skips it and takes the bullet from \pnlvlblt. Both must follow \pard, which clears the
      // bullet.
      body += "{\\pntext\\f1\\'b7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'b7}}";
    }
    body += alignment(bf.alignment()) + twips("\\li", bf.leftMargin()) + twips("\\fi", bf.textIndent()) +
            twips("\\ri", bf.rightMargin()) + ' ';
    for (auto it = block.begin(); !it.atEnd(); ++it) {
      const QTextFragment fragment = it.fragment();
      if (!fragment.isValid()) continue;
      const QTextCharFormat f = fragment.charFormat();
      // A group for each run means that no format has to be switched off again: "{\f0\fs24\b
      // Word}" is 12-point bold, \fs counting half points.
      QByteArray run = "{";
      run += "\\f" + QByteArray::number(fontNumber(indexOf(fonts, familyOf(f, defaultFamily))));
      const double size = f.fontPointSize() > 0 ? f.fontPointSize() : defaultSize;
      if (size > 0) run += "\\fs" + QByteArray::number(static_cast<qlonglong>(std::lround(size * 2)));
      // Weights from DemiBold up are all written as \b, so they are read back as Bold.
      if (f.fontWeight() >= QFont::DemiBold) run += "\\b";
      if (f.fontItalic()) run += "\\i";
      if (f.fontUnderline()) run += "\\ul";
      if (f.fontStrikeOut()) run += "\\strike";
      // A run with no colour of its own gets no \cf. Numbers start at 1 because the colour table
      // opens with an empty entry 0, the automatic colour.
      if (f.foreground().style() != Qt::NoBrush)
        run += "\\cf" + QByteArray::number(indexOf(colours, f.foreground().color()) + 1);
      run += ' ';
      appendText(run, fragment.text());
      body += run + '}';
    }
    // \par separates blocks; one after the last block would be read back as an extra empty
    // paragraph.
    if (block.next().isValid()) body += "\\par\n";
  }
  QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
  for (size_t i = 0; i < fonts.size(); ++i) {
    out += "{\\f" + QByteArray::number(fontNumber(static_cast<int>(i))) + "\\fnil\\fcharset0 ";
    appendText(out, fonts[i]);
    out += ";}";
    // The bullets refer to the Symbol font as \f1, so it takes number 1 and fontNumber() makes the
    // second family in the list font 2.
    if (i == 0) out += "{\\f1\\fnil\\fcharset2 Symbol;}";
  }
  out += "}\n";
  if (!colours.empty()) {
    out += "{\\colortbl;";
    for (const QColor& c : colours)
      out += "\\red" + QByteArray::number(c.red()) + "\\green" + QByteArray::number(c.green()) + "\\blue" +
             QByteArray::number(c.blue()) + ';';
    out += "}\n";
  }
  out += body + "}\n";
  return out;
}

}  // namespace rtf
