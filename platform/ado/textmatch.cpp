// LIKE matching on text, with Unicode case folding per character.
#include "platform/ado/internal.h"

namespace ado::detail {
namespace {

inline char16_t fold(char16_t c) {
  if (c < 128) return (c >= 'A' && c <= 'Z') ? char16_t(c + 32) : c;
  return QChar(c).toCaseFolded().unicode();
}

}  // namespace

bool likeMatch(QStringView text, QStringView pattern, bool ci, QChar escape, bool adoWildcards) {
  const char16_t* t = reinterpret_cast<const char16_t*>(text.data());
  const char16_t* p = reinterpret_cast<const char16_t*>(pattern.data());
  const qsizetype tn = text.size();
  const qsizetype pn = pattern.size();
  const char16_t esc = escape.isNull() ? 0 : escape.unicode();
  qsizetype ti = 0, pi = 0;
  qsizetype starP = -1, starT = -1;  // the last multi-character wildcard, for backtracking
  while (ti < tn) {
    if (pi < pn) {
      char16_t pc = p[pi];
      if (esc && pc == esc && pi + 1 < pn) {
        const char16_t lit = p[pi + 1];
        if (ci ? fold(lit) == fold(t[ti]) : lit == t[ti]) {
          pi += 2;
          ++ti;
          continue;
        }
      } else if (pc == u'%' || (adoWildcards && pc == u'*')) {
        starP = pi++;
        starT = ti;
        continue;
      } else if (pc == u'_' && !adoWildcards) {
        ++pi;
        ++ti;
        continue;
      } else if (ci ? fold(pc) == fold(t[ti]) : pc == t[ti]) {
        ++pi;
        ++ti;
        continue;
      }
    }
    if (starP < 0) return false;
    pi = starP + 1;
    ti = ++starT;
  }
  while (pi < pn && (p[pi] == u'%' || (adoWildcards && p[pi] == u'*'))) ++pi;
  return pi == pn;
}

}  // namespace ado::detail
