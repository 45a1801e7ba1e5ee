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
  if (escape.unicode() >= 0x80 || !isAscii(pattern) || !isAscii(text)) return std::nullopt;
  return match(text.data(), static_cast<qsizetype>(text.size()), pattern.data(),
               static_cast<qsizetype>(pattern.size()), ci, static_cast<char>(escape.unicode()), false);
}

}  // namespace ado::detail
