// HTML that is escaped by default: literals of the code go in through Html::lit, every QString
// appended is escaped, and HTML that is content by design goes through Html::sanitized.
#pragma once

#include <QByteArray>
#include <QString>

namespace web {

class Html {
 public:
  Html() = default;

  // Markup written in the code. Only a string literal is taken, so no value can reach a page
  // through it by mistake.
  template <std::size_t N>
  static Html lit(const char (&literal)[N]) {
    return Html(QString::fromUtf8(literal, N - 1));
  }
  // Text shown as text: `& < > " '` escaped.
  static Html text(const QString& text);
  // Markup the installation ships and serves as it is (a page template, a designed form):
  // never a request value or a stored name.
  static Html trusted(const QString& markup);
  // HTML that is content by design (a description in HTML format, news text): read by
  // libxml2's HTML parser and written back with the allowed elements and attributes only.
  // Scripts, styles, frames, objects, on* attributes and javascript: addresses are dropped.
  static Html sanitized(const QString& html);
  // ` name="value"`, the value escaped: attribute values are always quoted.
  static Html attr(const QString& name, const QString& value);

  static QString escape(const QString& text);
  // A relative address, or one whose scheme is http, https, mailto or ftp: what a link built from
  // a stored value may point at (no javascript: or data:).
  static bool isSafeUrl(const QString& url);

  Html& operator+=(const Html& other) {
    s_ += other.s_;
    return *this;
  }
  Html& operator+=(const QString& text) {
    s_ += escape(text);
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
  const QString& toString() const { return s_; }
  QByteArray toUtf8() const { return s_.toUtf8(); }

 private:
  explicit Html(QString s) : s_(std::move(s)) {}
  QString s_;
};

}  // namespace web
