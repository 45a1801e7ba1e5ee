// LIKE matching on text, with Unicode case folding per character. Text and pattern that are
// both plain ASCII are matched on their UTF-8 bytes as they stand, which gives the same answer
// (ASCII folds to ASCII) without decoding them.
#include "platform/ado/internal.h"

namespace ado::detail {
namespace {

inline char16_t fold(char16_t c) {
  if (c < 128) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
  return QChar(c).toCaseFolded().unicode();
}

inline char fold(char c) { return (c >= 'A' && c <= 'Z') ? char(c + 32) : c; }

template <typename C>
bool match(const C* t, qsizetype tn, const C* p, qsizetype pn, bool ci, C esc, bool adoWildcards) {
  const auto same = [ci](C a, C b) { return ci ? fold(a) == fold(b) : a == b; };
  qsizetype ti = 0, pi = 0;
  qsizetype starP = -1, starT = -1;  // the last multi-character wildcard, for backtracking
  while (ti < tn) {
    if (pi < pn) {
      const C pc = p[pi];
      if (esc && pc == esc && pi + 1 < pn) {
        if (same(p[pi + 1], t[ti])) {
          pi += 2;
          ++ti;
          continue;
        }
      } else if (adoWildcards && pc == C('[') && pi + 2 < pn && p[pi + 2] == C(']') &&
                 (p[pi + 1] == C('%') || p[pi + 1] == C('*') || p[pi + 1] == C('['))) {
        // A filter's wildcard or bracket written in brackets stands for itself.
        if (p[pi + 1] == t[ti]) {
          pi += 3;
          ++ti;
          continue;
        }
      } else if (pc == C('%') || (adoWildcards && pc == C('*'))) {
        starP = pi++;
        starT = ti;
        continue;
      } else if (pc == C('_') && !adoWildcards) {
        ++pi;
        ++ti;
        continue;
      } else if (same(pc, t[ti])) {
        ++pi;
        ++ti;
        continue;
      }
    }
    if (starP < 0) return false;
    pi = starP + 1;
    ti = ++starT;
  }
  while (pi < pn && (p[pi] == C('%') || (adoWildcards && p[pi] == C('*')))) ++pi;
  return pi == pn;
}

// The pattern of a search for a word, '%' literal '%' with no wildcard or escape in the
// literal: the literal; nothing for any other pattern.
std::optional<std::string_view> containedLiteral(std::string_view p, char esc) {
  if (p.size() < 2 || p.front() != '%' || p.back() != '%') return std::nullopt;
  const std::string_view literal = p.substr(1, p.size() - 2);
  for (const char c : literal)
    if (c == '%' || c == '_' || (esc && c == esc)) return std::nullopt;
  return literal;
}

// Whether t holds the literal, as match() answers for '%' literal '%'; nothing when t is not
// plain ASCII and holds no match among its ASCII bytes (a letter outside ASCII may fold into
// one inside it).
std::optional<bool> contains(std::string_view t, std::string_view literal, bool ci) {
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  if (literal.empty()) return true;
  if (!ci) {
    if (t.find(literal) != std::string_view::npos) return true;
  } else {
    const char first = fold(literal[0]);
    for (std::size_t i = 0; i + literal.size() <= t.size(); ++i) {
      if (fold(t[i]) != first) continue;
      std::size_t k = 1;
      while (k < literal.size() && fold(t[i + k]) == fold(literal[k])) ++k;
      if (k == literal.size()) return true;
    }
  }
  for (const char c : t)
    if (!ascii(c)) return std::nullopt;
  return false;
}

bool isAscii(std::string_view s) {
  for (const char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

bool likeMatch(QStringView text, QStringView pattern, bool ci, QChar escape, bool adoWildcards) {
  return match(reinterpret_cast<const char16_t*>(text.data()), text.size(),
               reinterpret_cast<const char16_t*>(pattern.data()), pattern.size(), ci,
               escape.isNull() ? char16_t(0) : escape.unicode(), adoWildcards);
}

std::optional<bool> likeMatchAscii(std::string_view text, std::string_view pattern, bool ci, QChar escape) {
  return AsciiLikePattern(pattern, escape).matchAscii(text, ci);
}

AsciiLikePattern::AsciiLikePattern(std::string_view pattern, QChar escape)
    : pattern_(pattern), escape_(escape), ascii_(escape.unicode() < 0x80 && isAscii(pattern)) {
  contained_ = ascii_ && containedLiteral(pattern, static_cast<char>(escape.unicode())).has_value();
}

std::optional<bool> AsciiLikePattern::matchAscii(std::string_view text, bool ci) const {
  if (!ascii_) return std::nullopt;
  if (contained_) return contains(text, std::string_view(pattern_).substr(1, pattern_.size() - 2), ci);
  if (!isAscii(text)) return std::nullopt;
  return match(text.data(), static_cast<qsizetype>(text.size()), pattern_.data(), static_cast<qsizetype>(pattern_.size()), ci,
               static_cast<char>(escape_.unicode()), false);
}

}  // namespace ado::detail
