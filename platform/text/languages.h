// The language offsets of the system: a text's resource number is the offset plus the text
// number, so each language owns a block of 5000 numbers.
#pragma once

#include <array>

namespace text {

enum Language : int {
  Danish = 0,
  English = 5000,
  Estonian = 10000,
  French = 15000,
  German = 20000,
  Spanish = 25000,
};

inline constexpr int kBlockSize = 5000;
inline constexpr std::array<int, 6> kLanguageOffsets = {Danish, English, Estonian, French, German, Spanish};

constexpr bool isLanguageOffset(int offset) {
  for (int o : kLanguageOffsets)
    if (o == offset) return true;
  return false;
}

}  // namespace text
