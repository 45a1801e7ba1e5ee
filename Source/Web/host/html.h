// HTML that is escaped by default: literals of the code go in through Html::lit, every QString
// appended is escaped, and HTML that is content by design goes through Html::sanitized.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <vector>

namespace web {

// The markup is kept as UTF-8, the form in which a page is sent: appending text escapes it
// straight into the buffer, and a literal costs no copy until it is appended. Markup of some
// size (a list, a kept page part) is not copied when it is appended: it is shared as a piece of
// its own, and the page is sent piece by piece (appendPieces); toUtf8 joins them.
// The pieces of a kept part are not even shared one by one: they are views of the part's bytes,
// and the Html holds the part itself (its owner) for as long as it holds them, so that a page of
// some two hundred pieces touches no shared count of theirs (counts that every thread that sends
// the part would otherwise take and let go, each a write to memory the other cores read too).
class Html {
 public:
  // What keeps the bytes of pieces that are views (a kept part, a page template).
  using Owners = std::vector<std::shared_ptr<const void>>;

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
  // The same, as pieces in order: none of them is copied.
  static Html trustedPieces(std::vector<QByteArray> pieces);
  // The same pieces with `between` between each two (a kept part and a session's token): none
  // of them is copied, each is shared. Pieces that are views (QByteArray::fromRawData) of bytes
  // that `owner` keeps stay views, and the Html holds the owner for as long as it holds them.
  static Html trustedJoin(const std::vector<QByteArray>& pieces, const QByteArray& between,
                          std::shared_ptr<const void> owner = {});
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
    if (more_.empty() && other.more_.empty() && other.s_.size() < kShared && s_.size() < kShared) s_ += other.s_;
    else appendShared(other);
    return *this;
  }
  Html& operator+=(Html&& other) {
    if (more_.empty() && other.more_.empty() && other.s_.size() < kShared && s_.size() < kShared) s_ += other.s_;
    else appendShared(std::move(other));
    return *this;
  }
  Html& operator+=(const QString& text) {
    if (text.isEmpty()) return *this;
    appendEscaped(more_.empty() && s_.size() < kShared ? s_ : tail(), text);
    return *this;
  }
  // A bare C string is neither markup nor text by itself: say which with lit() or QStringLiteral.
  Html& operator+=(const char*) = delete;

  friend Html operator+(Html a, const Html& b) {
    a += b;
    return a;
  }
  friend Html operator+(Html a, Html&& b) {
    a += std::move(b);
    return a;
  }
  friend Html operator+(Html a, const QString& b) {
    a += b;
    return a;
  }
  friend Html operator+(const QString& a, const Html& b) { return text(a) += b; }
  Html operator+(const char*) const = delete;

  bool operator==(const Html& o) const { return toUtf8() == o.toUtf8(); }
  bool isEmpty() const { return s_.isEmpty() && more_.empty(); }
  qsizetype size() const {
    qsizetype n = s_.size();
    for (const QByteArray& p : more_) n += p.size();
    return n;
  }
  void clear() {
    s_.clear();
    more_.clear();
    owners_.clear();
  }
  void reserve(qsizetype n) {
    if (more_.empty()) s_.reserve(n);
  }
  QString toString() const { return QString::fromUtf8(toUtf8()); }
  // The markup in one buffer (the pieces joined), its own: never a view of a kept part's bytes.
  QByteArray toUtf8() const {
    if (!more_.empty()) return joined();
    return owners_.empty() ? s_ : QByteArray(s_.constData(), s_.size());
  }
  // How many pieces appendPieces adds.
  std::size_t pieceCount() const { return 1 + more_.size(); }
  // The markup's pieces appended to `out` in order, none copied, and what keeps those that are
  // views to `owners`: the pieces are good for as long as `owners` holds them.
  void appendPieces(std::vector<QByteArray>& out, Owners& owners) const&;
  void appendPieces(std::vector<QByteArray>& out, Owners& owners) &&;

 private:
  // From this size on, appended markup is shared rather than copied.
  static constexpr qsizetype kShared = 4096;
  explicit Html(QByteArray s) : s_(std::move(s)) {}
  void appendShared(const Html& other);
  void appendShared(Html&& other);
  // The buffer that text appended now goes to: the last piece when this Html wrote it, else a
  // new one (a shared piece is never written to).
  QByteArray& tail();
  QByteArray joined() const;
  QByteArray s_;                 // the first piece
  std::vector<QByteArray> more_;  // the others, in order (only when s_ holds markup)
  Owners owners_;                 // what keeps the pieces that are views (trustedJoin)
  bool ownTail_ = false;          // more_.back() was written by this Html
};

}  // namespace web
