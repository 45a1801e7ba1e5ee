// The RTF subset reader: one pass over the control words with a stack of group states (no
// recursion, so the depth of a file costs no stack), the text inserted through a cursor run by
// run, the paragraph formats put on each block when it ends.
#include "Source/Main/core/rtfreader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <map>
#include <memory>
#include <vector>

namespace rtf {

namespace {

// Text goes into the document, Skip drops it, and FontTable collects it as font names. A new group
// copies the value of the group around it, so text nested in a skipped group is dropped too, and
// the closing brace brings the outer value back.
enum class Dest { Text, Skip, FontTable };

struct State {
  QTextCharFormat format;
  Dest dest = Dest::Text;
  int unicodeSkip = 1;
  int codePage = 0;  // 0: the document's
};

// The reader keeps one of these, not one per group, so a closing brace leaves it alone: a bullet
// set inside a "\*\pn" group has to outlast that group. \pard resets all of it.
struct Paragraph {
  Qt::Alignment alignment = Qt::AlignLeft;
  int leftTwips = 0;
  int firstTwips = 0;
  int rightTwips = 0;
  bool bullet = false;
};

struct Font {
  QString name;
  int codePage = 0;
};

// 1440 twips to the inch at 96 pixels to the inch: \li720 becomes a margin of 48 pixels.
constexpr double kTwipsPerPixel = 15.0;

// The destinations whose text is not shown.
bool isHiddenDestination(const QByteArray& word) {
  // "fldinst" hides only the instruction of a field, so its result text still appears. "pntext"
  // and "listtext" hold the bullet typed out as text, which would show beside the bullet of the
  // real list.
  static const char* const kHidden[] = {
      "stylesheet", "info",     "pict",       "header",   "headerl",  "headerr",  "headerf",   "footer",
      "footerl",    "footerr",  "footerf",    "object",   "themedata", "datastore", "listtable", "listoverridetable",
      "pn",         "pntext",   "listtext",   "fldinst",  "footnote", "annotation", "filetbl", "revtbl",
      "rsidtbl",    "latentstyles", "xe",     "tc",       "template", "colorschememapping", "nonshppict"};
  for (const char* h : kHidden)
    if (word == h) return true;
  return false;
}

// The features outside the subset, by the control word that starts them.
const char* lostFeature(const QByteArray& word) {
  static const std::pair<const char*, const char*> kLost[] = {
      {"pict", "pictures"},       {"object", "embedded objects"}, {"trowd", "tables"},
      {"header", "headers"},      {"headerl", "headers"},         {"headerr", "headers"},
      {"headerf", "headers"},     {"footer", "footers"},          {"footerl", "footers"},
      {"footerr", "footers"},     {"footerf", "footers"},         {"footnote", "footnotes"},
      {"field", "fields"},        {"bin", "binary data"},         {"pnlvlbody", "numbered lists"},
      {"highlight", "highlighting"}};
  // A word can be hidden as well as lost, like "pict", or only lost: the text of a table still
  // shows, with tabs for its cells and paragraphs for its rows.
  for (const auto& [w, name] : kLost)
    if (word == w) return name;
  return nullptr;
}

// The code page of a font's character set.
int codePageOfCharset(int charset) {
  static const std::pair<int, int> kPages[] = {{77, 10000}, {128, 932},  {129, 949},  {134, 936},  {136, 950},
                                               {161, 1253}, {162, 1254}, {163, 1258}, {177, 1255}, {178, 1256},
                                               {186, 1257}, {204, 1251}, {222, 874},  {238, 1250}};
  for (const auto& [set, page] : kPages)
    if (set == charset) return page;
  // A charset outside the table, 0 among them, uses the document's code page. Charset 204 gives
  // 1251, so \'e0 in such a font is a Cyrillic letter and not "à".
  return 0;
}

QByteArray codecName(int codePage) {
  switch (codePage) {
    case 10000: return "macintosh";
    case 932: return "Shift_JIS";
    case 936: return "GBK";
    case 949: return "EUC-KR";
    case 950: return "Big5";
    default: return "Windows-" + QByteArray::number(codePage);
  }
}

class Reader {
 public:
  Reader(const QByteArray& data, QTextDocument& doc, ReadResult& result)
      : data_(data), cursor_(&doc), result_(result) {}

  void run() {
    cursor_.beginEditBlock();
    // This base state stays below the file's outer group, so states_.back() is still valid when
    // flush() runs after the last "}".
    states_.push_back(State{});
    bool closed = false;
    while (pos_ < data_.size() && result_.error.isEmpty()) {
      const char c = data_[pos_++];
      if (c == '{') {
        // The text collected so far belongs to the outer group and takes its format and code page,
        // so it is flushed before the push; for the same reason the "}" branch flushes before its
        // pop.
        flush();
        // The base state counts as one entry, so 1024 nested groups are read and the 1025th is the
        // error.
        if (static_cast<int>(states_.size()) > kMaxGroupDepth) {
          result_.error = QStringLiteral("The file nests its groups more than %1 deep.").arg(kMaxGroupDepth);
          break;
        }
        states_.push_back(states_.back());
      } else if (c == '}') {
        flush();
        // Takes a last font name that has no ";" after it. When there was one, the collected name
        // is already empty and nothing happens.
        if (states_.back().dest == Dest::FontTable) commitFont();
        states_.pop_back();
        if (states_.size() <= 1) {
          closed = true;
          break;
        }
        applyFormat();
      } else if (c == '\\') {
        control();
      } else if (c != '\r' && c != '\n') {
        character(c);
      }
    }
    // The last paragraph needs no \par, so its text and formats are put in place here. After an
    // error this keeps what was read up to then.
    flush();
    applyParagraph();
    cursor_.endEditBlock();
    if (!closed && result_.error.isEmpty()) result_.error = QStringLiteral("The file ends before its groups close.");
  }

 private:
  void character(char c) {
    State& s = states_.back();
    if (s.dest == Dest::Text) {
      // Bytes wait undecoded because some code pages use two for one character: \'82\'a0 in
      // Shift_JIS is a single kana.
      bytes_.append(c);
    } else if (s.dest == Dest::FontTable) {
      if (c == ';') commitFont();
      else fontName_.append(c);
    }
  }

  void control() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      if (c == '\'') {
        bool ok = false;
        const char byte = static_cast<char>(data_.mid(pos_, 2).toInt(&ok, 16));
        pos_ = std::min<qsizetype>(data_.size(), pos_ + 2);
        if (ok) character(byte);
      } else if (c == '*') {
        // "\*" marks a destination that a reader may ignore if it does not know it; here each
        // group so marked is skipped, known or not.
        states_.back().dest = Dest::Skip;
      } else if (c == '\\' || c == '{' || c == '}') {
        character(c);
      } else if (c == '~') {
        unicode(0xA0);
      } else if (c == '_') {
        unicode(0x2011);
      }
      return;
    }
    QByteArray word;
    while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_])) && word.size() < 32)
      word.append(data_[pos_++]);
    bool hasNumber = false;
    qint64 number = 0;
    bool negative = false;
    if (pos_ < data_.size() && data_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) {
      hasNumber = true;
      // Once the value reaches 100000000, further digits are consumed but not added. The largest
      // result is 999999999, which fits the int passed on.
      if (number < 100000000) number = number * 10 + (data_[pos_] - '0');
      ++pos_;
    }
    if (negative) number = -number;
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    controlWord(word, hasNumber, static_cast<int>(number));
  }

  void controlWord(const QByteArray& word, bool hasNumber, int n) {
    State& s = states_.back();
    // Looked up before the destination is considered, so that features inside skipped groups are
    // named as well.
    if (const char* lost = lostFeature(word)) {
      const QString name = QString::fromLatin1(lost);
      if (!result_.lost.contains(name)) result_.lost.append(name);
    }
    if (word == "bin") {
      // Binary data is never text, in a shown group or not.
      pos_ = std::min<qsizetype>(data_.size(), pos_ + std::max(0, n));
      return;
    }
    // Has to come before the return for Skip below: these words stand inside "{\*\pn ...}", which
    // control() has already set to Skip.
    if (word == "pnlvlblt" || word == "pnlvlbody") {
      paragraph_.bullet = true;
      return;
    }
    if (s.dest == Dest::FontTable) {
      // In the font table \f starts the definition of a font instead of choosing one; the name and
      // \fcharset that follow belong to this index.
      if (word == "f" && hasNumber) {
        fontIndex_ = n;
        fontName_.clear();
      } else if (word == "fcharset" && hasNumber) {
        fonts_[fontIndex_].codePage = codePageOfCharset(n);
      }
      return;
    }
    if (s.dest == Dest::Skip) return;
    if (word == "fonttbl") {
      s.dest = Dest::FontTable;
      return;
    }
    if (word == "colortbl") {
      readColours();
      return;
    }
    if (isHiddenDestination(word)) {
      s.dest = Dest::Skip;
      return;
    }
    // A switch without a number turns its format on: \b and \b1 give bold, \b0 ends it.
    const bool on = !hasNumber || n != 0;
    if (word == "par" || word == "page" || word == "row") {
      flush();
      // Set on the ending block before insertBlock(), which copies that block's format and list to
      // the new one; the next applyParagraph() corrects the copy.
      applyParagraph();
      cursor_.insertBlock();
    } else if (word == "line") {
      unicode(QChar::LineSeparator);
    } else if (word == "tab" || word == "cell") {
      unicode('\t');
    } else if (word == "u" && hasNumber) {
      unicode(static_cast<char16_t>(n < 0 ? n + 65536 : n));
      pos_ = std::min<qsizetype>(data_.size(), pos_ + skipAfterUnicode());
    } else if (word == "uc" && hasNumber) {
      s.unicodeSkip = std::max(0, n);
    } else if (word == "ansicpg" && hasNumber) {
      documentCodePage_ = n;
    } else if (word == "pard") {
      paragraph_ = Paragraph{};
    } else if (word == "ql" || word == "qj") {
      paragraph_.alignment = word == "ql" ? Qt::AlignLeft : Qt::AlignJustify;
    } else if (word == "qc") {
      paragraph_.alignment = Qt::AlignHCenter;
    } else if (word == "qr") {
      paragraph_.alignment = Qt::AlignRight;
    } else if (word == "li" && hasNumber) {
      paragraph_.leftTwips = std::max(0, n);
    } else if (word == "fi" && hasNumber) {
      paragraph_.firstTwips = n;
    } else if (word == "ri" && hasNumber) {
      paragraph_.rightTwips = std::max(0, n);
    } else if (word == "ls" && hasNumber) {
      paragraph_.bullet = n > 0;
    } else {
      characterFormat(s, word, hasNumber, n, on);
    }
  }

  void characterFormat(State& s, const QByteArray& word, bool hasNumber, int n, bool on) {
    // Pending text must be decoded and inserted with the old format and code page before either
    // changes.
    flush();
    if (word == "b") s.format.setFontWeight(on ? QFont::Bold : QFont::Normal);
    else if (word == "i") s.format.setFontItalic(on);
    else if (word == "ul") s.format.setFontUnderline(on);
    else if (word == "ulnone") s.format.setFontUnderline(false);
    else if (word == "strike") s.format.setFontStrikeOut(on);
    else if (word == "fs" && hasNumber && n > 0) s.format.setFontPointSize(n / 2.0);
    else if (word == "cf" && hasNumber && n > 0 && n < static_cast<int>(colours_.size()) && colours_[static_cast<size_t>(n)].isValid())
      s.format.setForeground(colours_[static_cast<size_t>(n)]);
    else if (word == "cf" && hasNumber && n == 0) s.format.clearForeground();
    else if (word == "f" && hasNumber) setFont(s, n);
    else if (word == "plain") {
      s.format = QTextCharFormat();
      s.codePage = 0;
    } else {
      return;
    }
    applyFormat();
  }

  void setFont(State& s, int index) {
    const auto it = fonts_.find(index);
    if (it == fonts_.end()) return;
    if (!it->second.name.isEmpty()) s.format.setFontFamilies(QStringList{it->second.name});
    s.codePage = it->second.codePage;
  }

  void commitFont() {
    const QString name = QString::fromLatin1(fontName_).trimmed();
    // The first name given for an index stays, so a later one for the same font does not replace
    // it.
    if (!name.isEmpty() && fonts_[fontIndex_].name.isEmpty()) fonts_[fontIndex_].name = name;
    fontName_.clear();
  }

  // The replacement characters after a Unicode escape: plain characters or 8-bit escapes.
  int skipAfterUnicode() const {
    qsizetype p = pos_;
    for (int i = 0; i < states_.back().unicodeSkip && p < data_.size(); ++i) {
      if (data_[p] == '\\' && p + 1 < data_.size() && data_[p + 1] == '\'') p += 4;
      else if (data_[p] == '{' || data_[p] == '}' || data_[p] == '\\') break;
      else ++p;
    }
    return static_cast<int>(std::min(p, data_.size()) - pos_);
  }

  // Stops in front of the "}" so that run() closes the group. "{\colortbl;\red255;}" gives an
  // invalid colour at index 0, for the automatic colour, and red at index 1, which \cf1 then
  // picks.
  void readColours() {
    colours_.clear();
    int r = 0, g = 0, b = 0;
    bool any = false;
    while (pos_ < data_.size() && data_[pos_] != '}') {
      const char c = data_[pos_];
      if (c == ';') {
        colours_.push_back(any ? QColor(r, g, b) : QColor());
        r = g = b = 0;
        any = false;
        ++pos_;
      } else if (c == '\\') {
        ++pos_;
        QByteArray word;
        while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_]))) word.append(data_[pos_++]);
        int n = 0;
        while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) n = (n * 10 + (data_[pos_++] - '0')) % 1000;
        if (word == "red") r = std::min(n, 255);
        else if (word == "green") g = std::min(n, 255);
        else if (word == "blue") b = std::min(n, 255);
        any = true;
      } else {
        ++pos_;
      }
    }
  }

  void unicode(char16_t c) {
    if (states_.back().dest != Dest::Text) return;
    // The waiting bytes were read before this character, so they are decoded first to keep the
    // text in order.
    decodeBytes();
    text_.append(QChar(c));
  }

  // Uses the font's code page, or the document's when the font has none. Each page keeps its own
  // converter, and a page Qt has no converter for is read as Windows-1252.
  QStringDecoder& decoder() {
    int page = states_.back().codePage;
    if (page == 0) page = documentCodePage_;
    auto& d = decoders_[page];
    if (!d) {
      d = std::make_unique<QStringDecoder>(codecName(page).constData());
      if (!d->isValid()) d = std::make_unique<QStringDecoder>("Windows-1252");
    }
    return *d;
  }

  void decodeBytes() {
    if (bytes_.isEmpty()) return;
    text_.append(decoder().decode(bytes_));
    bytes_.clear();
  }

  void flush() {
    decodeBytes();
    if (text_.isEmpty()) return;
    cursor_.insertText(text_, states_.back().format);
    text_.clear();
  }

  // Inserted text brings its own format; this one is for insertBlock(), so that an empty paragraph
  // also gets the font and size in force.
  void applyFormat() { cursor_.setCharFormat(states_.back().format); }

  // Puts the paragraph formats in force on the block that ends here.
  void applyParagraph() {
    QTextBlockFormat f = cursor_.blockFormat();
    f.setAlignment(paragraph_.alignment);
    f.setLeftMargin(paragraph_.leftTwips / kTwipsPerPixel);
    f.setTextIndent(paragraph_.firstTwips / kTwipsPerPixel);
    f.setRightMargin(paragraph_.rightTwips / kTwipsPerPixel);
    cursor_.setBlockFormat(f);
    QTextList* list = cursor_.currentList();
    if (paragraph_.bullet && !list) {
      // A bulleted paragraph right after another joins its list, so that a run of them forms one
      // list.
      const QTextBlock previous = cursor_.block().previous();
      if (previous.isValid() && previous.textList()) previous.textList()->add(cursor_.block());
      else cursor_.createList(QTextListFormat::ListDisc);
    } else if (!paragraph_.bullet && list) {
      // The block got its list from the paragraph above through insertBlock(). Taking it out
      // leaves the list's indent on the block, so the indent is set back to 0 and only the margins
      // place the text.
      list->remove(cursor_.block());
      QTextBlockFormat plain = cursor_.blockFormat();
      plain.setIndent(0);
      cursor_.setBlockFormat(plain);
    }
  }

  const QByteArray& data_;
  qsizetype pos_ = 0;
  QTextCursor cursor_;
  ReadResult& result_;
  QByteArray bytes_;  // 8-bit text not yet decoded
  QString text_;      // text of the current run not yet inserted
  std::vector<State> states_;
  std::vector<QColor> colours_;
  std::map<int, Font> fonts_;
  std::map<int, std::unique_ptr<QStringDecoder>> decoders_;
  Paragraph paragraph_;
  QByteArray fontName_;
  int fontIndex_ = 0;
  int documentCodePage_ = 1252;
};

QString plainText(const QByteArray& data) {
  // Stateless makes a sequence cut off at the end of the data an error too. A lone byte E6 is not
  // valid UTF-8, so the data is decoded again as Windows-1252, where that byte is "æ".
  QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
  QString text = utf8.decode(data);
  if (!utf8.hasError()) return text;
  QStringDecoder ansi("Windows-1252");
  return ansi.decode(data);
}

}  // namespace

ReadResult read(const QByteArray& data, QTextDocument& into) {
  ReadResult result;
  into.clear();
  qsizetype start = 0;
  while (start < data.size() && std::isspace(static_cast<unsigned char>(data[start]))) ++start;
  if (data.mid(start, 5) != "{\\rtf") {
    result.isRtf = false;
    into.setPlainText(plainText(data));
    return result;
  }
  // The reading is one step of its own: no undo steps, and the layout follows once at the end.
  const bool undo = into.isUndoRedoEnabled();
  into.setUndoRedoEnabled(false);
  Reader(data, into, result).run();
  into.setUndoRedoEnabled(undo);
  return result;
}

}  // namespace rtf
