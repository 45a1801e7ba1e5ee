// The RTF subset reader: one pass over the control words, a stack of character formats for the
// groups, the text inserted through a cursor.
#include "Source/Main/core/rtfreader.h"

#include <QColor>
#include <QStringDecoder>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <vector>

namespace rtf {

namespace {

struct State {
  QTextCharFormat format;
  bool skip = false;  // a destination that is not shown
  int unicodeSkip = 1;
};

// The control words whose group holds no shown text.
bool isHiddenDestination(const QByteArray& word) {
  static const char* const kHidden[] = {"fonttbl", "stylesheet", "info", "pict", "colortbl", "header", "footer",
                                        "object", "themedata", "datastore", "listtable", "listoverridetable"};
  for (const char* h : kHidden)
    if (word == h) return true;
  return false;
}

class Reader {
 public:
  Reader(const QByteArray& data, QTextDocument& doc) : data_(data), cursor_(&doc), decoder_("Windows-1252") {}

  void run() {
    states_.push_back(State{});
    while (pos_ < data_.size()) {
      const char c = data_[pos_++];
      if (c == '{') {
        flush();
        states_.push_back(states_.back());
      } else if (c == '}') {
        flush();
        if (states_.size() > 1) states_.pop_back();
        applyFormat();
      } else if (c == '\\') {
        control();
      } else if (c != '\r' && c != '\n') {
        if (!states_.back().skip) pending_.append(c);
      }
    }
    flush();
  }

 private:
  void control() {
    if (pos_ >= data_.size()) return;
    const char c = data_[pos_];
    if (!std::isalpha(static_cast<unsigned char>(c))) {
      ++pos_;
      if (c == '\'' && pos_ + 1 < data_.size()) {
        bool ok = false;
        const char byte = static_cast<char>(data_.mid(pos_, 2).toInt(&ok, 16));
        pos_ += 2;
        if (ok && !states_.back().skip) pending_.append(byte);
      } else if (c == '*') {
        states_.back().skip = true;
      } else if ((c == '\\' || c == '{' || c == '}') && !states_.back().skip) {
        pending_.append(c);
      } else if (c == '~' && !states_.back().skip) {
        pending_.append('\xA0');
      }
      return;
    }
    QByteArray word;
    while (pos_ < data_.size() && std::isalpha(static_cast<unsigned char>(data_[pos_]))) word.append(data_[pos_++]);
    bool hasNumber = false;
    int number = 0;
    bool negative = false;
    if (pos_ < data_.size() && data_[pos_] == '-') {
      negative = true;
      ++pos_;
    }
    while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) {
      hasNumber = true;
      number = number * 10 + (data_[pos_++] - '0');
    }
    if (negative) number = -number;
    if (pos_ < data_.size() && data_[pos_] == ' ') ++pos_;
    word_(word, hasNumber, number);
  }

  void word_(const QByteArray& word, bool hasNumber, int n) {
    State& s = states_.back();
    if (word == "colortbl") {
      readColours();
      return;
    }
    if (isHiddenDestination(word)) {
      s.skip = true;
      return;
    }
    if (s.skip) return;
    const bool on = !hasNumber || n != 0;
    if (word == "par" || word == "line") {
      flush();
      if (word == "par") cursor_.insertBlock();
      else cursor_.insertText(QString(QChar::LineSeparator));
    } else if (word == "tab") {
      pending_.append('\t');
    } else if (word == "u" && hasNumber) {
      flush();
      cursor_.insertText(QString(QChar(static_cast<char16_t>(n < 0 ? n + 65536 : n))), s.format);
      pos_ = std::min<qsizetype>(data_.size(), pos_ + skipAfterUnicode());
    } else if (word == "uc" && hasNumber) {
      s.unicodeSkip = n;
    } else {
      flush();
      if (word == "b") s.format.setFontWeight(on ? QFont::Bold : QFont::Normal);
      else if (word == "i") s.format.setFontItalic(on);
      else if (word == "ul") s.format.setFontUnderline(on);
      else if (word == "ulnone") s.format.setFontUnderline(false);
      else if (word == "strike") s.format.setFontStrikeOut(on);
      else if (word == "fs" && hasNumber && n > 0) s.format.setFontPointSize(n / 2.0);
      else if (word == "cf" && hasNumber && n > 0 && n < static_cast<int>(colours_.size())) s.format.setForeground(colours_[static_cast<size_t>(n)]);
      else if (word == "plain") s.format = QTextCharFormat();
      applyFormat();
    }
  }

  // The replacement characters after a Unicode escape: plain characters or 8-bit escapes.
  int skipAfterUnicode() const {
    int skip = 0;
    qsizetype p = pos_;
    for (int i = 0; i < states_.back().unicodeSkip && p < data_.size(); ++i) {
      if (data_[p] == '\\' && p + 1 < data_.size() && data_[p + 1] == '\'') p += 4;
      else if (data_[p] == '{' || data_[p] == '}' || data_[p] == '\\') break;
      else ++p;
    }
    skip = static_cast<int>(p - pos_);
    return skip;
  }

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
        while (pos_ < data_.size() && std::isdigit(static_cast<unsigned char>(data_[pos_]))) n = n * 10 + (data_[pos_++] - '0');
        if (word == "red") r = n;
        else if (word == "green") g = n;
        else if (word == "blue") b = n;
        any = true;
      } else {
        ++pos_;
      }
    }
  }

  void applyFormat() { cursor_.setCharFormat(states_.back().format); }

  void flush() {
    if (pending_.isEmpty()) return;
    cursor_.insertText(decoder_.decode(pending_), states_.back().format);
    pending_.clear();
  }

  const QByteArray& data_;
  qsizetype pos_ = 0;
  QTextCursor cursor_;
  QStringDecoder decoder_;
  QByteArray pending_;
  std::vector<State> states_;
  std::vector<QColor> colours_;
};

}  // namespace

void read(const QByteArray& data, QTextDocument& into) {
  into.clear();
  if (!data.trimmed().startsWith("{\\rtf")) {
    into.setPlainText(QString::fromUtf8(data));
    return;
  }
  Reader(data, into).run();
}

}  // namespace rtf
