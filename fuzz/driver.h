// What a fuzz target gives the driver besides its LLVMFuzzerTestOneInput: inputs to start
// from and words of its format to splice in. Both optional.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

std::vector<std::string> seeds() __attribute__((weak));
std::vector<std::string> dictionary() __attribute__((weak));

// `piece` written `times` times over: the deep nestings among the seeds.
inline std::string repeated(const std::string& piece, int times) {
  std::string out;
  out.reserve(piece.size() * static_cast<std::size_t>(times));
  for (int i = 0; i < times; ++i) out += piece;
  return out;
}

}  // namespace fuzz
