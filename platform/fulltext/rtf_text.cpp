// RTF files through a small reader of our own: groups, control words, \'hh bytes in the code
// page of the document or of the current font, \uN characters, and destinations that hold
// no text of the document (font table, pictures, document information ...) left out.
#include "platform/fulltext/formats.h"
#include "platform/fulltext/text_decoding.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <climits>
#include <vector>

namespace fulltext::detail {
namespace {

using Reason = Extraction::Reason;

constexpr int kMaxDepth = 1000;
constexpr qsizetype kFlushAt = 16 * 1024;

enum class Destination { Text, Skip, FontTable };

struct Group {
  Destination destination = Destination::Text;
  int font = -1;        // -1: the document's default font
  int unicodeSkip = 1;  // \ucN: bytes of fallback that follow each \uN
};

// Destinations whose content is not text of the document.
const QSet<QByteArray>& skippedDestinations() {
  static const QSet<QByteArray> names = {
      "colortbl", "stylesheet", "info", "pict", "listtable", "listoverridetable", "revtbl",
      "rsidtbl", "generator", "xmlnstbl", "themedata", "colorschememapping", "datastore",
      "latentstyles", "fldinst", "filetbl", "pgdsctbl", "objdata", "objclass", "bkmkstart",
      "bkmkend", "datafield", "sp", "nonshppict", "template", "userprops", "tc", "xe", "txe",
      "mmathPr", "wgrffmtfilter", "fchars", "lchars", "docvar", "private", "fontemb",
      "fontfile", "passwordhash", "protusertbl", "atnid", "atnauthor", "listpicture"};
  return names;
}

// The Windows code page of a font's \fcharset; 0 for "the document's code page".
int codePageOfCharset(int charset) {
  switch (charset) {
    case 77: return 10000;
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    case 254: return 437;
    case 255: return 850;
    default: return 0;
  }
}

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

class RtfReader {
 public:
  RtfReader(const QByteArray& data, TextCollector& out) : data_(data), out_(out) {}

  void run(qsizetype start) {
    pos_ = start;
    while (pos_ < data_.size() && !stopped_) step();
    flush();
    hand();
    if (!stopped_ && !groups_.empty())
      out_.problem(Reason::Damaged, QStringLiteral("the RTF text ends inside a group: the file is cut short"));
  }

 private:
  Group& group() { return groups_.back(); }
  bool inText() const { return !groups_.empty() && groups_.back().destination == Destination::Text; }

  void step() {
    const char c = data_.at(pos_++);
    switch (c) {
      case '{': openGroup(); break;
      case '}': closeGroup(); break;
      case '\\': control(); break;
      case '\r':
      case '\n': break;
      default: textByte(c); break;
    }
  }

  void openGroup() {
    flush();
    skipFallback_ = 0;
    if (groups_.size() >= kMaxDepth) {
      out_.problem(Reason::Damaged, QStringLiteral("the RTF groups are nested too deeply"));
      stopped_ = true;
      return;
    }
    // A group inherits its parent's state: each font of the font table is a group of it.
    groups_.push_back(groups_.empty() ? Group{} : group());
    groupStart_ = true;
  }

  void closeGroup() {
    flush();
    skipFallback_ = 0;
    if (!groups_.empty()) groups_.pop_back();
    // The document's own group has closed: what follows is not part of it.
    if (groups_.empty()) stopped_ = true;
  }

  // After \uN, the next unicodeSkip characters (bytes, \'hh, control words) are the
  // fallback for readers without Unicode: each is dropped.
  bool skippingFallback() {
    if (skipFallback_ == 0) return false;
    --skipFallback_;
    return true;
  }

  // A byte of text in the current code page, or a byte of a \uN fallback.
  void textByte(char c) {
    if (skippingFallback()) return;
    groupStart_ = false;
    if (inText()) pending_.append(c);
  }

  void control() {
    if (pos_ >= data_.size()) return;
    const char c = data_.at(pos_);
    if (isLetter(c)) {
      controlWord();
      return;
    }
    ++pos_;
    if (c == '\'') {
      hexByte();
      return;
    }
    if (skippingFallback()) return;
    const bool atStart = groupStart_;
    groupStart_ = false;
    switch (c) {
      case '\\':
      case '{':
      case '}': textByte(c); break;
      case '*':
        if (atStart && !groups_.empty()) group().destination = Destination::Skip;
        break;
      case '~': put(u"\u00A0"); break;
      case '_': put(u"-"); break;
      case '\r':
      case '\n': put(u"\n"); break;
      default: break;  // \- optional hyphen, \: and \| carry no text
    }
  }

  void hexByte() {
    if (pos_ + 2 > data_.size()) {
      pos_ = data_.size();
      return;
    }
    const int hi = hexValue(data_.at(pos_));
    const int lo = hexValue(data_.at(pos_ + 1));
    pos_ += 2;
    if (hi < 0 || lo < 0) return;
    textByte(static_cast<char>(hi * 16 + lo));
  }

  void controlWord() {
    const qsizetype start = pos_;
    while (pos_ < data_.size() && isLetter(data_.at(pos_)) && pos_ - start < 32) ++pos_;
    const QByteArray word = data_.sliced(start, pos_ - start);
    bool hasParam = false;
    long long param = 0;
    bool negative = false;
    if (pos_ < data_.size() && data_.at(pos_) == '-') {
      negative = true;
      ++pos_;
    }
    const qsizetype digitsStart = pos_;
    while (pos_ < data_.size() && isDigit(data_.at(pos_)) && pos_ - digitsStart < 10) {
      param = param * 10 + (data_.at(pos_) - '0');
      ++pos_;
      hasParam = true;
    }
    if (negative) param = -param;
    if (pos_ < data_.size() && data_.at(pos_) == ' ') ++pos_;
    if (word == "bin") {
      skipBinary(hasParam ? param : 0);
      return;
    }
    if (skippingFallback()) return;
    flush();
    groupStart_ = false;
    apply(word, static_cast<int>(std::clamp<long long>(param, INT_MIN, INT_MAX)), hasParam);
  }

  void skipBinary(long long length) {
    if (length <= 0) return;
    if (length > data_.size() - pos_) {
      out_.problem(Reason::Damaged, QStringLiteral("the RTF binary data runs past the end of the file"));
      stopped_ = true;
      return;
    }
    pos_ += static_cast<qsizetype>(length);
  }

  void apply(const QByteArray& word, int param, bool hasParam) {
    if (groups_.empty()) return;
    Group& g = group();
    if (word == "fonttbl") {
      g.destination = Destination::FontTable;
    } else if (skippedDestinations().contains(word)) {
      g.destination = Destination::Skip;
    } else if (g.destination == Destination::FontTable) {
      fontTableWord(word, param);
    } else if (word == "f") {
      g.font = param;
    } else if (word == "plain") {
      g.font = -1;
    } else if (word == "uc") {
      g.unicodeSkip = std::max(0, param);
    } else if (word == "u" && hasParam) {
      unicodeChar(param);
    } else {
      documentWord(word, param);
    }
  }

  // Inside the font table: which code page each font's bytes are in.
  void fontTableWord(const QByteArray& word, int param) {
    if (word == "f") {
      definingFont_ = param;
    } else if (word == "fcharset") {
      const int cp = codePageOfCharset(param);
      if (cp != 0) fontCodePages_.insert(definingFont_, cp);
    } else if (word == "cpg" && param > 0) {
      fontCodePages_.insert(definingFont_, param);
    }
  }

  void documentWord(const QByteArray& word, int param) {
    if (word == "ansicpg" && param > 0) codePage_ = param;
    else if (word == "ansi") codePage_ = 1252;
    else if (word == "mac") codePage_ = 10000;
    else if (word == "pc") codePage_ = 437;
    else if (word == "pca") codePage_ = 850;
    else if (word == "deff") defaultFont_ = param;
    else if (word == "par" || word == "line" || word == "sect" || word == "page" || word == "row")
      put(u"\n");
    else if (word == "tab" || word == "cell" || word == "nestcell") put(u"\t");
    else if (word == "emdash") put(u"\u2014");
    else if (word == "endash") put(u"\u2013");
    else if (word == "lquote") put(u"\u2018");
    else if (word == "rquote") put(u"\u2019");
    else if (word == "ldblquote") put(u"\u201C");
    else if (word == "rdblquote") put(u"\u201D");
    else if (word == "bullet") put(u"\u2022");
    else if (word == "emspace" || word == "enspace" || word == "qmspace") put(u" ");
  }

  // \uN: a UTF-16 code unit as a signed 16-bit number; pairs of them make surrogate pairs.
  void unicodeChar(int value) {
    if (value < 0) value += 65536;
    if (value >= 0 && value <= 0xFFFF) {
      const QChar unit(static_cast<char16_t>(value));
      put(QStringView(&unit, 1));
    }
    skipFallback_ = group().unicodeSkip;
  }

  void put(QStringView text) {
    if (!inText()) return;
    flush();
    buffer_.append(text);
    if (buffer_.size() >= kFlushAt) hand();
  }

  // Decodes the bytes gathered since the last control word in the current font's code page.
  void flush() {
    if (pending_.isEmpty()) return;
    const int font = groups_.empty() || group().font < 0 ? defaultFont_ : group().font;
    const int cp = fontCodePages_.value(font, codePage_);
    buffer_.append(decodeCodePage(pending_, cp));
    pending_.clear();
    if (buffer_.size() >= kFlushAt) hand();
  }

  void hand() {
    out_.append(buffer_);
    buffer_.clear();
    if (out_.full()) stopped_ = true;
  }

  const QByteArray& data_;
  TextCollector& out_;
  qsizetype pos_ = 0;
  std::vector<Group> groups_;
  bool groupStart_ = false;
  bool stopped_ = false;
  int skipFallback_ = 0;
  int codePage_ = 1252;
  int defaultFont_ = 0;
  int definingFont_ = 0;
  QHash<int, int> fontCodePages_;
  QByteArray pending_;
  QString buffer_;
};

// Where "{\rtf" begins, after white space or a byte-order mark; -1 when it does not.
qsizetype rtfStart(const QByteArray& data) {
  qsizetype i = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
  while (i < data.size() && (data.at(i) == ' ' || data.at(i) == '\t' || data.at(i) == '\r' || data.at(i) == '\n')) ++i;
  return data.sliced(i).startsWith("{\\rtf") ? i : -1;
}

}  // namespace

void extractRtf(const QByteArray& bytes, TextCollector& out) {
  const qsizetype start = rtfStart(bytes);
  if (start < 0) {
    out.problem(Reason::Damaged, QStringLiteral("the file is not an RTF document"));
    return;
  }
  RtfReader reader(bytes, out);
  reader.run(start);
}

}  // namespace fulltext::detail
