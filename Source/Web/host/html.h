// HTML that is escaped by default: literals of the code go in through Html::lit, every QString
// appended is escaped, and HTML that is content by design goes through Html::sanitized.
#pragma once

#include <QByteArray>
#include <QString>

namespace web {

// The markup is kept as UTF-8, the form in which a page is sent: appending text escapes it
// straight into the buffer, and a literal costs no copy until it is appended.
class Html {
 public:
  Html() = default;

  // Markup written in the code. Only a string literal is taken, so no value can reach a page
  // through it by mistake.
  template <std::size_t N>
  static Html lit(const char (&literal)[N]) {
    return Html(QByteArray::fromRawData(literal, N - 1));
  }
  // Text shown as text: `& < > " '` escaped.
  static Html text(const QString& text);
  // Markup the installation ships and serves as it is (a page template, a designed form):
  // never a request value or a stored name.
  static Html trusted(const QString& markup);
  // The same, already as UTF-8 (a template read from its file, markup this process built).
  static Html trustedUtf8(QByteArray markup) { return Html(std::move(markup)); }
  // HTML that is content by design (a description in HTML format, news text): read by
  // libxml2's HTML parser and written back with the allowed elements and attributes only.
  // Scripts, styles, frames, objects, on* attributes and javascript: addresses are dropped.
  static Html sanitized(const QString& html);
  // ` name="value"`, the value escaped: attribute values are always quoted.
  static Html attr(const QString& name, const QString& value);

  static QString escape(const QString& text);
  // The text escaped and appended to `out` as UTF-8 (a lone surrogate becomes U+FFFD).
  static void appendEscaped(QByteArray& out, QStringView text);
  // A relative address, or one whose scheme is http, https, mailto or ftp: what a link built from
  // a stored value may point at (no javascript: or data:).
  static bool isSafeUrl(const QString& url);

  Html& operator+=(const Html& other) {
    s_ += other.s_;
    return *this;
  }
  Html& operator+=(const QString& text) {
    appendEscaped(s_, text);
    return *this;
  }
  // A bare C string is neither markup nor text by itself: say which with lit() or QStringLiteral.
  Html& operator+=(const char*) = delete;

  friend Html operator+(Html a, const Html& b) { return a += b; }
  friend Html operator+(Html a, const QString& b) { return a += b; }
  friend Html operator+(const QString& a, const Html& b) { return text(a) += b; }
  Html operator+(const char*) const = delete;

  bool operator==(const Html& o) const { return s_ == o.s_; }
  bool isEmpty() const { return s_.isEmpty(); }
  void clear() { s_.clear(); }
  void reserve(qsizetype n) { s_.reserve(n); }
  QString toString() const { return QString::fromUtf8(s_); }
  const QByteArray& toUtf8() const { return s_; }

 private:
  explicit Html(QByteArray s) : s_(std::move(s)) {}
  QByteArray s_;
};

}  // namespace web
